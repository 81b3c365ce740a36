// The story characters' parent: creation by phase and room, the page of each talk's row, the phase
// moves at creation, the talk prompt and the conversation from start to saved advance, the
// movement step, the strike windows and the parried stun, and the first three characters' words
// in data/text/npc_conversations.json against the shape the game fixes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include "engine/draw.hpp"
#include "engine/queries.hpp"
#include "game/camera_overlay/sign_box.hpp"
#include "game/camera_overlay/camera.hpp"
#include "game/enemies/enemy_record.hpp"
#include "game/enemies/hitboxes.hpp"
#include "game/game_state/room_ids.hpp"
#include "game/game_state/tables.hpp"
#include "game/game_state/texts.hpp"
#include "game/npcs/npc_characters.hpp"
#include "game/npcs/npc_step.hpp"
#include "game/npcs/story_characters.hpp"
#include "game/world/traps_props/platforms.hpp"
#include "npc_test_world.hpp"

namespace {

namespace room = game::room;
using game::global;

using npc_test::floor_top;
using npc_test::npc_feet;

// A test character: any id, with a hook that runs ahead of the parent's step.
class test_npc : public game::npc {
public:
    REDCAPE_OBJECT(test_npc, game::npc)
    static inline int next_id = game::npc_id_pirkle;
    // What the last creation left, readable after a removal.
    static inline int created_phase = -1, created_page = -1;
    // Runs at the head of every step once assigned. It is empty during creation, since a test can
    // only set it on the handle it gets back, so it cannot influence what on_create does.
    std::function<void(test_npc&)> before;
    // The index has to be set before the parent's creation, which works out the phase and the page
    // for that character. Both results are then copied to statics, because the parent may remove
    // the instance and leave the test an empty handle with nothing to read.
    void on_create() override {
        my_npc_index = next_id;
        npc::on_create();
        created_phase = npc_phase;
        created_page = write_journal;
    }
    // The hook goes first so that values it writes are the ones the parent's step works with in
    // the same frame.
    void on_step() override {
        if (before) before(*this);
        npc::on_step();
    }
};

struct npc_world : npc_test::npc_test_world {
    explicit npc_world(int room_id = room::sponger_bluff_0) : npc_test_world(room_id) {}

    // Makes a character whose feet stand at `feet`. The handle is empty when the character removed
    // itself during creation, so tests of a phase that may not belong to the room must check it
    // before use. `next_id` matters only to test_npc; another T brings its own index.
    template <class T = test_npc>
    engine::handle<T> npc(int id, int phase, double x = 600, double feet = floor_top) {
        // The stored phase is written before the instance is made because creation starts from the
        // grid, not from an argument.
        global.npc_grid[static_cast<std::size_t>(id)].phase = phase;
        test_npc::next_id = id;
        return make<T>(x, feet - npc_feet);
    }
};

// gtest accepts only letters, digits and underscores in these names and wants them unique within a
// suite, so each case's `name` must keep to that.
template <class Case>
std::string case_name(const ::testing::TestParamInfo<Case>& i) {
    return i.param.name;
}

// ---- Creation by phase and room ----

struct creation_case {
    std::string name;
    int id;
    int room;
    int stored;        // the phase in `npc_grid` on entry
    // Whether the handle still holds an instance once creation is over.
    bool stays;
    // Can differ from `stored_after`: a character may play one phase higher than the grid records,
    // as in the rows with stored 2 playing 3.
    int phase;         // the instance's phase after creation
    int stored_after;  // `npc_grid` after creation
    bool saves;
    // The value of `write_journal`; 0 stands for no page.
    int page;
};

class npc_creation : public ::testing::TestWithParam<creation_case> {};

// The phase and page are read from test_npc's statics rather than through the handle, which is
// empty in the rows where `stays` is false.
TEST_P(npc_creation, keeps_only_the_instance_of_its_phases_room_and_moves_the_listed_phases) {
    const creation_case& c = GetParam();
    npc_world w(c.room);
    const auto n = w.npc(c.id, c.stored);
    EXPECT_EQ(static_cast<bool>(n), c.stays);
    EXPECT_EQ(test_npc::created_phase, c.phase);
    EXPECT_EQ(test_npc::created_page, c.page) << "the page is picked even by a removed instance";
    EXPECT_EQ(global.npc_grid[static_cast<std::size_t>(c.id)].phase, c.stored_after);
    EXPECT_EQ(w.saved(), c.saves);
}

// Two kinds of move are covered. Pirkle stored at 5 becomes 6 in both the grid and the instance
// and the game is saved, even in the pass, where he is then removed. Eats-the-rats stored at 2
// plays 3 in the field while the grid keeps 2 and nothing is saved, so in the caverns the same
// stored 2 still plays as 2.
INSTANTIATE_TEST_SUITE_P(
    npc_creation, npc_creation,
    ::testing::Values(
        creation_case{"pirkle_met_on_the_bluff", game::npc_id_pirkle, room::sponger_bluff_0, 0, true, 0, 0, false, 7},
        creation_case{"pirkle_not_yet_in_the_pass", game::npc_id_pirkle, room::pedlar_pass_2, 0, false, 0, 0, false, 7},
        creation_case{"pirkle_after_the_beetle_leaves_the_pass", game::npc_id_pirkle, room::pedlar_pass_2, 5, false, 6, 6, true, 17},
        creation_case{"pirkle_after_the_beetle_waits_in_the_woods", game::npc_id_pirkle, room::graves_giants_11, 5, true, 6, 6, true, 17},
        creation_case{"bigman_at_one_moves_on_and_is_gone", game::npc_id_bigman, room::pedlar_pass_6, 1, false, 2, 2, true, 21},
        creation_case{"eatstherats_stored_two_plays_three_in_the_field", game::npc_id_eatstherats, room::glutton_field_6, 2, true, 3, 2, false, 24},
        creation_case{"eatstherats_stored_two_elsewhere_stays_two", game::npc_id_eatstherats, room::astray_caverns_10, 2, true, 2, 2, false, 0},
        creation_case{"eatstherats_stored_six_plays_seven_in_the_castle", game::npc_id_eatstherats, room::castle_2, 6, true, 7, 6, false, 70},
        creation_case{"eatstherats_not_in_the_castle_at_five", game::npc_id_eatstherats, room::castle_2, 5, false, 5, 5, false, 0}),
    case_name<creation_case>);

TEST(npc_create, builds_the_record_the_voice_and_both_tables_of_the_character) {
    npc_world w(room::astray_caverns_1);
    global.uniques_grid[game::unique_flereghan].present = false;   // he hides while Flereghan lives
    // Uses the real character class instead of test_npc, so the character's own creation is what
    // fills the fields checked below.
    const auto n = w.npc<game::npc_eatstherats>(game::npc_id_eatstherats, 0);
    ASSERT_TRUE(n);
    EXPECT_EQ(n->my_health, 5);
    EXPECT_EQ(n->my_animation, 1441);
    EXPECT_EQ(n->phase_sum, 20);
    EXPECT_EQ(n->text_color, 32768);
    EXPECT_EQ(n->text_sound, (std::vector<int>{57, 227, 62}));
    // With three sounds the value is 2, which matches the last index of `text_sound` and not its
    // count.
    EXPECT_EQ(n->sound_sum, 2);
    ASSERT_EQ(n->npc_dialogue.size(), 20u);
    ASSERT_EQ(n->phase_location.size(), 20u);
    // The two tables end at different phases: 0 to 8 have lines, while 0 to 10 have a room. Phases
    // 9 and 10 therefore have a place but nothing to say, and 11 to 19 have neither.
    for (int k = 0; k < 20; ++k) {
        const auto& row = n->npc_dialogue[static_cast<std::size_t>(k)];
        EXPECT_EQ(row.line_count > 0, k <= 8) << k;
        EXPECT_EQ(row.focus, k <= 8 ? 3 : 0) << k;
        EXPECT_FALSE(row.hostile) << k;
        EXPECT_EQ(n->phase_location[static_cast<std::size_t>(k)].room != game::no_phase_room, k <= 10) << k;
    }
    EXPECT_EQ(n->phase_location[9].room, room::graves_giants_0);
    EXPECT_TRUE(n->my_direction == "left" || n->my_direction == "right");
}

// ---- The prompt and the conversation ----

struct prompt_case {
    std::string name;
    double gap;
    bool in_dialogue, aggressive, dead;
    bool shown;
    // Kept last with a default so that the rows which don't concern the hero's health can leave it
    // out.
    bool hero_dead = false;   // the parent's own condition
};

class npc_prompt : public ::testing::TestWithParam<prompt_case> {};

TEST_P(npc_prompt, shows_within_fifty_px_for_a_peaceful_living_character_while_no_talk_runs) {
    const prompt_case& c = GetParam();
    npc_world w;
    const auto n = w.npc(game::npc_id_pirkle, 1);
    w.place_at_gap(*n.get(), c.gap);
    // The conditions are set from the hook, inside the frame, so that the parent's step meets
    // exactly these values whatever ran earlier in it. The captures are references, which is fine
    // as long as the hook is only run while `c` and `w` are in scope.
    n->before = [&](test_npc& me) {
        me.aggressive = c.aggressive;
        if (c.dead) me.my_health = 0;
        if (c.hero_dead) w.p->my_health = 0;
        global.in_dialogue = c.in_dialogue;
    };
    w.step();
    EXPECT_EQ(n->show_prompt, c.shown);
}

// 50 and 51 pin the limit as inclusive. The rows at gap 10 lie well inside the range, so each of
// them is hidden by its one changed condition and not by distance.
INSTANTIATE_TEST_SUITE_P(npc_prompt, npc_prompt,
                         ::testing::Values(prompt_case{"at_fifty", 50, false, false, false, true},
                                           prompt_case{"beyond_fifty", 51, false, false, false, false},
                                           prompt_case{"touching", 0, false, false, false, true},
                                           prompt_case{"while_a_talk_runs", 10, true, false, false, false},
                                           prompt_case{"aggressive", 10, false, true, false, false},
                                           prompt_case{"no_health", 10, false, false, true, false},
                                           prompt_case{"hero_dead", 10, false, false, false, false, true}),
                         case_name<prompt_case>);

TEST(npc_talk, start_fills_the_globals_locks_the_hero_adds_the_page_and_the_advance_saves_ten_frames_on) {
    npc_world w;
    const auto n = w.npc(game::npc_id_pirkle, 0);
    w.place_at_gap(*n.get(), 20);
    // One step lets the prompt come up before the button is tapped.
    w.step();
    ASSERT_TRUE(n->show_prompt);
    w.tap(w.interact);
    // Allows up to 5 frames for the tap to take effect; the ASSERT after it stops the test if no
    // talk began, since the checks below would then read stale globals.
    w.step_until(5, [] { return global.in_dialogue; });
    ASSERT_TRUE(global.in_dialogue);
    EXPECT_EQ(global.dialogue_actor.id, n.id);
    EXPECT_EQ(global.dialogue_line_sum, 23);
    EXPECT_EQ(global.dialogue_text, n->npc_dialogue[0].lines);
    EXPECT_EQ(global.dialogue_speaker.size(), 23u);
    EXPECT_EQ(global.dialogue_color, 32768);
    EXPECT_FALSE(global.control);
    EXPECT_TRUE(w.holds_page(7));
    w.step(5);
    EXPECT_FALSE(w.p->can_move) << "the camera holds the hero 5 frames after the start";

    // Ending the talk only marks the advance as due: `can_add_phase` is set, but the phase and the
    // save wait for the hero's release.
    w.finish_conversation();
    EXPECT_TRUE(n->can_add_phase);
    EXPECT_FALSE(n->aggressive);
    EXPECT_FALSE(w.saved());
    // Nine steps leave the phase at 0 and the tenth moves it to 1, so the delay is pinned to the
    // exact frame.
    w.step(9);
    EXPECT_EQ(n->npc_phase, 0);
    w.step();
    EXPECT_EQ(n->npc_phase, 1);
    EXPECT_EQ(global.npc_grid[game::npc_id_pirkle].phase, 1);
    EXPECT_TRUE(w.saved());
    EXPECT_TRUE(global.control);
}

// A talk adds the page of the row it starts: a phase reached within the visit adds its own,
// a reminder none.
TEST(npc_talk, each_start_takes_the_page_of_its_own_row) {
    npc_world w;
    const auto n = w.npc(game::npc_id_pirkle, 1);
    w.place_at_gap(*n.get(), 20);
    // Only the instance is moved; the page picked at creation was for phase 1. Finding page 29
    // after the start shows that the start picks the page again from the current phase.
    n->npc_phase = 2;   // moved within the visit, as the characters' own objects do
    w.step();
    w.tap(w.interact);
    w.step_until(5, [] { return global.in_dialogue; });
    ASSERT_TRUE(global.in_dialogue);
    EXPECT_EQ(n->write_journal, 29);
    EXPECT_TRUE(w.holds_page(29));
    w.finish_conversation();
    // Twelve frames cover the ten-frame delay before the advance, with two to spare.
    w.step(12);
    ASSERT_EQ(n->npc_phase, 3);
    w.tap(w.interact);
    w.step_until(5, [] { return global.in_dialogue; });
    ASSERT_TRUE(global.in_dialogue);
    EXPECT_EQ(n->write_journal, 0) << "the reminder adds no page";
}

TEST(npc_talk, a_reminder_changes_nothing_and_plays_again) {
    npc_world w;
    const auto n = w.npc(game::npc_id_pirkle, 1);
    w.place_at_gap(*n.get(), 20);
    for (int talk = 0; talk < 2; ++talk) {
        // On the first pass this gives the prompt time to show; on the second it adds to the wait
        // after the last talk, so that the hero is released and can start another.
        w.step(12);
        w.tap(w.interact);
        ASSERT_TRUE(w.step_until(5, [] { return global.in_dialogue; })) << talk;
        EXPECT_EQ(global.dialogue_line_sum, 1);
        w.finish_conversation();
        w.step(12);
        EXPECT_EQ(n->npc_phase, 1);
        EXPECT_FALSE(w.saved());
    }
}

TEST(npc_talk, nothing_starts_while_paused_and_the_prompt_keeps_its_value) {
    npc_world w;
    const auto n = w.npc(game::npc_id_pirkle, 1);
    w.place_at_gap(*n.get(), 20);
    w.step();
    ASSERT_TRUE(n->show_prompt);
    global.game_paused = true;
    // Far beyond the 50 px range, so a step that still worked out the prompt would turn it off. It
    // staying true shows that the pause skips that work.
    w.place_at_gap(*n.get(), 300);
    w.tap(w.interact);
    w.step(3);
    EXPECT_TRUE(n->show_prompt);
    EXPECT_FALSE(global.in_dialogue);
}

TEST(npc_talk, an_actor_gone_before_the_release_advances_nothing_and_saves_nothing) {
    npc_world w;
    const auto n = w.npc(game::npc_id_pirkle, 0);
    w.place_at_gap(*n.get(), 20);
    w.step();
    w.tap(w.interact);
    ASSERT_TRUE(w.step_until(5, [] { return global.in_dialogue; }));
    w.finish_conversation();
    // Destroyed after the last line but before the ten-frame delay runs out, so the advance finds
    // its actor gone when it falls due.
    engine::instance_destroy(*n.get());
    w.step(12);
    EXPECT_EQ(global.npc_grid[game::npc_id_pirkle].phase, 0);
    EXPECT_FALSE(w.saved());
    EXPECT_TRUE(global.control) << "the hero is still released";
}

// The prompt glyph drawn this frame 48 px above the character, or not.
bool prompt_drawn(const game::npc_record& n) {
    for (const engine::draw_command& c : engine::frame_draws().commands)
        if (c.what == engine::draw_command::kind::sprite && c.a == game::interact_prompt_glyph() && c.x1 == n.x &&
            c.y1 == n.y - 48)
            return true;
    return false;
}

TEST(npc_draw, while_paused_the_animation_stands_still_fully_opaque_and_no_prompt_is_drawn) {
    npc_world w;
    const auto n = w.npc(game::npc_id_pirkle, 1);
    w.place_at_gap(*n.get(), 20);
    w.step(3);
    ASSERT_TRUE(n->show_prompt);
    EXPECT_TRUE(prompt_drawn(*n.get()));
    global.game_paused = true;
    // A half-faded value set by hand, so that the alpha of 1 found later must come from the paused
    // drawing.
    n->image_alpha = 0.5;
    // One step lets the pause take hold before the frame is noted; only the five steps after it
    // have to leave the index alone.
    w.step();
    const double frozen = n->image_index;
    w.step(5);
    EXPECT_EQ(n->image_index, frozen);
    EXPECT_EQ(n->image_alpha, 1);
    EXPECT_EQ(n->image_speed, 0);
    // The flag and the glyph part ways here: the flag keeps its value through the pause, and the
    // drawing leaves the glyph out by itself.
    EXPECT_TRUE(n->show_prompt);
    EXPECT_FALSE(prompt_drawn(*n.get()));
}

// ---- The movement step ----

TEST(npc_step, a_character_above_the_ground_falls_and_lands_flush_showing_the_fall_only_if_it_can_jump) {
    struct where {
        int id, room, phase;
    };
    for (const where c : {where{game::npc_id_pirkle, room::sponger_bluff_0, 0}, where{game::npc_id_bigman, room::farm_8, 6}}) {
        const int id = c.id;
        npc_world w(c.room);
        const auto n = w.npc(id, c.phase, 600, floor_top - 200);
        ASSERT_TRUE(n);
        bool fell = false;
        double top_speed = 0;
        // The cap of 7 px a frame makes a fall of 200 px last at least 29 frames, so 120 leaves
        // ample time to land. The state is sampled after every step because it is idle again by
        // the end.
        for (int k = 0; k < 120; ++k) {
            w.step();
            top_speed = std::max(top_speed, n->v_speed);
            fell |= n->my_state == game::enemy_falling;
        }
        EXPECT_EQ(fell, id == game::npc_id_pirkle) << id;
        EXPECT_LE(top_speed, 7);
        // Together with the next check this puts the feet within the last pixel above the floor:
        // never inside it, and less than 1 px off it.
        EXPECT_LE(n->bbox_bottom(), floor_top) << id;
        EXPECT_GT(n->bbox_bottom(), floor_top - 1) << id;
        EXPECT_EQ(n->v_speed, 0);
        EXPECT_EQ(n->my_state, game::enemy_idle);
    }
}

struct rise_case {
    std::string name;
    double rise;
    bool climbs;
};
class npc_rises : public ::testing::TestWithParam<rise_case> {};

TEST_P(npc_rises, walks_up_one_or_two_px_and_stops_at_three) {
    const rise_case& c = GetParam();
    npc_world w;
    // The height grows by the same amount as the top is raised, so the block's bottom stays at
    // floor_top + 64 in every case.
    w.block(640, floor_top - c.rise, 400, 64 + c.rise);
    const auto n = w.npc(game::npc_id_pirkle, 1, 600);
    w.step(3);
    // Pushes at 2 px a frame for 40 frames, enough for 80 px: from 600 to 680 if nothing stops it.
    // A blocked character halts with its front edge at the step, so its x stays short of 640.
    n->before = [](test_npc& me) { me.h_speed = 2; };
    w.step(40);
    EXPECT_EQ(n->x > 640, c.climbs);
    if (c.climbs) EXPECT_DOUBLE_EQ(n->bbox_bottom(), floor_top - c.rise);
    else EXPECT_DOUBLE_EQ(n->bbox_bottom(), floor_top);
}

INSTANTIATE_TEST_SUITE_P(npc_rises, npc_rises,
                         ::testing::Values(rise_case{"one_px", 1, true}, rise_case{"two_px", 2, true},
                                           rise_case{"three_px", 3, false}),
                         case_name<rise_case>);

TEST(npc_step, a_peaceful_character_faces_the_hero_never_moves_and_rides_a_platform) {
    npc_world w;
    const auto n = w.npc(game::npc_id_pirkle, 1, 600);
    w.step(3);
    EXPECT_EQ(n->my_direction, "left");
    w.p->x = 900;
    w.step();
    EXPECT_EQ(n->my_direction, "right");
    EXPECT_EQ(n->x, 600);

    auto* plat = w.piece<game::platform_horizontal>(560, floor_top - 100, 96, 16);
    // The platform moves 1 px a frame, so one step should carry the character from 600 to 601
    // although it has no walking speed of its own.
    plat->my_speed = 1;
    n->x = 600;
    n->y = floor_top - 100 - npc_feet;
    // Clears any fall speed so that the character starts the frame at rest on the platform's top.
    n->v_speed = 0;
    w.step();
    EXPECT_EQ(n->x, 601);
}

TEST(npc_step, noticing_needs_the_hero_in_sight_and_only_an_aggressive_character_attacks_once_its_count_runs_out) {
    for (const bool walled : {false, true}) {
        npc_world w;
        const auto n = w.npc(game::npc_id_pirkle, 1, 300);
        if (walled) w.block(200, floor_top - 200, 16, 200);
        // Longer than the 30 frames that noticing takes, so the walled case fails to notice
        // because of the wall and not for lack of time.
        w.step(40);
        EXPECT_EQ(n->aware, !walled) << "a wall between blocks noticing";
        EXPECT_FALSE(n->attack) << "a peaceful character never attacks";
    }
    npc_world w;
    const auto n = w.npc(game::npc_id_pirkle, 1, 300);
    w.place_at_gap(*n.get(), 5);
    n->aggressive = true;
    // -1 means not yet seen. Each holds the loop index of the first frame it happened, counted
    // from 0, so the 30th step is 29 and the attack comes at 49. The limit of 120 ends the loop if
    // no attack ever starts.
    int noticed = -1, struck = -1;
    for (int k = 0; k < 120 && struck < 0; ++k) {
        w.step();
        if (n->aware && noticed < 0) noticed = k;
        if (n->attack) struck = k;
    }
    ASSERT_GE(noticed, 0);
    // 30 frames in sight to notice, then the 20 of the attack count.
    EXPECT_EQ(noticed, 29);
    EXPECT_EQ(struck, noticed + 20);
}

TEST(npc_step, with_no_parry_health_left_a_character_flashes_at_once_then_every_sixty_frames) {
    npc_world w;
    const auto n = w.npc(game::npc_id_pirkle, 1, 300);
    w.step();
    n->parry_health = 0;
    w.step();
    EXPECT_NEAR(n->flash_alpha, 0.95, 1e-9);
    // The flash falls from 0.95 to 0 over 19 frames, 0.05 a frame. The first flash is frame 1, it
    // is gone by frame 20, frame 60 is still dark and frame 61 flashes again.
    w.step(19);
    EXPECT_NEAR(n->flash_alpha, 0, 1e-9);
    w.step(40);
    EXPECT_LT(n->flash_alpha, 1e-9);
    w.step();
    EXPECT_NEAR(n->flash_alpha, 0.95, 1e-9) << "sixty frames after the first";
    // Set right after a fresh flash, when a normal fade would give about 0.90; an exact 0 shows
    // that the stun cuts the flash off.
    n->parried = true;
    w.step();
    EXPECT_EQ(n->flash_alpha, 0) << "no flash while parried";
}

// ---- The drawing's action frames ----

TEST(npc_draw, an_attack_strikes_inside_its_window_then_ends_and_the_parried_stun_lasts_81_frames) {
    npc_world w;
    const auto n = w.npc(game::npc_id_pirkle, 1, 600);
    w.place_at_gap(*n.get(), 300);
    w.step(2);
    // Starts the attack directly, so that neither noticing nor the attack count has to run first
    // and the character can stay peaceful.
    n->attack = true;
    std::set<std::int64_t> blows;
    std::set<double> strike_frames;
    int frames = 0;
    for (; frames < 200 && (n->attack || frames == 0); ++frames) {
        // Read before the step, because the step moves the animation on; this is the frame the
        // blow was struck from.
        const double at = n->image_index;
        // Tells whether the attack animation was already playing before this step; otherwise `at`
        // would be an index into a different animation.
        const bool attacking = n->my_animation == 241;
        w.step();
        engine::for_each<game::hitbox_flat>([&](game::hitbox_flat& h) {
            // A hitbox may still exist on later frames, so its id is kept and it counts only on
            // the frame where it is first seen.
            if (!blows.insert(h.id()).second) return;
            EXPECT_EQ(h.my_parent.id, n.id);
            EXPECT_EQ(h.my_damage, 1);
            if (attacking) strike_frames.insert(at);
        });
    }
    EXPECT_FALSE(n->attack);
    EXPECT_EQ(n->my_state, game::enemy_idle);
    // The animation advances by quarters, which doubles hold exactly, so comparing the set for
    // equality is sound. A blow at 3.5 or 4.5 would fail it.
    EXPECT_EQ(strike_frames, (std::set<double>{3.75, 4.0, 4.25}));
    EXPECT_TRUE(n->can_move && n->can_cancel);

    n->parried = true;
    int stun = 0;
    w.step();
    // The step above counts as the first, and each turn adds one more, so `stun` ends as the
    // number of steps until `parried` cleared. The limit of 200 turns a stun that never ends into
    // a failed check instead of a hang.
    for (++stun; n->parried && stun < 200; ++stun) w.step();
    EXPECT_EQ(stun, 81);
    EXPECT_EQ(n->my_state, game::enemy_idle);
}

// ---- The words ----

TEST(npc_conversations, the_first_three_characters_lines_have_the_counts_and_speakers_the_code_fixes) {
    game::set_data_dir(REDCAPE_SOURCE_DIR "/data");
    std::string error;
    ASSERT_TRUE(game::load_npc_conversation_texts(error)) << error;
    int total = 0;
    for (const game::npc_phase_row& r : game::npc_phase_rows()) {
        if (r.who > game::npc_id_eatstherats) continue;   // the later characters have suites of their own
        const auto lines = game::npc_talk_lines(r.who, r.phase);
        // One letter for each line, so its length is the number of lines that the phase must have.
        const std::string letters = game::npc_speaker_letters(r);
        EXPECT_EQ(lines.size(), letters.size()) << r.who << " " << r.phase;
        // size() counts bytes, so a letter outside ASCII uses up more than one of the limit.
        for (const std::string& l : lines) EXPECT_LE(l.size(), game::npc_line_max);
        if (r.who <= game::npc_id_eatstherats) total += static_cast<int>(lines.size());
    }
    // 98 for Pirkle, 149 for the big man, 87 for Eats-the-rats.
    EXPECT_EQ(total, 334);
}

TEST(npc_conversations, a_file_of_the_wrong_shape_is_reported_and_placeholders_keep_the_shape) {
    const auto dir = std::filesystem::temp_directory_path() / "redcape-tests" / "npc_bad_text";
    std::filesystem::create_directories(dir / "text");
    {
        // The inner block closes the stream, which puts the text on disk before the loader reads
        // it.
        std::ofstream f(dir / "text" / "npc_conversations.json");
        f << R"({"conversations": [{"npc": "pirkle", "phase": 1, "lines": [{"speaker": "H", "text": "Hi"}]}]})";
    }
    game::set_data_dir(dir);
    std::string error;
    EXPECT_FALSE(game::load_npc_conversation_texts(error));
    EXPECT_NE(error.find("pirkle 1 line 0"), std::string::npos) << error;
    // This phase is absent from the bad file, yet it still has its 70 lines: a failed load leaves
    // every talk checked here at its fixed length, so code that walks the lines keeps working.
    EXPECT_EQ(game::npc_talk_lines(game::npc_id_bigman, 6).size(), 70u);
    // The data folder is a setting that outlives this test, so it is pointed back before the
    // temporary one is deleted.
    game::set_data_dir(REDCAPE_SOURCE_DIR "/data");
    std::filesystem::remove_all(dir);
}

}  // namespace
