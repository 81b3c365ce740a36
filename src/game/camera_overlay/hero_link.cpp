#include "game/camera_overlay/hero_link.hpp"

#include "engine/queries.hpp"
#include "game/player/player_record.hpp"

namespace game {

player_record* camera_hero() {
    if (!engine::runtime::current()) return nullptr;
    return engine::instance_find<player_record>();
}

}  // namespace game
