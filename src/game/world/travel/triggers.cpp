#include "game/world/travel/triggers.hpp"

#include <cstdio>

#include "engine/draw.hpp"
#include "engine/input.hpp"
#include "engine/queries.hpp"
#include "engine/runtime.hpp"
#include "game/camera_overlay/hero_link.hpp"
#include "game/camera_overlay/sign_box.hpp"
#include "game/game_state/game_state.hpp"
#include "game/player/player_record.hpp"
#include "game/world/travel/change_map.hpp"
#include "game/world/travel/world_sprites.hpp"

namespace game {

int interact_glyph() {
    if (hero_fallen()) return no_glyph;   // the death screen: no prompt over him
    const control_binding& b = global.controls_grid[control_interact];
    return engine::gamepad_is_connected(0) ? b.pad_glyph : b.key_glyph;
}

bool hero_pressed_interact() {
    const player_record* hero = engine::instance_find<player_record>();
    return hero && hero->key_interact;
}

map_trigger::map_trigger() {
    sprite_index = world_sprite::trigger;
    visible = false;
}

void map_trigger::on_create() {
    // A trigger class of its own is named as its trigger (its row, where it has one).
    if (trigger_name.empty()) trigger_name = get_class().name;
    row_ = find_trigger(trigger_name);
    if (!row_ && needs_row())
        std::fprintf(stderr, "room %s: trigger '%s' has no row in the trigger table; it does nothing\n",
                     engine::rt().room_name().c_str(), trigger_name.c_str());
}

void trigger_touch::on_end_step() {
    if (!row_ || !touches_hero(*this)) return;
    change_map(row_->arrival.x, row_->arrival.y, row_->target);
}

prompt_trigger::prompt_trigger() {
    sprite_index = world_sprite::door;
    visible = true;
}

void prompt_trigger::on_create() {
    map_trigger::on_create();
    show_prompt = false;
}

void prompt_trigger::on_step() {
    // The hero is made in the room's second frame: until then every door is out of reach.
    show_prompt = prompt_allowed() && distance_to_hero(*this) < door_reach;
}

void prompt_trigger::on_draw() {
    if (show_prompt) {
        engine::draw_sprite_ext(interact_glyph(), 0, x, y - prompt_rise(), 1, 1, 0, engine::colours::white, 1);
        // The door tests nothing else: not `control`, not the pause.
        if (hero_pressed_interact()) act();
    }
    draw_own_image();
}

void trigger_door::act() {
    if (row_) change_map(row_->arrival.x, row_->arrival.y, row_->target);
}

void trigger_inroom_door::act() {
    player_record* hero = engine::instance_find<player_record>();
    if (!row_ || !hero) return;
    hero->x = row_->arrival.x;
    hero->y = row_->arrival.y;
}

}  // namespace game
