// The hero's step over a crowded room: 51 heroes (the hero and 50 copies) running and jumping
// across a floor with steps, rows of thin floors and moving platforms among 2500 wall pieces.
// The budget for one hero step is 20 microseconds.
#include <benchmark/benchmark.h>

#include <chrono>
#include <stdexcept>
#include <cmath>
#include <string>
#include <vector>

#include "engine/draw.hpp"
#include "engine/input.hpp"
#include "engine/platform.hpp"
#include "engine/window.hpp"
#include "engine/random.hpp"
#include "engine/runtime.hpp"
#include "engine/sprites.hpp"
#include "game/game_state/controls.hpp"
#include "game/game_state/game_state.hpp"
#include "game/player/player.hpp"
#include "game/world/terrain/walls.hpp"
#include "game/world/traps_props/platforms.hpp"

namespace {

constexpr int heroes = 51;
constexpr double room_w = 12800, floor_top = 900;

template <class T>
T* piece(engine::runtime& r, int layer, double x, double y, double w, double h) {
    T* t = r.create<T>(x, y, layer);
    const engine::sprite_info* s = engine::sprites().get(t->sprite_index);
    t->image_xscale = w / s->width;
    t->image_yscale = h / s->height;
    return t;
}

// Right held all along, jump pressed every 40 frames: fed where a backend feeds the machine's
// events, after the frame has cleared the last presses.
class scripted_pad final : public engine::platform {
public:
    void poll(engine::input_model& in, engine::window_state&) override {
        in.key_down(engine::vk::right);
        if (frame % 40 == 0) in.key_down(engine::vk::space);
        if (frame % 40 == 1) in.key_up(engine::vk::space);
        ++frame;
    }
    void present(const engine::draw_list&, engine::window_state&) override {}
    void sync_audio(const engine::audio_model&) override {}
    long frame = 0;
};

struct hero_room {
    scripted_pad platform;
    engine::runtime r;
    std::vector<game::player*> crowd;
    std::vector<game::platform_horizontal*> platforms;

    hero_room() {
        std::string error;
        if (!engine::sprites().load_file(REDCAPE_SOURCE_DIR "/data/sprites.json", error))
            throw std::runtime_error(error);
        engine::random_set_seed(7);
        game::global = game::game_state{};
        game::global.controls_grid = game::default_controls_grid();
        r.set_platform(&platform);
        engine::room_data room;
        room.id = 9100;
        room.name = "bench_heroes";
        room.width = static_cast<int>(room_w);
        room.height = 1200;
        r.start_room(room);
        const int walls = r.layer_create(0, "Instances_Walls");
        const int player_layer = r.layer_create(0, "Instances_Player");
        // The floor in 32 px blocks with a 2 px step every 10 blocks (about 400 pieces).
        for (int k = 0; k < 400; ++k) {
            piece<game::wall>(r, walls, k * 32.0, floor_top, 32, 64);
            if (k % 10 == 5) piece<game::wall>(r, walls, k * 32.0, floor_top - 2, 32, 2);
        }
        // Four rows of thin floors with gaps above it, which the jumps pass up through and the
        // runners drop off; blocks hanging higher up.
        for (int k = 0; k < 1600; ++k) {
            const double x = (k % 400) * 32.0, y = floor_top - 70 - 90 * (k / 400);
            if (k % 3 != 2) piece<game::wall_thin>(r, walls, x, y, 32, 8);
        }
        for (int k = 0; k < 1000; ++k) piece<game::wall>(r, walls, 160 + k * 12.8, 200 + (k % 5) * 20, 16, 60);
        // Moving platforms on rails.
        for (int k = 0; k < 20; ++k) {
            const double x = 300 + k * 600.0;
            for (int j = 0; j < 8; ++j) piece<game::rail_horizontal>(r, walls, x + j * 32, 400, 32, 16);
            platforms.push_back(piece<game::platform_horizontal>(r, walls, x + 64, 400, 64, 16));
        }
        for (int k = 0; k < heroes; ++k) crowd.push_back(r.create<game::player>(100 + k * 240.0, floor_top - 32, player_layer));
        r.frame();
    }

    // Heroes who reach the far end start over.
    void wrap() {
        for (game::player* p : crowd)
            if (p->x > room_w - 200) p->x = 100;
    }
};

// The frame's animation phase for one instance: its frame rules need the index to move.
void animate(engine::instance& i) {
    const engine::sprite_info* s = engine::sprites().get(i.sprite_index);
    if (!s || s->frames <= 0) return;
    i.image_index += i.image_speed * s->speed;
    if (i.image_index >= s->frames) i.image_index -= s->frames * std::floor(i.image_index / s->frames);
}

// The heroes' steps and end steps, timed on their own, in frames that run the rest of what
// moves them (the input, the platforms, the draw step's frame rules) untimed.
void BM_hero_step(benchmark::State& state) {
    hero_room room;
    double seconds = 0, travelled = 0;
    for (auto _ : state) {
        room.wrap();
        for (game::player* p : room.crowd) p->xprevious = p->x;
        engine::input().begin_frame();
        room.platform.poll(engine::input(), engine::window());
        engine::draw_begin_frame();
        for (game::platform_horizontal* pl : room.platforms) pl->on_step();
        const auto t0 = std::chrono::steady_clock::now();
        for (game::player* p : room.crowd) {
            game::player_step(*p);
            game::player_end_step(*p);
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        for (game::player* p : room.crowd) {
            game::player_draw(*p);
            animate(*p);
            travelled += std::abs(p->x - p->xprevious);
        }
    }
    const double steps = static_cast<double>(state.iterations()) * heroes;
    state.counters["us_per_hero_step"] = 1e6 * seconds / steps;
    // Shows that the crowd runs rather than stands against a wall.
    state.counters["px_per_hero_step"] = travelled / steps;
}
BENCHMARK(BM_hero_step)->Unit(benchmark::kMicrosecond);

// A whole frame of the room: the heroes' steps, end steps and draw steps, and the platforms.
void BM_hero_room_frame(benchmark::State& state) {
    hero_room room;
    double seconds = 0;
    for (auto _ : state) {
        room.wrap();
        const auto t0 = std::chrono::steady_clock::now();
        room.r.frame();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    state.counters["percent_of_frame_budget"] = 100.0 * (seconds / state.iterations()) / (1.0 / 60.0);
}
BENCHMARK(BM_hero_room_frame)->Unit(benchmark::kMicrosecond);

}  // namespace
