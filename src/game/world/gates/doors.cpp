/*
 * Moves the hero between rooms through doors, the dungeon gate, the rope and the vortex, and finds
 * the table row that belongs to a door's class. For the doors and the dungeon gate, creation
 * copies the open state from `gates_grid`, the step turns distance into `show_prompt`, and drawing
 * shows the glyph and takes the interact press that calls `change_map`. The rope takes its press
 * in the step and fills the travel fields of `global` itself. The vortex needs no press, since
 * touching it is enough.
 */
#include "game/world/gates/doors.hpp"

#include "engine/audio.hpp"
#include "engine/draw.hpp"
#include "engine/queries.hpp"
#include "engine/random.hpp"
#include "engine/runtime.hpp"
#include "game/enemies/enemy_record.hpp"
#include "game/game_state/game_state.hpp"
#include "game/player/player_record.hpp"
#include "game/world/gates/gate_sprites.hpp"
#include "game/world/gates/gates.hpp"
#include "game/world/travel/change_map.hpp"
#include "game/world/travel/triggers.hpp"

namespace game {

namespace {
// Subtracting `rise` lifts the glyph, as y grows downwards: a door at y 300 with a rise of 64 has
// it at 236.
void draw_glyph(const engine::instance& self, double rise) {
    engine::draw_sprite_ext(interact_glyph(), 0, self.x, self.y - rise, 1, 1, 0, engine::colours::white, 1);
}
}  // namespace

// ---- gate doors ----

row_door::row_door() { sprite_index = gate_sprite::gate_door; }

void row_door::on_create() {
    const door_row& d = data();
    show_prompt = false;
    // `always_open` is -1, so it must be tested first: the short circuit keeps it from being used
    // as an index into the grid.
    open = d.row == always_open || global.gates_grid[d.row].open;
    image_alpha = open ? 1 : 0;
}

void row_door::on_step() {
    // A shut door never gets here, so its prompt stays false from creation and `on_draw` can rely
    // on `show_prompt` alone.
    if (open) show_prompt = distance_to_hero(*this) < gate_door_reach;
}

void row_door::on_draw() {
    engine::draw_self(*this);
    if (!show_prompt) return;
    draw_glyph(*this, gate_door_glyph_rise);
    const door_row& d = data();
    if (hero_pressed_interact()) change_map(d.arrive_x, d.arrive_y, d.target);
}

// ---- the dungeon gate ----

gate_castle_13::gate_castle_13() { sprite_index = gate_sprite::dungeon_gate; }

void gate_castle_13::on_create() {
    show_prompt = false;
    open = global.gates_grid[gate_castle_dungeon].open;
    // The reverse of a row door: this one is opaque while shut and fully transparent once open.
    image_alpha = open ? 0 : 1;
}

void gate_castle_13::on_step() {
    if (open) show_prompt = distance_to_hero(*this) < gate_door_reach;
}

void gate_castle_13::on_draw() {
    engine::draw_self(*this);
    if (show_prompt) {
        draw_glyph(*this, gate_door_glyph_rise);
        if (hero_pressed_interact()) change_map(1520, 811, room::mistower_0);
    }
    // Set again at every draw within 64 px, so the 30 steps start over until the hero moves away.
    if (!open && distance_to_hero(*this) < dungeon_gate_message_reach)
        show_world_message("The gate needed a rusty key to open.", dungeon_gate_message_steps);
}

// ---- the rope ----

rope_ac::rope_ac() { sprite_index = gate_sprite::rope; }

void rope_ac::on_create() {
    // The room's set-up hides the layer before any placed instance is created, so showing it
    // here wins also when the slime makes the rope during the room's creation.
    if (global.gates_grid[gate_caverns_rope].open) engine::layer_set_visible("Tiles_Front_0", true);
    // Only the layer depends on the row; the prompt and the climb work whether or not it is open.
    show_prompt = false;
}

void rope_ac::on_step() {
    player_record* hero = engine::instance_find<player_record>();
    // Without a hero the prompt keeps its last value.
    if (!hero) return;
    show_prompt = distance_to_hero(*this) < rope_reach;
    if (!show_prompt || !hero->key_interact) return;
    freeze_hero(*hero);
    carry_hero_values(*hero);
    global.room_transition = true;
    global.player_x = rope_arrive_x;
    global.player_y = rope_arrive_y;
    global.goto_room = room::astray_caverns_1;
}

void rope_ac::on_draw() {
    if (show_prompt) draw_glyph(*this, rope_glyph_rise);
}

// The row must be open before this call, because `on_create` reads it to decide whether the rope's
// layer shows.
rope_ac* create_rope() { return engine::instance_create_layer<rope_ac>(rope_x, rope_y, "Instances_Controllers"); }

// ---- the vortex ----

gate_vortex::gate_vortex() { sprite_index = gate_sprite::vortex; }

void gate_vortex::collisions(engine::collision_table<gate_vortex>& t) { t.on<enemy_record>(&gate_vortex::swallow); }

void gate_vortex::on_create() { open = false; }

void gate_vortex::on_step() {
    // The index can be fractional: 8.2 is already past the end and goes back to 4, which skips the
    // opening frames.
    if (image_index > vortex_loop_end) image_index = vortex_loop_from;
    if (!touches_hero(*this)) return;
    const engine::sound_id tornado = engine::sounds().find("tornado");
    // The step repeats while the hero touches the vortex, so this check keeps the sound from being
    // started again on top of itself.
    if (tornado != engine::no_sound && !engine::audio_is_playing(tornado)) {
        const std::int64_t v = engine::audio_play_sound(tornado, tornado_priority, false);
        engine::audio_sound_gain(v, global.volume_effects, 0);
    }
    // The 3 is the last index of the four destinations; a longer table needs this bound raised
    // with it.
    const vortex_destination& d = vortex_destinations[engine::irandom(3)];
    change_map(d.x, d.y, d.room);
}

// No death sequence: the foe is simply gone, its removal handler run.
void gate_vortex::swallow(enemy_record& foe) { engine::instance_destroy(foe); }

namespace {
// The fold stops at the first class that matches and leaves `row` null if none does. `gate_doors`
// is indexed by id, so its rows must stand in enum order; the assertion checks only how many
// classes are listed.
template <class... Doors>
const door_row* door_row_among(const engine::class_info& c) {
    static_assert(sizeof...(Doors) == gate_door_count, "every gate door class is listed");
    const door_row* row = nullptr;
    (void)((c.is_a(Doors::static_class()) ? (row = &gate_doors[Doors::id], true) : false) || ...);
    return row;
}
}  // namespace

const door_row* door_row_of(const engine::class_info& c) {
    return door_row_among<gate_castle_5_6, gate_castle_5_7, gate_castle_5_10, gate_castle_6_5, gate_castle_6_8,
                          gate_castle_7_5, gate_castle_8_6, gate_castle_8_9, gate_castle_9_8, gate_castle_10_5,
                          gate_amvrossos_6_shortcut, gate_amvrossos_6_boss>(c);
}

}  // namespace game
