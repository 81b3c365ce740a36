/*
 * Runs one frame of a story character: body motion first, then noticing the hero, choosing a
 * behaviour, acting on it and settling the state number. The passes share the record and one view
 * of the hero, built after the motion so that its distance and sight match the new position.
 * Pausing stops all of this, but a character without health is still put into the dying state.
 */
#include "game/npcs/npc_step.hpp"

#include <cmath>
#include <optional>

#include "engine/queries.hpp"
#include "game/enemies/body_motion.hpp"
#include "game/enemies/body_step.hpp"
#include "game/enemies/enemy_record.hpp"
#include "game/game_state/game_state.hpp"
#include "game/npcs/npc_record.hpp"
#include "game/player/player_record.hpp"
#include "game/world/terrain/collision.hpp"
#include "game/world/terrain/walls.hpp"

namespace game {
namespace {

// Added per frame to `steps_until_aware` while the hero is too far or hidden; climbing from 0 to
// the default 30 takes about 300 frames, against 30 to notice him.
constexpr double forget_rate = 0.1;
// A rolling hero this close to the end of his invulnerability can be caught.
constexpr int roll_catch_iframes = 6;

// The hero as the character sees him this frame; distance and sight worked out on first use.
class hero_seen {
public:
    explicit hero_seen(const npc_record& n) : n_(n), hero_(engine::instance_find<player_record>()) {}
    const player_record* operator->() const { return hero_; }
    explicit operator bool() const { return hero_ != nullptr; }
    // Dereferences the hero, so callers test for one first; the result then stands for the rest of
    // the step.
    double distance() {
        if (!distance_) distance_ = engine::box_gap(n_.bbox(), hero_->bbox());
        return *distance_;
    }
    bool in_sight() {
        if (!sight_) sight_ = engine::collision_line<wall>(n_.x, n_.y, hero_->x, hero_->y) == nullptr;
        return *sight_;
    }
    bool in_notice_square() const {
        return std::fabs(hero_->x - n_.x) <= n_.awareness_range && std::fabs(hero_->y - n_.y) <= n_.awareness_range;
    }
    bool rolling_catchable() const { return hero_->my_state == player_dodge && hero_->iframes < roll_catch_iframes; }

private:
    const npc_record& n_;
    const player_record* hero_;
    std::optional<double> distance_;
    std::optional<bool> sight_;
};

void movement(npc_record& n) {
    body::face_by_speed(n);
    body::fall(n);
    body::walk_slopes(n);
    body::move_vertically(n);
}

}  // namespace

void npc_flash_cycle(npc_record& n) { body::suppression_flash(n, false); }

namespace {

// While unaware the attack count is held at its maximum, so a character never strikes on the frame
// it notices the hero. With the default 20, the count reaches 0 on the twentieth aware frame.
void awareness(npc_record& n, hero_seen& hero) {
    if (!n.aware) {
        n.steps_until_attack = n.steps_until_attack_max;
        n.return_to_default = true;
        if (hero && hero.in_notice_square() && hero.in_sight() && n.steps_until_aware > 0) n.steps_until_aware -= 1;
        if (hero && n.steps_until_aware <= 0 && hero->my_health > 0) n.aware = true;
        return;
    }
    if (!hero || hero->my_health <= 0) {
        n.aware = false;
        return;
    }
    n.return_to_default = false;
    if (n.steps_until_attack > 0) --n.steps_until_attack;
    // During an action that cannot be cancelled, the behaviour chosen earlier stands.
    const bool free = n.can_move && n.can_cancel;
    const double dist = hero.distance();
    if (dist > n.my_range && free) n.my_behavior = n.stationary ? behavior_hold : n.coward ? behavior_flee : behavior_hold;
    if (dist <= n.my_range && free && !n.coward) {
        if (n.steps_until_attack > 0) n.my_behavior = behavior_hold;
        else if (n.aggressive) n.my_behavior = behavior_attack;
    }
    if (dist > n.awareness_range || !hero.in_sight()) {
        if (n.steps_until_aware < n.steps_until_aware_max) n.steps_until_aware += forget_rate;
        else n.aware = false;
    }
}

void behaviour(npc_record& n, hero_seen& hero) {
    if (!hero) return;
    switch (n.my_behavior) {
        case behavior_hold:
            n.h_speed = 0;
            n.my_direction = hero->x > n.x ? "right" : "left";
            break;
        case behavior_flee:
            if (hero->x < n.x - n.my_range && !collision(n, n.x + n.max_speed, n.y)) n.h_speed = n.max_speed;
            else if (hero->x > n.x + n.my_range && !collision(n, n.x - n.max_speed, n.y)) n.h_speed = -n.max_speed;
            break;
        case behavior_attack:
            // The behaviour can outlast the frame that chose it, so the count and hostility are
            // tested again before an attack starts.
            if (n.steps_until_attack != 0 || !n.aggressive) break;
            if (hero->my_state == player_dodge) {
                if (hero->iframes < roll_catch_iframes && !n.attack) n.roll_catch = n.attack = true;
                else n.my_behavior = behavior_hold;
            } else if (!n.attack) {
                n.attack = true;
            }
            break;
        default: break;
    }
}

// Skips the wait between attacks: with 5 or fewer invulnerable frames left in his roll, a hero in
// range is struck at once. It runs after `behaviour`, and the `attack` test keeps a swing already
// begun from being restarted.
void roll_catch(npc_record& n, hero_seen& hero) {
    if (hero && hero.rolling_catchable() && n.aggressive && !n.attack && hero.distance() <= n.my_range) {
        n.steps_until_attack = 0;
        n.roll_catch = n.attack = true;
    }
}

// Later tests override earlier ones: a character both attacking and hit shows the hit, and falling
// beats them all if it has a jump.
void choose_state(npc_record& n) {
    if (n.h_speed == 0) n.my_state = enemy_idle;
    else if (!n.hit) n.my_state = enemy_walk;
    if (n.attack) n.my_state = enemy_attack;
    if (n.hit) n.my_state = enemy_hit;
    if (n.parried) n.my_state = enemy_parried;
    if (n.v_speed > 0 && n.has_jump) n.my_state = enemy_falling;
}

}  // namespace

void npc_step(npc_record& n) {
    if (!global.game_paused) {
        movement(n);
        if (n.my_health > 0) {
            if (n.iframes > 0) --n.iframes;
            npc_flash_cycle(n);
            hero_seen hero(n);
            awareness(n, hero);
            behaviour(n, hero);
            roll_catch(n, hero);
            body::platform_carry(n);
            // Takes effect on the next frame, since `behaviour` has already run.
            if (n.return_to_default) n.my_behavior = behavior_hold;
            choose_state(n);
            return;
        }
    }
    // Reached when paused or out of health; clamping keeps overkill damage from leaving a negative
    // value.
    if (n.my_health <= 0) {
        n.my_health = 0;
        n.my_state = enemy_dying;
    }
}

}  // namespace game
