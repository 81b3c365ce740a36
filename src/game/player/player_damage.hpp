#pragma once
// The hero's damage model. Everything that hurts him reaches him through one collision handler
// per class of harmful thing (the table in player.cpp); each handler is one line that passes
// the thing's fields to the rule of its family. The rules share four pieces: the guard test,
// the standard hit, the block and the lethal touch. They write only the hero, the striker and
// the two camera globals; his step, his draw step and the camera turn that into states,
// animations, hit-stop and tilt.
#include "engine/instance.hpp"
#include "game/player/player.hpp"

namespace game {

struct enemy_record;
class enemy;
class hitbox_enemy_melee;
class hitbox_enemy_air;
class hitbox_father;
class hitbox_explosion;
class hitbox_unblockable;
class hitbox_spikes;
class trap_spinner_v;
class fire_static;
class effect_tornado_flame;

// The guard window: the first three pictures (0 to 2) of the guard. It ignores `iframes`, so a
// guard in the window succeeds while he is invulnerable too.
bool player_guards(const player_record& p);
// A hit may land: health left, not already hit, no invulnerability left.
bool player_can_be_hit(const player_record& p);

// The standard hit by `blow`, taking `health`, or all of it when `all` (the caller has tested
// `player_can_be_hit`): hit-stop, tilt, the hurt flags and timers, a hurt sound and the red spark.
void player_hurt(player& p, const engine::instance& blow, double health, bool all = false);
// The block: the blow ends on its next step, and the spark and sound of a blow stopped cold
// show once a blow (block_memory.hpp).
void player_block(player& p, const engine::instance& blow, int& blow_life);

// The parry meter of a blow's striker as the guard reads it: a foe's or a story character's.
// A striker without one (a spell
// effect, a hitbox that is its own striker, one already gone) counts as a meter above 0 and is
// never written, so its blow is guarded like any other and breaks nothing.
struct striker_meter {
    bool present = false;
    int parry_health = 1;
    bool breaks() const { return present && parry_health <= 0; }
};
striker_meter striker_meter_of(engine::instance* striker);

// A guard-breaking parry's writes on the striker: its meter refilled, its attack dropped, and
// it stunned. Any record with these fields (a foe, the training father) takes it.
template <class Striker>
void parry_striker(Striker& s) {
    s.parry_health = s.parry_health_max;
    s.attack = false;
    s.parried = true;
    s.my_state = static_cast<decltype(s.my_state)>(20);   // `enemy_parried`
}

// The three families a guard can meet, and what a guard of each gives.
enum class guarded_family {
    melee,      // parry: heals 1, may break the striker's guard, ends the blow
    air,        // deflect: 30 iframes only; the blow lives on
    training,   // the father's: as melee, without the parry-dodge window
};
// What the melee, air and training rules read of a blow.
struct guardable_blow {
    engine::instance& self;
    int& life;
    double my_damage;
    engine::instance* striker;   // its `my_parent`, null once gone
};
// What came of a touch. A broken guard has parried the striker already, a foe or a story
// character alike (the training father).
enum class guard_outcome { none, blocked, guarded, guard_broken, hurt };
guard_outcome player_guardable_rule(player& p, guarded_family family, const guardable_blow& b);

// Explosions, unblockable blows: no guard and no shield; a blow of `life` 10 or more does nothing.
void player_plain_rule(player& p, const engine::instance& blow, int life, double my_damage);

// Health 0 with the hurt reaction, without hit-stop or spark; the hazard stays.
// `through_iframes`: the fire barrier kills a rolling hero too.
void player_lethal_rule(player& p, bool through_iframes);

// Body contact with an aggressive foe: never costs health; it only stops him walking through.
void player_contact_rule(player& p, const enemy_record& e);

// The handlers, one per class; each calls its family's rule.
void player_hit_by(player& p, hitbox_enemy_melee& h);
void player_hit_by(player& p, hitbox_enemy_air& h);
void player_hit_by(player& p, hitbox_father& h);
void player_hit_by(player& p, hitbox_explosion& h);
void player_hit_by(player& p, hitbox_unblockable& h);
void player_hit_by(player& p, hitbox_spikes& h);
void player_hit_by(player& p, trap_spinner_v& h);
void player_hit_by(player& p, fire_static& h);
// Lethal only while `active`; it stays.
void player_hit_by(player& p, effect_tornado_flame& t);
void player_hit_by(player& p, enemy& e);

template <class Blow>
void player::hit_by(Blow& blow) {
    player_hit_by(*this, blow);
}

}  // namespace game
