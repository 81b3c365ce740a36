/*
 * Runs the places where the hero is healed and the game is saved. Checkpoint and tower do it once
 * per visit by themselves, guarded by `has_saved`, while a camp waits for the interact key, turns
 * the time of day and enters the room again. All of them heal through `heal_hero` and set the
 * respawn room in `global` before they call `savegame`. Only the checkpoint marks its room for the
 * warp list.
 */
#include "game/world/rest_points/rest_points.hpp"

#include "engine/draw.hpp"
#include "engine/queries.hpp"
#include "engine/runtime.hpp"
#include "game/camera_overlay/camera_record.hpp"
#include "game/game_state/game_state.hpp"
#include "game/game_state/save.hpp"
#include "game/player/player_record.hpp"
#include "game/world/travel/change_map.hpp"
#include "game/world/travel/triggers.hpp"
#include "game/world/travel/world_sprites.hpp"

namespace game {

// Changes the grid in memory only; the `savegame` that follows in `on_end_step` comes after it for
// that reason.
void save_the_room() {
    const int room = engine::rt().room();
    for (checkpoint_row& r : global.checkpoint_grid)
        if (r.room_id == room) r.active = true;
}

void heal_hero(player_record& hero) {
    hero.my_health = full_health;
    hero.my_mana = full_mana;
    global.player_mana = full_mana;
}

// ---- checkpoint ----

checkpoint::checkpoint() { sprite_index = world_sprite::checkpoint; }

void checkpoint::on_create() {
    active = draw_interact = has_saved = false;
    image_index = 0;
    image_speed = 1;
}

// With no hero in the room the flags keep their last values.
void checkpoint::on_step() {
    if (engine::instance_exists<player_record>()) {
        const bool near = distance_to_hero(*this) <= checkpoint_reach;
        draw_interact = active = near;
    }
    if (active) {
        image_speed = 1;
        // While he is near, a frame past 19 goes back to 9. Once he leaves, the frames run on
        // through the closing part; if he returns at frame 24, it jumps back to 9 and stays open.
        if (image_index > checkpoint_loop_end) image_index = checkpoint_loop_from;
    }
}

void checkpoint::on_animation_end() {
    // Past the last frame, away from the hero: it closes and rests on frame 0.
    if (!active) {
        image_index = 0;
        image_speed = 0;
    }
}

// Goes by the overlap of the two boxes, not by the distance that shows the glyph.
void checkpoint::on_end_step() {
    player_record* hero = engine::instance_find<player_record>();
    if (!hero || !bbox().overlaps(hero->bbox())) return;
    if (hero->key_interact) {
        // Read before the flag is set, since afterwards it could no longer tell an opening from a
        // press with the list already open. A later press thus does not start the wait anew.
        const bool opening = !global.warp_menu;
        global.warp_menu = true;
        if (camera_record* cam = engine::instance_find<camera_record>()) {
            cam->pause_screen = warp_list_screen;
            // Held off for a moment, so that a confirm pressed with the interact key (both may
            // be one button) does not also choose the first rest point.
            if (opening) cam->pause_steps = warp_open_guard;
        }
    }
    // The first touch of a visit heals and saves without any key.
    if (!has_saved) {
        heal_hero(*hero);
        save_the_room();
        global.checkpoint_room = engine::rt().room();
        savegame();
        has_saved = true;
    }
}

void checkpoint::on_draw() {
    engine::draw_self(*this);
    if (draw_interact)
        engine::draw_sprite_ext(interact_glyph(), 0, x, y - checkpoint_glyph_rise, 1, 1, 0, engine::colours::white, 1);
}

// ---- camp ----

camp::camp() { sprite_index = world_sprite::camp; }

void camp::on_create() { show_prompt = false; }

void camp::on_step() {
    player_record* hero = engine::instance_find<player_record>();
    if (!hero) return;
    show_prompt = armed() && distance_to_hero(*this) < reach();
    // `rest` clears `global.control`, so a key still held cannot turn the time of day back on the
    // next step.
    if (show_prompt && global.control && hero->key_interact) rest();
}

void camp::rest() {
    player_record* hero = engine::instance_find<player_record>();
    if (!hero) return;
    global.control = false;
    global.world_night = !global.world_night;
    // The same point, 21 above the camp's origin, goes to `global` and to `change_map`; keep the
    // two alike.
    global.player_x = x;
    global.player_y = y - 21;
    heal_hero(*hero);
    const int room = engine::rt().room();
    global.checkpoint_room = room;
    // Healed first, so the carried health is full; the save already holds the new time of day.
    change_map(x, y - 21, room);
    savegame();
}

void camp::draw_prompt() {
    if (!show_prompt || !global.control) return;
    engine::draw_sprite_ext(interact_glyph(), 0, x, y - camp_glyph_rise, 1, 1, 0, engine::colours::white, 1);
    engine::draw_set_font(engine::font_find("small"));
    engine::draw_set_halign(engine::halign::center);
    engine::draw_set_valign(engine::valign::top);
    // Names the time the rest will bring, the opposite of the present one.
    const char* line = global.world_night ? "Rest till daytime." : "Rest till night-time.";
    // The navy copy, one pixel right and down, is drawn first so that the white text lies over it
    // as its shadow.
    engine::draw_set_colour(engine::colours::navy);
    engine::draw_text(x + 1, y - camp_text_rise + 1, line);
    engine::draw_set_colour(engine::colours::white);
    engine::draw_text(x, y - camp_text_rise, line);
    // The text alignment is shared drawing state, so it is put back to left for whatever draws
    // next.
    engine::draw_set_halign(engine::halign::left);
}

void camp::on_draw() {
    engine::draw_self(*this);
    draw_prompt();
}

// ---- camp without a picture ----

camp_invisible::camp_invisible() { sprite_index = world_sprite::camp_invisible; }

void camp_invisible::on_create() {
    camp::on_create();
    active = false;
    // Until this alarm fires `armed()` is false, so the prompt stays hidden and the key does
    // nothing, even for a hero who arrives within reach.
    alarm[0] = camp_invisible_arming;
}

void camp_invisible::on_alarm(int n) {
    if (n == 0) active = true;
}

void camp_invisible::on_draw() { draw_prompt(); }

// ---- tower ----

tower::tower() { sprite_index = world_sprite::tower; }

void tower::on_create() { has_saved = false; }

void tower::on_step() {
    player_record* hero = engine::instance_find<player_record>();
    // At exactly 40 he is still within reach. Out of reach nothing is marked, so the tower keeps
    // waiting for him.
    if (!hero || has_saved || distance_to_hero(*this) > tower_reach) return;
    heal_hero(*hero);
    global.checkpoint_room = engine::rt().room();
    savegame();
    has_saved = true;
}

}  // namespace game
