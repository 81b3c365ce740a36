#pragma once
// The story-bound foes: each stands for one foe of the story, or serves one boss. Built on an
// ordinary kind like the roster, each adds a presence test at creation (a foe the story has
// dealt with never returns), a death latch that records the defeat on one frame of its death
// animation, and what its removal starts: a narration, a dropped item, a save.
#include "game/enemies/roster/blocking_foes.hpp"
#include "game/enemies/roster/roster.hpp"
#include "game/game_state/ids.hpp"

namespace game {

// Fights outside a stretch of its room and flees inside it; the first sight of it is a
// 100-frame camera scene.
class big_bad_wolf : public roster_foe<kind_wolf_black> {
public:
    REDCAPE_OBJECT(big_bad_wolf, enemy)
    bool alive = false;
    bool make_save = false;       // its defeat is recorded: the removal saves again
    bool trigger_chase = false;   // the hero came within 350 px
    int cutscene_steps = 100;     // frames of the camera scene left
    REDCAPE_FIELDS(alive, make_save, trigger_chase, cutscene_steps)
    void on_create() override;
    void on_step() override;
    void on_destroy() override;
};

// Flereghan before it rises; kept within 200 px of where it was placed.
class flereghan_slime : public roster_foe<kind_flereghan_slime> {
public:
    REDCAPE_OBJECT(flereghan_slime, enemy)
    bool alive = false;
    REDCAPE_FIELDS(alive)
    void on_create() override;
    void on_step() override;
};

// The black mage below the Hollow Mountains tower; every attack it starts is the bolt.
class mage_black_hollows_0 : public roster_foe<kind_mage_black> {
public:
    REDCAPE_OBJECT(mage_black_hollows_0, enemy)
    bool alive = false;
    bool load_narration = false;   // defeated: the removal tells its story
    REDCAPE_FIELDS(alive, load_narration)
    void on_create() override;
    void on_step() override;
    void on_end_step() override;
    void on_destroy() override;
};

// The illusionist of the Astray Caverns.
class mage_blue_caverns : public blocking_foe<kind_mage_blue, blocker::mage> {
public:
    REDCAPE_OBJECT(mage_blue_caverns, enemy)
    bool alive = false;
    bool load_narration = false;
    REDCAPE_FIELDS(alive, load_narration)
    static void collisions(engine::collision_table<mage_blue_caverns>& t);
    void on_create() override;
    void on_step() override;
    void on_destroy() override;
};

// The assassin of Sponger's Bluff; its death teaches the plunge.
class assassin_spongers : public roster_foe<kind_rogue_red> {
public:
    REDCAPE_OBJECT(assassin_spongers, enemy)
    bool alive = false;
    bool load_narration = false;
    REDCAPE_FIELDS(alive, load_narration)
    void on_create() override;
    void on_step() override;
    void on_destroy() override;
};

// The assassin of Swallower's Retreat, Koltedaz's bounty; it drops the cowl.
class assassin_swallowers : public roster_foe<kind_rogue_purple> {
public:
    REDCAPE_OBJECT(assassin_swallowers, enemy)
    bool alive = false;
    bool load_item = false;   // the removal drops the cowl
    REDCAPE_FIELDS(alive, load_item)
    void on_create() override;
    void on_step() override;
    void on_destroy() override;
};

// The black mage of Elarisad, there only while Koltedaz's story waits for it.
class mage_black_elarisad : public roster_foe<kind_mage_black> {
public:
    REDCAPE_OBJECT(mage_black_elarisad, enemy)
    bool alive = false;
    REDCAPE_FIELDS(alive)
    void on_create() override;
    void on_step() override;
};

// The two eyesors are one being met in two places: striking the second one met tells the
// story that ends it. `Own` is its unique row, `Other` the other one's, `Story` the story a
// blow on it tells and `Page` the journal page its own defeat adds.
template <unique_id Own, unique_id Other, narration_story_id Story, int Page>
class unique_eyesor : public roster_foe<kind_eyesor> {
public:
    bool alive = false;
    void struck(hitbox_player& h);
    void on_create() override;
    void on_step() override;
    void on_destroy() override;
};

class eyesor_graves
    : public unique_eyesor<unique_eyesor_graves, unique_eyesor_glutton, story_eyesor_graves, 25> {
public:
    REDCAPE_OBJECT(eyesor_graves, enemy)
    REDCAPE_FIELDS(alive)
    static void collisions(engine::collision_table<eyesor_graves>& t);
};

// Its end also moves Eats-the-rats on.
class eyesor_glutton
    : public unique_eyesor<unique_eyesor_glutton, unique_eyesor_graves, story_eyesor_glutton, 26> {
public:
    REDCAPE_OBJECT(eyesor_glutton, enemy)
    REDCAPE_FIELDS(alive)
    static void collisions(engine::collision_table<eyesor_glutton>& t);
    void on_destroy() override;
};

// A lackey of the Puppeteer: it stands passive and feeds its levitation with motes.
class mage_blue_puppeteer : public roster_foe<kind_mage_blue> {
public:
    REDCAPE_OBJECT(mage_blue_puppeteer, enemy)
    void on_create() override;
    void on_alarm(int n) override;
    void on_step() override;
    void on_destroy() override;
};

}  // namespace game
