#pragma once
// The three characters met again and again on the journey: the knight Pierre, who fights
// beside the hero; the fox of the Northern Valley, and her double of the resurrection; and the
// bounty hunter Koltedaz.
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

// The fox of the resurrection: her row and her table, standing beside the fallen hero.
// Stand-in: the scene's camera shakes, music and fire tied to her lines, her leaving and the
// witch's arrival come with the later story scene; here she stands and talks like `npc_fox`.
class npc_fox_res : public npc_fox {
public:
    REDCAPE_OBJECT(npc_fox_res, npc_fox)
};

class npc_koltedaz : public npc {
public:
    REDCAPE_OBJECT(npc_koltedaz, npc)
    void on_create() override;
    void on_step() override;
};

}  // namespace game
