// The world's objects at work in the committed rooms, with the real hero: the oak's resin and
// the cliff behind it, the temple's candle and its hidden chamber, the crumbling platforms over
// the peak's spikes, the temple's arrow trap and the pond of Elarisad.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/queries.hpp"
#include "engine/tiled.hpp"
#include "game/camera_overlay/signs.hpp"
#include "game/enemies/enemy.hpp"
#include "game/game_state/game_state.hpp"
#include "game/game_state/ids.hpp"
#include "game/game_state/room_ids.hpp"
#include "game/player/player.hpp"
#include "game/world/gates/gates.hpp"
#include "game/world/items_portals/sensors.hpp"
#include "game/world/reachability/road.hpp"
#include "game/world/traps_props/platforms.hpp"
#include "game/world/traps_props/props.hpp"
#include "game/world/traps_props/traps.hpp"
#include "game/world/traps_props/water.hpp"
#include "support/game_world.hpp"

namespace {

namespace room = game::room;
using game::global;

struct world_objects : test::game_world {
    game::player* hero() const { return engine::instance_find<game::player>(); }

    // The committed room, entered as a room change leaves the game: the hero at (x, y).
    void arrive(int id, double x, double y) {
        engine::room_data r;
        std::string error;
        ASSERT_TRUE(engine::load_tiled_room_file(
            std::string(REDCAPE_SOURCE_DIR "/data/rooms/") + std::string(room::name_of(id)) + ".tmj", r, error))
            << error;
        global.player_x = x;
        global.player_y = y;
        enter(r);
        global.room_transition = false;
        step(2);
        ASSERT_NE(hero(), nullptr);
    }
    // Runs right for up to `frames`, jumping whenever `jump_now` says so; true once `done`.
    bool run_right(int frames, const std::function<bool(const game::player&)>& jump_now,
                   const std::function<bool(const game::player&)>& done) {
        press(key(game::control_right), now());
        bool jumping = false;
        for (int k = 0; k < frames; ++k) {
            step();
            const game::player* h = hero();
            if (!h) return false;
            if (done(*h)) {
                release(key(game::control_right), now());
                if (jumping) release(key(game::control_jump), now());
                return true;
            }
            // A press held for a few frames, then let go so that the next one counts.
            if (jumping && k % 12 == 8) release(key(game::control_jump), now()), jumping = false;
            else if (!jumping && jump_now(*h)) press(key(game::control_jump), now()), jumping = true;
        }
        release(key(game::control_right), now());
        if (jumping) release(key(game::control_jump), now());
        return false;
    }
};

const auto always = [](const game::player&) { return true; };

// The resin below the First Oak's cliff: read at its sign or taken at the shrine, it gives the
// wall cling, and only a hero who clings climbs the cliff to the mountains beyond.
TEST_F(world_objects, TheResinGivesTheClingThatTheOakCliffNeeds) {
    struct climb_case {
        const char* name;
        bool cling;
        bool climbs;
    };
    for (const climb_case& c : {climb_case{"without the cling", false, false}, climb_case{"with it", true, true}}) {
        SCOPED_TRACE(c.name);
        global.abilities_grid[game::ability_wallslide].owned = c.cling;
        arrive(room::hollows_1, 940, 731);
        // Past the shrine, which would hold him (and give the cling) on his way.
        engine::for_each<game::sensor_resin>([](game::sensor_resin& s) { engine::instance_destroy(s); });
        const bool over = run_right(900, always, [](const game::player& h) { return h.x > 1420; });
        EXPECT_EQ(over, c.climbs);
    }

    // The sign, read: the cling and the oak's tale.
    global.abilities_grid[game::ability_wallslide].owned = false;
    arrive(room::hollows_1, 800, 731);
    step(20);
    ASSERT_NE(engine::instance_find<game::sign_resin>(), nullptr);
    press(key(game::control_interact), now());
    step(2);
    release(key(game::control_interact), now());
    step();
    EXPECT_TRUE(hero()->have_wallslide);
    EXPECT_TRUE(global.abilities_grid[game::ability_wallslide].owned);
    EXPECT_EQ(global.narration_story, game::story_old_oak);

    // The shrine, walked into: held crouching, then the cling.
    global.abilities_grid[game::ability_wallslide].owned = false;
    arrive(room::hollows_1, 960, 731);
    ASSERT_TRUE(run_right(60, [](const game::player&) { return false; },
                          [](const game::player& h) { return h.my_state == game::player_crouch; }));
    step(520);
    EXPECT_TRUE(hero()->have_wallslide);
    EXPECT_TRUE(global.abilities_grid[game::ability_wallslide].owned);
}

// A candle touched by a hero on whom the Demon's Inferno burns dispels the illusion, and the
// hidden chamber below it opens to him.
TEST_F(world_objects, TheTempleCandleOpensTheHiddenChamber) {
    const auto in_chamber = [](const game::player& h) { return h.x > 640 && h.x < 920 && h.grounded && h.y > 900; };
    const auto grounded = [](const game::player& h) { return h.grounded; };
    arrive(room::church_5, 136, 923);
    double over_y = 0;
    ASSERT_TRUE(run_right(600, grounded, [&](const game::player& h) { return h.x > 1000 && (over_y = h.y, true); }));
    EXPECT_LT(over_y, 800) << "he walks over the illusion, not into the chamber";
    EXPECT_NE(engine::instance_find<game::illusory_wall_ch_5>(), nullptr);

    arrive(room::church_5, 300, 923);
    hero()->recall_fire_steps = 60;
    step(2);
    EXPECT_TRUE(global.gates_grid[game::gate_temple_illusion].open);
    EXPECT_EQ(engine::instance_find<game::illusory_wall_ch_5>(), nullptr);
    EXPECT_TRUE(run_right(600, grounded, in_chamber)) << "the chamber is open";
    EXPECT_TRUE(run_right(300, grounded, [](const game::player& h) { return h.x > 1160 && h.grounded; }))
        << "he climbs out of it up its steps";

    // Lit once, for good: the next visit finds it open.
    arrive(room::church_5, 136, 923);
    EXPECT_EQ(engine::instance_find<game::illusory_wall_ch_5>(), nullptr);
}

// The peak's gap over spikes: hopping on, the hero crosses on the crumbling platforms, which
// fall once he has passed; without them the same hops end on the spikes.
TEST_F(world_objects, TheCrumblingPlatformsCarryTheHeroOverTheSpikes) {
    struct gap_case {
        const char* name;
        bool platforms;
    };
    for (const gap_case& c : {gap_case{"on the platforms", true}, gap_case{"with the platforms gone", false}}) {
        SCOPED_TRACE(c.name);
        arrive(room::mergont_2, 1330, 731);
        if (!c.platforms) engine::for_each<game::platform_falling>([](game::platform_falling& p) { engine::instance_destroy(p); });
        step();
        bool died = false;
        const auto hop = [&](const game::player& h) {
            died = died || h.my_health <= 0;
            return h.grounded && h.x > 1340;
        };
        const bool crossed = run_right(300, hop, [](const game::player& h) { return h.x > 1720 && h.grounded; });
        EXPECT_EQ(crossed, c.platforms);
        EXPECT_EQ(died, !c.platforms) << "the spikes kill";
        if (c.platforms) {
            EXPECT_TRUE(step_until(120, [] { return engine::instance_number<game::platform_falling_reverse>() > 0; }))
                << "the platforms he stood on crumble";
        }
    }
}

// The plate in the temple's corridor arms the spring behind its mouth: its arrow flies in and
// strikes the hero walking on.
TEST_F(world_objects, ThePlateInTheCorridorLoosesTheArrow) {
    arrive(room::church_3, 1800, 923);
    const double health = hero()->my_health;
    EXPECT_TRUE(run_right(60, [](const game::player&) { return false; },
                          [](const game::player&) { return engine::instance_find<game::trap_arrow>() != nullptr; }))
        << "the plate shot no arrow";
    // He stops where he is; the arrow comes on.
    EXPECT_TRUE(step_until(120, [&] { return hero() && hero()->my_health < health; })) << "the arrow missed him";
}

// The pond is waded: he walks down into it, stirs it, and climbs out on its far side.
TEST_F(world_objects, ThePondIsWaded) {
    arrive(room::elarisad_2, 1060, 731);
    game::water* pond = engine::instance_find<game::water>();
    ASSERT_NE(pond, nullptr);
    bool waded = false;
    double waves = 0;
    const auto in_pond = [&](const game::player& h) {
        waded = waded || (h.grounded && h.x > pond->bbox_left() && h.x < pond->bbox_right());
        waves = std::max(waves, pond->wfactor);
        return waded && h.x > 1350;
    };
    EXPECT_TRUE(run_right(200, [&](const game::player& h) { return waded && (h.grounded || h.my_state == game::player_ledge_grab); }, in_pond));
    EXPECT_TRUE(waded);
    EXPECT_GT(waves, 0) << "his wading stirred no waves";
}

}  // namespace

namespace {

// The shuttling platform over the peak's other gap carries a hero who stands on it.
TEST_F(world_objects, TheShuttlingPlatformCarriesTheHero) {
    arrive(room::mergont_1, 1512, 731);
    const game::platform_horizontal* ride = engine::instance_find<game::platform_horizontal>();
    ASSERT_NE(ride, nullptr);
    const double hero_from = hero()->x, ride_from = ride->x;
    step(80);
    ASSERT_NE(hero(), nullptr);
    EXPECT_GT(ride->x - ride_from, 40) << "it sets out toward him";
    EXPECT_NEAR(hero()->x - hero_from, ride->x - ride_from, 2) << "he rides along";
    EXPECT_TRUE(hero()->grounded);
    EXPECT_GT(hero()->my_health, 0);
}

// What kills a hero who walks, or stands, where he should not.
struct hazard_case {
    const char* name;
    int room;
    double x, y;
    bool walks;
};
class world_hazards : public world_objects, public ::testing::WithParamInterface<hazard_case> {};

TEST_P(world_hazards, KillTheHeroWhoMeetsThem) {
    const hazard_case& c = GetParam();
    arrive(c.room, c.x, c.y);
    // The room's foes would kill him too: only the hazard is left.
    engine::for_each<game::enemy>([](game::enemy& e) { engine::instance_destroy(e); });
    if (c.walks) press(key(game::control_right), now());
    EXPECT_TRUE(step_until(300, [&] { return !hero() || hero()->my_health <= 0; }));
}

INSTANTIATE_TEST_SUITE_P(
    rooms, world_hazards,
    ::testing::Values(hazard_case{"the_obelisk_in_its_cleft", room::elarisad_3, 1100, 731, true},
                      hazard_case{"the_tower_blade_on_him_who_waits_under_it", room::mistower_2, 956, 731, false},
                      hazard_case{"the_spikes_under_the_shuttle_s_gap", room::mergont_1, 1380, 731, true}),
    [](const ::testing::TestParamInfo<hazard_case>& i) { return std::string(i.param.name); });

}  // namespace

namespace {

// The road's leg over the peaks: every ability he holds by the time it starts, from the road's
// own table (what its legs grant, up to and with this one's, whose boss lies dead at its start).
constexpr std::string_view peaks_leg = "to_the_church";

unsigned holds_on(std::string_view leg_name) {
    unsigned holds = 0;
    for (const game::road_leg& leg : game::main_road()) {
        holds |= leg.holds | leg.grants;
        if (leg.name == leg_name) return holds;
    }
    ADD_FAILURE() << "no leg named " << leg_name << " on the road";
    return holds;
}

// mergont_1 is the only way on from mergont_0, and its spiked gap (x 1200-1520) is wider than
// any ground jump and its far wall higher than one. With what the leg holds he crosses it as
// the room lays it out: down into the pit's safe left half, a hop and a strike at its froster,
// the aerial jump that strike opens, timed to come down on the shuttling platform over the
// spikes; from it onto the far ledge and out by mc_me_1_2. Without the aerial jump the same
// keys leave him on the spikes.
TEST_F(world_objects, TheHeroCrossesTheSpikedGapOfMergont1OnTheRoadOverThePeaks) {
    struct crossing_case {
        const char* name;
        bool aerial_jump;
        bool crosses;
    };
    const unsigned holds = holds_on(peaks_leg);
    ASSERT_TRUE(holds & game::holds_aerial_jump) << peaks_leg << " starts without the aerial jump";
    for (const crossing_case& c : {crossing_case{"with what the leg holds", true, true},
                                   crossing_case{"without the aerial jump", false, false}}) {
        SCOPED_TRACE(c.name);
        for (int a = 0; a < game::ability_count; ++a) global.abilities_grid[a].owned = holds & (1u << a);
        global.abilities_grid[game::ability_aerial_jump].owned = c.aerial_jump;
        global.goto_room = -1;
        // Where the leg enters the room: by mc_me_0_1 from mergont_0.
        arrive(room::mergont_1, 136, 731);
        const double health = hero()->my_health;
        const game::platform_horizontal* ride = engine::instance_find<game::platform_horizontal>();
        const game::enemy* froster = nullptr;
        engine::for_each<game::enemy>([&](game::enemy& e) {
            if (e.x > 1192) froster = &e;
            // The wisp on the ledge plays no part in the crossing; its strays would only blur it.
            else engine::instance_destroy(e);
        });
        ASSERT_NE(ride, nullptr);
        ASSERT_NE(froster, nullptr) << "the pit holds no foe to strike";

        // Along the ledge to the gap's edge, where he waits for the platform to set out right.
        press(key(game::control_right), now());
        ASSERT_TRUE(step_until(600, [&] { return hero()->x > 1100; }));
        release(key(game::control_right), now());
        ASSERT_TRUE(step_until(600, [&] { return ride->my_speed > 0 && std::abs(ride->bbox_left() - 1570) < 1; }));
        // Down into the pit, turned to the froster as it comes for him.
        press(key(game::control_right), now());
        ASSERT_TRUE(step_until(200, [&] { return hero()->grounded && hero()->y > 800; }));
        release(key(game::control_right), now());
        ASSERT_LT(hero()->x, 1380) << "he landed on the spikes";
        press(key(game::control_left), now()), step(2), release(key(game::control_left), now());
        ASSERT_TRUE(step_until(200, [&] { return hero()->x - froster->x < 50; })) << "the froster never came";
        // The hop, the strike at its top, the aerial jump over the spikes.
        press(key(game::control_jump), now()), step(3), release(key(game::control_jump), now());
        step(10);
        press(key(game::control_attack), now()), step(), release(key(game::control_attack), now());
        step(6);
        press(key(game::control_jump), now()), step(3), release(key(game::control_jump), now());
        press(key(game::control_right), now());
        bool on_ride = false, died = false;
        const bool out = step_until(300, [&] {
            const game::player* h = hero();
            if (!h || h->my_health <= 0) return died = true;
            on_ride = on_ride || (h->grounded && h->y < 800 && h->x > ride->bbox_left() && h->x < ride->bbox_right());
            return global.room_transition && global.goto_room == room::mergont_2;
        }) && !died;
        release(key(game::control_right), now());
        EXPECT_EQ(out, c.crosses);
        EXPECT_EQ(died, !c.crosses) << "the spikes kill";
        if (c.crosses) {
            EXPECT_TRUE(on_ride) << "he came down on the platform";
            EXPECT_EQ(hero()->my_health, health) << "nothing touched him on the way";
        }
    }
}

}  // namespace
