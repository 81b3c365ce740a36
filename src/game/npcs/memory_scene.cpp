#include "game/npcs/memory_scene.hpp"

namespace game {

void npc_father_memory::on_create() { npc_create_as(*this, npc_id_father_memory); }
void npc_father_memory::on_step() { npc_step_and_prompt(*this); }
void npc_player_memory::on_create() { npc_create_as(*this, npc_id_player_memory); }
void npc_player_memory::on_step() { npc_step_and_prompt(*this); }

}  // namespace game
