#pragma once
// What a dying foe pays: an invisible experience giver that credits the bank once, mana orbs
// that scatter and then home on the hero, and cosmetic experience motes (with now and then a
// faint light ray) that stream to him. The enemy animation's death step makes all of them.
#include "engine/fields.hpp"
#include "engine/instance.hpp"

namespace game {

struct player_record;
struct enemy_record;

inline constexpr int spr_manadrop = 8020;
inline constexpr int spr_xp_mote = 8021;
inline constexpr int spr_ray = 8022;

inline constexpr const char* snd_mana = "mana";
inline constexpr int xp_bank_max = 99999;
inline constexpr int rank_up_banner = 3;

// Credits `xp_to_give` on its first unpaused frame, then lasts out five unpaused frames.
class xp_giver : public engine::instance {
public:
    REDCAPE_OBJECT(xp_giver, engine::instance)
    double xp_to_give = 0;
    int life = 5;
    REDCAPE_FIELDS(xp_to_give, life)
    xp_giver() { visible = false; }
    void on_step() override;
    void on_draw() override {}
};

// Adds `xp` to the bank, shows the counter and raises at most one rank.
void xp_award(double xp);

// A mana orb: drifts for 61 frames, then homes on the hero, who collects it for 5 mana. It
// runs, homes and can be collected through hit-stop and pause alike.
class manadrop : public engine::instance {
public:
    REDCAPE_OBJECT(manadrop, engine::instance)
    bool seeking = false;
    int steps_till_seeking = 60;
    REDCAPE_FIELDS(seeking, steps_till_seeking)
    manadrop() { sprite_index = spr_manadrop; }
    static void collisions(engine::collision_table<manadrop>& t);
    void on_create() override;
    void on_step() override;
    void touch_hero(player_record& p);
};

// A cosmetic mote of experience: drifts for 21 frames, then homes on the hero and vanishes
// on him. One in four brings a light ray.
class xp_mote : public engine::instance {
public:
    REDCAPE_OBJECT(xp_mote, engine::instance)
    bool seeking = false;
    int steps_till_seeking = 20;
    REDCAPE_FIELDS(seeking, steps_till_seeking)
    xp_mote() { sprite_index = spr_xp_mote; }
    static void collisions(engine::collision_table<xp_mote>& t);
    void on_create() override;
    void on_step() override;
    void touch_hero(player_record& p);
};

// A faint light ray drifting to the hero: fades in to 0.2, out again, and goes.
class ray : public engine::instance {
public:
    REDCAPE_OBJECT(ray, engine::instance)
    bool appeared = false;
    REDCAPE_FIELDS(appeared)
    ray() { sprite_index = spr_ray; }
    void on_create() override;
    void on_step() override;
    void on_draw() override;
};

// For the death step. On the frame a foe's death starts: with the experience system on, a giver
// of its `xp` (at the room's corner, on its layer), and whatever the system says, its
// `manadrops` orbs at it on "Instances_Effects".
void enemy_drop_rewards(const enemy_record& e);
// Only the orbs (a death that pays no experience by its own rule).
void enemy_drop_orbs(const enemy_record& e);
// One mote at the foe, for each later frame of the death.
void enemy_drop_xp_mote(const enemy_record& e);

}  // namespace game
