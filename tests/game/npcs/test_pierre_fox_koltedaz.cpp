// Pierre, the fox and Koltedaz: creation by phase and room, Pierre's feather rule and target,
// the fox's silence after the closing talk, Koltedaz's pages within one visit, the knight's
// blow at a fractional speed, and their words against the shape the game fixes.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/audio.hpp"
#include "engine/queries.hpp"
#include "game/camera_overlay/camera.hpp"
#include "game/enemies/hitboxes.hpp"
#include "game/enemies/uniques/other_uniques.hpp"
#include "game/game_state/room_ids.hpp"
#include "game/game_state/tables.hpp"
#include "game/game_state/texts.hpp"
#include "game/npcs/npc_characters.hpp"
#include "game/npcs/fox_resurrection.hpp"
#include "game/npcs/pierre_fox_koltedaz.hpp"
#include "../player/hero_fixture.hpp"

namespace {

namespace room = game::room;
using game::global;

constexpr double floor_top = 600;
// Characters are created with their y this far above the floor line, here at 600 - 24 = 576.
constexpr double npc_feet = 24;

// Builds one room with a floor and a hero on it; a test then creates its character with `place`
// and drives it with `talk` and `finish_conversation`. All of them work on the program-wide
// `global`, so one world must be gone before the next is built.
struct journey_world : hero_test::hero_world {
    game::player* p = nullptr;
    explicit journey_world(int room_id) {
        game::set_data_dir(REDCAPE_SOURCE_DIR "/data");
        // The destructor wipes `global`, so each world has to build these tables again before it
        // creates anything.
        game::build_journal_tables(global);
        std::string error;
        EXPECT_TRUE(engine::sounds().load_file(REDCAPE_SOURCE_DIR "/data/sounds.json", error)) << error;
        enter(room(room_id, "journey_room", 4096, 1024));
        block(0, floor_top, 4000, 64);
        p = hero(100, floor_top);
        step();
    }
    // Without this reset, phases, held items or an open dialogue would carry over into the next
    // test, or into the next turn of a loop that builds several worlds.
    ~journey_world() { global = game::game_state{}; }

    // The row in `npc_grid` is written before the object is made, because creation reads it to
    // decide whether the character stays. The handle that comes back tests false when the
    // character removed itself.
    template <class T>
    engine::handle<T> place(int id, int phase, double x = 140) {
        global.npc_grid[static_cast<std::size_t>(id)].phase = phase;
        return make<T>(x, floor_top - npc_feet);
    }
    // Looks the page up by its text and wants exactly one copy, so a page added twice fails just
    // like one that is absent.
    bool holds_page(int page) const {
        const std::string& text = global.narrative_reference_array[static_cast<std::size_t>(page)];
        return std::count(global.narrative_array.begin(), global.narrative_array.end(), text) == 1;
    }
    // The dialogue may take up to five frames to open after the press. A failed ASSERT leaves only
    // this helper, and the calling test still runs on.
    void talk() {
        tap(interact);
        step_until(5, [] { return global.in_dialogue; });
        ASSERT_TRUE(global.in_dialogue);
    }
    // Presses guard once per line until the dialogue closes. Both loops are bounded at 400, so a
    // talk that never ends fails at the assertion below and does not hang the run.
    void finish_conversation() {
        for (int line = 0; global.in_dialogue && line < 400; ++line) {
            const game::camera* cam = engine::instance_find<game::camera>();
            // A line can be passed only once the camera reports `can_skip`, so the press waits for
            // that.
            for (int k = 0; k < 400 && cam && !cam->can_skip; ++k) step();
            tap(guard);
            step();
        }
        ASSERT_FALSE(global.in_dialogue);
        // The phase moves some frames after the dialogue closes, and callers read it as soon as
        // this returns.
        step(12);
    }
};

// ---- Pierre ----

struct pierre_case {
    std::string name;
    // `stored` is the phase in Pierre's row before creation; `phase` below is the one the instance
    // should have afterwards.
    int room, stored;
    bool feather, stays;
    int phase;
    bool targets;
};
class npc_pierre_creation : public ::testing::TestWithParam<pierre_case> {};

TEST_P(npc_pierre_creation, stands_in_his_phases_room_moves_to_the_feather_talk_and_targets_the_stalker_at_first) {
    const pierre_case& c = GetParam();
    journey_world w(c.room);
    global.inventory_grid[game::item_fragrant_feather].held = c.feather;
    const auto n = w.place<game::npc_pierre>(game::npc_id_pierre, c.stored);
    // In the wrong room he is already gone here, as with stored phase 3 in `graves_giants_5`, and
    // nothing is left to inspect.
    ASSERT_EQ(static_cast<bool>(n), c.stays);
    if (!n) return;
    EXPECT_EQ(n->npc_phase, c.phase);
    EXPECT_EQ(global.npc_grid[game::npc_id_pierre].phase, c.stored) << "the feather rule moves the instance only";
    EXPECT_EQ(n->my_target, c.targets ? &game::stalker_pierre::static_class() : nullptr);
    // The resting talk, phase 1, advances only if the feather was held at creation.
    EXPECT_EQ(n->npc_dialogue[1].add_phase, c.feather);
    EXPECT_EQ(n->text_sound, (std::vector<int>{39, 83, 174}));
}

// The feather changes the phase for stored 1 alone, which becomes 2; a stored 0 stays 0 even with
// the feather, so the first meeting cannot be skipped.
INSTANTIATE_TEST_SUITE_P(
    npc_pierre, npc_pierre_creation,
    ::testing::Values(pierre_case{"first_meeting", room::graves_giants_5, 0, false, true, 0, true},
                      pierre_case{"first_meeting_feather_held", room::graves_giants_5, 0, true, true, 0, true},
                      pierre_case{"resting", room::graves_giants_5, 1, false, true, 1, false},
                      pierre_case{"resting_feather_held", room::graves_giants_5, 1, true, true, 2, false},
                      pierre_case{"feather_talk", room::graves_giants_5, 2, true, true, 2, false},
                      pierre_case{"gone_to_the_mountain", room::graves_giants_5, 3, true, false, 3, false},
                      pierre_case{"on_the_road", room::northern_valley_2, 3, true, true, 3, false}),
    [](const auto& i) { return i.param.name; });

TEST(npc_pierre, with_the_feather_held_one_visit_runs_from_the_first_meeting_through_the_feather_talk) {
    journey_world w(room::graves_giants_5);
    // A stalker still marked present would suppress the prompt, and `talk` could not begin.
    global.uniques_grid[game::unique_stalker_pierre].present = false;
    global.inventory_grid[game::item_fragrant_feather].held = true;
    const auto n = w.place<game::npc_pierre>(game::npc_id_pierre, 0);
    w.step();
    w.talk();
    EXPECT_TRUE(w.holds_page(20));
    w.finish_conversation();
    ASSERT_EQ(n->npc_phase, 1);
    w.talk();
    // The feather was held at creation, so this resting talk advances from 1 to 2; without it he
    // would stay at 1.
    w.finish_conversation();
    ASSERT_EQ(n->npc_phase, 2);
    // A finished talk writes the row as well as the instance, unlike the feather rule at creation.
    EXPECT_EQ(global.npc_grid[game::npc_id_pierre].phase, 2);
    w.talk();
    EXPECT_TRUE(w.holds_page(44));
}

TEST(npc_pierre, his_reminder_without_the_feather_leaves_him_resting_and_no_prompt_while_the_stalker_lives_or_the_hero_is_down) {
    journey_world w(room::graves_giants_5);
    global.uniques_grid[game::unique_stalker_pierre].present = false;
    const auto n = w.place<game::npc_pierre>(game::npc_id_pierre, 1);
    w.step();
    w.talk();
    w.finish_conversation();
    EXPECT_EQ(n->npc_phase, 1);
    EXPECT_EQ(global.npc_grid[game::npc_id_pierre].phase, 1);
    // Only this flag changes, and the prompt answers to it on the next frame without the character
    // being made again.
    global.uniques_grid[game::unique_stalker_pierre].present = true;
    w.step();
    EXPECT_FALSE(n->show_prompt);
    // Unlike the others, the knight also keeps quiet for a fallen hero.
    global.uniques_grid[game::unique_stalker_pierre].present = false;
    w.step();
    ASSERT_TRUE(n->show_prompt);
    w.p->my_health = 0;
    w.step();
    EXPECT_FALSE(n->show_prompt);
}

// Created at his first meeting he notices, chases and strikes the stalker; at a later phase he
// has no foe and strikes nothing, though the stalker stands beside him.
TEST(npc_pierre, fights_the_stalker_only_when_created_at_his_first_meeting) {
    for (int phase : {0, 1}) {
        journey_world w(room::graves_giants_5);
        const auto n = w.place<game::npc_pierre>(game::npc_id_pierre, phase, 300);
        const auto stalker = w.make<game::stalker_pierre>(380, floor_top - 40);
        ASSERT_TRUE(n && stalker);
        const double health = stalker->my_health;
        bool struck = false;
        // Stops at the first blow. For phase 1 all 400 frames must pass without one.
        for (int k = 0; k < 400 && !struck; ++k) {
            w.step();
            // Matching the parent's id counts only blows struck by this Pierre.
            engine::for_each<game::hitbox_pierre>([&](game::hitbox_pierre& h) { struck |= h.my_parent.id == n.id; });
        }
        EXPECT_EQ(struck, phase == 0) << phase;
        if (phase == 0) {
            // The hitbox has only just appeared, so it gets three frames to do its damage. A
            // stalker already destroyed counts as hit too.
            w.step(3);
            EXPECT_TRUE(!stalker || stalker->my_health < health) << "the blow reaches the stalker";
        }
    }
}

// His blow lands once per attack even when the counter steps over 5 (4.9 to 5.15), as a speed
// that does not divide the frames makes it.
TEST(npc_pierre, his_strike_lands_once_when_the_counter_steps_over_five) {
    journey_world w(room::graves_giants_5);
    // At phase 1 he has no target, so the attack set by hand below is the only one that can run.
    const auto n = w.place<game::npc_pierre>(game::npc_id_pierre, 1, 800);
    w.step(2);
    n->attack = true;
    bool offset = false;
    std::set<std::int64_t> blows;
    // The attack flag clears itself when the animation is over, which ends the loop; 300 frames is
    // the limit.
    for (int k = 0; k < 300 && (n->attack || k == 0); ++k) {
        w.step();
        if (!offset && n->my_animation == 1534 && n->image_index > 1) {
            // Done once per attack, so that the frame counter goes past 5 without ever being equal
            // to it.
            n->image_index = 4.9;
            offset = true;
        }
        // Collecting ids in a set counts a hitbox that lives for several frames as one blow.
        engine::for_each<game::hitbox_pierre>([&](game::hitbox_pierre& h) { blows.insert(h.id()); });
    }
    EXPECT_TRUE(offset);
    EXPECT_FALSE(n->attack);
    EXPECT_EQ(blows.size(), 1u);
}

// ---- The fox ----

TEST(npc_fox, the_resurrection_fox_stands_only_at_the_edge_and_the_closing_fox_falls_silent_in_her_room) {
    {
        // Each block destroys its world, and with it resets `global`, before the next one is
        // built.
        journey_world w(room::graves_giants_0);
        EXPECT_FALSE(w.place<game::npc_fox_res>(game::npc_id_fox, 2));
    }
    {
        journey_world w(room::edge_11);
        const auto res = w.place<game::npc_fox_res>(game::npc_id_fox, 2);
        ASSERT_TRUE(res);
        w.step();
        EXPECT_TRUE(global.in_dialogue) << "the resurrection talk is forced";
    }
    journey_world w(room::northern_valley_5);
    const auto fox = w.place<game::npc_fox>(game::npc_id_fox, 4);
    ASSERT_TRUE(fox);
    w.step();
    ASSERT_TRUE(global.in_dialogue) << "the closing talk is forced";
    w.finish_conversation();
    // She stays in the room after the closing talk; only her prompt goes, so the press below opens
    // nothing.
    ASSERT_TRUE(fox);
    EXPECT_EQ(fox->npc_phase, 5);
    EXPECT_FALSE(fox->show_prompt);
    w.tap(w.interact);
    w.step(3);
    EXPECT_FALSE(global.in_dialogue);
}

// ---- Koltedaz ----

TEST(npc_koltedaz, stands_at_the_retreat_through_phase_three_then_in_his_quarters) {
    // Phases 0 to 3 must keep him here and 4 to 10 must remove him, each tried in a fresh world.
    for (int phase = 0; phase <= 10; ++phase) {
        journey_world a(room::swallower_3);
        EXPECT_EQ(static_cast<bool>(a.place<game::npc_koltedaz>(game::npc_id_koltedaz, phase)), phase <= 3) << phase;
    }
    journey_world b(room::amvrossos_11);
    EXPECT_TRUE(b.place<game::npc_koltedaz>(game::npc_id_koltedaz, 4));
}

TEST(npc_koltedaz, the_minotaur_contract_held_in_the_visit_of_the_reward_adds_its_own_page) {
    journey_world w(room::amvrossos_11);
    const auto n = w.place<game::npc_koltedaz>(game::npc_id_koltedaz, 6);
    w.step();
    w.talk();
    EXPECT_TRUE(w.holds_page(66));
    w.finish_conversation();
    // The same instance has moved on from 6 to 7, so the second talk needs no new entry into the
    // room.
    ASSERT_EQ(n->npc_phase, 7);
    w.talk();
    EXPECT_TRUE(w.holds_page(67));
    EXPECT_TRUE(w.holds_page(66)) << "each page once";
}

// ---- The words ----

TEST(npc_koltedaz, the_three_characters_lines_have_the_counts_and_speakers_the_code_fixes) {
    // No world is built in this test, so it sets the data directory itself before loading the
    // texts.
    game::set_data_dir(REDCAPE_SOURCE_DIR "/data");
    std::string error;
    ASSERT_TRUE(game::load_npc_conversation_texts(error)) << error;
    int total = 0;
    for (const game::npc_phase_row& r : game::npc_phase_rows()) {
        // The table holds other characters' rows too, and they must not enter the total.
        if (r.who != game::npc_id_pierre && r.who != game::npc_id_fox && r.who != game::npc_id_koltedaz) continue;
        const auto lines = game::npc_talk_lines(r.who, r.phase);
        // Each spoken line has one speaker letter, so the two counts have to agree in every row.
        EXPECT_EQ(lines.size(), game::npc_speaker_letters(r).size()) << r.who << " " << r.phase;
        // The comparison above sees only rows that exist; the total also notices a row that has
        // vanished altogether.
        total += static_cast<int>(lines.size());
    }
    // 48 for Pierre, 125 for the fox, 166 for Koltedaz.
    EXPECT_EQ(total, 339);
}

}  // namespace
