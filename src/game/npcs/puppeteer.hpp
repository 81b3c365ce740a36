#pragma once
// The Puppeteer met before his tower.
#include "game/npcs/npc.hpp"

namespace game {

// His first talk starts by itself within this gap.
inline constexpr double puppeteer_force_reach = 200;

// The Puppeteer's non-player form: his confrontation is forced at phase 0; the boss `puppeteer`
// shares his row of `npc_grid`. Gone at creation once he has been seen walking off.
class npc_puppeteer : public npc {
public:
    REDCAPE_OBJECT(npc_puppeteer, npc)
    void on_create() override;
    void on_step() override;
};

}  // namespace game
