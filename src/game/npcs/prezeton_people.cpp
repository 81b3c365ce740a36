#include "game/npcs/prezeton_people.hpp"

#include "engine/runtime.hpp"
#include "game/game_state/game_state.hpp"

namespace game {

void npc_messenger::on_create() {
    npc_create_as(*this, npc_id_messenger);
    // His farewell is heard only in the visit of the greeting.
    if (alive() && npc_phase == 1) engine::instance_destroy(*this);
}

void npc_messenger::on_step() { npc_step_with_forced_first_talk(*this, messenger_force_reach); }

}  // namespace game
