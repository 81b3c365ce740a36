#pragma once
// The remembered scene in the valley: the father and the young hero.
#include "game/npcs/npc.hpp"

namespace game {

// Stand-ins: both stand and talk by the prompt; the scene's own play (its forced start,
// switching experience on, the banner and the removal of both at its end) comes with the scene.
class npc_father_memory : public npc {
public:
    REDCAPE_OBJECT(npc_father_memory, npc)
    void on_create() override;
    void on_step() override;
};
class npc_player_memory : public npc {
public:
    REDCAPE_OBJECT(npc_player_memory, npc)
    void on_create() override;
    void on_step() override;
};

}  // namespace game
