// The damage foes take: the sword handler, the handlers of the hero's other blows, charges and
// recalls, the world's hazards, and the `enemy_aerial` pair. The handlers only change fields;
// the enemy step turns them into stagger and death, the animation step plays them out, and the
// camera applies the hit-stop and shake they ask for. None of them tests the pause.
#include <array>

#include "engine/queries.hpp"
#include "engine/random.hpp"
#include "engine/runtime.hpp"
#include "game/enemies/effects/bombs.hpp"
#include "game/enemies/effects/effect_parent.hpp"
#include "game/enemies/effects/hit_sparks.hpp"
#include "game/enemies/enemy.hpp"
#include "game/enemies/hitboxes.hpp"
#include "game/game_state/game_state.hpp"
#include "game/player/charges.hpp"
#include "game/player/effects.hpp"
#include "game/player/hitboxes.hpp"
#include "game/player/player_fx.hpp"
#include "game/player/player_record.hpp"
#include "game/player/recall_effects.hpp"
#include "game/world/terrain/collision.hpp"
#include "game/world/terrain/walls.hpp"
#include "game/world/traps_props/hazards.hpp"
#include "game/world/traps_props/traps.hpp"

namespace game {
namespace {

// Written to global.hit_pause, replacing whatever was there, so several blows in one step do not
// add up.
constexpr int hit_stop = 9;
constexpr int plunge_iframes = 80;
// Given to a foe struck by a burst that stays in the room, so that the same burst does not strike
// it again at once.
constexpr int burst_iframes = 60;
constexpr int hazard_iframes = 60;
// Multiplies the spikes' own damage: spikes of 1 take 100 health from an enemy, but only 10 from
// an enemy_aerial through the factor below.
constexpr int spikes_factor = 100;
constexpr int spikes_factor_aerial = 10;
constexpr int spikes_no_stagger_poise = 10;   // a foe planted this firmly never staggers on spikes
constexpr int sneak_bonus = 10;
constexpr int aerial_capability = 30;

// Which spark a kind shows: the sword's table, the sword dash's and recall swords' (the same
// but for the froster), and the short one of every other source.
enum class spark_table { full, full_no_froster, short_table };
// `none` still makes an instance, of the class effect_none, so callers need no special case for a
// kind without a spark.
enum class spark_kind { red, white, sand, none };

struct spark_row {
    enemy_kind kind;
    spark_kind full, full_no_froster, short_table;
    double dy;   // below the foe's origin, for the full tables
};

// Lists only the kinds that differ from the red default. The froster is the one row whose two full
// columns disagree: white for the sword, red for the sword dash and recall swords. The flereghan's
// sword spark sits 40 below its origin.
constexpr spark_row spark_rows[] = {
    {.kind = kind_skeleton, .full = spark_kind::white, .full_no_froster = spark_kind::white, .short_table = spark_kind::white, .dy = 0},
    {.kind = kind_gurmathen, .full = spark_kind::white, .full_no_froster = spark_kind::white, .short_table = spark_kind::white, .dy = 0},
    {.kind = kind_wraith, .full = spark_kind::white, .full_no_froster = spark_kind::white, .short_table = spark_kind::red, .dy = 0},
    {.kind = kind_froster, .full = spark_kind::white, .full_no_froster = spark_kind::red, .short_table = spark_kind::red, .dy = 0},
    {.kind = kind_flereghan, .full = spark_kind::red, .full_no_froster = spark_kind::red, .short_table = spark_kind::red, .dy = 40},
    {.kind = kind_wisp_earth, .full = spark_kind::sand, .full_no_froster = spark_kind::sand, .short_table = spark_kind::red, .dy = 0},
    {.kind = kind_flereghan_slime, .full = spark_kind::none, .full_no_froster = spark_kind::none, .short_table = spark_kind::red, .dy = 0},
    {.kind = kind_wisp_water, .full = spark_kind::none, .full_no_froster = spark_kind::none, .short_table = spark_kind::red, .dy = 0},
};
// enemy_kind_count fills the kind field only; the lookup returns this row without comparing it.
constexpr spark_row spark_default = {.kind = enemy_kind_count, .full = spark_kind::red, .full_no_froster = spark_kind::red, .short_table = spark_kind::red, .dy = 0};

const spark_row& spark_row_of(enemy_kind k) {
    for (const spark_row& r : spark_rows)
        if (r.kind == k) return r;
    return spark_default;
}

// Red leaves the switch and shares the final return, so a value outside the list also gets a
// spark.
const engine::class_info& spark_class(spark_kind k) {
    switch (k) {
        case spark_kind::white: return effect_hit_white::static_class();
        case spark_kind::sand: return effect_hit_sand::static_class();
        case spark_kind::none: return effect_none::static_class();
        case spark_kind::red: break;
    }
    return effect_hit_red::static_class();
}

// The spark at the foe, turned away from (from_x, from_y).
void make_spark(const engine::instance& e, spark_kind k, double dy, double from_x, double from_y) {
    // The layer call may give no instance, in which case there is nothing to turn and the blow
    // goes on without a spark.
    engine::instance* s = engine::instance_create_layer(e.x, e.y + dy, effects_layer, spark_class(k));
    if (s) spark_point_from(*s, from_x, from_y);
}

// The short table ignores dy: a flereghan's spark is 40 lower for a sword blow, but at its origin
// for an explosion. A flereghan_slime shows effect_none for the sword and red for the explosion.
void enemy_spark(const enemy& e, spark_table t, double from_x, double from_y) {
    const spark_row& r = spark_row_of(e.my_index);
    const spark_kind k = t == spark_table::full ? r.full : t == spark_table::full_no_froster ? r.full_no_froster : r.short_table;
    make_spark(e, k, t == spark_table::short_table ? 0 : r.dy, from_x, from_y);
}

// One of the three hit sounds the hero's handlers use too, unless that one already plays.
void hit_sound() {
    static constexpr std::array<const char*, 3> sounds = {"hit_0", "hit_1", "hit_2"};
    player_sound(sounds[engine::irandom(2)], 5, 0.6, true);
}

// False when there is no hero in the room, so callers need no null test of their own.
bool hero_in(player_state s) {
    const player_record* p = room_hero();
    return p && p->my_state == s;
}

// The point sparks turn away from when they come from the hero; the source's without one.
void hero_or(double& px, double& py, const engine::instance& source) {
    if (const player_record* p = room_hero()) {
        px = p->x;
        py = p->y;
    } else {
        px = source.x;
        py = source.y;
    }
}

// Away from the blow; a blow straight above pushes left.
double knockback_from(double source_x, double foe_x) { return source_x < foe_x ? 2 : -2; }

// Tests for exactly 0, so health taken from 3 to 0 adds the shake and health taken from 2 to -1
// does not. The callers have already required health above 0, so a 0 here was reached by the
// present blow.
void killing_shake(const enemy& e) {
    if (e.my_health == 0 && e.my_state != enemy_dying) global.cam_shake_life += 2;
}

// The countdown is zeroed with the flag so that the two agree that nothing is left to wait for.
void become_aware(enemy& e) {
    e.steps_until_aware = 0;
    e.aware = true;
}

// Grants the steps only to a hero in the air who is not plunging; a grounded hero or an absent one
// gets nothing.
void aerial_capability_for_hero() {
    player_record* p = room_hero();
    if (p && !p->grounded && p->my_state != player_plunge) p->aerial_capability_steps = aerial_capability;
}

// can_block shuts out the sword and the sources with guard_rule::full. The sword dash and recall
// swords use the second guard and get through to a blocking foe.
bool full_guard(const enemy& e) { return e.my_health > 0 && e.iframes == 0 && !e.hidden && !e.can_block; }
bool guard_without_block(const enemy& e) { return e.my_health > 0 && e.iframes == 0 && !e.hidden; }

// The pattern every handler but the sword's follows, one row per source.
enum class guard_rule { full, without_block };
// `fixed` takes the row's number, `source` takes the blow's own my_damage, and `over_reduction`
// divides the row's number by the foe's damage_reduction, which therefore must not be 0.
enum class damage_rule { fixed, source, over_reduction };
enum class end_rule { nothing, iframes, destroy_source };
// `always` alerts the foe even when its guard turned the blow away; `in_guard` alerts it only when
// the guard test passed.
enum class aware_rule { unchanged, always, in_guard };
enum class wait_rule { none, sound, pause_and_sound };   // what waits for the damage test

// Describes one source's whole behaviour as data, so a difference between sources is a change to a
// row and not to take().
struct source_row {
    guard_rule guard;
    bool aggression_and_fury;
    bool hit_stop;
    double parried_extra;          // 0: none
    bool parry_meter;
    damage_rule damage_from;
    double damage;                 // fixed, or divided by `damage_reduction`
    bool stagger_on_sword_dash;
    bool shake_on_hit;
    bool destroy_when_no_stagger;
    spark_table spark;
    bool spark_from_source;        // else from the hero
    bool aerial_capability;
    end_rule at_end;
    aware_rule awareness;
    wait_rule waits;
};

// These values index source_rows, so the two must keep the same order. The static_assert below the
// table compares only the counts and would not notice two rows swapped.
enum source_id : int {
    src_lightning_bolt,
    src_explosion,
    src_fire_burst,
    src_lightning_burst,
    src_mistbolt,
    src_sword_dash,
    src_recall_swords,
    src_goblinboom,
    src_trap_arrow,
    source_count,
};

// On a parried foe the extra comes on top of the damage: a lightning bolt takes 10 + 3 = 13 and a
// lightning burst 20 + 10 = 30. The sword dash divides its 10 by damage_reduction, so a reduction
// of 2 leaves 5.
constexpr source_row source_rows[] = {
    /* lightning bolt */  {.guard = guard_rule::full, .aggression_and_fury = false, .hit_stop = true, .parried_extra = 10, .parry_meter = true, .damage_from = damage_rule::fixed, .damage = 3, .stagger_on_sword_dash = false, .shake_on_hit = true, .destroy_when_no_stagger = true, .spark = spark_table::short_table, .spark_from_source = false, .aerial_capability = false, .at_end = end_rule::destroy_source, .awareness = aware_rule::unchanged, .waits = wait_rule::none},
    /* explosion */       {.guard = guard_rule::full, .aggression_and_fury = false, .hit_stop = true, .parried_extra = 10, .parry_meter = true, .damage_from = damage_rule::source, .damage = 0, .stagger_on_sword_dash = false, .shake_on_hit = true, .destroy_when_no_stagger = true, .spark = spark_table::short_table, .spark_from_source = true, .aerial_capability = false, .at_end = end_rule::nothing, .awareness = aware_rule::unchanged, .waits = wait_rule::none},
    /* fire burst */      {.guard = guard_rule::full, .aggression_and_fury = false, .hit_stop = true, .parried_extra = 10, .parry_meter = true, .damage_from = damage_rule::fixed, .damage = 3, .stagger_on_sword_dash = false, .shake_on_hit = true, .destroy_when_no_stagger = false, .spark = spark_table::short_table, .spark_from_source = false, .aerial_capability = false, .at_end = end_rule::iframes, .awareness = aware_rule::unchanged, .waits = wait_rule::none},
    /* lightning burst */ {.guard = guard_rule::full, .aggression_and_fury = false, .hit_stop = true, .parried_extra = 20, .parry_meter = true, .damage_from = damage_rule::fixed, .damage = 10, .stagger_on_sword_dash = false, .shake_on_hit = true, .destroy_when_no_stagger = false, .spark = spark_table::short_table, .spark_from_source = false, .aerial_capability = false, .at_end = end_rule::iframes, .awareness = aware_rule::unchanged, .waits = wait_rule::none},
    /* mist bolt */       {.guard = guard_rule::full, .aggression_and_fury = false, .hit_stop = true, .parried_extra = 10, .parry_meter = true, .damage_from = damage_rule::fixed, .damage = 3, .stagger_on_sword_dash = false, .shake_on_hit = true, .destroy_when_no_stagger = false, .spark = spark_table::short_table, .spark_from_source = false, .aerial_capability = false, .at_end = end_rule::iframes, .awareness = aware_rule::unchanged, .waits = wait_rule::none},
    /* sword dash */      {.guard = guard_rule::without_block, .aggression_and_fury = true, .hit_stop = false, .parried_extra = 0, .parry_meter = false, .damage_from = damage_rule::over_reduction, .damage = 10, .stagger_on_sword_dash = true, .shake_on_hit = false, .destroy_when_no_stagger = true, .spark = spark_table::full_no_froster, .spark_from_source = false, .aerial_capability = true, .at_end = end_rule::nothing, .awareness = aware_rule::always, .waits = wait_rule::none},
    /* recall swords */   {.guard = guard_rule::without_block, .aggression_and_fury = true, .hit_stop = false, .parried_extra = 0, .parry_meter = false, .damage_from = damage_rule::over_reduction, .damage = 12, .stagger_on_sword_dash = true, .shake_on_hit = false, .destroy_when_no_stagger = true, .spark = spark_table::full_no_froster, .spark_from_source = false, .aerial_capability = false, .at_end = end_rule::destroy_source, .awareness = aware_rule::always, .waits = wait_rule::none},
    /* goblin burst */    {.guard = guard_rule::full, .aggression_and_fury = false, .hit_stop = true, .parried_extra = 10, .parry_meter = true, .damage_from = damage_rule::fixed, .damage = 5, .stagger_on_sword_dash = false, .shake_on_hit = true, .destroy_when_no_stagger = true, .spark = spark_table::short_table, .spark_from_source = true, .aerial_capability = false, .at_end = end_rule::nothing, .awareness = aware_rule::in_guard, .waits = wait_rule::pause_and_sound},
    /* trap arrow */      {.guard = guard_rule::full, .aggression_and_fury = false, .hit_stop = false, .parried_extra = 10, .parry_meter = true, .damage_from = damage_rule::fixed, .damage = 5, .stagger_on_sword_dash = false, .shake_on_hit = true, .destroy_when_no_stagger = true, .spark = spark_table::short_table, .spark_from_source = true, .aerial_capability = false, .at_end = end_rule::destroy_source, .awareness = aware_rule::in_guard, .waits = wait_rule::sound},
};
static_assert(std::size(source_rows) == source_count);

// Every foe turns on the hero at once.
void spread_aggression() {
    engine::for_each<enemy_record>([](enemy_record& o) { o.aggressive = true; });
}
// rage_build grows by more with each blow: from an additive of 0, three blows add 1, 2 and 3,
// which makes 6. The sum must be taken before the additive is raised, or the first blow would add
// 2.
void build_fury() {
    if (player_record* p = room_hero(); p && p->have_rage) {
        p->rage_build += p->rage_additive + 1;
        p->rage_additive += 1;
    }
}
void aggression_and_fury() {
    spread_aggression();
    build_fury();
}

// What a row's source tells the handler: where it is, whether its own test before the damage
// holds (its `life`, or its `active`), its damage.
struct source_view {
    engine::instance& inst;
    // A source that is not ready can still bring the pause, sound and spark; it only withholds the
    // damage.
    bool ready;
    double my_damage;
};

// Runs in three parts: the guard, which decides whether the blow counts at all; the strike, which
// changes poise and health; and the aftermath of shake, spark, iframes and awareness, which
// happens even if the strike did not. The row switches each piece on or off.
void take(enemy& e, source_id id, const source_view& src) {
    const source_row& r = source_rows[id];
    const bool guard = r.guard == guard_rule::full ? full_guard(e) : guard_without_block(e);
    if (!guard) {
        // The one effect of a blow that failed the guard.
        if (r.awareness == aware_rule::always) become_aware(e);
        return;
    }
    if (r.aggression_and_fury) aggression_and_fury();
    // Decided once, before any field changes, so setting e.hit below does not alter the rest of
    // this call. A foe already marked hit loses no more health until that mark is cleared.
    const bool strikes = src.ready && e.my_health > 0 && !e.hit;
    // The goblin burst is the one row whose pause waits for the strike; the other rows with
    // hit_stop pause as soon as the guard passes.
    if (r.hit_stop && (r.waits != wait_rule::pause_and_sound || strikes)) global.hit_pause = hit_stop;
    if (r.waits == wait_rule::none || strikes) hit_sound();
    if (strikes) {
        if (r.parried_extra > 0 && e.parried) {
            e.my_health -= r.parried_extra;
            // Assigned and not added, so it replaces any shake under way; rows with shake_on_hit
            // then bring it to 7 + 3 = 10.
            global.cam_shake_life = 7;
        }
        if (r.parry_meter && e.parry_health > 0) e.parry_health -= 1;
        // Lowered before the stagger test below, so a foe with 1 poise staggers on this very blow,
        // and one with 0 staggers on any.
        if (e.poise > 0) e.poise -= 1;
        e.my_health -= r.damage_from == damage_rule::fixed    ? r.damage
                       : r.damage_from == damage_rule::source ? src.my_damage
                                                              : r.damage / e.damage_reduction;
        if (r.shake_on_hit) global.cam_shake_life += 3;
        // The sword dash and recall swords stagger a foe of any poise, but only while the hero is
        // in the dash state; otherwise poise decides for them too.
        if (e.poise <= 0 || (r.stagger_on_sword_dash && hero_in(player_sword_dash))) {
            e.hit = true;
            e.knockback = knockback_from(src.inst.x, e.x);
        } else if (r.destroy_when_no_stagger) {
            // A foe that stands firm uses up the source. Its position and alive() are still read
            // further down, so the object has to remain readable after instance_destroy.
            engine::instance_destroy(src.inst);
        }
    }
    // Must follow the damage, as it looks at the health the blow left.
    killing_shake(e);
    double fx = src.inst.x, fy = src.inst.y;
    // Explosions, goblin bursts and trap arrows keep their own position; for the other rows the
    // hero's replaces it, if there is a hero.
    if (!r.spark_from_source) hero_or(fx, fy, src.inst);
    enemy_spark(e, r.spark, fx, fy);
    if (r.aerial_capability) aerial_capability_for_hero();
    // Set even when the strike did not happen, so a foe still marked hit is also spared the
    // burst's later steps.
    if (r.at_end == end_rule::iframes) e.iframes = burst_iframes;
    // The source may already have been destroyed by the strike, so alive() prevents a second
    // destruction.
    if (r.at_end == end_rule::destroy_source && src.inst.alive()) engine::instance_destroy(src.inst);
    // Both remaining rules lead here, because the guard has passed by this point.
    if (r.awareness != aware_rule::unchanged) become_aware(e);
}

// Spikes and spinners skip the health, hidden and block tests.
template <class Foe>
bool hazard(Foe& e) {
    // A template because enemy and enemy_aerial both use it. It returns true when the hazard
    // bites, and the caller then applies its own damage, so the price differs while the timing is
    // shared.
    if (e.iframes != 0 || e.hit) return false;
    hit_sound();
    // Only a poise of exactly 10 resists the stagger; the caller still takes the health.
    if (e.poise != spikes_no_stagger_poise) e.hit = true;
    // Keeps a foe standing on the hazard from being hurt again on the next step.
    e.iframes = hazard_iframes;
    return true;
}

}  // namespace

// Binds each source's class to its handler. A new source needs a line here as well as a row and an
// id if it is to go through take().
void enemy::collisions(engine::collision_table<enemy>& t) {
    t.on<hitbox_player>(&enemy::hit_by_sword);
    t.on<hitbox_spikes>(&enemy::hit_by_spikes);
    t.on<hitbox_explosion>(&enemy::hit_by_explosion);
    t.on<effect_fire_player>(&enemy::hit_by_fire_burst);
    t.on<effect_lightning_player>(&enemy::hit_by_lightning_burst);
    t.on<effect_mistbolt>(&enemy::hit_by_mistbolt);
    t.on<hitbox_swordash>(&enemy::hit_by_sword_dash);
    t.on<effect_goblinboom>(&enemy::hit_by_goblinboom);
    t.on<effect_recall_swords>(&enemy::hit_by_recall_swords);
    t.on<effect_lightning_bolt_player>(&enemy::hit_by_lightning_bolt);
    t.on<trap_arrow>(&enemy::hit_by_trap_arrow);
    t.on<trap_spinner_v>(&enemy::hit_by_spinner);
}

void enemy::hit_by_sword(hitbox_player& h) { enemy_take_sword(*this, h, h.life, h.my_damage, parent_sword_rule); }

// The sword's counterpart of take(), for any blow described by a sword_rule, whether the hero's or
// not. The guarded part handles the blow itself; the sneak bonus after it stands apart and also
// reaches a foe that blocks, hides or has iframes.
void enemy_take_sword(enemy& e, engine::instance& blow, int life, double damage, const sword_rule& r,
                      const engine::instance* striker) {
    // A plunge matters only for the hero's own blows; another striker's sword gains nothing from
    // the hero plunging at that moment.
    const bool plunging = r.from_hero && hero_in(player_plunge);
    if (full_guard(e)) {
        if (r.spreads_aggression) spread_aggression();
        if (r.builds_fury) build_fury();
        global.hit_pause = hit_stop;
        // A plunging blow staggers the foe and so is not destroyed below; these iframes stop it
        // from striking again while it still overlaps.
        if (plunging) e.iframes = plunge_iframes;
        hit_sound();
        // Past this point in its life the blow still pauses, sounds and sparks, but takes nothing.
        if (life < 2 && e.my_health > 0 && !e.hit) {
            if (e.parried) {
                // With parried_adds_level, a hero of level 5 takes 15 here; without it the amount
                // is a flat 10.
                e.my_health -= r.parried_adds_level ? 10 + global.player_level : 10;
                global.cam_shake_life = 7;
            }
            if (e.parry_health > 0) {
                // The hero's rage wears the parry meter down faster. Other strikers, or a room
                // without a hero, take 1.
                const player_record* p = r.from_hero ? room_hero() : nullptr;
                e.parry_health -= p ? p->rage_multiplier : 1;
            }
            if (e.poise > 0) e.poise -= 1;
            e.my_health -= damage;
            // The undead bonus repeats the blow: a damage of 4 takes 4 and then 4 + 3, 11 in all.
            // The flat bonus below asks only for the crown, so the same blow takes 4 + 10 = 14
            // from any foe.
            if (r.crown == crown_bonus::blow_plus_3 && e.undead && global.have_crown) e.my_health -= damage + 3;
            if (r.crown == crown_bonus::flat_10 && global.have_crown) e.my_health -= 10;
            global.cam_shake_life += 3;
            // Either the foe staggers and the blow lives on, able to reach others, or the foe
            // holds and the blow is spent on it.
            if (e.poise <= 0 || plunging) {
                e.hit = true;
                e.knockback = knockback_from(blow.x, e.x);
            } else {
                engine::instance_destroy(blow);
            }
        }
        killing_shake(e);
        double fx = 0, fy = 0;
        // A given striker wins over the hero as the point the spark turns away from; without one,
        // hero_or falls back to the blow if there is no hero.
        if (striker) {
            fx = striker->x;
            fy = striker->y;
        } else {
            hero_or(fx, fy, blow);
        }
        enemy_spark(e, spark_table::full, fx, fy);
        if (r.from_hero) aerial_capability_for_hero();
    }
    // A foe caught unaware pays for it, whether or not the blow got through.
    if (r.sneak && !e.aware) {
        // Taken after killing_shake, so a kill made by this bonus brings no extra shake. Becoming
        // aware right afterwards keeps the bonus from being paid on each further blow.
        e.my_health -= sneak_bonus;
        become_aware(e);
    }
}

// The 0 is never used: this row works from its own number and the foe's damage_reduction.
void enemy::hit_by_sword_dash(hitbox_swordash& h) { take(*this, src_sword_dash, {h, h.life < 2, 0}); }
// The one source whose own my_damage counts, since its row uses damage_rule::source.
void enemy::hit_by_explosion(hitbox_explosion& h) { take(*this, src_explosion, {h, h.life < 2, h.my_damage}); }
void enemy::hit_by_fire_burst(effect_fire_player& h) { take(*this, src_fire_burst, {h, true, 0}); }
void enemy::hit_by_lightning_burst(effect_lightning_player& h) { take(*this, src_lightning_burst, {h, true, 0}); }
void enemy::hit_by_mistbolt(effect_mistbolt& h) {
    // An inactive bolt has no effect at all, not even sound or iframes. The goblin burst differs:
    // its `active` only holds back the strike, and its spark and awareness still come.
    if (h.active) take(*this, src_mistbolt, {h, true, 0});
}

void enemy::hit_by_spikes(hitbox_spikes& h) {
    // hazard() must come first, as it both tests the iframes and starts them.
    if (hazard(*this)) my_health -= h.my_damage * spikes_factor;
}

void enemy_take_lightning_bolt(enemy& e, engine::instance& bolt, int bolt_life) {
    // The bolt strikes only once its life is below 119; before that the pause, sound and spark
    // still come, and the row's end rule destroys it either way.
    take(e, src_lightning_bolt, {bolt, bolt_life < 119, 0});
}
void enemy_take_spinner(enemy& e) {
    // Sets the health outright, so no reduction, poise or amount of health matters.
    if (hazard(e)) e.my_health = 0;
}
// Takes a plain instance, so any object can strike with this row, not just effect_recall_swords.
void enemy_take_recall_swords(enemy& e, engine::instance& sword) { take(e, src_recall_swords, {sword, true, 0}); }
void enemy::hit_by_recall_swords(effect_recall_swords& h) { enemy_take_recall_swords(*this, h); }
void enemy::hit_by_lightning_bolt(effect_lightning_bolt_player& h) { enemy_take_lightning_bolt(*this, h, h.life); }
void enemy_take_goblinboom(enemy& e, engine::instance& burst, bool burst_active) {
    take(e, src_goblinboom, {burst, burst_active, 0});
}
void enemy::hit_by_goblinboom(effect_goblinboom& h) { enemy_take_goblinboom(*this, h, h.active); }
void enemy_take_trap_arrow(enemy& e, engine::instance& arrow) { take(e, src_trap_arrow, {arrow, true, 0}); }
void enemy::hit_by_trap_arrow(trap_arrow& h) { enemy_take_trap_arrow(*this, h); }
void enemy::hit_by_spinner(trap_spinner_v&) { enemy_take_spinner(*this); }

// The push out of walls comes first, so the room test sees the final position. Leaving the room
// can destroy the foe, so nothing may follow it here.
void enemy::on_end_step() {
    enemy_end_step(*this);
    enemy_leave_room(*this);
}

namespace {
// A wall across the top row of the foe's box.
bool touches_ceiling(const enemy& e) {
    // Checks a strip one unit high just above the box, so a wall at the feet or sides alone does
    // not count.
    const engine::rect b = e.bbox();
    return engine::collision_rectangle<wall>(b.left, b.top - 1, b.right, b.top) != nullptr;
}
}  // namespace

// The parried zoom applies on the ground too, so it stands before the grounded test; the pushes
// below are for foes in the air.
void enemy_end_step(enemy& e, double push, bool ceiling) {
    if (e.my_state == enemy_parried) {
        global.camera_focus = 3;
        global.zoom_speed = 2;
    }
    if (e.grounded) return;
    // The second test looks from where the first left the foe. Walls on both sides of it can push
    // it left and then right by the same amount, leaving it in place.
    if (collision(e, e.x + 1, e.y)) e.x -= push;
    if (collision(e, e.x - 1, e.y)) e.x += push;
    // Down out of a ceiling only: a floater whose feet dip into the floor under it, following
    // the hero's height, would be pushed on through it and out of the room.
    if (ceiling && collision(e, e.x, e.y - 1) && touches_ceiling(e)) e.y += 2;
}

bool enemy_leave_room(enemy& e) {
    const engine::rect b = e.bbox();
    const engine::runtime& r = engine::rt();
    // The box must be wholly outside: in a room 320 wide, a left edge at 319 keeps the foe and one
    // at 320 removes it. Merely touching an edge from outside counts as gone.
    if (b.right > 0 && b.left < r.room_width() && b.bottom > 0 && b.top < r.room_height()) return false;
    // Gone for good: whatever its destruction handler or a watcher reads, it is beaten.
    e.my_health = 0;
    engine::instance_destroy(e);
    return true;
}

// Only the sword and spikes are bound, so the hero's bursts, dash and recall swords have no
// handler in this table.
void enemy_aerial::collisions(engine::collision_table<enemy_aerial>& t) {
    t.on<hitbox_player>(&enemy_aerial::hit_by_sword);
    t.on<hitbox_spikes>(&enemy_aerial::hit_by_spikes);
}

// A simpler form of enemy_take_sword: no block test, parry, crown, sneak or fury, and no change to
// awareness.
void enemy_aerial::hit_by_sword(hitbox_player& h) {
    if (my_health <= 0 || iframes != 0 || hidden) return;
    global.hit_pause = hit_stop;
    hit_sound();
    if (h.life < 2 && my_health > 0 && !hit) {
        // The worm loses neither health nor poise here, and the blow is not spent on it.
        if (my_index == kind_worm) {
            // The worm only ducks away; its own code decides what a hit costs.
            hit = true;
            iframes = 60;
        } else {
            // As with other foes, poise drops first and then decides: at 0 the foe is marked hit,
            // otherwise the blow is destroyed.
            if (poise > 0) poise -= 1;
            my_health -= h.my_damage;
            global.cam_shake_life += 3;
            if (poise <= 0) hit = true;
            else engine::instance_destroy(h);
        }
    }
    if (my_health == 0 && my_state != enemy_dying) global.cam_shake_life += 2;
    double fx = 0, fy = 0;
    hero_or(fx, fy, h);
    // Chooses the spark directly instead of through spark_rows, so kinds with sand or no spark
    // there show red here.
    make_spark(*this, my_index == kind_skeleton ? spark_kind::white : spark_kind::red, 0, fx, fy);
    aerial_capability_for_hero();
}

void enemy_aerial::hit_by_spikes(hitbox_spikes& h) {
    // Shares hazard() with enemy, so iframes and the poise of 10 work alike; spikes of 2 take 20
    // here instead of 200.
    if (hazard(*this)) my_health -= h.my_damage * spikes_factor_aerial;
}

}  // namespace game
