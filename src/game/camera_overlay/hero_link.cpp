/*
 * Looks the hero up afresh on each call, answering null or false when no runtime or no hero
 * exists.
 */
#include "game/camera_overlay/hero_link.hpp"

#include "engine/queries.hpp"
#include "game/player/player_record.hpp"

namespace game {

player_record* camera_hero() {
    if (!engine::runtime::current()) return nullptr;
    return engine::instance_find<player_record>();
}

bool hero_fallen() {
    const player_record* hero = camera_hero();
    return hero && hero->my_health <= 0;
}

}  // namespace game
