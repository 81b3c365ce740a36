// The pause book: its opening, the main page's keys and guard, closing, and the six journal
// pages with the map's zoom and pan.
#include <filesystem>
#include <string>
#include <vector>

#include "book_fixture.hpp"
#include "engine/sprites.hpp"
#include "engine/window.hpp"
#include "game/camera_overlay/pause_pages.hpp"
#include "game/game_state/glyphs.hpp"

namespace {

using book_test::env;
using game::global;
namespace vk = engine::vk;
namespace gp = engine::gp;

// The number the game draws the book under, so the boxes registered below have to use the same
// numbers for drew_sprite to find them.
constexpr int book_sprite = 3671;

// Registers plain boxes for the pictures the book draws. The book has ten subimages, 0 to 9, and
// an origin at its centre (128, 80 of 256, 160). The map has two, the second being the one shown
// when in_past is set.
void add_book_sprites() {
    test::add_box_sprite(book_sprite, "book", 256, 160, 128, 80, 10);
    test::add_box_sprite(3672, "map_sprite", 960, 540, 0, 0, 2);
    test::add_box_sprite(3673, "border", 960, 540);
    test::add_box_sprite(3674, "inventory_marker", 16, 16, 8, 8);
}

// ---- opening ----

TEST(pause_book_opening, slides_in_rests_closed_then_opens_with_its_sound_in_the_eighth_half_step) {
    add_book_sprites();
    env w;
    // Taken before the press, so that only voices started later are counted.
    const std::int64_t before = book_test::newest_voice();
    w.press_step(vk::escape);
    game::camera& c = *w.c;
    ASSERT_TRUE(global.player_pause);
    // The frame of the press already moved the book, so the slide count starts at 1 and not at 0.
    int slide = 1, rest = 0, turn = 0, book_sound_at = -1;
    // Looks the book up anew on each call, because every step records its own draw list and an
    // earlier pointer would describe an old frame.
    const auto frame_of_book = [&] { return w.drew_sprite(book_sprite); };
    ASSERT_NE(frame_of_book(), nullptr);
    EXPECT_DOUBLE_EQ(frame_of_book()->xscale, 2.5);
    EXPECT_DOUBLE_EQ(frame_of_book()->y1, 270);
    while (c.book_x > 480) {
        // Something else giving the world back is overruled by the book's own frame.
        global.game_paused = false;
        global.control = true;
        // Both flags were just set against the pause. If the book set them only once at opening,
        // the world would run on behind it after this step.
        w.step();
        ++slide;
        EXPECT_TRUE(global.game_paused);
        EXPECT_FALSE(global.control);
    }
    EXPECT_EQ(slide, 31);   // 1113 falls 21 a frame until it has passed 480
    // After 31 falls the book is at 1113 - 31 * 21 = 462, past its place; this frame puts it at
    // exactly 480.
    w.step();
    EXPECT_DOUBLE_EQ(c.book_x, 480);
    ++rest;
    // Counts the frames at rest with the closed picture. The last pass is the frame in which the
    // picture has begun to turn, hence the correction after the loop.
    while (c.book_subimage == 0) {
        w.step();
        ++rest;
    }
    --rest;   // the frame of the first half step
    while (c.pause_screen == 0) {
        ++turn;
        // Only the first turn with a voice is recorded; the voice would otherwise be found again
        // in later turns.
        if (book_sound_at < 0 && book_test::voices_of("book_sound", before) > 0) book_sound_at = turn;
        // The subimage grows by 0.5 and is drawn truncated: 0.5 shows picture 0, while 1 and 1.5
        // both show picture 1. Eighteen half steps make the 9 checked below, and the sound in the
        // eighth falls at subimage 4.
        EXPECT_EQ(frame_of_book()->b, static_cast<int>(c.book_subimage));
        w.step();
    }
    EXPECT_EQ(rest, 19);
    EXPECT_EQ(turn, 18);
    EXPECT_EQ(book_sound_at, 8);
    EXPECT_DOUBLE_EQ(c.book_subimage, 9);
    EXPECT_TRUE(w.drew_text("PAUSED"));
    EXPECT_TRUE(w.drew_text("Continue the story"));
}

TEST(pause_book_opening, no_input_is_read_while_it_opens) {
    env w;
    w.press_step(vk::escape);
    // Forty presses fit well inside the opening, which takes more than 60 frames. An accepted
    // Escape would close the book and an accepted Down would move the cursor, so the two checks
    // cover both keys.
    for (int k = 0; k < 40; ++k) w.press_step(k % 2 ? vk::down : vk::escape);
    EXPECT_TRUE(global.player_pause);
    EXPECT_EQ(w.c->left_cursor_position, 0);
}

// ---- the main page ----

TEST(pause_book_main, confirm_and_cancel_wait_out_the_guard_but_moves_do_not) {
    env w;
    w.press_step(vk::escape);
    w.frames_until(200, [&] { return w.c->pause_screen == 1; });
    // The first main-page frame: a move works at once.
    EXPECT_EQ(w.c->left_cursor_position, 0);
    w.press_step(vk::down);   // second main-page frame
    EXPECT_EQ(w.c->left_cursor_position, game::entry_experience);
    // Two frames of the main page have passed already: the one that ended the wait above and the
    // one of the Down press.
    int frames = 2;
    // The limit of 30 turns a confirm that is never accepted into a failed count and not an
    // endless loop.
    while (!w.c->show_experience && frames < 30) {
        w.press_step(vk::enter);
        ++frames;
    }
    EXPECT_EQ(frames, 10);   // ignored on main-page frames 1 to 9
    // The next accepted press is exactly ten frames after this one.
    int later = 0;
    while (w.c->show_experience && later < 30) {
        // On this page confirm also closes, so the same key measures the guard again in the other
        // direction.
        w.press_step(vk::enter);
        ++later;
    }
    EXPECT_EQ(later, 10);
    EXPECT_EQ(w.c->cursor, 0);
    EXPECT_EQ(w.c->left_cursor_position, game::entry_experience);
}

// `from` is written straight into the cursor, `to` is where it has to be one frame later, and
// `sounds` is how many cursor sounds that frame may start.
struct move_case {
    const char* name;
    int from;
    std::vector<int> keys;   // pressed together
    int to;
    int sounds;
};
void PrintTo(const move_case& k, std::ostream* os) { *os << k.name; }

class pause_book_moves : public ::testing::TestWithParam<move_case> {};

TEST_P(pause_book_moves, wrap_and_sound) {
    const move_case& k = GetParam();
    env w;
    w.open_book();
    w.c->left_cursor_position = k.from;
    const std::int64_t before = book_test::newest_voice();
    // tap only queues a key, so all the case's keys reach the same single step. press_step would
    // spread them over several frames.
    for (int key : k.keys) w.tap(key);
    w.step();
    EXPECT_EQ(w.c->left_cursor_position, k.to);
    EXPECT_EQ(book_test::voices_of("cursor_sound", before), k.sounds);
}

// The rows run from 0 to 9 and wrap at both ends. Up and Down together are both carried out: 4
// becomes 3 or 5 and returns to 4, which is why that case expects two sounds without a net move.
INSTANTIATE_TEST_SUITE_P(
    cases, pause_book_moves,
    ::testing::Values(move_case{"down_on_quit_goes_to_continue", 9, {vk::down}, 0, 1},
                      move_case{"up_on_continue_goes_to_quit", 0, {vk::up}, 9, 1},
                      move_case{"dpad_down", 3, {gp::padd}, 4, 1},
                      move_case{"up_and_down_together_cancel_out", 4, {vk::up, vk::down}, 4, 2}),
    [](const ::testing::TestParamInfo<move_case>& i) { return std::string(i.param.name); });

TEST(pause_book_main, escape_start_face2_and_continue_close_it_and_the_hero_reloads_next_frame) {
    // Enter belongs here because the book opens with the cursor on "Continue the story".
    for (int how : {vk::escape, gp::start, gp::face2, vk::enter}) {
        env w;
        w.open_book();
        // A binding changed while the book was open reaches the hero only through the reload.
        global.controls_grid[game::control_attack].key = 'K';
        w.press_step(how);
        EXPECT_FALSE(global.player_pause) << how;
        EXPECT_FALSE(global.game_paused) << how;
        EXPECT_TRUE(global.control) << how;
        // Gone in the frame of the close.
        EXPECT_FALSE(w.drew_text("PAUSED")) << how;
        // In the closing frame the hero still has the old key; the bindings are copied one frame
        // later. Code that reads the hero's inputs must not expect the new key in the same frame
        // as the close.
        EXPECT_NE(w.p->input_attack, 'K') << how;
        w.step();
        EXPECT_EQ(w.p->input_attack, 'K') << how;
    }
}

TEST(pause_book_main, ng_plus_cycle_shows_above_the_first_entry) {
    env w;
    w.open_book();
    EXPECT_FALSE(w.drew_text("NG + 0"));
    // The number shown is one less than the cycle, so 2 gives "NG + 1".
    global.ng_cycle = 2;
    w.step();
    EXPECT_TRUE(w.drew_text("NG + 1"));
}

TEST(pause_book_main, title_screen_stops_every_sound_then_plays_select_and_saves_nothing) {
    env w;
    // A sound has to be registered before it can be played. This one loops, so it cannot run out
    // by itself before the check.
    engine::sound_info loop;
    loop.name = "music_test_loop";
    loop.number = 1190;
    engine::sounds().add(loop);
    engine::audio_play_sound(1190, 10, true);
    w.open_book();
    w.open_entry(game::entry_title_screen);
    EXPECT_EQ(w.runtime.room(), game::room::title_room);
    EXPECT_FALSE(global.player_pause);
    EXPECT_FALSE(global.game_paused);
    EXPECT_TRUE(global.control);
    EXPECT_FALSE(engine::audio_is_playing(1190));
    // The order matters: if "select" were started before everything is stopped, it would be
    // silenced with the rest.
    EXPECT_TRUE(engine::audio_is_playing(engine::sounds().find("select")));
    EXPECT_FALSE(std::filesystem::exists(w.save_dir / "save"));
}

TEST(pause_book_main, quit_game_ends_the_program_without_saving) {
    env w;
    w.open_book();
    w.open_entry(game::entry_quit);
    // Only the request to quit is raised, so the test itself goes on and can look at the disk.
    EXPECT_TRUE(engine::window().quit);
    EXPECT_FALSE(std::filesystem::exists(w.save_dir / "save"));
}

// ---- sub-pages ----

TEST(pause_book_pages, escape_closes_only_the_page_start_does_nothing_there) {
    for (int entry : {game::entry_experience, game::entry_map, game::entry_inventory, game::entry_recalls,
                      game::entry_abilities, game::entry_narrative}) {
        env w;
        // Gives the recalls page one entry to show; the other pages do not depend on it here.
        global.recall_array = {0};
        w.open_book();
        w.open_entry(entry);
        ASSERT_EQ(w.c->cursor, 1) << entry;
        // Start closes the book from the main page but has to leave an open sub-page, and the book
        // around it, alone.
        w.press_step(gp::start);
        EXPECT_EQ(w.c->cursor, 1) << entry;
        EXPECT_TRUE(global.player_pause) << entry;
        w.press_step(vk::escape);
        EXPECT_EQ(w.c->cursor, 0) << entry;
        EXPECT_TRUE(global.player_pause) << entry;
        EXPECT_EQ(w.c->left_cursor_position, entry) << entry;
        // A second Escape inside the guard is dropped; ten frames on it closes the book.
        int frames = 0;
        // The press that closed the page restarts the guard: nine presses are dropped and the
        // tenth is accepted. Without the guard, two quick Escapes would close the page and the
        // book together.
        while (global.player_pause && frames < 20) {
            w.press_step(vk::escape);
            ++frames;
        }
        EXPECT_EQ(frames, 10) << entry;
    }
}

TEST(pause_book_pages, experience_without_experience_shows_only_the_sentence) {
    env w;
    global.xp_bank = 0;
    // The rank is filled in on purpose, so that its absence from the screen comes from the empty
    // experience bank and not from an empty name.
    global.level_grid[0] = {"Novice", "I knew little.", 100};
    w.open_book();
    w.open_entry(game::entry_experience);
    EXPECT_TRUE(w.drew_text("I had not learned to grow from my experiences."));
    EXPECT_FALSE(w.drew_text("Novice"));
}

TEST(pause_book_pages, experience_shows_the_rank_and_next_except_at_the_top) {
    env w;
    global.xp_bank = 40;
    global.level_grid[1] = {"Adept", "I grew.", 250};
    global.level_grid[5] = {"Master", "I was done.", 0};
    global.player_level = 1;
    w.open_book();
    w.open_entry(game::entry_experience);
    EXPECT_TRUE(w.drew_text("Adept"));
    EXPECT_TRUE(w.drew_text("XP: 40"));
    EXPECT_TRUE(w.drew_text("Next: 250"));
    // Changed while the page is open: the rank is read again for each frame drawn, so a single
    // step is enough.
    global.player_level = 5;
    w.step();
    EXPECT_TRUE(w.drew_text("Master"));
    // The top rank carries 0 as its next amount, and that line has to be left out, not drawn as a
    // zero.
    EXPECT_FALSE(w.drew_text("Next: 0"));
}

// One reading of the page counter: open `entry` with `pages` pages, press `keys` one frame after
// another, then look for `counter`, for example "5/5".
struct paging_case {
    const char* name;
    int entry;
    int pages;
    std::vector<int> keys;
    std::string counter;
};
void PrintTo(const paging_case& k, std::ostream* os) { *os << k.name; }

class pause_book_paging : public ::testing::TestWithParam<paging_case> {};

TEST_P(pause_book_paging, counter) {
    const paging_case& k = GetParam();
    env w;
    global.narrative_array.clear();
    global.ability_array.clear();
    // Narrative and abilities get the same list, so one body serves both; the recalls page has a
    // single entry in each case.
    for (int i = 0; i < k.pages; ++i) {
        global.narrative_array.push_back("page " + std::to_string(i));
        global.ability_array.push_back("page " + std::to_string(i));
    }
    // The page counts are stored apart from the lists, so whoever fills a list has to set its
    // count as well.
    global.narrative_pages = global.ability_pages = k.pages;
    global.recall_array = {0};
    global.recall_pages = 1;
    w.open_book();
    w.open_entry(k.entry);
    for (int key : k.keys) w.press_step(key);
    // On failure the texts that were drawn are printed, which shows the counter that appeared
    // instead.
    EXPECT_TRUE(w.drew_text(k.counter)) << ::testing::PrintToString(w.texts());
}

// The narrative starts at its last page, so Right from 5/5 wraps to 1/5. Abilities start at the
// first, so Left from 1/8 wraps to 8/8. With a single page both directions stay at 1/1.
INSTANTIATE_TEST_SUITE_P(
    cases, pause_book_paging,
    ::testing::Values(paging_case{"narrative_opens_on_the_newest", game::entry_narrative, 5, {}, "5/5"},
                      paging_case{"narrative_right_wraps_to_the_first", game::entry_narrative, 5, {vk::right}, "1/5"},
                      paging_case{"narrative_single_page_stays", game::entry_narrative, 1, {vk::left, vk::right}, "1/1"},
                      paging_case{"abilities_open_on_the_first", game::entry_abilities, 8, {}, "1/8"},
                      paging_case{"abilities_left_wraps_to_the_last", game::entry_abilities, 8, {gp::padl}, "8/8"},
                      paging_case{"recalls_with_only_the_first", game::entry_recalls, 1, {vk::right}, "1/1"}),
    [](const ::testing::TestParamInfo<paging_case>& i) { return std::string(i.param.name); });

TEST(pause_book_pages, equipping_a_recall_keeps_the_page_open_and_changes_the_hud_icon) {
    test::add_box_sprite(3675, "recall_icon_test_thunder", 12, 12);
    env w;
    // The recall names its icon by text, and the camera holds a sprite number. The icon has to be
    // registered under this same name to come out as 3675 at the end.
    global.recall_grid[game::thunders_call].icon = "recall_icon_test_thunder";
    global.recall_grid[game::thunders_call].name = "Thunder's Call";
    // The list holds row numbers of recall_grid in page order, so the second page is Thunder's
    // Call.
    global.recall_array = {0, game::thunders_call};
    global.recall_pages = 2;
    w.open_book();
    w.open_entry(game::entry_recalls);
    w.press_step(vk::right);
    EXPECT_TRUE(w.drew_text("2/2"));
    EXPECT_TRUE(w.drew_text("Thunder's Call"));
    w.settle();
    w.press_step(vk::enter);
    EXPECT_TRUE(w.c->show_recalls);
    // One confirm has to reach three places: the hero, the stored global choice and the icon the
    // camera draws. If one were missed, they would disagree about the equipped recall.
    EXPECT_EQ(w.p->my_recall, game::thunders_call);
    EXPECT_EQ(global.player_recall, game::thunders_call);
    EXPECT_EQ(w.c->recall_sprite, 3675);
}

TEST(pause_book_pages, inventory_rows_wrap_within_the_list_past_its_filler) {
    env w;
    // The first element is the filler, so the cursor's rows are 1 to 3. Up from 1 goes to 3 and
    // not to 0.
    global.item_list = {0, 1, 3, 4};
    w.open_book();
    w.open_entry(game::entry_inventory);
    EXPECT_EQ(w.c->right_cursor_position, 1);
    w.press_step(vk::up);
    EXPECT_EQ(w.c->right_cursor_position, 3);
    w.press_step(vk::down);
    EXPECT_EQ(w.c->right_cursor_position, 1);
}

// ---- the map ----

struct map_env : env {
    // Discovers the areas from 1 on, each with its own marker place, and makes area 3 the last one
    // visited, with a pan that the zoom has to arrive at.
    map_env() {
        add_book_sprites();
        for (int a = 1; a < game::area_count; ++a) {
            game::area_row& r = global.discovered[static_cast<std::size_t>(a)];
            r.discovered = true;
            r.name = "area " + std::to_string(a);
            r.marker_x = 10 * a;
            r.marker_y = 20;
        }
        global.last_area = 3;
        global.discovered[3].pan_x = -400;
        global.discovered[3].pan_y = -150;
    }
    void open_map() {
        open_book();
        open_entry(game::entry_map);
    }
    // Confirms once and returns the frames counted after that press. The comparison is exact, so
    // the zoom has to end on its maximum and not merely near it; the limit of 200 ends a zoom that
    // never gets there.
    int zoom_in() {
        press_step(engine::vk::enter);
        return frames_until(200, [&] { return c->map_zoom == game::map_zoom_max; });
    }
};

TEST(pause_book_map, zooms_in_over_100_frames_onto_the_last_area_and_names_areas_only_then) {
    map_env w;
    w.open_map();
    EXPECT_DOUBLE_EQ(w.c->map_zoom, 1);
    EXPECT_FALSE(w.drew_text("area 3"));
    EXPECT_EQ(w.drew_sprite(3674), nullptr);
    // 100 frames of 0.01 take the zoom from 1 to 2.
    EXPECT_EQ(w.zoom_in(), 100);   // from the frame after the confirm, 0.01 a frame
    EXPECT_DOUBLE_EQ(global.map_pos_x, -400);
    EXPECT_DOUBLE_EQ(global.map_pos_y, -150);
    // Names and marker are drawn only at full zoom, so they are looked for in the frame after it
    // is reached.
    w.step();
    EXPECT_TRUE(w.drew_text("area 3"));
    EXPECT_TRUE(w.drew_text("area 19"));
    EXPECT_FALSE(w.drew_text("area 20"));
    const engine::draw_command* marker = w.drew_sprite(3674);
    ASSERT_NE(marker, nullptr);
    EXPECT_DOUBLE_EQ(marker->angle, 270);
    // A place on the map is the pan plus its marker times the zoom of 2: x = -400 + 60 = -340. The
    // marker sits 15 above its spot: y = -150 + 40 - 15 = -125.
    EXPECT_DOUBLE_EQ(marker->x1, -400 + 30 * 2);
    EXPECT_DOUBLE_EQ(marker->y1, -150 + 20 * 2 - 15);
    EXPECT_EQ(marker->col, engine::colours::yellow) << "tinting the marker's white picture";
    global.in_past = true;
    w.step();
    EXPECT_TRUE(w.drew_text("area 22"));
    const engine::draw_command* map = w.drew_sprite(3672);
    ASSERT_NE(map, nullptr);
    // The past has its own map picture, and the areas after 19 get their names only with it. The
    // map is drawn into the camera's surface, not straight to the screen.
    EXPECT_EQ(map->b, 1);
    EXPECT_EQ(map->target, w.c->srf_pong);
}

TEST(pause_book_map, pans_only_at_full_zoom_and_stops_at_the_limits) {
    map_env w;
    w.open_map();
    w.hold(engine::vk::right, w.now(), w.now() + 5);
    w.step(5);
    EXPECT_DOUBLE_EQ(global.map_pos_x, 0);   // held at 0 at zoom 1
    w.zoom_in();
    w.hold(engine::vk::right, w.now(), w.now() + 10);
    w.hold(engine::vk::up, w.now(), w.now() + 10);
    w.step(10);
    // Ten frames at 2 a frame: Right takes -400 to -420, and Up takes -150 to -130. The map moves
    // against the direction held.
    EXPECT_DOUBLE_EQ(global.map_pos_x, -420);
    EXPECT_DOUBLE_EQ(global.map_pos_y, -130);
    // 400 frames ask for 800 more, further than the limit allows, so the final position has to be
    // the limit itself.
    w.hold(engine::vk::right, w.now(), w.now() + 400);
    w.step(400);
    EXPECT_DOUBLE_EQ(global.map_pos_x, game::map_pan_min_x);
}

TEST(pause_book_map, confirm_during_the_zoom_in_turns_it_back) {
    map_env w;
    w.open_map();
    w.press_step(engine::vk::enter);
    // Twenty frames bring the zoom to about 1.2 and also outlast the guard, so the next confirm is
    // accepted without settling.
    w.step(20);
    ASSERT_GT(w.c->map_zoom, 1);
    w.press_step(engine::vk::enter);
    EXPECT_EQ(w.c->map_target_zoom, 1);
    const double z = w.c->map_zoom;
    w.step();
    EXPECT_LT(w.c->map_zoom, z);
    // Twice the frames spent zooming in, which leaves room to get back to 1. The pan has to return
    // to 0 with it.
    w.step(40);
    EXPECT_DOUBLE_EQ(w.c->map_zoom, 1);
    EXPECT_DOUBLE_EQ(global.map_pos_x, 0);
}

TEST(pause_book_map, closed_while_zoomed_it_reopens_at_zoom_1_and_zooms_in_by_itself) {
    map_env w;
    w.open_map();
    w.zoom_in();
    w.settle();
    w.press_step(engine::vk::escape);
    ASSERT_FALSE(w.c->show_map);
    w.settle();
    // No move is needed: closing the map leaves the main page's cursor on the map's entry.
    w.press_step(engine::vk::enter);
    EXPECT_TRUE(w.c->show_map);
    EXPECT_LT(w.c->map_zoom, 1.02);
    // No confirm is given inside the map this time. The wish to be zoomed in outlives the closing,
    // while the zoom itself restarts at 1 and takes the full 100 frames again.
    EXPECT_EQ(w.frames_until(200, [&] { return w.c->map_zoom == game::map_zoom_max; }), 100);
}

}  // namespace
