#include "game/npcs/prezeton_people.hpp"

#include "engine/runtime.hpp"

namespace game {

// His farewell is heard only in the visit of the greeting.
void npc_messenger::after_create() {
    if (npc_phase == 1) engine::instance_destroy(*this);
}

}  // namespace game
