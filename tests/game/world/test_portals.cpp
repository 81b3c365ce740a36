// Portals and shrines: the portal's rising shake and white fade with the values the hero
// carries, its prompt rules, the rift's page, the resin shrine's hold and its end, and the
// prologue sensor.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/runtime.hpp"
#include "game/camera_overlay/camera.hpp"
#include "game/game_state/game_state.hpp"
#include "game/npcs/father_tutorial.hpp"
#include "game/world/items_portals/portals.hpp"
#include "game/world/items_portals/sensors.hpp"
#include "game/world/travel/triggers.hpp"
#include "items_fixture.hpp"

using game::global;
namespace room = game::room;

namespace {

constexpr int portal_room = 951;
constexpr double px = 600, py = 700;
// The portal's box reaches 32 px right of it, the hero's 10 px left of him; his box's bottom
// lies 32 px below him, the portal's at its origin.
constexpr double hero_x_at_gap(double gap) { return px + 32 + 10 + gap; }
constexpr double hero_y = py - 32;

// Each test builds its own small room. at_portal enters it anew, so a portal or hero from an
// earlier entry is replaced, and a test that enters twice must take the returned hero again.
struct portals : items_test::env {
    portals() {
        // The rooms these tests leave for: last_portal leads to northern_valley_5, ancient_portal
        // to edge_0, the rift to gomount_0 and the prologue sensor to intro_original.
        for (int id : {room::edge_0, room::northern_valley_5, room::gomount_0, room::intro_original})
            engine::rooms().add(room_with(id, std::string(room::name_of(id))));
        global.room_transition = false;
    }
    // Looked up afresh at each call, so it gives the portal of the room now entered.
    game::portal* portal() { return engine::instance_find<game::portal>(); }
    // The portal's room with the hero grounded beside it, and a camera.
    world_test::test_hero* at_portal(const char* cls, double gap = 4) {
        enter_with(portal_room, cls, px, py);
        // With the default gap of 4 he stands at 600 + 32 + 10 + 4 = 646: his box begins at 636,
        // the portal's ends at 632.
        auto* h = make_hero(hero_x_at_gap(gap), hero_y);
        h->grounded = true;
        // The camera holds the white overlay's alpha, which the fade test reads.
        make<game::camera>(h->x, h->y, "Instances_Controllers");
        global.control = true;
        return h;
    }
    // The key is down for exactly one step, and that step counts as the first frame of a
    // departure.
    void press(world_test::test_hero* h) {
        h->key_interact = 1;
        step();
        h->key_interact = 0;
    }
};

TEST_F(portals, ShakeRampsFor89FramesThenTheWhiteFadeCarriesTheHeroWithHisValuesOfThisRoom) {
    auto* h = at_portal("last_portal");
    // Carried at an earlier room change; in front of the portal he is worse off and furious.
    global.player_health = 3;
    // Rage starts off with modifier 0, so the true and 7 expected at the fade must have been
    // written in between.
    global.rage_active = false;
    global.rage_modifier = 0;
    h->my_health = 1;
    // Speed and a moving state are given so that the 0 and the idle state after the press show the
    // portal stopping him.
    h->h_speed = 3;
    h->my_state = game::player_move;
    press(h);
    ASSERT_TRUE(portal()->activated);
    EXPECT_FALSE(global.control);
    EXPECT_EQ(h->h_speed, 0);
    EXPECT_EQ(h->my_state, game::player_idle);

    // Starts at 1 because press has already run a frame.
    int frames = 1;
    // The cap ends the loop if the fade fails to start; frames would then be 200 and the check for
    // 89 fails.
    while (!global.white_transition && frames < 200) {
        step();
        ++frames;
    }
    EXPECT_EQ(frames, 89);
    EXPECT_NEAR(global.cam_angle_life, 5, 0.1);
    EXPECT_EQ(global.goto_room, room::northern_valley_5);
    EXPECT_EQ(global.player_x, 832);
    EXPECT_EQ(global.player_y, 299);
    // The hero's health in this room, 1, has replaced the 3 left from the earlier room change.
    EXPECT_EQ(global.player_health, 1);
    EXPECT_EQ(global.player_direction, "left");
    EXPECT_TRUE(global.rage_active);
    EXPECT_EQ(global.rage_modifier, 7);

    // The white overlay rises 0.05 a frame from that frame on, and the room changes in the
    // frame after it is full.
    auto* cam = engine::instance_find<game::camera>();
    EXPECT_NEAR(cam->whitescreen_alpha, 0.05, 1e-9);
    // 0.05 in frame 89 and 19 steps more make 20 * 0.05 = 1 in frame 108, still in the old room;
    // the change comes in frame 109. The check for 1 is exact, so no rounding may be left over.
    step(19);
    EXPECT_EQ(cam->whitescreen_alpha, 1);
    EXPECT_EQ(engine::rt().room(), portal_room);
    step();
    EXPECT_EQ(engine::rt().room(), room::northern_valley_5);
}

TEST_F(portals, ShakeAndTiltHoldWhilePaused) {
    auto* h = at_portal("last_portal");
    press(h);
    step(10);
    // Eleven frames in, the ramp is under way and well short of its 89th frame, so equal values
    // after 30 paused steps show the ramp itself holding.
    global.game_paused = true;
    const double shake = global.cam_shake_life, tilt = global.cam_angle_life;
    step(30);
    EXPECT_EQ(global.cam_shake_life, shake);
    EXPECT_EQ(global.cam_angle_life, tilt);
    EXPECT_FALSE(global.white_transition);
}

// Interact is ignored, and no departure starts, in each of these cases.
struct refusal {
    const char* name;
    const char* cls;
    double gap;
    bool grounded;
    bool control;
    // Kept apart from the refusal itself: a locked portal, or one met with control off, still
    // shows its prompt, while distance or a hero in the air hides it.
    bool shows_prompt;
};

class portal_refuses : public portals, public ::testing::WithParamInterface<refusal> {};

TEST_P(portal_refuses, Interact) {
    const refusal& c = GetParam();
    auto* h = at_portal(c.cls, c.gap);
    h->grounded = c.grounded;
    global.control = c.control;
    press(h);
    // Longer than the 89 frames of shake, so a departure wrongly started would have reached its
    // fade by now.
    step(100);
    EXPECT_FALSE(portal()->activated);
    EXPECT_EQ(portal()->show_prompt, c.shows_prompt);
    EXPECT_FALSE(global.white_transition);
}

INSTANTIATE_TEST_SUITE_P(
    portals, portal_refuses,
    ::testing::Values(refusal{"ancient_portal_without_the_portal_key", "ancient_portal", 4, true, true, true},
                      refusal{"rift_before_the_big_man_s_last_talk", "rift", 4, true, true, true},
                      refusal{"at_exactly_16_px", "last_portal", 16, true, true, false},
                      refusal{"hero_in_the_air", "last_portal", 4, false, true, false},
                      refusal{"control_off", "last_portal", 4, true, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(portals, AncientPortalOpensWithThePortalKeyAtItsNextSetUpOnly) {
    auto* h = at_portal("ancient_portal");
    EXPECT_EQ(portal()->prompt, 0);
    // Given while the portal already stands. It chose its prompt at set-up, so this press must
    // still be refused.
    global.inventory_grid[game::item_portal_key].held = true;
    press(h);
    EXPECT_FALSE(portal()->activated);
    // Entering the room again sets up a new portal, which now finds the key.
    h = at_portal("ancient_portal");
    EXPECT_EQ(portal()->prompt, 1);
    press(h);
    // With the press this makes 101 frames. By last_portal's timing that lies after the fade's
    // start in frame 89 and before the room change in frame 109, so the target and arrival are
    // read while still set for the journey.
    step(100);
    EXPECT_EQ(global.goto_room, room::edge_0);
    EXPECT_EQ(global.player_x, 832);
    EXPECT_EQ(global.player_y, 843);
}

TEST_F(portals, RiftIsInvisibleUntilOpenAndAddsItsPageOnce) {
    at_portal("rift");
    EXPECT_EQ(portal()->image_alpha, 0);
    // Set before the room is entered again, so the second rift is set up open.
    global.npc_grid[game::npc_id_bigman].phase = 7;
    auto* h = at_portal("rift");
    EXPECT_EQ(portal()->image_alpha, 1);
    // Counted before the press: one page more after 101 frames shows that the shake does not add
    // one in each of its frames.
    const std::size_t pages = global.narrative_array.size();
    press(h);
    step(100);
    EXPECT_EQ(global.goto_room, room::gomount_0);
    EXPECT_EQ(global.player_x, 1480);
    EXPECT_EQ(global.player_y, 648);
    EXPECT_EQ(global.narrative_array.size(), pages + 1);
}

TEST_F(portals, LastPortalOpensWithin32PxLoopsAndClosesToFrameZero) {
    // A gap of exactly 32 still opens it; the single px added further down makes 33 and closes it.
    auto* h = at_portal("last_portal", 32);
    auto* p = portal();
    for (int k = 0; k < 120; ++k) {
        step();
        ASSERT_TRUE(static_cast<game::last_portal*>(p)->active);
        // The picture may run up to one past the loop's end before it is set back.
        ASSERT_LE(p->image_index, game::last_portal_loop_end + 1);
    }
    EXPECT_GE(p->image_index, game::last_portal_loop_from);
    h->x += 1;
    // Enough frames for the closing pictures to run out. Speed 0 as well as frame 0 shows that it
    // rests there and does not start over.
    step(60);
    EXPECT_EQ(p->image_index, 0);
    EXPECT_EQ(p->image_speed, 0);
}

// What a grounded hero near the portal sees: the glyph only when it is open, the message of
// its state in navy under white, and nothing of a closed last portal.
struct prompt_case {
    const char* name;
    const char* cls;
    bool key;
    const char* text;   // empty: no message
    double glyph_rise;  // 0: no glyph
    double text_rise;
};

class portal_prompt : public portals, public ::testing::WithParamInterface<prompt_case> {};

TEST_P(portal_prompt, DrawsItsGlyphAndMessage) {
    const prompt_case& c = GetParam();
    // Must come before at_portal, since the portal looks for the key at its set-up.
    global.inventory_grid[game::item_portal_key].held = c.key;
    at_portal(c.cls);
    EXPECT_EQ(portal()->row().object, c.cls);
    step(2);
    const auto& cmds = platform.last_frame.commands;
    using kind = engine::draw_command::kind;
    const bool glyph = std::any_of(cmds.begin(), cmds.end(), [&](const engine::draw_command& d) {
        // The height must match exactly: for last_portal 700 - 30 = 670.
        return d.what == kind::sprite && d.a == game::interact_glyph() && d.y1 == py - c.glyph_rise;
    });
    EXPECT_EQ(glyph, c.glyph_rise != 0);
    std::vector<const engine::draw_command*> texts;
    // Kept in drawing order, which the checks on colour below depend on. The whole text must come
    // in one command, the rift's line break included.
    for (const auto& d : cmds)
        if (d.what == kind::text && d.text == c.text) texts.push_back(&d);
    if (*c.text == 0) return;
    // The navy copy comes first and 1 px lower, so the white one drawn over it leaves a shadow.
    // For ancient_portal navy lies at 700 - 90 + 1 = 611.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->col, engine::colours::navy);
    EXPECT_EQ(texts[0]->y1, py - c.text_rise + 1);
    EXPECT_EQ(texts[1]->col, engine::colours::white);
    EXPECT_EQ(texts[1]->x1, px);
    EXPECT_EQ(texts[1]->h, engine::halign::center);
}

INSTANTIATE_TEST_SUITE_P(
    portals, portal_prompt,
    ::testing::Values(
        prompt_case{"ancient_closed", "ancient_portal", false, "You need the Northern Valley key to use this portal.", 0, 90},
        prompt_case{"ancient_open", "ancient_portal", true, "Once you use the portal, you will not be able to return.", 70, 90},
        prompt_case{"last_portal", "last_portal", false, "Return Home", 30, 50},
        prompt_case{"rift_hidden", "rift", false, "You need to conquer your hesitation\nin order to see the rift.", 0, 80}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the resin shrine ----

struct resin : portals {
    world_test::test_hero* on_shrine() {
        enter_with(portal_room, "sensor_resin", 500, 500);
        // 16 px right of the shrine's origin, so he touches it from the first step.
        auto* h = make_hero(516, 500);
        global.control = true;
        return h;
    }
    game::sensor_resin* shrine() { return engine::instance_find<game::sensor_resin>(); }
};

TEST_F(resin, HoldsTheHeroCrouchingShowsItsLineAfter101FramesAndGrantsTheClingAfter500) {
    auto* h = on_shrine();
    step();   // the first touch starts the hold
    EXPECT_FALSE(global.control);
    EXPECT_EQ(shrine()->life, 499);
    // 101 frames in all, life 399: he is held, but the line is not up yet. The next step brings
    // it.
    step(100);
    EXPECT_EQ(h->my_state, game::player_crouch);
    EXPECT_TRUE(h->crouch);
    EXPECT_FALSE(h->can_move);
    EXPECT_EQ(global.message_steps, 0);
    step();
    EXPECT_EQ(global.message_steps, game::resin_message_from);
    EXPECT_EQ(global.global_message, global.abilities_grid[game::ability_wallslide].text);
    // 102 + 398 = 500 frames bring life to 0 with the shrine still standing; the step after that
    // grants the ability and lets him go.
    step(398);
    ASSERT_NE(shrine(), nullptr);
    EXPECT_FALSE(h->have_wallslide);
    step();
    EXPECT_EQ(shrine(), nullptr);
    EXPECT_TRUE(h->have_wallslide);
    EXPECT_TRUE(global.abilities_grid[game::ability_wallslide].owned);
    EXPECT_TRUE(global.control);
    EXPECT_TRUE(h->can_move);
    EXPECT_FALSE(h->crouch);
    EXPECT_EQ(h->my_state, game::player_idle);

    // Owned: the shrine is never there again.
    enter_with(portal_room, "sensor_resin", 500, 500);
    EXPECT_EQ(shrine(), nullptr);
}

TEST_F(resin, AHoldOnceStartedEndsEvenWhenTheHeroIsKnockedOffTheShrine) {
    auto* h = on_shrine();
    step(50);
    h->x = 900;   // a blow moved him away
    // Life was 450 when he was moved away, so 450 steps more reach 0 only if the count goes on
    // without a touch.
    step(450);
    ASSERT_NE(shrine(), nullptr);
    EXPECT_EQ(shrine()->life, 0);
    step();
    EXPECT_EQ(shrine(), nullptr);
    EXPECT_TRUE(global.control);
    EXPECT_TRUE(h->have_wallslide);
}

TEST_F(resin, UntouchedItWaitsAndARoomMayGiveItsSceneAnotherLength) {
    engine::room_data r = room_with(portal_room, "resin_room");
    place(r, "Instances_Walls", "sensor_resin", 500, 500);
    // Changes the object placed just above, before the room is entered; back() is the shrine
    // because it was added last.
    r.layers.front().objects.back().fields["life_max"] = 120;
    enter(r);
    make_hero(900, 500);
    global.control = true;
    // Longer than both the room's 120 and the usual 500, so a count running without a touch would
    // have ended.
    step(600);
    EXPECT_EQ(shrine()->life, 120);
    EXPECT_TRUE(global.control);
}

// ---- the prologue sensor ----

TEST_F(portals, PrologueSensorFadesToTheFirstPrologueRoomOnlyOnceTheTutorialIsDone) {
    // The father-teacher stands only on his training ground.
    enter_with(room::northern_valley_4, "sensor_roll_intro", 500, 500);
    const engine::handle<game::npc_father_tut> father = make<game::npc_father_tut>(100, 100);
    // The handle would be empty had he removed himself in the wrong room.
    ASSERT_TRUE(father);
    father->npc_phase = 6;
    auto* h = make_hero(516, 500);
    make<game::camera>(h->x, h->y, "Instances_Controllers");
    // About twice the 31 frames the fade takes later, so at phase 6 the sensor is really waiting.
    step(60);
    auto* sensor = engine::instance_find<game::sensor_roll_intro>();
    EXPECT_FALSE(sensor->throw_blackscreen);
    EXPECT_EQ(engine::rt().room(), room::northern_valley_4);

    father->npc_phase = 7;
    // A stale value, so that the 0 at the end shows the sensor setting the arrival itself.
    global.player_x = 50;
    int frames = 0;
    while (engine::rt().room() == room::northern_valley_4 && frames < 100) {
        step();
        ++frames;
    }
    EXPECT_EQ(engine::rt().room(), room::intro_original);
    EXPECT_NEAR(frames, 31, 2);
    EXPECT_EQ(global.player_x, 0);
    EXPECT_EQ(global.player_y, 0);
}

TEST_F(portals, PrologueSensorIsAbsentAfterTheFirstSteps) {
    // Set before the room is entered, as the sensor's absence is checked without a step.
    global.intro_step = 2;
    enter_with(portal_room, "sensor_roll_intro", 500, 500);
    EXPECT_FALSE(engine::instance_exists<game::sensor_roll_intro>());
}

}  // namespace
