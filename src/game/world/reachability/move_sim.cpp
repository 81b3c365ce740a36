#include "game/world/reachability/move_sim.hpp"

#include <array>

#include "engine/audio.hpp"
#include "engine/draw.hpp"
#include "engine/input.hpp"
#include "engine/random.hpp"
#include "engine/queries.hpp"
#include "engine/runtime.hpp"
#include "game/camera_overlay/camera_record.hpp"
#include "game/game_state/controls.hpp"
#include "game/game_state/game_state.hpp"
#include "game/player/player.hpp"
#include "game/world/terrain/walls.hpp"

namespace game {

namespace {
constexpr const char* walls_layer = "Instances_Walls";
constexpr const char* player_layer = "Instances_Player";
constexpr int key_count = 7;
constexpr std::uint64_t move_seed = 0x5eed5eedULL;
}  // namespace

struct move_sim::impl {
    // The caller's world is left as it was found: the game state, the input model and the
    // runtime the game's free functions act on (restored when ours goes).
    game_state kept_state = global;
    engine::input_model kept_input = engine::input();
    // Only the hero's motion is wanted: what the frames draw is dropped.
    bool kept_recording = engine::draw_recording();
    engine::runtime rt;
    engine::input_script script;
    engine::handle<player> hero;
    std::array<bool, key_count> down{};
    std::array<int, key_count> codes{};

    ~impl() {
        engine::draw_set_recording(kept_recording);
        global = kept_state;
        engine::input() = kept_input;
        engine::audio().stop_all();
    }
};

move_sim::move_sim(int room_width, int room_height, const std::vector<piece>& walls) : m_(std::make_unique<impl>()) {
    engine::room_data r;
    r.id = -2;
    r.name = "reachability";
    r.width = room_width;
    r.height = room_height;
    for (const char* name : {walls_layer, player_layer, "Instances_Effects", "Instances_Controllers"}) {
        engine::layer_data l;
        l.name = name;
        r.layers.push_back(l);
    }
    for (const piece& p : walls) {
        engine::placed_object o;
        o.class_name = p.thin ? "wall_thin" : "wall";
        o.x = p.x;
        o.y = p.y;
        o.width = p.w;
        o.height = p.h;
        r.layers[0].objects.push_back(o);
    }
    engine::draw_set_recording(false);
    engine::input() = engine::input_model{};
    global = game_state{};
    global.controls_grid = default_controls_grid();
    m_->rt.set_input_script(&m_->script);
    m_->rt.start_room(r);
    // Nothing here is looked at: the terrain leaves the draw passes altogether.
    engine::for_each<wall>([](wall& w) { w.visible = false; });
    const auto grid = default_controls_grid();
    m_->codes = {grid[control_left].key, grid[control_right].key, grid[control_up].key, grid[control_down].key,
                 grid[control_jump].key, grid[control_dodge].key, grid[control_attack].key};
}

move_sim::~move_sim() = default;

void move_sim::start(double x, double y, const ability_set& a, bool face_right) {
    if (player* old = m_->hero.get()) m_->rt.destroy(*old, false);
    // Each move draws the same numbers wherever and whenever it is run, so that a room's proof
    // does not hang on the moves tried before it.
    engine::random_set_seed(move_seed);
    // Keys still held from the last move go up first, so the new one starts from rest.
    for (int k = 0; k < key_count; ++k)
        if (m_->down[k]) {
            engine::input().key_up(m_->codes[k]);
            m_->down[k] = false;
        }
    // What his creation reads and what his step may have changed in the last move; the rest
    // of the state was made fresh with the simulation.
    global.control = true;
    global.game_paused = false;
    global.hit_pause = 0;
    global.in_dialogue = false;
    global.boss = global.mirror_fight = false;
    global.player_health = 3;
    // The sword dash spends mana: he sets out with a full store.
    global.player_mana = 100;
    global.player_direction = face_right ? "right" : "left";
    auto& ab = global.abilities_grid;
    ab[ability_wallslide].owned = a.wall_cling;
    ab[ability_plunge].owned = a.plunge;
    ab[ability_aerial_dodge].owned = a.aerial_dash;
    ab[ability_aerial_jump].owned = a.aerial_jump;
    ab[ability_sword_dash].owned = a.sword_dash;
    player* p = m_->rt.create<player>(x, y, m_->rt.layer_for(player_layer));
    // The camera he makes would fade the room in and hold him meanwhile; the proof needs only him.
    engine::for_each<camera_record>([&](camera_record& c) { m_->rt.destroy(c, false); });
    p->image_xscale = face_right ? 1 : -1;
    m_->hero = engine::handle<player>(p);
}

bool move_sim::step(const held_keys& k) {
    player* p = m_->hero.get();
    if (!p) return false;
    const std::array<bool, key_count> want{k.left, k.right, k.up, k.down, k.jump, k.dodge, k.attack};
    const long now = static_cast<long>(m_->rt.frame_count());
    for (int i = 0; i < key_count; ++i) {
        if (want[i] == m_->down[i]) continue;
        engine::input_event e;
        e.what = want[i] ? engine::input_event::kind::down : engine::input_event::kind::up;
        e.code = m_->codes[i];
        e.frame = now;
        m_->script.events.push_back(e);
        m_->down[i] = want[i];
    }
    if (k.strike_in_air && !p->grounded) p->aerial_capability_steps = 30;
    global.control = true;
    m_->rt.frame();
    ++frames_;
    return static_cast<bool>(m_->hero);
}

hero_sample move_sim::sample() const {
    hero_sample s;
    if (const player* p = m_->hero.get()) {
        s.x = p->x;
        s.y = p->y;
        s.box = p->bbox();
        s.grounded = p->grounded;
        s.v_speed = p->v_speed;
    }
    return s;
}

}  // namespace game
