#pragma once
// The three characters met again and again on the journey: the knight Pierre, who fights
// beside the hero; the fox of the Northern Valley; and the bounty hunter Koltedaz.
#include "game/npcs/npc.hpp"

namespace game {

// The reach within which the fox's and Koltedaz's forced conversations start.
inline constexpr double npc_force_reach = 60;

class npc_pierre : public npc {
public:
    REDCAPE_OBJECT(npc_pierre, npc)
    void on_create() override;
    // The knight's fighting step, then the prompt (not while his stalker lives).
    void on_step() override;
};

class npc_fox : public npc {
public:
    REDCAPE_OBJECT(npc_fox, npc)
    void on_create() override;
    void on_step() override;
};

class npc_koltedaz : public npc {
public:
    REDCAPE_OBJECT(npc_koltedaz, npc)
    void on_create() override;
    void on_step() override;
};

}  // namespace game
