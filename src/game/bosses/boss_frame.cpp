/*
 * Runs a boss from creation to removal on the values of its registry row. Each step goes latch,
 * movement, phase, aware block, talk and then the boss's own hook, so later stages see what
 * earlier ones changed in the same frame. The fight is shown to the rest of the game through the
 * globals `boss` and `mirror_fight`, raised in the aware block and lowered at creation and
 * removal. `load_narration` carries the news of a death from the latch to the removal.
 */
#include "game/bosses/boss_frame.hpp"

#include "engine/audio.hpp"
#include "engine/queries.hpp"
#include "engine/runtime.hpp"
#include "game/camera_overlay/camera_record.hpp"
#include "game/enemies/effects/effect_parent.hpp"
#include "game/enemies/effects/phase_lightning.hpp"
#include "game/enemies/enemy_step.hpp"
#include "game/enemies/roster/roster.hpp"
#include "game/enemies/uniques/unique_rules.hpp"
#include "game/enemy_animation/enemy_draw.hpp"
#include "game/game_state/game_state.hpp"
#include "game/game_state/journal.hpp"
#include "game/game_state/save.hpp"
#include "game/player/player_record.hpp"
#include "game/world/gates/barriers.hpp"
#include "game/world/travel/named_fields.hpp"

namespace game {

const engine::class_info* arena_wall_class(arena_wall_kind k) {
    switch (k) {
        case arena_wall_kind::force: return &forcewall::static_class();
        case arena_wall_kind::gank: return &gankwall::static_class();
        case arena_wall_kind::mirror: return &mirrorwall::static_class();
        case arena_wall_kind::none: break;
    }
    return nullptr;
}

namespace {

constexpr int track_priority = 11;
constexpr double track_fade_in_ms = 6000;
constexpr double track_fade_out_ms = 5000;
constexpr int pierre_after_dragon_quest = 3;

// The track starts silent and swells, so a fight never opens at full volume.
void start_track(int music) {
    // An aware boss comes here every frame; the playing test keeps the loop from being started
    // again, and a negative number means no track.
    if (music < 0 || engine::audio_is_playing(music)) return;
    const std::int64_t voice = engine::audio_play_sound(music, track_priority, true);
    if (voice < 0) return;
    engine::audio_sound_gain(voice, 0, 0);
    engine::audio_sound_gain(voice, global.volume_music, track_fade_in_ms);
}

}  // namespace

// The golems too clear `boss`, though they never raise it: a new fight starts without a bar.
void boss_fight_flag_clear(const boss_row& r) {
    if (r.fight_flag == boss_fight_flag::mirror_fight) global.mirror_fight = false;
    else global.boss = false;
}

bool boss_frame::present() const {
    // The uniques row comes first: no story condition can bring back a boss whose row is false.
    if (!alive) return false;
    switch (row().present_when) {
        case boss_presence::row:
        case boss_presence::made_by_slime: return true;
        case boss_presence::row_and_pedlar_change: return global.pedlar_change;
        // An exact match, so the boss stays away before phase 3 and after it.
        case boss_presence::row_and_pierre_done: return global.npc_grid[npc_id_pierre].phase == pierre_after_dragon_quest;
        case boss_presence::row_and_night: return global.world_night;
    }
    return true;
}

void boss_frame::on_create() {
    const boss_row& r = row();
    // Set before the presence test because the removal fades whatever this names.
    my_music = r.music;
    // Cleared before the presence test, so a boss that leaves at once tells no story.
    load_narration = false;
    have_particles = false;
    alive = global.uniques_grid[r.unique].present;
    if (!present()) {
        engine::instance_destroy(*this);
        return;
    }
    if (r.talks()) {
        my_npc_index = r.npc;
        npc_phase = global.npc_grid[r.npc].phase;
        show_prompt = false;
        force_dialogue = false;
        used_force = false;
    }
    my_index = r.kind;
    enemy_create(*this);
    // The step recomputes the phase only when `phase_count` is above 0; for other rows the frame
    // leaves this 1 standing.
    if (r.has_phase_field) phase = 1;
    pattern = r.first_pattern;
    boss_fight_flag_clear(r);
    phase_change = false;
    spawned_columns = false;
    // Its greeting was held on an earlier visit: it fights at once.
    if (r.talks() && npc_phase == boss_talk_fighting) aggressive = true;
    boss_created();
}

void boss_frame::latch() {
    const boss_row& r = row();
    // The frame test is strict: with a latch frame of 8.5, an `image_index` of 8.5 still waits and
    // 8.6 latches.
    if (r.latch_frame == no_latch || my_health > 0 || image_index <= r.latch_frame || !boss_may_latch()) return;
    // Runs in every frame up to the removal; each effect is idempotent.
    latch_effects();
}

void boss_frame::latch_effects() {
    const boss_row& r = row();
    global.uniques_grid[r.unique].present = false;
    if (r.latch_title_bg >= 0) global.title_bg_index = r.latch_title_bg;
    if (r.latch_page > 0) add_narrative_page(r.latch_page);
    if (r.latch_gate >= 0) global.gates_grid[r.latch_gate].open = true;
    if (r.latch_narration) load_narration = true;
    if (r.latch_camera_to_hero)
        if (auto* cam = engine::instance_find<camera_record>()) cam->following = engine::target::of_class<player_record>();
    // Saving follows the row, page and gate changes so that they are in place when it runs; what
    // `boss_at_latch` changes comes after it.
    if (r.latch_save) savegame();
    boss_at_latch();
}

void boss_frame::boss_movement() { enemy_step(*this); }

void boss_frame::make_walls() {
    const boss_row& r = row();
    // Set before the class test, so a boss without walls does not come back here every frame.
    spawned_columns = true;
    const engine::class_info* cls = arena_wall_class(r.walls);
    if (!cls) return;
    for (int k = 0; k < r.wall_count; ++k) {
        engine::instance* w = engine::instance_create_layer(r.wall_at[k].x, r.wall_at[k].y, layer_effects, *cls);
        if (w) w->image_yscale = r.wall_yscale;
    }
}

void boss_frame::aware_block() {
    const boss_row& r = row();
    start_track(my_music);
    if (r.fight_flag == boss_fight_flag::boss) {
        global.boss = true;
        // With one threshold at 70, health 70 gives phase 2, which is above a `phase_count` of 1,
        // and the bar takes the last-phase name.
        const bool last = !r.bar_name_last_phase.empty() && phase > r.phase_count;
        global.boss_name = std::string(last ? r.bar_name_last_phase : r.bar_name);
        global.boss_instance = this;
    } else if (r.fight_flag == boss_fight_flag::mirror_fight) {
        global.mirror_fight = true;
        global.boss_instance = this;
    }
    if (!spawned_columns) make_walls();
}

void boss_frame::talk() {
    const boss_row& r = row();
    // Kept from before the talk step so that the hook runs only in the frame where `used_force`
    // turns true.
    const bool forced_before = used_force;
    enemy_talk_step(*this, r.prompt_reach, r.forced_reach);
    if (!forced_before && used_force) boss_forced_start();
}

void boss_frame::on_step() {
    const boss_row& r = row();
    latch();
    boss_movement();
    // Computed after the movement and before the aware block, so the bar name follows this frame's
    // phase.
    if (r.phase_count > 0) phase = boss_phase_for(r, my_health);
    // Health alone decides the phase, so even a killing blow that skips the threshold starts it.
    if (r.last_phase_scene && !phase_change && phase == r.phase_count + 1) {
        phase_lightning_strike(*this);
        phase_change = true;
    }
    if (aware) aware_block();
    if (r.talks() && !global.game_paused) talk();
    boss_step();
}

void boss_frame::on_draw() { enemy_draw(*this); }

void boss_frame::on_destroy() {
    const boss_row& r = row();
    boss_fight_flag_clear(r);
    // The track plays on silently until the next room's set-up stops every sound.
    if (my_music >= 0) engine::audio_sound_gain(my_music, 0, track_fade_out_ms);
    if (load_narration && r.destroy_story != story_none) start_narration(r.destroy_story, 0, 0);
    if (r.destroy_gate >= 0) global.gates_grid[r.destroy_gate].open = true;
    // The removal goes by class, so it is not limited to the walls this boss made.
    if (r.destroy_removes_walls)
        if (const engine::class_info* cls = arena_wall_class(r.walls)) destroy_every(*cls);
    boss_destroyed();
}

}  // namespace game
