/*
 * Raises the casters' magic shield, makes the orbs that point at it, and puts pillars under the
 * hero. The bubble setup writes `shield_instance` and `shield_duration` on the caster, and the orb
 * setup copies that pointer, so the bubble has to exist before its orbs. When creation fails, the
 * two shield helpers return null and leave the caster as it was.
 */
#include "game/enemy_animation/caster_spells.hpp"

#include "engine/runtime.hpp"
#include "game/enemies/effects/effect_parent.hpp"
#include "game/enemies/effects/lightning_spells.hpp"
#include "game/enemy_animation/draw_states.hpp"
#include "game/player/player_record.hpp"

namespace game::sched {

void bubble_on_caster(effect_magic_shield& s, enemy& e) {
    s.life = caster_shield_frames;
    s.my_parent = &e;
    e.shield_instance = &s;
    e.shield_duration = caster_shield_frames;
}

void orb_for_bubble(effect_energyball& b, enemy& e) {
    b.shield_instance = e.shield_instance;
    b.my_parent = &e;
    b.life = caster_shield_frames;
}

effect_magic_shield* raise_caster_shield(enemy& e) {
    auto* s = engine::instance_create_layer<effect_magic_shield>(e.x, e.y, effects_layer);
    if (s) bubble_on_caster(*s, e);
    return s;
}

effect_energyball* orb_at(enemy& e, double x, double y) {
    auto* b = engine::instance_create_layer<effect_energyball>(x, y, effects_layer);
    if (b) orb_for_bubble(*b, e);
    return b;
}

void pillars_under_hero(enemy& e) {
    const player_record* h = room_hero();
    // The hero supplies the position, so without one no pillar is made.
    if (!h) return;
    auto* p = engine::instance_create_layer<effect_energy_small_vertical>(h->x, h->bbox_bottom(), effects_layer);
    if (!p) return;
    p->clones = 2;
    p->image_xscale = 0.5;
    p->image_yscale = 0.5;
    p->my_parent = &e;
    p->my_damage = 1;
}

}  // namespace game::sched
