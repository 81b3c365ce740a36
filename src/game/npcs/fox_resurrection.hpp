#pragma once
// The fox's scene beside the fallen hero at the world's edge, and two small fox figures that only
// stand in rooms.
#include "game/npcs/npc.hpp"

namespace game {

// The fox of the resurrection: she shares the fox's row and table, arrives beside the hero the
// staged death holds collapsed, and talks to him at once. Her lines stage the scene; when her
// talk is over she leaves in a whirlwind, a pillar of fire raises the hero and the Crimson Witch
// comes down beside him.
class npc_fox_res : public npc {
public:
    REDCAPE_OBJECT(npc_fox_res, npc)
    void on_create() override;
    void on_step() override;
    // Holds the hero collapsed, every frame, paused or not, as long as she is there.
    void on_end_step() override;
};

// Her talk starts by itself within this gap, and her prompt reaches as far.
inline constexpr double fox_res_reach = 100;
// The phases of her row that the scenes read: her resurrection, its farewell, and the ending's
// talk at the house and its close.
inline constexpr int fox_resurrection = 2;
inline constexpr int fox_reminder_farewell = 3;
inline constexpr int fox_ending_talk = 4;
inline constexpr int fox_ending_done = 5;

// The fox seen from afar until the wall slide is owned; it only stands there, facing left.
inline constexpr int spr_fox_tease = 9650;
class fox_tease : public engine::instance {
public:
    REDCAPE_OBJECT(fox_tease, engine::instance)
    fox_tease() { sprite_index = spr_fox_tease; }
    void on_create() override;
};

// A development aid: a room that holds one gets the ordinary fox, 100 frames in, at
// (`fox_debug_x`, `fox_debug_y`). Nothing in the game creates it.
inline constexpr int fox_debug_delay = 100;
inline constexpr double fox_debug_x = 1904, fox_debug_y = 592;
class fox_debug : public engine::instance {
public:
    REDCAPE_OBJECT(fox_debug, engine::instance)
    void on_create() override;
    void on_alarm(int n) override;
};

}  // namespace game
