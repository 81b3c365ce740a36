// One frame of a crowded room: 1000 instances stepping (300 of them asking about walls),
// 3000 walls in the static index, and collision events between movers and hitboxes.
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/headless/headless_platform.hpp"
#include "engine/queries.hpp"
#include "engine/random.hpp"
#include "engine/runtime.hpp"
#include "engine/sprites.hpp"

namespace {

// Both benchmarks build the same room, run one untimed frame and then measure. One times whole
// frames, in which movers step, query the walls and count their overlaps with hitboxes; the other
// repeats a single wall query in a room that no longer advances. Sprites are registered and the
// room started before anything is placed, since the instances take their shapes from these two
// sprite ids.
constexpr int spr_block = 9001, spr_body = 9002;

class bench_wall : public engine::instance {
public:
    REDCAPE_OBJECT(bench_wall, engine::instance)
    static constexpr bool is_indexed_class = true;
    // Terrain is invisible in play: its look comes from the tile layers.
    bench_wall() { sprite_index = spr_block; visible = false; }
};

class bench_hitbox : public engine::instance {
public:
    REDCAPE_OBJECT(bench_hitbox, engine::instance)
    bench_hitbox() { sprite_index = spr_body; }
    void on_draw() override {}
};

class bench_mover : public engine::instance {
public:
    REDCAPE_OBJECT(bench_mover, engine::instance)
    bool asks_walls = false;
    double v = 0;
    int hits = 0;
    bench_mover() { sprite_index = spr_body; }
    // Pairs the mover with the hitbox class, so an overlap between them ends in a call to hit.
    static void collisions(engine::collision_table<bench_mover>& t) { t.on<bench_hitbox>(&bench_mover::hit); }
    void hit(bench_hitbox&) { ++hits; }
    void on_step() override {
        if (asks_walls) {
            // A walker's usual questions: ground below, wall ahead, a line of sight.
            v = engine::place_meeting<bench_wall>(*this, x, y + 1) ? 0 : v + 0.2;
            // Looks 2 px ahead but moves only 0.5 px, so a walker halts before it touches a wall.
            if (!engine::place_meeting<bench_wall>(*this, x + 2, y)) x += 0.5;
            engine::collision_line<bench_wall>(x, y - 8, x + 64, y - 8, this);
        } else {
            // The movers that ask nothing drift by up to 1 px a step, which keeps their positions
            // changing at little cost.
            x += engine::random_range(-1, 1);
        }
    }
    void on_draw() override {}
};

void build_room(engine::runtime& r) {
    engine::sprite_info block{"bench_block", spr_block, 1, 32, 32};
    block.bbox_right = 32;
    block.bbox_bottom = 32;
    engine::sprites().add(block);
    engine::sprite_info body{"bench_body", spr_body, 4, 16, 32};
    // The origin is at the bottom centre of the 16 by 32 body, so a mover's y is the height of its
    // feet.
    body.origin_x = 8;
    body.origin_y = 32;
    body.bbox_right = 16;
    body.bbox_bottom = 32;
    engine::sprites().add(body);
    engine::room_data room;
    room.id = 9000;
    room.name = "bench_crowded";
    room.width = 100 * 32 * 4;
    room.height = 30 * 32;
    r.start_room(room);
    const int walls = r.layer_create(0, "Instances_Walls");
    const int actors = r.layer_create(0, "Instances_Enemies");
    // 3000 blocks: floors, ledges and pillars over a wide room.
    for (int k = 0; k < 3000; ++k) {
        // Each row fills the room's 12800 px with 400 blocks and lies 128 px above the last. Block
        // 2999 has col 199 and row 7, so the top row is half full, at y = 32.
        const int col = k % 400, row = k / 400;
        r.create<bench_wall>(col * 32.0, 29 * 32.0 - row * 128.0, walls);
    }
    for (int k = 0; k < 1000; ++k) {
        // Columns repeat after 400 movers, so movers 0, 400 and 800 all start at x = 16.
        auto* m = r.create<bench_mover>(16 + (k % 400) * 32.0, 28 * 32.0, actors);
        m->asks_walls = k < 300;
    }
    // Hitboxes stand on every third mover column, at the movers' height, so overlaps exist from
    // the start.
    for (int k = 0; k < 100; ++k) r.create<bench_hitbox>(16 + k * 96.0, 28 * 32.0, actors);
}

void BM_crowded_room_frame(benchmark::State& state) {
    engine::random_set_seed(7);
    // Declared before the runtime, so it is destroyed after the runtime that holds its pointer.
    engine::headless_platform platform;
    engine::runtime r;
    r.set_platform(&platform);
    build_room(r);
    r.frame();
    double seconds = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        r.frame();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    // Mean seconds per frame against 1/60 s: a mean of 1 ms gives 6 percent.
    state.counters["percent_of_frame_budget"] = 100.0 * (seconds / state.iterations()) / (1.0 / 60.0);
}
BENCHMARK(BM_crowded_room_frame)->Unit(benchmark::kMicrosecond);

void BM_wall_queries(benchmark::State& state) {
    engine::headless_platform platform;
    engine::runtime r;
    r.set_platform(&platform);
    build_room(r);
    r.frame();
    const auto* probe = engine::instance_find<bench_mover>(0);
    // DoNotOptimize keeps the compiler from dropping a query whose answer goes unused.
    for (auto _ : state) benchmark::DoNotOptimize(engine::place_meeting<bench_wall>(*probe, probe->x, probe->y + 1));
}
BENCHMARK(BM_wall_queries);

}  // namespace
