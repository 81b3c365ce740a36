#pragma once
// The sparks of blows on foes, besides the common red one (`effect_hit_red`): the bone-white
// spark of skeletal and spectral kinds, the sand of the earth wisp, and an invisible one for
// the kinds that show no spark at all.
#include "engine/fields.hpp"
#include "game/player/effects.hpp"

namespace game {

inline constexpr int spr_effect_hit_white = 8010;
inline constexpr int spr_effect_hit_sand = 8011;

class effect_hit_white : public effect_parent {
public:
    REDCAPE_OBJECT(effect_hit_white, effect_parent)
    effect_hit_white() { sprite_index = spr_effect_hit_white; }
    void on_create() override { image_alpha = 0.5; }
    void on_step() override;
};

class effect_hit_sand : public effect_parent {
public:
    REDCAPE_OBJECT(effect_hit_sand, effect_parent)
    effect_hit_sand() { sprite_index = spr_effect_hit_sand; }
    void on_step() override;
};

// Draws nothing and lasts `life` steps, paused or not.
class effect_none : public effect_parent {
public:
    REDCAPE_OBJECT(effect_none, effect_parent)
    int life = 10;
    REDCAPE_FIELDS(life)
    effect_none() { visible = false; }
    void on_create() override { life = 10; }
    void on_step() override;
    void on_draw() override {}
};

// Turns a spark along the line from (from_x, from_y) to it, upside down unless that point lies
// to its left, so the spark never shows upside down.
void spark_point_from(engine::instance& spark, double from_x, double from_y);

}  // namespace game
