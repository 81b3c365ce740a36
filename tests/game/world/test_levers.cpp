// Levers: the prompt within 10 px, the pull's writes in their order (the save holding the open
// row and the page), the swing to the pulled frame, and a pulled lever seen again after a load.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/game_state/game_state.hpp"
#include "game/game_state/save.hpp"
#include "game/world/gates/levers.hpp"
#include "gates_fixture.hpp"

using game::global;

namespace {

struct lever_case {
    const char* cls;
    game::lever_id id;
};
const lever_case lever_cases[] = {
    {"lever_castle_6", game::lever_id_castle_6},   {"lever_castle_7", game::lever_id_castle_7},
    {"lever_castle_9", game::lever_id_castle_9},   {"lever_castle_10", game::lever_id_castle_10},
    {"lever_amvrossos_13", game::lever_id_amvrossos_13},
};

struct lever : gates_test::env, ::testing::WithParamInterface<lever_case> {
    int held_pages() const { return static_cast<int>(global.narrative_array.size()); }
    bool holds_page(int page) const {
        const std::string& text = global.narrative_reference_array[page];
        return std::find(global.narrative_array.begin(), global.narrative_array.end(), text) !=
               global.narrative_array.end();
    }
};

TEST_P(lever, PullWithin10PxOpensTheRowSpeaksAddsThePageAndSavesThemAll) {
    const game::lever_row& d = game::levers[GetParam().id];
    auto* l = static_cast<game::lever*>(enter_with(GetParam().cls, 1000, 800));
    ASSERT_NE(l, nullptr);
    const int pages_before = held_pages();
    // The lever's box reaches 16 px left of it: at exactly 10 px neither glyph nor pull.
    auto* h = make_hero(1000 - 16 - 10 - 10, 780);
    h->key_interact = 1;
    step();
    EXPECT_FALSE(l->show_prompt);
    EXPECT_FALSE(drew_glyph_at(1000, 800 - game::lever_glyph_rise));
    EXPECT_FALSE(global.gates_grid[d.row].open);
    EXPECT_FALSE(saved());

    h->x += 1;
    step();
    EXPECT_TRUE(drew_glyph_at(1000, 800 - game::lever_glyph_rise));
    EXPECT_TRUE(l->used);
    EXPECT_TRUE(global.gates_grid[d.row].open);
    EXPECT_EQ(global.global_message, d.message);
    EXPECT_EQ(global.message_steps, game::lever_message_steps);
    EXPECT_EQ(held_pages(), pages_before + (d.page ? 1 : 0));
    if (d.page) EXPECT_TRUE(holds_page(*d.page));
    ASSERT_TRUE(saved());

    // The save was written after the row and the page.
    global.gates_grid[d.row].open = false;
    global.narrative_array.clear();
    game::loadgame();
    EXPECT_TRUE(global.gates_grid[d.row].open);
    if (d.page) EXPECT_TRUE(holds_page(*d.page));

    // The swing starts with the next step and holds on the pulled frame; no second prompt.
    EXPECT_EQ(l->image_index, 0);
    step(20);
    EXPECT_EQ(l->image_index, game::lever_pulled_frame);
    EXPECT_EQ(l->image_speed, 0);
    EXPECT_FALSE(l->show_prompt);
}

TEST_P(lever, APulledLeverIsSeenPulledAfterALoad) {
    const game::lever_row& d = game::levers[GetParam().id];
    global.gates_grid[d.row].open = true;
    game::savegame();
    global.gates_grid[d.row].open = false;
    game::loadgame();
    auto* l = static_cast<game::lever*>(enter_with(GetParam().cls, 1000, 800));
    EXPECT_TRUE(l->used);
    EXPECT_EQ(l->image_index, game::lever_pulled_frame);
    make_hero(1000, 780)->key_interact = 1;
    step(3);
    EXPECT_FALSE(l->show_prompt);
    EXPECT_EQ(l->image_index, game::lever_pulled_frame);
    EXPECT_EQ(global.message_steps, 0);
}

INSTANTIATE_TEST_SUITE_P(levers, lever, ::testing::ValuesIn(lever_cases),
                         [](const auto& info) { return std::string(info.param.cls); });

}  // namespace
