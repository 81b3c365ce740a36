// The fire spells' schedules. Each row is one line of what the spell does on its frames; the
// spell's own motions (settling, creeping, following) are `call` rows.
#include "game/enemies/effects/fire_spells.hpp"

#include "engine/queries.hpp"
#include "engine/runtime.hpp"
#include "game/enemies/hitboxes.hpp"
#include "game/player/player_record.hpp"

namespace game {
namespace {

// Faces the hero; one exactly at his x, or with no hero at all, faces right.
void face_hero(spell_effect& s) {
    const player_record* p = room_hero();
    s.image_xscale = p && s.x > p->x ? -1 : 1;
}

// Before frame 7: 2 px toward the hero on each axis while farther than 20 px from him.
void creep_toward_hero(spell_effect& s) {
    const player_record* p = room_hero();
    // The gap is measured between bounding boxes, not origins, so the spell stops about 20 px
    // short of his body. Both axes move at once, which makes a diagonal step about 2.8 px long.
    if (!p || engine::box_gap(s.bbox(), p->bbox()) <= 20) return;
    const double dx = p->x > s.x ? 2 : p->x < s.x ? -2 : 0;
    const double dy = p->y > s.y ? 2 : p->y < s.y ? -2 : 0;
    s.x += dx;
    s.y += dy;
    s.image_xscale = dx > 0 ? 1 : -1;
}

// A spell made where one of class T already covers its origin removes itself.
template <class T>
void yield_to(spell_effect& self) {
    // The search must leave out self: for a spell that yields to its own class it would otherwise
    // find itself and remove every new one. The older spell stays.
    if (engine::collision_point<T>(self.x, self.y, &self)) engine::instance_destroy(self);
}

// The cast is unchecked, so this may stand only in a schedule run by effect_tornado_flame.
void update_tornado(spell_effect& s) { static_cast<effect_tornado_flame&>(s).update_active(); }

// The blow and the copy share one window, so the next pillar starts under the hero just as this
// one strikes. With clones at 2 the chain is three pillars long: 2, 1, then 0, which makes no
// copy.
constexpr schedule_row green_pillar[] = {
    {.when = every_step(), .what = spell_act::call, .paused_too = true, .call = settle_spell},
    {.what = spell_act::own_pause},
    {.when = from_to(7, 7.5), .what = spell_act::hitbox, .hitbox = hitbox_of<hitbox_mage>, .dy = -20, .credit_caster = true},
    {.when = from_to(7, 7.5), .what = spell_act::call, .call = as_spell<effect_fireshield_green, &effect_fireshield_green::copy>},
    {.when = past(16), .what = spell_act::end},
};

// The copy comes at frame 3, four frames before this pillar's own blow, so the pillars overlap
// instead of waiting for each other as the green ones do. Starting from 5 clones, the chain is six
// pillars long.
constexpr schedule_row red_pillar[] = {
    {.when = every_step(), .what = spell_act::call, .paused_too = true, .call = settle_spell},
    {.what = spell_act::own_pause},
    {.when = from_to(3, 3.2), .what = spell_act::call, .call = as_spell<effect_fireshield_red, &effect_fireshield_red::copy>},
    {.when = from_to(7, 7.2), .what = spell_act::hitbox, .hitbox = hitbox_of<hitbox_mage>, .dy = -20, .credit_caster = true},
    {.when = past(16), .what = spell_act::end},
};

// The slowest of the three chains: blow and copy wait until frame 16, and the vortex then plays on
// to 26.
constexpr schedule_row vortex[] = {
    {.when = every_step(), .what = spell_act::call, .paused_too = true, .call = settle_spell},
    {.what = spell_act::own_pause},
    {.when = from_to(13, 13.2), .what = spell_act::sound_once, .sound = "fle_flames"},
    {.when = from_to(16, 16.2), .what = spell_act::hitbox, .hitbox = hitbox_of<hitbox_v_unblockable>, .dy = -20, .credit_caster = true},
    {.when = from_to(16, 16.2), .what = spell_act::call, .call = as_spell<effect_firevortex, &effect_firevortex::copy>},
    {.when = past(26), .what = spell_act::end},
};

// Three pairs of blows, at frames 9, 11 and 13. Each pair puts one hitbox 40 px out and one at the
// spell's own x, so a hero standing close is covered as well as one further off.
constexpr schedule_row spray[] = {
    {.when = between(9, 9.2), .what = spell_act::hitbox, .hitbox = hitbox_of<hitbox_mage>, .dx = 40, .dy = -10, .mirrored = true, .credit_caster = true, .spell_damage = true},
    {.when = between(9, 9.2), .what = spell_act::hitbox, .hitbox = hitbox_of<hitbox_mage>, .dy = -10, .mirrored = true, .credit_caster = true, .spell_damage = true},
    {.when = between(11, 11.2), .what = spell_act::hitbox, .hitbox = hitbox_of<hitbox_mage>, .dx = 40, .dy = -10, .mirrored = true, .credit_caster = true, .spell_damage = true},
    {.when = between(11, 11.2), .what = spell_act::hitbox, .hitbox = hitbox_of<hitbox_mage>, .dy = -10, .mirrored = true, .credit_caster = true, .spell_damage = true},
    {.when = between(13, 13.2), .what = spell_act::hitbox, .hitbox = hitbox_of<hitbox_mage>, .dx = 40, .dy = -10, .mirrored = true, .credit_caster = true, .spell_damage = true},
    {.when = between(13, 13.2), .what = spell_act::hitbox, .hitbox = hitbox_of<hitbox_mage>, .dy = -10, .mirrored = true, .credit_caster = true, .spell_damage = true},
    {.when = past(23), .what = spell_act::end},
};

// Creeping stops at frame 7 and the blow falls at 8, so the spot is fixed for one frame before it
// strikes.
constexpr schedule_row slash[] = {
    {.when = below(7), .what = spell_act::call, .call = creep_toward_hero},
    {.when = between(7, 7.5), .what = spell_act::sound_once, .sound = snd_fire_slash},
    {.when = between(8, 8.5), .what = spell_act::hitbox, .hitbox = hitbox_of<hitbox_cultist>, .dx = 15, .mirrored = true, .credit_caster = true, .spell_damage = true},
    {.when = past(18), .what = spell_act::end},
};

// The slash with its sound and blow one frame later, which leaves two frames between the last
// creep and the blow. The end row also brings on the dragon head, through on_destroy.
constexpr schedule_row hammer[] = {
    {.when = below(7), .what = spell_act::call, .call = creep_toward_hero},
    {.when = between(8, 8.5), .what = spell_act::sound_once, .sound = snd_fire_slash},
    {.when = between(9, 9.5), .what = spell_act::hitbox, .hitbox = hitbox_of<hitbox_cultist>, .dx = 15, .mirrored = true, .credit_caster = true, .spell_damage = true},
    {.when = past(18), .what = spell_act::end},
};

constexpr schedule_row column[] = {
    {.when = at(3), .what = spell_act::sound, .sound = snd_fire},
    {.when = at(6), .what = spell_act::hitbox, .hitbox = hitbox_of<hitbox_v_unblockable>, .dy = -30, .width = 0.7},
    {.when = past(17), .what = spell_act::end},
};

// Strikes twice, at frames 15 and 20, long after the ordinary column's single blow at 6; its sound
// comes two frames before the first.
constexpr schedule_row late_column[] = {
    {.when = at(13), .what = spell_act::sound_once, .sound = snd_fire},
    {.when = at(15), .what = spell_act::hitbox, .hitbox = hitbox_of<hitbox_v_unblockable>, .dy = -30},
    {.when = at(20), .what = spell_act::hitbox, .hitbox = hitbox_of<hitbox_v_unblockable>, .dy = -30},
    {.when = past(31), .what = spell_act::end},
};

// The follow row ends at frame 19 and the bite comes at 21, so the head hangs still for two frames
// before it bites.
constexpr schedule_row dragonhead[] = {
    {.when = below(19), .what = spell_act::call, .call = as_spell<effect_dragonhead, &effect_dragonhead::follow>},
    {.when = at(10), .what = spell_act::sound, .sound = snd_fire_roar},
    {.when = at(21), .what = spell_act::hitbox, .hitbox = hitbox_of<hitbox_v_unblockable>, .dx = 20, .dy = -24, .mirrored = true, .credit_caster = true, .spell_damage = true},
    {.when = past(32), .what = spell_act::end},
};

// The spell is created with image_alpha 0 and nothing else here raises it, so it needs the
// show_spell row to be seen. Its four blows come every fourth frame from 4 to 16; the rest of the
// animation, up to 32, strikes no more.
constexpr schedule_row breath[] = {
    {.when = every_step(), .what = spell_act::call, .paused_too = true, .call = show_spell},
    {.when = at(4), .what = spell_act::hitbox, .hitbox = hitbox_of<hitbox_mage>, .dx = 30, .mirrored = true, .credit_caster = true},
    {.when = at(8), .what = spell_act::hitbox, .hitbox = hitbox_of<hitbox_mage>, .dx = 30, .mirrored = true, .credit_caster = true},
    {.when = at(12), .what = spell_act::hitbox, .hitbox = hitbox_of<hitbox_mage>, .dx = 30, .mirrored = true, .credit_caster = true},
    {.when = at(16), .what = spell_act::hitbox, .hitbox = hitbox_of<hitbox_mage>, .dx = 30, .mirrored = true, .credit_caster = true},
    {.when = past(32), .what = spell_act::end},
};

constexpr schedule_row tornado[] = {
    {.when = every_step(), .what = spell_act::call, .call = update_tornado},
    {.when = past(13), .what = spell_act::end},
};

// The sound at frame 5 comes two frames ahead of the only blow.
constexpr schedule_row meteors[] = {
    {.what = spell_act::own_pause},
    {.when = at(5), .what = spell_act::sound, .sound = snd_fire_meteor},
    {.when = at(7), .what = spell_act::hitbox, .hitbox = hitbox_of<hitbox_v_unblockable>, .dy = -20},
    {.when = past(15), .what = spell_act::end},
};

}  // namespace

template <class Self>
void chained_fire_spell::clone_under_hero() {
    if (clones <= 0) return;
    const player_record* p = room_hero();
    // Leaves clones as it was, so a later step of the same window can still make the copy if a
    // hero is there by then.
    if (!p) return;
    // Takes the hero's x but this spell's own y. Settling only ever moves a spell down, so the
    // copy finds ground below this height and never climbs to a hero standing higher.
    Self* copy = engine::instance_create_layer<Self>(p->x, y, effects_layer);
    copy->my_parent = my_parent;
    // Each new copy's on_create sets the full count, so the lower one must be written after
    // creation; without it the chain would never end.
    copy->clones = clones - 1;
    // The window can last several steps; a count of 0 makes the later calls return at once.
    clones = 0;
}

void effect_fireshield_green::on_create() {
    spell_effect::on_create();
    effect_sound("fle_flames", 5, 1, true);
    clones = 2;
}
void effect_fireshield_green::on_step() { run_schedule(*this, green_pillar); }

void effect_fireshield_red::on_create() {
    spell_effect::on_create();
    effect_sound("fle_flames", 5, 1, true);
    clones = 5;
}
void effect_fireshield_red::on_step() { run_schedule(*this, red_pillar); }

void effect_firevortex::on_create() {
    spell_effect::on_create();
    effect_sound("eff_focus", 5, 1, true);
    clones = 2;
}
void effect_firevortex::on_step() { run_schedule(*this, vortex); }

void effect_firespray::on_create() {
    spell_effect::on_create();
    // The spray is turned only here, so its blows keep this side even if the hero runs past it.
    // The slash and the hammer turn again as they creep.
    face_hero(*this);
    effect_sound(snd_fire, 5, 1, true);
}
void effect_firespray::on_step() { run_schedule(*this, spray); }

void effect_fireslash::on_create() {
    spell_effect::on_create();
    face_hero(*this);
    effect_sound(snd_fire, 5, 1, true);
}
void effect_fireslash::on_step() { run_schedule(*this, slash); }

void effect_firehammer::on_create() {
    spell_effect::on_create();
    face_hero(*this);
    effect_sound(snd_fire, 5, 1, true);
}
void effect_firehammer::on_step() { run_schedule(*this, hammer); }
// Whether or not the slash struck; its own striker, facing right.
void effect_firehammer::on_destroy() {
    const player_record* p = room_hero();
    if (!p) return;
    // This position is only a start: the head's follow row moves it to its place above the hero's
    // feet.
    auto* head = engine::instance_create_layer<effect_dragonhead>(p->x, p->y, effects_layer);
    head->my_damage = 1;
}

void effect_fire_column::on_create() {
    spell_effect::on_create();
    yield_to<effect_fire_column>(*this);
}
void effect_fire_column::on_step() { run_schedule(*this, column); }

void effect_fire_column_late::on_create() {
    spell_effect::on_create();
    yield_to<effect_fire_column>(*this);
}
void effect_fire_column_late::on_step() { run_schedule(*this, late_column); }

void effect_dragonhead::on_step() { run_schedule(*this, dragonhead); }
// It hovers 20 px over the hero's feet, not over his origin: his origin lies 32 px above his
// feet, and the bite it gives 24 px higher still passed over his head.
constexpr double dragonhead_over_feet = 20;
void effect_dragonhead::follow() {
    if (const player_record* p = room_hero()) {
        x = p->x;
        // With his feet at 300 his origin is at 268: the head hovers at 280 and bites at 256,
        // where hovering over the origin would bite at 244.
        y = p->bbox_bottom() - dragonhead_over_feet;
    }
}

void effect_dragonbreath_small::on_create() {
    spell_effect::on_create();
    image_alpha = 0;
    yield_to<effect_dragonbreath_small>(*this);
}
void effect_dragonbreath_small::on_step() { run_schedule(*this, breath); }

void effect_tornado_flame::on_create() {
    spell_effect::on_create();
    effect_sound("tornado", 5);
    active = false;
}
void effect_tornado_flame::on_step() { run_schedule(*this, tornado); }

void effect_meteors::on_step() { run_schedule(*this, meteors); }

}  // namespace game
