#pragma once
// The people of Prezeton (the three brothers and a passing messenger), each a child of `npc`
// with its row of the character table.
#include "game/npcs/story_characters.hpp"

namespace game {

// The brothers talk by the prompt only; their errand moves on through the village's own events.
class npc_kapendice : public story_character {
public:
    REDCAPE_OBJECT(npc_kapendice, npc)
    npc_kapendice() : story_character(npc_id_kapendice) {}
};
class npc_voolts : public story_character {
public:
    REDCAPE_OBJECT(npc_voolts, npc)
    npc_voolts() : story_character(npc_id_voolts) {}
};
class npc_eli : public story_character {
public:
    REDCAPE_OBJECT(npc_eli, npc)
    npc_eli() : story_character(npc_id_eli) {}
};

// Passing through: his greeting is forced at phase 0; once it has been heard he stays for the
// rest of the visit with his farewell and is gone from the next creation on.
class npc_messenger : public story_character {
public:
    REDCAPE_OBJECT(npc_messenger, npc)
    npc_messenger() : story_character(npc_id_messenger) {}

protected:
    void after_create() override;
    bool forced_at(int phase) const override { return phase == 0; }
};

}  // namespace game
