/*
 * Works out whether a foe can block, from its kind's blocking row: by the time left on a shield
 * spell, or by a shield that drops during its strike, when parried, under a plunge and for a hero
 * behind it.
 */
#include "engine/instance.hpp"
#include "game/enemies/effects/effect_parent.hpp"
#include "game/enemies/enemy.hpp"
#include "game/enemy_animation/animation_tables.hpp"
#include "game/enemy_animation/draw_states.hpp"
#include "game/player/player_record.hpp"

namespace game {
namespace {

// A hero exactly at the foe's x is in front of it.
bool hero_behind(const enemy& e, const player_record& h) {
    if (e.my_direction == "right") return h.x < e.x;
    if (e.my_direction == "left") return h.x > e.x;
    return false;
}

bool shield_up(const enemy& e, const blocking_row& r) {
    if (e.my_animation == r.strike_animation && r.strike.holds(e.image_index)) return false;
    if (e.my_animation == r.parried_animation) return false;
    const player_record* h = room_hero();
    // With no hero in the room the shield stays up.
    if (!h) return true;
    if (h->my_state == player_plunge) return false;
    return !hero_behind(e, *h);
}

}  // namespace

void enemy_update_blocking(enemy& e) {
    // A kind without a row keeps its can_block unchanged.
    const blocking_row* r = blocking_row_of(e.my_index);
    if (!r) return;
    e.can_block = r->rule == block_shield_spell ? e.shield_duration > 0 : shield_up(e, *r);
}

}  // namespace game
