// The foes in a crowded room: 100 foes of mixed walking and floating kinds around a hero who
// paces back and forth, over about 3000 wall pieces (a stepped floor, ledges with gaps,
// pillars). `BM_foe_steps` times their steps alone, with a stand-in draw that ends each attack
// after 30 frames; `BM_foe_room_frame` times whole frames of the game's own foe classes, with
// their draw step, attacks, blows, spells, deaths and drops, and the hero's collisions with them.
// Target: under 1 ms a frame of the foes' logic.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio.hpp"
#include "engine/headless/headless_platform.hpp"
#include "engine/queries.hpp"
#include "engine/random.hpp"
#include "engine/runtime.hpp"
#include "engine/sprites.hpp"
#include "game/enemies/enemy.hpp"
#include "game/enemies/enemy_step.hpp"
#include "game/enemies/roster/blocking_foes.hpp"
#include "game/enemies/roster/new_game_plus_foes.hpp"
#include "game/enemies/roster/plain_foes.hpp"
#include "game/enemies/roster/skirmish_foes.hpp"
#include "game/game_state/controls.hpp"
#include "game/game_state/game_state.hpp"
#include "game/player/player.hpp"
#include "game/world/terrain/walls.hpp"

namespace {

constexpr int spr_bench_foe = 9201;
constexpr int foes = 100;
constexpr double room_w = 12800, floor_top = 900, hero_home = 6400;
constexpr int attack_frames = 30;

// A foe of any kind; `live` lets the benchmark run the steps on its own clock.
class bench_foe : public game::enemy {
public:
    REDCAPE_OBJECT(bench_foe, game::enemy)
    static inline game::enemy_kind next_kind = game::kind_skeleton;
    static inline bool live = true;
    bool floats = false;
    int attacking_for = 0;
    void on_create() override {
        sprite_index = spr_bench_foe;
        my_index = next_kind;
        game::enemy_create(*this);
    }
    void run_step() {
        if (floats) {
            game::enemy_floating_step(*this);
            grounded = false;
        } else {
            game::enemy_step(*this);
        }
    }
    void on_step() override {
        if (live) run_step();
    }
    // The draw step's part in the attack cycle: the foe stands while it strikes, then is free.
    void on_draw() override {
        if (!attack) return;
        h_speed = 0;
        if (floats) v_speed = 0;
        if (++attacking_for < attack_frames) return;
        attacking_for = 0;
        attack = roll_catch = false;
        steps_until_attack = steps_until_attack_max;
    }
};

template <class T>
T* piece(engine::runtime& r, int layer, double x, double y, double w, double h) {
    T* t = r.create<T>(x, y, layer);
    const engine::sprite_info* s = engine::sprites().get(t->sprite_index);
    t->image_xscale = w / s->width;
    t->image_yscale = h / s->height;
    return t;
}

constexpr game::enemy_kind walking_kinds[] = {game::kind_skeleton, game::kind_cultist_green, game::kind_croc,
                                              game::kind_rogue_red, game::kind_ogre, game::kind_kobold,
                                              game::kind_goblinaxe, game::kind_golem_vanguard};
constexpr game::enemy_kind floating_kinds[] = {game::kind_wisp_air, game::kind_imp, game::kind_chandelier,
                                               game::kind_skullworm};

// The crowded room both benchmarks play in: the game's manifests, a fresh game state, and about
// 3000 wall pieces (the floor in 32 px blocks with a 2 px step every 10 blocks, ledges with
// gaps in rows above, pillars higher up). Returns the layers' ids: walls, hero, foes.
struct room_layers {
    int walls, player, enemies;
};
room_layers build_crowded_room(engine::runtime& r, engine::headless_platform& platform, int id, const char* name) {
    std::string error;
    if (!engine::sprites().load_file(REDCAPE_SOURCE_DIR "/data/sprites.json", error)) throw std::runtime_error(error);
    if (!engine::sounds().load_file(REDCAPE_SOURCE_DIR "/data/sounds.json", error)) throw std::runtime_error(error);
    engine::random_set_seed(7);
    game::global = game::game_state{};
    game::global.controls_grid = game::default_controls_grid();
    r.set_platform(&platform);
    engine::room_data room;
    room.id = id;
    room.name = name;
    room.width = static_cast<int>(room_w);
    room.height = 1200;
    r.start_room(room);
    const room_layers l{r.layer_create(0, "Instances_Walls"), r.layer_create(0, "Instances_Player"),
                        r.layer_create(0, "Instances_Enemies")};
    r.layer_create(0, "Instances_Effects");
    int pieces = 0;
    for (int k = 0; k < 400; ++k, ++pieces) {
        piece<game::wall>(r, l.walls, k * 32.0, floor_top, 32, 64);
        if (k % 10 == 5) piece<game::wall>(r, l.walls, k * 32.0, floor_top - 2, 32, 2), ++pieces;
    }
    for (int k = 0; k < 1600; ++k) {
        const double x = (k % 400) * 32.0, y = floor_top - 90 - 90 * (k / 400);
        if (k % 4 != 3) piece<game::wall>(r, l.walls, x, y, 32, 16), ++pieces;
    }
    for (int k = 0; pieces < 3000; ++k, ++pieces) piece<game::wall>(r, l.walls, 160 + k * 12.8, 200, 16, 60);
    return l;
}

struct foe_room {
    engine::headless_platform platform;
    engine::runtime r;
    game::player* hero = nullptr;
    std::vector<bench_foe*> crowd;
    long frame = 0;

    foe_room() {
        const room_layers l = build_crowded_room(r, platform, 9200, "bench_foes");
        engine::sprite_info body{"bench_foe", spr_bench_foe, 1, 16, 32};
        body.origin_x = 8;
        body.origin_y = 16;
        body.bbox_right = 16;
        body.bbox_bottom = 32;
        engine::sprites().add(body);
        const int player_layer = l.player, enemy_layer = l.enemies;
        hero = r.create<game::player>(hero_home, floor_top - 32, player_layer);
        // Two foes in three walk, one floats; all within 1500 px of the hero's home.
        for (int k = 0; k < foes; ++k) {
            const bool floats = k % 3 == 2;
            bench_foe::next_kind = floats ? floating_kinds[k % 4] : walking_kinds[k % 8];
            const double x = hero_home - 1500 + k * 30.0;
            auto* f = r.create<bench_foe>(x, floats ? floor_top - 120 : floor_top - 16, enemy_layer);
            f->floats = floats;
            f->aggressive = true;   // the talking kinds among them too
            crowd.push_back(f);
        }
        r.frame();
    }

    // The hero paces 600 px either side of his home and never dies.
    void move_hero() {
        ++frame;
        hero->x = hero_home + 600 * std::sin(frame / 120.0);
        hero->my_health = 3;
    }
};

// The same room with the game's own foe classes: each makes itself by its kind, steps, is hit
// by nothing but strikes and casts at the hero, whose blows and spells the frame's collision
// phase then meets.
struct roster_room {
    engine::headless_platform platform;
    engine::runtime r;
    game::player* hero = nullptr;
    long frame = 0;

    template <class T>
    void foe(double x, double y, int layer) {
        T* f = r.create<T>(x, y, layer);
        f->aggressive = true;
    }

    roster_room() {
        const room_layers l = build_crowded_room(r, platform, 9201, "bench_roster");
        const int player_layer = l.player, enemy_layer = l.enemies;
        hero = r.create<game::player>(hero_home, floor_top - 32, player_layer);
        using make = void (roster_room::*)(double, double, int);
        constexpr make walkers[] = {&roster_room::foe<game::skeleton>, &roster_room::foe<game::cultist_green>,
                                    &roster_room::foe<game::croc>,     &roster_room::foe<game::kobold>,
                                    &roster_room::foe<game::ghoul>,    &roster_room::foe<game::wolf_black>,
                                    &roster_room::foe<game::goblinaxe>, &roster_room::foe<game::mage_black>};
        constexpr make floaters[] = {&roster_room::foe<game::wisp_earth>, &roster_room::foe<game::imp>,
                                     &roster_room::foe<game::chandelier>, &roster_room::foe<game::wisp_air>};
        for (int k = 0; k < foes; ++k) {
            const bool floats = k % 3 == 2;
            const double x = hero_home - 1500 + k * 30.0;
            (this->*(floats ? floaters[k % 4] : walkers[k % 8]))(x, floats ? floor_top - 120 : floor_top - 24,
                                                                 enemy_layer);
        }
        r.frame();
    }

    void move_hero() {
        ++frame;
        hero->x = hero_home + 600 * std::sin(frame / 120.0);
        hero->my_health = 3;
        hero->iframes = 100;   // he takes no blow, so the crowd never stops for his death
    }
};

// The foes' steps, timed on their own, in frames whose other phases (the hero, the draw
// stand-in, the animation) run untimed.
void BM_foe_steps(benchmark::State& state) {
    foe_room room;
    double seconds = 0;
    long aware = 0, attacking = 0;
    for (auto _ : state) {
        room.move_hero();
        bench_foe::live = false;
        room.r.frame();
        bench_foe::live = true;
        for (bench_foe* f : room.crowd) {
            f->xprevious = f->x;
            f->yprevious = f->y;
        }
        const auto t0 = std::chrono::steady_clock::now();
        for (bench_foe* f : room.crowd) f->run_step();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        for (bench_foe* f : room.crowd) {
            aware += f->aware;
            attacking += f->attack;
        }
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["us_per_frame"] = 1e6 * seconds / frames;
    state.counters["percent_of_frame_budget"] = 100.0 * (seconds / frames) / (1.0 / 60.0);
    // Shows that the crowd is busy rather than asleep.
    state.counters["aware_foes"] = aware / frames;
    state.counters["attacking_foes"] = attacking / frames;
}
BENCHMARK(BM_foe_steps)->Unit(benchmark::kMicrosecond);

// Whole frames: the foes' steps, their draw step with its attacks, the blows, spells and drops
// they make, the collisions and the hero's own frame, as one game frame costs.
void BM_foe_room_frame(benchmark::State& state) {
    roster_room room;
    double seconds = 0;
    long foes_alive = 0, attacking = 0, instances = 0;
    for (auto _ : state) {
        room.move_hero();
        const auto t0 = std::chrono::steady_clock::now();
        room.r.frame();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        engine::for_each<game::enemy>([&](game::enemy& e) {
            ++foes_alive;
            attacking += e.attack;
        });
        instances += engine::instance_number<engine::instance>();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["us_per_frame"] = 1e6 * seconds / frames;
    state.counters["percent_of_frame_budget"] = 100.0 * (seconds / frames) / (1.0 / 60.0);
    state.counters["foes"] = foes_alive / frames;
    state.counters["attacking_foes"] = attacking / frames;
    state.counters["instances"] = instances / frames;
}
BENCHMARK(BM_foe_room_frame)->Unit(benchmark::kMicrosecond);

}  // namespace
