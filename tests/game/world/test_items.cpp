// Key items: each is taken once on the interact press near it, listed once in the held items
// in the order gained, with its story writes saved, and absent for good afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "game/camera_overlay/camera.hpp"
#include "game/game_state/game_state.hpp"
#include "game/game_state/platform_services.hpp"
#include "game/world/items_portals/key_items.hpp"
#include "items_fixture.hpp"

using game::global;

namespace {

constexpr int item_room = 950;
constexpr double ix = 500, iy = 600;
// The item's box reaches 12 px right of it, the hero's 10 px left of him.
constexpr double hero_x_at_gap(double gap) { return ix + 12 + 10 + gap; }

// Shared checks for the key item tests. A test enters a room built around one placed object,
// stands a hero at a chosen gap, sets his interact field and steps, then reads the result back
// from the globals and the save directory.
struct items : items_test::env {
    // Looks the item up afresh on each call, so it gives null once the pickup is gone; a pointer
    // kept from before the press must not be used after it.
    game::key_item* item() { return engine::instance_find<game::key_item>(); }
    // Counts entries rather than testing for one, so a doubled pickup shows as 2.
    long listed(int id) const { return std::count(global.item_list.begin(), global.item_list.end(), id); }
    // Looks only for the file's existence, so it means something only if nothing earlier in the
    // same test has saved.
    bool saved() const { return std::filesystem::exists(save_dir / "save"); }
    // The page number indexes the reference texts, while the held pages are the texts themselves,
    // so the match is by string.
    bool has_page(int page) const {
        const std::string& text = global.narrative_reference_array[static_cast<std::size_t>(page)];
        return std::find(global.narrative_array.begin(), global.narrative_array.end(), text) !=
               global.narrative_array.end();
    }
};

struct pickup_case {
    game::key_item_kind kind;
    const char* name;
};

class each_item : public items, public ::testing::WithParamInterface<pickup_case> {};

TEST_P(each_item, IsTakenOnceListedOnceWithItsWritesSavedAndAbsentForGood) {
    const game::key_item_row& r = game::key_item_rows[GetParam().kind];
    // Some items stay out of the room while a certain unique is present; its row has to be cleared
    // before the room is entered, or there is no item to take.
    if (r.absent_while) global.uniques_grid[*r.absent_while].present = false;
    if (r.npc) global.npc_grid[r.npc->npc].phase = 9;   // set, not raised
    enter_with(item_room, std::string(r.object), ix, iy);
    ASSERT_NE(item(), nullptr);
    EXPECT_EQ(item()->get_class().name, r.object);
    // Compares addresses: the item must refer to the table's own row, and an equal copy would
    // fail.
    EXPECT_EQ(&item()->row(), &r);
    EXPECT_EQ(item()->my_string, r.message);
    auto* h = make_hero(hero_x_at_gap(10), iy);
    const std::size_t before = global.item_list.size();

    // Nothing sets this back to 0, so the three steps after the checks run with the press still
    // held.
    h->key_interact = 1;
    step();
    EXPECT_EQ(item(), nullptr);
    EXPECT_TRUE(global.inventory_grid[r.item].held);
    EXPECT_EQ(global.item_list.size(), before + 1);
    EXPECT_EQ(global.item_list.back(), r.item);
    EXPECT_EQ(global.sign_string, r.message);
    EXPECT_EQ(global.have_crown, r.crown);
    if (r.npc) EXPECT_EQ(global.npc_grid[r.npc->npc].phase, r.npc->phase);
    if (r.page) EXPECT_TRUE(has_page(*r.page));
    if (r.gate) EXPECT_TRUE(global.gates_grid[*r.gate].open);
    EXPECT_TRUE(saved());

    // The press held on, and the room entered again: never a second entry.
    step(3);
    enter_with(item_room, std::string(r.object), ix, iy);
    make_hero(hero_x_at_gap(10), iy)->key_interact = 1;
    // Checked before any step, so the absence must come from entering the room and not from a
    // second taking by the hero who is already pressing.
    EXPECT_EQ(item(), nullptr);
    step(3);
    EXPECT_EQ(listed(r.item), 1);
}

INSTANTIATE_TEST_SUITE_P(items, each_item,
                         ::testing::Values(pickup_case{game::key_crown, "crown"}, pickup_case{game::key_cowl, "cowl"},
                                           pickup_case{game::key_dungeon_key, "dungeon_key"},
                                           pickup_case{game::key_valley_key, "valley_key"},
                                           pickup_case{game::key_portal_key, "portal_key"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Both checks follow directly on an entry, without a step between: the unique's row is read as the
// room is entered, so the room is entered again after the row changes.
TEST_F(items, CrownStaysAwayWhileGurmathenStands) {
    enter_with(item_room, "crown", ix, iy);
    EXPECT_EQ(item(), nullptr);
    global.uniques_grid[game::unique_gurmathen].present = false;
    enter_with(item_room, "crown", ix, iy);
    EXPECT_NE(item(), nullptr);
}

// Counts from the press frame: the pickup, the save and the achievement are all in place at its
// end, the box is still closed after four more frames, and the fifth opens it.
TEST_F(items, TheBoxOpensFiveFramesLaterWithThePickupGoneAndTheCrownIsReportedAfterTheSave) {
    global.uniques_grid[game::unique_gurmathen].present = false;
    enter_with(item_room, "crown", ix, iy);
    auto* h = make_hero(hero_x_at_gap(0), iy);
    make<game::camera>(h->x, h->y, "Instances_Controllers");
    global.control = true;
    h->key_interact = 1;
    step();
    h->key_interact = 0;
    EXPECT_EQ(item(), nullptr);
    EXPECT_TRUE(saved());
    EXPECT_TRUE(game::current_achievement_store().is_achieved("ACHIEVEMENT_CROWN"));
    step(4);
    EXPECT_FALSE(global.sign_message);
    step();
    EXPECT_TRUE(global.sign_message);
    EXPECT_EQ(global.sign_string, game::key_item_rows[game::key_crown].message);
}

// The limit is strict. At a gap of 32 the hero stands at x 554 and two steps with the press held
// do nothing; one pixel nearer, at 553, the same held press takes the key.
TEST_F(items, PromptAndTakingNeedAGapBelow32Px) {
    enter_with(item_room, "valley_key", ix, iy);
    auto* h = make_hero(hero_x_at_gap(32), iy);
    h->key_interact = 1;
    step(2);
    ASSERT_NE(item(), nullptr);
    EXPECT_FALSE(item()->show_prompt);
    EXPECT_FALSE(global.inventory_grid[game::item_weathered_key].held);
    h->x -= 1;
    step();
    EXPECT_EQ(item(), nullptr);
    EXPECT_TRUE(global.inventory_grid[game::item_weathered_key].held);
}

// One bob lasts 124 frames, rising from y 600 to about 590.4 and returning. Five cycles are
// measured separately, so a small error adding up from one to the next would break the tight check
// on the lowest point.
TEST_F(items, BobsNinePxUpAndBackEvenWhilePausedAndKeepsItsHeight) {
    enter_with(item_room, "portal_key", ix, iy);
    global.game_paused = true;
    auto* k = item();
    for (int cycle = 0; cycle < 5; ++cycle) {
        // Each bound starts on the far side of the expected range, so only heights the item really
        // reached can move it into place.
        double top = iy, bottom = iy - 100;
        for (int f = 0; f < 124; ++f) {
            step();
            top = std::min(top, k->y);
            bottom = std::max(bottom, k->y);
        }
        EXPECT_NEAR(iy - top, 9.6, 0.05) << "cycle " << cycle;
        EXPECT_NEAR(bottom, iy, 1e-6) << "cycle " << cycle;
    }
}

}  // namespace
