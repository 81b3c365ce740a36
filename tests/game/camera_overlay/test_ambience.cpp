// The positional sound emitters (timeline, loudness by distance, the cap, pauses, a missing
// listener, clean-up) and the snow and leaf props.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "camera_fixture.hpp"
#include "engine/audio.hpp"
#include "engine/particles.hpp"
#include "game/camera_overlay/ambience.hpp"
#include "game/world/room_controller/particles.hpp"
#include "game/world/room_controller/room_controller.hpp"

namespace {

using game::global;

// The props' box sprites and the two loops, as the manifests give them.
void add_prop_assets() {
    test::add_box_sprite(game::sound_emitter_sprite, "spr_sndemit", 32, 32);
    test::add_box_sprite(game::particle_prop_sprite, "spr_particle_prop", 32, 32);
    // The lookup by name comes first, so a loop the sound table already holds, say from an earlier
    // test in the same process, is not added a second time.
    for (auto [name, number] : {std::pair{"obelisk_hum", 1219}, std::pair{"spin_hum", 89}})
        if (engine::sounds().find(name) == engine::no_sound) {
            engine::sound_info s;
            s.name = name;
            s.number = number;
            s.length = 180;
            engine::sounds().add(s);
        }
}

// An effects volume of 0.5 keeps the two readings apart: my_volume is the emitter's own loudness,
// while the voice's gain has the effects volume multiplied in, so 0.7 is heard as 0.35.
struct emitter_env : camera_test::env {
    emitter_env() {
        add_prop_assets();
        global.volume_effects = 0.5;
    }
    // A spin emitter whose 32 px box starts `gap` px right of the camera's point at (1000, 500).
    game::sndemit_spin& spin_at_gap(double gap) {
        camera_following(1000, 500);
        // With its top at 484 the 32 px box spans the camera's height of 500, so the distance to
        // the listener is the horizontal gap alone.
        return *make<game::sndemit_spin>(1000 + gap, 484);
    }
    static double gain(const game::sound_emitter& e) { return engine::audio_sound_get_gain(e.my_voice); }
};
struct ambience : ::testing::Test, emitter_env {};

TEST_F(ambience, silent_for_twenty_frames_then_evaluated_every_eleventh) {
    game::sndemit_spin& e = spin_at_gap(0);
    EXPECT_TRUE(engine::audio_is_playing(e.my_voice));
    EXPECT_EQ(gain(e), 0);
    // The emitter is already active after 10 frames although its volume stays 0 up to the 19th, so
    // being active does not mean being heard.
    step(10);
    EXPECT_TRUE(e.active);
    step(9);
    EXPECT_EQ(e.my_volume, 0);
    step(1);   // the 20th frame: the first evaluation
    // On the listener it is 0.7 of the effects volume, not the full volume.
    EXPECT_DOUBLE_EQ(e.my_volume, 0.7);
    EXPECT_DOUBLE_EQ(gain(e), 0.35);

    // Out of range from now: 0.1 less at each evaluation, 11 frames apart, down to 0.
    e.x = 5000;
    // The first evaluation was on frame 20 and the next is due on frame 31. Ten frames therefore
    // change nothing, and the single step after them brings the first fall, from 0.7 to 0.6.
    step(10);
    EXPECT_DOUBLE_EQ(e.my_volume, 0.7);
    step(1);
    EXPECT_DOUBLE_EQ(e.my_volume, 0.6);
    // Six evaluations would bring 0.6 down to 0, give or take rounding. The seventh lets the exact
    // comparison hold and shows that the volume stops at 0 instead of going negative.
    step(11 * 7);
    EXPECT_EQ(e.my_volume, 0);
    EXPECT_EQ(gain(e), 0);
}

struct distance_case {
    double gap;
    double volume;
};

TEST(sound_emitter_distance, loudness_falls_linearly_to_the_radius_and_is_capped) {
    // The volume is 1 - gap / 500, held between 0 and 0.7. A gap of 250 gives 0.5 and 400 gives
    // 0.2; 150 gives exactly the cap, 0 would give 1 and is cut to 0.7, and 900 would be negative
    // and stays 0.
    for (const distance_case& k : {distance_case{0, 0.7}, distance_case{150, 0.7}, distance_case{250, 0.5},
                                   distance_case{400, 0.2}, distance_case{500, 0}, distance_case{900, 0}}) {
        SCOPED_TRACE(k.gap);
        // Each case gets a new world, because the volume depends on the frames an emitter has
        // lived and on its earlier evaluations. Twenty frames lead to the first evaluation and no
        // further.
        emitter_env w;
        game::sndemit_spin& e = w.spin_at_gap(k.gap);
        w.step(20);
        EXPECT_NEAR(e.my_volume, k.volume, 1e-12);
        EXPECT_NEAR(emitter_env::gain(e), 0.5 * k.volume, 1e-12);
    }
}

TEST_F(ambience, a_placed_radius_is_heard_as_such) {
    game::sndemit_spin& e = spin_at_gap(100);
    // The radius is changed after creation but before the first evaluation, which must read it
    // then: 1 - 100 / 200 is 0.5. A radius of 500 would give 0.8, capped to 0.7.
    e.max_distance = 200;
    step(20);
    EXPECT_DOUBLE_EQ(e.my_volume, 0.5);
}

TEST_F(ambience, a_pause_mutes_at_the_next_evaluation_and_its_end_restores_at_the_one_after) {
    game::sndemit_spin& e = spin_at_gap(0);
    step(20);
    ASSERT_DOUBLE_EQ(e.my_volume, 0.7);
    global.game_paused = true;
    // Evaluations fall on frames 20, 31 and 42. The pause is noticed on frame 31 and drops the
    // volume straight to 0, not by 0.1 as leaving the range does; frame 42 brings back the full
    // 0.7 in one go.
    step(10);
    EXPECT_DOUBLE_EQ(gain(e), 0.35);   // within 11 frames, not at once
    step(1);
    EXPECT_EQ(e.my_volume, 0);
    EXPECT_EQ(gain(e), 0);
    global.game_paused = false;
    global.volume_effects = 0.8;       // a volume change reaches it at the next evaluation too
    step(11);
    EXPECT_DOUBLE_EQ(gain(e), 0.8 * 0.7);
}

TEST_F(ambience, a_missing_listener_counts_as_out_of_range) {
    // No hero in the room: the obelisk's listener is missing.
    auto* e = make<game::sndemit_obelisk>(1000, 500);
    step(19);
    // Set by hand one frame before the first evaluation: from the starting volume of 0 a fall
    // could not be seen. One evaluation out of range then takes 0.1 off.
    e->my_volume = 0.5;
    step(1);
    EXPECT_DOUBLE_EQ(e->my_volume, 0.4);
}

TEST_F(ambience, clean_up_stops_the_loop) {
    game::sndemit_spin& e = spin_at_gap(0);
    // The second emitter must keep playing when the first is destroyed, which shows that clean-up
    // stops its own voice only. The voice ids are copied out beforehand, so nothing is read from
    // an emitter that is gone.
    auto& other = *make<game::sndemit_obelisk>(0, 0);
    const std::int64_t voice = e.my_voice, other_voice = other.my_voice;
    ASSERT_GE(voice, 0);
    engine::instance_destroy(e);
    EXPECT_FALSE(engine::audio_is_playing(voice));
    EXPECT_TRUE(engine::audio_is_playing(other_voice));
    // Leaving the room has to stop the loop as well, without an explicit destroy.
    runtime.room_goto(camera_test::env::other_room_id);
    step();
    EXPECT_FALSE(engine::audio_is_playing(other_voice));
}

// ---- the particle props ----

struct props : ::testing::Test, camera_test::env {
    props() { add_prop_assets(); }
    engine::room_data prop_room() {
        engine::room_data r = room(933, "prop_test_room", 2000, 1000);
        engine::layer_data weather;
        weather.name = "Instances_Weather";
        r.layers.push_back(weather);
        place(r, "Instances_Controllers", "room_controller", 0, 0);
        return r;
    }
    // The returned reference serves to set extra fields at once. Another object placed on the same
    // layer may reallocate the list and leave the reference dangling.
    static engine::placed_object& place(engine::room_data& r, const std::string& layer, const std::string& cls,
                                        double x, double y, double w = 0, double h = 0) {
        for (auto& l : r.layers)
            if (l.name == layer) {
                engine::placed_object o;
                o.class_name = cls;
                o.x = x;
                o.y = y;
                o.width = w;
                o.height = h;
                l.objects.push_back(o);
                return l.objects.back();
            }
        throw std::runtime_error("no layer " + layer);
    }
};

TEST_F(props, snow_pours_its_density_over_its_box_in_the_weather_system) {
    engine::room_data r = prop_room();
    place(r, "Instances_Effects", "snow_emit", 300, 200, 64, 32);
    // The first box keeps its default density and the second overrides it. After one frame they
    // have added 3 and 5 particles, so the number follows the density and not the box's area, the
    // first box being twice as wide.
    place(r, "Instances_Effects", "snow_emit", 900, 200, 32, 32).fields["density"] = 5.0;
    enter(r);
    const int weather = game::particles.part_sys_weather;
    ASSERT_GE(weather, 0);
    step();
    EXPECT_EQ(engine::part_particles_count(weather), 3 + 5);
    std::vector<engine::particle_quad> quads;
    engine::particles_collect(weather, quads);
    for (const auto& q : quads) {
        // The bounds are the placed box with one pixel of slack on each side: 300 to 364 becomes
        // 299 to 365.
        const bool in_first = q.x >= 299 && q.x <= 365 && q.y >= 199 && q.y <= 233;
        const bool in_second = q.x >= 899 && q.x <= 933 && q.y >= 199 && q.y <= 233;
        EXPECT_TRUE(in_first || in_second) << q.x << ", " << q.y;
    }
    // Gone with its prop: the stream stops.
    engine::for_each<game::snow_emit>([](game::snow_emit& s) { engine::instance_destroy(s); });
    step();
    // Counted one frame after the props went. An equal count five frames later means that no flake
    // was added and that those already in the air live on.
    const int after = engine::part_particles_count(weather);
    step(5);
    EXPECT_EQ(engine::part_particles_count(weather), after);
}

TEST_F(props, leaves_fall_now_and_then_in_the_local_system) {
    engine::room_data r = prop_room();
    place(r, "Instances_Effects", "leaves_hollows", 300, 200, 320, 64);
    enter(r);
    const int local = game::particles.part_sys_local;
    ASSERT_GE(local, 0);
    // About one leaf a second; none dies within 119 frames.
    step(119);
    const int leaves = engine::part_particles_count(local);
    // Leaves come at random, so the test holds only loose bounds. The weather system must stay
    // empty, since leaves belong to the local one.
    EXPECT_GT(leaves, 0);
    EXPECT_LE(leaves, 8);
    EXPECT_EQ(engine::part_particles_count(game::particles.part_sys_weather), 0);
}

}  // namespace
