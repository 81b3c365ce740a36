/*
 * Shared rules that the roster classes call from their creation, step and hit events. They work on
 * the foe passed in and keep no state here: the flight wait lives in the caller's ticker, and
 * whether the ambience plays is asked of the audio engine. Both flight rules write the same
 * `coward` flag, so the later call in a frame wins.
 */
#include "game/enemies/roster/roster.hpp"

#include <cmath>

#include "engine/audio.hpp"
#include "engine/queries.hpp"
#include "engine/random.hpp"
#include "engine/runtime.hpp"
#include "game/game_state/game_state.hpp"
#include "game/player/effects.hpp"
#include "game/player/player_fx.hpp"
#include "game/player/player_record.hpp"
#include "game/story_front_end/narration.hpp"

namespace game {
namespace {

constexpr const char* snd_shield_block = "shield_block";
constexpr const char* snd_block = "block";
constexpr const char* snd_horror = "amb_horror_0";

}  // namespace

void take_kind(enemy& e, enemy_kind kind) {
    e.my_index = kind;
    enemy_create(e);
}

void roster_step(enemy& e, foe_motion motion) {
    if (motion == foe_motion::walks) {
        enemy_step(e);
        return;
    }
    enemy_floating_step(e);
    // Set after the step, so a floating foe ends it airborne whatever the step left there.
    e.grounded = false;
}

double gap_to_hero(const enemy& e, const player_record& hero) { return engine::box_gap(e.bbox(), hero.bbox()); }

// On true the foe has been destroyed and the caller must return at once. Before cycle 2 no number
// is drawn.
bool replaced_in_new_game_plus(enemy& e, int n, const engine::class_info& by, double rise) {
    if (global.ng_cycle <= 1) return false;
    // With n 30 and cycle 2, draws of 0, 1 and 2 replace the foe; a cycle of n or more always
    // does.
    if (engine::irandom(n) > global.ng_cycle) return false;
    engine::rt().create(by, e.x, e.y - rise, e.layer);
    engine::instance_destroy(e);
    return true;
}

// The sword handler runs before this is asked, so a foe left without health shows no block.
bool blocking(const enemy& e) { return e.can_block && e.my_health > 0; }

void block_feedback(enemy& e, blocker who) {
    if (who == blocker::shield_bearer) {
        global.hit_pause = 9;
        if (e.parry_health > 0) e.parry_health -= 1;
    }
    if (player_record* hero = room_hero(); hero && !hero->grounded) hero->aerial_capability_steps = 30;
    effect_sound(who == blocker::shield_bearer ? snd_shield_block : snd_block, 7, 0.45);
    const double side = e.my_direction == "right" ? 20 : -20;
    // A block shows only the spark's tail.
    if (auto* spark = engine::instance_create_layer<effect_parry>(e.x + side, e.y, layer_effects))
        spark->image_index = 25;
}

void coward_ticker_step(enemy& e, int& ticker, bool stays_when_far) {
    if (global.game_paused) return;
    if (ticker > 0) {
        ticker -= 1;
        return;
    }
    // One draw in three turns the foe to flight. A ticker of 50 counts down over 50 unpaused
    // frames, and the next one draws.
    e.coward = engine::choose({false, false, true});
    ticker = engine::irandom_range(50, 100);
    if (!stays_when_far) return;
    // Distance is looked at only on a drawing frame; beyond 300 px it overrides the draw and sets
    // a fixed wait of 120.
    if (const player_record* hero = room_hero(); hero && gap_to_hero(e, *hero) > 300) {
        e.coward = false;
        ticker = 120;
    }
}

void close_range_retreat(enemy& e) {
    if (global.game_paused) return;
    const player_record* hero = room_hero();
    if (!hero) return;
    // Both limits are strict and the flag is rewritten on each unpaused call, so flight ends as
    // soon as either fails. Without a hero it keeps its last value.
    e.coward = gap_to_hero(e, *hero) < 50 && std::fabs(e.y - hero->y) < 20;
}

void horror_ambience(const enemy& e) {
    const engine::sound_id horror = effect_sound_id(snd_horror);
    if (horror == engine::no_sound) return;
    // This asks about the sound, not the foe, so a second aware foe starts no second loop.
    const bool playing = engine::audio_is_playing(horror);
    if (e.aware && !playing) {
        const std::int64_t v = engine::audio_play_sound(horror, 4, true);
        if (v >= 0) {
            // Silenced first, so the fade to the music volume over three seconds starts from
            // nothing.
            engine::audio_sound_gain(v, 0, 0);
            engine::audio_sound_gain(v, global.volume_music, 3000);
        }
    } else if (!e.aware && playing) {
        engine::audio_stop_sound(horror);
    }
}

void horror_ambience_stop() { player_sound_stop(snd_horror); }

void eyesor_ambience(enemy& e) {
    horror_ambience(e);
    // While narration exists, each call refills the attack wait.
    if (engine::instance_exists<narration>()) e.steps_until_attack = e.steps_until_attack_max;
}

void eyesor_ambience_stop() { horror_ambience_stop(); }

}  // namespace game
