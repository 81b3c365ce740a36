// The knight's stalker and its trigger, and the four fighters whose stance turns the hero's
// sword back on him.
#include <gtest/gtest.h>

#include <string>

#include "roster_fixture.hpp"
#include "engine/runtime.hpp"
#include "engine/tiled.hpp"
#include "game/enemies/hitboxes.hpp"
#include "game/enemies/uniques/other_uniques.hpp"
#include "game/game_state/ids.hpp"
#include "game/player/effects.hpp"

namespace {

using game::global;
using roster_test::foe_world;

// A plain instance standing in for the knight: his blows name him as their striker.
class knight_stand_in : public engine::instance {
public:
    // The engine's class declaration lets the tests create this type through make like the game's
    // own classes. The constructor hides it because only its position and its identity as
    // my_parent matter here.
    REDCAPE_OBJECT(knight_stand_in, engine::instance)
    knight_stand_in() { visible = false; }
};

// Shared ground for the tests below: the roster fixture's world, the stalker's row in
// uniques_grid, a counter of live instances and a ready-made blow from the knight. Further
// fixtures derive from it to add case tables.
struct uniques_world : ::testing::Test, foe_world {
    bool row() const { return global.uniques_grid[game::unique_stalker_pierre].present; }
    template <class T>
    int count() {
        int n = 0;
        // The comma expression raises n first and then yields true, so the callback gives the same
        // answer for each instance visited and the count is not cut short.
        engine::rt().each(T::static_class(), [&](engine::instance&) { return ++n, true; });
        return n;
    }
    // The knight's blow on `e`, struck from `from_x`.
    game::hitbox_pierre* pierre_blow(const game::enemy& e, double from_x) {
        // from_x places only the striker. The hit box itself sits on the target, 4 px above its
        // origin, so changing from_x changes the side the blow comes from without changing whether
        // it touches.
        auto* knight = make<knight_stand_in>(from_x, e.y);
        auto* h = make<game::hitbox_pierre>(e.x, e.y - 4);
        h->sprite_index = roster_test::spr_blow_box;
        h->my_damage = 1;
        h->my_parent = knight;
        return h;
    }
};

// ---- the trigger ----

TEST_F(uniques_world, uniques_the_trigger_stands_only_while_the_row_is_true_and_makes_one_stalker) {
    // The row has to be cleared before either instance is made: no step runs between make and the
    // checks, so the decision is taken at creation.
    global.uniques_grid[game::unique_stalker_pierre].present = false;
    engine::instance* absent = make<game::stalkerspawn_pierre>(100, 470, "Instances_Walls");
    EXPECT_FALSE(absent->alive());
    EXPECT_EQ(foe("stalker_pierre"), nullptr) << "the row decides the stalker as well";
    global.uniques_grid[game::unique_stalker_pierre].present = true;

    // A handle is used because the trigger goes away during the steps. It then tests false, where
    // a plain pointer would be left pointing at a dead instance.
    engine::handle<game::stalkerspawn_pierre> t = make<game::stalkerspawn_pierre>(100, 470, "Instances_Walls");
    ASSERT_TRUE(t);
    hero(100, 480);
    step(3);
    EXPECT_FALSE(t);
    // Three steps with the hero beside the trigger still give exactly one stalker, since the
    // trigger is gone after calling it up.
    ASSERT_EQ(count<game::stalker_pierre>(), 1);
    const auto* s = engine::instance_find<game::stalker_pierre>();
    // The stalker is expected at its own constant x, not at a place measured from the trigger or
    // the hero at 100.
    EXPECT_DOUBLE_EQ(s->x, game::stalker_pierre_x);
    EXPECT_DOUBLE_EQ(s->my_health, 30);
}

// In the knight's own room the stalker comes up on the floor and stays there.
TEST_F(uniques_world, uniques_the_stalker_called_up_in_the_knights_room_stays_in_it) {
    engine::room_data r;
    std::string error;
    ASSERT_TRUE(engine::load_tiled_room_file(REDCAPE_SOURCE_DIR "/data/rooms/graves_giants_5.tmj", r, error)) << error;
    enter(r);
    const auto* t = engine::instance_find<game::stalkerspawn_pierre>();
    ASSERT_NE(t, nullptr);
    // The hero is placed relative to the trigger found in the room, so the test follows the room
    // data if the trigger is moved there.
    hero(t->x + 20, t->y + 100);
    step(60);
    EXPECT_EQ(engine::instance_find<game::stalkerspawn_pierre>(), nullptr);
    const auto* s = engine::instance_find<game::stalker_pierre>();
    ASSERT_NE(s, nullptr) << "gone at once: it came up outside the room";
    // y grows downward, so a bottom edge below room_height in value means the stalker stands
    // inside the room. The grounded check then rules out one that is still falling.
    EXPECT_LT(s->bbox_bottom(), engine::rt().room_height());
    EXPECT_TRUE(s->grounded);
}

// ---- the stalker's death and the hero's ----

struct latch_case {
    const char* name;
    // The image_index set just before the single step. The cases bracket the window: 6 is too
    // early, 6.5 and 7 count, and 7.25 is already past it.
    double frame;
    bool hero_alive;
    // True means the row is still present, so the defeat was not counted. False means the stalker
    // will not be made again.
    bool row_after;
};

// Adds the case table to the shared world. Each case gets a fresh fixture, though the row itself
// lives in global.
struct uniques_latch : uniques_world, ::testing::WithParamInterface<latch_case> {};

TEST_P(uniques_latch, the_defeat_counts_on_frame_7_only_while_the_hero_lives) {
    const latch_case& c = GetParam();
    game::player* h = hero(1500, 480);
    if (!c.hero_alive) h->my_health = 0;
    // Held by handle because the step may remove the stalker, and the last check reads exactly
    // that.
    engine::handle<game::enemy> s = foe("stalker_pierre");
    s->my_health = 0;
    s->image_index = c.frame;
    step();
    EXPECT_EQ(row(), c.row_after);
    // A dead hero takes the stalker with him, whatever its health.
    EXPECT_EQ(static_cast<bool>(s), c.hero_alive);
}

INSTANTIATE_TEST_SUITE_P(
    frames, uniques_latch,
    ::testing::Values(latch_case{"frame_6_too_early", 6, true, true}, latch_case{"frame_6_5", 6.5, true, false},
                      latch_case{"frame_7", 7, true, false}, latch_case{"frame_7_25_too_late", 7.25, true, true},
                      latch_case{"frame_7_hero_dead_keeps_the_row", 7, false, true}),
    [](const ::testing::TestParamInfo<latch_case>& i) { return std::string(i.param.name); });

TEST_F(uniques_world, uniques_the_horror_plays_while_the_stalker_knows_the_hero_and_stops_when_it_goes) {
    // No hero in the room: only the flag set here moves its awareness.
    engine::handle<game::enemy> s = foe("stalker_pierre");
    // The flag goes on, off and on again so that the sound is shown to follow it each time, rather
    // than being started once and left alone.
    s->aware = true;
    step();
    EXPECT_TRUE(playing("amb_horror_0"));
    s->aware = false;
    step();
    EXPECT_FALSE(playing("amb_horror_0"));
    s->aware = true;
    step();
    EXPECT_TRUE(playing("amb_horror_0"));
    // The flag is still true at this point, so the silence after the next step is owed to the
    // stalker's removal and not to lost awareness.
    engine::instance_destroy(*s.get());
    step();
    EXPECT_FALSE(playing("amb_horror_0"));
}

// ---- the knight's blows ----

TEST_F(uniques_world, uniques_pierres_blow_lands_without_fury_spread_sneak_or_air_help) {
    game::player* h = hero(1500, 300);   // airborne, far away
    h->have_rage = true;
    const double rage = h->rage_build;
    // A level of 5 makes a wrongly added level bonus visible: the stalker would drop to 14 instead
    // of 19.
    global.player_level = 5;
    engine::handle<game::enemy> s = foe("stalker_pierre");
    engine::handle<game::enemy> other = foe("skeleton", 2500);
    // Starts calm so that an alarm spread by the blow would show on it, even though it stands far
    // off at 2500.
    other->aggressive = false;
    s->iframes = 0;
    s->aware = false;
    s->parried = true;
    s->poise = 3;
    s->parry_health = 2;
    // Far more than the one step taken, so the countdown cannot run out and make the stalker aware
    // by itself.
    s->steps_until_aware = 1000;
    pierre_blow(*s.get(), s->x - 50);
    step();
    // Worked through: 30 health, less the blow's 1 and the flat 10 for a parried foe, leaves 19.
    EXPECT_DOUBLE_EQ(s->my_health, 30 - 10 - 1) << "the parried bonus without the hero's level, no sneak bonus";
    EXPECT_EQ(s->parry_health, 1);
    EXPECT_EQ(global.hit_pause, 9);
    EXPECT_FALSE(other->aggressive);
    EXPECT_DOUBLE_EQ(h->rage_build, rage);
    EXPECT_EQ(h->aerial_capability_steps, 0);
    EXPECT_FALSE(s->aware);

    // At no poise left the blow staggers it, pushed away from the blow.
    s->parried = false;
    // One point of poise is used up by a single blow, which is the edge where the stagger begins.
    // The hit flag is cleared next so that only this blow can set it.
    s->poise = 1;
    s->hit = false;
    pierre_blow(*s.get(), s->x - 50);
    step();
    EXPECT_TRUE(s->hit);
}

TEST_F(uniques_world, uniques_only_the_knights_stalker_feels_his_blows) {
    hero(1500, 480);
    engine::handle<game::enemy> plain = foe("stalker");
    // With no invulnerability frames left, unchanged health can only mean that the plain stalker
    // ignores the knight's hit box.
    plain->iframes = 0;
    const double health = plain->my_health;
    pierre_blow(*plain.get(), plain->x - 50);
    step();
    EXPECT_DOUBLE_EQ(plain->my_health, health);
}

// ---- the deflecting fighters ----

struct fighter {
    const char* cls;
    int animation;
    // The stance's window in animation frames, with both ends outside it. For the hunter, 3 and 6
    // let a blow land while 4 turns it.
    double after, before;
};
// One entry for each deflecting fighter, shared by the direct handler cases and the collision test
// so both use the same stance animations.
constexpr fighter hunter_f{"hunter", 702, 3, 6}, satyr_f{"satyr", 1316, 4, 7}, wraith_f{"wraith", 45, 4, 12},
    shield_f{"goblinshield", 292, 0, 3};

struct deflect_case {
    const char* name;
    fighter who;
    double frame;
    // Swaps in animation 1, showing that a frame inside the window turns nothing unless the stance
    // animation is playing too.
    bool other_animation;
    bool plunging;
    bool turned;
};

struct uniques_deflect : uniques_world, ::testing::WithParamInterface<deflect_case> {};

// Called on the handler directly, so the frame is exactly the one set.
TEST_P(uniques_deflect, a_blow_in_the_stance_is_lost_whole_and_a_plunge_always_lands) {
    const deflect_case& c = GetParam();
    game::player* h = hero(1500, 480);
    // Rage must be available for a landed blow to build it. Without this, the zero expected after
    // a turned blow would prove nothing.
    h->have_rage = true;
    if (c.plunging) h->my_state = game::player_plunge;
    game::enemy* e = foe(c.who.cls);
    ASSERT_NE(e, nullptr);
    e->iframes = 0;
    e->aware = true;
    // Poise of 5 outlasts a normal blow of 1, so the stagger checked for plunges comes from the
    // plunge itself.
    e->poise = 5;
    e->my_animation = c.other_animation ? 1 : c.who.animation;
    e->image_index = c.frame;
    const double health = e->my_health;
    // A turned blow is destroyed inside the handler, so it is followed by handle and tested for
    // being gone afterwards.
    engine::handle<game::hitbox_player> blow = blow_on(*e);
    blow->life = 1;
    blow->my_damage = 1;
    game::deflecting_sword_hit(*e, *blow.get());
    EXPECT_EQ(h->parried, c.turned);
    // A turned blow leaves no trace on the fighter: no damage, no hit pause and no rage. Its
    // effects fall on the hero, who is marked parried with a spark 10 px above his origin.
    if (c.turned) {
        EXPECT_EQ(h->parried_duration, 0);
        EXPECT_FALSE(blow);
        EXPECT_DOUBLE_EQ(e->my_health, health);
        EXPECT_EQ(global.hit_pause, 0);
        EXPECT_DOUBLE_EQ(h->rage_build, 0);
        // The satyr alone grants the hero 10 invulnerability frames when it turns him. The other
        // three leave him open.
        EXPECT_EQ(h->iframes, std::string(c.who.cls) == "satyr" ? 10 : 0);
        const auto* spark = engine::instance_find<game::effect_player_parry>();
        ASSERT_NE(spark, nullptr);
        EXPECT_DOUBLE_EQ(spark->y, h->y - 10);
    } else {
        EXPECT_DOUBLE_EQ(e->my_health, health - 1);
        EXPECT_EQ(global.hit_pause, 9);
        EXPECT_GT(h->rage_build, 0);
    }
    if (c.plunging) {
        EXPECT_EQ(e->iframes, 80);
        EXPECT_TRUE(e->hit) << "a plunge staggers whatever the poise";
    }
}

// The landing cases sit on the window's ends and the turned ones inside it, 11.75 and 2.75 close
// to the upper end. Both plunge cases use frames that would turn an ordinary blow, 4 for the
// hunter and 8 for the wraith.
INSTANTIATE_TEST_SUITE_P(
    windows, uniques_deflect,
    ::testing::Values(deflect_case{"hunter_frame_3_lands", hunter_f, 3, false, false, false},
                      deflect_case{"hunter_frame_4_turned", hunter_f, 4, false, false, true},
                      deflect_case{"hunter_frame_6_lands", hunter_f, 6, false, false, false},
                      deflect_case{"hunter_plunge_lands", hunter_f, 4, false, true, false},
                      deflect_case{"hunter_other_animation_lands", hunter_f, 4, true, false, false},
                      deflect_case{"satyr_frame_5_turned", satyr_f, 5, false, false, true},
                      deflect_case{"satyr_frame_7_lands", satyr_f, 7, false, false, false},
                      deflect_case{"wraith_frame_11_turned", wraith_f, 11.75, false, false, true},
                      deflect_case{"wraith_frame_4_lands", wraith_f, 4, false, false, false},
                      deflect_case{"wraith_plunge_lands", wraith_f, 8, false, true, false},
                      deflect_case{"goblinshield_frame_0_lands", shield_f, 0, false, false, false},
                      deflect_case{"goblinshield_frame_2_turned", shield_f, 2.75, false, false, true}),
    [](const ::testing::TestParamInfo<deflect_case>& i) { return std::string(i.param.name); });

struct bonus_case {
    const char* name;
    const char* cls;
    bool crown;
    bool parried;
    // Total health lost, the blow's own 1 included. A parried hunter loses 1 + 10 + 4 = 15, while
    // a parried satyr loses 11 because the level is left out.
    double lost;   // with level 4 and a blow of 1
};

struct uniques_bonus : uniques_world, ::testing::WithParamInterface<bonus_case> {};

TEST_P(uniques_bonus, parried_and_crown_bonuses_are_each_fighters_own_and_nothing_spreads) {
    const bonus_case& c = GetParam();
    hero(1500, 480);
    // Level 4 differs from both the blow's 1 and the flat 10, so each part of the sum can be told
    // apart in the result.
    global.player_level = 4;
    global.have_crown = c.crown;
    game::enemy* e = foe(c.cls);
    engine::handle<game::enemy> other = foe("skeleton", 2500);
    other->aggressive = false;
    e->iframes = 0;
    e->aware = false;   // a sneak bonus would show here
    e->parried = c.parried;
    e->poise = 5;
    const double health = e->my_health;
    engine::handle<game::hitbox_player> blow = blow_on(*e);
    blow->life = 1;
    blow->my_damage = 1;
    // The handler is called without a step, so nothing else can change awareness, aggression or
    // health before the checks.
    game::deflecting_sword_hit(*e, *blow.get());
    EXPECT_DOUBLE_EQ(health - e->my_health, c.lost);
    EXPECT_FALSE(other->aggressive);
    EXPECT_FALSE(e->aware);
}

// The level enters the parried bonus for the hunter and the shieldbearer only. Of the three
// fighters tried with the crown, the wraith alone takes 10 more.
INSTANTIATE_TEST_SUITE_P(
    fighters, uniques_bonus,
    ::testing::Values(bonus_case{"hunter_parried_adds_level", "hunter", false, true, 1 + 10 + 4},
                      bonus_case{"goblinshield_parried_adds_level", "goblinshield", false, true, 1 + 10 + 4},
                      bonus_case{"satyr_parried_flat", "satyr", false, true, 1 + 10},
                      bonus_case{"wraith_parried_flat", "wraith", false, true, 1 + 10},
                      bonus_case{"wraith_crown_10_more", "wraith", true, false, 1 + 10},
                      bonus_case{"hunter_crown_nothing", "hunter", true, false, 1},
                      bonus_case{"satyr_crown_nothing", "satyr", true, false, 1}),
    [](const ::testing::TestParamInfo<bonus_case>& i) { return std::string(i.param.name); });

// Through the collision itself: each class takes the hero's sword by its own handler.
TEST_F(uniques_world, uniques_a_blow_touching_a_stance_is_turned_by_each_fighter) {
    for (const fighter& f : {hunter_f, satyr_f, wraith_f, shield_f}) {
        global.game_paused = true;   // everyone holds still
        game::player* h = hero(1500, 480);
        engine::handle<game::enemy> e = foe(f.cls, 300);
        e->iframes = 0;
        e->my_animation = f.animation;
        // The middle of the window keeps clear of both ends: 4.5 for the hunter, 5.5 for the
        // satyr, 8 for the wraith and 1.5 for the shieldbearer.
        e->image_index = (f.after + f.before) / 2;
        const double health = e->my_health;
        blow_on(*e.get());
        step();
        EXPECT_TRUE(h->parried) << f.cls;
        EXPECT_DOUBLE_EQ(e->my_health, health) << f.cls;
        // Both are removed and a step is run before the next fighter. A hero kept from this round
        // would already be parried, and the next check would pass without any blow being turned.
        engine::instance_destroy(*e.get());
        engine::instance_destroy(*h);
        step();
    }
}

TEST_F(uniques_world, uniques_a_shieldbearer_strikes_while_the_hero_stays_parried) {
    game::player* h = hero(1500, 480);
    engine::handle<game::enemy> e = foe("goblinshield");
    // Starts on another pattern so that the change to 1 is visible. The choice is made even though
    // the world is paused.
    e->pattern = 2;
    h->my_state = game::player_parried;
    global.game_paused = true;   // the hero stays parried
    step();
    EXPECT_EQ(e->pattern, 1);
}

TEST_F(uniques_world, uniques_the_hunter_in_the_air_slides_off_walls_by_its_speed_and_never_off_a_ceiling) {
    engine::handle<game::enemy> k = foe("hunter", 300, 300);
    // The pause stops the hunter's own movement, so any change in x or y comes from the walls
    // touching it.
    global.game_paused = true;
    k->grounded = false;
    k->my_state = game::enemy_parried;
    // The wall starts exactly at the hunter's right edge and is stretched to four times its
    // height, which makes it a touch from the side.
    auto* w = make<game::wall>(k->bbox_right(), 200, "Instances_Walls");
    w->image_yscale = 4;
    // Touching its top from above, clear of its sides.
    make<game::wall>(k->bbox_left() - 8, k->bbox_top() - 32, "Instances_Walls");
    const double y = k->y;
    step();
    // The wall on the right pushes it 3 px left, from 300 to 297. The block overhead leaves y as
    // it was.
    EXPECT_DOUBLE_EQ(k->x, 297);
    EXPECT_DOUBLE_EQ(k->y, y);
    EXPECT_DOUBLE_EQ(global.camera_focus, 3);
}

TEST_F(uniques_world, uniques_a_hunter_charging_onto_a_slope_gives_it_up) {
    // The class is looked up by name at run time, so the test still builds and skips itself when
    // no slope class is registered.
    const engine::class_info* slope = engine::class_registry::get().find("slope");
    if (!slope) GTEST_SKIP() << "no slope class in the game yet: the rule finds no slope to stop on";
    engine::handle<game::enemy> k = foe("hunter", 300, 500);
    engine::instance* s = engine::rt().create(*slope, 280, 501, engine::rt().layer_for("Instances_Walls"));
    s->sprite_index = roster_test::spr_foe_box;
    // These three values put the hunter in the middle of its charge. The slope 1 px below its
    // origin must then clear the attack, return pattern to 1 and set the wait to 30, all in one
    // step.
    k->attack = true;
    k->pattern = 3;
    k->my_state = game::enemy_attack;
    step();
    EXPECT_FALSE(k->attack);
    EXPECT_EQ(k->pattern, 1);
    EXPECT_EQ(k->steps_until_attack, 30);
}

TEST_F(uniques_world, uniques_the_wraith_is_never_grounded) {
    engine::handle<game::enemy> e = foe("wraith", 300, 499);
    // Several steps are run so that a landing has time to register. A single check at creation
    // could pass merely because the flag starts out false.
    step(5);
    EXPECT_FALSE(e->grounded);
}

}  // namespace
