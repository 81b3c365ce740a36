// The tables as `initialize` builds them: shapes, orientation (which index is the id), the
// start-up content and the recall list.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "game/game_state/tables.hpp"
#include "game/game_state/texts.hpp"
#include "gs_fixture.hpp"

namespace {

using game::global;

// One readable cell per table, addressed by the id that indexes it: a table built the wrong
// way round (row and column swapped, or shifted by one) shows here.
struct cell_case {
    const char* what;
    // Each cell is read through a function that turns it into text, so names, numbers and a
    // comparison can share one table. The read happens in the loop at the end, after SetUp has
    // built the tables.
    std::function<std::string()> got;
    std::string want;
};

// Each test gets a new fixture object, and the env member exists before SetUp calls initialize. A
// test may therefore change the global tables freely.
class tables : public ::testing::Test {
protected:
    gs_test::env env;
    void SetUp() override { game::initialize(); }
};

TEST_F(tables, each_table_is_indexed_by_its_own_id) {
    const std::vector<cell_case> cases = {
        {"discovered[area_osterdune].name", [] { return global.discovered[game::area_osterdune].name; }, "Osterdune"},
        {"discovered[area_worlds_edge] marker",
         [] {
             const auto& a = global.discovered[game::area_worlds_edge];
             // The casts to int keep the text short: to_string on a double would print six
             // decimals, "710.000000" instead of "710".
             return std::to_string(int(a.marker_x)) + "," + std::to_string(int(a.marker_y)) + " " +
                    std::to_string(int(a.pan_x)) + "," + std::to_string(int(a.pan_y));
         },
         "710,80 -960,0"},
        {"discovered[area_vortex_tower].name", [] { return global.discovered[game::area_vortex_tower].name; },
         "Vortex Tower"},
        {"discovered[area_none].name", [] { return global.discovered[game::area_none].name; }, ""},
        {"checkpoint_grid[cp_kings_court]",
         [] {
             // The id picks the row and the room number is a field in it, so the two must not be
             // mixed up: this row holds room 231.
             const auto& c = global.checkpoint_grid[game::cp_kings_court];
             return std::to_string(c.room_id) + " " + c.name;
         },
         "231 King's Court"},
        {"checkpoint_grid[cp_amvrossos_palace]",
         [] {
             const auto& c = global.checkpoint_grid[game::cp_amvrossos_palace];
             return std::to_string(c.room_id) + " " + c.name;
         },
         "175 Amvrossos Palace"},
        {"item_grid[item_purple_cowl].name", [] { return global.item_grid[game::item_purple_cowl].name; },
         "Purple Cowl"},
        {"item pictures 7 and 8 shared",
         [] { return std::to_string(global.item_grid[7].picture == global.item_grid[8].picture); }, "1"},
        {"level_grid[3].title", [] { return global.level_grid[3].title; }, "Experienced Hunter"},
        {"level_grid[5].next_at", [] { return std::to_string(int(global.level_grid[5].next_at)); }, "0"},
        {"level_grid[4].next_at", [] { return std::to_string(int(global.level_grid[4].next_at)); }, "99999"},
        {"recall_grid[thunders_call].name", [] { return global.recall_grid[game::thunders_call].name; },
         "Thunder's Call"},
        {"recall save key of magic_sword", [] { return std::string(game::recall_table[game::magic_sword].save_key); },
         "Rmoonlight"},
        {"ability save key of ability_aerial_dodge",
         [] { return std::string(game::ability_save_keys[game::ability_aerial_dodge]); }, "Aerialdash"},
        {"abilities_grid[ability_wallslide].text", [] { return global.abilities_grid[game::ability_wallslide].text; },
         "By applying the oak's resin on my arms, I could cling on steep walls."},
        {"abilities_grid[ability_plunge].text", [] { return global.abilities_grid[game::ability_plunge].text; }, ""},
        {"commands_grid label of cmd_map_change",
         [] { return global.commands_grid.labels[game::cmd_map_change]; }, "Map Change"},
        {"commands_grid spawn 16", [] { return global.commands_grid.spawn_labels[16]; }, "foogler"},
        {"commands_grid graphics 2", [] { return global.commands_grid.graphics_labels[2]; }, "Blur Steps: "},
    };
    // `what` names the cell in a failure, as the line number is the same for every row.
    for (const auto& c : cases) EXPECT_EQ(c.got(), c.want) << c.what;
}

TEST_F(tables, a_new_game_offers_one_warp_destination) {
    // Collecting the names checks both how many checkpoints are active and which one. The dump
    // test in the start-up tests finds it at index 1.
    std::vector<std::string> offered;
    for (const auto& c : global.checkpoint_grid)
        if (c.active) offered.push_back(c.name);
    EXPECT_EQ(offered, std::vector<std::string>{"Hollow Mountains"});
}

TEST_F(tables, a_new_game_holds_the_sword_and_the_cape_in_that_order) {
    // The list has three entries for two items, because a 0 stands in front of them. Code that
    // walks the held items has to allow for it.
    EXPECT_EQ(global.item_list, (std::vector<int>{0, game::item_bastard_sword, game::item_crimson_cape}));
    // The test by `<=` relies on the sword and the cape having the two lowest ids, 0 and 1. An
    // item placed before them would need another condition here.
    for (int i = 0; i < game::inventory_rows; ++i)
        EXPECT_EQ(global.inventory_grid[i].held, i <= game::item_crimson_cape) << "item " << i;
}

TEST_F(tables, the_uniques_start_present_except_four) {
    for (int u = 0; u < game::unique_count; ++u) {
        // These four ids begin as absent. unique_big_bad_wolf must be among them, since the
        // rebuild test below expects it absent after initialize.
        const bool absent = u == 6 || u == 18 || u == 22 || u == 23;
        EXPECT_EQ(global.uniques_grid[u].present, !absent) << "unique " << u;
    }
}

TEST_F(tables, progress_tables_start_empty) {
    for (const auto& g : global.gates_grid) EXPECT_FALSE(g.open);
    for (const auto& n : global.npc_grid) EXPECT_EQ(n.phase, 0);
    // No ability is owned yet, although the journal already holds eight ability pages: pages and
    // ownership are separate.
    for (const auto& a : global.abilities_grid) EXPECT_FALSE(a.owned);
    for (const auto& a : global.discovered) EXPECT_FALSE(a.discovered);
    // Recall 0 is not owned either, yet the recall list offers it from the start.
    for (const auto& r : global.recall_grid) EXPECT_FALSE(r.owned);
    EXPECT_EQ(global.player_level, 0);
}

TEST_F(tables, the_rank_thresholds_rise_to_the_last_rank) {
    std::vector<double> next;
    for (const auto& r : global.level_grid) next.push_back(r.next_at);
    // The closing 0 means there is no further rank and is not a threshold. A plain "points >=
    // next_at" would be true for it at once, so the last rank needs its own handling.
    EXPECT_EQ(next, (std::vector<double>{1000, 5000, 16000, 50000, 99999, 0}));
}

TEST_F(tables, the_start_journal_is_narrative_page_0_and_ability_pages_0_to_7) {
    const game::game_texts& t = game::texts();
    // The journal holds the page's text itself, not its number, so the expected value is taken
    // from the loaded texts.
    EXPECT_EQ(global.narrative_array, std::vector<std::string>{t.narrative[0]});
    EXPECT_EQ(global.narrative_pages, 1);
    // The end of the range is exclusive: begin() + 8 stops after page 7, which gives the eight
    // pages counted below.
    EXPECT_EQ(global.ability_array, std::vector<std::string>(t.ability.begin(), t.ability.begin() + 8));
    // The page count is a field of its own beside the array, and the two have to be kept in step.
    EXPECT_EQ(global.ability_pages, 8);
    // The reference arrays hold the full set of pages, held or not. The last index of each is
    // read, 87 of 88 narrative pages and 14 of 15 ability pages, so a table cut short shows here.
    EXPECT_EQ(global.narrative_reference_array[87], t.narrative[87]);
    EXPECT_EQ(global.ability_reference_array[14], t.ability[14]);
    EXPECT_EQ(global.recall_array, std::vector<int>{0});
    EXPECT_EQ(global.recall_pages, 1);
}

// `owned` lists the recalls in the order they are marked; `offered` is the exact list expected
// after the rebuild.
struct recall_case {
    std::vector<int> owned;
    std::vector<int> offered;
};

TEST_F(tables, the_recall_list_is_recall_0_then_the_owned_ones_ascending) {
    const std::vector<recall_case> cases = {
        {{}, {0}},
        {{3, 7}, {0, 3, 7}},
        {{7, 3}, {0, 3, 7}},
        {{0}, {0}},   // recall 0 is offered once, owned or not
        {{9, 1, 5}, {0, 1, 5, 9}},
        {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
    };
    for (const auto& c : cases) {
        // Ownership from the row before is cleared first, or the lists would grow from row to row.
        for (auto& r : global.recall_grid) r.owned = false;
        // Ownership is a flag per recall, so the order of marking is lost: {7, 3} sets the same
        // two flags as {3, 7}, and both give {0, 3, 7}.
        for (int r : c.owned) global.recall_grid[r].owned = true;
        // The list does not follow the flags by itself; it has to be rebuilt after a change of
        // ownership.
        game::rebuild_recall_array(global);
        EXPECT_EQ(global.recall_array, c.offered);
        // The size is cast to int so that a signed count is not compared with an unsigned one.
        EXPECT_EQ(global.recall_pages, static_cast<int>(c.offered.size()));
    }
}

TEST_F(tables, a_rebuild_forgets_the_previous_game) {
    // From here to initialize, values are moved away from their start, so that each check below
    // can fail if the reset skips one.
    global.narrative_array.push_back("a page of the last game");
    global.recall_grid[4].owned = true;
    // This brings recall 4 into the list, making it {0, 4}. Without the call the list would still
    // be {0}, and the check after initialize would prove nothing.
    game::rebuild_recall_array(global);
    global.item_list.push_back(game::item_portal_key);
    global.uniques_grid[game::unique_big_bad_wolf].present = true;
    global.checkpoint_grid[game::cp_faded_tower].active = true;
    global.world_night = true;
    global.ng_cycle = 3;
    game::initialize();
    EXPECT_EQ(global.narrative_pages, 1);
    EXPECT_EQ(global.narrative_array.size(), 1u);
    EXPECT_EQ(global.recall_array, std::vector<int>{0});
    // Back to the leading 0, the sword and the cape; the key pushed above would make it four.
    EXPECT_EQ(global.item_list.size(), 3u);
    EXPECT_FALSE(global.uniques_grid[game::unique_big_bad_wolf].present);
    EXPECT_FALSE(global.checkpoint_grid[game::cp_faded_tower].active);
    EXPECT_FALSE(global.world_night);
    // The first cycle is numbered 1, so a reset to 0 would be wrong here.
    EXPECT_EQ(global.ng_cycle, 1);
}

}  // namespace
