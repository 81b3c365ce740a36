#include "game/world/gates/barriers.hpp"

#include "engine/runtime.hpp"
#include "game/game_state/game_state.hpp"
#include "game/world/gates/gate_sprites.hpp"

namespace game {

void arena_wall::on_step() {
    image_speed = global.game_paused ? 0 : 1;
    if (fight_on()) {
        if (image_index > arena_loop_end) image_index = 0;
    } else if (image_index > arena_last) {
        engine::instance_destroy(*this);
    }
}

// A last frame shown whole at a speed that steps past it in one go still ends the wall.
void arena_wall::on_animation_end() {
    if (!fight_on()) engine::instance_destroy(*this);
}

forcewall::forcewall() { sprite_index = gate_sprite::forcewall; }
bool forcewall::fight_on() const { return global.boss; }

mirrorwall::mirrorwall() { sprite_index = gate_sprite::mirrorwall; }
bool mirrorwall::fight_on() const { return global.mirror_fight; }

gankwall::gankwall() { sprite_index = gate_sprite::gankwall; }

void gankwall::on_step() {
    if (image_index > arena_loop_end) image_index = 0;
}

}  // namespace game
