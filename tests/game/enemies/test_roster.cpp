// The roster foes: New Game+ replacement, the flee rules, block feedback, the blue mage's
// countdowns, the eyesor's ambience, journal pages, the red knight's end step, the red mage's
// area removal, the placement marker, the summoning portal, and placing them from a room file.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/random.hpp"
#include "engine/tiled.hpp"
#include "roster_fixture.hpp"
#include "game/enemies/roster/blocking_foes.hpp"
#include "game/enemies/roster/effect_portal_magus.hpp"
#include "game/enemies/roster/new_game_plus_foes.hpp"
#include "game/enemies/roster/plain_foes.hpp"
#include "game/enemies/roster/skirmish_foes.hpp"
#include "game/player/effects.hpp"
#include "game/story_front_end/narration.hpp"
#include "game/world/terrain/walls.hpp"

namespace {

using roster_test::foe_world;
using game::global;

// Joins the gtest fixture to foe_world, so a test body calls foe, hero, step and the other helpers
// directly, and gtest builds a new world for each test.
struct roster : ::testing::Test, foe_world {};

template <class T>
int count() {
    return engine::instance_number<T>();
}
// Counts by registered name, for classes known only as a string. The lookup is dereferenced
// unchecked, so cls must be a registered class. The callback returns true after each instance to
// keep the walk going.
int count_named(const std::string& cls) {
    int n = 0;
    engine::rt().each(*engine::class_registry::get().find(cls), [&](engine::instance&) { return ++n, true; });
    return n;
}

// ---- New Game+ replacement ----

struct replacement_case {
    const char* cls;
    // Upper bound of the draw, itself included: irandom(30) gives 0 to 30, which is 31 outcomes.
    int n;
    const char* by;
    // Pixels by which the replacement stands above the spot asked for: with 64, a foe placed at y
    // 600 gives a skullworm at y 536.
    double rise;
    int page;   // the journal page the replaced foe still adds, or -1
};

struct new_game_plus_replacement : roster, ::testing::WithParamInterface<replacement_case> {};

// The draw is the first use of the generator in the creation: the same seed gives the same
// draw, so each seed's outcome is known before the foe is made.
TEST_P(new_game_plus_replacement, replaces_with_odds_cycle_plus_one_in_n_plus_one) {
    const replacement_case& c = GetParam();
    if (c.page >= 0) global.narrative_reference_array[static_cast<std::size_t>(c.page)] = "a page";
    for (int cycle : {1, 2, 8}) {
        global.ng_cycle = cycle;
        int replaced = 0;
        constexpr int tries = 600;
        for (int seed = 1; seed <= tries; ++seed) {
            engine::random_set_seed(static_cast<std::uint64_t>(seed));
            // Repeats the creation's own draw. With n 30 and cycle 2 the draws 0, 1 and 2 replace,
            // so 3 outcomes of 31 do; cycle 1 is shut out whatever the number.
            const bool expect = cycle > 1 && engine::irandom(c.n) <= cycle;
            // Rewinds the generator, so the creation gets the very number just drawn here.
            engine::random_set_seed(static_cast<std::uint64_t>(seed));
            // Emptied for each seed, because a page already held is not added again and the size
            // check would then prove nothing.
            global.narrative_array.clear();
            // Replacements made by earlier seeds are not destroyed in this loop, so the check asks
            // for one more than before, not for exactly one.
            const int before = count_named(c.by);
            game::enemy* e = foe(c.cls, 400, 600);
            // foe gives null when the foe removed itself during creation, which is how a
            // replacement shows.
            const bool was_replaced = e == nullptr;
            ASSERT_EQ(was_replaced, expect) << c.cls << " cycle " << cycle << " seed " << seed;
            if (was_replaced) {
                ++replaced;
                ASSERT_EQ(count_named(c.by), before + 1);
                const engine::instance* r = nullptr;
                // Keeps the last instance visited. Replacements from earlier seeds may be among
                // those walked, but they were asked for at the same spot and no step has moved
                // them.
                engine::rt().each(*engine::class_registry::get().find(c.by), [&](engine::instance& i) {
                    r = &i;
                    return true;
                });
                ASSERT_NE(r, nullptr);
                EXPECT_DOUBLE_EQ(r->x, 400);
                EXPECT_DOUBLE_EQ(r->y, 600 - c.rise);
                if (c.page >= 0) EXPECT_EQ(global.narrative_array.size(), 1u) << "a replaced foe adds its page";
            } else if (e) {
                // Removes a foe that stayed, so that hundreds of them do not pile up in the room
                // over the seeds.
                engine::instance_destroy(*e);
            }
        }
        // For n 30 this is 3/31, about 0.10, at cycle 2 and 9/31, about 0.29, at cycle 8. The
        // tolerance of 0.06 allows 36 of the 600 tries either way, and the fixed seeds make each
        // run count the same.
        const double odds = (cycle + 1.0) / (c.n + 1.0);
        if (cycle == 1) EXPECT_EQ(replaced, 0);
        else EXPECT_NEAR(replaced / double(tries), odds, 0.06) << c.cls << " cycle " << cycle;
    }
}

// The class name doubles as the test's name, and gtest wants those unique within a suite, so a
// class can stand here once only.
INSTANTIATE_TEST_SUITE_P(classes, new_game_plus_replacement,
                         ::testing::Values(replacement_case{"ghoul", 30, "skullworm", 64, -1},
                                           replacement_case{"ogre", 30, "mage_blue", 0, 11},
                                           replacement_case{"rogue_red", 30, "rogue_purple", 0, -1},
                                           replacement_case{"croc", 30, "mage_black", 0, 9},
                                           replacement_case{"foogler", 35, "mage_red", 0, -1},
                                           replacement_case{"militia_blue", 35, "knight_red", 0, -1}),
                         [](const ::testing::TestParamInfo<replacement_case>& i) { return std::string(i.param.cls); });

// At cycle 8 with a bound of 35, 9 draws in 36 replace the foogler, so about 10 of the 40 seeds
// call for a red mage. The mage removes itself in this area and the foogler is gone too, so both
// counts end at 0.
TEST_F(roster, a_foogler_replaced_after_a_northern_valley_room_leaves_nothing) {
    global.ng_cycle = 8;
    global.current_area = game::area_northern_valley;
    for (int seed = 1; seed <= 40; ++seed) {
        engine::random_set_seed(static_cast<std::uint64_t>(seed));
        if (game::enemy* f = foe("foogler")) engine::instance_destroy(*f);
    }
    EXPECT_EQ(count<game::mage_red>(), 0);
    EXPECT_EQ(count<game::foogler>(), 0);
}

// One room serves for both halves: creation reads current_area as it stands at that moment, so
// changing that global alone decides whether the mage stays.
TEST_F(roster, the_red_mage_reads_the_area_of_the_room_before) {
    global.current_area = game::area_northern_valley;
    EXPECT_EQ(foe("mage_red"), nullptr);
    global.current_area = game::area_hollow_mountains;
    EXPECT_NE(foe("mage_red"), nullptr);
}

// ---- Flee rules ----

struct retreat_case {
    const char* name;
    const char* cls;
    // Pixels between hero and foe, sideways and in height. A negative rise is the case named
    // lower.
    double gap, rise;
    bool flees;
};

struct close_range_retreat : roster, ::testing::WithParamInterface<retreat_case> {};

TEST_P(close_range_retreat, flees_only_when_close_and_level) {
    const retreat_case& c = GetParam();
    game::enemy* e = foe(c.cls);
    game::player* h = hero(600, 500);
    put_beside(*h, *e, c.gap, c.rise);
    // Starts from the opposite of the wanted answer, so a step that left the flag alone would fail
    // in either direction.
    e->coward = !c.flees;
    step();
    EXPECT_EQ(e->coward, c.flees);
}

// The cases close in on the limits. A level crossbowman flees at 45 px but not at 50, and at 10 px
// he still flees with 19 px of height between them. A height difference of 20 or 25 px stops the
// flight at distances that would cause it on the level.
INSTANTIATE_TEST_SUITE_P(
    distances, close_range_retreat,
    ::testing::Values(retreat_case{"crossbow_40px_away_25px_higher", "crossbow_blue", 40, 25, false},
                      retreat_case{"crossbow_45px_away_level", "crossbow_blue", 45, 0, true},
                      retreat_case{"crossbow_50px_away_level", "crossbow_blue", 50, 0, false},
                      retreat_case{"crossbow_10px_away_19px_higher", "crossbow_blue", 10, 19, true},
                      retreat_case{"spearman_45px_away_level", "goblinspear", 45, 0, true},
                      retreat_case{"spearman_45px_away_20px_lower", "goblinspear", 45, -20, false}),
    [](const ::testing::TestParamInfo<retreat_case>& i) { return std::string(i.param.name); });

TEST_F(roster, the_retreat_keeps_its_last_value_without_a_hero_or_while_paused) {
    game::enemy* e = foe("crossbow_blue");
    // Set by hand with no hero made yet: the step has no distance to judge by, so the flag must
    // stay.
    e->coward = true;
    step();
    EXPECT_TRUE(e->coward);
    game::player* h = hero(600, 500);
    // At 200 px an unpaused step clears the flag, as the end of the test shows, so its staying
    // true here is the pause's doing.
    put_beside(*h, *e, 200, 0);
    global.game_paused = true;
    step();
    EXPECT_TRUE(e->coward);
    global.game_paused = false;
    put_beside(*h, *e, 200, 0);
    step();
    EXPECT_FALSE(e->coward);
}

TEST_F(roster, the_coward_ticker_redraws_one_in_three_and_the_assassin_stays_when_far) {
    auto* g = foe_of<game::ghoul>();
    EXPECT_GE(g->coward_ticker, 0);
    EXPECT_LE(g->coward_ticker, 100);
    int fled = 0;
    constexpr int draws = 900;
    for (int k = 0; k < draws; ++k) {
        // A ticker at 0 makes the next step draw again, which gives a fresh outcome on each of the
        // 900 steps instead of one every 50 to 100.
        g->coward_ticker = 0;
        step();
        fled += g->coward ? 1 : 0;
        EXPECT_GE(g->coward_ticker, 50);
        EXPECT_LE(g->coward_ticker, 100);
    }
    // About 300 of the 900 draws should flee; the tolerance leaves room for 54 either way.
    EXPECT_NEAR(fled / double(draws), 1.0 / 3, 0.06);

    auto* a = foe_of<game::goblinassassin>(300, 500);
    game::player* h = hero(900, 500);
    // Forty rounds rule out luck: if a far assassin still fled one time in three, forty stays in a
    // row would have a chance of about 1 in 10 million.
    for (int k = 0; k < 40; ++k) {
        // Placed anew in each round, so the distance does not depend on where the last step left
        // them.
        put_beside(*h, *a, 301, 0);
        a->coward_ticker = 0;
        a->coward = true;
        step();
        ASSERT_FALSE(a->coward);
        ASSERT_EQ(a->coward_ticker, 120);
    }
    put_beside(*h, *a, 301, 0);
    global.game_paused = true;
    step();
    EXPECT_EQ(a->coward_ticker, 120) << "the ticker stands still while paused";
}

// The flag is read straight after creation, with no step between, so the choice must be made while
// the wolf is being created.
TEST_F(roster, brown_wolves_flee_from_their_first_frame_once_the_big_bad_wolf_is_dead) {
    EXPECT_FALSE(foe("wolf_brown")->coward);
    global.npc_grid[game::npc_id_kapendice].phase = 7;
    EXPECT_TRUE(foe("wolf_brown")->coward);
}

// ---- Block feedback ----

TEST_F(roster, a_knight_that_blocks_stops_the_world_loses_parry_and_shows_the_spark_tail) {
    auto* k = foe_of<game::knight_red>();
    k->can_block = true;
    k->my_direction = "right";
    // One point only, so the first block takes it to 0 and the second block can test that it goes
    // no lower.
    k->parry_health = 1;
    blow_on(*k);
    step();
    EXPECT_EQ(global.hit_pause, 9);
    EXPECT_EQ(k->parry_health, 0);
    auto* spark = engine::instance_find<game::effect_parry>();
    ASSERT_NE(spark, nullptr);
    EXPECT_DOUBLE_EQ(spark->x, k->x + 20);
    EXPECT_DOUBLE_EQ(spark->y, k->y);
    EXPECT_GE(spark->image_index, 25);
    EXPECT_TRUE(playing("shield_block"));

    // The meter never drops below 0; a spark on the left for a knight facing left, at the next
    // swing.
    engine::instance_destroy(*spark);
    // With the step before, this makes three, after which a swing has run out, so the next blow is
    // a new one and not more frames of the first.
    step(2);
    global.hit_pause = 0;
    k->my_direction = "left";
    blow_on(*k);
    step();
    EXPECT_EQ(k->parry_health, 0);
    spark = engine::instance_find<game::effect_parry>();
    ASSERT_NE(spark, nullptr);
    EXPECT_DOUBLE_EQ(spark->x, k->x - 20);
}

// The swing touches on two frames but is one blow: one parry health, one spark, one sound. The
// next swing is blocked again.
TEST_F(roster, a_blocked_swing_counts_once_for_all_its_frames) {
    auto* k = foe_of<game::knight_red>();
    k->aware = true;
    k->can_block = true;
    k->parry_health = 3;
    // Counts the voices that carry the sound, since playing only tells whether there is one. Two
    // voices from one swing would pass that check but fail this one.
    const auto block_sounds = [] {
        const engine::sound_id s = engine::sounds().find("shield_block");
        return std::count_if(engine::audio().voices().begin(), engine::audio().voices().end(),
                             [&](const engine::voice& v) { return v.sound == s; });
    };
    // Held by handle because the swing ends within the three steps; the handle then reads as
    // false, where a plain pointer would dangle.
    engine::handle<engine::instance> swing = blow_on(*k);
    step(3);
    EXPECT_FALSE(swing) << "the swing has run out";
    EXPECT_EQ(k->parry_health, 2);
    EXPECT_EQ(count<game::effect_parry>(), 1);
    EXPECT_EQ(block_sounds(), 1);
    blow_on(*k);
    step(3);
    EXPECT_EQ(k->parry_health, 1);
    // The first swing's spark is still there, so two in total means one for each swing.
    EXPECT_EQ(count<game::effect_parry>(), 2);
}

TEST_F(roster, a_shielded_mage_blocks_with_spark_and_sound_only) {
    auto* m = foe_of<game::mage_blue>();
    // Aware, so the sneak bonus does not end it; its shield keeps it blocking in the draw step.
    m->aware = true;
    m->shield_duration = 50;
    m->can_block = true;
    const int parry = m->parry_health;
    blow_on(*m);
    step();
    EXPECT_EQ(global.hit_pause, 0);
    EXPECT_EQ(m->parry_health, parry);
    // The mage's block has a sound of its own, and unlike the knight's it neither stops the world
    // nor costs parry health.
    EXPECT_TRUE(playing("block"));
    EXPECT_FALSE(playing("shield_block"));
    EXPECT_EQ(count<game::effect_parry>(), 1);
}

TEST_F(roster, no_feedback_without_a_block_or_after_the_killing_blow) {
    // The parent's handler refuses a blow on a blocking or dead foe, so any hit-stop here
    // would be block feedback.
    auto* dead = foe_of<game::cultist_green>(600);
    dead->can_block = true;
    dead->my_health = 0;
    auto* archer = foe_of<game::crossbow_blue>(1000);
    archer->can_block = true;   // never a blocker: the parent's handler alone
    // Blocking but unaware: the sneak bonus is the killing blow.
    auto* sneaked = foe_of<game::cultist_green>(1400);
    sneaked->can_block = true;
    // The foes stand 400 px apart, so a single step can settle the three blows with each landing
    // on its own foe.
    blow_on(*dead);
    blow_on(*archer);
    blow_on(*sneaked);
    step();
    // Shows that the sneak blow did land and kill, so the missing feedback below does not come
    // from a blow that missed.
    EXPECT_LE(sneaked->my_health, 0);
    EXPECT_EQ(global.hit_pause, 0);
    EXPECT_EQ(count<game::effect_parry>(), 0);
    EXPECT_FALSE(playing("shield_block"));

    // An open foe takes the parent's hit-stop and hit spark, but no block spark or sound.
    auto* open = foe_of<game::cultist_grey>(200);
    open->aware = true;
    open->can_block = false;
    blow_on(*open);
    step();
    // The parent's stop is the same 9 as the knight's block, so the pause alone cannot tell a hit
    // from a block; the missing spark and sound do.
    EXPECT_EQ(global.hit_pause, 9);
    EXPECT_EQ(count<game::effect_parry>(), 0);
    EXPECT_FALSE(playing("shield_block"));
}

TEST_F(roster, an_airborne_hero_blocked_keeps_his_air_moves_longer) {
    auto* k = foe_of<game::militia_blue>();
    // Just alerted (as a blow leaves it), so the sneak bonus does not end it.
    k->aware = true;
    k->steps_until_aware = 0;
    k->can_block = true;
    game::player* h = hero(300, 200);
    blow_on(*k);
    step();
    EXPECT_FALSE(h->grounded);
    EXPECT_EQ(h->aerial_capability_steps, 30);
}

// ---- Blue mage, eyesor ----

TEST_F(roster, the_blue_mage_counts_its_shield_and_illusions_down_while_unpaused) {
    auto* m = foe_of<game::mage_blue>();
    // Different lengths for the same step: the shield goes from 2 to 1 and the illusions from 1 to
    // 0. The three steps at the end outlast both, to show that the counts stop at 0 and do not go
    // negative.
    m->shield_duration = 2;
    m->illusion_duration = 1;
    step();
    EXPECT_EQ(m->shield_duration, 1);
    EXPECT_EQ(m->illusion_duration, 0);
    global.game_paused = true;
    step();
    EXPECT_EQ(m->shield_duration, 1);
    global.game_paused = false;
    step(3);
    EXPECT_EQ(m->shield_duration, 0);
    EXPECT_EQ(m->illusion_duration, 0);
}

TEST_F(roster, the_eyesor_plays_its_horror_while_aware_and_holds_its_attack_during_a_story) {
    auto* e = foe_of<game::eyesor>();
    step();
    EXPECT_FALSE(playing("amb_horror_0"));
    e->aware = true;
    step();
    EXPECT_TRUE(playing("amb_horror_0"));
    const engine::sound_id horror = engine::sounds().find("amb_horror_0");
    // With the step that started the sound this makes 180, which at 60 steps a second is the 3000
    // ms of the fade.
    step(179);
    EXPECT_NEAR(engine::audio_sound_get_gain(horror), global.volume_music, 0.02) << "faded in over 3000 ms";
    e->aware = false;
    step();
    EXPECT_FALSE(playing("amb_horror_0"));

    global.narration_story = game::story_old_oak;   // a story the box tells, so the scene stays
    make<game::narration>(0, 0, "Instances_Controllers");
    // An overdue attack: the hold must put the counter back to its full wait, not merely stop it.
    e->steps_until_attack = -5;
    global.game_paused = true;   // the hold runs paused too
    e->aware = true;
    step();
    EXPECT_EQ(e->steps_until_attack, e->steps_until_attack_max);
    EXPECT_TRUE(playing("amb_horror_0"));
    // No step follows, so the sound must be stopped by the destruction itself and not by a later
    // update.
    engine::instance_destroy(*e);
    EXPECT_FALSE(playing("amb_horror_0")) << "its removal stops the ambience";
}

// ---- Journal pages ----

TEST_F(roster, a_skeleton_adds_its_page_however_it_goes_but_not_when_the_room_ends) {
    global.narrative_reference_array[2] = "the skeletons";
    game::enemy* s = foe("skeleton");
    step();
    // Starting another room ends this one with the skeleton still in it. The foe goes without
    // being destroyed, so it leaves no page.
    engine::rt().start_room(room(901, "next_room"));
    EXPECT_TRUE(global.narrative_array.empty()) << "the room's end runs no destruction handler";
    floor();
    s = foe("skeleton");
    engine::instance_destroy(*s);
    ASSERT_EQ(global.narrative_array.size(), 1u);
    EXPECT_EQ(global.narrative_array[0], "the skeletons");
    engine::instance_destroy(*foe("skeleton"));
    EXPECT_EQ(global.narrative_array.size(), 1u) << "a page held is not added again";
}

// ---- Red knight ----

TEST_F(roster, the_red_knight_frames_its_parry_and_slides_off_walls_in_the_air) {
    auto* k = foe_of<game::knight_red>(300, 500);
    // Paused, the ground step leaves the state and the ground flag as set here (it would push
    // an airborne foe off the wall by itself); the end step runs all the same.
    global.game_paused = true;
    k->my_state = game::enemy_parried;
    k->grounded = false;
    k->max_speed = 3;
    auto* w = make<game::wall>(k->bbox_right(), 400, "Instances_Walls");
    // The wall begins at the right edge of the knight's box and is stretched upright to cover him,
    // so the slide goes left: 300 less a max_speed of 3 gives 297.
    w->image_yscale = 4;
    step();
    EXPECT_DOUBLE_EQ(global.camera_focus, 3);
    EXPECT_EQ(global.zoom_speed, 2);
    EXPECT_DOUBLE_EQ(k->x, 297);
    k->grounded = true;
    step();
    EXPECT_DOUBLE_EQ(k->x, 297) << "no slide on the ground";
}

TEST_F(roster, a_red_knight_charging_onto_a_slope_stops_at_once) {
    const engine::handle<game::knight_red> k(foe_of<game::knight_red>(300, 500));
    // One px below the y the knight was made at, so the charge meets the slope in the very first
    // step.
    auto* s = engine::instance_create_layer<game::slope>(280, 501, "Instances_Walls");
    s->sprite_index = roster_test::spr_foe_box;
    // These three fields make up a charge under way. The step must undo them together: attack off,
    // pattern back to 1 and state idle, with a wait of 30 steps set before the next attack.
    k->attack = true;
    k->pattern = 3;
    k->my_state = game::enemy_attack;
    step();
    EXPECT_FALSE(k->attack);
    EXPECT_EQ(k->pattern, 1);
    EXPECT_EQ(k->my_state, game::enemy_idle);
    EXPECT_EQ(k->steps_until_attack, 30);
}

// ---- Marker and portal ----

TEST_F(roster, the_placement_marker_leaves_a_green_cultist_in_its_place) {
    // The marker swaps itself during creation, so foe gives null and the cultist is there before
    // any step has run.
    EXPECT_EQ(foe("skeleton_replace", 123, 456), nullptr);
    auto* c = engine::instance_find<game::cultist_green>();
    ASSERT_NE(c, nullptr);
    EXPECT_DOUBLE_EQ(c->x, 123);
    EXPECT_DOUBLE_EQ(c->y, 456);
    EXPECT_EQ(count<game::skeleton_replace>(), 0);
}

TEST_F(roster, the_summoning_portal_lets_exactly_one_earth_wisp_through_at_its_frame_8) {
    const engine::handle<game::effect_portal_magus> p =
        make<game::effect_portal_magus>(500, 300, "Instances_Walls");
    // A pause holds its animation and its schedule.
    global.game_paused = true;
    step(30);
    EXPECT_EQ(count<game::wisp_earth>(), 0);
    EXPECT_TRUE(engine::instance_exists(p));
    global.game_paused = false;
    double summoned_at = -1;
    // A wisp first seen after the portal has gone leaves summoned_at unset, and fails below.
    ASSERT_TRUE(step_until(100, [&] {
        // The portal ends itself during a step, so the handle is tested before image_index is read
        // through it. Waiting for that end also lets the count below catch a second wisp made at a
        // later frame.
        if (!p) return true;
        if (summoned_at < 0 && count<game::wisp_earth>() > 0) summoned_at = p->image_index;
        return false;
    }));
    EXPECT_EQ(count<game::wisp_earth>(), 1);
    auto* wisp = engine::instance_find<game::wisp_earth>();
    EXPECT_DOUBLE_EQ(wisp->x, 500);
    EXPECT_EQ(engine::rt().layer_get(wisp->layer)->name, "Instances_Enemies");
    EXPECT_GT(summoned_at, 8) << "made on the step that showed frame 8";
    // The index is read once the step is over, when it has already moved past 8. The half frame of
    // room rejects a wisp that came a frame late.
    EXPECT_LE(summoned_at, 8.5);
}

// ---- Names and room files ----

TEST(roster_names, every_roster_and_story_class_is_registered_under_its_name) {
    const char* foes[] = {
        "skeleton", "skeleton_replace", "cultist_green", "mage_black", "croc", "cultist_green_x", "rogue_red",
        "ogre", "kobold", "skullworm", "minotaur", "mage_blue", "wisp_earth", "eyesor", "stalker", "chandelier",
        "foogler", "wisp_water", "rogue_purple", "cultist_grey", "wolf_brown", "wolf_black", "imp", "ghoul",
        "slug", "zombie_green", "militia_blue", "crossbow_blue", "wisp_air", "knight_red", "beatler", "froster",
        "mage_red", "goblinaxe", "goblinspear", "goblinassassin",
        // The story foes.
        "big_bad_wolf", "flereghan_slime", "mage_black_hollows_0", "mage_blue_caverns", "assassin_spongers",
        "assassin_swallowers", "mage_black_elarisad", "eyesor_graves", "eyesor_glutton", "mage_blue_puppeteer"};
    // 36 roster foes and 10 story foes; a name dropped from the list fails here.
    EXPECT_EQ(std::size(foes), 46u);
    for (const char* name : foes) {
        const engine::class_info* c = engine::class_registry::get().find(name);
        ASSERT_NE(c, nullptr) << name;
        // Compares the direct parent, so a story foe such as eyesor_graves must come from enemy
        // itself and not from eyesor. The effects below use is_a, which asks only for descent.
        EXPECT_EQ(c->parent, &game::enemy::static_class()) << name << " is a child of enemy";
        EXPECT_NE(c->make, nullptr) << name;
    }
    for (const char* name : {"effect_portal_magus", "effect_levibuff"}) {
        const engine::class_info* c = engine::class_registry::get().find(name);
        ASSERT_NE(c, nullptr) << name;
        EXPECT_TRUE(c->is_a(game::effect_parent::static_class())) << name;
    }
}

TEST_F(roster, a_room_file_places_foes_by_class_with_their_alpha_flag) {
    // The flag comes in three forms: true, false and left out. The goblin assassin has no property
    // and must end up false, like the slug that states it.
    const char* map = R"({
 "height": 10, "width": 40, "tilewidth": 32, "tileheight": 32, "orientation": "orthogonal",
 "properties": [{"name": "room_id", "type": "int", "value": 905}],
 "layers": [
  {"type": "objectgroup", "name": "Instances_Enemies", "id": 1, "objects": [
   {"id": 1, "class": "kobold", "x": 100, "y": 200,
    "properties": [{"name": "is_alpha", "type": "bool", "value": true}]},
   {"id": 2, "class": "ghoul", "x": 200, "y": 200,
    "properties": [{"name": "is_alpha", "type": "bool", "value": true}]},
   {"id": 3, "class": "goblinassassin", "x": 300, "y": 200},
   {"id": 4, "class": "slug", "x": 400, "y": 200,
    "properties": [{"name": "is_alpha", "type": "bool", "value": false}]},
   {"id": 5, "class": "zombie_green", "x": 500, "y": 200,
    "properties": [{"name": "is_alpha", "type": "bool", "value": true}]}
  ]}
 ]})";
    engine::room_data r;
    std::string error;
    ASSERT_TRUE(engine::load_tiled_room(map, "rm_foes.tmj", r, error)) << error;
    engine::rt().start_room(r);
    struct expect {
        const char* cls;
        double x;
        bool alpha;
    };
    for (const expect& e : {expect{"kobold", 100, true}, expect{"ghoul", 200, true},
                            expect{"goblinassassin", 300, false}, expect{"slug", 400, false},
                            expect{"zombie_green", 500, true}}) {
        const game::enemy* found = nullptr;
        // Returning false stops the walk at the first match, which is enough because the map
        // places each class once.
        engine::rt().each(*engine::class_registry::get().find(e.cls), [&](engine::instance& i) {
            found = i.as<game::enemy>();
            return false;
        });
        ASSERT_NE(found, nullptr) << e.cls;
        EXPECT_DOUBLE_EQ(found->x, e.x) << e.cls;
        EXPECT_EQ(found->is_alpha, e.alpha) << e.cls;
        EXPECT_NE(found->steps_until_attack_max, 0) << e.cls << " took its kind";
    }
}

}  // namespace
