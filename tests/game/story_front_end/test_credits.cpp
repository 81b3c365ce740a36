// The credits: the roll and its speed, the autosave on entry, the New Game+ question with its
// confirm delay and cycle hold, and where each answer leads.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/audio.hpp"
#include "engine/ini.hpp"
#include "engine/input.hpp"
#include "engine/queries.hpp"
#include "game/game_state/game_state.hpp"
#include "game/game_state/room_ids.hpp"
#include "game/game_state/save.hpp"
#include "game/game_state/settings.hpp"
#include "game/story_front_end/credits.hpp"
#include "game/story_front_end/title.hpp"
#include "title_fixture.hpp"

using game::global;
namespace room = game::room;
using namespace engine;

namespace {

// Drives the credits object frame by frame in a bare copy of its room, then reads what it left in
// the shared global state, the settings file and the save. Tests that depend on the cycle, the
// Reaper or the player's growth set global before roll(), because the object acts on it as the
// room is entered. To answer the question a test puts the roll at its end, waits until
// cursor_steps is 0 and taps keys; the room the runtime then stands in tells which answer was
// taken.
struct credits_env : title_test::env {
    credits_env() {
        for (int id : {room::title_room, room::intro_original, room::credits_room})
            rooms().add(room(id, std::string(room::name_of(id)), 960, 540));
    }
    handle<game::credits> roll() {
        // The object is placed in a copy of the registered room. Its layer is picked by index, so
        // the room built above must have at least five layers.
        room_data r = *rooms().by_id(room::credits_room);
        r.layers[4].objects.push_back({"credits", 0, 0});
        enter(r);
        step();
        return handle<game::credits>(instance_find<game::credits>());
    }
    // Past the roll and the confirm delay: the question takes an answer.
    void to_the_question(const handle<game::credits>& c) {
        c->cty = game::credits_end_y;
        // The 200 frames are only a ceiling on the wait. A failed ASSERT_TRUE leaves this helper
        // alone, not the test that called it.
        ASSERT_TRUE(step_until(200, [&] { return c->cursor_steps == 0; }));
    }
    bool saved() const { return std::filesystem::exists(save_dir / "save"); }
};

// The pictures' entry lists its artists on three lines of its own; every other entry is one line.
TEST(credits_roll, the_pictures_entry_holds_three_lines_and_every_other_entry_one) {
    for (std::size_t i = 0; i < game::credit_roll.size(); ++i) {
        // Counts line breaks, not lines: the entry at index 3 has two breaks for its three lines.
        const auto breaks = std::count(game::credit_roll[i].begin(), game::credit_roll[i].end(), '\n');
        EXPECT_EQ(breaks, i == 3 ? 2 : 0) << "entry " << i;
    }
}

TEST_F(credits_env, credits_roll_scrolls_at_half_a_pixel_and_twice_that_while_held) {
    const auto c = roll();
    const double start = c->cty;
    step(10);
    // Ten frames at half a pixel each make 5.
    EXPECT_DOUBLE_EQ(c->cty, start - 5);
    for (int code : {int('K'), gp::face1, gp::face2}) {
        press(code, now());
        // Two frames let the faster speed take hold before y is sampled; the next four frames then
        // move exactly 4 pixels.
        step(2);
        const double y = c->cty;
        step(4);
        EXPECT_DOUBLE_EQ(c->cty, y - 4) << code;
        release(code, now());
        step(2);
        EXPECT_DOUBLE_EQ(c->rythm, game::credits_slow) << code;
    }
    // The roll stops at its end, then the delay counts down, unhurried by keys.
    c->cty = game::credits_end_y + 0.5;
    // Half a pixel short of the end, one slow frame of 0.5 is enough to arrive. That arriving
    // frame does not count towards the delay, which is why the 50 frames after it leave the delay
    // minus 50.
    step();
    EXPECT_LE(c->cty, game::credits_end_y);
    const double stopped = c->cty;
    step(50);
    EXPECT_EQ(c->cty, stopped);
    EXPECT_EQ(c->cursor_steps, game::credits_confirm_delay - 50);
}

TEST_F(credits_env, credits_confirm_waits_for_the_delay_but_the_cursor_moves_at_once) {
    const auto c = roll();
    c->cty = game::credits_end_y;
    step();
    tap(vk::enter);
    EXPECT_EQ(runtime.room(), room::credits_room) << "confirm during the delay does nothing";
    tap(vk::left);   // already at "No": stays, still sounds
    EXPECT_EQ(c->cursor_position, game::answer_no);
    EXPECT_TRUE(audio_is_playing(title_test::cursor_sound));
    // Two moves right from "No" must end on "Yes"; a cursor that wrapped round would be back on
    // "No".
    tap(gp::padr);
    tap(vk::right);
    EXPECT_EQ(c->cursor_position, game::answer_yes);
    EXPECT_EQ(runtime.room(), room::credits_room);
}

struct cycle_case {
    const char* name;
    // The cycle on entry, the one shown in current_ng, and the one stored after "Yes". The rows
    // show the offer held between 1 and 7 with "Yes" adding one: 0 offers 1 and gives 2, 8 offers
    // 7 and gives 8 again.
    int cycle, offered, after_yes;
};

// The environment is already a gtest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class credits_cycle : public credits_env, public ::testing::WithParamInterface<cycle_case> {};

TEST_P(credits_cycle, credits_yes_starts_the_next_cycle_in_the_prologue) {
    const cycle_case& k = GetParam();
    global.ng_cycle = k.cycle;
    // A phase of 3 and a level of 5 are markers: after "Yes" the first must have gone back to 0
    // and the second must have survived.
    global.npc_grid[0].phase = 3;
    global.player_level = 5;
    const auto c = roll();
    EXPECT_EQ(c->current_ng, k.offered);
    to_the_question(c);
    tap(vk::right);
    tap(vk::enter);
    EXPECT_EQ(runtime.room(), room::intro_original);
    EXPECT_EQ(global.ng_cycle, k.after_yes);
    EXPECT_EQ(global.player_level, 5) << "the growth is kept";
    EXPECT_EQ(global.npc_grid[0].phase, 0) << "the story is reset";
    EXPECT_EQ(global.npc_grid[game::npc_id_father_tut].phase, game::father_tutorial_done);
    EXPECT_EQ(global.checkpoint_room, room::northern_valley_5);
    EXPECT_EQ(global.intro_step, 0);
    EXPECT_FALSE(audio_is_playing(title_test::select_sound));
    ini_open(game::settings_file_name);
    // The default of -1 differs from the expected 0, so a key that was never written fails the
    // check.
    EXPECT_EQ(ini_read_real(game::settings::i_s.section, game::settings::i_s.key, -1), 0);
    EXPECT_EQ(ini_read_string(game::settings::version_section, game::settings::version_key, ""), global.game_version);
    ini_close();
}

INSTANTIATE_TEST_SUITE_P(credits, credits_cycle,
                         ::testing::Values(cycle_case{"first_narration", 1, 1, 2}, cycle_case{"below_one", 0, 1, 2},
                                           cycle_case{"last_cycle", 8, 7, 8}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(credits_env, credits_no_goes_back_to_the_title_with_the_cycle_held) {
    global.ng_cycle = 8;
    const auto c = roll();
    to_the_question(c);
    tap(gp::face1);
    EXPECT_EQ(runtime.room(), room::title_room);
    // The hold reaches the stored cycle even when no new cycle is started: 8 comes back as 7.
    EXPECT_EQ(global.ng_cycle, 7);
    EXPECT_TRUE(audio_is_playing(title_test::select_sound));
}

TEST_F(credits_env, credits_save_on_entry_names_the_valley_rest_point_once_the_reaper_is_gone) {
    global.checkpoint_room = room::gomount_3;
    global.player_x = 300;
    global.uniques_grid[game::unique_reaper].present = true;
    roll();
    EXPECT_FALSE(saved());
    EXPECT_EQ(global.checkpoint_room, room::gomount_3);
    EXPECT_EQ(global.player_x, 300);

    global.uniques_grid[game::unique_reaper].present = false;
    // A cycle of 3 lies inside the held range, so it must come back from the save unchanged.
    global.ng_cycle = 3;
    roll();
    ASSERT_TRUE(saved());
    EXPECT_EQ(global.checkpoint_room, room::northern_valley_1);
    EXPECT_EQ(global.player_x, 0);
    // Wiping the state first means the values checked below can only have come from the save on
    // disk.
    global = game::game_state{};
    game::loadgame();
    EXPECT_EQ(global.checkpoint_room, room::northern_valley_1) << "Recollection resumes at the rest point";
    EXPECT_EQ(global.ng_cycle, 3);
}

}  // namespace
