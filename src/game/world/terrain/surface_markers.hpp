#pragma once
// Invisible markers laid over the ground; the hero's footstep sound is chosen by the one he
// overlaps. They have no behaviour.
#include "engine/instance.hpp"

namespace game {

inline constexpr int spr_step_grass = 1007;
inline constexpr int spr_step_wood = 1008;
inline constexpr int spr_step_stone = 1009;
inline constexpr int spr_step_carpet = 1010;

class step_grass : public engine::instance {
public:
    REDCAPE_OBJECT(step_grass, engine::instance)
    static constexpr bool is_indexed_class = true;
    step_grass() { sprite_index = spr_step_grass; visible = false; }
};

class step_wood : public engine::instance {
public:
    REDCAPE_OBJECT(step_wood, engine::instance)
    static constexpr bool is_indexed_class = true;
    step_wood() { sprite_index = spr_step_wood; visible = false; }
};

class step_stone : public engine::instance {
public:
    REDCAPE_OBJECT(step_stone, engine::instance)
    static constexpr bool is_indexed_class = true;
    step_stone() { sprite_index = spr_step_stone; visible = false; }
};

class step_carpet : public engine::instance {
public:
    REDCAPE_OBJECT(step_carpet, engine::instance)
    static constexpr bool is_indexed_class = true;
    step_carpet() { sprite_index = spr_step_carpet; visible = false; }
};

}  // namespace game
