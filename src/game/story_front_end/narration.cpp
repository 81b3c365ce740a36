/*
 * Tells one story over a world held still. Creation looks up the story in global.narration_story
 * and fills the lines and the place to go afterwards; each step freezes the hero and the foes;
 * destruction applies what the story changes in the world. A story without lines destroys its
 * object at once and skips those effects, so `string_sum` also marks whether a story was told. The
 * story number must keep its value until the object is gone, because the effects are chosen by it
 * only then.
 */
#include "game/story_front_end/narration.hpp"

#include "engine/audio.hpp"
#include "engine/queries.hpp"
#include "engine/runtime.hpp"
#include "engine/window.hpp"
#include "game/camera_overlay/camera_cutscene_record.hpp"
#include "game/camera_overlay/hero_link.hpp"
#include "game/enemies/enemy_record.hpp"
#include "game/enemies/uniques/unique_foes.hpp"
#include "game/game_state/game_state.hpp"
#include "game/game_state/journal.hpp"
#include "game/game_state/save.hpp"
#include "game/player/player_record.hpp"
#include "game/story_front_end/cutscene_actors.hpp"
#include "game/world/gates/doors.hpp"
#include "game/world/gates/story_openers.hpp"
#include "game/world/travel/named_fields.hpp"

namespace game {

REDCAPE_RECORD_OF(narration_record, narration)

namespace {

// The three tracks a boss fight may leave behind; a boss fades its own on defeat.
constexpr const char* fight_music[] = {"music_pressure", "music_reflexes", "music_slow_burn"};

constexpr int page_flereghan = 13;
constexpr double dragon_start_x = 400, dragon_start_y = 500;
constexpr int page_eyesor_glutton = 27;
constexpr int page_eyesor_graves = 28;

// The cutscene camera goes on from the scene that told the story.
void advance_cutscene(bool bring_dragon) {
    camera_cutscene_record* cam = engine::instance_find<camera_cutscene_record>();
    // Only a camera waiting in the story phase moves on, so a second call brings no second dragon.
    if (!cam || cam->phase != cutscene_story_phase) return;
    if (bring_dragon) engine::instance_create_layer<c_dragon>(dragon_start_x, dragon_start_y, "Instances_Enemies");
    cam->phase = cutscene_after_story_phase;
}

}  // namespace

void begin_story(narration_fields& n, story_teller teller) {
    engine::display_set_gui_size(960, 540);
    // Cleared before the lookup: a story that is not found leaves no lines and a `string_sum` of
    // 0, which end_untold_story acts on.
    n.text_step = 0;
    n.can_skip = false;
    n.string_sum = 0;
    n.px = n.py = 0;
    n.rmn = room::none;
    n.narration_grid.clear();
    const story_shape* shape = find_story(teller, global.narration_story);
    if (!shape) return;
    n.narration_grid = narration_story_lines(teller, shape->story);
    n.string_sum = static_cast<int>(n.narration_grid.size());
    // Stories that stay carry the point too; it is never used.
    n.px = global.player_x;
    n.py = global.player_y;
    // A story that stays keeps room::none from above; a fixed one replaces the hero's point with
    // its own.
    if (shape->end != story_end::stays) n.rmn = shape->room;
    if (shape->end == story_end::fixed) {
        n.px = shape->x;
        n.py = shape->y;
    }
    if (shape->story == story_pit_fall) global.hollows_fall = true;
}

// Has to run in every step while a story is told. Refilling the timers each time leaves the foes a
// full wait once the story ends, before they notice or strike; they are held even with no hero in
// the room.
void hold_world_for_story() {
    if (player_record* hero = camera_hero()) {
        global.control = false;
        hero->h_speed = 0;
        hero->can_move = hero->can_jump = hero->can_cancel = false;
        hero->my_state = player_idle;
        hero->dodge = false;
        hero->attack = false;
        hero->iframes = narration_hero_iframes;
    }
    engine::for_each<enemy_record>([](enemy_record& e) {
        e.steps_until_attack = e.steps_until_attack_max;
        e.steps_until_aware = e.steps_until_aware_max;
        e.aware = false;
    });
}

void story_removal_effects(int story, bool save) {
    switch (story) {
        case story_flereghan:
            global.gates_grid[opened_gate_too(opener_slime)].open = true;
            add_narrative_page(page_flereghan);
            global.gates_grid[opened_gate(opener_slime)].open = true;
            create_rope();
            // The save comes last, so it is made with both gates open and the page added.
            if (save) savegame();
            break;
        case story_eyesor_glutton:
            // The changes wait for the next save.
            global.uniques_grid[unique_eyesor_glutton].present = false;
            add_narrative_page(page_eyesor_glutton);
            destroy_every<eyesor_glutton>();
            break;
        case story_eyesor_graves:
            global.uniques_grid[unique_eyesor_graves].present = false;
            add_narrative_page(page_eyesor_graves);
            destroy_every<eyesor_graves>();
            break;
        case story_crimson_capes: advance_cutscene(true); break;
        case story_exile: advance_cutscene(false); break;
        default: break;
    }
}

// True means the object is already destroyed, so the caller must return without setting up
// anything more.
bool end_untold_story(engine::instance& self, const narration_fields& n) {
    if (n.string_sum > 0) return false;
    narration_free_hero();
    engine::instance_destroy(self);
    return true;
}

void narration::on_create() {
    begin_story(*this, story_teller::box);
    if (end_untold_story(*this, *this)) return;
    alarm[1] = narration_music_stop_frames;
}

void narration::on_step() { hold_world_for_story(); }

void narration::on_alarm(int n) {
    if (n != 1) return;
    for (const char* name : fight_music) {
        const engine::sound_id track = engine::sounds().find(name);
        if (track != engine::no_sound && engine::audio_is_playing(track)) engine::audio_stop_sound(track);
    }
}

// An untold story also comes through here when it destroys itself; its `string_sum` of 0 keeps the
// effects from being applied.
void narration::on_destroy() {
    if (string_sum > 0) story_removal_effects(global.narration_story, true);
}

}  // namespace game
