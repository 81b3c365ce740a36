// A frame of a boss fight in its shipped room: the boss awake and attacking a hero who stands
// in reach and is kept alive, with everything its patterns make (bolts, portals, lackeys, the
// storm, breath). Each case plays a warm-up so the fight is under way before it is timed.
// Target: a small fraction of the 16.7 ms frame.
#include <benchmark/benchmark.h>

#include "bench_game_data.hpp"

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/audio.hpp"
#include "engine/files.hpp"
#include "engine/headless/headless_platform.hpp"
#include "engine/queries.hpp"
#include "engine/runtime.hpp"
#include "engine/sprites.hpp"
#include "engine/tiled.hpp"
#include "game/bosses/boss_registry.hpp"
#include "game/enemies/enemy_record.hpp"
#include "game/game_state/game_state.hpp"
#include "game/game_state/initialize.hpp"
#include "game/game_state/texts.hpp"
#include "game/player/player_record.hpp"
#include "game/world/travel/named_fields.hpp"

namespace {

struct fight {
    const char* room;
    game::boss_id boss;
    int talk_phase;   // the story phase in which it fights
};

const fight fights[] = {
    {"amvrossos_10", game::boss_puppeteer, 2},   // lackeys, portals, levitation, casts
    {"gomount_2", game::boss_captain, game::boss_talk_fighting},   // the storm and its bolts
    {"mergont_7", game::boss_dragon, 0},         // breath, passes, rain and lightning
    {"mistower_6", game::boss_golem1, 0},        // two golems at once
};

void BM_boss_fight_frame(benchmark::State& state) {
    const fight& f = fights[state.range(0)];
    const game::boss_row& row = game::boss_row_of(f.boss);
    std::string error;
    const auto save = std::filesystem::temp_directory_path() / "redcape-bench-boss-fights";
    bench::load_game_data(save);

    engine::headless_platform platform;
    engine::runtime r;
    r.set_platform(&platform);
    game::global = game::game_state{};
    game::initialize();
    game::global.uniques_grid[row.unique].present = true;
    if (row.npc != game::no_npc_row) game::global.npc_grid[row.npc].phase = f.talk_phase;
    game::global.npc_grid[game::npc_id_pierre].phase = 3;   // the dragon comes only then
    engine::room_data room;
    if (!engine::load_tiled_room_file(bench::rooms_dir + "/" + f.room + ".tmj", room, error))
        throw std::runtime_error(error);
    game::global.player_x = game::global.player_y = 0;
    r.start_room(room);
    r.frame();
    engine::instance* boss = game::first_of_class(row.object);
    if (!boss) throw std::runtime_error(std::string(row.object) + " is not in " + f.room);
    const engine::handle<engine::instance> boss_handle = boss;
    // The hero beside the boss, unhurt whatever it does, so the fight goes on for the whole run.
    const auto keep_hero_in_reach = [&] {
        auto* h = engine::instance_find<game::player_record>();
        if (!h || !boss_handle) return;
        h->x = boss_handle->x - 60;
        h->iframes = 100;
        h->my_health = h->max_health;
    };
    for (int k = 0; k < 600; ++k) {
        keep_hero_in_reach();
        r.frame();
    }
    state.SetLabel(std::string(row.object) + " in " + f.room);

    double seconds = 0;
    long instances = 0;
    for (auto _ : state) {
        keep_hero_in_reach();
        const auto t0 = std::chrono::steady_clock::now();
        r.frame();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        instances += static_cast<long>(r.live_count());
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["us_per_frame"] = 1e6 * seconds / frames;
    state.counters["percent_of_frame_budget"] = 100.0 * (seconds / frames) / (1.0 / 60.0);
    state.counters["instances"] = instances / frames;
    if (const auto* b = boss_handle ? boss_handle->as<game::enemy_record>() : nullptr)
        state.counters["boss_aware"] = b->aware ? 1 : 0;
    std::error_code ec;
    std::filesystem::remove_all(save, ec);
}
BENCHMARK(BM_boss_fight_frame)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

}  // namespace
