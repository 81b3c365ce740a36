// The projectile table and its one rule: a guard turns the projectile aside (some kinds charge
// the sword or refill mana), otherwise the standard hit with the row's health, then the row's
// status. The projectile's own `my_damage` is never read: the table gives the health taken.
#include "game/player/player_projectiles.hpp"

#include <array>
#include <string_view>

#include "engine/queries.hpp"
#include "engine/runtime.hpp"
#include "game/camera_overlay/camera_record.hpp"
#include "game/enemies/effects/bombs.hpp"
#include "game/enemies/effects/lightning_spells.hpp"
#include "game/enemies/effects/projectiles.hpp"
#include "game/enemies/effects/visual_effects.hpp"
#include "game/enemies/hitboxes.hpp"
#include "game/game_state/game_state.hpp"
#include "game/player/charges.hpp"
#include "game/player/player.hpp"
#include "game/player/player_damage.hpp"
#include "game/player/player_fx.hpp"
#include "game/world/traps_props/traps.hpp"

namespace game {
namespace {

using enum guard_reward;
using enum projectile_health;
using enum hit_condition;
using enum hit_follow_up;
using enum afterwards;
using id = projectile_id;

// clang-format off
constexpr hero_projectile_row rows[] = {
    {.id = id::lightning_bolt,     .cls = "effect_lightning_bolt",     .guard = true,  .reward = electric_charge, .after_guard = destroyed, .health = one,         .condition = always,        .follow_up = nothing,    .after_hit = destroyed},
    {.id = id::bolt,               .cls = "effect_bolt",               .guard = true,  .reward = no_reward,       .after_guard = destroyed, .health = one,         .condition = always,        .follow_up = nothing,    .after_hit = destroyed},
    {.id = id::shuriken_v,         .cls = "effect_shuriken_v",         .guard = true,  .reward = no_reward,       .after_guard = destroyed, .health = one,         .condition = always,        .follow_up = nothing,    .after_hit = destroyed},
    {.id = id::shuriken_h,         .cls = "effect_shuriken_h",         .guard = true,  .reward = no_reward,       .after_guard = destroyed, .health = one,         .condition = always,        .follow_up = nothing,    .after_hit = destroyed},
    {.id = id::fire_bolt_h,        .cls = "effect_fire_bolt_h",        .guard = true,  .reward = fire_charge,     .after_guard = destroyed, .health = one,         .condition = always,        .follow_up = nothing,    .after_hit = destroyed},
    {.id = id::fire_bolt_v,        .cls = "effect_fire_bolt_v",        .guard = true,  .reward = fire_charge,     .after_guard = destroyed, .health = one,         .condition = always,        .follow_up = nothing,    .after_hit = destroyed},
    {.id = id::fire_bolt_homing,   .cls = "effect_fire_bolt_homing",   .guard = true,  .reward = fire_charge,     .after_guard = destroyed, .health = one,         .condition = always,        .follow_up = nothing,    .after_hit = destroyed},
    {.id = id::shadowbolt,         .cls = "effect_shadowbolt",         .guard = true,  .reward = mist_charge,     .after_guard = destroyed, .health = one,         .condition = always,        .follow_up = nothing,    .after_hit = destroyed},
    {.id = id::skull_diag_green,   .cls = "effect_skull_diag_green",   .guard = true,  .reward = mist_charge,     .after_guard = destroyed, .health = one,         .condition = always,        .follow_up = nothing,    .after_hit = destroyed},
    {.id = id::imp_missile,        .cls = "effect_imp_missile",        .guard = true,  .reward = magic_charge,    .after_guard = destroyed, .health = one,         .condition = always,        .follow_up = nothing,    .after_hit = destroyed},
    {.id = id::earth_bolt,         .cls = "effect_earth_bolt",         .guard = true,  .reward = sand,            .after_guard = destroyed, .health = one,         .condition = always,        .follow_up = nothing,    .after_hit = destroyed},
    {.id = id::water_bolt,         .cls = "effect_water_bolt",         .guard = true,  .reward = water,           .after_guard = destroyed, .health = one,         .condition = always,        .follow_up = nothing,    .after_hit = destroyed},
    {.id = id::throwing_knife,     .cls = "effect_throwing_knife",     .guard = true,  .reward = no_reward,       .after_guard = destroyed, .health = one,         .condition = always,        .follow_up = nothing,    .after_hit = destroyed},
    {.id = id::firearrow,          .cls = "effect_firearrow",          .guard = true,  .reward = no_reward,       .after_guard = destroyed, .health = one,         .condition = always,        .follow_up = nothing,    .after_hit = destroyed},
    {.id = id::goblinspear,        .cls = "effect_goblinspear",        .guard = true,  .reward = no_reward,       .after_guard = destroyed, .health = one,         .condition = always,        .follow_up = nothing,    .after_hit = destroyed},
    {.id = id::trap_arrow,         .cls = "trap_arrow",                .guard = true,  .reward = no_reward,       .after_guard = destroyed, .health = one,         .condition = always,        .follow_up = nothing,    .after_hit = destroyed},
    {.id = id::air_bolt,           .cls = "effect_air_bolt",           .guard = true,  .reward = no_reward,       .after_guard = destroyed, .health = no_health,   .condition = always,        .follow_up = seized,     .after_hit = destroyed},
    {.id = id::lightning_pigman_v, .cls = "effect_lightning_pigman_v", .guard = true,  .reward = electric_charge, .after_guard = stays,     .health = all,         .condition = always,        .follow_up = nothing,    .after_hit = stays},
    {.id = id::lightning_pigman_h, .cls = "effect_lightning_pigman_h", .guard = true,  .reward = electric_charge, .after_guard = stays,     .health = all,         .condition = frame_below_5, .follow_up = nothing,    .after_hit = stays},
    {.id = id::rock,               .cls = "effect_rock",               .guard = false, .reward = no_reward,       .after_guard = stays,     .health = one,         .condition = always,        .follow_up = nothing,    .after_hit = stays},
    {.id = id::levitation,         .cls = "effect_levitation",         .guard = false, .reward = no_reward,       .after_guard = stays,     .health = one,         .condition = always,        .follow_up = nothing,    .after_hit = stays},
    {.id = id::puppetball,         .cls = "effect_puppetball",         .guard = false, .reward = no_reward,       .after_guard = stays,     .health = no_health,   .condition = while_active,  .follow_up = confusion,  .after_hit = destroyed},
    {.id = id::tornado_confuse,    .cls = "effect_tornado_confuse",    .guard = false, .reward = no_reward,       .after_guard = stays,     .health = no_health,   .condition = while_active,  .follow_up = confusion,  .after_hit = destroyed},
    {.id = id::goblinboom,         .cls = "effect_goblinboom",         .guard = false, .reward = no_reward,       .after_guard = stays,     .health = no_health,   .condition = while_active,  .follow_up = blindness,  .after_hit = destroyed},
    {.id = id::vomit,              .cls = "hitbox_vomit",              .guard = false, .reward = no_reward,       .after_guard = stays,     .health = blow_damage, .condition = life_below_10, .follow_up = paralysis,  .after_hit = destroyed},
};
// clang-format on
static_assert(std::size(rows) == static_cast<std::size_t>(id::count));
// The table is read by position, so row i must carry the id whose value is i: `bolt` is 1 and has
// to stand at rows[1]. Two swapped rows would keep the count right yet give each class the other's
// rules, so this walks the table during compilation and stops the build instead.
constexpr bool rows_in_order() {
    for (std::size_t i = 0; i < std::size(rows); ++i)
        if (static_cast<std::size_t>(rows[i].id) != i) return false;
    return true;
}
static_assert(rows_in_order());

// Pointers to members let one setter serve all the statuses: a row names which timer to write on
// the hero's record and which on the camera's, and `steps` is the length both get.
struct status_row {
    status_effect id;
    int steps;
    int player_record::*hero_timer;
    int camera_record::*camera_timer;
    bool blacks_out;   // also the camera's black screen
};
// `player_set_status` indexes this by the enum's value, so the rows must stand in the order of
// `status_effect`: confusion 0, blindness 1, paralysis 2. The assert below compares the number of
// rows, not their order.
constexpr status_row status_rows[] = {
    {.id = status_effect::confusion, .steps = 200, .hero_timer = &player_record::status_steps_confusion, .camera_timer = &camera_record::status_steps_confusion, .blacks_out = false},
    {.id = status_effect::blindness, .steps = 120, .hero_timer = &player_record::status_steps_blindness, .camera_timer = &camera_record::status_steps_blindness, .blacks_out = true},
    {.id = status_effect::paralysis, .steps = 120, .hero_timer = &player_record::status_steps_paralyzed, .camera_timer = &camera_record::status_steps_paralyzed, .blacks_out = false},
};
static_assert(std::size(status_rows) == static_cast<std::size_t>(status_effect::count));

// Assigned rather than added: a guard with 60 iframes left brings them to 100, not 160.
constexpr int guarded_iframes = 100;

// The effect's class can't be deduced from the arguments, so the caller names it:
// at_hero<effect_fire_charge>(p). It appears at his origin, not at the projectile.
template <class Effect>
void at_hero(const player& p) {
    engine::instance_create_layer<Effect>(p.x, p.y, effects_layer);
}

// Charge timers are set, not added to: a fire bolt guarded with 40 steps of charge left puts the
// timer back to 150. Different charges have separate timers, and taking one here leaves the others
// running.
void give_reward(player& p, guard_reward r) {
    switch (r) {
        case no_reward: return;
        case electric_charge:
            p.electric_charge_steps = 150;
            at_hero<effect_static_player>(p);
            return;
        case fire_charge:
            p.fire_charge_steps = 150;
            at_hero<effect_fire_charge>(p);
            return;
        case mist_charge:
            p.mist_charge_steps = 120;
            at_hero<effect_mist_charge>(p);
            return;
        case magic_charge:
            p.magic_charge_steps = 300;
            at_hero<effect_mist_charge>(p);
            // The end step caps both at `max_mana`.
            global.player_mana += 10;
            // The hero's own mana and the global one must stay equal, so both grow by the same 10.
            // From 95 both stand at 105 until the end step's cap.
            p.my_mana += 10;
            player_sound("mana", 101, 1, false);
            player_emit(particles.part_sys_fade, p.x, p.y, particles.part_mana, 20);
            return;
        // Sand and water give him nothing to use: no timer and no mana, just 100 particles at his
        // feet.
        case sand: player_emit(particles.part_sys_fade, p.x, p.bbox_bottom(), particles.part_sand, 100); return;
        case water: player_emit(particles.part_sys_fade, p.x, p.bbox_bottom(), particles.part_water, 100); return;
    }
}

// Looks at the one value its condition needs. A handler that passes no fields therefore leaves
// `active` false and `life` 0: `while_active` would fail on every touch, while `life_below_10`
// would hold on every touch.
bool condition_holds(hit_condition c, const engine::instance& self, const projectile_fields& f) {
    switch (c) {
        case always: return true;
        case frame_below_5: return self.image_index < 5;
        case while_active: return f.active;
        case life_below_10: return f.life < 10;
    }
    // Reached only by a value outside the enum, since each named condition returns above; such a
    // value means no hit.
    return false;
}

// The foes' projectile table names each flying class; the row of the same name here says what
// its touch does to the hero. Every class of theirs has one.
constexpr std::size_t kinds = static_cast<std::size_t>(projectile_kind::count);
// Built during compilation, so a touch costs one array read instead of a search by name. Each kind
// starts as `id::count`, meaning not found, and takes the id of the row whose class name has the
// same text. The comparison goes through string_view because == on two `const char*` would compare
// addresses, not letters. The inner loop doesn't stop at a match, so if two rows shared a name,
// the later one would win.
constexpr std::array<projectile_id, kinds> ids_of_kinds = [] {
    std::array<projectile_id, kinds> out{};
    for (std::size_t k = 0; k < kinds; ++k) {
        out[k] = id::count;
        for (const hero_projectile_row& r : rows)
            if (std::string_view(r.cls) == projectile_rows[k].cls) out[k] = r.id;
    }
    return out;
}();
// A kind left at `id::count` would make the handler of flying projectiles read one row past the
// end of the table. With this check, a new kind without a row of the same class name fails to
// compile.
constexpr bool every_kind_has_a_row() {
    for (projectile_id i : ids_of_kinds)
        if (i == id::count) return false;
    return true;
}
static_assert(every_kind_has_a_row());

}  // namespace

// A plain index, which the order check above makes valid for every id except `count`, which has no
// row. The reference is to a constant table, so it may be kept.
const hero_projectile_row& hero_projectile_row_of(projectile_id which) { return rows[static_cast<int>(which)]; }

// For blindness this writes 120 three times: the hero's timer, the camera's timer of the same
// status and the camera's `blindness_steps`. Confusion and paralysis write the first two.
void player_set_status(player& p, status_effect s) {
    const status_row& r = status_rows[static_cast<int>(s)];
    p.*r.hero_timer = r.steps;
    // With no camera record found, the hero's timer is still set and the camera's part is skipped.
    if (camera_record* c = engine::instance_find<camera_record>()) {
        c->*r.camera_timer = r.steps;
        if (r.blacks_out) c->blindness_steps = r.steps;
    }
}

// The guard is tried first, then the hit, and a touch ends in at most one of them. A guarded
// `fire_bolt_h` gives 100 iframes, the parry and 150 steps of fire charge; an unguarded one takes
// 1 health; either way the bolt is destroyed.
void player_take_projectile(player& p, engine::instance& self, projectile_id which, const projectile_fields& f) {
    const hero_projectile_row& r = hero_projectile_row_of(which);
    // Rows with `guard` false, such as the rock, skip this branch even while he guards. The row's
    // condition isn't asked here: a horizontal pigman bolt at frame 7 can still be parried, though
    // it could no longer hurt him.
    if (r.guard && player_guards(p)) {
        // Whatever his iframes: a guard in the window always earns the reward.
        p.iframes = guarded_iframes;
        p.parry = true;
        give_reward(p, r.reward);
        if (r.after_guard == destroyed) engine::instance_destroy(self);
        return;
    }
    // A refused touch changes nothing, neither health nor status, and the projectile isn't
    // destroyed, so it can still hit on a later touch.
    if (!player_can_be_hit(p) || !condition_holds(r.condition, self, f)) return;
    // The third argument is the health to take, the last one says to take it all. `one` gives 1
    // and false, `blow_damage` the blow's own number and false, `all` 0 and true. `no_health`
    // gives 0 and false but still makes the call, because the hit reaction is wanted.
    player_hurt(p, self, r.health == one ? 1 : r.health == blow_damage ? f.my_damage : 0, r.health == all);
    switch (r.follow_up) {
        case nothing: break;
        case confusion: player_set_status(p, status_effect::confusion); break;
        case blindness: player_set_status(p, status_effect::blindness); break;
        case paralysis: player_set_status(p, status_effect::paralysis); break;
        // The tornado takes his control and carries him to the bolt's wisp.
        case seized: engine::instance_create_layer<effect_tornado_air_bolt>(p.x, p.y, effects_layer); break;
    }
    // Comes last because `player_hurt` above is still given `self`.
    if (r.after_hit == destroyed) engine::instance_destroy(self);
}

// Both values matter to this row: a life of 10 doesn't hit yet, 9 does, and the hit takes
// `my_damage` and then paralyses him for 120 steps.
void player_hit_by(player& p, hitbox_vomit& h) {
    player_take_projectile(p, h, projectile_id::vomit, {.life = h.life, .my_damage = h.my_damage});
}

// The fields stay at their defaults, so a row reached from here must not rely on them:
// `while_active` would never let it hit, and `blow_damage` would take 0.
void player_hit_by(player& p, enemy_projectile& b) {
    player_take_projectile(p, b, ids_of_kinds[static_cast<std::size_t>(b.row().kind)], {});
}
// `active` has to be handed over, since the default false would make the ball harmless. An active
// one costs no health but confuses him for 200 steps.
void player_hit_by(player& p, effect_puppetball& b) {
    player_take_projectile(p, b, projectile_id::puppetball, {.active = b.active});
}
void player_hit_by(player& p, trap_arrow& a) { player_take_projectile(p, a, projectile_id::trap_arrow, {}); }
// The rock and the levitation can't be guarded and aren't destroyed by the hit. While one keeps
// touching him, `player_can_be_hit` decides whether it takes another 1.
void player_hit_by(player& p, effect_rock& r) { player_take_projectile(p, r, projectile_id::rock, {}); }
void player_hit_by(player& p, effect_levitation& l) { player_take_projectile(p, l, projectile_id::levitation, {}); }
void player_hit_by(player& p, effect_tornado_confuse& t) {
    player_take_projectile(p, t, projectile_id::tornado_confuse, {.active = t.active});
}
// An active burst takes no health but leaves the hit reaction and 120 steps of blindness, then is
// destroyed.
void player_hit_by(player& p, effect_goblinboom& b) {
    player_take_projectile(p, b, projectile_id::goblinboom, {.active = b.active});
}

// Pigman's bolts: a guard in its first frames parries one (the bolt stays), otherwise it kills
// him outright, the horizontal one only before its frame 5.
void player_hit_by(player& p, effect_lightning_pigman_h& b) {
    // No fields are needed for the frame test: it reads `image_index` from the bolt itself.
    player_take_projectile(p, b, projectile_id::lightning_pigman_h, {});
}
void player_hit_by(player& p, effect_lightning_pigman_v& b) {
    player_take_projectile(p, b, projectile_id::lightning_pigman_v, {});
}

}  // namespace game
