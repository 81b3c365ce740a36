#pragma once
// The hero's side of projectiles, spell effects and trap arrows: one row per class says what a
// guard gives, what an unguarded touch takes and what follows it. Every handler of these
// classes is the one line `player_take_projectile(p, self, id, {...its fields})`; the flying
// projectiles share one handler, which finds their row through the foes' own projectile table.
// And the status effects (confusion, blindness, paralysis) that some of them leave, kept on the
// hero and on the camera alike.
#include "engine/instance.hpp"

namespace game {

class player;
class hitbox_vomit;
class enemy_projectile;
class effect_puppetball;
class effect_rock;
class effect_levitation;
class effect_tornado_confuse;
class effect_goblinboom;
class effect_lightning_pigman_h;
class effect_lightning_pigman_v;
class trap_arrow;

// The projectile classes, in the table's order.
enum class projectile_id : int {
    lightning_bolt, bolt, shuriken_v, shuriken_h, fire_bolt_h, fire_bolt_v, fire_bolt_homing, shadowbolt,
    skull_diag_green, imp_missile, earth_bolt, water_bolt, throwing_knife, firearrow, goblinspear, trap_arrow,
    air_bolt, lightning_pigman_v, lightning_pigman_h, rock, levitation, puppetball, tornado_confuse, goblinboom,
    vomit,
    count,
};

// What a guard gives besides the common part (100 iframes and the parry).
enum class guard_reward { no_reward, electric_charge, fire_charge, mist_charge, magic_charge, sand, water };
// What an unguarded touch takes.
enum class projectile_health {
    one,          // 1, whatever the projectile's own `my_damage`
    no_health,    // the whole hit reaction, no health lost
    all,          // health to 0
    blow_damage,  // the blow's own `my_damage`
};
// A further condition for the hit.
enum class hit_condition { always, frame_below_5, while_active, life_below_10 };
// What follows the hit.
enum class hit_follow_up { nothing, confusion, blindness, paralysis, seized };
enum class afterwards { destroyed, stays };

// Named apart from the foes' `projectile_row`, which says how a projectile flies.
struct hero_projectile_row {
    projectile_id id;
    const char* cls;             // the class's name
    bool guard;                  // the guard test applies
    guard_reward reward;
    afterwards after_guard;
    projectile_health health;
    hit_condition condition;
    hit_follow_up follow_up;
    afterwards after_hit;
};

// The row of a class.
const hero_projectile_row& hero_projectile_row_of(projectile_id id);

// The fields of a projectile that its row's conditions and health read; the others stay unread.
struct projectile_fields {
    bool active = false;     // the puppet ball, the confusing tornado, the goblin's burst
    int life = 0;            // `hitbox_vomit`
    double my_damage = 0;    // `hitbox_vomit`
};

// The guard and the hit of the row `id` for a touching `self`.
void player_take_projectile(player& p, engine::instance& self, projectile_id id, const projectile_fields& f);

// The status effects a projectile leaves.
enum class status_effect { confusion, blindness, paralysis, count };
// Sets the status's timer to its full length on the hero and on the camera (a second blow
// restarts it; it never adds); blindness also blacks out the camera's screen.
void player_set_status(player& p, status_effect s);

void player_hit_by(player& p, hitbox_vomit& h);
// Every flying projectile but the puppet ball, whose hit needs it `active`.
void player_hit_by(player& p, enemy_projectile& b);
void player_hit_by(player& p, effect_puppetball& b);
void player_hit_by(player& p, effect_rock& r);
void player_hit_by(player& p, effect_levitation& l);
void player_hit_by(player& p, effect_tornado_confuse& t);
void player_hit_by(player& p, effect_goblinboom& b);
void player_hit_by(player& p, effect_lightning_pigman_h& b);
void player_hit_by(player& p, effect_lightning_pigman_v& b);
void player_hit_by(player& p, trap_arrow& a);

}  // namespace game
