#include "game/bosses/dragon.hpp"

#include "engine/queries.hpp"
#include "game/enemies/enemy_step.hpp"
#include "game/world/gates/barriers.hpp"

namespace game {

namespace {

constexpr double wall_yscale = 2;

}  // namespace

void dragon::boss_movement() { dragon_step(*this); }

// Its arena is tall: every wall in the room, not only its own two, stands twice as high.
void dragon::boss_step() {
    if (!spawned_columns || walls_stretched) return;
    walls_stretched = true;
    engine::for_each<forcewall>([](forcewall& w) { w.image_yscale = wall_yscale; });
}

}  // namespace game
