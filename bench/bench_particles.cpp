// One frame of a crowded particle scene: 20,000 live particles stepped, recorded for drawing and
// turned into the quads the renderer draws. The budget is 2 ms of the 16.7 ms frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/draw.hpp"
#include "engine/particles.hpp"
#include "engine/random.hpp"

namespace {

using namespace engine;

// Types like the world's: plain falling rain, wiggling motes, tumbling leaves with every
// parameter moving, and debris under gravity; a quarter each.
void make_scene(int total, int layer) {
    particles_reset();
    random_set_seed(7);
    const int sys = part_system_create_layer(layer);
    const int rain = part_type_create();
    part_type_speed(rain, 5, 10, 0, 0);
    part_type_direction(rain, 240, 260, 0, 0);
    part_type_size(rain, 0.5, 1, 0, 0);
    const int motes = part_type_create();
    part_type_speed(motes, 0.1, 0.3, 0.01, 0.1);
    part_type_direction(motes, 70, 110, 0, 5);
    part_type_alpha3(motes, 0, 1, 0);
    const int leaves = part_type_create();
    part_type_size(leaves, 1, 2, 0, 0.001);
    part_type_orientation(leaves, 0, 360, 0.5, 1, true);
    part_type_speed(leaves, 0.3, 0.5, 0, 0.1);
    part_type_direction(leaves, 0, 360, 0, 30);
    part_type_colour2(leaves, make_colour_rgb(64, 64, 64), colours::white);
    const int debris = part_type_create();
    part_type_speed(debris, 1, 3, 0, 0);
    part_type_direction(debris, 60, 120, 0, 0);
    part_type_gravity(debris, 0.1, 270);
    part_type_blend(debris, true);
    for (int t : {rain, motes, leaves, debris}) part_type_life(t, 1000000, 1000000);
    const int em = part_emitter_create(sys);
    part_emitter_region(sys, em, 0, 3000, 0, 1000, part_region::rectangle, part_distr::linear);
    for (int t : {rain, motes, leaves, debris}) part_emitter_burst(sys, em, t, total / 4);
}

void bm_particles_frame(benchmark::State& state) {
    const int total = static_cast<int>(state.range(0));
    constexpr int layer = 1;
    make_scene(total, layer);
    std::vector<particle_quad> quads;
    quads.reserve(total);
    for (auto _ : state) {
        draw_begin_frame();
        particles_step();
        particles_draw_layer(layer);
        for (const draw_command& c : frame_draws().commands)
            if (c.what == draw_command::kind::particles) particles_collect(c.a, quads);
        benchmark::DoNotOptimize(quads.data());
    }
    state.counters["live"] = particles_live_total();
    state.counters["frame_fraction"] = benchmark::Counter(
        static_cast<double>(state.iterations()) / 60.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    particles_reset();
}
BENCHMARK(bm_particles_frame)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
