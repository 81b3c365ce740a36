/*
 * Runs the captain's storm: boss_movement watches his phase each frame, and from phase 2 on it
 * calls rain_scene until the cast has played out. The scene holds the hero, turns the weather to
 * rain partway through, then sets phase_change, called_rain and talked together, which stops it
 * from running again. Only after that does the thunder grace count down. boss_destroyed undoes
 * what was set up, the spark particle type and, once talked is set, the rain and its sound.
 */
#include "game/bosses/captain.hpp"

#include "engine/audio.hpp"
#include "engine/particles.hpp"
#include "engine/queries.hpp"
#include "engine/runtime.hpp"
#include "game/camera_overlay/camera_record.hpp"
#include "game/enemies/effects/effect_parent.hpp"
#include "game/enemies/enemy_step.hpp"
#include "game/game_state/game_state.hpp"
#include "game/player/player_record.hpp"
#include "game/world/room_controller/particles.hpp"

namespace game {
namespace {

constexpr int spr_charge_spark = 1504;
constexpr int rain_priority = 20;
constexpr double rain_fade_in_ms = 2000;

// The rising spark of the captain's charged thrusts.
int make_charge_spark() {
    const int t = engine::part_type_create();
    engine::part_type_sprite(t, spr_charge_spark, true, false, false);
    engine::part_type_orientation(t, 0, 360, 0, 0, false);
    engine::part_type_life(t, 30, 60);
    engine::part_type_alpha3(t, 0.5, 1, 0);
    engine::part_type_speed(t, 0.5, 1, 0, 0);
    // Directions of 80 to 100 degrees keep each spark within 10 degrees of straight up.
    engine::part_type_direction(t, 80, 100, 0, 0);
    return t;
}

}  // namespace

void captain::boss_created() {
    // A saved storm talk is not held again as such: he fights from full health and calls the
    // storm anew at 60.
    if (npc_phase > boss_talk_fighting) {
        npc_phase = boss_talk_fighting;
        aggressive = true;
    }
    called_rain = talked = force_phase_2 = rain_started = false;
    save_from_thunder = thunder_grace;
    part_charge = make_charge_spark();
    have_particles = true;
}

void captain::boss_movement() {
    enemy_step(*this);
    if (boss_phase_for(row(), my_health) < 2) return;
    if (!force_phase_2) {
        // Done once, behind force_phase_2: clearing these in every frame would keep re-arming the
        // forced talk.
        force_dialogue = used_force = false;
        force_phase_2 = true;
    }
    if (npc_phase < boss_talk_defeated) npc_phase = boss_talk_defeated;
    if (!phase_change && !called_rain) rain_scene();
    // The grace falls by one per unpaused frame once the scene is over, so its 60 frames start
    // after the cast, not with it.
    if (phase_change && save_from_thunder > 0 && !global.game_paused) --save_from_thunder;
}

// Every frame until his cast has passed its last frame, however long he takes to reach the hero.
void captain::rain_scene() {
    // Set again after each enemy_step, so no other attack is left pending while the scene runs.
    steps_until_attack = 0;
    attack = false;
    pattern = storm_pattern;
    player_record* hero = room_hero();
    if (hero) {
        hero->iframes = 100;
        hero->h_speed = 0;
        hero->can_move = hero->can_jump = hero->can_cancel = false;
        hero->attack = false;
        hero->my_state = player_idle;
    }
    global.control = false;
    if (auto* cam = engine::instance_find<camera_record>()) {
        cam->x = x;
        cam->y = y;
    }
    if (my_animation != storm_animation) return;
    if (!rain_started && image_index == rain_frame) {
        rain_started = true;
        start_called_rain(engine::rt().room_width(), rain_per_frame);
    }
    // Strictly past frame 12: until then the hero stays held, and his iframes are put back to 100
    // each frame, so he leaves the scene still protected.
    if (image_index <= scene_end_frame) return;
    phase_change = called_rain = talked = true;
    global.control = true;
    if (hero) hero->can_move = hero->can_jump = hero->can_cancel = true;
    const std::int64_t voice = effect_sound("amb_rain", rain_priority, 0, false, true);
    if (voice >= 0) engine::audio_sound_gain(voice, global.volume_effects, rain_fade_in_ms);
}

void captain::boss_destroyed() {
    if (have_particles) {
        // A particle type lives until it is destroyed by hand; the flag and the -1 keep the same
        // id from being freed twice.
        engine::part_type_destroy(part_charge);
        part_charge = -1;
        have_particles = false;
    }
    if (!talked) return;
    end_called_rain();
    const engine::sound_id rain = effect_sound_id("amb_rain");
    if (rain != engine::no_sound && engine::audio_is_playing(rain)) engine::audio_stop_sound(rain);
}

}  // namespace game
