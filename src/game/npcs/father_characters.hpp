#pragma once
// The hero's father in his three guises, and the young hero of the remembered scene: each a
// child of `npc` bound to its row of the character table.
#include "game/npcs/npc.hpp"

namespace game {

// The reach within which a character forces its conversation on the hero.
inline constexpr double father_force_reach = 60;

// The remembered scene in the valley. Stand-ins: both stand and talk by the prompt; the
// scene's own play (its forced start, switching experience on, the banner and the removal of
// both at its end) comes with the scene.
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

// The father as teacher. Stand-in: he greets the hero (forced at phase 0) and talks by the
// prompt; the lessons between his conversations come with the tutorial's own step.
class npc_father_tut : public npc {
public:
    REDCAPE_OBJECT(npc_father_tut, npc)
    void on_create() override;
    void on_step() override;
};

// The father met young on Goblin Mountain: his meeting is forced and starts the home music.
class npc_tempest : public npc {
public:
    REDCAPE_OBJECT(npc_tempest, npc)
    void on_create() override;
    void on_step() override;
};

}  // namespace game
