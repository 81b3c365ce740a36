#include "game/npcs/fox_resurrection.hpp"

#include <array>

#include "engine/audio.hpp"
#include "engine/particles.hpp"
#include "engine/random.hpp"
#include "engine/runtime.hpp"
#include "game/bosses/necro_tanasvos_mother.hpp"
#include "game/enemies/effects/effect_parent.hpp"
#include "game/enemies/effects/fake_death_pillars.hpp"
#include "game/game_state/game_state.hpp"
#include "game/npcs/npc_step.hpp"
#include "game/npcs/pierre_fox_koltedaz.hpp"
#include "game/player/player_record.hpp"
#include "game/player/recall_effects.hpp"
#include "game/world/room_controller/particles.hpp"
#include "game/world/terrain/collision.hpp"

namespace game {
namespace {

// What a line of her talk does in every frame it is on screen, so a line left longer on screen
// shakes longer and makes more fire.
struct fox_line_effect {
    int line = 0;        // `dialogue_step`, zero-based
    bool shake = false;  // `cam_shake_life` := 2
    bool tilt = false;   // `cam_angle_life` := 2
    bool music = false;  // the resurrection music starts, unless it plays already
    int fire = 0;        // fire particles a frame at the hero's feet
};
constexpr int fox_effect_lines = 10;
constexpr std::array<fox_line_effect, fox_effect_lines> fox_line_effects{{
    {.line = 4, .shake = true, .tilt = true},   // her startled exclamations
    {.line = 6, .shake = true, .tilt = true},
    {.line = 8, .shake = true, .tilt = true},
    {.line = 19, .music = true},                // her last pause
    {.line = 20, .fire = 5},                    // the call to rise: the fire grows
    {.line = 21, .fire = 7},
    {.line = 22, .shake = true, .fire = 10},
    {.line = 23, .shake = true, .fire = 15},
    {.line = 24, .shake = true, .fire = 20},
    {.line = 25, .shake = true, .fire = 20},
}};
static_assert(fox_line_effects.back().line < 26, "every effect line is one of her 26");

constexpr double camera_effect_life = 2;
constexpr int music_priority = 11;
constexpr double music_fade_ms = 5000;
constexpr int fire_spread_x = 20, fire_spread_y = 10;
constexpr int hero_collapsed_frame = 14;
// She arrives at a fixed height that may lie a little inside the arena's floor; she climbs out
// by whole pixels, no further than her own height, and stands on it.
constexpr int climb_out_limit = 48;

const fox_line_effect* line_effect(int line) {
    for (const fox_line_effect& e : fox_line_effects)
        if (e.line == line) return &e;
    return nullptr;
}

void start_resurrection_music() {
    const engine::sound_id music = engine::sounds().find("music_res");
    if (music == engine::no_sound || engine::audio_is_playing(music)) return;
    const std::int64_t voice = engine::audio_play_sound(music, music_priority, true);
    if (voice >= 0) engine::audio_sound_gain(voice, global.volume_music, music_fade_ms);
}

void apply_line_effect(const player_record* hero) {
    const fox_line_effect* e = line_effect(global.dialogue_step);
    if (!e) return;
    if (e->shake) global.cam_shake_life = camera_effect_life;
    if (e->tilt) global.cam_angle_life = camera_effect_life;
    if (e->music) start_resurrection_music();
    if (e->fire > 0 && hero)
        engine::part_particles_create(particles.part_sys_fade,
                                      hero->x + engine::irandom_range(-fire_spread_x, fire_spread_x),
                                      hero->bbox().bottom + engine::irandom_range(-fire_spread_y, fire_spread_y),
                                      particles.part_fire, e->fire);
}

}  // namespace

void npc_fox_res::on_create() {
    npc_create_as(*this, npc_id_fox);
    if (!alive()) return;
    for (int k = 0; k < climb_out_limit && collision(*this, x, y); ++k) y -= 1;
    // Facing the hero from her first drawn frame; the step keeps her so.
    if (const player_record* hero = room_hero(); hero && x > hero->x) {
        image_xscale = -1;
        my_direction = "left";
    }
}

void npc_fox_res::on_step() {
    npc_step(*this);
    if (global.game_paused) return;
    npc_talk(*this, fox_res_reach);
    npc_force_talk(*this, fox_res_reach, npc_phase >= fox_resurrection);
    player_record* hero = room_hero();
    if (npc_phase == fox_resurrection) apply_line_effect(hero);
    if (npc_phase != fox_reminder_farewell) return;
    // Her talk is over: she leaves, the pillar raises the hero, and the Witch comes for him.
    engine::instance_create_layer<effect_recall_vortex>(x, y, effects_layer);
    if (hero) engine::instance_create_layer<effect_fireshield_res>(hero->x, hero->bbox().bottom, effects_layer);
    engine::instance_destroy(*this);
    summon_mother();
}

void npc_fox_res::on_end_step() {
    player_record* hero = room_hero();
    if (!hero) return;
    hero->my_state = player_throw;
    hero->image_index = hero_collapsed_frame;
    global.control = false;
}

void fox_tease::on_create() {
    if (global.abilities_grid[ability_wallslide].owned) {
        engine::instance_destroy(*this);
        return;
    }
    image_xscale = -1;
}

void fox_debug::on_create() { alarm[0] = fox_debug_delay; }

void fox_debug::on_alarm(int n) {
    if (n == 0) engine::instance_create_layer<npc_fox>(fox_debug_x, fox_debug_y, "Instances_Enemies");
}

}  // namespace game
