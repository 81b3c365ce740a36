/*
 * Turns a sword blow back on the hero, testing every refusal first so that a false return has
 * changed neither him nor the blow.
 */
#include "game/bosses/boss_deflect.hpp"

#include "engine/runtime.hpp"
#include "game/enemies/effects/effect_parent.hpp"
#include "game/player/effects.hpp"
#include "game/enemies/roster/roster.hpp"
#include "game/player/player_record.hpp"

namespace game {

bool deflect_blow(enemy_record& foe, hitbox_player& blow, double spark_dx, double spark_dy) {
    player_record* hero = room_hero();
    if (!hero || foe.my_health <= 0 || foe.iframes != 0 || hero->my_state == player_plunge) return false;
    hero->parried = true;
    hero->parried_duration = 0;
    // A `spark_dx` of 20 gives x + 20 when `image_xscale` is 1 and x - 20 otherwise.
    const double side = hero->image_xscale == 1 ? spark_dx : -spark_dx;
    engine::instance_create_layer<effect_player_parry>(hero->x + side, hero->y + spark_dy, layer_effects);
    effect_sound("deflect", 12, 0.6, true);
    engine::instance_destroy(blow);
    return true;
}

}  // namespace game
