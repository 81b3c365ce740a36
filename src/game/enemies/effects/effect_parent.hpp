#pragma once
// The parent of the effect objects, and the layer effects are made on.
#include "engine/instance.hpp"

namespace game {

inline constexpr const char* effects_layer = "Instances_Effects";

// Its children's animations stand still while the world is paused, so frame actions and end
// tests that run only on unpaused steps never skip a frame during a pause.
class effect_parent : public engine::instance {
public:
    REDCAPE_OBJECT(effect_parent, engine::instance)
    void on_begin_step() override;
};

}  // namespace game
