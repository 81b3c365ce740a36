#pragma once
// Decoys and after-images: the Puppeteer's illusions, Deathblade's clone that it teleports
// to, and Deathblade's fading after-images.
#include <string>

#include "engine/fields.hpp"
#include "engine/instance.hpp"
#include "game/enemies/effects/effect_parent.hpp"

namespace game {

inline constexpr int spr_effect_deathblade_clone = 7213;

// A copy of its caster (`my_parent`) that the hero must tell from the real one: it ends with
// one explosion when struck, when its time is out or when the caster falls.
class effect_illusion : public effect_parent {
public:
    REDCAPE_OBJECT(effect_illusion, effect_parent)
    engine::handle<engine::instance> my_parent;
    int life = 300;
    double my_health = 1;
    REDCAPE_FIELDS(my_parent, life, my_health)
    static void collisions(engine::collision_table<effect_illusion>& t);
    void on_create() override;
    void on_step() override;
    // Any of the hero's damaging objects breaks it, paused or not.
    template <class Blow>
    void struck(Blow&) { my_health = 0; }
};

// Deathblade's clone strike: flies along `direction`; once near the hero Deathblade takes
// its place beside him and attacks.
class effect_deathblade_clone : public effect_parent {
public:
    REDCAPE_OBJECT(effect_deathblade_clone, effect_parent)
    int life = 300;
    REDCAPE_FIELDS(life)
    effect_deathblade_clone() { sprite_index = spr_effect_deathblade_clone; }
    void on_step() override;
};

// An after-image showing `sprite_to_take` at frame `image_to_take`: fades in, then out.
class effect_lingering_clone : public effect_parent {
public:
    REDCAPE_OBJECT(effect_lingering_clone, effect_parent)
    engine::handle<engine::instance> my_parent;   // carried, not used
    int life = 100;
    double image_to_take = 0;
    int sprite_to_take = -1;
    double scale_to_take = 1;
    REDCAPE_FIELDS(my_parent, life, image_to_take, sprite_to_take, scale_to_take)
    void on_create() override { image_alpha = 0; }
    void on_step() override;
};

}  // namespace game
