// The hovering and flying foes' frame: the walking step less gravity, walls, range, platforms
// and watchdog; they follow the hero's height and strike when level with him.
#include <cmath>

#include "game/enemies/enemy.hpp"
#include "game/enemies/enemy_step.hpp"
#include "game/enemies/enemy_step_parts.hpp"
#include "game/game_state/game_state.hpp"
#include "game/player/player_record.hpp"

namespace game {
namespace {

constexpr int catchable_dodge_iframes = 6;
// Beyond 5 px off his height the foe picks a direction; within 10 px it stops, so it settles
// somewhere inside that band rather than on his exact height.
constexpr double follow_start = 5, follow_stop = 10;
// It strikes only while this close to his height.
constexpr double level_reach = 10;

void follow_height(enemy& e, const player_record& hero) {
    const double half = e.max_speed / 2;
    if (hero.y < e.y - follow_start) e.v_speed = -half;
    if (hero.y > e.y + follow_start) e.v_speed = half;
    if (std::fabs(hero.y - e.y) < follow_stop) e.v_speed = 0;
}

void floating_behaviour(enemy& e, const hero_view& hero) {
    switch (e.my_behavior) {
        case behavior_hold:
            e.h_speed = 0;
            e.v_speed = 0;
            if (e.aware && hero) follow_height(e, *hero.get());
            break;
        case behavior_chase:
            if (!hero) break;
            chase_speed(e, *hero.get());
            follow_height(e, *hero.get());
            break;
        case behavior_attack:
            if (!hero || !attack_due(e)) break;
            if (hero->my_state == player_dodge) {
                if (hero->iframes < catchable_dodge_iframes && !e.attack) e.roll_catch = e.attack = true;
                else e.my_behavior = behavior_hold;
            } else {
                follow_height(e, *hero.get());
                if (!e.attack && std::fabs(e.y - hero->y) < level_reach) e.attack = true;
            }
            break;
        case behavior_flee: break;   // a floating foe never flees
    }
}

}  // namespace

void enemy_floating_step(enemy& e) {
    if (global.game_paused) return;
    face_by_speed(e);
    if (e.my_health <= 0) {
        // No smoke and no drift: a dying floater hangs where it was struck.
        e.my_health = 0;
        e.my_state = enemy_dying;
        return;
    }
    count_down_iframes(e);
    suppression_flash(e);
    choose_pattern(e);
    hero_view hero(e);
    update_awareness(e, hero, awareness_rules::floating);
    e.x += e.h_speed;
    e.y += e.v_speed;
    hero.moved();
    floating_behaviour(e, hero);
    unaware_hold(e);
    choose_basic_state(e);
}

}  // namespace game
