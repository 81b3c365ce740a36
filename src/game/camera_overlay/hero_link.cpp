#include "game/camera_overlay/hero_link.hpp"

#include "engine/queries.hpp"
#include "game/player/player.hpp"

namespace game {

player* camera_hero() {
    if (!engine::runtime::current()) return nullptr;
    return engine::instance_find<player>();
}

}  // namespace game
