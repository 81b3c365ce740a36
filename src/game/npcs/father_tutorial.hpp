#pragma once
// The hero's father as teacher in the family house.
#include "game/npcs/father_characters.hpp"

namespace game {

// Stand-in: he greets the hero (forced at phase 0) and talks by the prompt; the lessons between
// his conversations come with the tutorial's own step.
class npc_father_tut : public npc {
public:
    REDCAPE_OBJECT(npc_father_tut, npc)
    void on_create() override;
    void on_step() override;
};

}  // namespace game
