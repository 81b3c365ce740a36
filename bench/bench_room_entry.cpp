// Entering the largest shipped room: its file read and parsed, its instances placed and created
// with the room controller's set-up, and the first frame run with the game's own hero. The
// room is chosen at run time by the count of placed objects, so the figure follows the world
// as it grows. Target: well under one 16.7 ms frame, since the room change happens inside one.
#include <benchmark/benchmark.h>

#include "bench_game_data.hpp"

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/files.hpp"
#include "engine/headless/headless_platform.hpp"
#include "engine/runtime.hpp"
#include "engine/sprites.hpp"
#include "engine/audio.hpp"
#include "engine/tiled.hpp"
#include "game/game_state/game_state.hpp"
#include "game/game_state/initialize.hpp"
#include "game/game_state/texts.hpp"

namespace {

std::size_t placed_count(const engine::room_data& r) {
    std::size_t n = 0;
    for (const engine::layer_data& l : r.layers) n += l.objects.size();
    return n;
}

void BM_enter_largest_room(benchmark::State& state) {
    std::string error;
    const auto save = std::filesystem::temp_directory_path() / "redcape-bench-room-entry";
    bench::load_game_data(save);
    const engine::room_data* largest = nullptr;
    for (const engine::room_data& r : engine::rooms().all())
        if (!largest || placed_count(r) > placed_count(*largest)) largest = &r;
    if (!largest) throw std::runtime_error(bench::rooms_dir + ": no rooms");
    const std::string file = largest->source.path;
    state.SetLabel(largest->name + ", " + std::to_string(placed_count(*largest)) + " objects");

    engine::headless_platform platform;
    engine::runtime r;
    r.set_platform(&platform);
    game::global = game::game_state{};
    game::initialize();
    double seconds = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        engine::room_data room;
        if (!engine::load_tiled_room_file(file, room, error)) throw std::runtime_error(error);
        game::global.player_x = game::global.player_y = 0;   // a new arrival at the default spawn
        r.start_room(room);
        r.frame();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    state.counters["instances"] = static_cast<double>(r.live_count());
    state.counters["percent_of_frame_budget"] = 100.0 * (seconds / state.iterations()) / (1.0 / 60.0);
    std::error_code ec;
    std::filesystem::remove_all(save, ec);
}
BENCHMARK(BM_enter_largest_room)->Unit(benchmark::kMicrosecond);

}  // namespace
