// The save write. Several boss defeats save in every frame of a window of their death
// animation, so a save that changes nothing must cost well under a frame: `BM_save_unchanged`
// times such a repeated save (target: under 2 ms), `BM_save_changed` one that really writes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <unistd.h>

#include "engine/files.hpp"
#include "game/game_state/game_state.hpp"
#include "game/game_state/initialize.hpp"
#include "game/game_state/journal.hpp"
#include "game/game_state/save.hpp"

namespace {

// A game well under way: the whole record built and a few dozen pages held.
struct save_area {
    std::filesystem::path dir;
    save_area() {
        dir = std::filesystem::temp_directory_path() / ("redcape-bench-save-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::set_save_dir(dir);
        game::initialize();
        for (int page = 1; page < 60; ++page) game::add_narrative_page(page);
        game::savegame();
    }
    ~save_area() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

void BM_save_unchanged(benchmark::State& state) {
    save_area area;
    double seconds = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        game::savegame();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    state.counters["percent_of_frame_budget"] = 100.0 * (seconds / state.iterations()) / (1.0 / 60.0);
}
BENCHMARK(BM_save_unchanged)->Unit(benchmark::kMicrosecond);

void BM_save_changed(benchmark::State& state) {
    save_area area;
    for (auto _ : state) {
        game::global.xp_bank += 1;
        game::savegame();
    }
}
BENCHMARK(BM_save_changed)->Unit(benchmark::kMicrosecond);

}  // namespace
