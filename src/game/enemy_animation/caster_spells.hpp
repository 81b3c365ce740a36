#pragma once
// Spells that several casters' schedules share: the magic shield on the caster with the orbs
// that feed it, and the chain of half-size pillars under the hero.
#include "game/enemies/effects/bombs.hpp"
#include "game/enemies/effects/shields.hpp"
#include "game/enemy_animation/schedule.hpp"

namespace game::sched {

inline constexpr int caster_shield_frames = 300;

// The bubble on the caster: it blocks until the bubble ends and sets its time back to 0.
void bubble_on_caster(effect_magic_shield& s, enemy& e);
// An orb feeding the caster's newest bubble.
void orb_for_bubble(effect_energyball& b, enemy& e);
// The bubble, then one orb 100 px above the caster.
inline constexpr action caster_shield[] = {
    effect<effect_magic_shield, &bubble_on_caster>(ahead(0, 0)),
    effect<effect_energyball, &orb_for_bubble>(ahead(0, -100)),
};

// The bubble alone, made by a hook; the caster's orbs follow it where the caster puts them.
effect_magic_shield* raise_caster_shield(enemy& e);
// An orb at (x, y) for the caster's newest bubble.
effect_energyball* orb_at(enemy& e, double x, double y);

// A half-size pillar under the hero's feet that two more follow, each where he then stands.
void pillars_under_hero(enemy& e);

}  // namespace game::sched
