#pragma once
// The picture of a door where a room has no tiles to show one: placed behind a door trigger,
// whose prompt would otherwise float in the air. It does nothing else; the trigger acts.
#include "engine/instance.hpp"
#include "game/world/travel/world_sprites.hpp"

namespace game {

class door_picture : public engine::instance {
public:
    REDCAPE_OBJECT(door_picture, engine::instance)
    door_picture();
    void on_draw() override;
};

}  // namespace game
