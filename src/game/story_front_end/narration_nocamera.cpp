/*
 * Tells a story where there is no camera to draw it: creation fills the lines, the step handler
 * holds the world still, and the GUI handler draws the current line and takes the confirm press. A
 * press counts once can_skip is set. After the last line the scene either stores the arrival point
 * and changes room, or frees the hero and destroys itself.
 */
#include "game/story_front_end/narration_nocamera.hpp"

#include "engine/draw.hpp"
#include "engine/runtime.hpp"
#include "game/camera_overlay/hero_link.hpp"
#include "game/camera_overlay/narration_box.hpp"
#include "game/game_state/game_state.hpp"
#include "game/player/player_record.hpp"
#include "game/story_front_end/narration.hpp"
#include "game/story_front_end/story_confirm.hpp"

namespace game {

void narration_nocamera::on_create() {
    begin_story(*this, story_teller::self_drawn);
    if (end_untold_story(*this, *this)) return;
    alarm[0] = nocamera_forced_skip_frames;
}

void narration_nocamera::on_step() { hold_world_for_story(); }

void narration_nocamera::on_alarm(int n) {
    if (n == 0) can_skip = true;
}

void narration_nocamera::on_gui() {
    // After an untold story the grid is empty, so step 0 already returns here and nothing is
    // indexed.
    if (text_step < 0 || static_cast<std::size_t>(text_step) >= narration_grid.size()) return;
    const narration_line& line = narration_grid[static_cast<std::size_t>(text_step)];
    engine::draw_set_font(engine::font_find("basic"));
    engine::draw_set_halign(engine::halign::center);
    engine::draw_set_valign(engine::valign::top);
    draw_text_scrolling_shadowed(typewriter, can_skip, nocamera_anchor_x, nocamera_anchor_y, line.text, narration_speed,
                                 narration_pause, line.colour, engine::colours::white);
    engine::draw_set_halign(engine::halign::left);

    if (!story_confirm_pressed() || !can_skip) return;
    draw_text_reset(typewriter);
    // With three lines, steps 0 and 1 move on and step 2 falls through to the ending.
    if (text_step < string_sum - 1) {
        ++text_step;
        can_skip = false;
        return;
    }
    if (rmn != room::none) {
        global.player_x = px;
        global.player_y = py;
        global.room_transition = false;
        if (global.narration_story == story_rain) {
            global.white_transition = true;
            global.continue_narration = true;
            global.thunder = true;
        }
        engine::room_goto(rmn);
        return;
    }
    narration_free_hero();
    engine::instance_destroy(*this);
}

void narration_nocamera::on_destroy() {
    if (string_sum > 0) story_removal_effects(global.narration_story, false);
}

}  // namespace game
