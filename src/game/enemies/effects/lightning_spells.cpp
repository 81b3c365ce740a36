// The lightning and energy spells' schedules. Each row is one line of what the spell does on
// its frames; following Pigman, the storm's verdict, the raijin's chain and the pillar's copies
// are `call` rows.
#include "game/enemies/effects/lightning_spells.hpp"

#include <iostream>

#include "engine/queries.hpp"
#include "engine/random.hpp"
#include "engine/runtime.hpp"
#include "game/player/player.hpp"
#include "game/player/player_projectiles.hpp"
#include "game/player/player_record.hpp"
#include "game/world/terrain/walls.hpp"
#include "game/world/traps_props/spawners.hpp"
#include "game/world/travel/named_fields.hpp"

namespace game {
namespace {

// `told` is the caller's own static flag, so each message is printed once in the program's run,
// however many bolts meet the same case.
void report_once(bool& told, const char* what) {
    if (!told) std::cerr << "effects: " << what << "\n";
    told = true;
}

// The follow row runs paused or not, so the bolt keeps its place beside Pigman while the world
// stands still; it is also the row that makes the bolt visible.
constexpr schedule_row pigman_h[] = {
    {.when = every_step(), .what = spell_act::call, .paused_too = true,
     .call = as_spell<effect_lightning_pigman_h, &effect_lightning_pigman_h::follow_pigman>},
    {.what = spell_act::own_pause},
    {.when = past(7), .what = spell_act::end},
};

constexpr schedule_row pigman_v[] = {
    {.what = spell_act::own_pause},
    {.when = past(7), .what = spell_act::end},
};

// The last two rows share the window past(7): the strike needs the schedule to carry on through
// the rows after `end` in the same step. The bolt's own hitbox comes early, at frames 1 to 1.5;
// the bolt made at the end is a second blow at the hero's new place.
constexpr schedule_row captain_cast[] = {
    {.when = every_step(), .what = spell_act::call, .paused_too = true, .call = show_spell},
    {.what = spell_act::own_pause},
    {.when = between(1, 1.5), .what = spell_act::hitbox, .hitbox = hitbox_of<hitbox_v_unblockable>, .life = 2},
    {.when = past(7), .what = spell_act::end},
    {.when = past(7), .what = spell_act::call,
     .call = as_spell<effect_lightning_captain_cast, &effect_lightning_captain_cast::strike_unless_saved>},
};

// The cast's first three rows again, but without a strike row, so the bolt that lands on the hero
// does not call another.
constexpr schedule_row captain_actual[] = {
    {.when = every_step(), .what = spell_act::call, .paused_too = true, .call = show_spell},
    {.what = spell_act::own_pause},
    {.when = between(1, 1.5), .what = spell_act::hitbox, .hitbox = hitbox_of<hitbox_v_unblockable>, .life = 2},
    {.when = past(8), .what = spell_act::end},
};

constexpr schedule_row magic_lightning[] = {
    {.when = between(11, 14), .what = spell_act::sound_once, .sound = "magic_lightning"},
    {.when = between(11, 14), .what = spell_act::hitbox, .hitbox = hitbox_of<hitbox_v_unblockable>, .dy = -30, .credit_caster = true},
    {.when = past(16), .what = spell_act::end},
};

// The chain row shares frame 17 with the blow, so the second strike starts as the first lands. Its
// own blow comes at its own frame 17, which leaves the hero that many frames to move out of the
// column.
constexpr schedule_row raijin[] = {
    {.when = every_step(), .what = spell_act::nudge, .amount = -60},
    {.when = at(13), .what = spell_act::sound, .sound = "raijinrelease"},
    {.when = at(17), .what = spell_act::hitbox, .hitbox = hitbox_of<hitbox_mage>, .dy = -24, .from_bottom = true},
    {.when = at(17), .what = spell_act::call, .call = as_spell<effect_raijin, &effect_raijin::chain>},
    {.when = past(24), .what = spell_act::end},
};

// A = (0, -32) and B = (-64, -80) turned with the volley's facing.
constexpr schedule_row lightning_arrow[] = {
    {.when = every_step(), .what = spell_act::call, .call = show_spell},
    {.when = between(11, 14), .what = spell_act::sound_once, .sound = snd_volley_windup},
    {.when = between(14.5, 15.5), .what = spell_act::hitbox, .hitbox = hitbox_of<hitbox_cultist>, .dy = -32, .mirrored = true, .credit_caster = true},
    {.when = between(14.5, 15.5), .what = spell_act::hitbox, .hitbox = hitbox_of<hitbox_cultist>, .dx = -64, .dy = -80, .mirrored = true, .credit_caster = true},
    {.when = between(19.5, 20.5), .what = spell_act::sound_once, .sound = snd_volley_impact},
    {.when = between(19.5, 20.5), .what = spell_act::hitbox, .hitbox = hitbox_of<hitbox_v_unblockable>, .dy = -32, .mirrored = true, .credit_caster = true},
    {.when = between(19.5, 20.5), .what = spell_act::hitbox, .hitbox = hitbox_of<hitbox_v_unblockable>, .dx = -64, .dy = -80, .mirrored = true, .credit_caster = true},
    {.when = between(26.5, 27.5), .what = spell_act::hitbox, .hitbox = hitbox_of<hitbox_v_unblockable>, .dy = -32, .mirrored = true, .credit_caster = true},
    {.when = between(26.5, 27.5), .what = spell_act::hitbox, .hitbox = hitbox_of<hitbox_v_unblockable>, .dx = -64, .dy = -80, .mirrored = true, .credit_caster = true},
    {.when = past(29), .what = spell_act::end},
};

// This spell's animation runs on through a pause, so both rows must too: without `paused_too` a
// pause over frames 0.5 to 1.5 would swallow the blow, and one at the end would hold back the
// spent spell's removal.
constexpr schedule_row lightning_strike[] = {
    {.when = between(0.5, 1.5), .what = spell_act::hitbox, .paused_too = true, .hitbox = hitbox_of<hitbox_spell_small>, .dx = -8, .dy = -20, .credit_caster = true},
    {.when = past(7), .what = spell_act::end, .paused_too = true},
};

constexpr schedule_row energy_rain[] = {
    {.when = every_step(), .what = spell_act::nudge, .amount = -60},
    {.when = at(10), .what = spell_act::sound_once, .sound = snd_slam_burst},
    {.when = at(12), .what = spell_act::hitbox, .hitbox = hitbox_of<hitbox_v_unblockable>, .dy = -20},
    {.when = at(14), .what = spell_act::shake, .amount = 10},
    {.when = at(14), .what = spell_act::tilt, .amount = 12},
    {.when = at(14), .what = spell_act::hitbox, .hitbox = hitbox_of<hitbox_mage>, .dx = -80, .dy = -20},
    {.when = at(14), .what = spell_act::hitbox, .hitbox = hitbox_of<hitbox_mage>, .dy = -20},
    {.when = at(14), .what = spell_act::hitbox, .hitbox = hitbox_of<hitbox_mage>, .dx = 80, .dy = -20},
    {.when = past(27), .what = spell_act::end},
};

// The copy row opens with the blow's window, so the next pillar is aimed at where the hero stands
// as this one strikes.
constexpr schedule_row energy_pillar[] = {
    {.when = every_step(), .what = spell_act::call, .paused_too = true, .call = settle_spell},
    {.what = spell_act::own_pause},
    {.when = between(11.5, 12.5), .what = spell_act::hitbox, .hitbox = hitbox_of<hitbox_spell_small>, .dx = -8, .dy = -20, .credit_caster = true},
    {.when = between(11.5, 12.5), .what = spell_act::sound_once, .sound = "eff_energy_blast"},
    {.when = between(11.5, 12.5), .what = spell_act::call,
     .call = as_spell<effect_energy_small_vertical, &effect_energy_small_vertical::copy_under_hero>},
    {.when = past(19), .what = spell_act::end},
};

constexpr schedule_row thunder_trap[] = {
    {.what = spell_act::own_pause},
    {.when = past(7), .what = spell_act::end},
};

}  // namespace

// The test looks at the origin alone, and the move is a single pixel, not a search for the floor:
// y 640 becomes 641 in open air and stays 640 inside a wall.
void drop_into_ground(engine::instance& self) {
    if (!engine::collision_point<wall>(self.x, self.y)) self.y += 1;
}

// ---- Pigman's bolts ----

enemy_record* effect_lightning_pigman_h::pigman() const {
    // The result is null both when the caster is gone and when it is no enemy_record, so callers
    // must test it.
    engine::instance* caster = my_parent.get();
    enemy_record* e = caster ? caster->as<enemy_record>() : nullptr;
    static bool told = false;
    if (!e) report_once(told, "a Pigman bolt was made without Pigman as its caster; it stays where it was made");
    return e;
}

// `my_parent` is given by cast_pigman_bolt_h after creation, so his facing cannot be read yet. The
// bolt stays at alpha 0 until follow_pigman has its first turn.
void effect_lightning_pigman_h::on_create() {
    spell_effect::on_create();
    image_alpha = 0;
    effect_sound("mage_black_sound", 5);
}
void effect_lightning_pigman_h::on_step() { run_schedule(*this, pigman_h); }

// Held 20 px ahead of Pigman on the side he faced when it was made; the height stays.
void effect_lightning_pigman_h::follow_pigman() {
    // Set before the caster is looked up, so a bolt without Pigman still shows.
    image_alpha = 1;
    enemy_record* p = pigman();
    if (!p) return;
    // Empty means not yet taken. Once held, the side no longer changes, so Pigman may turn round
    // without swinging the bolt across.
    if (dir.empty()) dir = p->my_direction;
    const double side = dir == "left" ? -1 : 1;
    image_xscale = side;
    // With Pigman at x 300, facing left gives 280 and any other direction 320.
    x = p->x + 20 * side;
}

void effect_lightning_pigman_v::on_create() {
    spell_effect::on_create();
    image_angle = 90;
    effect_sound("mage_black_sound", 5);
    destroy_every<rock_spawner>();
}
void effect_lightning_pigman_v::on_step() { run_schedule(*this, pigman_v); }

effect_lightning_pigman_h* cast_pigman_bolt_h(enemy_record& pigman) {
    auto* bolt = engine::instance_create_layer<effect_lightning_pigman_h>(pigman.x, pigman.y, effects_layer);
    bolt->my_parent = &pigman;
    return bolt;
}

effect_lightning_pigman_v* cast_pigman_bolt_v(enemy_record& pigman) {
    auto* bolt = engine::instance_create_layer<effect_lightning_pigman_v>(pigman.x, pigman.y - 20, effects_layer);
    bolt->my_parent = &pigman;
    return bolt;
}

// ---- the captain's storm ----

void effect_lightning_captain_cast::on_create() {
    spell_effect::on_create();
    image_alpha = 0;
    image_angle = 90;
    effect_sound("amb_thunder", 5);
    effect_sound("eff_meteors", 5);
}
void effect_lightning_captain_cast::on_step() { run_schedule(*this, captain_cast); }

// Judged when the bolt ends, not when it is cast, so a save made while it plays still counts. The
// new bolt is placed at the hero's position at that moment; without a hero nothing is made.
void effect_lightning_captain_cast::strike_unless_saved() {
    const enemy_record* captain = first_enemy_of_kind(kind_captain);
    static bool told = false;
    if (!captain) {
        report_once(told, "a storm bolt ended with no captain in the room; it strikes no one");
        return;
    }
    // A count of 1 still spares the hero; the strike needs 0 or less.
    if (captain->save_from_thunder > 0) return;
    if (const player_record* p = room_hero())
        engine::instance_create_layer<effect_lightning_captain_actual>(p->x, p->y, effects_layer);
}

void effect_lightning_captain_actual::on_create() {
    spell_effect::on_create();
    image_alpha = 0;
    image_angle = 90;
    effect_sound("mage_black_sound", 5, 1, true);
}
void effect_lightning_captain_actual::on_step() { run_schedule(*this, captain_actual); }

// ---- the Puppeteer's row ----

void effect_magic_lightning::on_step() { run_schedule(*this, magic_lightning); }

// The bolts stand at x 288, 416, 544 and so on to 1056, that is 288 + 128 * 6, all at y 670. Each
// gets the Puppeteer as its parent because its hitbox row credits the caster.
void cast_magic_lightning_row(enemy_record& puppeteer) {
    for (int k = 0; k < magic_lightning_count; ++k) {
        const double bx = magic_lightning_first_x + magic_lightning_gap * k;
        auto* bolt = engine::instance_create_layer<effect_magic_lightning>(bx, magic_lightning_y, effects_layer);
        bolt->my_parent = &puppeteer;
    }
}

// ---- raijin ----

void effect_raijin::on_create() {
    spell_effect::on_create();
    effect_sound("raijinspawn", 5);
    first = true;
}
void effect_raijin::on_step() { run_schedule(*this, raijin); }

// Only the magus's strikes chain, and only once: the second is made unable to.
void effect_raijin::chain() {
    if (!first) return;
    const enemy_record* magus = first_enemy_of_kind(kind_magus);
    const player_record* p = room_hero();
    if (!magus || !p) return;
    // The hero gives the column and the magus the height, so the second strike stands on the
    // magus's feet line even when the hero is in the air.
    auto* again = engine::instance_create<effect_raijin>(*this, p->x, magus->bbox_bottom());
    // on_create has just set this to true, so it must be cleared here, after creation; otherwise
    // the strikes would chain on for as long as magus and hero are there.
    again->first = false;
}

// ---- the rest ----

void effect_lightning_arrow::on_create() {
    spell_effect::on_create();
    image_alpha = 0;
    // The side is drawn at random and the mirrored rows follow it: for a volley at x 500 the
    // second hit point lies at 436 or 564, while the first, with no dx, stays at 500.
    image_xscale = engine::choose({-1.0, 1.0});
    effect_sound("lightning_arrow_create", 5);
}
void effect_lightning_arrow::on_step() { run_schedule(*this, lightning_arrow); }

void effect_lightning_strike::on_create() {
    spell_effect::on_create();
    drop_into_ground(*this);
}
void effect_lightning_strike::on_step() { run_schedule(*this, lightning_strike); }

void effect_energy_rain::on_create() {
    spell_effect::on_create();
    effect_sound(snd_slam_windup, 5, 0.5);
}
void effect_energy_rain::on_step() { run_schedule(*this, energy_rain); }

void effect_energy_small_vertical::on_create() {
    spell_effect::on_create();
    effect_sound("eff_focus", 5, 1, true);
    // A caster that wants more pillars must set `clones` after creation, since this clears it.
    clones = 0;
}
void effect_energy_small_vertical::on_step() { run_schedule(*this, energy_pillar); }

// At most one copy however long the window lasts; copies are half size whatever this one is.
void effect_energy_small_vertical::copy_under_hero() {
    if (clones <= 0) return;
    const player_record* p = room_hero();
    if (!p) return;
    auto* copy = engine::instance_create_layer<effect_energy_small_vertical>(p->x, p->bbox_bottom(), effects_layer);
    copy->my_parent = my_parent;
    copy->image_xscale = 0.5;
    copy->image_yscale = 0.5;
    // From 2, this pillar hands on 1, that copy hands on 0 and the last makes none: three pillars
    // in all.
    copy->clones = clones - 1;
    // Spent at once, since the window can be met again on the next step.
    clones = 0;
}

void effect_thunder_trap::on_create() {
    spell_effect::on_create();
    image_angle = 90;
    effect_sound("amb_thunder", 5);
    effect_sound("eff_meteors", 5);
}
void effect_thunder_trap::on_step() { run_schedule(*this, thunder_trap); }

}  // namespace game
