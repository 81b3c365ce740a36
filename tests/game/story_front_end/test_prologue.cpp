// The prologue: its fifteen lines, the line machine of the first prologue room (pace, presses,
// fonts, `control`, the hint), the stored step, its life through the filmed rooms into the valley,
// a whole new narration from the title's menu to the hero in control, and `intro_debug`.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio.hpp"
#include "engine/draw.hpp"
#include "engine/ini.hpp"
#include "engine/input.hpp"
#include "engine/queries.hpp"
#include "engine/sprites.hpp"
#include "engine/tiled.hpp"
#include "engine/window.hpp"
#include "game/game_state/game_state.hpp"
#include "game/game_state/initialize.hpp"
#include "game/game_state/room_ids.hpp"
#include "game/game_state/save.hpp"
#include "game/game_state/settings.hpp"
#include "game/game_state/texts.hpp"
#include "game/player/player_record.hpp"
#include "game/story_front_end/narration.hpp"
#include "game/story_front_end/narration_nocamera.hpp"
#include "game/story_front_end/narration_stories.hpp"
#include "game/story_front_end/prologue.hpp"
#include "game/story_front_end/title.hpp"
#include "support/world.hpp"

using game::global;
namespace room = game::room;
using engine::draw_command;

namespace {

// The held pages are stored as texts, not numbers, so the page is looked up by its words. The
// number indexes the reference array unchecked and must be a valid page.
bool holds_page(int page) {
    const std::string& text = global.narrative_reference_array[static_cast<std::size_t>(page)];
    const auto& held = global.narrative_array;
    return std::find(held.begin(), held.end(), text) != held.end();
}

// Reads the step from the settings file rather than from global, which is how the cases tell a
// step that was saved from one that only moved in memory. A missing key gives -1, distinct from a
// stored 0.
int stored_step() {
    engine::ini_open(game::settings_file_name);
    const double v = engine::ini_read_real(game::settings::i_s.section, game::settings::i_s.key, -1);
    engine::ini_close();
    return static_cast<int>(v);
}

// Base of the prologue cases: the simulated world plus real texts and fonts, but no rooms. Later
// fixtures add those. The cases drive it with press, step and tap and then read global, the
// settings file or the draw commands of the last frame.
struct prologue_env : ::testing::Test, test::world {
    prologue_env() {
        game::set_data_dir(REDCAPE_SOURCE_DIR "/data");
        game::set_save_hooks({});
        std::string error;
        game::load_texts(error);
        EXPECT_TRUE(engine::load_fonts(REDCAPE_SOURCE_DIR "/data/fonts.json", error)) << error;
        // global is shared by the whole test program, so it is replaced before initialize fills
        // it. Otherwise steps, pages and gates from an earlier case would carry over.
        global = game::game_state{};
        game::initialize();
        engine::draw_reset();
    }
    // A tap lasts two frames, one with the key down and one after its release. Whatever the press
    // started has therefore already run for a second frame when tap returns, which the typewriter
    // counts below depend on.
    void tap(int code = 'A') {
        press(code, now());
        step();
        release(code, now());
        step();
    }
    // The texts the last frame drew.
    std::vector<draw_command> texts() const {
        // The order of drawing is kept, so a line's shadow comes before its face and index 0 is
        // the shadow.
        std::vector<draw_command> out;
        for (const draw_command& c : platform.last_frame.commands)
            if (c.what == draw_command::kind::text) out.push_back(c);
        return out;
    }
    // The whole drawn string must match. A line still being written is found only by the part that
    // is already visible.
    bool drew(const std::string& text) const {
        for (const draw_command& c : texts())
            if (c.text == text) return true;
        return false;
    }
};

// The first prologue room built in code, with the filmed room it leads to.
struct prologue_room : prologue_env {
    prologue_room() {
        engine::rooms().add(room(room::intro_0, "intro_0", 3000, 1100));
        engine::room_data r = room(room::intro_original, "intro_original", 960, 540);
        r.layers[4].objects.push_back({"intro", 0, 0});
        first_room = r;
    }
    // Enters the first room with the given step already set. The handle comes back empty if the
    // prologue removed itself on entry, as it does for steps 10, 11 and 16, so callers check it
    // before use.
    engine::handle<game::intro> open(int step_before = 0) {
        // One left alive by an earlier case would live on into this one: it is persistent.
        engine::for_each<game::intro>([](game::intro& i) { engine::instance_destroy(i); });
        global.intro_step = step_before;
        enter(first_room);
        return engine::handle<game::intro>(engine::instance_find<game::intro>());
    }
    // Steps until the line is written out (a bound well past the longest line), then confirms.
    bool pass_line(const engine::handle<game::intro>& in) {
        // At the unhurried 0.2 characters a frame, 3000 frames write 600 characters. False means
        // that the line never completed or the object went away; true means only that the press
        // was made, so callers check the step themselves.
        if (!step_until(3000, [&] { return !in || in->can_skip; }) || !in) return false;
        tap();
        return true;
    }
    engine::room_data first_room;
};

TEST_F(prologue_env, prologue_lines_are_the_frame_conversation_then_story_23) {
    std::string error;
    ASSERT_TRUE(game::load_prologue_texts(error)) << error;
    const auto lines = game::prologue_lines();
    const auto account = game::narration_story_lines(game::story_teller::box, game::story_father_missing);
    ASSERT_EQ(account.size(), 5u);
    for (std::size_t k = 0; k < lines.size(); ++k) {
        EXPECT_FALSE(lines[k].empty()) << k;
        EXPECT_EQ(lines[k].find('('), std::string::npos) << "a placeholder at line " << k + 1;
        // The first ten lines come from the prologue's own file and the last five are story 23's:
        // index 10 must equal account[0] and index 14 account[4].
        if (k >= 10) EXPECT_EQ(lines[k], account[k - 10].text) << "line " << k + 1;
    }
    EXPECT_EQ(game::prologue_speakers.substr(10), "HHHHH") << "story 23 is the hero's alone";
}

TEST_F(prologue_env, prologue_lines_from_a_broken_file_are_named_placeholders) {
    struct broken_case {
        const char* what;
        std::string text;
        const char* message;
    };
    std::ifstream in(REDCAPE_SOURCE_DIR "/data/text/prologue.json");
    const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string hero_first = good;
    hero_first.replace(hero_first.find("\"L\""), 3, "\"H\"");
    const std::vector<broken_case> cases = {
        {"no file", "", "cannot be read"},
        {"not JSON", "{", "not valid JSON"},
        {"one line short", R"({"lines": [{"speaker": "L", "text": "a"}]})", "has 1 lines, the game has 10"},
        {"a wrong speaker", hero_first, "line 1: \"speaker\" is \"H\", the game has \"L\""},
    };
    const std::filesystem::path dir = save_dir / "data";
    std::filesystem::create_directories(dir / "text");
    // Only the prologue's file is meant to be broken. The whole narration file stands beside it,
    // so the last five lines can be expected to keep their real words.
    std::filesystem::copy_file(REDCAPE_SOURCE_DIR "/data/text/narration.json", dir / "text" / "narration.json");
    for (const broken_case& c : cases) {
        // Each case starts without the previous case's file. Removing a file that isn't there is
        // no error, which covers the first round.
        std::filesystem::remove(dir / "text" / "prologue.json");
        if (!c.text.empty()) std::ofstream(dir / "text" / "prologue.json") << c.text;
        game::set_data_dir(dir);
        std::string error;
        EXPECT_FALSE(game::load_prologue_texts(error)) << c.what;
        EXPECT_NE(error.find("prologue.json"), std::string::npos) << c.what;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
        const auto lines = game::prologue_lines();
        // Placeholders number their lines from one, so index 0 reads 1 and index 9 reads 10. Index
        // 10 already belongs to story 23 and must not be a placeholder.
        EXPECT_EQ(lines[0], "(prologue line 1)") << c.what;
        EXPECT_EQ(lines[9], "(prologue line 10)") << c.what;
        EXPECT_EQ(lines[10].find('('), std::string::npos) << "story 23 still speaks: " << c.what;
    }
    // Going back to the shipped directory also proves that a good file loads after four failures,
    // and it leaves the real lines in place of the placeholders.
    game::set_data_dir(REDCAPE_SOURCE_DIR "/data");
    std::string error;
    EXPECT_TRUE(game::load_prologue_texts(error)) << error;
}

TEST_F(prologue_room, prologue_first_frame_writes_line_1_centred_in_italic_over_its_shadow) {
    const auto in = open();
    ASSERT_TRUE(in);
    EXPECT_EQ(global.intro_step, 0) << "the step moves in its first overlay draw";
    EXPECT_EQ(engine::window().gui_w, 960);
    EXPECT_FALSE(in->can_skip);
    // When the 30th frame draws, 29 advances of 0.2 have brought the count to 5.8, and only whole
    // characters are shown: five.
    step(30);
    EXPECT_EQ(global.intro_step, 1);
    const auto t = texts();
    ASSERT_EQ(t.size(), 2u) << "shadow and face; no hint while the line is being written";
    // The shadow carries the speaker's colour and lies one pixel right of and below the white
    // face. Face and shadow use the same font and the same text.
    EXPECT_EQ(t[0].col, game::listener_text_color);
    EXPECT_EQ(t[0].x1, 481);
    EXPECT_EQ(t[0].y1, 271);
    EXPECT_EQ(t[1].col, engine::colours::white);
    EXPECT_EQ(t[1].x1, 480);
    EXPECT_EQ(t[1].y1, 270);
    for (const draw_command& c : t) {
        EXPECT_EQ(c.a, engine::font_find("italic"));
        EXPECT_EQ(c.h, engine::halign::center);
        // The line is centred across the 960-wide view, but 270 is the top of its text, so longer
        // lines grow downwards.
        EXPECT_EQ(c.v, engine::valign::top);
        EXPECT_EQ(c.width, 600);
        EXPECT_EQ(c.sep, 18);
        // 0.2 characters a frame, drawn before each call moves on: 5 in the 30th frame.
        EXPECT_EQ(c.text, in->text[0].substr(0, 5));
    }
}

TEST_F(prologue_room, prologue_press_while_writing_only_hurries_and_one_press_passes_one_line) {
    const auto in = open();
    step(3);
    tap();
    EXPECT_EQ(global.intro_step, 1) << "not written out: the press is ignored";
    // Held, the writing runs at 2 characters a frame once past the fifth.
    step(30);
    press('A', now());
    // A few frames with the key down let the faster pace settle before a single frame is measured.
    step(5);
    const double before = in->typewriter.text_char;
    step();
    EXPECT_NEAR(in->typewriter.text_char - before, 2, 1e-9);
    // The key stays down the whole time. Reaching the end of the line this way must not confirm
    // it, so the step is still 1 until a release and a new press.
    ASSERT_TRUE(step_until(400, [&] { return in->can_skip; }));
    EXPECT_EQ(global.intro_step, 1) << "a held key is not a press";
    release('A', now());
    step();
    tap();
    EXPECT_EQ(global.intro_step, 2);
    EXPECT_FALSE(in->can_skip);
    // The tap's two frames add 0.2 each. The key is down in the first of them, but the faster pace
    // applies only past the fifth character, so the new line still starts slowly.
    EXPECT_NEAR(in->typewriter.text_char, 0.4, 1e-9) << "line 2 began in the frame of the press";
}

TEST_F(prologue_room, prologue_lines_1_to_6_leave_control_and_7_on_take_it_every_frame) {
    const auto in = open();
    step();
    for (int line = 1; line <= 9; ++line) {
        ASSERT_EQ(global.intro_step, line);
        global.control = true;
        step();
        EXPECT_EQ(global.control, line < 7) << "line " << line;
        const auto t = texts();
        // The new line has less than one whole character here, yet shadow and face are both drawn.
        // A third text would mean that the hint had appeared too early.
        ASSERT_EQ(t.size(), 2u);
        const bool listener = line <= 3 || line == 6 || line == 9;
        EXPECT_EQ(t[0].a, engine::font_find(listener ? "italic" : "basic")) << "line " << line;
        EXPECT_EQ(t[0].col, listener ? game::listener_text_color : game::hero_text_color) << "line " << line;
        ASSERT_TRUE(pass_line(in)) << "line " << line;
    }
}

TEST_F(prologue_room, prologue_hint_shows_once_the_line_is_complete) {
    struct hint_case {
        bool pad;
        const char* text;
    };
    // The pad is set before the room opens, and both rounds run in one world; open removes the
    // first round's prologue before the second begins.
    for (const hint_case& c :
         {hint_case{false, "Press any button to continue"}, hint_case{true, "Press to continue"}}) {
        engine::input().pad_connect(c.pad);
        const auto in = open();
        step(10);
        EXPECT_FALSE(drew(c.text));
        ASSERT_TRUE(step_until(3000, [&] { return in->can_skip; }));
        // One more frame is run so that the frame examined was drawn with the line already
        // complete.
        step();
        // Counts the matching texts in drawing order: the first is the navy shadow at 861, the
        // second the white face at 860. The final check for two catches a missing or repeated
        // hint.
        int hint = 0;
        for (const draw_command& t : texts()) {
            if (t.text != c.text) continue;
            EXPECT_EQ(t.a, engine::font_find("small"));
            EXPECT_EQ(t.h, engine::halign::right);
            EXPECT_EQ(t.x1, hint == 0 ? 861 : 860);
            EXPECT_EQ(t.col, hint == 0 ? engine::colours::navy : engine::colours::white);
            ++hint;
        }
        EXPECT_EQ(hint, 2) << c.text;
        // The button picture is a sprite, which texts leaves out, so the raw commands are
        // searched. It has to appear with a pad connected and stay away without one.
        bool glyph = false;
        for (const draw_command& s : platform.last_frame.commands)
            glyph |= s.what == draw_command::kind::sprite && s.x1 == 880 && s.y1 == 450 && s.xscale == 1;
        EXPECT_EQ(glyph, c.pad);
    }
}

TEST_F(prologue_room, prologue_entered_past_line_9_shows_nothing_and_before_it_resumes) {
    struct entry_case {
        int step;
        bool stays;
    };
    for (const entry_case& c : {entry_case{5, true}, {9, true}, {10, false}, {11, false}, {16, false}}) {
        const auto in = open(c.step);
        EXPECT_EQ(static_cast<bool>(in), c.stays) << c.step;
        step(30);
        EXPECT_EQ(global.intro_step, c.step) << c.step;
        // Step numbers count from one and the texts from zero, hence the minus one. The check
        // stands behind stays because the handle is empty in the other rounds.
        if (c.stays) EXPECT_TRUE(drew(in->text[static_cast<std::size_t>(c.step - 1)].substr(0, 5))) << c.step;
        if (!c.stays) EXPECT_TRUE(texts().empty()) << c.step;
    }
}

TEST_F(prologue_room, prologue_line_10_stores_11_and_leaves_for_the_filmed_room_alive) {
    global.intro_step = 0;
    // Writes a known 0 first, so that the later check shows that nothing was stored rather than
    // that the key was missing.
    game::settings_write_intro_step(0);
    const auto in = open(9);
    ASSERT_TRUE(pass_line(in));
    ASSERT_EQ(global.intro_step, 10);
    EXPECT_EQ(stored_step(), 0) << "the lines 1 to 10 are never stored";
    ASSERT_TRUE(pass_line(in));
    EXPECT_EQ(runtime.room(), room::intro_0);
    EXPECT_EQ(global.intro_step, 11);
    EXPECT_EQ(stored_step(), 11);
    ASSERT_TRUE(in) << "it lives on through the change of room";
    // It waits while no hero stands in the room: presses do not move the step.
    for (int k = 0; k < 5; ++k) tap();
    step(200);
    EXPECT_EQ(global.intro_step, 11);
    EXPECT_TRUE(texts().empty());
    // A program restarted now starts with 11, and the tutorial no longer leads here.
    global = game::game_state{};
    game::initialize();
    EXPECT_EQ(global.intro_step, 11);
}

// A stand-in for the hero: his record without his handlers, so he stands where he is put.
class prologue_held_hero : public game::player_record {
public:
    REDCAPE_OBJECT(prologue_held_hero, game::player_record)
};

// What the valley's hero sees: the last five lines over him, held, then page 1 and control.
struct prologue_valley : prologue_room {
    using held_hero = prologue_held_hero;
    // The prologue is not placed in this room. It has to be alive already and arrive by being
    // persistent, so a case opens the first room before calling this.
    void enter_valley(int at_step) {
        global.intro_step = at_step;
        engine::room_data v = room(room::northern_valley_0, "northern_valley_0", 2000, 1000);
        enter(v);
        hero = make<held_hero>(1104, 731, "Instances_Player");
    }
    engine::handle<held_hero> hero;
};

TEST_F(prologue_valley, prologue_last_lines_hold_the_hero_then_free_him_with_page_1_once) {
    const auto in = open(9);
    ASSERT_TRUE(pass_line(in));
    ASSERT_TRUE(pass_line(in));
    ASSERT_TRUE(in);
    enter_valley(11);
    ASSERT_TRUE(in);
    global.control = true;
    // The hero is set moving in every respect, so each of the checks after the 30 frames shows
    // something that the prologue had to undo.
    hero->can_move = true;
    hero->h_speed = 3;
    hero->my_state = game::player_move;
    step(30);
    EXPECT_FALSE(hero->can_move);
    EXPECT_EQ(hero->h_speed, 0);
    EXPECT_EQ(hero->my_state, game::player_idle);
    EXPECT_FALSE(global.control);
    EXPECT_TRUE(drew(in->text[10].substr(0, 6)));
    EXPECT_FALSE(drew("Press any button to continue")) << "the hint belongs to the first room";
    for (int line = 11; line <= 15; ++line) {
        EXPECT_EQ(global.intro_step, line);
        EXPECT_FALSE(holds_page(game::prologue_page));
        ASSERT_TRUE(pass_line(in)) << "line " << line;
    }
    EXPECT_FALSE(in);
    EXPECT_EQ(global.intro_step, game::prologue_finished);
    EXPECT_EQ(stored_step(), game::prologue_finished);
    EXPECT_TRUE(global.control);
    EXPECT_TRUE(hero->can_move);
    EXPECT_TRUE(holds_page(game::prologue_page));
    // The count is kept for the second ending below, which runs on the same global state and so
    // finds the page already held.
    const std::size_t pages = global.narrative_array.size();

    // A second end in the same narration adds nothing.
    const auto again = open(0);
    global.intro_step = 15;
    enter_valley(15);
    ASSERT_TRUE(again);
    ASSERT_TRUE(pass_line(again));
    EXPECT_FALSE(again);
    EXPECT_EQ(global.narrative_array.size(), pages);
}

TEST_F(prologue_room, prologue_waiting_from_an_earlier_narration_gives_way_to_a_new_one) {
    const auto old = open(9);
    ASSERT_TRUE(pass_line(old));
    ASSERT_TRUE(pass_line(old));
    ASSERT_TRUE(old);
    global.intro_step = 0;
    // The room is entered directly rather than through open, which would destroy the waiting
    // prologue and leave nothing to test.
    enter(first_room);
    const engine::handle<game::intro> fresh(engine::instance_find<game::intro>());
    step(2);
    EXPECT_FALSE(old);
    ASSERT_TRUE(fresh);
    // Two prologues alive together would both work on the one global.intro_step, so exactly one
    // may remain, and it must be the one found on entry.
    EXPECT_EQ(engine::instance_number<game::intro>(), 1);
    EXPECT_EQ(global.intro_step, 1);
}

// A whole new narration as the game runs it: the title's menu, "New Narration" with the tutorial
// skipped, the committed prologue rooms with their cutscene camera, and the valley with the hero.
struct prologue_new_narration : prologue_env {
    // Here the rooms come from the committed files, with the sprites and sounds loaded as well. A
    // new room_data is used for each file, so nothing of one room carries over into the next.
    prologue_new_narration() {
        std::string error;
        EXPECT_TRUE(engine::sprites().load_file(REDCAPE_SOURCE_DIR "/data/sprites.json", error)) << error;
        EXPECT_TRUE(engine::sounds().load_file(REDCAPE_SOURCE_DIR "/data/sounds.json", error)) << error;
        for (const char* name : {"intro_original", "intro_0", "intro_1", "northern_valley_0"}) {
            engine::room_data r;
            EXPECT_TRUE(engine::load_tiled_room_file(std::string(REDCAPE_SOURCE_DIR "/data/rooms/") + name + ".tmj", r,
                                                     error))
                << error;
            engine::rooms().add(r);
        }
    }
    // Confirms whatever line is written out and waiting; returns whether it pressed.
    bool confirm_waiting_line() {
        bool waiting = false;
        engine::for_each<game::narration_record>([&](game::narration_record& n) { waiting |= n.can_skip; });
        const game::intro* in = engine::instance_find<game::intro>();
        // The prologue also lives through the filmed rooms, where it waits in silence. Its
        // can_skip therefore counts only in the first room or once a hero exists, or the number of
        // confirmed lines would be wrong.
        const bool intro_shown = in && (runtime.room() == room::intro_original ||
                                        engine::instance_exists<game::player_record>());
        waiting |= intro_shown && in->can_skip;
        if (waiting) tap();
        return waiting;
    }
};

TEST_F(prologue_new_narration, prologue_runs_from_the_title_through_its_rooms_to_the_hero_in_the_valley) {
    engine::room_data title = room(room::title_room, "title_room", 960, 540);
    title.layers[4].objects.push_back({"title", 0, 0});
    enter(title);
    step();
    // "New Narration", then "Yes" to skipping the tutorial.
    for (int key : {engine::vk::down, engine::vk::enter, engine::vk::right, engine::vk::enter}) tap(key);
    ASSERT_EQ(runtime.room(), room::intro_original);
    EXPECT_TRUE(engine::audio_is_playing(engine::sounds().find("music_title"))) << "the title music goes on";
    EXPECT_EQ(stored_step(), 0);
    const engine::handle<game::intro> in(engine::instance_find<game::intro>());
    ASSERT_TRUE(in);

    std::vector<int> rooms{room::title_room, room::intro_original};
    std::vector<int> stored_on_entry;
    int highest_step_while_filmed = 0, lines_confirmed = 0;
    // The bound turns a stuck sequence into failed checks instead of an endless run. The loop
    // leaves early once the prologue is gone, a hero exists and no story is being told.
    for (int frame = 0; frame < 40000; ++frame) {
        if (!in && engine::instance_exists<game::player_record>() && !engine::instance_exists<game::narration>()) break;
        if (confirm_waiting_line()) ++lines_confirmed;
        else step();
        // A room is noted when it differs from the last one noted, together with the step stored
        // at that moment. The first two rooms were entered before the loop, which is why three
        // stored values are expected for five rooms.
        if (runtime.room() != rooms.back()) {
            rooms.push_back(runtime.room());
            stored_on_entry.push_back(stored_step());
        }
        if (runtime.room() == room::intro_0 || runtime.room() == room::intro_1)
            highest_step_while_filmed = std::max(highest_step_while_filmed, global.intro_step);
    }
    EXPECT_EQ(rooms, (std::vector<int>{room::title_room, room::intro_original, room::intro_0, room::intro_1,
                                       room::northern_valley_0}));
    EXPECT_EQ(stored_on_entry, (std::vector<int>{11, 11, 11}));
    EXPECT_EQ(highest_step_while_filmed, 11) << "the filmed rooms leave the step alone";
    // Ten and five prologue lines, and the two filmed stories between them.
    const auto filmed_lines = [](int story) {
        return static_cast<int>(game::narration_story_lines(game::story_teller::box, story).size());
    };
    const int filmed = filmed_lines(game::story_crimson_capes) + filmed_lines(game::story_exile);
    // Each line must take exactly one press: ten prologue lines, the filmed stories, then five
    // more. A line that passed by itself or needed two presses would change the sum.
    EXPECT_EQ(lines_confirmed, 15 + filmed);
    ASSERT_FALSE(in) << "the prologue has ended";
    EXPECT_EQ(global.intro_step, game::prologue_finished);
    EXPECT_EQ(stored_step(), game::prologue_finished);
    EXPECT_TRUE(holds_page(game::prologue_page));
    EXPECT_TRUE(global.control);

    // The hero is in control: he walks.
    const engine::handle<game::player_record> hero(engine::instance_find<game::player_record>());
    ASSERT_TRUE(hero);
    EXPECT_TRUE(hero->can_move);
    EXPECT_EQ(hero->x, 1104) << "held at the valley's default spawn all along";
    step(30);
    const double x = hero->x;
    // The key is taken from the current bindings, so the case doesn't depend on which key moves
    // right by default.
    press(global.controls_grid[game::control_right].key, now());
    step(30);
    EXPECT_GT(hero->x, x + 20);
}

// `intro_debug` in a room with a hero: story 23 a hundred frames after the room starts, once.
struct intro_debug_room : prologue_env {
    void open() {
        engine::room_data r = room(room::edge_0, "edge_0", 2000, 1000);
        r.layers[4].objects.push_back({"intro_debug", 0, 0});
        enter(r);
    }
};

TEST_F(intro_debug_room, intro_debug_tells_story_23_at_frame_100_opens_its_gate_and_saves) {
    open();
    // The checks on either side of a single frame fix the start exactly: nothing after 99 frames,
    // and the story, its open gate and the save after the 100th.
    step(99);
    EXPECT_FALSE(engine::instance_exists<game::narration>());
    EXPECT_FALSE(game::save_exists());
    step();
    ASSERT_TRUE(engine::instance_exists<game::narration>());
    EXPECT_EQ(global.narration_story, game::story_father_missing);
    EXPECT_EQ(engine::instance_find<game::narration>()->string_sum, 5);
    EXPECT_TRUE(global.gates_grid[game::gate_debug_narration].open);
    EXPECT_TRUE(game::save_exists());
}

TEST_F(intro_debug_room, intro_debug_with_its_gate_open_goes_and_never_tells) {
    // The gate is opened before the room is entered, so the object finds it open and is gone at
    // once. The 200 frames then run well past the 100 at which it would have spoken.
    global.gates_grid[game::gate_debug_narration].open = true;
    open();
    EXPECT_FALSE(engine::instance_exists<game::intro_debug>());
    step(200);
    EXPECT_FALSE(engine::instance_exists<game::narration>());
    EXPECT_FALSE(game::save_exists());
}

TEST(prologue_rooms, the_first_room_holds_the_prologue_and_the_portal_room_the_reminder) {
    struct room_case {
        const char* file;
        const char* cls;
    };
    for (const room_case& c : {room_case{"intro_original", "intro"}, room_case{"edge_0", "intro_debug"}}) {
        engine::room_data r;
        std::string error;
        ASSERT_TRUE(engine::load_tiled_room_file(std::string(REDCAPE_SOURCE_DIR "/data/rooms/") + c.file + ".tmj", r,
                                                 error))
            << error;
        // Objects are counted over all layers, so the check doesn't depend on where in the room
        // file they stand. Each comparison adds 0 or 1.
        int found = 0, stand_ins = 0;
        for (const auto& l : r.layers)
            for (const auto& o : l.objects) {
                found += o.class_name == c.cls;
                stand_ins += o.class_name == "prologue_stand_in";
            }
        EXPECT_EQ(found, 1) << c.file;
        EXPECT_EQ(stand_ins, 0) << c.file;
        // A placed object is only a class name in the room file. This checks that the program has
        // registered a class under that name.
        EXPECT_NE(engine::class_registry::get().find(c.cls), nullptr) << c.cls;
    }
}

// The self-drawn stories that open and close the frame story: a press passes the line showing
// at frame 100, however little of it is written.
class prologue_forced_skip : public prologue_env, public ::testing::WithParamInterface<int> {};

TEST_P(prologue_forced_skip, at_frame_100_a_press_passes_the_line_showing) {
    enter(room(room::narration_room, "narration_room", 960, 540));
    // The story has to be chosen before the narrator is made, since its lines are already in place
    // directly afterwards.
    global.narration_story = GetParam();
    const engine::handle<game::narration_nocamera> n(make<game::narration_nocamera>(0, 0, "Instances_Controllers"));
    ASSERT_GT(n->narration_grid[0].text.size(), 30u) << "the real first line, long enough to be unfinished";
    // The first tap comes just before frame 100 and must do nothing. Past that frame the same
    // unfinished line may be passed, so it is the time and not the finished text that sets
    // can_skip here.
    step(95);
    tap();
    EXPECT_EQ(n->text_step, 0);
    EXPECT_FALSE(n->can_skip);
    while (now() < 101) step();
    EXPECT_TRUE(n->can_skip);
    tap();
    EXPECT_EQ(n->text_step, 1);
}

// The suffix tells just two stories apart. A third value would also be called "ending", and
// googletest needs the names in a suite to be unique.
INSTANTIATE_TEST_SUITE_P(stories, prologue_forced_skip, ::testing::Values(game::story_pit_fall, game::story_ending),
                         [](const auto& info) { return info.param == game::story_pit_fall ? "pit_fall" : "ending"; });

}  // namespace
