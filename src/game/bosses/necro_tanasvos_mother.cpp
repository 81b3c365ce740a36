#include "game/bosses/necro_tanasvos_mother.hpp"

#include "engine/audio.hpp"
#include "engine/random.hpp"
#include "engine/runtime.hpp"
#include "game/bosses/boss_aftershocks.hpp"
#include "game/enemies/effects/effect_parent.hpp"
#include "game/enemies/effects/fake_death_pillars.hpp"
#include "game/enemies/effects/visual_effects.hpp"
#include "game/game_state/game_state.hpp"
#include "game/game_state/journal.hpp"
#include "game/game_state/save.hpp"
#include "game/player/player_record.hpp"
#include "game/world/terrain/collision.hpp"
#include "game/world/travel/named_fields.hpp"

namespace game {
namespace {

constexpr int page_night_falls = 33;
constexpr int page_tanasvos_plot = 86;
constexpr double resurrection_fade_ms = 6000;
constexpr double mother_arrival_y = 300;
constexpr double mother_beside = 100;
constexpr double arena_left_third = 700, arena_right_third = 1100;
constexpr std::string_view resurrection_track = "music_res";
// The scene of the hero's staged death (`fake_death_scene`) belongs to the ending, reached by
// name so the bosses do not depend on the story's objects.

bool track_playing(int music) { return music >= 0 && engine::audio_is_playing(music); }

engine::sound_id resurrection_music() { return engine::sounds().find(resurrection_track); }

}  // namespace

double mother_arrival_x(double hero_x) {
    if (hero_x < arena_left_third) return hero_x + mother_beside;
    if (hero_x > arena_right_third) return hero_x - mother_beside;
    return engine::irandom(1) == 0 ? hero_x + mother_beside : hero_x - mother_beside;
}

mother* summon_mother() {
    const player_record* hero = room_hero();
    if (!hero) return nullptr;
    return engine::instance_create_layer<mother>(mother_arrival_x(hero->x), mother_arrival_y, "Instances_Enemies");
}

// ---- the Necromancer ----

void necro::boss_created() { make_aftershocks(*this); }

// Once his defeat talk is over he leaves, in a tornado only while his fight still sounds.
void necro::boss_step() {
    if (global.game_paused || npc_phase != boss_talk_departed) return;
    if (track_playing(my_music)) engine::instance_create_layer<effect_tornado_green>(x, y, effects_layer);
    engine::instance_destroy(*this);
    // His departure ends him for good: otherwise every later visit would make him again only to
    // leave, and bring back the night the hero has slept away.
    latch_effects();
}

void necro::boss_destroyed() {
    if (!free_aftershocks(*this)) return;
    add_narrative_page(page_night_falls);
    global.world_night = true;
}

// ---- Tanasvos ----

void tanasvos::boss_created() {
    make_aftershocks(*this);
    if (npc_phase == tanasvos_rematch) aggressive = true;
}

// After his defeat talk: the hero's staged death, two harmless flame pillars, and the rematch
// phase stored for the save that ends the resurrection.
void tanasvos::boss_step() {
    if (global.game_paused || npc_phase != boss_talk_departed) return;
    if (const engine::class_info* scene = class_named(fake_death_scene); scene && scene->make)
        engine::rt().create(*scene, x, y, layer);
    if (const player_record* hero = room_hero())
        engine::instance_create_layer<effect_fireshield_fake>(hero->x, hero->bbox().bottom, effects_layer);
    engine::instance_create_layer<effect_fireshield_fake>(x, bbox().bottom, effects_layer);
    global.npc_grid[npc_id_tanasvos].phase = tanasvos_rematch;
    engine::instance_destroy(*this);
}

// Only a rematch brings the Witch; the first fight's removal leaves her to the fox.
void tanasvos::boss_destroyed() {
    if (free_aftershocks(*this) && npc_phase == tanasvos_rematch && !first_of_class(fake_death_scene))
        summon_mother();
    add_narrative_page(page_tanasvos_plot);
}

// ---- the Crimson Witch ----

void mother::boss_created() {
    mother_intro = true;
    alarm[0] = intro_frames;
    const engine::sound_id res = resurrection_music();
    if (npc_phase == boss_talk_greeting && res != engine::no_sound && engine::audio_is_playing(res))
        engine::audio_sound_gain(res, 0, resurrection_fade_ms);
}

void mother::boss_step() {
    if (!global.game_paused && shield_duration > 0) --shield_duration;
}

// Her greeting silences the resurrection and turns the two face to face.
void mother::boss_forced_start() {
    const engine::sound_id res = resurrection_music();
    if (res != engine::no_sound && engine::audio_is_playing(res)) engine::audio_stop_sound(res);
    player_record* hero = room_hero();
    if (!hero) return;
    const bool hero_left = x > hero->x;
    hero->my_direction = hero_left ? "right" : "left";
    my_direction = hero_left ? "left" : "right";
}

void mother::on_alarm(int n) {
    if (n != 0) return;
    mother_intro = false;
    global.control = true;
    if (player_record* hero = room_hero()) hero->can_jump = hero->can_move = hero->can_cancel = true;
}

void mother::on_end_step() {
    if (!grounded) {
        if (collision(*this, x + 1, y)) x -= max_speed;
        if (collision(*this, x - 1, y)) x += max_speed;
    }
    player_record* hero = room_hero();
    if (hero && hero->my_state == player_aerial_jump) steps_until_attack = aerial_jump_answer;
    if (mother_intro) {
        if (v_speed > intro_fall) v_speed = intro_fall;
        global.control = false;
        if (hero) {
            hero->can_jump = hero->can_move = hero->can_cancel = false;
            hero->h_speed = 0;
        }
    }
    enemy_leave_room(*this);
}

// Only a fight that was fought ends the story's last boss rows.
void mother::boss_destroyed() {
    if (!alive || !track_playing(my_music)) return;
    global.uniques_grid[unique_tanasvos].present = false;
    global.uniques_grid[unique_mother].present = false;
    savegame();
}

}  // namespace game
