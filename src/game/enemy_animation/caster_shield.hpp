#pragma once
// The magic shield a caster raises at its cast frame: the bubble first, then the orb that feeds
// it; the shield lasts until the bubble ends or the hero strikes the orb.
#include "game/enemies/effects/bombs.hpp"
#include "game/enemies/effects/shields.hpp"
#include "game/enemy_animation/schedule.hpp"

namespace game::sched {

inline constexpr int caster_shield_life = 300;

inline void bubble_on_caster(effect_magic_shield& s, enemy& e) {
    s.life = caster_shield_life;
    s.my_parent = &e;
    e.shield_instance = &s;
    e.shield_duration = caster_shield_life;
}
inline void orb_for_bubble(effect_energyball& b, enemy& e) {
    b.shield_instance = e.shield_instance;
    b.my_parent = &e;
    b.life = caster_shield_life;
}
inline constexpr action caster_shield[] = {
    effect<effect_magic_shield, &bubble_on_caster>(ahead(0, 0)),
    effect<effect_energyball, &orb_for_bubble>(ahead(0, -100)),
};

}  // namespace game::sched
