#pragma once
// The people of Prezeton (the three brothers and a passing messenger), each a child of `npc`
// with its row of the character table.
#include "game/npcs/story_characters.hpp"

namespace game {

// The messenger's first talk starts by itself within this gap.
inline constexpr double messenger_force_reach = 60;

// The brothers talk by the prompt only; their errand moves on through the village's own events.
class npc_kapendice : public story_character<npc_id_kapendice> {
public:
    REDCAPE_OBJECT(npc_kapendice, npc)
};
class npc_voolts : public story_character<npc_id_voolts> {
public:
    REDCAPE_OBJECT(npc_voolts, npc)
};
class npc_eli : public story_character<npc_id_eli> {
public:
    REDCAPE_OBJECT(npc_eli, npc)
};

// Passing through: his greeting is forced at phase 0; once it has been heard he stays for the
// rest of the visit with his farewell and is gone from the next creation on.
class npc_messenger : public npc {
public:
    REDCAPE_OBJECT(npc_messenger, npc)
    void on_create() override;
    void on_step() override;
};

}  // namespace game
