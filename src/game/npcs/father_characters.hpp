#pragma once
// The hero's father met young on Goblin Mountain. His teacher's guise is in father_tutorial.hpp,
// his remembered one in memory_scene.hpp.
#include "game/npcs/npc.hpp"

namespace game {

// The reach within which a character forces its conversation on the hero.
inline constexpr double father_force_reach = 60;

// The father met young on Goblin Mountain: his meeting is forced and starts the home music.
class npc_tempest : public npc {
public:
    REDCAPE_OBJECT(npc_tempest, npc)
    void on_create() override;
    void on_step() override;
};

}  // namespace game
