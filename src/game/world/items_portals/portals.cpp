#include "game/world/items_portals/portals.hpp"

#include "engine/draw.hpp"
#include "engine/queries.hpp"
#include "game/game_state/game_state.hpp"
#include "game/game_state/journal.hpp"
#include "game/player/player_record.hpp"
#include "game/world/items_portals/world_text.hpp"
#include "game/world/travel/change_map.hpp"
#include "game/world/travel/triggers.hpp"

namespace game {

void portal::on_create() {
    prompt = opens() ? 1 : 0;
    show_prompt = activated = false;
}

void portal::on_step() {
    animate();
    approach();
    depart();
}

void portal::approach() {
    player_record* hero = engine::instance_find<player_record>();
    // In the air the prompt keeps its last value.
    if (!hero || !hero->grounded) return;
    show_prompt = distance_to_hero(*this) < portal_reach;
    if (!show_prompt || !global.control || !hero->key_interact || prompt != 1) return;
    hero->h_speed = 0;
    hero->my_state = player_idle;
    global.control = false;
    activated = true;
}

void portal::depart() {
    if (global.game_paused || !activated) return;
    if (global.cam_shake_life < portal_shake_cap) global.cam_shake_life += portal_shake_rise;
    if (global.cam_angle_life < portal_tilt_cap) global.cam_angle_life += portal_tilt_rise;
    if (global.cam_shake_life <= portal_shake_departs) return;
    const portal_row& r = row();
    if (r.page) add_narrative_page(*r.page);
    // The hero arrives with what he has here, as through any other way out; a dead hero's
    // values are not carried (he would be made dead in the next room).
    if (const player_record* hero = engine::instance_find<player_record>(); hero && hero_alive(*hero))
        carry_hero_values(*hero);
    global.white_transition = true;
    global.goto_room = r.target;
    global.player_x = r.arrival_x;
    global.player_y = r.arrival_y;
}

void portal::on_draw() {
    engine::draw_self(*this);
    if (!show_prompt || !global.control) return;
    const portal_row& r = row();
    if (prompt == 1)
        engine::draw_sprite_ext(interact_glyph(), 0, x, y - r.glyph_rise, 1, 1, 0, engine::colours::white, 1);
    const std::string_view message = prompt == 1 ? r.open_message : r.closed_message;
    if (!message.empty()) draw_world_text(x, y - r.message_rise, message);
}

bool ancient_portal::opens() const { return global.inventory_grid[item_portal_key].held; }

void last_portal::animate() {
    if (engine::instance_exists<player_record>()) active = distance_to_hero(*this) <= last_portal_reach;
    if (!active) return;
    image_speed = 1;
    if (image_index > last_portal_loop_end) image_index = last_portal_loop_from;
}

void last_portal::on_animation_end() {
    // Past the last frame, away from the hero: it has closed and rests on frame 0.
    if (!active) {
        image_index = 0;
        image_speed = 0;
    }
}

void rift::on_create() {
    portal::on_create();
    image_alpha = prompt;
}

bool rift::opens() const { return global.npc_grid[npc_id_bigman].phase > 6; }

void rift::animate() {
    if (image_index > rift_loop_end) image_index = rift_loop_from;
}

void rift::on_animation_end() { image_index = rift_loop_from; }

}  // namespace game
