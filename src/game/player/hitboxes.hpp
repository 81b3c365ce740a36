#pragma once
// The hero's blows: short-lived hitboxes made where the blade passes. A hitbox does no damage
// itself; whatever can be struck handles the hitbox's class in its own collision handler.
// Two families: the sword hitboxes (`hitbox_player` and its kinds), which deal `my_damage` and
// which a blocking foe stops, and the unblockable ones (`hitbox_player_unblockable`, whose one
// kind is `hitbox_swordash`), which their receivers meet with fixed damage through any block.
#include "engine/fields.hpp"
#include "engine/instance.hpp"

namespace game {

class player;

// Collision masks in data/sprites.json.
inline constexpr int spr_hitbox_sword_1 = 2100;
inline constexpr int spr_hitbox_sword_up = 2101;
inline constexpr int spr_hitbox_sword_plunge = 2102;
inline constexpr int spr_hitbox_swordash = 2103;

inline constexpr const char* snd_water_splash_blow = "water_splash";

// What both families do when made: a splash in water, and the cut of Ethereal Ride.
void hitbox_made(engine::instance& self);
// Every step, paused or not, `life` runs down; a hitbox found at 0 goes. So one made in the
// hero's draw step meets the receivers at `life` 1 and at 0 and is gone on the third step.
void hitbox_life_step(engine::instance& self, int& life);

class hitbox_player : public engine::instance {
public:
    REDCAPE_OBJECT(hitbox_player, engine::instance)
    int life = 2;                          // receivers act only below 2
    double my_damage = 0;
    bool is_clone = false;                 // a Shadow Image clone's strike
    engine::handle<player> my_parent;      // set on a clone's strike only
    REDCAPE_FIELDS(life, my_damage, is_clone, my_parent)

    hitbox_player() { visible = false; }
    void on_create() override;
    void on_step() override { hitbox_life_step(*this, life); }
    // However a sword blow ends, Shadow Image may answer it.
    void on_destroy() override;
};

class hitbox_sword_1 : public hitbox_player {
public:
    REDCAPE_OBJECT(hitbox_sword_1, hitbox_player)
    hitbox_sword_1() { sprite_index = spr_hitbox_sword_1; }
};

class hitbox_sword_up : public hitbox_player {
public:
    REDCAPE_OBJECT(hitbox_sword_up, hitbox_player)
    hitbox_sword_up() { sprite_index = spr_hitbox_sword_up; }
};

class hitbox_sword_plunge : public hitbox_player {
public:
    REDCAPE_OBJECT(hitbox_sword_plunge, hitbox_player)
    hitbox_sword_plunge() { sprite_index = spr_hitbox_sword_plunge; }
    void on_create() override;
};

class hitbox_player_unblockable : public engine::instance {
public:
    REDCAPE_OBJECT(hitbox_player_unblockable, engine::instance)
    int life = 2;
    REDCAPE_FIELDS(life)

    hitbox_player_unblockable() { visible = false; }
    void on_create() override;
    void on_step() override { hitbox_life_step(*this, life); }
};

// The blow of the sword dash, of an electric ground swing and of every Magic Sword swing.
class hitbox_swordash : public hitbox_player_unblockable {
public:
    REDCAPE_OBJECT(hitbox_swordash, hitbox_player_unblockable)
    hitbox_swordash() { sprite_index = spr_hitbox_swordash; }
    void on_create() override;
};

// The hero's blows at a point, on his layer; the sword kinds deal `damage`.
hitbox_sword_1* player_make_hitbox_sword_1(const player& p, double x, double y, double damage);
hitbox_sword_up* player_make_hitbox_sword_up(const player& p, double x, double y, double damage);
hitbox_sword_plunge* player_make_hitbox_sword_plunge(const player& p, double x, double y, double damage);
hitbox_swordash* player_make_hitbox_swordash(const player& p, double x, double y);

// Shadow Image: clones go at the foes standing near the hero when a sword blow ends. The foes
// are the instances of this class: the foes' parent, `enemy`, unless a test names another.
const engine::class_info* shadow_image_foes();
void set_shadow_image_foes(const engine::class_info* foes);
// Sends a clone at every foe closer than 100 px to the hero with its feet within 16 px of his.
void shadow_image_send_clones(const player& p);

}  // namespace game
