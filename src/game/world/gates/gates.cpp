/*
 * Keeps the gates, barriers and illusions of a room in line with `gates_grid`, and looks up the
 * row behind a gate's class. At creation each standing gate reads its row and, if that is open,
 * destroys itself, some leaving arch halves or hiding tile layers. Two valley gates first open
 * their own row from story progress. Those that stay may post a message through the single slot in
 * `global`. The candle works the other way round: it opens the temple illusion's row during play
 * and then removes the walls, whose destruction handler saves the game.
 */
#include "game/world/gates/gates.hpp"

#include "engine/particles.hpp"
#include "engine/queries.hpp"
#include "engine/runtime.hpp"
#include "game/game_state/game_state.hpp"
#include "game/game_state/save.hpp"
#include "game/player/player_record.hpp"
#include "game/story_front_end/narration_record.hpp"
#include "game/world/gates/gate_sprites.hpp"
#include "game/world/gates/story_openers.hpp"
#include "game/world/room_controller/particles.hpp"
#include "game/world/travel/change_map.hpp"
#include "game/world/travel/named_fields.hpp"

namespace game {

// There is one slot and no queue: a later call replaces both the text and the steps left of an
// earlier one.
void show_world_message(const char* text, int steps) {
    global.global_message = text;
    global.message_steps = steps;
}

bool narration_running() { return engine::instance_exists<narration_record>(); }

namespace {

bool row_open(gate_id row) { return global.gates_grid[row].open; }

// Leaves `row` untouched on a mismatch, so the caller's -1 survives until some class matches.
template <class Gate>
bool gate_row_if(const engine::class_info& c, int& row) {
    if (!c.is_a(Gate::static_class())) return false;
    row = Gate::row;
    return true;
}

// The three sealed arches, the rubble, the barrier, the portcullis and the two illusions: a
// standing gate left out of the lookup would read as no lock at all.
constexpr int standing_gate_count = sealed_gate_count + 5;

// Tries the classes in order and stops at the first match. The assertion compares the list's
// length with 3 arches + 5 others = 8, so a new standing gate needs both the count and the list in
// `gate_row_of` extended.
template <class... Gates>
int gate_row_among(const engine::class_info& c) {
    static_assert(sizeof...(Gates) == standing_gate_count, "every standing gate class is listed");
    int row = -1;
    (void)(gate_row_if<Gates>(c, row) || ...);
    return row;
}

// The near-the-hero message of the gates that hold it during a narration.
void message_near_hero(const engine::instance& self, double reach, const char* text, int steps) {
    // The hero's existence is settled before any distance is measured. Within reach the message is
    // set anew each step, so it outlasts his leaving by up to `steps`.
    if (!engine::instance_exists<player_record>() || narration_running()) return;
    if (distance_to_hero(self) < reach) show_world_message(text, steps);
}

}  // namespace

// ---- sealed gates ----

sealed_gate::sealed_gate() { sprite_index = gate_sprite::sealed_gate; }

void sealed_gate::on_create() {
    const sealed_gate_row& d = data();
    open = row_open(d.row);
    if (!open) return;
    // A scale of -1 flips the halves about their origin, so a mirrored arch stays on the same
    // spot.
    const double scale = d.mirrored ? -1 : 1;
    engine::instance_create_layer<gate_front>(x, y, "Instances_Effects")->image_xscale = scale;
    engine::instance_create_layer<gate_back>(x, y, "Instances_Walls")->image_xscale = scale;
    // The halves are plain instances, not walls, so the way is free once the arch itself is gone.
    // It goes last, after its position has been used for both.
    engine::instance_destroy(*this);
}

void sealed_gate::on_step() {
    const sealed_gate_row& d = data();
    message_near_hero(*this, sealed_gate_reach, d.message, sealed_gate_message_steps);
}

// The King's death and the father's course open these gates' rows.
static_assert(gate_valley_3::row == opened_gate(opener_king));
static_assert(gate_valley_4::row == opened_gate(opener_father));

void gate_valley_3::on_create() {
    // The row has to be written before the base handler runs, since that reads it to choose
    // between the shut arch and the two halves.
    if (!global.uniques_grid[unique_king].present) global.gates_grid[row].open = true;
    sealed_gate::on_create();
}

gate_front::gate_front() { sprite_index = gate_sprite::gate_front; }
gate_back::gate_back() { sprite_index = gate_sprite::gate_back; }

// ---- rubble, barrier, portcullis ----

gate_swallower_11::gate_swallower_11() { sprite_index = gate_sprite::rubble; }

void gate_swallower_11::on_create() {
    if (row_open(row)) engine::instance_destroy(*this);
}

void gate_swallower_11::on_step() {
    message_near_hero(*this, rubble_reach, "A makeshift obstacle of rubble was blocking the upper cave.",
                      rubble_message_steps);
}

gate_valley_4::gate_valley_4() { sprite_index = gate_sprite::barrier; }

void gate_valley_4::on_create() {
    // An open row is enough to remove the barrier, even if the father's phase is still short of
    // the end.
    if (global.npc_grid[npc_id_father_tut].phase >= father_tutorial_done) global.gates_grid[row].open = true;
    if (row_open(row)) engine::instance_destroy(*this);
}

// The course can end in the barrier's own room; from then on it has nothing to say.
void gate_valley_4::on_step() {
    if (global.npc_grid[npc_id_father_tut].phase >= father_tutorial_done) {
        global.gates_grid[row].open = true;
        engine::instance_destroy(*this);
        // Returning here keeps the barrier from posting its message in the very step that removes
        // it.
        return;
    }
    // Needs a touch rather than a distance, and unlike the rubble's message it is not held back
    // during a narration.
    if (touches_hero(*this)) show_world_message("I should see my father first.", barrier_message_steps);
}

gate_castle_3::gate_castle_3() { sprite_index = gate_sprite::portcullis; }

void gate_castle_3::on_create() {
    if (row_open(row)) engine::instance_destroy(*this);
}

// ---- illusions ----

namespace {
// Both ways of ending the illusion use this: the wall on entering a room whose row is open, and
// the candle when it is lit.
void hide_temple_illusion() {
    engine::layer_set_visible("Tiles_Illusion_0", false);
    engine::layer_set_visible("Tiles_Illusion_1", false);
}
}  // namespace

illusory_wall_ac_1::illusory_wall_ac_1() {
    sprite_index = gate_sprite::illusory_wall;
    visible = false;
}

void illusory_wall_ac_1::on_create() {
    if (!row_open(row)) return;
    engine::instance_destroy(*this);
    // The wall is invisible and the layer is its picture, so both must go together; otherwise a
    // solid nothing or a wall without substance would remain.
    engine::layer_set_visible("Tiles_Illusion", false);
}

illusory_wall_ch_5::illusory_wall_ch_5() {
    sprite_index = gate_sprite::illusory_wall;
    visible = false;
}

void illusory_wall_ch_5::on_create() {
    // Must be set before the wall can destroy itself below: `on_destroy` takes -1 as the sign to
    // do nothing, so entering an already opened temple neither bursts dust nor saves.
    emitter = -1;
    if (row_open(row)) {
        engine::instance_destroy(*this);
        hide_temple_illusion();
        return;
    }
    emitter = engine::part_emitter_create(particles.part_sys_local);
    // The region is fixed in the room's coordinates, so moving the wall does not move its dust.
    engine::part_emitter_region(particles.part_sys_local, emitter, 600, 1100, 700, 950, engine::part_region::rectangle,
                                engine::part_distr::linear);
}

void illusory_wall_ch_5::on_destroy() {
    if (emitter < 0) return;
    // The burst needs the emitter, so it comes before the emitter is destroyed. Each wall has its
    // own: two walls removed together give 12000 particles and two saves.
    engine::part_emitter_burst(particles.part_sys_local, emitter, particles.part_dustfly, temple_dust_burst);
    engine::part_emitter_destroy(particles.part_sys_local, emitter);
    emitter = -1;
    savegame();
}

candle_church::candle_church() { sprite_index = gate_sprite::candle; }

void candle_church::on_create() {
    // The candle has no row of its own; it is lit exactly when the temple wall's row is open at
    // creation.
    lit = row_open(illusory_wall_ch_5::row);
    if (lit) sprite_index = gate_sprite::torch_3;
}

void candle_church::on_step() {
    const player_record* hero = engine::instance_find<player_record>();
    // `lit` makes this happen once, and the null test must precede the read of
    // `recall_fire_steps`. The hero has to touch the candle while that counter is above zero.
    if (lit || !hero || hero->recall_fire_steps <= 0 || !touches_hero(*this)) return;
    // Opened before the walls are destroyed, because their handler saves: the other way round, the
    // save would be made with the row still closed.
    global.gates_grid[illusory_wall_ch_5::row].open = true;
    lit = true;
    sprite_index = gate_sprite::torch_3;
    hide_temple_illusion();
    // Each wall bursts its dust and saves; the candle itself does not.
    destroy_every<illusory_wall_ch_5>();
}

// The candle and the arch halves are not listed, so they give -1 although they depend on a row
// too.
int gate_row_of(const engine::class_info& c) {
    return gate_row_among<gate_hollows_0, gate_glutton_0, gate_valley_3, gate_swallower_11, gate_valley_4,
                          gate_castle_3, illusory_wall_ac_1, illusory_wall_ch_5>(c);
}

}  // namespace game
