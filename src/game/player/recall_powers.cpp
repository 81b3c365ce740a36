// The lasting recalls, step by step. Their damage goes straight into the foes' fields: no
// hit-stop, no hit sound, no guard.
#include "game/player/recall_powers.hpp"

#include <cmath>

#include "engine/queries.hpp"
#include "engine/random.hpp"
#include "engine/runtime.hpp"
#include "game/enemies/enemy_record.hpp"
#include "game/game_state/game_state.hpp"
#include "game/player/player.hpp"
#include "game/player/player_fx.hpp"
#include "game/player/player_math.hpp"
#include "game/player/recall_cast.hpp"
#include "game/player/recall_effects.hpp"

namespace game {
namespace {

constexpr int thunder_interval = 200;
constexpr int swords_interval = 10;
constexpr double fire_burn = 0.05, fire_burn_boss = 0.03;

// `n` particles of `type` in the fading system, each at a point up to 10 px off (x, y).
void scatter(double x, double y, int type, int n) {
    const particle_globals& fx = particles;
    for (int k = 0; k < n; ++k)
        player_emit(fx.part_sys_fade, x + engine::irandom_range(-10, 10), y + engine::irandom_range(-10, 10), type, 1);
}

// The later strikes: a boss takes less, and the mirror duel only shows them.
double later_strike_loss(const enemy_record& e) {
    // A negative loss tells thunder_strikes to show the bolt and leave the foe's fields alone; 0
    // would still raise its `hit`.
    if (global.mirror_fight) return -1;
    return e.is_boss ? 2 : 10;
}

void run_thunders_call(player& p) {
    if (p.recall_lightning_steps <= 0) return;
    p.recall_lightning_steps -= 1;
    const int left = p.recall_lightning_steps;
    // The count is lowered before the test, so a cast of 800 strikes at 600, 400, 200 and 0: four
    // times, the first 200 steps after the start.
    if (left < recall_lightning_length && left % thunder_interval == 0) thunder_strikes(p, later_strike_loss);
    const particle_globals& fx = particles;
    const double feet = p.bbox_bottom();
    for (int k = 0; k < 4; ++k)
        player_emit(fx.part_sys_fade, p.x + engine::irandom_range(-20, 20), feet + 1 - engine::irandom_range(0, 20),
                    fx.part_lightground, 1);
}

void run_demons_inferno(player& p) {
    if (p.recall_fire_steps > 0) {
        p.recall_fire_steps -= 1;
        const int fire = particles.part_fire;
        scatter(p.x, p.y, fire, 5);
        engine::for_each<enemy_record>([&](enemy_record& e) {
            // A foe at exactly recall_fire_reach is spared, unlike the thunder's reach, which
            // takes in its limit.
            if (recall_gap(p, e) >= recall_fire_reach) return;
            // The empty branch skips the loss but not the flames below, so the mirror foe is still
            // seen among them.
            if (e.my_index == kind_mirror) {
                // The hero's own shadow does not burn.
            } else if (e.is_boss) {
                e.my_health -= fire_burn_boss;
            } else {
                // The loss is taken on every step in reach: a foe that stays there for all 1000
                // steps loses about 50, a boss about 30. Raising `aggressive` also opens the foe
                // to thunder_strikes; a boss's flag is left as it was.
                e.my_health -= fire_burn;
                e.aggressive = true;
            }
            scatter(e.x, e.y, fire, 2);
        });
    }
    // Stands outside the block above so that it also runs on steps when no fire burns, not just on
    // the one that brings the counter to 0.
    if (p.recall_fire_steps == 0) player_sound_stop(snd_recall_fire);
}

void run_ethereal_ride(player& p) {
    if (p.recall_vortex_steps <= 0) return;
    p.recall_vortex_steps -= 1;
    const particle_globals& fx = particles;
    scatter(p.x, p.y, fx.part_foam, 1);
    if (std::abs(p.h_speed) > 1 || std::abs(p.v_speed) > 1) player_emit(fx.part_sys_fade, p.x, p.y, fx.part_windform, 5);
    engine::for_each<enemy_record>([](enemy_record& e) {
        // Foes with sixth_sense keep their awareness and their counters. The others have theirs
        // put back to the full wait on each step, so when the ride ends they start from the
        // maximum.
        if (e.sixth_sense) return;
        e.aware = false;
        e.steps_until_aware = e.steps_until_aware_max;
        e.steps_until_attack = e.steps_until_attack_max;
    });
    // The closing whirl appears at 1, one step before the power ends; the early return above keeps
    // later steps from making another.
    if (p.recall_vortex_steps == 1) engine::instance_create_layer<effect_recall_vortex>(p.x, p.y, effects_layer);
}

void run_shadow_image(player& p) {
    if (p.recall_clone_steps <= 0) return;
    p.recall_clone_steps -= 1;
    // Only the count and the particles are handled here; no clone is created.
    scatter(p.x, p.y, particles.part_clone, 5);
}

void run_rain_swords(player& p) {
    if (p.recall_swords_steps <= 0) return;
    p.recall_swords_steps -= 1;
    // Tested after the decrement, so a full 600 steps drop 60 blades, at 590, 580 and so on down
    // to 0.
    if (p.recall_swords_steps % swords_interval == 0)
        engine::instance_create_layer<effect_recall_swords>(p.x + engine::irandom_range(-150, 150), p.y - 300,
                                                            effects_layer);
}

}  // namespace

// Measured between the boxes, so a large foe comes within reach by its nearest edge, however far
// off its origin lies.
double recall_gap(const engine::instance& hero, const engine::instance& foe) {
    return engine::box_gap(hero.bbox(), foe.bbox());
}

// Shared by the opening bolt and the later strikes, which differ in `loss`. Foes that are not
// aggressive are passed over, and one at exactly recall_reach is struck.
void thunder_strikes(const engine::instance& hero, double (*loss)(const enemy_record&)) {
    engine::for_each<enemy_record>([&](enemy_record& e) {
        if (!e.aggressive || recall_gap(hero, e) > recall_reach) return;
        // Made before the loss is asked for, so a strike that takes nothing is still seen and
        // heard.
        engine::instance_create_layer<effect_recall_lightning>(e.x, e.y, effects_layer);
        const double lost = loss(e);
        if (lost < 0) return;
        e.my_health -= lost;
        e.hit = true;
        e.aggressive = true;
    });
}

// Called from player_states_and_resources, which a pause skips, so the counters stand still
// meanwhile. Each power looks at its own counter alone, so several can run at once.
void player_recall_powers(player& p) {
    run_thunders_call(p);
    run_demons_inferno(p);
    run_ethereal_ride(p);
    // The shield's bubble counts its own life alongside and ends the timer early if it goes.
    count_down(p.shield_duration);
    run_shadow_image(p);
    run_rain_swords(p);
}

}  // namespace game
