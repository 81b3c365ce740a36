// Journal pages and recall grants: once per page, the notices, the recall list's order.
#include <gtest/gtest.h>

#include <vector>

#include "game/game_state/journal.hpp"
#include "save_fixture.hpp"

namespace {

using game::global;

class journal : public ::testing::Test {
protected:
    save_test::env env;
};

TEST_F(journal, a_narrative_page_enters_once_with_one_notice) {
    // A new record already holds page 0, so the first added page makes the count 2 and stands at
    // the back of the list. The stored entry is the page's text, not its id.
    game::add_narrative_page(12);
    EXPECT_EQ(global.narrative_pages, 2);
    EXPECT_EQ(global.narrative_array.back(), global.narrative_reference_array[12]);
    EXPECT_EQ(global.notification_text, "Narrative Page Added");
    EXPECT_EQ(global.notification_life, 120);

    // Lowering the life to 30 tells the two outcomes apart: a repeated notice would set it back to
    // 120.
    global.notification_life = 30;
    game::add_narrative_page(12);   // a caller that calls on every frame of a window
    EXPECT_EQ(global.narrative_pages, 2);
    EXPECT_EQ(global.notification_life, 30) << "no second notice";

    global.notification_text = "";
    global.notification_life = 0;
    game::add_narrative_page(0);   // held from the start
    EXPECT_EQ(global.narrative_pages, 2);
    EXPECT_EQ(global.notification_life, 0);
}

TEST_F(journal, a_new_notice_replaces_the_one_shown) {
    game::add_recall_page(game::magic_shield);
    global.notification_life = 40;
    game::add_narrative_page(3);
    EXPECT_EQ(global.notification_text, "Narrative Page Added");
    EXPECT_EQ(global.notification_life, 120);
}

TEST_F(journal, an_ability_page_enters_once_without_a_notice) {
    game::add_ability_page(13);
    game::add_ability_page(13);
    game::add_ability_page(4);   // held from the start
    // Eight ability pages, 0 to 7, are held from the start. Page 13 adds one, its second call and
    // page 4 add none, so 8 + 1 = 9.
    EXPECT_EQ(global.ability_pages, 9);
    EXPECT_EQ(global.ability_array.size(), 9u);
    EXPECT_EQ(global.ability_array.back(), global.ability_reference_array[13]);
    EXPECT_EQ(global.notification_life, 0);
    EXPECT_EQ(global.notification_text, "");
}

TEST_F(journal, no_page_or_an_id_outside_the_table_does_nothing) {
    const std::string before = save_test::picture_of(global);
    // The whole record is compared afterwards, so a rejected id may not leave a notice either.
    // Ability ids end at 14 and recall ids at 9, which makes 15 and 10 the first values past the
    // end.
    for (const std::optional<int> id : {std::optional<int>{}, std::optional<int>{-1}, std::optional<int>{88}}) {
        game::add_narrative_page(id);
    }
    game::add_ability_page(std::nullopt);
    game::add_ability_page(15);
    game::add_recall_page(std::nullopt);
    game::add_recall_page(10);
    game::add_recall_page(-3);
    EXPECT_EQ(save_test::picture_of(global), before);
}

// The grants come as 3, then 1, and the list must read {0, 1, 3}: it follows the ids, not the
// order of the grants.
TEST_F(journal, recalls_are_listed_after_recall_0_in_id_order) {
    game::add_recall_page(game::thunders_call);
    game::add_recall_page(game::hands_of_doom);
    EXPECT_EQ(global.recall_array, (std::vector<int>{0, 1, 3}));
    EXPECT_EQ(global.recall_pages, 3);
    EXPECT_TRUE(global.recall_grid[game::thunders_call].owned);

    // Granted again (a boss of a later cycle): the list stands, the notice shows again.
    global.notification_life = 0;
    game::add_recall_page(game::thunders_call);
    EXPECT_EQ(global.recall_array, (std::vector<int>{0, 1, 3}));
    EXPECT_EQ(global.notification_text, "New Recall Gained");
    EXPECT_EQ(global.notification_life, 120);

    // `mothers_blessing` is recall 0, which the list holds before it is ever granted. Owning it
    // must not add a second 0.
    game::add_recall_page(game::mothers_blessing);
    EXPECT_EQ(global.recall_array, (std::vector<int>{0, 1, 3})) << "recall 0 is listed once";
}

// Granting changes the record alone. The file's bytes stay equal until `savegame` runs, and then
// hold two pages: the one from the start and page 5.
TEST_F(journal, grants_reach_the_file_only_with_the_next_save) {
    game::savegame();
    const auto before = env.read_file("save");
    game::add_narrative_page(5);
    game::add_recall_page(game::rain_swords);
    EXPECT_EQ(env.read_file("save"), before);
    game::savegame();
    EXPECT_EQ(env.saved()["Pages"].size(), 2u);
    EXPECT_EQ(env.saved()["Rswords"], true);
}

}  // namespace
