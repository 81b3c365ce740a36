/*
 * Plays a conversation through shared fields in global and the camera's alarm 2. dialogue_start
 * copies the lines and sets the alarm; draw_dialogue_box then shows the current line each frame
 * and moves on when the player confirms. After the last line it notes the outcome on the actor,
 * clears in_dialogue and sets the alarm again. dialogue_alarm reads in_dialogue to choose between
 * holding the hero and releasing him, so the flag must be cleared before that last alarm fires.
 */
#include "game/camera_overlay/dialogue_box.hpp"

#include <cstdio>
#include <string>

#include "engine/draw.hpp"
#include "engine/input.hpp"
#include "engine/queries.hpp"
#include "engine/random.hpp"
#include "engine/runtime.hpp"
#include "engine/window.hpp"
#include "game/camera_overlay/camera.hpp"
#include "game/camera_overlay/hero_link.hpp"
#include "game/game_state/game_state.hpp"
#include "game/game_state/glyphs.hpp"
#include "game/npcs/npc_dialogue.hpp"
#include "game/npcs/talker.hpp"
#include "game/player/player_record.hpp"
#include "game/story_front_end/typewriter.hpp"

namespace game {
namespace {

// The actor's phase fields, typed. Any actor that is no talker is reported once and its talk
// changes nothing.
template <class Fn>
void with_actor(engine::instance& actor, Fn&& fn) {
    if (with_talker(actor, fn)) return;
    // Each calling lambda makes its own copy of this template and so its own flag: one report per
    // caller, not one per actor.
    static bool reported = false;
    if (!reported) {
        reported = true;
        std::fprintf(stderr, "dialogue box: %s is no talking character; its talk moves no phase\n",
                     actor.get_class().name.c_str());
    }
}

int actor_phase(engine::instance& actor) {
    // Stays 0 for an actor that is no talker, so its conversation is looked up as phase 0.
    int phase = 0;
    with_actor(actor, [&](auto& t) { phase = t.npc_phase; });
    return phase;
}

// A row that is not there reads as unfilled: no advance, peaceful.
void end_conversation(engine::instance& actor, const npc_dialogue_row* row) {
    // Only marks what was allowed. The phase itself moves later, when dialogue_alarm calls
    // take_phase_advance.
    with_actor(actor, [&](auto& t) {
        t.can_add_phase = row && row->add_phase;
        t.aggressive = row && row->hostile;
    });
}

// The advance the ended conversation allowed; whether there was one.
bool take_phase_advance(engine::instance& actor) {
    bool advanced = false;
    with_actor(actor, [&](auto& t) {
        if (!t.can_add_phase) return;
        ++t.npc_phase;
        // Clearing the mark makes the advance happen once per conversation, even if the alarm runs
        // again.
        t.can_add_phase = false;
        advanced = true;
    });
    return advanced;
}

// Who speaks a line. A speaker that is not there (the young hero who left the remembered scene
// before his father's talk) falls back to the actor, so the line plays in the actor's voice.
engine::instance* speaker_instance(speaker_ref who, engine::instance* actor) {
    engine::instance* found = nullptr;
    switch (who) {
        case speaker_self: found = actor; break;
        case speaker_hero: found = camera_hero(); break;
        case speaker_young_hero: found = npc_in_room(npc_id_player_memory); break;
    }
    // Null comes back only when the actor is gone too.
    return found ? found : actor;
}

void make_foes_unaware() {
    engine::for_each<enemy_record>([](enemy_record& foe) { foe.aware = false; });
}

void hold_hero_still(player_record& hero) {
    hero.my_state = player_idle;
    // Ending the movement rights alone would leave him sliding, so his horizontal speed is zeroed
    // as well. His vertical speed is left as it is.
    hero.can_jump = hero.can_move = hero.can_cancel = false;
    hero.h_speed = 0;
}

}  // namespace

bool dialogue_confirm_pressed() {
    return engine::keyboard_check_pressed(engine::vk::anykey) || engine::gamepad_button_check_pressed(0, engine::gp::face1);
}

void dialogue_start(engine::instance& actor) {
    global.control = false;
    global.in_dialogue = true;
    global.dialogue_actor = &actor;
    // The lines are copied once here; the row itself stays in the actor's table.
    static const npc_dialogue_row unfilled;
    const npc_dialogue_row* row = npc_dialogue_row_of(actor, actor_phase(actor));
    // An actor with no row for its phase still starts a conversation, filled from a default row,
    // so the usual ending runs and control comes back.
    if (!row) row = &unfilled;
    global.dialogue_text = row->lines;
    global.dialogue_speaker = row->speakers;
    global.dialogue_line_sum = row->line_count;
    global.dialogue_color = speaker_voice_of(actor).text_color;
    global.dialogue_step = 0;
    if (camera* cam = engine::instance_find<camera>()) {
        // Keeps the key press that started the talk from also skipping its first line.
        cam->can_skip = false;
        cam->alarm[2] = dialogue_lock_frames;
    }
}

void dialogue_alarm(camera_record&) {
    player_record* hero = camera_hero();
    // The same alarm serves both ends. It also fires after each change of line, where it simply
    // repeats the hold.
    if (global.in_dialogue) {
        global.control = false;
        if (hero) hold_hero_still(*hero);
        return;
    }
    // The actor is looked up again by id because it may have left the room since. The hero is
    // freed below either way.
    if (engine::instance* actor = engine::find_by_id(global.dialogue_actor.id)) {
        // Saves only if the phase really moved.
        if (take_phase_advance(*actor)) npc_save_phase(*actor);
    }
    if (hero) hero->can_jump = hero->can_move = hero->can_cancel = true;
    global.control = true;
}

void draw_dialogue_box(camera& c) {
    if (!global.in_dialogue) return;
    player_record* hero = camera_hero();
    make_foes_unaware();
    if (hero) {
        // Renewed on every frame of the talk, so the hero still has the full count when the last
        // line closes.
        hero->iframes = dialogue_hero_iframes;
        // A running thunder or inferno ends at once.
        hero->recall_lightning_steps = 0;
        hero->recall_fire_steps = 0;
    }

    const double w = engine::display_get_gui_width(), h = engine::display_get_gui_height();
    engine::draw_sprite(spr_dialogue_bg, 0, w / 2, h / 2);

    engine::instance* actor = engine::find_by_id(global.dialogue_actor.id);
    const std::size_t step = global.dialogue_step < 0 ? 0 : static_cast<std::size_t>(global.dialogue_step);
    // The line count and the list of lines are separate fields, so a step past the list gives an
    // empty line instead of reading outside it.
    const std::string line = step < global.dialogue_text.size() ? global.dialogue_text[step] : std::string();
    const speaker_ref who = step < global.dialogue_speaker.size() ? global.dialogue_speaker[step] : speaker_self;
    engine::sound_id voice = engine::no_sound;
    if (engine::instance* speaker = speaker_instance(who, actor)) {
        // Set every frame, so the camera moves over as soon as another speaker has the line.
        c.following = engine::target::of(speaker);
        const speaker_voice v = speaker_voice_of(*speaker);
        global.dialogue_color = v.text_color;
        const int pick = engine::irandom(std::max(0, v.sound_sum));
        // A pick beyond the list leaves the voice at no_sound.
        if (pick < static_cast<int>(v.text_sound.size())) voice = v.text_sound[static_cast<std::size_t>(pick)];
    }
    // Read from the actor's table again, since only lines, speakers and count were copied. It is
    // still the same row, because the phase does not advance until the alarm after the talk.
    const npc_dialogue_row* row = actor ? npc_dialogue_row_of(*actor, actor_phase(*actor)) : nullptr;
    if (row) global.camera_focus = row->focus;

    engine::draw_set_font(engine::font_find("basic"));
    engine::draw_set_halign(engine::halign::center);
    engine::draw_set_valign(engine::valign::top);
    draw_text_scrolling_shadowed(c.typewriter, c.can_skip, w / 2, h - 200, line, dialogue_speed, dialogue_pause,
                                 global.dialogue_color, engine::colours::white, voice);
    engine::draw_set_halign(engine::halign::left);

    if (dialogue_confirm_pressed() && c.can_skip) {
        ++global.dialogue_step;
        // The typewriter must start over, or the next line would go on from this one's progress.
        draw_text_reset(c.typewriter);
        // With three lines, the steps 1 and 2 go on to another line and step 3 ends the talk.
        if (global.dialogue_step < global.dialogue_line_sum) {
            c.can_skip = false;
            c.alarm[2] = dialogue_next_line_lock;
        } else {
            if (actor) end_conversation(*actor, row);
            global.in_dialogue = false;
            // Replaces any pending lock, so the next alarm finds in_dialogue false and frees the
            // hero.
            c.alarm[2] = dialogue_release_frames;
            c.following = engine::target::of_class<player_record>();
        }
    }
    // Tested after the confirm, so moving to the next line hides the hint in the same frame.
    if (c.can_skip) draw_continue_hint(2);
}

void draw_continue_hint(double glyph_scale) {
    const double w = engine::display_get_gui_width(), h = engine::display_get_gui_height();
    const double x = w - 100, y = h - 100;
    const bool pad = engine::gamepad_is_connected(0);
    const char* text = pad ? "Press to continue" : "Press any button to continue";
    engine::draw_set_font(engine::font_find("small"));
    // Right alignment makes either wording end at x, leaving the space beyond it for the gamepad
    // glyph at x + 20.
    engine::draw_set_halign(engine::halign::right);
    engine::draw_set_valign(engine::valign::top);
    engine::draw_set_colour(engine::colours::navy);
    engine::draw_text(x + 1, y + 1, text);
    engine::draw_set_colour(engine::colours::white);
    engine::draw_text(x, y, text);
    engine::draw_set_halign(engine::halign::left);
    if (pad)
        engine::draw_sprite_ext(*glyph_of_code(engine::gp::face1), 0, x + 20, y + 10, glyph_scale, glyph_scale, 0,
                                engine::colours::white, 1);
}

}  // namespace game
