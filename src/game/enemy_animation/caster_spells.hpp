#pragma once
// Spells that several casters' schedules share: the magic shield on the caster with the orbs
// that feed it, the chain of half-size pillars under the hero, and the mages' staff blow.
#include "game/enemies/effects/bombs.hpp"
#include "game/enemies/effects/shields.hpp"
#include "game/enemies/hitboxes.hpp"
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

// A mage's staff blow made at a mage blow's full life of 20 is turned aside by every hero it
// touches in its first 10 frames; it is made in every frame of its window, each one meeting a
// hero in reach at once, so the strike could never land. It is made with the 10 frames it may
// hurt in.
inline constexpr int staff_blow_life = 10;
inline void staff_blow_life_set(hitbox_mage& h, enemy&) { h.life = staff_blow_life; }
inline constexpr action staff_blow = hitbox<hitbox_mage, &staff_blow_life_set>(20, 5, 1);

// A half-size pillar under the hero's feet that two more follow, each where he then stands.
void pillars_under_hero(enemy& e);

}  // namespace game::sched
