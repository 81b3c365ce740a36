/*
 * Carries a key item from placement to pickup. Creation removes it when it is already held or its
 * `absent_while` row is still present; otherwise each step moves the bob, measures the hero's
 * distance and, on a press within reach, calls `take`. That applies the effects named in the table
 * row, saves and destroys the instance.
 */
#include "game/world/items_portals/key_items.hpp"

#include <cmath>

#include "engine/draw.hpp"
#include "engine/queries.hpp"
#include "engine/runtime.hpp"
#include "game/camera_overlay/sign_box.hpp"
#include "game/game_state/game_state.hpp"
#include "game/game_state/journal.hpp"
#include "game/game_state/platform_services.hpp"
#include "game/game_state/save.hpp"
#include "game/player/player_record.hpp"
#include "game/world/travel/change_map.hpp"
#include "game/world/travel/triggers.hpp"

namespace game {

void key_item::on_create() {
    const key_item_row& r = row();
    const bool kept_away = r.absent_while && global.uniques_grid[*r.absent_while].present;
    if (global.inventory_grid[r.item].held || kept_away) {
        engine::instance_destroy(*this);
        return;
    }
    dir = 1;
    yoff = 0;
    show_prompt = false;
    s1 = s2 = s3 = s4 = no_glyph;
    scale = 1;
    my_string = std::string(r.message);
}

void key_item::drift() {
    yoff += dir == 1 ? -key_item_drift_step : key_item_drift_step;
    // Kept on whole hundredths, so the bob keeps its height for good.
    yoff = std::round(yoff * 100) / 100;
    // The turn comes one step past the limit: `yoff` runs 0, -0.01 ... -0.30, -0.31, then back.
    // Since `y` adds up `yoff`, the item rises 9.61 px above its start, and 124 steps bring it
    // back there.
    if (yoff < -key_item_drift_limit && dir == 1) dir = 0;
    if (yoff > key_item_drift_limit && dir == 0) dir = 1;
    y += yoff;
}

void key_item::on_step() {
    drift();
    const player_record* hero = engine::instance_find<player_record>();
    if (!hero) return;
    show_prompt = distance_to_hero(*this) < key_item_reach;
    if (show_prompt && hero->key_interact) take();
}

void key_item::take() {
    // A reference into the constant table, so `r.achievement` can still be read after the instance
    // is destroyed.
    const key_item_row& r = row();
    // The box opens five frames on, when the pickup is gone; it keeps its own copy of the text.
    sign_box_open(my_string, s1, s2, s3, s4, scale);
    if (r.crown) global.have_crown = true;
    global.inventory_grid[r.item].held = true;
    if (r.npc) global.npc_grid[r.npc->npc].phase = r.npc->phase;
    // Appended without a search: `on_create` removes an item already held, so a later visit adds
    // no second entry.
    global.item_list.push_back(r.item);
    if (r.page) add_narrative_page(*r.page);
    if (r.gate) global.gates_grid[*r.gate].open = true;
    savegame();
    engine::instance_destroy(*this);
    if (!r.achievement.empty()) achievement(r.achievement);
}

void key_item::on_draw() {
    engine::draw_self(*this);
    if (show_prompt)
        engine::draw_sprite_ext(interact_glyph(), 0, x, y - key_item_glyph_rise, 1, 1, 0, engine::colours::white, 1);
}

}  // namespace game
