#pragma once
// A Shadow Image clone: a dark copy of the hero that appears behind a foe, runs at it and
// strikes it once with a hero's sword blow of its own.
#include "engine/fields.hpp"
#include "engine/instance.hpp"

namespace game {

class effect_recall_clone : public engine::instance {
public:
    REDCAPE_OBJECT(effect_recall_clone, engine::instance)
    int life = 30;
    REDCAPE_FIELDS(life)

    // Takes a swing picture held on its third frame, appears out of smoke and heads back the
    // way the hero faces, so it comes at the foe from behind.
    void on_create() override;
    // 6 px a step while the world runs; it strikes when 5 steps are left and goes at 0.
    void on_step() override;
};

}  // namespace game
