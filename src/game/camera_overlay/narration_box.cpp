/*
 * Tells the stories held by narration records. Each frame it gathers the live records, draws the
 * background once and hands each record to tell, which draws the current line and takes the
 * confirm. Confirms move text_step through narration_grid until string_sum is used up. Then
 * end_story either asks for the story's next room or frees the hero and destroys the record.
 */
#include "game/camera_overlay/narration_box.hpp"

#include <string>

#include "engine/draw.hpp"
#include "engine/queries.hpp"
#include "engine/runtime.hpp"
#include "engine/window.hpp"
#include "game/camera_overlay/camera.hpp"
#include "game/camera_overlay/dialogue_box.hpp"
#include "game/camera_overlay/hero_link.hpp"
#include "game/game_state/game_state.hpp"
#include "game/player/player_record.hpp"

namespace game {
namespace {



// The last line confirmed: on to the story's next room at once, or back to play.
void end_story(engine::instance& self, narration_fields& n) {
    if (n.rmn != room::none) {
        global.player_x = n.px;
        global.player_y = n.py;
        global.room_transition = false;
        if (global.narration_story == story_rain) {
            // The next room opens white with a flash, and its story follows on from this one.
            global.white_transition = true;
            global.continue_narration = true;
            global.thunder = true;
        }
        engine::room_goto(n.rmn);
        return;
    }
    narration_free_hero();
    engine::instance_destroy(self);
}

void tell(engine::instance& self, narration_fields& n, double glyph_scale) {
    const double w = engine::display_get_gui_width(), h = engine::display_get_gui_height();
    // A step outside the grid is told as an empty default line instead of being read out of
    // bounds.
    const bool have_line = n.text_step >= 0 && static_cast<std::size_t>(n.text_step) < n.narration_grid.size();
    const narration_line line = have_line ? n.narration_grid[static_cast<std::size_t>(n.text_step)] : narration_line{};

    engine::draw_set_font(engine::font_find("basic"));
    engine::draw_set_halign(engine::halign::center);
    engine::draw_set_valign(engine::valign::middle);
    draw_text_scrolling_shadowed(n.typewriter, n.can_skip, w / 2, h / 2, line.text, narration_speed, narration_pause,
                                 line.colour, engine::colours::white);
    engine::draw_set_halign(engine::halign::left);
    engine::draw_set_valign(engine::valign::top);

    if (dialogue_confirm_pressed() && n.can_skip) {
        draw_text_reset(n.typewriter);
        // With a string_sum of 3 the steps are 0, 1 and 2: a confirm at 0 or 1 moves on, and one
        // at 2 ends the story. Clearing can_skip keeps a confirm from counting again until it is
        // set for the new line.
        if (n.text_step < n.string_sum - 1) {
            ++n.text_step;
            n.can_skip = false;
        } else {
            end_story(self, n);
        }
    }
    if (n.can_skip) draw_continue_hint(glyph_scale);
}

}  // namespace

void narration_free_hero() {
    // Without a hero nothing is changed, global.control included.
    player_record* hero = camera_hero();
    if (!hero) return;
    global.control = true;
    hero->h_speed = 0;
    hero->can_move = hero->can_jump = hero->can_cancel = true;
    hero->my_state = player_idle;
    hero->dodge = false;
    hero->attack = false;
}

void draw_narration_box(camera&) { draw_narration_box_with_hint(2); }

void draw_narration_box_with_hint(double glyph_scale) {
    std::vector<narration_record*> told;
    // The records are gathered first because telling one can destroy it or ask for another room,
    // which must not happen in the middle of the engine's walk over them.
    engine::for_each<narration_record>([&](narration_record& n) { told.push_back(&n); });
    if (told.empty()) return;
    const double w = engine::display_get_gui_width(), h = engine::display_get_gui_height();
    engine::draw_sprite(spr_narration_bg, 0, w / 2, h / 2);
    for (narration_record* n : told) {
        if (engine::rt().room_change_pending()) break;
        // A story ended by an earlier one's room change is not told further.
        if (!engine::find_by_id(n->id())) continue;
        tell(*n, *n, glyph_scale);
    }
}

}  // namespace game
