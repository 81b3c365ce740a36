#pragma once
// The remembered scene in the northern valley: the father and the young hero replay a lesson
// from the hero's childhood. When the father's telling of it ends, experience is switched on,
// the banner says so, both figures vanish and the game saves. It plays only while experience is
// still off.
#include "game/npcs/npc.hpp"

namespace game {

// The gaps within which each figure starts the lesson by itself: the father's wider reach
// fires first on any approach.
inline constexpr double father_memory_force_reach = 200;
inline constexpr double player_memory_force_reach = 100;
// Both are drawn translucent: a memory, not people standing there.
inline constexpr double memory_alpha = 0.7;
// The banner that tells that experience is now gained.
inline constexpr int banner_experience_gained = 6;

class npc_father_memory : public npc {
public:
    REDCAPE_OBJECT(npc_father_memory, npc)
    void on_create() override;
    // The lesson's end (phase 1) is taken even while paused; otherwise the shared memory step.
    void on_step() override;
    void on_draw() override;
};

class npc_player_memory : public npc {
public:
    REDCAPE_OBJECT(npc_player_memory, npc)
    void on_create() override;
    void on_step() override;
    void on_draw() override;
};

}  // namespace game
