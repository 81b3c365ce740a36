#pragma once
// The stance some foes take that turns the hero's sword back on him: he is parried, a spark
// shows before him, the deflect sound plays and the blow is gone without damage. Each foe
// decides when its stance holds; a plunge from above always gets through.
#include "game/enemies/enemy_record.hpp"
#include "game/player/hitboxes.hpp"

namespace game {

// Deflects `blow` when the foe can be struck (health above 0, no iframes) and the hero is not
// plunging; the spark stands `spark_dx` ahead of the hero's facing and `spark_dy` below him.
// True when it did, and the blow is destroyed.
bool deflect_blow(enemy_record& foe, hitbox_player& blow, double spark_dx, double spark_dy);

}  // namespace game
