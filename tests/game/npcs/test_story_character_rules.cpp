// The story characters' own rules on top of the talk: the abilities Pirkle and Eats-the-rats
// teach (once, saved before the first line), Pirkle's portal, the big man's night, farm and
// first-meeting rules, Eats-the-rats' absence while Flereghan lives, Pierre's body, and the
// fox's two idles agreeing between the character table and the drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/queries.hpp"
#include "game/enemies/effects/summons_portal.hpp"
#include "game/game_state/room_ids.hpp"
#include "game/npcs/dead_pierre.hpp"
#include "game/npcs/npc_characters.hpp"
#include "game/npcs/npc_draw.hpp"
#include "game/npcs/story_characters.hpp"
#include "npc_test_world.hpp"

namespace {

namespace room = game::room;
using game::global;
using npc_test::floor_top;
using npc_test::npc_feet;

// gtest puts this name behind the suite's, so a table must not repeat one, and it may hold nothing
// but letters, digits and underscores.
template <class Case>
std::string case_name(const ::testing::TestParamInfo<Case>& i) {
    return i.param.name;
}

struct rules_world : npc_test::npc_test_world {
    using npc_test_world::npc_test_world;

    // The row is written before the character is made, so that creation already finds the stored
    // phase. The result is a handle because a character may remove himself, on creation or later.
    // It then tests false, where a plain pointer would dangle.
    template <class T>
    engine::handle<T> place(int id, int stored, double x = 2000) {
        global.npc_grid[static_cast<std::size_t>(id)].phase = stored;
        return make<T>(x, floor_top - npc_feet);
    }
    // The step between the move and the key lets the world see the new distance before the press
    // arrives. An ASSERT leaves just this helper, so the caller's own checks still run after a
    // talk that failed to open. The character must be alive when passed in.
    void talk(game::npc_record& n) {
        place_at_gap(n, 20);
        step();
        tap(interact);
        ASSERT_TRUE(step_until(5, [] { return global.in_dialogue; }));
    }
    // Counts by text how often the reference page stands in the hero's list: 0 is not taught, 1 is
    // taught once, 2 would be the same page added twice.
    int ability_pages(int page) const {
        const std::string& text = global.ability_reference_array[static_cast<std::size_t>(page)];
        return static_cast<int>(std::count(global.ability_array.begin(), global.ability_array.end(), text));
    }
};

// ---- The abilities ----

struct reward_case {
    std::string name;
    int id, room;
    int created_at;   // the row on creation
    int row_at_talk;  // the row when the talk starts (the map found during the visit)
    game::ability_id ability;
    // A pointer to member, so one test body can read and clear a different player flag for each
    // row through `w.p->*c.flag`.
    bool game::player_record::*flag;
    // Index into `ability_reference_array`, whose text is looked for in the hero's list.
    int page;
};

class chars_reward : public ::testing::TestWithParam<reward_case> {};

TEST_P(chars_reward, a_prompt_talk_at_its_row_teaches_once_saved_before_the_first_line) {
    const reward_case& c = GetParam();
    rules_world w(c.room);
    // Needed for Eats-the-rats, who would otherwise be absent and leave the handle empty.
    global.uniques_grid[game::unique_flereghan].present = false;
    // The two branches make different types, so one is cast to the base and the other converts to
    // it. The handle to the base then serves both characters.
    const engine::handle<game::npc> n = c.id == game::npc_id_pirkle
                                            ? static_cast<game::npc*>(w.place<game::npc_pirkle>(c.id, c.created_at).get())
                                            : w.place<game::npc_eatstherats>(c.id, c.created_at).get();
    ASSERT_TRUE(n);
    // Differs from the creation row in the reminder case alone: that Pirkle is made under 3 and
    // finds 4 when the talk opens. In the other cases this writes back the same number.
    global.npc_grid[static_cast<std::size_t>(c.id)].phase = c.row_at_talk;
    EXPECT_FALSE(w.saved());
    w.talk(*n.get());
    // Still on the first line, so whatever the next checks find was done as the talk opened and
    // not by reading through it.
    EXPECT_EQ(global.dialogue_step, 0);
    EXPECT_TRUE(global.abilities_grid[c.ability].owned);
    EXPECT_TRUE(w.p->*c.flag);
    EXPECT_EQ(w.ability_pages(c.page), 1);
    EXPECT_TRUE(w.saved()) << "saved before the first line is shown";

    // Once the talk has moved his row on, the reminder teaches nothing. (A reminder leaves the
    // row at the map talk's, so the next one would teach again, to the same end.)
    if (c.created_at != c.row_at_talk) return;
    w.finish_conversation();
    // Leaves time for the end of the talk to move the row on, for example from 4 to 5 for Pirkle.
    w.step(12);
    ASSERT_TRUE(n);
    ASSERT_EQ(global.npc_grid[static_cast<std::size_t>(c.id)].phase, c.row_at_talk + 1);
    // Ability and flag are cleared but the page stays in the list. A second lesson would therefore
    // show either as a flag set again or as a page count of 2.
    global.abilities_grid[c.ability].owned = false;
    w.p->*c.flag = false;
    w.talk(*n.get());
    EXPECT_FALSE(global.abilities_grid[c.ability].owned);
    EXPECT_FALSE(w.p->*c.flag);
    EXPECT_EQ(w.ability_pages(c.page), 1);
}

INSTANTIATE_TEST_SUITE_P(
    chars_reward, chars_reward,
    ::testing::Values(reward_case{"pirkle_dash_after_the_map", game::npc_id_pirkle, room::pedlar_pass_2, 4, 4,
                                  game::ability_aerial_dodge, &game::player_record::have_aerial_dodge, 10},
                      reward_case{"pirkle_reminder_once_the_map_is_found", game::npc_id_pirkle, room::pedlar_pass_2, 3,
                                  4, game::ability_aerial_dodge, &game::player_record::have_aerial_dodge, 10},
                      reward_case{"eatstherats_jump_after_the_eyesor", game::npc_id_eatstherats, room::glutton_field_6,
                                  5, 5, game::ability_aerial_jump, &game::player_record::have_aerial_jump, 11}),
    case_name<reward_case>);

TEST(chars_reward_forced, a_forced_talk_teaches_nothing) {
    rules_world w(room::graves_giants_11);
    // Made under row 6, which gives him the farewell. The row is changed afterwards, so the
    // instance and the table disagree when the talk begins.
    const auto n = w.place<game::npc_pirkle>(game::npc_id_pirkle, 6, 600);
    ASSERT_TRUE(n);
    global.npc_grid[game::npc_id_pirkle].phase = 4;   // as if the row still held the map talk
    // One pixel inside the forcing distance, and no key is pressed, so the talk can only open by
    // itself.
    w.place_at_gap(*n.get(), 59);
    ASSERT_TRUE(w.step_until(3, [] { return global.in_dialogue; })) << "his farewell is forced within 60 px";
    EXPECT_FALSE(global.abilities_grid[game::ability_aerial_dodge].owned);
    EXPECT_EQ(w.ability_pages(10), 0);
}

// ---- Pirkle's departure ----

TEST(chars_pirkle, after_his_farewell_and_on_every_later_creation_he_leaves_through_a_portal) {
    {
        // This world has its own block so that it is destroyed before the second one is built, as
        // both work on the same global state.
        rules_world w(room::graves_giants_11);
        const auto n = w.place<game::npc_pirkle>(game::npc_id_pirkle, 6, 600);
        w.place_at_gap(*n.get(), 40);
        ASSERT_TRUE(w.step_until(3, [] { return global.in_dialogue; }));
        EXPECT_TRUE(w.holds_page(17));
        w.finish_conversation();
        EXPECT_TRUE(w.step_until(12, [&] { return !n; })) << "gone once the farewell is saved as 7";
        EXPECT_EQ(global.npc_grid[game::npc_id_pirkle].phase, 7);
        EXPECT_TRUE(engine::instance_find<game::effect_portal>());
    }
    rules_world w(room::graves_giants_0);
    // Set before he is made; otherwise he could be gone before the checks for the paused frames.
    global.game_paused = true;
    const auto n = w.place<game::npc_pirkle>(game::npc_id_pirkle, 7, 600);
    ASSERT_TRUE(n) << "his room at phase 7";
    // Copied now, because he no longer exists when the portal's place is compared with his.
    const double x = n->x, y = n->y;
    w.step(2);
    EXPECT_TRUE(n) << "not while paused";
    global.game_paused = false;
    w.step();
    EXPECT_FALSE(n) << "his first unpaused frame";
    const game::effect_portal* portal = engine::instance_find<game::effect_portal>();
    ASSERT_TRUE(portal);
    EXPECT_DOUBLE_EQ(portal->x, x);
    EXPECT_DOUBLE_EQ(portal->y, y);
}

// ---- The big man ----

struct bigman_case {
    std::string name;
    int room, stored;
    bool night, king_alive;
    bool present;
    // The rows without him hold 0 here as a filler; it is not compared.
    int phase;        // the instance's, when present
    int stored_after;
};

class chars_bigman_presence : public ::testing::TestWithParam<bigman_case> {};

TEST_P(chars_bigman_presence, waits_on_the_bluff_only_at_night_and_at_the_farm_only_after_the_king) {
    const bigman_case& c = GetParam();
    rules_world w(c.room);
    global.world_night = c.night;
    global.uniques_grid[game::unique_king].present = c.king_alive;
    const auto n = w.place<game::npc_bigman>(game::npc_id_bigman, c.stored);
    // One frame is run before looking, so a removal during the first step counts as absence too.
    w.step();
    ASSERT_EQ(static_cast<bool>(n), c.present);
    if (n) {
        EXPECT_EQ(n->npc_phase, c.phase);
    }
    EXPECT_EQ(global.npc_grid[game::npc_id_bigman].phase, c.stored_after);
    EXPECT_FALSE(w.saved()) << "the farm move is stored by the end of its talk";
}

// The farm needs both conditions. Row 5 with the king gone gives phase 6 and moves the row to 6;
// row 5 with the king alive leaves the farm empty and the row at 5; row 4 leaves it empty even
// though the king is gone.
INSTANTIATE_TEST_SUITE_P(
    chars_bigman_presence, chars_bigman_presence,
    ::testing::Values(bigman_case{"bluff_by_day", room::sponger_bluff_10, 4, false, true, false, 0, 4},
                      bigman_case{"bluff_by_night", room::sponger_bluff_10, 4, true, true, true, 4, 4},
                      bigman_case{"farm_after_the_king", room::farm_8, 5, false, false, true, 6, 6},
                      bigman_case{"farm_while_the_king_reigns", room::farm_8, 5, false, true, false, 0, 5},
                      bigman_case{"farm_before_his_valley_talk", room::farm_8, 4, false, false, false, 0, 4}),
    case_name<bigman_case>);

TEST(chars_bigman, his_first_forced_talk_sends_pirkle_to_the_woods_and_every_talk_spares_the_pigman) {
    rules_world w(room::pedlar_pass_6);
    // A starting value other than 6, so that the move made by the first meeting can be seen.
    global.npc_grid[game::npc_id_pirkle].phase = 2;
    const auto n = w.place<game::npc_bigman>(game::npc_id_bigman, 0);
    w.place_at_gap(*n.get(), 60);
    ASSERT_TRUE(w.step_until(3, [] { return global.in_dialogue; }));
    EXPECT_EQ(global.npc_grid[game::npc_id_pirkle].phase, 6);
    EXPECT_FALSE(global.uniques_grid[game::unique_pigman].present);
    w.finish_conversation();
    w.step(12);
    ASSERT_EQ(global.npc_grid[game::npc_id_bigman].phase, 1);
    // Both results of the first talk are undone, so the second talk has to show by itself which of
    // them it repeats.
    global.npc_grid[game::npc_id_pirkle].phase = 2;
    global.uniques_grid[game::unique_pigman].present = true;
    w.talk(*n.get());
    EXPECT_EQ(global.dialogue_line_sum, 1) << "his reminder, by the prompt";
    EXPECT_FALSE(global.uniques_grid[game::unique_pigman].present);
    EXPECT_EQ(global.npc_grid[game::npc_id_pirkle].phase, 2) << "only the forced first meeting moves Pirkle";
}

// ---- Eats-the-rats ----

TEST(chars_eatstherats, is_absent_while_flereghan_lives_even_in_the_room_of_his_phase) {
    for (const bool flereghan : {true, false}) {
        rules_world w(room::astray_caverns_1);
        global.uniques_grid[game::unique_flereghan].present = flereghan;
        const auto n = w.place<game::npc_eatstherats>(game::npc_id_eatstherats, 0, 600);
        // The handle is empty while Flereghan lives, so it must be tested before it is
        // dereferenced.
        if (n) w.place_at_gap(*n.get(), 60);
        w.step();
        EXPECT_EQ(static_cast<bool>(n), !flereghan) << flereghan;
        EXPECT_EQ(global.in_dialogue, !flereghan) << "his first meeting is forced";
    }
}

// ---- Pierre's body ----

TEST(chars_dead_pierre, lies_there_only_while_pierre_s_row_is_three) {
    // The rows on both sides of 3 show that the body neither comes early nor stays late.
    for (const int row : {2, 3, 4}) {
        rules_world w(room::mergont_7);
        // Set directly and not through `place`, because the row that decides is Pierre's and not
        // one belonging to the body.
        global.npc_grid[game::npc_id_pierre].phase = row;
        const engine::handle<game::dead_pierre> body = w.make<game::dead_pierre>(640, floor_top - npc_feet);
        // Ten frames give a running animation time to leave the expected picture, so the index
        // check below means that it is held.
        w.step(10);
        ASSERT_EQ(static_cast<bool>(body), row == 3) << row;
        if (body) {
            EXPECT_EQ(body->sprite_index, game::spr_pierre_dying);
            EXPECT_DOUBLE_EQ(body->image_index, game::dead_pierre_frame) << "still";
        }
    }
}

// ---- The fox's idles ----

TEST(chars_fox_idle, the_table_s_idle_is_the_drawing_s_except_the_fox_whose_first_idle_it_is) {
    for (const game::npc_sprites& s : game::npc_sprite_rows()) {
        const game::npc_character* c = game::find_npc_character(s.id);
        // Must stop the test here, since the pointer is dereferenced in both branches below.
        ASSERT_NE(c, nullptr) << s.id;
        if (s.id == game::npc_id_fox) {
            // Both numbers are written out, so a change to either table fails here, even one that
            // would make the two agree.
            EXPECT_EQ(c->idle_animation, 163);
            EXPECT_EQ(s.idle, 1463);
        } else {
            EXPECT_EQ(c->idle_animation, s.idle) << s.id;
        }
    }
}

}  // namespace
