#pragma once
// The story characters met again and again on the journey, each a child of `npc` with its row
// of the character table.
#include "game/npcs/npc.hpp"

namespace game {

// Stand-ins for the characters' own steps: each stands, moves as every character does and
// talks by the prompt. Their forced starts, the abilities their talks grant, Pirkle's portal
// and the big man's night rule come with those steps.
template <npc_id Id>
class story_character : public npc {
public:
    void on_create() override {
        my_npc_index = Id;
        npc::on_create();
    }
    void on_step() override;
};

class npc_pirkle : public story_character<npc_id_pirkle> {
public:
    REDCAPE_OBJECT(npc_pirkle, npc)
};
class npc_bigman : public story_character<npc_id_bigman> {
public:
    REDCAPE_OBJECT(npc_bigman, npc)
};
class npc_eatstherats : public story_character<npc_id_eatstherats> {
public:
    REDCAPE_OBJECT(npc_eatstherats, npc)
};

}  // namespace game
