// The King, his Shadow and the Bounty Hunter: the stances that turn blows back, the King's
// transformation and his latch and rewards, the blow each boss takes by phase and cycle, the
// Shadow kept in its arena, and the hunter's sword-dash lesson, his bleeding and his second
// bar title.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/audio.hpp"
#include "game/bosses/hunter_boss.hpp"
#include "game/bosses/king_ninja.hpp"
#include "game/enemies/effects/phase_lightning.hpp"
#include "game/player/effects.hpp"
#include "game/player/player_record.hpp"
#include "game/story_front_end/narration.hpp"
#include "boss_fixture.hpp"

namespace {

using boss_test::boss_world;
using game::global;

// The king_latch cases run on this class instead of the plain King: they set its speed and its
// removal_after, so that his death can be held still at one frame while the latch is looked at.
class king_probe : public boss_test::latch_probe<game::king> {
public:
    REDCAPE_OBJECT(king_probe, game::king)
};
class hunter_probe : public boss_test::latch_probe<game::hunter_boss> {
public:
    REDCAPE_OBJECT(hunter_probe, game::hunter_boss)
};

// The bosses met in their fighting phase, so no greeting holds the hero, and awake.
struct king_world : boss_world {
    // The talk phases are written here, before a boss exists, because a boss reads his row when he
    // is created; a test that wants another phase must write it after this constructor and before
    // its call to boss or awake. Pass paused as true where only the blow should change the boss's
    // health: the hunter's bleeding, for one, stands still in a paused world.
    explicit king_world(bool paused = false) {
        // The transformation test reads image_index while this animation plays, so the sprite has
        // to run on past transformation_end, or the King would stay transforming and the loop
        // there would use up its 200 steps.
        test::add_box_sprite(game::king::transformation_animation, "spr_test_transformation", 40, 80, 20,
                             boss_test::boss_half_height, 25, 0.25);
        global.npc_grid[game::npc_id_king].phase = game::boss_talk_fighting;
        global.npc_grid[game::npc_id_ninja].phase = game::boss_talk_fighting;
        global.game_paused = paused;
        // Each page gets a text of its own because holds_ability_page compares texts, not numbers.
        // With equal or empty texts a page that was never given could be found in the place of
        // another.
        for (int page = 0; page < game::ability_page_count; ++page)
            global.ability_reference_array[page] = "ability " + std::to_string(page);
    }
    // Creates a boss already aware of the hero, at x 800 unless told otherwise. The rewards, latch
    // and greeting tests call boss instead, as they need no awake fighter.
    template <class B>
    B* awake(double x = 800) {
        B* b = boss<B>(x);
        b->aware = true;
        b->poise = 10;
        return b;
    }
    // The record keeps the text of a page rather than its number, so the number is first turned
    // into its reference text and that text is looked for among the held ones.
    static bool holds_ability_page(int page) {
        const auto& held = global.ability_array;
        return std::find(held.begin(), held.end(), global.ability_reference_array[page]) != held.end();
    }
};

// ---- the turned blow, shared by the King's stance and the hunter's guarded cut ----

struct deflect_case {
    const char* name;
    // Chooses the hunter when true and the King when false, both for the boss created and for the
    // handler called.
    bool hunter;
    int animation;
    // Given to image_index as it is, fractions included, so a case can stand just before the edge
    // of a stance.
    double frame;
    bool plunging;
    bool deflected;
};

struct king_deflect : ::testing::TestWithParam<deflect_case> {};

// Calls the boss's own handler without running a step, so the frame that is judged is exactly the
// one the case names. The collision path to the same handler is tested apart, in
// king_deflect_contact.
TEST_P(king_deflect, turns_the_blow_only_inside_its_stance) {
    const deflect_case& c = GetParam();
    king_world w(true);
    engine::handle<game::boss_frame> b;
    if (c.hunter) b = w.awake<game::hunter_boss>(w.p->x + 60);
    else b = w.awake<game::king>(w.p->x + 60);
    // Cleared so that a blow which fails to land was stopped by the stance and not by a boss still
    // spared from hits.
    b->iframes = 0;
    b->my_animation = c.animation;
    b->image_index = c.frame;
    if (c.plunging) w.p->my_state = game::player_plunge;
    // Kept from before the blow, since the check below only asks whether health fell; how much
    // each boss loses is the matter of king_damage.
    const double health = b->my_health;
    engine::handle<game::hitbox_sword_1> h = w.blow(*b.get(), 10, 0);
    // The handle is typed for the common base, while struck_or_deflected is called on the class
    // itself, so the cast must agree with the class created above for the same value of c.hunter.
    if (c.hunter) static_cast<game::hunter_boss&>(*b.get()).struck_or_deflected(*h.get());
    else static_cast<game::king&>(*b.get()).struck_or_deflected(*h.get());
    EXPECT_EQ(w.p->parried, c.deflected);
    EXPECT_EQ(engine::instance_number<game::effect_player_parry>(), c.deflected ? 1 : 0);
    EXPECT_EQ(engine::audio_is_playing(engine::sounds().find("deflect")), c.deflected);
    EXPECT_EQ(b->my_health < health, !c.deflected);
    if (c.deflected) {
        // The handle turns empty once its instance is destroyed, so this shows that the sword's
        // hitbox was removed and cannot strike again on a later frame.
        EXPECT_FALSE(h) << "a turned blow is gone";
        const game::effect_player_parry* spark = engine::instance_find<game::effect_player_parry>();
        // The spark is placed from the hero and not from the boss: 10 px to his right, where the
        // boss stands in this test, and 10 px above his origin, as y grows downwards.
        EXPECT_EQ(spark->x, w.p->x + 10);
        EXPECT_EQ(spark->y, w.p->y - 10);
    }
}

constexpr int stance = game::king::stance_animation, guard = game::hunter_boss::guard_animation;
// The cases stand on both sides of each edge. The King turns blows from frame 3 until just before
// 5, so 4.75 is turned and 5 lands; the hunter does so from 4 until just before 6. A plunge lands
// even inside the stance, and the King at frame 3 of another animation is struck as usual, so the
// frame number alone is not enough.
INSTANTIATE_TEST_SUITE_P(
    frames, king_deflect,
    ::testing::Values(deflect_case{"king_frame_2_lands", false, stance, 2, false, false},
                      deflect_case{"king_frame_3_turned", false, stance, 3, false, true},
                      deflect_case{"king_frame_4_turned", false, stance, 4.75, false, true},
                      deflect_case{"king_frame_5_lands", false, stance, 5, false, false},
                      deflect_case{"king_plunge_lands", false, stance, 3, true, false},
                      deflect_case{"king_other_animation_lands", false, guard, 3, false, false},
                      deflect_case{"hunter_frame_3_lands", true, guard, 3, false, false},
                      deflect_case{"hunter_frame_4_turned", true, guard, 4, false, true},
                      deflect_case{"hunter_frame_5_turned", true, guard, 5.75, false, true},
                      deflect_case{"hunter_frame_6_lands", true, guard, 6, false, false},
                      deflect_case{"hunter_plunge_lands", true, guard, 4, true, false}),
    [](const ::testing::TestParamInfo<deflect_case>& i) { return std::string(i.param.name); });

// Through the collision itself, so the classes take the hero's sword by their own handlers.
TEST(king_deflect_contact, a_blow_touching_the_stance_is_turned) {
    for (bool hunter : {false, true}) {
        king_world w(true);
        engine::handle<game::boss_frame> b;
        if (hunter) b = w.awake<game::hunter_boss>();
        else b = w.awake<game::king>();
        b->my_animation = hunter ? game::hunter_boss::guard_animation : game::king::stance_animation;
        // Frame 4 lies inside both stances, 3 to 5 for the King and 4 to 6 for the hunter, so one
        // value serves both rounds of the loop.
        b->image_index = 4;
        const double health = b->my_health;
        w.blow(*b.get(), 10);
        w.step();
        EXPECT_TRUE(w.p->parried) << (hunter ? "hunter" : "king");
        EXPECT_EQ(b->my_health, health);
    }
}

// ---- the blow each takes ----

struct damage_case {
    const char* name;
    game::boss_id boss;
    double health;   // sets the phase
    int cycle;
    bool parried;
    // What the sword carries; the field after it is what the boss's health really falls by.
    double damage;
    double lost;
};

struct king_damage : ::testing::TestWithParam<damage_case> {};

// A blow that stays over the boss for several frames counts once.
TEST_P(king_damage, one_blow_takes_the_phase_and_cycle_share_once) {
    const damage_case& c = GetParam();
    king_world w(true);
    global.ng_cycle = c.cycle;
    global.player_level = 3;
    engine::handle<game::boss_frame> b;
    if (c.boss == game::boss_king) b = w.awake<game::king>();
    else if (c.boss == game::boss_ninja) b = w.awake<game::ninja>();
    else b = w.awake<game::hunter_boss>();
    b->my_health = c.health;
    b->parried = c.parried;
    // The boss takes his phase from the health set above during this step, and health is read
    // again only afterwards, so the difference measured below belongs to the blow alone.
    w.step();
    const double before = b->my_health;
    w.blow(*b.get(), c.damage, 1);
    // Four steps give a blow that lingers the chance to count again. Were it counted on two of
    // them, the King's first case would lose 4 instead of 2.
    w.step(4);
    EXPECT_NEAR(before - b->my_health, c.lost, 1e-9);
}

// The share depends on boss, cycle and phase. A blow of 6 costs the King 2 in the first two
// cycles, and in the third it takes a 9 to cost him the same 2. The hunter loses 1.5 of a 6, then
// 1 in cycle 3. The Shadow at 60 health is already in phase 2 and loses 1 of a 9, but 14 when
// parried, which is more than the blow itself carries.
INSTANTIATE_TEST_SUITE_P(
    cases, king_damage,
    ::testing::Values(damage_case{"king_cycle_1", game::boss_king, 100, 1, false, 6, 2},
                      damage_case{"king_cycle_2", game::boss_king, 100, 2, false, 6, 2},
                      damage_case{"king_cycle_3", game::boss_king, 100, 3, false, 9, 2},
                      damage_case{"shadow_phase_1_cycle_1", game::boss_ninja, 100, 1, false, 5, 2},
                      damage_case{"shadow_phase_1_cycle_2", game::boss_ninja, 100, 2, false, 6, 2},
                      damage_case{"shadow_phase_2_any_blow", game::boss_ninja, 60, 1, false, 9, 1},
                      damage_case{"shadow_phase_2_cycle_3", game::boss_ninja, 50, 3, false, 9, 1},
                      damage_case{"shadow_phase_2_parried", game::boss_ninja, 50, 1, true, 9, 14},
                      damage_case{"hunter_cycle_1", game::boss_hunter_boss, 100, 1, false, 6, 1.5},
                      damage_case{"hunter_cycle_2", game::boss_hunter_boss, 100, 2, false, 6, 1.5},
                      damage_case{"hunter_cycle_3", game::boss_hunter_boss, 100, 3, false, 6, 1}),
    [](const ::testing::TestParamInfo<damage_case>& i) { return std::string(i.param.name); });

// ---- the King's transformation ----

// He stands far from the hero, who is held where he is: he burns where he stands, not on the
// way to him.
TEST(king_transformation, holds_the_hero_once_then_brings_the_second_form) {
    king_world w;
    engine::handle<game::king> k = w.awake<game::king>(1200);
    w.step();
    k->my_health = 41;
    w.step();
    EXPECT_FALSE(k->transforming) << "above 40 he fights on";
    // The threshold includes 40 itself: at 41 he fought on, and the first step that sees 40 starts
    // the transformation and takes control from the hero.
    k->my_health = 40;
    w.step();
    ASSERT_TRUE(k->transforming);
    EXPECT_EQ(k->my_animation, game::king::transformation_animation);
    EXPECT_EQ(k->phase, 1);
    EXPECT_FALSE(global.control);
    EXPECT_FALSE(w.p->can_move || w.p->can_jump || w.p->can_cancel);
    EXPECT_EQ(w.p->iframes, game::king::held_hero_iframes);

    // A blow in the middle of it starts nothing over.
    w.step(40);
    const double midway = k->image_index;
    // Makes sure the animation is well under way, so that a restart would show below as a frame
    // lower than midway.
    ASSERT_GT(midway, 5);
    k->iframes = 0;
    w.blow(*k.get(), 3);
    w.step();
    // The blow leaves him under 40 and still in phase 1, which are the terms that began the
    // transformation. Only the fact that it is already running keeps it from starting over.
    EXPECT_LT(k->my_health, 40);
    EXPECT_EQ(k->my_animation, game::king::transformation_animation);
    EXPECT_GT(k->image_index, midway);

    // Bounds the loop, so a transformation that never ends fails at the assertion after it instead
    // of hanging the test.
    int frames = 0;
    double seen = 0;   // the frame the step that ends it sees
    while (k->transforming && frames++ < 200) {
        EXPECT_FALSE(global.control);
        EXPECT_FALSE(w.p->can_move);
        // Read before the step, because the step that ends the transformation may put another
        // animation in its place and the frame it acted on would be lost.
        seen = k->image_index;
        w.step();
        // As long as he is still transforming after a step, the frame that step saw was not yet
        // past the end. With the check after the loop this pins the finish to the first frame
        // beyond transformation_end, neither sooner nor later.
        if (k->transforming) EXPECT_LE(seen, game::king::transformation_end);
    }
    ASSERT_FALSE(k->transforming);
    EXPECT_GT(seen, game::king::transformation_end);
    EXPECT_TRUE(k->phase_change);
    EXPECT_EQ(k->phase, 2);
    EXPECT_TRUE(global.control);
    EXPECT_TRUE(w.p->can_move && w.p->can_jump && w.p->can_cancel);
    // One less than the full count is accepted, for a frame already counted down. A count that had
    // merely run down since the start would be more than 40 lower by now.
    EXPECT_GE(w.p->iframes, game::king::held_hero_iframes - 1) << "the hero is spared a while after";

    // 20 is again below the threshold, so these steps would begin a second transformation if it
    // were not limited to one.
    k->my_health = 20;
    w.step(5);
    EXPECT_FALSE(k->transforming);
    EXPECT_EQ(k->phase, 2);
}

// ---- the King's latch and rewards ----

struct king_latch_case {
    const char* name;
    int animation;
    double frame;
    bool latches;
};
struct king_latch : ::testing::TestWithParam<king_latch_case> {};

TEST_P(king_latch, only_his_last_death_animation_past_13) {
    // The latch is the moment his defeat is recorded: his row in uniques_grid is cleared and
    // load_narration is set, which his removal later reads to decide on the rewards.
    const king_latch_case& c = GetParam();
    king_world w;
    engine::handle<king_probe> k = w.boss<king_probe>();
    k->speed = 0;
    // Keeps the removal beyond both 13.5 and 15, so the King still exists when load_narration is
    // read after the step.
    k->removal_after = 20;
    k->my_health = 0;
    k->my_animation = c.animation;
    k->image_index = c.frame;
    w.step();
    EXPECT_EQ(global.uniques_grid[game::unique_king].present, !c.latches);
    EXPECT_EQ(k->load_narration, c.latches);
}

// Both conditions are needed. The first case is past 13 but in another animation, the second has
// the right animation at exactly 13, and only the third meets both.
INSTANTIATE_TEST_SUITE_P(frames, king_latch,
                         ::testing::Values(king_latch_case{"fall_past_13", 1412, 15, false},
                                           king_latch_case{"last_at_13", game::king::last_death_animation, 13, false},
                                           king_latch_case{"last_past_13", game::king::last_death_animation, 13.5,
                                                           true}),
                         [](const ::testing::TestParamInfo<king_latch_case>& i) { return std::string(i.param.name); });

TEST(king_rewards, only_a_latched_removal_gives_rage_and_its_pages) {
    for (bool latched : {false, true}) {
        king_world w;
        engine::handle<game::king> k = w.boss<game::king>();
        // Set by hand in place of the latch, so the test covers the removal alone. A King who goes
        // without it, as when the room is left, must give nothing.
        k->load_narration = latched;
        engine::instance_destroy(*k.get());
        EXPECT_EQ(w.p->have_rage, latched);
        EXPECT_EQ(global.abilities_grid[game::ability_rage].owned, latched);
        EXPECT_EQ(king_world::holds_ability_page(game::king::ability_page_rage), latched);
        EXPECT_EQ(boss_world::holds_page(game::king::rage_page), latched);
        EXPECT_EQ(engine::instance_exists<game::narration>(), latched);
        if (latched) EXPECT_EQ(global.narration_story, game::story_king);
        // Checked in both rounds: the boss flag is dropped by the removal itself, whether or not
        // he was beaten.
        EXPECT_FALSE(global.boss);
    }
}

// Only the greeting the king holds when first met offers his page; the Shadow offers none.
TEST(king_pages, a_king_met_in_his_greeting_offers_page_70_and_the_shadow_none) {
    for (int phase : {0, 1}) {
        king_world w;
        // Overwrites the fighting phase that king_world has just stored, and does so before the
        // bosses are created, since the greeting depends on the row they find.
        global.npc_grid[game::npc_id_king].phase = phase;
        global.npc_grid[game::npc_id_ninja].phase = phase;
        engine::handle<game::king> k = w.boss<game::king>(1400);
        engine::handle<game::ninja> n = w.boss<game::ninja>(900);
        EXPECT_EQ(k->write_journal, phase == 0 ? 70 : 0);
        EXPECT_EQ(n->write_journal, 0);
    }
}

// ---- the Shadow's arena ----

struct shadow_case {
    const char* name;
    double from;
    bool airborne;
    double to;
};
struct king_shadow_arena : ::testing::TestWithParam<shadow_case> {};

TEST_P(king_shadow_arena, keeps_x_between_586_and_1100) {
    const shadow_case& c = GetParam();
    king_world w;
    engine::handle<game::ninja> n = w.awake<game::ninja>(900);
    // Moved after creation, and only the end step is run, so nothing but the arena's limits can
    // change x before it is compared.
    n->x = c.from;
    if (c.airborne) n->y -= 100;
    n->on_end_step();
    EXPECT_EQ(n->x, c.to);
}

// Anything outside is put on the nearer limit, so 500 becomes 586 and 1180 becomes 1100. The
// airborne case shows that the limit holds off the ground too, and 800 comes back untouched.
INSTANTIATE_TEST_SUITE_P(cases, king_shadow_arena,
                         ::testing::Values(shadow_case{"left_of_it", 500, false, 586},
                                           shadow_case{"right_of_it", 1180, false, 1100},
                                           shadow_case{"knocked_high_past_it", 1150, true, 1100},
                                           shadow_case{"inside", 800, false, 800}),
                         [](const ::testing::TestParamInfo<shadow_case>& i) { return std::string(i.param.name); });

// Airborne beside a wall, it is pushed off by its own speed, 3 px.
TEST(king_shadow_push, airborne_against_a_wall_moves_back_by_its_speed) {
    king_world w;
    engine::handle<game::ninja> n = w.awake<game::ninja>(900);
    n->grounded = false;
    const engine::rect box = n->bbox();
    // The block's left side touches the Shadow's right side and reaches above and below it, so the
    // wall is beside it without overlapping, and the push has to go left.
    w.block(box.right, box.top - 40, 32, 200);
    const double before = n->x;
    n->on_end_step();
    EXPECT_EQ(n->x, before - n->max_speed);
    EXPECT_EQ(n->max_speed, 3);
}

// ---- the Bounty Hunter ----

TEST(hunter_trick, the_first_counted_blow_below_15_teaches_the_dash_and_still_lands) {
    // Each blow of 8 costs him 2, so his health runs 16, 14, 12, 10. The lesson looks at the
    // health he had when struck: the first blow finds 16 and only the second finds him below 15.
    // The world is paused because the bleeding that follows the lesson would otherwise spoil these
    // round figures.
    king_world w(true);
    engine::handle<game::hunter_boss> h = w.awake<game::hunter_boss>();
    h->my_health = 16;
    w.blow(*h.get(), 8);
    w.step(2);
    EXPECT_DOUBLE_EQ(h->my_health, 14);
    EXPECT_FALSE(h->did_the_trick) << "the blow that brings him below 15 is not the one";
    EXPECT_FALSE(global.abilities_grid[game::ability_sword_dash].owned);

    // Cleared by hand so that the next blow counts as a new one and not as the last one still
    // touching him.
    h->hit = false;
    w.blow(*h.get(), 8);
    w.step(2);
    EXPECT_TRUE(h->did_the_trick);
    EXPECT_DOUBLE_EQ(h->my_health, 12);
    EXPECT_TRUE(w.p->sword_dash);
    EXPECT_EQ(w.p->my_state, game::player_sword_dash);
    EXPECT_EQ(w.p->iframes, game::hunter_boss::trick_hero_iframes);
    EXPECT_TRUE(global.abilities_grid[game::ability_sword_dash].owned);
    EXPECT_TRUE(global.mana_rank);
    EXPECT_TRUE(king_world::holds_ability_page(game::hunter_boss::ability_page_lightning));
    EXPECT_FALSE(w.p->have_sword_dash) << "the hero's own flag waits for the removal";

    // Once only.
    w.p->my_state = game::player_idle;
    // The hero is put back to idle and unspared, so a second lesson would show itself by changing
    // his state again.
    w.p->iframes = 0;
    h->hit = false;
    w.blow(*h.get(), 8);
    w.step(2);
    EXPECT_DOUBLE_EQ(h->my_health, 10);
    EXPECT_EQ(w.p->my_state, game::player_idle);
}

struct bleed_case {
    const char* name;
    bool trick;
    double health;
    bool paused;
    double after_ten;
};
struct hunter_bleed : ::testing::TestWithParam<bleed_case> {};

// The pause stops the bleeding with the rest of the world.
TEST_P(hunter_bleed, a_tenth_each_unpaused_frame_after_the_lesson) {
    const bleed_case& c = GetParam();
    king_world w(c.paused);
    // Far from the hero, so no blow between them mixes with the loss measured over the ten frames.
    engine::handle<game::hunter_boss> h = w.awake<game::hunter_boss>(1400);
    h->did_the_trick = c.trick;
    h->my_health = c.health;
    w.step(10);
    // Compared with a tolerance because a tenth has no exact binary form and ten subtractions
    // gather a small error.
    EXPECT_NEAR(h->my_health, c.after_ten, 1e-9);
}

// Ten frames at a tenth each take 1, so 14 becomes 13. At exactly 15 he does not bleed even after
// the lesson, which makes the limit the same "below 15" that the lesson itself uses.
INSTANTIATE_TEST_SUITE_P(cases, hunter_bleed,
                         ::testing::Values(bleed_case{"after_the_lesson", true, 14, false, 13},
                                           bleed_case{"paused", true, 14, true, 14},
                                           bleed_case{"before_the_lesson", false, 14, false, 14},
                                           bleed_case{"at_15", true, 15, false, 15}),
                         [](const ::testing::TestParamInfo<bleed_case>& i) { return std::string(i.param.name); });

TEST(hunter_bar, the_second_title_from_the_first_frame_of_phase_2) {
    king_world w;
    engine::handle<game::hunter_boss> h = w.awake<game::hunter_boss>(1400);
    // 71 is the last whole value of phase 1. The title, phase_change and the single lightning all
    // come with the step that first sees 70.
    h->my_health = 71;
    w.step();
    EXPECT_EQ(global.boss_name, "Bounty Hunter");
    EXPECT_FALSE(h->phase_change);
    h->my_health = 70;
    w.step();
    EXPECT_EQ(global.boss_name, "Thunder-touched Bounty Hunter");
    EXPECT_TRUE(h->phase_change);
    EXPECT_EQ(engine::instance_number<game::effect_phase_lightning>(), 1);
}

TEST(hunter_rewards, a_latched_removal_keeps_the_dash_and_tells_his_story) {
    for (bool latched : {false, true}) {
        king_world w;
        engine::handle<game::hunter_boss> h = w.boss<game::hunter_boss>();
        // As with the King, the flag stands in for the latch. No lesson is given here, so the dash
        // must come from the removal itself and only when he was beaten.
        h->load_narration = latched;
        engine::instance_destroy(*h.get());
        EXPECT_EQ(w.p->have_sword_dash, latched);
        EXPECT_EQ(global.abilities_grid[game::ability_sword_dash].owned, latched);
        EXPECT_EQ(engine::instance_exists<game::narration>(), latched);
        if (latched) EXPECT_EQ(global.narration_story, game::story_hunter_boss);
    }
}

TEST(hunter_latch, past_frame_8_clears_his_row_and_adds_page_45_without_a_save) {
    king_world w;
    engine::handle<hunter_probe> h = w.boss<hunter_probe>();
    h->speed = 0;
    h->removal_after = 20;
    h->my_health = 0;
    // Half a frame past the mark of 8, and well short of the removal at 20, so he is latched but
    // still there to be asked for load_narration.
    h->image_index = 8.5;
    w.step();
    EXPECT_FALSE(global.uniques_grid[game::unique_bounty_hunter].present);
    EXPECT_TRUE(h->load_narration);
    EXPECT_TRUE(boss_world::holds_page(45));
}

}  // namespace
