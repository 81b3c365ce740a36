// The timed spells' schedules. The three hands are one design with three rows of numbers; the
// spear's rain, the striker's glide and the twin checks are the only procedural parts.
#include "game/enemies/effects/timed_spells.hpp"

#include <array>
#include <cmath>
#include <iterator>

#include "engine/queries.hpp"
#include "engine/random.hpp"
#include "engine/runtime.hpp"
#include "game/game_state/game_state.hpp"
#include "game/player/player_record.hpp"

namespace game {
namespace {

// ---- hands ----

enum hand_id : int { hand_light, hand_dark, hand_div, hand_count };

// What sets one hand apart from the others. The rows are picked by hand_id as an index, so they
// must stand in the enum's order; the assert below checks only their count.
struct hand_row {
    hand_id id;
    frame_test window;
    hitbox_maker hitbox;
    double dy;
    double last_frame;
};

constexpr hand_row hand_rows[] = {
    {.id = hand_light, .window = between(10.5, 11.5), .hitbox = hitbox_of<hitbox_skeleton>, .dy = 0, .last_frame = 22},
    {.id = hand_dark, .window = between(10.5, 11.5), .hitbox = hitbox_of<hitbox_cultist>, .dy = -24, .last_frame = 17},
    {.id = hand_div, .window = between(8, 10), .hitbox = hitbox_of<hitbox_skeleton>, .dy = 0, .last_frame = 20},
};
static_assert(std::size(hand_rows) == hand_count);

// Expands a hand's row into its full schedule at compile time: the burst sound at frame 6 for each
// hand, then the blow in the row's own window and height, then the end. For the dark hand that
// gives a blow 24 px higher between 10.5 and 11.5, and removal past frame 17.
constexpr std::array<schedule_row, 3> hand_schedule(const hand_row& h) {
    return {{
        {.when = at(6), .what = spell_act::sound, .sound = snd_hand_burst},
        {.when = h.window, .what = spell_act::hitbox, .hitbox = h.hitbox, .dy = h.dy, .credit_caster = true, .spell_damage = true},
        {.when = past(h.last_frame), .what = spell_act::end},
    }};
}

constexpr std::array<schedule_row, 3> hand_schedules[] = {
    hand_schedule(hand_rows[hand_light]),
    hand_schedule(hand_rows[hand_dark]),
    hand_schedule(hand_rows[hand_div]),
};

// Both rows carry paused_too, so neither the grab nor the removal waits for a pause to end.
constexpr schedule_row grabbing_hands[] = {
    {.when = between(3.5, 4.5), .what = spell_act::hitbox, .paused_too = true, .hitbox = hitbox_of<hitbox_spell_small>, .dx = -8, .dy = -20, .credit_caster = true},
    {.when = past(14), .what = spell_act::end, .paused_too = true},
};

// ---- spears ----

constexpr schedule_row divspear[] = {
    {.when = every_step(), .what = spell_act::nudge, .paused_too = true, .amount = -80},
    {.when = between(17, 19), .what = spell_act::sound_once, .sound = "divspear_impact"},
    {.when = between(17, 19), .what = spell_act::hitbox, .hitbox = hitbox_of<hitbox_v_unblockable>, .dy = -10, .life = 2},
    {.when = between(10, 24), .what = spell_act::call, .call = as_spell<effect_divspear, &effect_divspear::rain>},
    {.when = past(24), .what = spell_act::end},
};

// The parent spear's schedule without the row that calls rain. A rain spear starts inside that
// row's 10 to 24 window, so keeping the row here would let rain spears make more rain spears
// without end.
constexpr schedule_row divspear_rain[] = {
    {.when = every_step(), .what = spell_act::nudge, .paused_too = true, .amount = -80},
    {.when = between(17, 19), .what = spell_act::sound_once, .sound = "divspear_impact"},
    {.when = between(17, 19), .what = spell_act::hitbox, .hitbox = hitbox_of<hitbox_v_unblockable>, .dy = -10, .life = 2},
    {.when = past(24), .what = spell_act::end},
};
// Starting at 11 leaves a rain spear six frames of warning before its strike window opens at 17.
inline constexpr double rain_first_frame = 11;
inline constexpr int rain_spread = 30;

constexpr schedule_row ice_spear[] = {
    {.when = between(6.5, 7.5), .what = spell_act::hitbox, .hitbox = hitbox_of<hitbox_v_unblockable>, .dy = -20},
    {.when = between(6.5, 7.5), .what = spell_act::sound_once, .sound = "eff_ice_spear_hit"},
    {.when = past(15), .what = spell_act::end, .paused_too = true},
};

// ---- traps ----

// The trap's blow is its own striker (nothing to parry behind it).
constexpr schedule_row ninja_trap[] = {
    {.when = every_step(), .what = spell_act::call, .paused_too = true, .call = show_spell},
    {.what = spell_act::own_pause},
    {.when = between(9, 11), .what = spell_act::hitbox, .hitbox = hitbox_of<hitbox_mage>, .dy = -20},
    {.when = past(14), .what = spell_act::end},
};

// Two blows share one window: an unblockable one 40 px up and, 16 px lower, an ordinary one that
// is given its own life. A change to the window has to be made in both rows.
constexpr schedule_row fooglerspike[] = {
    {.when = at(6), .what = spell_act::sound, .sound = snd_hand_burst},
    {.when = at(6), .what = spell_act::shake_add, .amount = 5},
    {.when = between(6.5, 15.5), .what = spell_act::hitbox, .hitbox = hitbox_of<hitbox_v_unblockable>, .dy = -40, .credit_caster = true, .spell_damage = true},
    {.when = between(6.5, 15.5), .what = spell_act::hitbox, .hitbox = hitbox_of<hitbox_mage>, .dy = -24, .credit_caster = true, .spell_damage = true, .life = fooglerspike_blow_life},
    {.when = past(18), .what = spell_act::end},
};

// ---- the Necromancer's spells ----

// Each blow 10 px above the laser's bottom edge, 20 px further along its facing per frame.
constexpr schedule_row laser_green[] = {
    {.when = every_step(), .what = spell_act::call, .paused_too = true, .call = show_spell},
    {.when = every_step(), .what = spell_act::nudge, .amount = -40},
    {.when = from_to(15, 15.5), .what = spell_act::sound_once, .sound = snd_slam_burst},
    {.when = from_to(17, 17.2), .what = spell_act::shake, .amount = 4},
    {.when = from_to(17, 17.2), .what = spell_act::tilt, .amount = 4},
    {.when = from_to(17, 17.2), .what = spell_act::hitbox, .hitbox = hitbox_of<hitbox_v_unblockable>, .dx = -20, .dy = -10, .from_bottom = true, .mirrored = true, .life = 2},
    {.when = from_to(18, 18.2), .what = spell_act::shake, .amount = 4},
    {.when = from_to(18, 18.2), .what = spell_act::tilt, .amount = 4},
    {.when = from_to(18, 18.2), .what = spell_act::hitbox, .hitbox = hitbox_of<hitbox_v_unblockable>, .dx = 0, .dy = -10, .from_bottom = true, .mirrored = true, .life = 2},
    {.when = from_to(19, 19.2), .what = spell_act::shake, .amount = 4},
    {.when = from_to(19, 19.2), .what = spell_act::tilt, .amount = 4},
    {.when = from_to(19, 19.2), .what = spell_act::hitbox, .hitbox = hitbox_of<hitbox_v_unblockable>, .dx = 20, .dy = -10, .from_bottom = true, .mirrored = true, .life = 2},
    {.when = from_to(20, 20.2), .what = spell_act::shake, .amount = 4},
    {.when = from_to(20, 20.2), .what = spell_act::tilt, .amount = 4},
    {.when = from_to(20, 20.2), .what = spell_act::hitbox, .hitbox = hitbox_of<hitbox_v_unblockable>, .dx = 40, .dy = -10, .from_bottom = true, .mirrored = true, .life = 2},
    {.when = past(28), .what = spell_act::end},
};

// The field's blows are their own strikers with the class's life and damage.
constexpr schedule_row red_slaughter[] = {
    {.when = between(8, 17), .what = spell_act::hitbox, .hitbox = hitbox_of<hitbox_mage>},
    {.when = between(8, 17), .what = spell_act::sound_once, .sound = "red_slaughter_step"},
    {.when = past(23), .what = spell_act::end, .paused_too = true},
};

// The glide row stands before the blow and has no paused_too, so the dive is not run during a
// pause.
constexpr schedule_row necro_stand[] = {
    {.when = every_step(), .what = spell_act::call, .call = show_spell},
    {.when = every_step(), .what = spell_act::call, .call = as_spell<effect_necro_stand, &effect_necro_stand::glide>},
    {.when = between(4.5, 5.5), .what = spell_act::hitbox, .hitbox = hitbox_of<hitbox_skeleton>, .dx = 35, .dy = 10, .mirrored = true, .credit_caster = true},
    {.when = past(9), .what = spell_act::end},
};

// The same blow and offsets as the grabbing hands, but four frames later and without paused_too,
// so it neither strikes nor ends during a pause.
constexpr schedule_row eyesor_spell[] = {
    {.when = between(7.5, 8.5), .what = spell_act::hitbox, .hitbox = hitbox_of<hitbox_spell_small>, .dx = -8, .dy = -20, .credit_caster = true},
    {.when = past(14), .what = spell_act::end},
};

}  // namespace

// ---- hands ----

void hand_spell::on_create() {
    spell_effect::on_create();
    image_xscale = engine::choose({-1.0, 1.0});
    effect_sound(snd_hand_rise, 5, 1, true);
}

void effect_lighthand::on_step() { run_schedule(*this, hand_schedules[hand_light]); }
void effect_darkhand::on_step() { run_schedule(*this, hand_schedules[hand_dark]); }
void effect_divhand::on_step() { run_schedule(*this, hand_schedules[hand_div]); }

// Returns null when the room has no hero. The caster and the damage are written once the hand
// exists, so they replace whatever its creation put there.
effect_lighthand* cast_lighthand(enemy_record& caster) {
    const player_record* p = room_hero();
    if (!p) return nullptr;
    auto* hand = engine::instance_create_layer<effect_lighthand>(p->x, p->y, effects_layer);
    hand->my_parent = &caster;
    hand->my_damage = 1;
    return hand;
}

void effect_hands::on_step() { run_schedule(*this, grabbing_hands); }

effect_hands* cast_hands(enemy_record& gurmathen) {
    const player_record* p = room_hero();
    // The test is for any set in play, whoever cast it. Null therefore means either no hero or a
    // set still out, and callers can't tell which.
    if (!p || engine::instance_exists<effect_hands>()) return nullptr;
    // Only x follows the hero. The height comes from the caster's feet, so the hands rise from the
    // ground line even under a hero in mid-jump.
    auto* hands = engine::instance_create_layer<effect_hands>(p->x, gurmathen.bbox_bottom(), effects_layer);
    hands->my_parent = &gurmathen;
    return hands;
}

// ---- spears ----

void effect_divspear::on_create() {
    spell_effect::on_create();
    image_xscale = image_yscale = 0.5;
    effect_sound(snd_spear_call, 5);
}
void effect_divspear::on_step() { run_schedule(*this, divspear); }

// On the even whole frames of its window: one rain spear near the hero's x of that moment.
void effect_divspear::rain() {
    // An exact test on a frame number that may be fractional: 12.0 passes, 12.5 and 13.0 do not.
    // The number of rain spears thus depends on the animation speed landing on even whole frames.
    if (std::fmod(image_index, 2) != 0) return;
    const player_record* p = room_hero();
    if (!p) return;
    // The offset is a whole number with both ends possible: a hero at x 400 gets a spear somewhere
    // from 370 to 430. The hero is looked up afresh at each call, so the rain follows him as he
    // runs.
    const double rx = p->x + engine::irandom_range(-rain_spread, rain_spread);
    engine::instance_create_layer<effect_divspear_rain>(rx, y, effects_layer);
}

void effect_divspear_rain::on_create() {
    spell_effect::on_create();
    image_index = rain_first_frame;
    image_xscale = image_yscale = 0.5;
    effect_sound(snd_spear_call, 5);
}
void effect_divspear_rain::on_step() { run_schedule(*this, divspear_rain); }

void effect_ice_spear::on_create() {
    spell_effect::on_create();
    effect_sound("eff_ice_spear_spawn", 5);
}
void effect_ice_spear::on_step() { run_schedule(*this, ice_spear); }

// Writes neither a parent nor a damage, unlike the hand casts, so the spear keeps what its
// creation gave it. Null when there is no hero.
effect_ice_spear* cast_ice_spear(enemy_record& rogue) {
    const player_record* p = room_hero();
    if (!p) return nullptr;
    return engine::instance_create<effect_ice_spear>(rogue, p->x, p->bbox_bottom());
}

// ---- traps ----

void effect_ninja_trap::on_create() {
    spell_effect::on_create();
    image_alpha = 0;
    // Only this trap's origin is tested against the other traps, so two may overlap at their
    // edges. Passing `this` leaves the new trap out of the search; otherwise it could find and
    // remove itself.
    if (engine::collision_point<effect_ninja_trap>(x, y, this)) engine::instance_destroy(*this);
}
void effect_ninja_trap::on_step() { run_schedule(*this, ninja_trap); }

void effect_fooglerspike::on_create() {
    spell_effect::on_create();
    // Unlike the trap's point test, this compares the whole shape, so even a partial overlap
    // removes the new spike.
    if (engine::place_meeting<effect_fooglerspike>(*this, x, y)) {
        engine::instance_destroy(*this);
        // Leaves before the rise sound, so a rejected spike is never heard.
        return;
    }
    image_xscale = engine::choose({-1.0, 1.0});
    // Both of the spike's blows are marked spell_damage and use this fixed value, where a hand
    // waits for its caster to write one.
    my_damage = 1;
    effect_sound(snd_hand_rise, 5, 1, true);
}
void effect_fooglerspike::on_step() { run_schedule(*this, fooglerspike); }

// ---- the Necromancer's spells ----

void effect_laser_green::on_create() {
    spell_effect::on_create();
    effect_sound(snd_slam_windup, 5, 0.5, true);
    image_alpha = 0;
    // The random facing also picks which way the blows march, because their rows are mirrored.
    // Facing right, frames 17 to 20 strike at offsets -20, 0, 20 and 40; facing left, at 20, 0,
    // -20 and -40.
    image_xscale = engine::choose({-1.0, 1.0});
}
void effect_laser_green::on_step() { run_schedule(*this, laser_green); }

void effect_red_slaughter::on_create() {
    spell_effect::on_create();
    effect_sound("red_slaughter_create", 5);
}
void effect_red_slaughter::on_step() { run_schedule(*this, red_slaughter); }

void effect_necro_stand::on_create() {
    spell_effect::on_create();
    image_alpha = 0;
    effect_sound("eyesor_attack", 5);
    const player_record* p = room_hero();
    // Turns toward the hero from the side it was made on. With no hero, or with him at the very
    // same x, it faces right.
    image_xscale = p && p->x < x ? -1 : 1;
}
void effect_necro_stand::on_step() { run_schedule(*this, necro_stand); }

void effect_necro_stand::glide() {
    const double s = facing();
    if (image_index <= 4) {
        x += 8 * s;
        y += 8;
    } else if (image_index > 5.5) {
        x += 5 * s;
        y += 5;
    }
}

effect_necro_stand* cast_necro_stand(enemy_record& caster) {
    // Only Tanasvos is held to this condition; any other caster goes straight on to the search for
    // the hero.
    if (caster.my_index == kind_tanasvos && !global.uniques_grid[unique_reaper].present) return nullptr;
    const player_record* p = room_hero();
    if (!p) return nullptr;
    // Any direction other than "left" counts as right.
    const double side = caster.my_direction == "left" ? -1 : 1;
    // The position has to be given at creation, because on_create reads x to choose the facing.
    // With a hero at (600, 500) and a caster facing left, the striker appears at (350, 300), faces
    // right and dives toward him.
    auto* stand = engine::instance_create_layer<effect_necro_stand>(p->x + 250 * side, p->y - 200, effects_layer);
    stand->my_parent = &caster;
    return stand;
}

void effect_eyesor_spell::on_create() {
    spell_effect::on_create();
    drop_into_ground(*this);
    effect_sound(snd_eyesor_spell, 5, 0.5);
}
void effect_eyesor_spell::on_step() { run_schedule(*this, eyesor_spell); }

}  // namespace game
