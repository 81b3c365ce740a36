/*
 * Ends hit sparks by frame and effect_none by a step count that also runs in a pause.
 */
#include "game/enemies/effects/hit_sparks.hpp"

#include "engine/runtime.hpp"

namespace game {

void effect_hit_white::on_step() {
    if (image_index > 67) engine::instance_destroy(*this);
}

void effect_hit_sand::on_step() {
    if (image_index > 40) engine::instance_destroy(*this);
}

void effect_none::on_step() {
    if (life > 0) life -= 1;
    if (life <= 0) engine::instance_destroy(*this);
}

void spark_point_from(engine::instance& spark, double from_x, double from_y) {
    spark.image_angle = heading_to(from_x, from_y, spark.x, spark.y);
    // A spark turned to face left would hang upside down; the vertical flip sets it upright again.
    spark.image_yscale = from_x < spark.x ? 1 : -1;
}

}  // namespace game
