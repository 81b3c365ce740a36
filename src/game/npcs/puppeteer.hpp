#pragma once
// The Puppeteer met before his tower, and his departure once the meeting is over.
#include "engine/fields.hpp"
#include "game/npcs/npc.hpp"

namespace game {

// His first talk starts by itself within this gap.
inline constexpr double puppeteer_force_reach = 200;
// The departure: the hero is held until the Puppeteer's x passes the first mark, and the
// Puppeteer is gone once it passes the second. Both marks are strict.
inline constexpr double puppeteer_free_hero_x = 840;
inline constexpr double puppeteer_gone_x = 900;
inline constexpr double puppeteer_walk_speed = 2;
inline constexpr int puppeteer_shield_life = 500;

// The Puppeteer's non-player form: his confrontation is forced at phase 0; the boss `puppeteer`
// shares his row of `npc_grid`. Once that row reads 1 he walks off to the right under a magic
// shield while the camera follows him and the hero waits, and is never seen again as an NPC.
class npc_puppeteer : public npc {
public:
    REDCAPE_OBJECT(npc_puppeteer, npc)
    bool started = false;   // the walk has begun; it begins once
    bool active = false;    // the walk is under way
    REDCAPE_FIELDS(started, active)
    void on_create() override;
    void on_step() override;

private:
    void start_walk();
    void walk();
    void leave();
};

}  // namespace game
