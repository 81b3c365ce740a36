#pragma once
// The hero's father met young on Goblin Mountain. His teacher's guise is in father_tutorial.hpp,
// his remembered one in memory_scene.hpp.
#include "game/npcs/story_characters.hpp"

namespace game {

// The reach within which a character forces its conversation on the hero.
inline constexpr double father_force_reach = story_force_reach;

// The father met young on Goblin Mountain: his meeting is forced and starts the home music.
class npc_tempest : public story_character {
public:
    REDCAPE_OBJECT(npc_tempest, npc)
    npc_tempest() : story_character(npc_id_tempest) {}

protected:
    bool forced_at(int phase) const override { return phase == 0; }
    void talk_started(bool forced) override;
};

}  // namespace game
