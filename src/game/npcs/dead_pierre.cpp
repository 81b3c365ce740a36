/*
 * Decides once, at creation, whether Pierre's body stays: any phase but 3 in his row destroys the
 * instance before it is posed.
 */
#include "game/npcs/dead_pierre.hpp"

#include "engine/runtime.hpp"
#include "game/game_state/game_state.hpp"

namespace game {
namespace {

constexpr int pierre_gone_to_the_dragon = 3;

}  // namespace

void dead_pierre::on_create() {
    if (global.npc_grid[npc_id_pierre].phase != pierre_gone_to_the_dragon) {
        engine::instance_destroy(*this);
        return;
    }
    sprite_index = spr_pierre_dying;
    image_index = dead_pierre_frame;
    image_speed = 0;
}

}  // namespace game
