// New Game+: what it resets, what it keeps, the cycle's cap, and the save right after it.
#include <gtest/gtest.h>

#include <vector>

#include "game/game_state/ng_plus.hpp"
#include "game/game_state/tables.hpp"
#include "save_fixture.hpp"

namespace {

using game::global;

// A finished playthrough: much gained, the journal in a shuffled order.
void finish_a_playthrough() {
    for (auto& a : global.abilities_grid) a.owned = true;
    global.recall_grid[game::hands_of_doom].owned = true;
    global.recall_grid[game::shadow_image].owned = true;
    // The recall list is derived from the `owned` flags, so it is rebuilt after they are set.
    // Recalls 1 and 8 give {0, 1, 8}.
    game::rebuild_recall_array(global);
    global.player_recall = game::shadow_image;
    global.xp_bank = 60000;
    global.xp_system = true;
    global.player_level = 4;
    global.title_bg_index = 2;
    global.discovered[game::area_prezeton].discovered = true;
    for (auto& i : global.inventory_grid) i.held = true;
    // The items and the pages are out of id order, as a real run collects them. A reset that
    // merely cut the lists short would therefore leave the wrong entries.
    global.item_list = {0, 0, 1, 4, 2, 8};
    global.narrative_array = {global.narrative_reference_array[7], global.narrative_reference_array[0]};
    global.narrative_pages = 2;
    global.ability_array.clear();
    // All 15 ability pages go in backwards, from 14 to 0. Keeping the first 12 of this list would
    // leave pages 14 to 3, so the check for pages 0 to 11 in order proves a rebuild.
    for (int p = 14; p >= 0; --p) global.ability_array.push_back(global.ability_reference_array[static_cast<std::size_t>(p)]);
    global.ability_pages = 15;
    for (auto& n : global.npc_grid) n.phase = 5;
    for (auto& g : global.gates_grid) g.open = true;
    for (auto& u : global.uniques_grid) u.present = false;
    for (auto& c : global.checkpoint_grid) c.active = true;
    global.continue_narration = global.pedlar_change = global.hollows_fall = global.have_crown = true;
    global.mana_rank = global.showed_puppeteer = global.world_night = true;
    global.player_health = 1;
}

class ng_plus : public ::testing::Test {
protected:
    save_test::env env;
};

TEST_F(ng_plus, the_cycle_grows_up_to_8) {
    // The last pair is the cap: from 8 the cycle stays at 8. The calls run one after another on
    // the same record, with `ng_cycle` set by hand each time.
    const std::vector<std::pair<int, int>> cycles = {{1, 2}, {2, 3}, {7, 8}, {8, 8}};
    for (const auto& [from, to] : cycles) {
        global.ng_cycle = from;
        game::ng_plus();
        EXPECT_EQ(global.ng_cycle, to) << from;
    }
}

TEST_F(ng_plus, it_resets_the_story_and_keeps_the_growth) {
    finish_a_playthrough();
    game::ng_plus();

    // The list returns to its starting form, with 0 twice and then 1. The inventory's `held` flags
    // must agree with it, so only rows 0 and 1 stay held.
    EXPECT_EQ(global.item_list, (std::vector<int>{0, 0, 1}));
    for (int i = 0; i < game::inventory_rows; ++i)
        EXPECT_EQ(global.inventory_grid[static_cast<std::size_t>(i)].held, i <= 1) << i;
    EXPECT_EQ(global.narrative_array, (std::vector<std::string>{global.narrative_reference_array[0]}));
    EXPECT_EQ(global.narrative_pages, 1);
    // Twelve pages, where a new game begins with eight: New Game+ has a starting journal of its
    // own for abilities.
    ASSERT_EQ(global.ability_array.size(), 12u);
    EXPECT_EQ(global.ability_pages, 12);
    for (std::size_t p = 0; p < 12; ++p) EXPECT_EQ(global.ability_array[p], global.ability_reference_array[p]) << p;
    for (const auto& n : global.npc_grid) EXPECT_EQ(n.phase, 0);
    for (const auto& g : global.gates_grid) EXPECT_FALSE(g.open);
    // This differs from a new game, where rows 6, 22 and 23 start as not present. Here each row
    // but the wolf's comes back, whatever the last cycle left.
    for (int u = 0; u < game::unique_count; ++u)
        EXPECT_EQ(global.uniques_grid[static_cast<std::size_t>(u)].present, u != game::unique_big_bad_wolf)
            << u << " (6, 22 and 23 too)";
    for (int a = 0; a < game::ability_count; ++a)
        EXPECT_EQ(global.abilities_grid[static_cast<std::size_t>(a)].owned, a <= game::ability_aerial_jump) << a;
    for (int c = 0; c < game::checkpoint_count; ++c)
        EXPECT_EQ(global.checkpoint_grid[static_cast<std::size_t>(c)].active, c == game::cp_hollow_mountains) << c;
    EXPECT_FALSE(global.continue_narration || global.pedlar_change || global.hollows_fall || global.have_crown ||
                 global.mana_rank || global.showed_puppeteer || global.world_night);

    // Kept.
    EXPECT_EQ(global.recall_array, (std::vector<int>{0, 1, 8}));
    EXPECT_EQ(global.recall_pages, 3);
    EXPECT_EQ(global.player_recall, game::shadow_image);
    EXPECT_EQ(global.xp_bank, 60000);
    EXPECT_TRUE(global.xp_system);
    EXPECT_EQ(global.player_level, 4);
    EXPECT_EQ(global.title_bg_index, 2);
    EXPECT_TRUE(global.discovered[game::area_prezeton].discovered);
    EXPECT_EQ(global.player_health, 1);
}

// The wolf comes only once the Prezeton cart is read; a cycle that ended with it present (cart
// read, wolf alive) or beaten starts without it, as a new game does, in every later cycle too.
TEST_F(ng_plus, the_wolf_waits_for_the_cart_in_every_cycle) {
    for (const bool wolf_at_the_end : {true, false}) {
        for (int cycle = 1; cycle <= 3; ++cycle) {
            global.ng_cycle = cycle;
            // The row is set by hand before each call, so each cycle starts from the end state
            // under test and not from the previous reset.
            global.uniques_grid[game::unique_big_bad_wolf].present = wolf_at_the_end;
            game::ng_plus();
            EXPECT_EQ(global.uniques_grid[game::unique_big_bad_wolf].present,
                      game::unique_present_at_start(game::unique_big_bad_wolf))
                << "cycle " << cycle << (wolf_at_the_end ? ", wolf present" : ", wolf beaten");
            // The check above follows the table for new games; this one fixes the value, so a
            // change in that table cannot make both sides wrong together.
            EXPECT_FALSE(global.uniques_grid[game::unique_big_bad_wolf].present);
        }
    }
}

TEST_F(ng_plus, it_writes_no_file_and_the_next_save_holds_the_new_cycle) {
    finish_a_playthrough();
    game::savegame();
    const auto before = env.read_file("save");
    // New Game+ works on the record alone. Until the next save, the file still holds the finished
    // playthrough, and quitting would return to it.
    game::ng_plus();
    EXPECT_EQ(env.read_file("save"), before);

    game::savegame();
    const auto doc = env.saved();
    EXPECT_EQ(doc["Pages"].size(), 1u);
    EXPECT_EQ(doc["APages"].size(), 12u);
    for (int i = 0; i < game::item_count; ++i) EXPECT_EQ(doc["Items"][i]["have"], i <= 1) << i;
    for (int u = 0; u < game::unique_count; ++u)
        EXPECT_EQ(doc["Uniques"][u]["state"], u != game::unique_big_bad_wolf) << u;
    // The record started in cycle 1, so one call gives 2.
    EXPECT_EQ(doc["NgCycle"], 2);
}

}  // namespace
