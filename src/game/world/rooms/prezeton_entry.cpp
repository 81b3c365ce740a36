// What the village street does on entry beyond its set-up columns.
#include "game/game_state/game_state.hpp"
#include "game/world/rooms/prezeton.hpp"

namespace game {

// The brothers' doors follow their story at each entry, whatever a loaded save held for them;
// the doors read their rows two frames later, so a visit offers what its entry allowed. The
// mayor's word on the wolf's death moves Eli on. Nothing is saved here.
void prezeton_5_entry() {
    const int kapendice = global.npc_grid[npc_id_kapendice].phase;
    const int voolts = global.npc_grid[npc_id_voolts].phase;
    global.gates_grid[gate_prezeton_door_7].open = kapendice == 3 || kapendice >= 5;
    global.gates_grid[gate_prezeton_door_8].open = voolts > 0;
    int& eli = global.npc_grid[npc_id_eli].phase;
    if (voolts == 4 && eli < 5) eli = 5;
}

}  // namespace game
