#pragma once
// Frame schedules of the timed spells: what a spell does on which of its own animation frames,
// written as a table of rows that one function runs on every step.
//
// How a spell's schedule is written: a `constexpr schedule_row name[] = {...};` in the spell's
// .cpp, one row per line, in the order the actions must happen within a step, and the spell's
// step handler calls `run_schedule(*this, name)`. Each row is a frame test (`.when`) and one
// action (`.what`):
//   .when      every_step(), at(n) (the frame equals n), between(a, b) (a < f < b),
//              from_to(a, b) (a <= f < b), past(n) (f > n), below(n) (f < n)
//   .what      own_pause   animation speed 1, or 0 while paused (runs paused or not)
//              hitbox      an enemy hitbox of class `.hitbox = hitbox_of<T>` at the spell's
//                          position + (`.dx`, `.dy`), on the spell's layer; `.mirrored` turns
//                          `.dx` and the hitbox with the spell's facing; `.credit_caster` makes
//                          the spell's `my_parent` the striker (else the hitbox is its own);
//                          `.spell_damage` hands on the spell's `my_damage` (else `.damage`);
//                          `.life` above 0 replaces the class's life; `.width` scales it;
//                          `.from_bottom` measures `.dy` from the spell's bottom edge
//              sound       starts `.sound` at `.priority`, gain effects volume x `.gain`
//              sound_once  the same unless that sound is already playing
//              nudge n     `cam_yoffset` = `.amount` (negative raises the view)
//              shake, tilt `cam_shake_life`, `cam_angle_life` = `.amount`; shake_add adds it
//              end         removes the spell; the rest of the step's rows still run
//              call        the spell's own action `.call` (see `as_spell`)
//   .paused_too  the row also runs while the game is paused; every other row runs only on
//              unpaused steps, so a paused step does only the "paused or not" rows.
// Frames are the spell's `image_index` as the row reads it; = n tests allow a tiny tolerance.
#include <cstdint>
#include <span>

#include "engine/fields.hpp"
#include "engine/instance.hpp"
#include "engine/runtime.hpp"
#include "game/enemies/effects/effect_parent.hpp"
#include "game/enemies/hitboxes.hpp"

namespace game {

// A spell: an effect that credits its blows to a caster.
class spell_effect : public effect_parent {
public:
    REDCAPE_OBJECT(spell_effect, effect_parent)
    engine::handle<engine::instance> my_parent;   // the caster; the spell itself until set
    double my_damage = 1;
    REDCAPE_FIELDS(my_parent, my_damage)

    void on_create() override { my_parent = this; }
    // +1 facing right, -1 facing left, from the horizontal scale.
    double facing() const { return image_xscale < 0 ? -1 : 1; }
};

enum class frame_test_kind : std::uint8_t { always, at, open, half_open, past, below };

struct frame_test {
    frame_test_kind kind = frame_test_kind::always;
    double a = 0, b = 0;
    bool holds(double f) const;
};
constexpr frame_test every_step() { return {}; }
constexpr frame_test at(double n) { return {frame_test_kind::at, n, n}; }
constexpr frame_test between(double a, double b) { return {frame_test_kind::open, a, b}; }
constexpr frame_test from_to(double a, double b) { return {frame_test_kind::half_open, a, b}; }
constexpr frame_test past(double n) { return {frame_test_kind::past, n, n}; }
constexpr frame_test below(double n) { return {frame_test_kind::below, n, n}; }

enum class spell_act : std::uint8_t { own_pause, hitbox, sound, sound_once, nudge, shake, shake_add, tilt, end, call };

using hitbox_maker = enemy_hitbox* (*)(const engine::instance& spell, double x, double y);
template <class T>
enemy_hitbox* hitbox_of(const engine::instance& spell, double x, double y) {
    return engine::instance_create<T>(spell, x, y);
}

using spell_call = void (*)(spell_effect&);
// A member function of the spell's own class as a row's `.call`.
template <class E, void (E::*F)()>
void as_spell(spell_effect& s) {
    (static_cast<E&>(s).*F)();
}
// Calls several spells share: fully visible, and settled where it stands (`effect_settle`).
inline void show_spell(spell_effect& s) { s.image_alpha = 1; }
inline void settle_spell(spell_effect& s) { effect_settle(s); }

struct schedule_row {
    frame_test when;
    spell_act what = spell_act::call;
    bool paused_too = false;
    // hitbox
    hitbox_maker hitbox = nullptr;
    double dx = 0, dy = 0;
    bool from_bottom = false;
    bool mirrored = false;
    bool credit_caster = false;
    bool spell_damage = false;
    double damage = 1;
    int life = 0;
    double width = 1;
    // sound
    const char* sound = nullptr;
    int priority = 5;
    double gain = 1;
    // camera
    double amount = 0;
    // call
    spell_call call = nullptr;
};

// One step of the spell's schedule.
void run_schedule(spell_effect& self, std::span<const schedule_row> rows);

}  // namespace game
