/*
 * Runs the worm as a small state machine split between two handlers. The step counts the timers
 * down and derives `my_state` from the `hit` and `attack` flags; the draw plays that state's
 * animation and, at set frame indices, makes the bite hitbox, marks the worm hidden or clears the
 * flags again. So a bite or a dive ends only in the draw, and the next step reads what the draw
 * left.
 */
#include "game/enemies/uniques/worm.hpp"

#include <cmath>

#include "engine/queries.hpp"
#include "engine/random.hpp"
#include "engine/runtime.hpp"
#include "game/enemies/effects/effect_parent.hpp"
#include "game/enemies/hitboxes.hpp"
#include "game/game_state/game_state.hpp"
#include "game/player/player_record.hpp"
#include "game/world/traps_props/spawners.hpp"

namespace game {
namespace {

constexpr double notice_half_side = 100;
constexpr double bite_ahead = 20, bite_below = 30;
constexpr double bite_from = 3.5, bite_until = 4.5, bite_end = 6;
constexpr double burrow_end = 7, emerge_end = 4;
constexpr int boss_hold_steps = 2;

bool in_notice_square(const engine::instance& w, const player_record& hero) {
    return std::fabs(hero.x - w.x) < notice_half_side && std::fabs(hero.y - w.y) < notice_half_side;
}

}  // namespace

void worm::on_create() {
    my_index = kind_worm;
    my_health = 1;
    poise = 1;
    iframes = 0;
    hidden = hit = attack = aware = false;
    my_state = enemy_idle;
    my_direction = engine::choose({"right", "left"});
    my_animation = spr_worm_idle;
    sprite_index = my_animation;
}

void worm::decide() {
    if (iframes > 0) iframes -= 1;
    const player_record* hero = room_hero();
    const bool near = hero && in_notice_square(*this, *hero);
    if (!aware) {
        // Stepping away does not refill the count while the worm is unaware: 20 steps near, a
        // break and 10 more use up the 30.
        if (!hidden && near && steps_until_aware > 0) steps_until_aware -= 1;
        if (!hidden && steps_until_aware == 0) {
            aware = true;
            if (hero) my_direction = x < hero->x ? "right" : "left";
        }
    } else {
        if (!hidden && hero && engine::box_gap(bbox(), hero->bbox()) < my_range && steps_until_attack > 0)
            steps_until_attack -= 1;
        // Losing the hero forgets him, whether it is underground or not.
        if (!near) {
            steps_until_attack = steps_until_attack_max;
            steps_until_aware = steps_until_aware_max;
            aware = false;
        }
    }
    if (steps_until_attack == 0 && !attack && hidden_steps == 0) {
        steps_until_attack = steps_until_attack_max;
        attack = true;
    }
    if (hidden_steps > 0) hidden_steps -= 1;
    // A blow outranks a bite: the draw's hit case then clears `attack`, so a struck worm does not
    // finish biting.
    my_state = hit ? enemy_hit : attack ? enemy_attack : enemy_idle;
}

void worm::on_step() {
    if (!global.game_paused) decide();
    // A boss fight keeps it underground, paused or not, unless the Pigman's rockfall runs.
    if (global.boss && !engine::instance_exists<rock_spawner_pigman>()) {
        hit = hidden = true;
        // Runs after `decide`, which takes 1 off, so the count is back at 2 on each held step.
        // Once the hold ends, two unpaused steps bring it to 0 and the worm can rise.
        hidden_steps = boss_hold_steps;
    }
}

void worm::play(int animation) {
    // The draw asks for its animation on every call; without this return the index would be set
    // back to 0 each time and never advance.
    if (my_animation == animation) return;
    my_animation = animation;
    // The end tests follow in the same call and must not see the old index: a burrow ends above 7,
    // which would already pass the emerge test of 4.
    image_index = 0;
}

void worm::on_draw() {
    engine::instance::on_draw();
    if (!global.game_paused) {
        image_speed = 1;
        switch (my_state) {
            case enemy_attack:
                play(spr_worm_bite);
                if (image_index > bite_from && image_index < bite_until)
                    make_enemy_hitbox<hitbox_worm>(*this, my_direction == "right" ? x + bite_ahead : x - bite_ahead,
                                                   y + bite_below, this, 1);
                if (image_index > bite_end) {
                    steps_until_attack = steps_until_attack_max;
                    attack = false;
                    my_state = enemy_idle;
                }
                break;
            case enemy_hit:
                attack = false;
                steps_until_attack = steps_until_attack_max;
                if (!hidden) {
                    play(spr_worm_burrow);
                    if (image_index > burrow_end) {
                        hidden = true;
                        hidden_steps = hidden_steps_max;
                    }
                }
                // A separate test, not an else: the call that finishes the burrow also starts the
                // emerge animation and freezes it on frame 0.
                if (hidden) {
                    play(spr_worm_emerge);
                    // Held on its frame underground; it comes up once the time is out.
                    if (hidden_steps > 0) image_speed = 0;
                    if (image_index > emerge_end) {
                        hidden = hit = false;
                        my_state = enemy_idle;
                    }
                }
                break;
            default: play(spr_worm_idle); break;
        }
    } else {
        image_speed = 0;
    }
    image_xscale = my_direction == "right" ? 1 : -1;
    sprite_index = my_animation;
}

}  // namespace game
