#include "game/enemies/roster/effect_portal_magus.hpp"

#include <cmath>

#include "engine/runtime.hpp"
#include "game/enemies/roster/plain_foes.hpp"
#include "game/game_state/game_state.hpp"

namespace game {
namespace {

constexpr double summon_frame = 8;
constexpr double last_frame = 14;

}  // namespace

// The parent freezes the animation while paused, so the summoning frame is met in exactly one
// unpaused step.
void effect_portal_magus::on_step() {
    if (global.game_paused) return;
    if (std::fabs(image_index - summon_frame) < 1e-6)
        engine::instance_create_layer<wisp_earth>(x, y, layer_enemies);
    if (image_index > last_frame) engine::instance_destroy(*this);
}

}  // namespace game
