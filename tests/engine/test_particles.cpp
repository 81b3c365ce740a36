/*
 * Checks particle systems, types, emitters and the particles they make, which live in global state
 * and are reached by integer ids. The fixture empties that state, fixes the random seed and makes
 * one system and one type, so even the statistical checks see the same draws on every run.
 * particles_step ages and moves the particles and runs the emitter streams. particles_collect then
 * turns a system into quads, whose positions, colours and frames the tests compare with values
 * worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/draw.hpp"
#include "engine/particles.hpp"
#include "engine/random.hpp"
#include "engine/sprites.hpp"

namespace {

using namespace engine;

class particles : public ::testing::Test {
protected:
    void SetUp() override {
        particles_reset();
        random_set_seed(12345);
        sys = part_system_create(0);
        type = part_type_create();
        // Equal bounds give every particle a life of exactly ten steps, so a test can count them.
        // Tests that need longer lives set their own.
        part_type_life(type, 10, 10);
    }
    void TearDown() override { particles_reset(); }
    void steps(int n) {
        for (int i = 0; i < n; ++i) particles_step();
    }
    int sys = -1, type = -1;
};

TEST_F(particles, burst_at_a_point_lives_its_life_then_goes) {
    part_particles_create(sys, 5, 6, type, 25);
    EXPECT_EQ(part_particles_count(sys), 25);
    steps(9);
    EXPECT_EQ(part_particles_count(sys), 25);
    steps(1);   // the tenth step is the end of a ten-step life
    EXPECT_EQ(part_particles_count(sys), 0);

    // A life range: every particle is gone once the longest life has run.
    part_type_life(type, 20, 5);   // given in either order
    EXPECT_EQ(part_type_get(type)->life_min, 5);
    part_particles_create(sys, 0, 0, type, 200);
    // Lives now run from 5 to 20 steps. After 4 steps none has ended, after 12 some have, and
    // after 20 none is left.
    steps(4);
    EXPECT_EQ(part_particles_count(sys), 200);
    steps(8);
    const int mid = part_particles_count(sys);
    EXPECT_GT(mid, 0);
    EXPECT_LT(mid, 200);
    steps(8);
    EXPECT_EQ(part_particles_count(sys), 0);
}

TEST_F(particles, streams_make_n_a_step_and_minus_n_with_chance_one_in_n) {
    // With a life longer than the whole test nothing dies, so the count equals the number of
    // births.
    part_type_life(type, 100000, 100000);
    const int em = part_emitter_create(sys);
    part_emitter_region(sys, em, 0, 100, 0, 50, part_region::rectangle, part_distr::linear);
    part_emitter_stream(sys, em, type, 20);
    steps(3);
    EXPECT_EQ(part_particles_count(sys), 60);

    part_particles_clear(sys);
    part_emitter_stream(sys, em, type, -10);
    steps(10000);
    // One in ten over 10,000 steps: 1000 expected, sd about 30.
    const int n = part_particles_count(sys);
    // The bounds lie 120 from the expected 1000, about four standard deviations.
    EXPECT_GT(n, 880);
    EXPECT_LT(n, 1120);

    part_particles_clear(sys);
    part_emitter_stream(sys, em, type, -1);   // a chance of one in one: every step
    steps(7);
    EXPECT_EQ(part_particles_count(sys), 7);

    // A stream of 0 stops the births but leaves the living particles alone.
    part_emitter_stream(sys, em, type, 0);
    steps(5);
    EXPECT_EQ(part_particles_count(sys), 7);

    // Every streamed particle was born inside the region.
    std::vector<particle_quad> quads;
    part_emitter_stream(sys, em, type, 50);
    steps(1);
    particles_collect(sys, quads);
    // The seven particles from before and fifty new ones.
    ASSERT_EQ(quads.size(), 57u);
    for (const particle_quad& q : quads) {
        EXPECT_GE(q.x, 0);
        EXPECT_LE(q.x, 100);
        EXPECT_GE(q.y, 0);
        EXPECT_LE(q.y, 50);
    }
}

TEST_F(particles, even_spread_covers_the_region) {
    const int em = part_emitter_create(sys);
    part_emitter_region(sys, em, 0, 400, 100, 101, part_region::rectangle, part_distr::linear);
    part_emitter_burst(sys, em, type, 4000);
    EXPECT_EQ(part_particles_count(sys), 4000);
    std::vector<particle_quad> quads;
    particles_collect(sys, quads);
    int bins[4] = {};
    // Four bins of 100 pixels should get 1000 particles each, with a standard deviation of about
    // 27. The min keeps a particle born exactly at x = 400 in the last bin instead of past the end
    // of the array.
    for (const particle_quad& q : quads) bins[std::min(3, static_cast<int>(q.x / 100))]++;
    for (int b : bins) {
        EXPECT_GT(b, 880);
        EXPECT_LT(b, 1120);
    }
}

TEST_F(particles, the_same_seed_gives_the_same_particles) {
    // Each run starts from an empty engine and the same seed, and makes the same calls in the same
    // order. An extra random draw anywhere would shift the ones after it.
    auto run = [&] {
        particles_reset();
        random_set_seed(99);
        const int s = part_system_create(0);
        const int t = part_type_create();
        part_type_speed(t, 1, 3, 0, 0.5);
        part_type_direction(t, 0, 360, 1, 10);
        part_type_life(t, 30, 60);
        part_particles_create(s, 0, 0, t, 100);
        for (int i = 0; i < 20; ++i) particles_step();
        std::vector<particle_quad> q;
        particles_collect(s, q);
        return q;
    };
    const auto a = run(), b = run();
    ASSERT_EQ(a.size(), b.size());
    // Both runs do the same arithmetic, so the positions must be equal to the last bit, with no
    // tolerance.
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].x, b[i].x);
        EXPECT_EQ(a[i].y, b[i].y);
    }
}

TEST_F(particles, motion_gravity_and_increments) {
    part_type_life(type, 100, 100);
    part_type_speed(type, 2, 2, 0, 0);
    part_type_direction(type, 90, 90, 0, 0);   // up the screen: y falls
    part_type_gravity(type, 0.1, 270);          // pulled down: y grows
    // The size loses 0.25 a step and reaches 0 after four. Without the stop it would be -1.5 after
    // ten steps and the picture would come out mirrored.
    part_type_size(type, 1, 1, -0.25, 0);
    // Starts at 10 degrees and turns by 5 a step, so ten steps give 60.
    part_type_orientation(type, 10, 10, 5, 0, false);
    part_particles_create(sys, 100, 100, type, 1);
    steps(10);
    std::vector<particle_quad> q;
    particles_collect(sys, q);
    ASSERT_EQ(q.size(), 1u);
    // y = 100 - 2 * 10 + 0.1 * (1 + 2 + ... + 10)
    EXPECT_NEAR(q[0].x, 100, 1e-3);
    // Gravity is added to the speed before the move, so step k falls by 0.1 * k, 5.5 in total.
    // Moving first would give only 4.5.
    EXPECT_NEAR(q[0].y, 100 - 20 + 5.5, 1e-3);
    EXPECT_FLOAT_EQ(q[0].xscale, 0);   // size stops at 0
    EXPECT_FLOAT_EQ(q[0].angle, 60);

    // Orientation relative to the direction of motion (leaves drifting down).
    part_particles_clear(sys);
    part_type_gravity(type, 0, 270);
    part_type_direction(type, 270, 270, 0, 0);
    part_type_orientation(type, 0, 0, 0, 0, true);
    part_particles_create(sys, 0, 0, type, 1);
    // Collected with no step in between: the angle must follow the direction of motion from birth.
    particles_collect(sys, q);
    EXPECT_NEAR(q[0].angle, -90, 1e-3);   // 270 as atan2 gives it
}

TEST_F(particles, alpha_and_colour_stages_over_life) {
    part_type_life(type, 100, 100);
    // The first half of the life goes from 1 to 2 and the second from 2 to 0. At age 25 that is
    // 1.5, drawn as 1; at age 90 it is 2 * (1 - 40 / 50) = 0.4.
    part_type_alpha3(type, 1, 2, 0);   // above 1 draws opaque
    part_type_colour2(type, make_colour_rgb(64, 64, 64), colours::white);
    part_particles_create(sys, 0, 0, type, 1);
    std::vector<particle_quad> q;
    particles_collect(sys, q);
    EXPECT_FLOAT_EQ(q[0].alpha, 1);
    EXPECT_EQ(q[0].col, make_colour_rgb(64, 64, 64));
    steps(25);
    particles_collect(sys, q);
    EXPECT_FLOAT_EQ(q[0].alpha, 1);   // 1.5 clamped
    steps(65);
    particles_collect(sys, q);
    EXPECT_NEAR(q[0].alpha, 0.4, 1e-5);
    EXPECT_EQ(q[0].col, merge_colour(make_colour_rgb(64, 64, 64), colours::white, 0.9));

    // Alpha is read from the type when quads are collected, so the change shows on a living
    // particle without a step: at age 90 it is 0.8 * 0.1 = 0.08.
    part_type_alpha2(type, 0.8, 0);
    particles_collect(sys, q);
    EXPECT_NEAR(q[0].alpha, 0.08, 1e-5);
}

TEST_F(particles, sprite_frames_stretch_animate_and_random) {
    sprite_info s;
    s.name = "spr_particle_test";
    s.number = 9001;
    s.frames = 4;
    s.speed = 0.5;
    sprites().add(s);
    part_type_life(type, 40, 40);
    part_type_sprite(type, 9001, false, true, false);   // all frames once across the life
    part_particles_create(sys, 0, 0, type, 1);
    std::vector<particle_quad> q;
    std::vector<int> seen;
    // Forty steps over four frames show each frame for ten steps. Only changes are noted, so a
    // skipped, repeated or wrapped frame would alter the list.
    for (int i = 0; i < 40; ++i) {
        particles_collect(sys, q);
        if (seen.empty() || seen.back() != q[0].frame) seen.push_back(q[0].frame);
        particles_step();
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3}));

    part_type_sprite(type, 9001, true, false, false);   // at the sprite's speed, wrapping
    // The first particle's forty steps are over, so this one is alone in the system.
    part_particles_create(sys, 0, 0, type, 1);
    steps(11);
    particles_collect(sys, q);
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0].frame, 1);   // 5.5 frames in: frame 5 of 4 wraps to 1

    part_particles_clear(sys);
    part_type_sprite(type, 9001, false, false, true);
    part_particles_create(sys, 0, 0, type, 400);
    particles_collect(sys, q);
    int counts[4] = {};
    for (const particle_quad& p : q) counts[p.frame]++;
    // About 100 particles per frame are expected, and 60 is more than four standard deviations
    // below that.
    for (int c : counts) EXPECT_GT(c, 60);
    steps(5);
    std::vector<particle_quad> later;
    particles_collect(sys, later);
    // Matching by index relies on quads keeping their order while no particle dies; five steps are
    // well within the life of 40.
    for (std::size_t i = 0; i < q.size(); ++i) EXPECT_EQ(q[i].frame, later[i].frame);   // it stays on it
}

TEST_F(particles, scale_is_taken_at_birth) {
    part_type_scale(type, -1, 1);
    part_particles_create(sys, 0, 0, type, 1);
    part_type_scale(type, 1, 1);   // the next user changes the shared type
    part_particles_create(sys, 0, 0, type, 1);
    std::vector<particle_quad> q;
    particles_collect(sys, q);
    ASSERT_EQ(q.size(), 2u);
    // The scale is copied into the particle when it is made, unlike alpha, so changing the type
    // leaves the first one at -1. Quads come in order of creation.
    EXPECT_FLOAT_EQ(q[0].xscale, -1);
    EXPECT_FLOAT_EQ(q[1].xscale, 1);
}

TEST_F(particles, systems_layers_and_lifetime) {
    const int on_layer = part_system_create_layer(7);
    EXPECT_EQ(part_system_get_layer(on_layer), 7);
    part_particles_create(on_layer, 0, 0, type, 3);

    draw_begin_frame();
    const std::size_t before = frame_draws().count(draw_command::kind::particles);
    // A layer adds one draw command per system, not per particle: three particles raise the count
    // by one, and the command's a field carries the system id.
    particles_draw_layer(7);
    EXPECT_EQ(frame_draws().count(draw_command::kind::particles), before + 1);
    EXPECT_EQ(frame_draws().commands.back().a, on_layer);
    particles_draw_layer(8);
    EXPECT_EQ(frame_draws().count(draw_command::kind::particles), before + 1);

    part_system_layer(on_layer, 8);   // moved: drawn with the other layer, particles kept
    EXPECT_EQ(part_particles_count(on_layer), 3);
    particles_draw_layer(7);
    EXPECT_EQ(frame_draws().count(draw_command::kind::particles), before + 1);
    particles_draw_layer(8);
    EXPECT_EQ(frame_draws().count(draw_command::kind::particles), before + 2);

    const int em = part_emitter_create(on_layer);
    EXPECT_TRUE(part_emitter_exists(on_layer, em));
    // Clearing removes the emitters and the particles but keeps the system, so its id stays valid.
    part_system_clear(on_layer);
    EXPECT_FALSE(part_emitter_exists(on_layer, em));
    EXPECT_EQ(part_particles_count(on_layer), 0);
    EXPECT_TRUE(part_system_exists(on_layer));

    part_system_destroy(on_layer);
    part_system_destroy(on_layer);   // twice is harmless
    EXPECT_FALSE(part_system_exists(on_layer));
    EXPECT_EQ(part_particles_count(on_layer), 0);
    part_particles_create(on_layer, 0, 0, type, 3);   // on a gone system: nothing
    EXPECT_EQ(part_emitter_create(on_layer), -1);

    // The second argument makes the system outlast the room. sys was made without it and goes at
    // the room's end together with its two particles.
    const int kept = part_system_create_layer(3, true);
    part_particles_create(sys, 0, 0, type, 2);
    particles_room_end();
    EXPECT_FALSE(part_system_exists(sys));
    EXPECT_TRUE(part_system_exists(kept));
    EXPECT_EQ(part_system_count(), 1);

    // A destroyed type takes its particles with it at the next step.
    part_particles_create(kept, 0, 0, type, 4);
    part_type_destroy(type);
    EXPECT_FALSE(part_type_exists(type));
    particles_step();
    EXPECT_EQ(particles_live_total(), 0);
}

TEST_F(particles, manual_update_and_destroyed_emitters) {
    part_type_life(type, 100, 100);
    const int em = part_emitter_create(sys);
    part_emitter_stream(sys, em, type, 2);
    // particles_step now passes this system by, so its stream makes nothing. One
    // part_system_update runs a single step and yields the stream's two particles.
    part_system_automatic_update(sys, false);
    steps(3);
    EXPECT_EQ(part_particles_count(sys), 0);
    part_system_update(sys);
    EXPECT_EQ(part_particles_count(sys), 2);
    part_system_automatic_update(sys, true);
    // The stream ends with its emitter, but particles already born live on.
    part_emitter_destroy(sys, em);
    EXPECT_FALSE(part_emitter_exists(sys, em));
    steps(3);
    EXPECT_EQ(part_particles_count(sys), 2);
    part_emitter_burst(sys, em, type, 5);   // a gone emitter bursts nothing
    EXPECT_EQ(part_particles_count(sys), 2);
}

}  // namespace
