// Shadow Image clones.
#include "game/player/recall_clone.hpp"

#include "engine/queries.hpp"
#include "engine/random.hpp"
#include "engine/runtime.hpp"
#include "game/game_state/game_state.hpp"
#include "game/player/effects.hpp"
#include "game/player/hitboxes.hpp"
#include "game/player/player.hpp"

namespace game {

void effect_recall_clone::on_create() {
    sprite_index = engine::choose({anim_swing_a, anim_swing_b});
    image_index = 2;
    image_speed = 0;
    // Unseen until its first step, which sets 0.9 even during a pause.
    image_alpha = 0;
    life = 30;
    engine::instance_create_layer<effect_stalkerspawn>(x, y, effects_layer);
    const player* p = engine::instance_find<player>();
    // With no hero in the room he counts as facing right, so the clone heads left.
    const double hero_scale = p && p->image_xscale < 0 ? -1 : 1;
    direction = hero_scale > 0 ? 180 : 0;
    image_xscale = -hero_scale;
    motion_set(direction, 0);
}

void effect_recall_clone::on_step() {
    image_alpha = 0.9;
    if (global.game_paused) {
        motion_set(direction, 0);
        return;
    }
    motion_set(direction, 6);
    if (life <= 0) {
        engine::instance_destroy(*this);
        return;
    }
    life -= 1;
    // The test follows the decrement, and a pause returns before it, so life equals 5 here once:
    // on the 25th running step, which gives a single hitbox.
    if (life == 5) {
        hitbox_sword_1* h = engine::instance_create<hitbox_sword_1>(*this, x, y);
        h->life = 2;
        h->my_damage = 1;
        // The blow belongs to the hero, not to the clone; is_clone marks it apart.
        h->my_parent = engine::instance_find<player>();
        h->is_clone = true;
    }
}

}  // namespace game
