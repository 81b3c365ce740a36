// The sign box protocol, the signs, the pop-ups and the map pickup.
#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "camera_fixture.hpp"
#include "engine/input.hpp"
#include "game/camera_overlay/sign_box.hpp"
#include "game/camera_overlay/signs.hpp"
#include "game/game_state/glyphs.hpp"
#include "game/world/travel/triggers.hpp"

namespace {

using camera_test::env;
using game::global;

constexpr int interact_key = 'F';

// The camera room with the hero at (500, 500) and one frame run. `p` is initialised before the
// constructor's body, so that first step already includes him. A sign made at x 510 is in his
// reach.
struct reading : env {
    game::player& p = hero(500, 500);
    reading() { step(); }
    // Matches the whole string of a text command; a longer line that contains `text` does not
    // count.
    bool drew(const std::string& text) const {
        for (const auto& c : drawn().commands)
            if (c.what == engine::draw_command::kind::text && c.text == text) return true;
        return false;
    }
    // Frames until the box is open.
    int until_open(int limit = 30) { return frames_until(limit, [] { return global.sign_message; }); }
};

TEST(sign_box, opens_five_frames_after_the_request_pauses_and_closes_on_interact) {
    reading w;
    game::sign_box_open("Hello", 737, -1, -1, -1, 2);
    // A direct request has no key press to be read first, so the count is the bare delay of 5.
    EXPECT_EQ(w.until_open(), game::sign_box_delay);
    EXPECT_TRUE(global.game_paused);
    EXPECT_FALSE(global.control);
    EXPECT_FALSE(w.p.can_move);
    w.step();
    EXPECT_TRUE(w.drew("Hello"));
    EXPECT_TRUE(w.drew("RETURN"));
    w.tap(interact_key);
    // One frame more than at opening: a step must read the press before the delay runs, 1 + 5 = 6.
    EXPECT_EQ(w.frames_until(30, [] { return !global.sign_message; }), game::sign_box_delay + 1);
    EXPECT_FALSE(global.game_paused);
    EXPECT_TRUE(global.control);
    EXPECT_TRUE(w.p.can_move);
    // Closing puts these back to no sprite and scale 1, so the next box does not inherit them.
    EXPECT_EQ(w.cam()->sign_sprite_0, -1);
    EXPECT_EQ(w.cam()->sign_sprite_scale, 1);
}

TEST(sign_box, a_sign_in_reach_opens_it_and_each_press_while_opening_restarts_the_count) {
    reading w;
    auto* s = w.make<game::sign_tut_jump>(510, 500);
    w.step();
    ASSERT_TRUE(s->show_prompt);
    w.tap(interact_key);
    // Must stay shorter than the delay: with the box already open, the second press would close it
    // instead of restarting the count.
    w.step(3);
    // Had the count not restarted, the 3 frames already run would leave only 3 more. The restart
    // makes it 1 to read the press plus 5.
    w.tap(interact_key);
    // Five frames after the second press, not the first.
    EXPECT_EQ(w.until_open(), game::sign_box_delay + 1);
    EXPECT_EQ(global.sign_string, "Jump with");
    EXPECT_EQ(w.cam()->sign_sprite_scale, 2);
    // No sign prompts while the box is open.
    w.step();
    EXPECT_FALSE(s->show_prompt);
}

// The death screen darkens the world slowly: nothing in it offers the fallen hero a prompt.
TEST(signs, no_prompt_glyph_shows_over_the_fallen_hero) {
    reading w;
    w.make<game::sign_tut_jump>(510, 500);
    const int glyph = global.controls_grid[game::control_interact].key_glyph;
    // Fetches the draw commands afresh on each call, so one check serves both before and after the
    // death.
    const auto drew_glyph = [&] {
        for (const auto& c : w.drawn().commands)
            if (c.what == engine::draw_command::kind::sprite && c.a == glyph) return true;
        return false;
    };
    w.step();
    ASSERT_TRUE(drew_glyph()) << "alive, the sign in reach shows its prompt";
    // The sign stays in reach, so only the hero's state can take the glyph away.
    w.p.my_health = 0;
    w.step(3);
    EXPECT_FALSE(drew_glyph());
    EXPECT_EQ(game::interact_glyph(), game::no_glyph) << "nor the doors, rests and portals";
}

TEST(signs, the_device_is_chosen_once_at_creation) {
    reading w;
    // The pad is there only while these three signs are made and gone before the first step. A
    // sign that chose its device each frame would fail the checks below.
    engine::input().pad_connect(true);
    auto* jump = w.make<game::sign_tut_jump>(900, 500);
    auto* move = w.make<game::sign_tut_move>(900, 500);
    auto* binds = w.make<game::sign_tut_binds>(900, 500);
    engine::input().pad_connect(false);
    w.step();
    EXPECT_EQ(jump->s1, global.controls_grid[game::control_jump].pad_glyph);
    EXPECT_EQ(move->my_string, "Move around with the directional buttons.");
    // The pad text names the buttons in words and leaves this glyph slot empty, -1. The keyboard
    // text further down stops at "with" and shows keys instead.
    EXPECT_EQ(move->s1, -1);
    EXPECT_EQ(binds->s1, game::glyph_start);

    auto* keys = w.make<game::sign_tut_move>(900, 500);
    EXPECT_EQ(keys->my_string, "Move around with");
    EXPECT_EQ(keys->s4, global.controls_grid[game::control_down].key_glyph);
    EXPECT_EQ(w.make<game::sign_tut_recalls>(900, 500)->s1, 1097);
    EXPECT_EQ(w.make<game::sign_tut_guard>(900, 500)->scale, 1);
}

TEST(signs, the_fathers_note_follows_the_tutorial_and_cannot_be_read_from_below) {
    reading w;
    // Set before the note is made, because its text and image are checked without a step in
    // between.
    global.npc_grid[game::npc_id_father_tut].phase = 6;
    auto* note = w.make<game::sign_father_0>(510, 480);
    // A search from position 0 can only match at the start, so this tests the opening words and
    // leaves the rest free to change.
    EXPECT_EQ(note->my_string.rfind("Son, I got word", 0), 0u);
    EXPECT_EQ(note->image_index, 1);
    w.step();
    EXPECT_FALSE(note->show_prompt);   // the hero stands lower than the note
    // y grows downward: the note goes from 20 px above the hero to 20 px below, so the distance is
    // equal and only the side decides.
    note->y = 520;
    w.step();
    EXPECT_TRUE(note->show_prompt);
}

TEST(signs, reading_the_resin_saves_the_wall_cling_with_its_page) {
    reading w;
    auto* resin = w.make<game::sign_resin>(510, 500);
    w.step();
    ASSERT_TRUE(resin->show_prompt);
    w.tap(interact_key);
    w.step();
    EXPECT_TRUE(w.p.have_wallslide);
    EXPECT_EQ(global.narration_story, game::story_old_oak);
    std::ifstream in(w.save_dir / "save", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The JSON ends at the first zero byte. Without one, find gives npos and substr takes the
    // whole file; malformed JSON throws and fails the test.
    const auto doc = nlohmann::json::parse(bytes.substr(0, bytes.find('\0')));
    EXPECT_EQ(doc.at("Wallslide"), true);
    // Searched in the whole file, so the page's text is found on either side of the zero byte.
    EXPECT_NE(bytes.find(global.narrative_reference_array[4]), std::string::npos);
    w.step();
    EXPECT_FALSE(resin->show_prompt);   // never again
}

TEST(signs, the_grave_tells_its_story_once) {
    reading w;
    auto* grave = w.make<game::sign_grave>(510, 500);
    w.step();
    w.tap(interact_key);
    w.step();
    EXPECT_EQ(global.npc_grid[game::npc_id_father_grave].phase, 1);
    EXPECT_EQ(global.narration_story, game::story_fathers_sword);
    EXPECT_FALSE(global.sign_message);
    // The hero has not moved, so a missing prompt comes from the reading and not from distance.
    w.step();
    EXPECT_FALSE(grave->show_prompt);
}

TEST(signs, a_pop_up_opens_the_box_at_once_and_goes_at_the_next_interact_in_play) {
    reading w;
    // Far from the hero on purpose: a pop-up needs neither reach nor a press, and its text and
    // glyph are set before any step.
    auto* pop = w.make<game::pop_deflect>(0, 0);
    EXPECT_EQ(global.sign_string, "Press the deflect button right before a hit lands on you.");
    EXPECT_EQ(w.cam()->sign_sprite_0, global.controls_grid[game::control_guard].key_glyph);
    // The pop-up is destroyed later in the test, so its existence is asked through a handle, not
    // the raw pointer.
    const engine::handle<engine::instance> h(pop);
    EXPECT_EQ(w.until_open(), game::sign_box_delay);
    w.tap(interact_key);
    w.step(game::sign_box_delay + 2);
    EXPECT_FALSE(global.sign_message);
    EXPECT_TRUE(engine::instance_exists(h));   // the hero did not read the press while paused
    w.tap(interact_key);
    w.step();
    EXPECT_FALSE(engine::instance_exists(h));
}

struct map_case {
    const char* name;
    int merchant_phase;
    bool held;
    bool present;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// map_case.
void PrintTo(const map_case& c, std::ostream* os) { *os << c.name; }
class map_pickup : public ::testing::TestWithParam<map_case> {};

TEST_P(map_pickup, lies_in_the_world_only_at_phases_three_to_five_unheld) {
    const map_case& k = GetParam();
    reading w;
    global.npc_grid[game::npc_id_pirkle].phase = k.merchant_phase;
    global.inventory_grid[game::item_great_woods_map].held = k.held;
    // No step runs before the check: the map decides at creation whether it stays, so the phase
    // and the held flag must be set first.
    const engine::handle<engine::instance> h(w.make<game::map>(900, 400));
    EXPECT_EQ(engine::instance_exists(h), k.present);
}
// Phases 2 and 3, then 5 and 6, stand on both sides of each bound. The held case uses phase 4,
// where only the flag can remove the map.
INSTANTIATE_TEST_SUITE_P(values, map_pickup,
                         ::testing::Values(map_case{"phase_2", 2, false, false}, map_case{"phase_3", 3, false, true},
                                           map_case{"phase_5", 5, false, true}, map_case{"phase_6", 6, false, false},
                                           map_case{"held", 4, true, false}),
                         [](const ::testing::TestParamInfo<map_case>& i) { return std::string(i.param.name); });

TEST(map_pickup, picking_it_up_holds_the_map_and_opens_the_box) {
    reading w;
    global.npc_grid[game::npc_id_pirkle].phase = 3;
    auto* m = w.make<game::map>(510, 500);
    const engine::handle<engine::instance> h(m);
    w.step();
    w.tap(interact_key);
    w.step();
    EXPECT_FALSE(engine::instance_exists(h));
    EXPECT_TRUE(global.inventory_grid[game::item_great_woods_map].held);
    // Phase 4 still allows a map in the world, so at the end of this test the held flag alone
    // turns the new one away.
    EXPECT_EQ(global.npc_grid[game::npc_id_pirkle].phase, 4);
    EXPECT_EQ(global.item_list.back(), game::item_great_woods_map);
    // The step above has already read the press, so 5 frames remain, not 6.
    EXPECT_EQ(w.until_open(), game::sign_box_delay);
    EXPECT_EQ(global.sign_string, "I found a map revealing the path to an ancient forest called the Graves of Giants.");
    // Held now: a new one does not stay.
    EXPECT_FALSE(engine::instance_exists(engine::handle<engine::instance>(w.make<game::map>(900, 400))));
}

}  // namespace
