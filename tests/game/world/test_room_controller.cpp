// The room controller's set-up over a room's first frames, its spawn rule, the day and night
// pairs, the entry actions, the particle systems and the weather with its thunder.
#include <gtest/gtest.h>

#include "engine/draw.hpp"
#include "engine/particles.hpp"
#include "game/camera_overlay/camera_cutscene_record.hpp"
#include "game/game_state/game_state.hpp"
#include "game/world/rest_points/rest_points.hpp"
#include "game/world/room_controller/particles.hpp"
#include "game/world/room_controller/room_controller.hpp"
#include "game/world/room_controller/room_setup.hpp"
#include "world_fixture.hpp"

using game::global;
namespace room = game::room;

namespace {

struct controller : world_test::env {
    // Enters a room with a controller and, where asked, a rest point.
    void enter_room(int id, const char* rest = nullptr, double rx = 900, double ry = 700) {
        engine::room_data r = room_with(id, std::string(room::name_of(id)));
        if (rest) place(r, "Instances_Walls", rest, rx, ry);
        place(r, "Instances_Controllers", "room_controller", 0, 0);
        enter(r);
    }
    int backdrops() { return engine::instance_number<game::backdrop_layer>(); }
};

TEST(RoomSetupTable, EveryRowIsUniqueAndNamesKnownLabels) {
    std::set<int> seen;
    for (const game::setup_row* r : game::setup_tables_rows()) {
        EXPECT_TRUE(seen.insert(r->room).second) << "two rows for room " << r->room;
        EXPECT_FALSE(room::name_of(r->room).empty()) << r->room;
        for (int b : {r->backdrop.first, r->backdrop.second})
            if (b != 0) {
                EXPECT_NE(game::backdrop_objects(b), nullptr) << room::name_of(r->room);
            }
    }
    EXPECT_EQ(game::ambience_sound(4), 178);
    EXPECT_EQ(game::ambience_sound(99), 55);   // no such label: the default ambience
    EXPECT_EQ((*game::backdrop_objects(3))[3], 607);
}

TEST_F(controller, EveryRoomStartDropsTheCachedPictures) {
    const auto before = engine::draw_texture_flush_count();
    enter_room(room::northern_valley_0);
    EXPECT_EQ(engine::draw_texture_flush_count(), before + 1);
}

TEST_F(controller, TimelineOverTheFirstFrames) {
    global.player_x = 2780;
    global.player_y = 683;
    engine::audio_play_sound(92, 5, true);   // left over from the room before
    enter_room(room::northern_valley_0);

    // Frame 0: bounds, ambience at a tenth, particles; no hero, no backdrops yet.
    EXPECT_EQ(global.room_x2, 1880);
    EXPECT_EQ(global.room_y1, 50);
    EXPECT_EQ(engine::part_system_count(), 3);
    EXPECT_TRUE(engine::audio_is_playing(92));   // A2 by day, started afresh
    EXPECT_EQ(engine::audio().voices().size(), 1u);
    EXPECT_NEAR(engine::audio_sound_get_gain(92), 0.1, 1e-9);
    EXPECT_EQ(hero(), nullptr);

    step();   // frame 1: the hero at the carried point
    ASSERT_NE(hero(), nullptr);
    EXPECT_EQ(hero()->x, 2780);
    EXPECT_EQ(hero()->y, 683);
    EXPECT_EQ(backdrops(), 0);
    EXPECT_EQ(global.current_area, game::area_none);

    step(2);   // frame 3: the second pass
    EXPECT_EQ(backdrops(), 4);
    EXPECT_EQ(global.current_area, game::area_northern_valley);
    EXPECT_TRUE(global.discovered[game::area_northern_valley].discovered);
    step(60);
    EXPECT_NEAR(engine::audio_sound_get_gain(92), 1.0, 1e-9);   // full after a second
    EXPECT_EQ(engine::instance_number<world_test::test_hero>(), 1);
}

struct spawn_case {
    const char* name;
    int room;
    const char* rest;   // placed at (900, 700)
    double carried_x, carried_y;
    double want_x, want_y;
};

class spawn_rule : public controller, public ::testing::WithParamInterface<spawn_case> {};

TEST_P(spawn_rule, ArrivesWhereTheRuleSays) {
    const spawn_case& c = GetParam();
    global.player_x = c.carried_x;
    global.player_y = c.carried_y;
    enter_room(c.room, c.rest);
    step();
    ASSERT_NE(hero(), nullptr);
    EXPECT_EQ(hero()->x, c.want_x);
    EXPECT_EQ(hero()->y, c.want_y);
}

INSTANTIATE_TEST_SUITE_P(
    cases, spawn_rule,
    ::testing::Values(spawn_case{"fixed_point", room::northern_valley_4, nullptr, 0, 0, 1640, 587},
                      spawn_case{"carried_point_wins", room::northern_valley_4, nullptr, 140, 363, 140, 363},
                      spawn_case{"one_zero_is_a_point", room::northern_valley_4, nullptr, 0, 363, 0, 363},
                      spawn_case{"checkpoint", room::hollows_0, "checkpoint", 0, 0, 900, 700},
                      spawn_case{"camp_21_px_higher", room::northern_valley_6, "camp", 0, 0, 900, 679},
                      spawn_case{"camp_room_by_trigger", room::northern_valley_6, "camp", 136, 731, 136, 731}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(controller, NightSwitchesThePairedColumns) {
    global.world_night = true;
    enter_room(room::northern_valley_6, "camp");
    EXPECT_TRUE(engine::audio_is_playing(178));   // A4 by night
    step(3);
    EXPECT_EQ(global.weather, game::weather_fireflies);
    std::vector<int> objects;
    engine::for_each<game::backdrop_layer>([&](game::backdrop_layer& b) { objects.push_back(b.object_number); });
    EXPECT_EQ(objects, (std::vector<int>{31, 575, 83, 607}));   // B3
    // The low weathers move the weather system to the effects layer.
    EXPECT_EQ(engine::part_system_get_layer(game::particles.part_sys_weather), engine::layer_get_id("Instances_Effects"));
}

TEST_F(controller, RoomWithoutRowGetsParticlesAndDefaultAmbienceOnly) {
    global.weather = game::weather_rain;
    enter_room(room::title_room);
    step(5);
    EXPECT_EQ(hero(), nullptr);
    EXPECT_EQ(backdrops(), 0);
    EXPECT_EQ(global.weather, game::weather_none);
    EXPECT_TRUE(engine::audio_is_playing(55));
    EXPECT_EQ(engine::part_system_count(), 3);
}

TEST_F(controller, EntryActions) {
    global.checkpoint_room = room::hollows_0;
    enter_room(room::northern_valley_5);
    EXPECT_EQ(global.checkpoint_room, room::northern_valley_5);
    EXPECT_EQ(global.current_area, game::area_none);

    // The page of the valley's gate is added once, however often the room is entered.
    const std::size_t pages = global.narrative_array.size();
    enter_room(room::northern_valley_6, "camp");
    enter_room(room::northern_valley_6, "camp");
    EXPECT_EQ(global.narrative_array.size(), pages + 1);

    global.player_mana = 100;
    enter_room(room::northern_valley_11);
    step();
    hero()->my_mana = 100;
    step(2);   // the later pass empties it
    EXPECT_EQ(hero()->my_mana, 0);
    EXPECT_EQ(global.player_mana, 0);
}

TEST_F(controller, PrologueRoomRainsFromItsThirdFrameAndMakesNoHero) {
    enter_room(room::intro_1);
    EXPECT_TRUE(engine::audio_group_is_loaded(game::prologue_sound_group));
    step(2);
    EXPECT_FALSE(global.thunder);
    step();   // frame 3: rain over the whole room and the first thunder
    EXPECT_EQ(global.weather, game::weather_rain);
    // The prologue camera, made in frame 2, serves the request in the same frame.
    const game::camera_cutscene_record* cam = engine::instance_find<game::camera_cutscene_record>();
    ASSERT_NE(cam, nullptr);
    EXPECT_FALSE(global.thunder);
    EXPECT_NEAR(cam->thunder_alpha, 0.7, 1e-9);
    EXPECT_GE(engine::part_particles_count(game::particles.part_sys_weather), 1500);
    EXPECT_EQ(hero(), nullptr);
    EXPECT_EQ(global.current_area, game::area_none);
}

TEST_F(controller, ContinuedRainStoryBecomesTheCultistsStory) {
    global.continue_narration = true;
    global.narration_story = game::story_rain;
    enter_room(room::northern_valley_0);
    step(3);
    EXPECT_EQ(global.narration_story, game::story_cultists);
    EXPECT_FALSE(global.continue_narration);
}

TEST(Thunder, ComesInTheSecondPassThenEvery420To600Frames) {
    game::global = game::game_state{};
    engine::random_set_seed(7);
    global.weather = game::weather_rain;
    global.thunder_timer = 2;   // as the rain's start sets it
    game::thunder_step();
    EXPECT_TRUE(global.thunder);
    for (int round = 0; round < 5; ++round) {
        global.thunder = false;
        int frames = 0;
        do {
            game::thunder_step();
            ++frames;
        } while (!global.thunder && frames < 1000);
        EXPECT_GE(frames, 420);
        EXPECT_LE(frames, 600);
    }
    // Leaving the rain: the count runs out without a flash.
    global.thunder = false;
    global.weather = game::weather_none;
    for (int k = 0; k < 700; ++k) game::thunder_step();
    EXPECT_FALSE(global.thunder);
    EXPECT_EQ(global.thunder_timer, 0);
}

TEST_F(controller, WeatherRegionsAndDensities) {
    enter_room(room::northern_valley_0);
    const int sys = game::particles.part_sys_weather;
    game::start_weather(game::weather_snow, 1000, 800);
    std::vector<engine::particle_quad> quads;
    engine::particles_collect(sys, quads);
    ASSERT_EQ(quads.size(), 1000u);
    for (const auto& q : quads) EXPECT_LE(q.y, 600.0);   // born in the upper three quarters

    engine::part_particles_clear(sys);
    game::start_weather(game::weather_rain, 1000, 800, true);
    EXPECT_EQ(engine::part_particles_count(sys), 500);   // the pass's thin rain
    EXPECT_EQ(global.thunder_timer, 2);

    game::free_room_particles();
    game::free_room_particles();   // twice is harmless
    EXPECT_EQ(engine::part_system_count(), 0);
}

TEST_F(controller, SharedTypesAreRemadeEveryRoom) {
    enter_room(room::northern_valley_0);
    const int* types = game::shared_particle_types();
    for (int k = 0; k < game::shared_particle_type_count; ++k) EXPECT_TRUE(engine::part_type_exists(types[k])) << k;
    const int rain = game::particles.part_rain;
    EXPECT_EQ(engine::part_type_get(rain)->life_min, 200);
    engine::part_type_scale(game::particles.part_fade_player, -1, 1);   // the hero mirrors it
    enter_room(room::northern_valley_1, "checkpoint");
    EXPECT_EQ(game::particles.part_rain, rain);
    EXPECT_EQ(engine::part_type_get(game::particles.part_fade_player)->xscale, 1);
}

}  // namespace
