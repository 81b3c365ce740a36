// The visual effects. Those whose end test runs only while the world runs rely on the parent
// to freeze their animation during a pause.
#include "game/enemies/effects/visual_effects.hpp"

#include "engine/runtime.hpp"
#include "game/game_state/game_state.hpp"

namespace game {

void effect_parry::on_step() {
    if (image_index > 42) engine::instance_destroy(*this);
}

void effect_static_enemy::on_create() { my_parent = this; }
void effect_static_enemy::on_step() {
    if (global.game_paused) return;
    if (const engine::instance* parent = my_parent.get()) {
        x = parent->x;
        y = parent->y;
    }
    if (image_index > 9) engine::instance_destroy(*this);
}

void effect_stalkerspawn::on_step() {
    if (!global.game_paused && image_index > 45) engine::instance_destroy(*this);
}

}  // namespace game
