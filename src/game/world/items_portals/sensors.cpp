/*
 * Two areas that act once the hero touches them. In both, the end-step handler notes the touch and
 * the step handler acts on it: `sensor_resin` counts `life` down while the hero crouches, then
 * gives the wall slide, and `sensor_roll_intro` darkens the screen, then changes the room. Each
 * removes itself at creation when its scene is over, judged by the owned ability or by
 * `intro_step`.
 */
#include "game/world/items_portals/sensors.hpp"

#include "engine/queries.hpp"
#include "engine/runtime.hpp"
#include "game/camera_overlay/camera_record.hpp"
#include "game/game_state/game_state.hpp"
#include "game/npcs/npc_record.hpp"
#include "game/player/player_record.hpp"
#include "game/world/gates/story_openers.hpp"
#include "game/world/items_portals/items_portals_sprites.hpp"
#include "game/world/travel/change_map.hpp"
#include "game/world/travel/named_fields.hpp"

namespace game {

// ---- the resin shrine ----

sensor_resin::sensor_resin() { sprite_index = items_portals_sprite::sensor_resin; }

void sensor_resin::on_create() {
    if (global.abilities_grid[ability_wallslide].owned) {
        engine::instance_destroy(*this);
        return;
    }
    life = life_max;   // a room may give the scene another length
}

void sensor_resin::on_end_step() {
    const bool touched = touches_hero(*this);
    if (touched) global.control = false;
    // Once the hold has begun it runs to its end: a blow that moves the hero off the shrine
    // must not leave him held without control for good.
    if ((touched || holding()) && life > 0) --life;
}

void sensor_resin::on_step() {
    player_record* hero = engine::instance_find<player_record>();
    if (holding() && hero) {
        hero->h_speed = 0;
        hero->can_move = hero->can_cancel = hero->dodge = false;
        hero->crouch = true;
        hero->my_state = player_crouch;
    }
    // The count stops at exactly 0. Without the destroy below, a hero still standing here would
    // lose control again at the next touch test. Control and the ability are given back even when
    // no hero is found.
    if (life == 0) {
        if (hero) {
            hero->can_move = hero->can_cancel = true;
            hero->crouch = false;
            hero->my_state = player_idle;
            hero->have_wallslide = true;
        }
        global.control = true;
        // The resin row names `ability_wallslide`, the same grid row `on_create` tests, so the
        // shrine does not come back once this is set.
        global.abilities_grid[given_ability(opener_resin)].owned = true;
        engine::instance_destroy(*this);
        return;
    }
    if (life > 0 && life < resin_message_from) {
        global.message_steps = resin_message_from;
        global.global_message = global.abilities_grid[ability_wallslide].text;
    }
}

// ---- the prologue sensor ----

sensor_roll_intro::sensor_roll_intro() { sprite_index = items_portals_sprite::sensor_roll_intro; }

void sensor_roll_intro::on_create() {
    throw_blackscreen = false;
    if (global.intro_step > roll_intro_after_step) engine::instance_destroy(*this);
}

void sensor_roll_intro::on_end_step() {
    if (!touches_hero(*this)) return;
    const npc_record* father = npc_in_room(npc_id_father_tut);
    // The flag is not cleared when the touch ends, so the fade runs on even if the hero steps off.
    if (father && father->npc_phase >= father_tutorial_done) throw_blackscreen = true;
}

void sensor_roll_intro::on_step() {
    if (!throw_blackscreen) return;
    camera_record* cam = engine::instance_find<camera_record>();
    if (!cam) return;
    cam->blackscreen_alpha += roll_intro_darken;
    if (cam->blackscreen_alpha <= roll_intro_leaves_at) return;
    global.player_x = 0;
    global.player_y = 0;
    engine::room_goto(room::intro_original);
}

}  // namespace game
