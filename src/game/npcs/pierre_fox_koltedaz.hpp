#pragma once
// The three characters met again and again on the journey: the knight Pierre, who fights
// beside the hero; the fox of the Northern Valley; and the bounty hunter Koltedaz.
#include "game/npcs/story_characters.hpp"

namespace game {

class npc_pierre : public npc {
public:
    REDCAPE_OBJECT(npc_pierre, npc)
    void on_create() override;
    // The knight's fighting step, then the prompt (not while his stalker lives).
    void on_step() override;
};

// She forces her talks on the hero when he comes near; after the closing one she is silent.
class npc_fox : public story_character {
public:
    REDCAPE_OBJECT(npc_fox, npc)
    npc_fox() : story_character(npc_id_fox) {}

protected:
    bool forced_at(int phase) const override;
    bool may_prompt() const override;
};

class npc_koltedaz : public story_character {
public:
    REDCAPE_OBJECT(npc_koltedaz, npc)
    npc_koltedaz() : story_character(npc_id_koltedaz) {}

protected:
    bool forced_at(int phase) const override { return phase == 0; }
};

}  // namespace game
