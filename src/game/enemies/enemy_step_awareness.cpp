// Noticing and forgetting the hero, the alert cries, and the behaviour that awareness picks.
#include <array>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>

#include "engine/audio.hpp"
#include "engine/queries.hpp"
#include "engine/random.hpp"
#include "game/enemies/enemy_step_parts.hpp"
#include "game/game_state/game_state.hpp"
#include "game/player/player_record.hpp"
#include "game/world/terrain/walls.hpp"

namespace game {
namespace {

constexpr int cry_priority = 8;
// An aware foe out of range or sight adds this per frame to its count, so it forgets the hero
// after ten times `steps_until_aware_max` such frames.
constexpr double forget_rate = 0.1;

// The skeleton's holds while the hero is out of reach and off its level.
constexpr double skeleton_level = 15;
constexpr double skeleton_near = 100;
constexpr double skeleton_far_above = 64;

struct cry_row {
    enemy_kind kind;
    std::array<std::string_view, 3> names;
    int count;
};
// clang-format off
constexpr auto cries = std::to_array<cry_row>({
    {.kind = kind_skeleton,     .names = {"skeleton_cry"}, .count = 1},
    {.kind = kind_croc,         .names = {"croc_cry_0", "croc_cry_1"}, .count = 2},
    {.kind = kind_ogre,         .names = {"ogre_cry"}, .count = 1},
    {.kind = kind_wolf_brown,   .names = {"wolf_cry"}, .count = 1},
    {.kind = kind_zombie_green, .names = {"zombie_cry_0", "zombie_cry_1", "zombie_cry_2"}, .count = 3},
    {.kind = kind_beatler,      .names = {"beatler_cry"}, .count = 1},
});
static_assert(cries.size() == 6, "the kinds with an alert cry");
// clang-format on

void report_missing_sound(std::string_view name) {
    static std::set<std::string, std::less<>> reported;
    if (!reported.emplace(name).second) return;
    std::fprintf(stderr, "enemy_step: the alert cry \"%.*s\" is not in the sound manifest\n",
                 static_cast<int>(name.size()), name.data());
}

void cry(enemy_kind k) {
    const std::span<const std::string_view> names = alert_cries(k);
    if (names.empty()) return;
    const std::string_view name = names[engine::irandom(static_cast<int>(names.size()) - 1)];
    const engine::sound_id s = engine::sounds().find(name);
    if (s == engine::no_sound) {
        report_missing_sound(name);
        return;
    }
    if (engine::audio_is_playing(s)) return;
    const std::int64_t v = engine::audio_play_sound(s, cry_priority, false);
    if (v >= 0) engine::audio_sound_gain(v, global.volume_effects, 0);
}

void unaware(enemy& e, hero_view& hero, awareness_rules rules) {
    e.steps_until_attack = e.steps_until_attack_max;
    e.return_to_default = true;
    // Without a hero there is nothing to notice.
    if (!hero) return;
    if (hero.in_notice_square() && hero.in_sight() && e.steps_until_aware > 0) e.steps_until_aware -= 1;
    const bool willing = rules == awareness_rules::floating || e.aggressive;
    if (e.steps_until_aware <= 0 && hero->my_health > 0 && willing) {
        e.aware = true;
        if (rules == awareness_rules::ground) cry(e.my_index);
    }
}

// Sub-step 11, item 3: the skeleton will not climb after a hero above it, nor drop after one
// far below it, nor walk on when it cannot see him.
void skeleton_holds(enemy& e, hero_view& hero) {
    const double dist = hero.distance();
    if (dist <= e.my_range || std::fabs(e.y - hero->y) <= skeleton_level) return;
    bool hold = false;
    if (!hero.in_sight()) hold = true;
    else {
        if (hero->y > e.y && dist > skeleton_near && hero->grounded) hold = true;
        if (hero->y < e.y - skeleton_far_above && dist < skeleton_near) hold = true;
    }
    if (hold) e.my_behavior = behavior_hold;
}

void aware(enemy& e, hero_view& hero, awareness_rules rules) {
    if (hero->my_health <= 0) {
        e.aware = false;
        return;
    }
    e.return_to_default = false;
    if (e.steps_until_attack > 0) --e.steps_until_attack;
    const bool free = e.can_move && e.can_cancel;
    const bool ground = rules == awareness_rules::ground;
    const double dist = hero.distance();
    if (dist > e.my_range && free) {
        if (e.stationary) e.my_behavior = behavior_hold;
        else if (ground && e.coward) e.my_behavior = behavior_flee;
        else e.my_behavior = behavior_chase;
    }
    if (ground && e.my_index == kind_skeleton && free) skeleton_holds(e, hero);
    if (dist <= e.my_range && free) {
        if (ground && e.coward) e.my_behavior = behavior_flee;
        else e.my_behavior = attack_due(e) ? behavior_attack : behavior_hold;
    }
    // A floating foe never loses the hero by distance or walls.
    if (!ground) return;
    if (dist > e.awareness_range || !hero.in_sight()) {
        if (e.is_boss) e.steps_until_aware = 0;
        else if (e.steps_until_aware < e.steps_until_aware_max) e.steps_until_aware += forget_rate;
        else e.aware = false;
    }
}

}  // namespace

hero_view::hero_view(const enemy& e) : hero_view(e, e.awareness_range) {}
hero_view::hero_view(const engine::instance& self, double awareness_range)
    : hero_view(self, awareness_range, engine::instance_find<player_record>()) {}
hero_view::hero_view(const engine::instance& self, double awareness_range, const player_record* hero)
    : view_of(self, awareness_range, hero), hero_(hero) {}

double view_of::distance() {
    if (!distance_known_) {
        distance_ = engine::box_gap(e_.bbox(), other_->bbox());
        distance_known_ = true;
    }
    return distance_;
}

bool view_of::in_sight() {
    if (!sight_known_) {
        sight_ = engine::collision_line<wall>(e_.x, e_.y, other_->x, other_->y) == nullptr;
        sight_known_ = true;
    }
    return sight_;
}

bool view_of::in_notice_square() const {
    return std::fabs(other_->x - e_.x) <= range_ && std::fabs(other_->y - e_.y) <= range_;
}

std::span<const std::string_view> alert_cries(enemy_kind k) {
    for (const cry_row& r : cries)
        if (r.kind == k) return {r.names.data(), static_cast<std::size_t>(r.count)};
    return {};
}

void update_awareness(enemy& e, hero_view& hero, awareness_rules rules) {
    if (!e.aware) unaware(e, hero, rules);
    // An aware foe's choices all read the hero; without him it keeps what it had.
    else if (hero) aware(e, hero, rules);
}

}  // namespace game
