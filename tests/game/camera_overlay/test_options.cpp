// The pause book's options page and its keyboard and controller rebinding pages.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "book_fixture.hpp"
#include "engine/ini.hpp"
#include "engine/window.hpp"
#include "game/game_state/glyphs.hpp"
#include "game/game_state/settings.hpp"

namespace {

using book_test::env;
using game::global;
namespace vk = engine::vk;
namespace gp = engine::gp;

// Drives the options page by key presses. A fresh object is built for each scenario, so cursor,
// guard and bindings start over. open_options goes through the book's main page, choose walks the
// open page and confirms, and settings_text gives the stored file as raw text, which lets a test
// show that a whole section is absent.
struct options_env : env {
    void open_options() {
        open_book();
        open_entry(game::entry_options);
    }
    // On the open page: to row `row` by Down presses, then confirm after the guard.
    void choose(int row) {
        while (c->right_cursor_position != row) press_step(vk::down);
        // A confirm pressed inside the guard is dropped, so the guard has to run out first. The
        // loop above has no frame limit: a row the cursor cannot reach by Down would keep the test
        // running for ever.
        settle();
        press_step(vk::enter);
    }
    // Reads the file itself and not through the ini functions, because they answer only for a
    // named key. If the file cannot be opened the result is an empty string, not a failure.
    std::string settings_text() const {
        std::ifstream in(save_dir / "options.ini");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

// Returns -1 for a missing key. The values the tests expect are 0 or more, so a key that was
// written as 0 can be told from one that was never written. The file is closed again before
// returning, so calls can follow one another.
double read_ini(std::string_view section, std::string_view key) {
    engine::ini_open(game::settings_file_name);
    const double v = engine::ini_key_exists(section, key) ? engine::ini_read_real(section, key, -1) : -1;
    engine::ini_close();
    return v;
}

// ---- the binding rules ----

TEST(rebinding_rules, bindable_keys_and_buttons) {
    // The predicates' true results add up as 1, so these become totals over 256 key codes and the
    // whole button range. A key added or removed by mistake changes a total even when it is not
    // among the codes spot-checked below.
    int keys = 0, buttons = 0;
    for (int k = 0; k < 256; ++k) keys += game::keyboard_key_bindable(k);
    for (int b = gp::first; b <= gp::last; ++b) buttons += game::gamepad_button_bindable(b);
    EXPECT_EQ(keys, 56);
    EXPECT_EQ(buttons, 8);
    for (int k : {vk::enter, vk::escape, vk::f1, 186, 190})
        EXPECT_FALSE(game::keyboard_key_bindable(k)) << k;
    for (int b : {gp::start, gp::padu, gp::select})
        EXPECT_FALSE(game::gamepad_button_bindable(b)) << b;
}

// One rebinding: `row` is given `code`, and `pad` decides whether the controller half or the
// keyboard half of the bindings is changed and then compared.
struct swap_case {
    // Also becomes the last part of the test's name, so it has to be unique in the suite and made
    // of letters, digits and underscores.
    const char* name;
    bool pad;
    int row;
    int code;
    // Expected afterwards: (row, code, glyph) triples.
    std::vector<std::array<int, 3>> rows;
};
// GoogleTest finds this by argument type and prints the case by name; without it a failure would
// show the struct as raw bytes.
void PrintTo(const swap_case& k, std::ostream* os) { *os << k.name; }

class rebinding_swap : public ::testing::TestWithParam<swap_case> {};

// Works on its own game_state with the default grid, so the global bindings are neither needed nor
// changed.
TEST_P(rebinding_swap, keeps_bindings_unique) {
    const swap_case& k = GetParam();
    game::game_state gs;
    gs.controls_grid = game::default_controls_grid();
    // The lookup result is dereferenced unchecked, so a case may only use a code that has a glyph.
    const int glyph = *game::glyph_of_code(k.code);
    if (k.pad)
        game::bind_gamepad_button(gs, k.row, k.code, glyph);
    else
        game::bind_keyboard_key(gs, k.row, k.code, glyph);
    // Only the listed rows are compared. A case about a swap therefore lists both partners, and a
    // case about a row that must stay as it was has to name that row.
    for (const auto& [row, code, g] : k.rows) {
        const game::control_binding& b = gs.controls_grid[static_cast<std::size_t>(row)];
        EXPECT_EQ(k.pad ? b.pad : b.key, code) << "row " << row;
        EXPECT_EQ(k.pad ? b.pad_glyph : b.key_glyph, g) << "row " << row;
    }
}

// In the first case attack holds 'S' with glyph 202 and guard holds 'A' with 288. Binding attack
// to 'A' hands 'S' and 202 to guard, so no key serves two actions and no action is left without
// one. A free key such as 'Q' has no holder, so guard keeps 'A'. For the pause row the call
// changes nothing at all, not even for guard, which holds the requested key.
INSTANTIATE_TEST_SUITE_P(
    cases, rebinding_swap,
    ::testing::Values(
        swap_case{"attack_to_guards_a", false, game::control_attack, 'A',
                  {{game::control_attack, 'A', 288}, {game::control_guard, 'S', 202}}},
        swap_case{"jump_to_the_left_arrow", false, game::control_jump, vk::left,
                  {{game::control_jump, vk::left, 1338}, {game::control_left, vk::space, 773}}},
        swap_case{"a_free_key_moves_nothing_else", false, game::control_dodge, 'Q',
                  {{game::control_dodge, 'Q', 556}, {game::control_guard, 'A', 288}}},
        swap_case{"numpad_5_keeps_its_code_with_the_main_row_glyph", false, game::control_recall, 101,
                  {{game::control_recall, 101, 1332}}},
        swap_case{"jump_to_dodges_face_2", true, game::control_jump, gp::face2,
                  {{game::control_jump, gp::face2, 479}, {game::control_dodge, gp::face1, 737}}},
        swap_case{"the_pause_row_is_never_rebound", false, game::control_pause, 'A',
                  {{game::control_pause, vk::escape, 1097}, {game::control_guard, 'A', 288}}}),
    [](const ::testing::TestParamInfo<swap_case>& i) { return std::string(i.param.name); });

// ---- the options page ----

TEST(options_page, entered_on_window_and_left_with_options_highlighted_writing_window_and_sound) {
    // Keyboard and controller codes go through the same press_step, so one loop covers both. Enter
    // is not a way out by itself: it stands for walking to the back row and confirming there.
    for (int how : {vk::escape, gp::start, vk::enter}) {
        options_env w;
        w.open_options();
        ASSERT_TRUE(w.c->show_options);
        EXPECT_EQ(w.c->right_cursor_position, game::option_window);
        // Set directly, without the page. The two values differ, so a mix-up between the "music"
        // and "volume" keys would show in the checks below.
        global.volume_music = 0.3;
        global.volume_effects = 0.6;
        if (how == vk::enter) {
            w.choose(game::option_back);
        } else {
            w.press_step(how);
        }
        EXPECT_FALSE(w.c->show_options) << how;
        EXPECT_EQ(w.c->cursor, 0);
        EXPECT_EQ(w.c->left_cursor_position, game::entry_options);
        EXPECT_TRUE(global.player_pause);   // the same press does not close the book
        EXPECT_DOUBLE_EQ(read_ini("SOUND", "music"), 0.3);
        EXPECT_DOUBLE_EQ(read_ini("SOUND", "volume"), 0.6);
        // Windowed mode is stored as 0, while a key that was not written would read as -1.
        EXPECT_DOUBLE_EQ(read_ini("WINDOW", "fullscreen"), 0);
        EXPECT_EQ(w.settings_text().find("RESOLUTION"), std::string::npos);
    }
}

TEST(options_page, the_window_mode_flips_on_left_and_on_right) {
    options_env w;
    w.open_options();
    // The page opens with the cursor on the window row, so no move is needed before the first
    // press.
    w.press_step(vk::right);
    EXPECT_TRUE(global.fullscreen);
    EXPECT_EQ(w.c->alarm[0], 1);
    w.press_step(vk::left);
    EXPECT_FALSE(global.fullscreen);
    EXPECT_TRUE(w.drew_text("Windowed"));
}

// Either direction toggles between two sizes. From 540, Right gives 600, a second Right goes back
// to 540, and Left gives 600 again; a list that stopped at its ends would fail on the second
// press.
TEST(options_page, each_aspect_press_alternates_the_size_and_nothing_is_stored) {
    options_env w;
    w.open_options();
    w.press_step(vk::down);
    const std::vector<int> heights{600, 540, 600};
    const std::vector<int> keys{vk::right, vk::right, vk::left};
    for (std::size_t i = 0; i < keys.size(); ++i) {
        w.press_step(keys[i]);
        EXPECT_EQ(global.ideal_width, 960);
        EXPECT_EQ(global.ideal_height, heights[i]);
        // The values derived from the height have to change in the same frame as the size: 1/600
        // after the first press, 1/540 after the second.
        EXPECT_DOUBLE_EQ(w.c->texel_h, 1.0 / heights[i]);
        EXPECT_DOUBLE_EQ(w.c->final_height, heights[i]);
        EXPECT_EQ(w.c->srf_pong, -1);   // made again at the new size when next drawn
        EXPECT_TRUE(w.drew_text(heights[i] == 600 ? "16:10" : "16:9"));
        // One more frame lets the drawing run at the new size. Only after it do the GUI height and
        // the new surface agree with the height chosen above.
        w.step();
        EXPECT_EQ(engine::display_get_gui_height(), heights[i]);
        EXPECT_EQ(engine::surface_get_height(w.c->srf_pong), heights[i]);
    }
    w.settle();
    w.press_step(vk::escape);
    EXPECT_EQ(w.settings_text().find("RESOLUTION"), std::string::npos);
}

TEST(options_page, volumes_step_in_tenths_and_stop_at_their_ends) {
    options_env w;
    w.open_options();
    w.press_step(vk::down);
    w.press_step(vk::down);   // music
    // Both the live volume and the camera's own copy are set, so the page starts from 1 whichever
    // of them it reads.
    global.volume_music = w.c->mus_to_load = 1;
    // Eleven presses from 1: ten go down to 0 and the eleventh, k = -1, has to stay there.
    for (int k = 9; k >= -1; --k) {
        w.press_step(vk::left);
        const int shown = std::max(k, 0);
        // Taking 0.1 from 1 ten times in plain doubles leaves about 1.4e-16, which
        // EXPECT_DOUBLE_EQ does not accept as 0. The page has to land on the end value itself.
        EXPECT_DOUBLE_EQ(global.volume_music, shown / 10.0);
        EXPECT_TRUE(w.drew_text(std::to_string(shown)));
    }
    // Read right after the last press, before another frame passes. That press came at the lower
    // end, where the volume no longer moved.
    EXPECT_EQ(w.c->alarm[3], 10);
    w.press_step(vk::down);   // effects
    global.volume_effects = w.c->vol_to_load = 0;
    // The same at the upper end: the tenth press reaches 1 and the eleventh leaves it there.
    for (int k = 1; k <= 11; ++k) {
        w.press_step(vk::right);
        EXPECT_DOUBLE_EQ(global.volume_effects, std::min(k, 10) / 10.0);
    }
}

// ---- the keyboard page ----

TEST(keyboard_page, swaps_with_the_action_that_held_the_key_and_ignores_keys_it_cannot_bind) {
    options_env w;
    w.open_options();
    w.choose(game::option_keyboard);
    ASSERT_TRUE(w.c->show_keyboard);
    EXPECT_EQ(w.c->right_cursor_position, game::keyboard_back_row);   // the opening press starts no wait
    EXPECT_FALSE(w.c->waiting_input);
    w.choose(6);   // "Attack: "
    ASSERT_TRUE(w.c->waiting_input);
    // The cursor's row on the page and the row in the bindings grid are separate numbers;
    // input_to_change holds the grid one.
    EXPECT_EQ(w.c->input_to_change, game::control_attack);
    // The prompt is looked for one frame after the confirm that began the wait.
    w.step();
    EXPECT_TRUE(w.drew_text("Press the key you want to bind."));
    // Keys that cannot be bound have to be swallowed completely. Enter must not choose the row
    // again, and Escape must not act as cancel, or the player would lose the page in the middle of
    // a rebind.
    for (int k : {vk::enter, vk::escape, vk::f1, 186}) {
        w.press_step(k);
        EXPECT_TRUE(w.c->waiting_input) << k;
        EXPECT_TRUE(global.player_pause) << k;   // Escape neither cancels the wait nor the page
        EXPECT_TRUE(w.c->show_keyboard) << k;
    }
    // The refused keys also moved no cursor and left the binding as it was.
    EXPECT_EQ(w.c->right_cursor_position, 6);
    EXPECT_EQ(global.controls_grid[game::control_attack].key, 'S');
}

TEST(keyboard_page, the_a_s_swap_through_the_page) {
    options_env w;
    w.open_options();
    w.choose(game::option_keyboard);
    w.choose(6);
    // Taken on the very next press after the confirm. The wait for a key has no guard, unlike the
    // controller page's wait, which drops buttons for a while.
    w.press_step('A');
    EXPECT_FALSE(w.c->waiting_input);
    // Both still hold the accepted key and its glyph after the wait has ended.
    EXPECT_EQ(w.c->key_to_bind, 'A');
    EXPECT_EQ(w.c->sprite_to_change, 288);
    const auto& g = global.controls_grid;
    // Code and glyph travel together on both rows; moving only the code would leave the page
    // showing the other action's key.
    EXPECT_EQ(g[game::control_attack].key, 'A');
    EXPECT_EQ(g[game::control_attack].key_glyph, 288);
    EXPECT_EQ(g[game::control_guard].key, 'S');
    EXPECT_EQ(g[game::control_guard].key_glyph, 202);
    // The page shows the new glyphs at once.
    const engine::draw_command* a = w.drew_sprite(288);
    ASSERT_NE(a, nullptr);
    EXPECT_DOUBLE_EQ(a->xscale, 2);
}

TEST(keyboard_page, leaving_by_cancel_or_back_writes_the_same_twenty_keys) {
    // Kept outside the loop because each way of leaving gets its own environment and file, and the
    // two texts are compared at the end.
    std::string by_cancel, by_back;
    for (bool back : {false, true}) {
        options_env w;
        w.open_options();
        w.choose(game::option_keyboard);
        w.choose(1);
        w.press_step(101);   // number-pad 5 on "Left: "
        // The wait just ended by a press, so the guard has to pass before a cancel or confirm
        // counts.
        w.settle();
        if (back) {
            w.choose(game::keyboard_back_row);
        } else {
            w.press_step(vk::escape);
        }
        EXPECT_TRUE(w.c->show_options);
        EXPECT_FALSE(w.c->show_keyboard);
        EXPECT_EQ(w.c->right_cursor_position, game::option_keyboard);
        // CONTROLS holds the code and PROMPTS the glyph for the same action name. Attack was not
        // touched here, yet its key is stored too, so leaving writes more than the changed row.
        EXPECT_DOUBLE_EQ(read_ini("CONTROLS", "left"), 101);
        EXPECT_DOUBLE_EQ(read_ini("PROMPTS", "left"), 1332);
        EXPECT_DOUBLE_EQ(read_ini("CONTROLS", "attack"), 'S');
        (back ? by_back : by_cancel) = w.settings_text();
    }
    EXPECT_EQ(by_cancel, by_back);
    EXPECT_EQ(by_cancel.find("RESOLUTION"), std::string::npos);
}

// ---- the controller page ----

TEST(controller_page, the_press_that_starts_the_wait_is_not_taken_and_the_later_button_wins) {
    options_env w;
    // Without a connected pad a confirm on this page starts no wait, so this has to come before
    // the page is used.
    engine::input().pad_connect(true);
    w.open_options();
    w.choose(game::option_controller);
    ASSERT_TRUE(w.c->show_gamepad);
    EXPECT_EQ(w.c->right_cursor_position, game::controller_back_row);
    w.press_step(vk::down);   // wraps to "Jump: "
    w.press_step(gp::face1);
    ASSERT_TRUE(w.c->waiting_input);
    EXPECT_EQ(w.c->input_to_change, game::control_jump);
    // Face1 is both the confirm that starts the wait and a bindable button. The wait still being
    // open shows that this press was not taken as the answer.
    EXPECT_EQ(global.controls_grid[game::control_jump].pad, gp::face1);
    EXPECT_TRUE(w.drew_text("Press the button you want to bind."));
    w.press_step(gp::face3);   // inside the guard: dropped
    EXPECT_TRUE(w.c->waiting_input);
    w.settle();
    // Sent after the guard has run out, so these two are refused because they cannot be bound, not
    // because they came too early.
    w.press_step(gp::start);
    w.press_step(gp::padu);
    EXPECT_TRUE(w.c->waiting_input);
    // Both buttons arrive in one frame and only one may be bound. The left shoulder wins although
    // it is named first here, so the order of the arguments does not decide.
    w.press_two_step(gp::shoulderl, gp::face3);
    EXPECT_FALSE(w.c->waiting_input);
    const auto& g = global.controls_grid;
    EXPECT_EQ(g[game::control_jump].pad, gp::shoulderl);
    EXPECT_EQ(g[game::control_jump].pad_glyph, 854);
    // Guard held the left shoulder and receives Jump's old face1 with its glyph. Had face3 won,
    // another row would have changed.
    EXPECT_EQ(g[game::control_guard].pad, gp::face1);
    EXPECT_EQ(g[game::control_guard].pad_glyph, 737);
    w.settle();
    w.press_step(gp::face2);   // cancel leaves, writing the six gamepad keys
    EXPECT_TRUE(w.c->show_options);
    EXPECT_EQ(w.c->right_cursor_position, game::option_controller);
    EXPECT_DOUBLE_EQ(read_ini("CONTROLS", "jump_gp"), gp::shoulderl);
    EXPECT_DOUBLE_EQ(read_ini("PROMPTS", "guard_gp"), 737);
}

TEST(controller_page, without_a_gamepad_it_opens_but_binds_nothing) {
    options_env w;
    w.open_options();
    w.choose(game::option_controller);
    ASSERT_TRUE(w.c->show_gamepad);
    // The row is reached and confirmed by keyboard, so what stops the wait is the missing pad and
    // not an unread press.
    w.choose(1);
    EXPECT_FALSE(w.c->waiting_input);
    EXPECT_EQ(global.controls_grid[game::control_jump].pad, gp::face1);
}

TEST(controller_page, escape_or_a_lost_pad_ends_the_wait_and_keeps_the_old_binding) {
    options_env w;
    engine::input().pad_connect(true);
    w.open_options();
    w.choose(game::option_controller);
    w.press_step(vk::down);   // "Jump: "
    w.press_step(gp::face1);
    ASSERT_TRUE(w.c->waiting_input);
    // Here Escape ends the wait but not the page, whereas the keyboard page ignores it while
    // waiting. It also works straight after the wait began, inside the guard.
    w.press_step(vk::escape);
    EXPECT_FALSE(w.c->waiting_input);
    EXPECT_TRUE(w.c->show_gamepad) << "the page stays open";
    // Once the guard is over, face3 could only be ignored because no wait is open any more.
    w.settle();
    w.press_step(gp::face3);
    EXPECT_EQ(global.controls_grid[game::control_jump].pad, gp::face1);

    w.press_step(gp::face1);
    ASSERT_TRUE(w.c->waiting_input);
    // The wait could never be answered without a pad, so the next frame has to end it, with code
    // and glyph unchanged.
    engine::input().pad_connect(false);
    w.step();
    EXPECT_FALSE(w.c->waiting_input);
    EXPECT_EQ(global.controls_grid[game::control_jump].pad, gp::face1);
    EXPECT_EQ(global.controls_grid[game::control_jump].pad_glyph, 737);
}

}  // namespace
