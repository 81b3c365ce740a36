#pragma once
// The four foes that talk: ordinary kinds in body, with a character's conversations, a story
// phase of their own in `npc_grid` and the talking bosses' prompt and forced start. Their words
// live in data/text/unique_conversations.json.
#include <vector>

#include "game/enemies/enemy_conversations.hpp"
#include "game/enemies/roster/blocking_foes.hpp"
#include "game/enemies/roster/roster.hpp"

namespace game {

// The four characters, their conversations and their file.
const talk_set& talking_foe_set();

// The minotaur of Glutton's Field, there while Koltedaz has a bounty on it. Badly hurt it
// yields and can no longer be killed; the talk that spares it closes the bounty.
class minotaur_glutton : public roster_foe<kind_minotaur> {
public:
    REDCAPE_OBJECT(minotaur_glutton, enemy)
    bool alive = false;
    REDCAPE_FIELDS(alive)
    void on_create() override;
    void on_step() override;
    void on_end_step() override;
};

// The cultist hiding in the caves of the Swallower's Retreat; he greets the hero, then fights,
// and leaves the dungeon key.
class forsaken_cultist : public blocking_foe<kind_cultist_grey, blocker::shield_bearer> {
public:
    REDCAPE_OBJECT(forsaken_cultist, enemy)
    bool alive = false;
    bool load_narration = false;   // died: the removal tells his story
    bool load_item = false;        // the removal drops the key
    std::vector<int> phase_location;
    REDCAPE_FIELDS(alive, load_narration, load_item, phase_location)
    static void collisions(engine::collision_table<forsaken_cultist>& t);
    void on_create() override;
    void on_step() override;
    void on_destroy() override;
};

// The kobolds' lookout and alpha: it stops the hero at the door and calms the room.
class kobold_lookout : public roster_foe<kind_kobold> {
public:
    REDCAPE_OBJECT(kobold_lookout, enemy)
    bool alive = false;
    std::vector<int> phase_location;
    REDCAPE_FIELDS(alive, phase_location)
    void on_create() override;
    void on_step() override;
    void on_destroy() override;
    void on_draw() override;
};

// The ogre raised as a kobold, the pack's leader: it sends the hero after Durz-Gak, opens the
// way up and, Durz-Gak dead, gives the fragrant feather.
class ogre_kobolder : public roster_foe<kind_ogre> {
public:
    REDCAPE_OBJECT(ogre_kobolder, enemy)
    bool alive = false;
    bool gave_feather = false;
    std::vector<int> phase_location;
    REDCAPE_FIELDS(alive, gave_feather, phase_location)
    void on_create() override;
    void on_alarm(int n) override;
    void on_step() override;
    void on_destroy() override;
    void on_draw() override;
};

}  // namespace game
