// The dragon: on the ground a claw strike, a short breath of fire and the take-off; in the air
// three passes along its facing (plain, under energy rain, under lightning), a breath from
// above and the landing. The take-off and landing are the only moves that change its height.
#include "engine/queries.hpp"
#include "game/enemies/effects/effect_parent.hpp"
#include "game/enemies/effects/fire_spells.hpp"
#include "game/enemies/effects/lightning_spells.hpp"
#include "game/enemies/hitboxes.hpp"
#include "game/enemy_animation/attack_schedules.hpp"
#include "game/enemy_animation/draw_states.hpp"
#include "game/player/player_record.hpp"
#include "game/world/terrain/collision.hpp"

namespace game::sched {
namespace {

inline constexpr int dragon_claw = 392, dragon_breath = 1091, dragon_take_off = 927, dragon_air_breath = 1406,
                     dragon_landing = 97, dragon_flight = 680;
// The arena's lines: where it flies, where it stands, and the floor the passes' strikes hit.
inline constexpr double flight_line = 550, ground_line = 675, strike_line = 703;
inline constexpr double climb_share = 0.1;   // of the height left, each frame of the rise or fall
inline constexpr double pass_step = 2;
inline constexpr int pass_steps = 200, strike_every = 80;
// No sword blow staggers it mid-pass; only a plunge does.
inline constexpr int pass_poise = 1000;
inline constexpr int whoosh = 25;

// The breath takes its parent and its damage as a blow does, on the dragon's layer, and faces
// as the dragon so its own blows land on that side.
constexpr action breath(double ahead_by, double up) {
    return hitbox<effect_dragonbreath_small, [](effect_dragonbreath_small& b, enemy& e) {
        b.image_xscale = facing_sign(e);
    }>(ahead_by, -up, 1);
}

void take_off(enemy& e) { e.flying = true; }
void land(enemy& e) { e.flying = false; }
void climb(enemy& e) {
    if (e.y > flight_line) e.y += (flight_line - e.y) * climb_share;
}
void descend(enemy& e) {
    if (e.y < ground_line) e.y += (ground_line - e.y) * climb_share;
}
void at_flight_line(enemy& e) { e.y = flight_line; }
void at_ground_line(enemy& e) { e.y = ground_line; }

constexpr window_row claw_rows[] = {
    {.when = between(0, 4), .does = {face_hero()}},
    {.when = between(6, 6.5), .does = {strike_sound(), hitbox<hitbox_skeleton>(90, 0, 1)}},
    {.when = above(11), .does = {end_combo_reset()}},
};
constexpr window_row breath_rows[] = {
    {.when = between(0, 4), .does = {face_hero()}},
    {.when = between(6, 6.5), .does = {sound(102, 4, 0.8), breath(80, 10), hitbox<hitbox_mage>(30, 0, 1)}},
    {.when = above(12), .does = {end_combo_reset()}},
};
constexpr window_row air_breath_rows[] = {
    {.when = between(0, 4), .does = {face_hero()}},
    {.when = between(6, 6.5), .does = {sound(102, 4, 0.8), breath(60, 25)}},
    {.when = above(12), .does = {end_combo_reset()}},
};
constexpr window_row take_off_rows[] = {
    {.when = above(4), .does = {hook(&climb)}},
    {.when = between(5, 5.5), .does = {hook(&at_flight_line)}},
    {.when = above(6), .does = {hook(&take_off), end_combo_reset()}},
};
constexpr window_row landing_rows[] = {
    {.when = below(4), .does = {hook(&descend)}},
    {.when = between(4, 4.5), .does = {hook(&at_ground_line)}},
    {.when = above(5), .does = {hook(&land), end_combo_reset()}},
};

// ---- the passes: timed by frames, not by the animation ----

enum class strike { none, energy_rain, lightning };

void brace(enemy& e) { e.poise = pass_poise; }
void pass_entry(enemy& e) { e.charge_steps = pass_steps; }

template <class Effect>
void strike_at_hero() {
    if (const player_record* h = room_hero())
        engine::instance_create_layer<Effect>(h->x, strike_line, "Instances_Effects");
}

// One flight frame: a strike every 80 frames of the count, then 2 px along the facing; a wall
// there turns it round and ends the pass with a full count for the next one.
template <strike kind>
void pass_frame(enemy& e) {
    if (e.charge_steps <= 0) {
        enemy_end_attack(e, true);
        return;
    }
    if (e.charge_steps % strike_every == 0) {
        if constexpr (kind == strike::energy_rain) strike_at_hero<effect_energy_rain>();
        if constexpr (kind == strike::lightning) {
            enemy_sound({.number = whoosh}, 4, 0.8);
            strike_at_hero<effect_raijin>();
        }
    }
    e.charge_steps -= 1;
    const double s = facing_sign(e);
    if (collision(e, e.x + s * pass_step, e.y)) {
        e.my_direction = s > 0 ? "left" : "right";
        e.charge_steps = pass_steps;
        enemy_end_attack(e, true);
        return;
    }
    e.x += s * pass_step;
}

constexpr window_row pass_rows[] = {
    {.when = at_least(0), .does = {hook(&pass_frame<strike::none>)}},
};
// The rain's whoosh restarts whenever it has finished, on every frame of the pass.
constexpr window_row rain_pass_rows[] = {
    {.when = at_least(0), .does = {hook(&pass_frame<strike::energy_rain>), sound(whoosh, 4, 0.8)}},
};
constexpr window_row lightning_pass_rows[] = {
    {.when = at_least(0), .does = {hook(&pass_frame<strike::lightning>)}},
};

constexpr attack_stage dragon_stages[] = {
    {.pattern = 1, .animation = dragon_claw, .rows = claw_rows},
    {.pattern = 2, .animation = dragon_breath, .rows = breath_rows},
    {.pattern = 3, .animation = dragon_claw, .rows = claw_rows},
    {.pattern = 4, .animation = dragon_take_off, .on_entry = {iframes(60), hook(&take_off)}, .rows = take_off_rows},
    {.pattern = 5, .animation = dragon_flight, .every_call = {hook(&brace)}, .on_entry = {hook(&pass_entry)},
     .rows = pass_rows},
    {.pattern = 6, .animation = dragon_flight, .every_call = {hook(&brace)},
     .on_entry = {hook(&pass_entry), sound(whoosh, 4, 0.8)}, .rows = rain_pass_rows},
    {.pattern = 7, .animation = dragon_flight, .every_call = {hook(&brace)}, .on_entry = {hook(&pass_entry)},
     .rows = lightning_pass_rows},
    {.pattern = 8, .animation = dragon_air_breath, .rows = air_breath_rows},
    {.pattern = 9, .animation = dragon_landing, .on_entry = {iframes(60), hook(&land)}, .rows = landing_rows},
};

}  // namespace

constexpr kind_attacks dragon_attacks{.kind = kind_dragon, .stages = dragon_stages};

}  // namespace game::sched
