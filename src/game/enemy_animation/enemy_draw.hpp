#pragma once
// The foe's draw step: it draws the foe and is its frame-driven behaviour (the animation of
// each state, the attack schedules, staggers, parries and deaths).
#include "engine/instance.hpp"

namespace game {

class enemy;

void enemy_draw(enemy& e);

// The instance's sprite and frame once more, its shape filled with `colour` at `alpha` (the
// hit-flash shader); the foes and the story characters flash alike.
void draw_sprite_flash(const engine::instance& i, engine::colour colour, double alpha);

}  // namespace game
