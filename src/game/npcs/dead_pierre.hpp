#pragma once
// Pierre's body where the dragon fought him: the last frame of his fall, lying still. It is
// there only while his row says he has gone to fight the dragon.
#include "engine/instance.hpp"

namespace game {

inline constexpr int spr_pierre_dying = 274;
inline constexpr int dead_pierre_frame = 7;

class dead_pierre : public engine::instance {
public:
    REDCAPE_OBJECT(dead_pierre, engine::instance)
    dead_pierre() { sprite_index = spr_pierre_dying; }   // its box places it on the floor
    void on_create() override;
};

}  // namespace game
