/*
 * Takes a lever from untouched to pulled, with its row of `gates_grid` as the lasting record and
 * `used` as the instance's own copy. The step handler measures the hero's distance and sets
 * `show_prompt`; the draw handler accepts the press only under that flag, then marks the row open
 * and saves. A lookup at the end finds a lever's table row from its class.
 */
#include "game/world/gates/levers.hpp"

#include "engine/draw.hpp"
#include "game/game_state/game_state.hpp"
#include "game/game_state/journal.hpp"
#include "game/game_state/save.hpp"
#include "game/world/gates/gate_sprites.hpp"
#include "game/world/gates/gates.hpp"
#include "game/world/travel/change_map.hpp"
#include "game/world/travel/triggers.hpp"

namespace game {

lever::lever() { sprite_index = gate_sprite::lever; }

void lever::on_create() {
    image_speed = 0;
    show_prompt = false;
    used = global.gates_grid[data().row].open;
    if (used) image_index = lever_pulled_frame;
}

void lever::on_step() {
    if (!used) {
        show_prompt = distance_to_hero(*this) < lever_reach;
        return;
    }
    // A lever pulled just now plays up to frame 2 and stops there; one whose row was already open
    // starts at 2 and stays still.
    image_speed = image_index < lever_pulled_frame ? 1 : 0;
    show_prompt = false;
}

void lever::on_draw() {
    engine::draw_self(*this);
    if (!show_prompt) return;
    engine::draw_sprite_ext(interact_glyph(), 0, x, y - lever_glyph_rise, 1, 1, 0, engine::colours::white, 1);
    if (!hero_pressed_interact()) return;
    // In this order, so the save holds the open row and the page.
    const lever_row& d = data();
    used = true;
    global.gates_grid[d.row].open = true;
    show_world_message(d.message, lever_message_steps);
    add_narrative_page(d.page);
    savegame();
}

namespace {
template <class... Levers>
const lever_row* lever_row_among(const engine::class_info& c) {
    static_assert(sizeof...(Levers) == lever_count, "every lever class is listed");
    // Stays null when no class matches; the `||` fold stops at the first that does.
    const lever_row* row = nullptr;
    (void)((c.is_a(Levers::static_class()) ? (row = &levers[Levers::id], true) : false) || ...);
    return row;
}
}  // namespace

const lever_row* lever_row_of(const engine::class_info& c) {
    return lever_row_among<lever_castle_6, lever_castle_7, lever_castle_9, lever_castle_10, lever_amvrossos_13>(c);
}

}  // namespace game
