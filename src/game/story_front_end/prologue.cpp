#include "game/story_front_end/prologue.hpp"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>

#include "engine/draw.hpp"
#include "engine/queries.hpp"
#include "engine/runtime.hpp"
#include "engine/window.hpp"
#include "game/camera_overlay/dialogue_box.hpp"
#include "game/game_state/game_state.hpp"
#include "game/game_state/ids.hpp"
#include "game/game_state/journal.hpp"
#include "game/game_state/room_ids.hpp"
#include "game/game_state/save.hpp"
#include "game/game_state/settings.hpp"
#include "game/game_state/text_file.hpp"
#include "game/game_state/texts.hpp"
#include "game/player/player_record.hpp"
#include "game/story_front_end/narration.hpp"
#include "game/story_front_end/narration_stories.hpp"

namespace game {
namespace {

const char* const file_name = "prologue.json";

struct store {
    std::filesystem::path loaded_from;
    bool attempted = false;
    std::string error;
    std::array<std::string, prologue_frame_lines> frame;   // empty: not loaded
};

store& words() {
    static store s;
    return s;
}

// The attempt is remembered even when it fails, so the message is printed once for a data
// directory.
void ensure_loaded() {
    const store& s = words();
    if (s.attempted && s.loaded_from == data_dir()) return;
    std::string error;
    // The prologue still runs on numbered placeholders; say once why.
    if (!load_prologue_texts(error)) std::fprintf(stderr, "%s\n", error.c_str());
}

bool listener_line(int line) { return prologue_speakers[static_cast<std::size_t>(line - 1)] == 'L'; }

}  // namespace

bool load_prologue_texts(std::string& error) {
    store& s = words();
    s.attempted = true;
    s.loaded_from = data_dir();
    s.frame = {};
    const std::filesystem::path path = data_dir() / "text" / file_name;
    auto fail = [&](const std::string& what) {
        s.error = path.string() + ": " + what;
        error = s.error;
        // Clears the whole array, because prologue_lines looks at the first entry alone to tell
        // whether the file was loaded.
        s.frame = {};
        return false;
    };
    nlohmann::json doc;
    std::string what;
    const nlohmann::json* found = read_text_array(path, "lines", doc, what);
    if (!found) return fail(what);
    const nlohmann::json& lines = *found;
    // An exact count is required before the loop, which indexes both `frame` and the speaker
    // letters with `k`.
    if (lines.size() != prologue_frame_lines)
        return fail("has " + std::to_string(lines.size()) + " lines, the game has " +
                    std::to_string(prologue_frame_lines));
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const nlohmann::json& l = lines[k];
        const std::string at = "line " + std::to_string(k + 1);
        // The types are tested before the get calls below, which would throw on a wrong one.
        if (!l.is_object() || !l.contains("speaker") || !l["speaker"].is_string() || !l.contains("text") ||
            !l["text"].is_string())
            return fail(at + " needs a text \"speaker\" and a text \"text\"");
        const std::string want(1, prologue_speakers[k]), who = l["speaker"].get<std::string>();
        if (who != want) return fail(at + ": \"speaker\" is \"" + who + "\", the game has \"" + want + "\"");
        std::string line = l["text"].get<std::string>();
        // An empty text cannot be accepted: an empty first entry is the mark for "not loaded".
        if (line.empty()) return fail(at + " is empty");
        if (line.size() > narration_line_max)
            return fail(at + " has " + std::to_string(line.size()) + " characters, at most " +
                        std::to_string(narration_line_max) + " fit");
        s.frame[k] = std::move(line);
    }
    s.error.clear();
    return true;
}

const std::string& prologue_texts_error() {
    ensure_loaded();
    return words().error;
}

std::array<std::string, prologue_line_count> prologue_lines() {
    ensure_loaded();
    std::array<std::string, prologue_line_count> out;
    const store& s = words();
    for (int k = 0; k < prologue_frame_lines; ++k)
        out[static_cast<std::size_t>(k)] = s.frame[0].empty() ? "(prologue line " + std::to_string(k + 1) + ")"
                                                              : s.frame[static_cast<std::size_t>(k)];
    // The hero's account is the one story 23 tells.
    const auto account = narration_story_lines(story_teller::box, story_father_missing);
    // The account fills entries 10 to 14. The second test stops a longer account from writing past
    // the array.
    for (std::size_t k = 0; k < account.size() && prologue_frame_lines + k < out.size(); ++k)
        out[prologue_frame_lines + k] = account[k].text;
    return out;
}

void intro::on_create() {
    engine::display_set_gui_size(960, 540);
    // Entered once the first ten lines are over, the room shows nothing.
    if (global.intro_step >= prologue_frame_lines) {
        // Leaves before the loop below, so an instance made at step 11 removes itself and not the
        // running one that still has lines to tell.
        engine::instance_destroy(*this);
        return;
    }
    // One prologue at a time: one still waiting from an earlier narration gives way.
    engine::for_each<intro>([this](intro& other) {
        if (&other != this) engine::instance_destroy(other);
    });
    persistent = true;
    can_skip = false;
    text = prologue_lines();
}

void intro::on_step() {
    // The filmed rooms have no hero, so the search may find nothing. Where one stands he is
    // stopped anew each step until this instance goes.
    if (player_record* hero = engine::instance_find<player_record>()) {
        hero->h_speed = 0;
        hero->can_move = false;
        hero->my_state = player_idle;
    }
}

void intro::confirm_line(int line) {
    draw_text_reset(typewriter);
    global.intro_step = line + 1;
    // Cleared so that the same press does not pass the next line, which the loop in on_gui reaches
    // in this same frame.
    can_skip = false;
    if (line == prologue_frame_lines) {
        // Stored at once: a program restarted during the filmed rooms no longer offers the tutorial.
        settings_write_intro_step(prologue_frame_lines + 1);
        engine::room_goto(room::intro_0);
    } else if (line == prologue_line_count) {
        global.control = true;
        settings_write_intro_step(prologue_finished);
        // Undoes what on_step did in each frame. The instance is destroyed next, so it does not
        // freeze him again.
        if (player_record* hero = engine::instance_find<player_record>()) hero->can_move = true;
        engine::instance_destroy(*this);
        add_narrative_page(prologue_page);
    }
}

void intro::on_gui() {
    // The hero's account is told over the hero: the filmed rooms, which have none, tell their own.
    const bool waiting = global.intro_step > prologue_frame_lines && !engine::instance_exists<player_record>();
    // The overlay's centre: (480, 270) in the first room; the valley's camera sizes the overlay
    // to the display's shape.
    const double cx = engine::display_get_gui_width() / 2.0, cy = engine::display_get_gui_height() / 2.0;
    engine::draw_set_halign(engine::halign::center);
    engine::draw_set_valign(engine::valign::top);
    if (global.intro_step == 0) global.intro_step = 1;
    // Each test sees the step the one before left: a line entered this frame is drawn this frame.
    for (int line = 1; line <= prologue_line_count; ++line) {
        if (global.intro_step != line || waiting) continue;
        const bool listener = listener_line(line);
        engine::draw_set_font(engine::font_find(listener ? "italic" : "basic"));
        if (line >= prologue_holds_control_from) global.control = false;
        const std::string& words = text[static_cast<std::size_t>(line - 1)];
        draw_text_scrolling_shadowed(typewriter, can_skip, cx, cy, words, prologue_speed, prologue_pause,
                                     listener ? listener_text_color : hero_text_color, engine::colours::white);
        if (dialogue_confirm_pressed() && can_skip) confirm_line(line);
    }
    // Tested after the loop, so the hint goes in the same frame as the press that used it.
    if (engine::rt().room() == room::intro_original && can_skip) draw_continue_hint(1);
    engine::draw_set_font(engine::font_find("basic"));
    engine::draw_set_colour(engine::colours::white);
    engine::draw_set_halign(engine::halign::left);
}

// An open gate means the story was already told, so the object leaves without setting its alarm.
void intro_debug::on_create() {
    if (global.gates_grid[gate_debug_narration].open) {
        engine::instance_destroy(*this);
        return;
    }
    alarm[0] = intro_debug_delay;
}

void intro_debug::on_alarm(int n) {
    if (n != 0) return;
    // Set before the narration is created, because it takes its lines from this value at creation.
    global.narration_story = story_father_missing;
    engine::rt().create<narration>(x, y, layer);
    // The gate opens before savegame runs, so the state being saved already has it open.
    global.gates_grid[gate_debug_narration].open = true;
    savegame();
}

}  // namespace game
