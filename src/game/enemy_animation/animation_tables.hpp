#pragma once
// The per-kind animation tables of the draw step: the movement animations, the blocking
// rules, and the hit and parried animations. Animation numbers are sprite numbers.
#include <span>

#include "game/enemies/enemy_record.hpp"
#include "game/enemy_animation/schedule.hpp"

namespace game {

inline constexpr int no_animation = -1;
// Kinds with a row in the movement and hit tables: every kind but the worm and 17, 28, 29.
inline constexpr int animated_kind_count = 61;

// Kinds whose animations come in two forms, chosen in every call.
enum animation_form : int {
    form_single = 0,
    form_dragon_flying = 1,   // `_alt` while `flying`
    form_king_phase = 2,      // `_alt` in the phases after the first; nothing while transforming
};

struct movement_row {
    enemy_kind kind = kind_skeleton;
    int idle = no_animation;
    int walk = no_animation;
    int rising = no_animation;
    int falling = no_animation;
    int idle_alt = no_animation;
    int walk_alt = no_animation;
    double loop_above = -1;      // a fall past this goes back to `loop_back`; -1 runs on
    double loop_back = 0;
    animation_form form = form_single;
};

enum combo_reset : int {
    combo_kept = 0,
    combo_reset_at_recovery = 1,
    combo_reset_always = 2,      // in every call of the stagger
};

enum hit_special : int {
    hit_special_none = 0,
    hit_special_dragon = 1,        // the recovery refills `charge_steps`
    hit_special_mirror_slide = 2,  // the recovery close to the hero starts the slide away
};

struct hit_row {
    enemy_kind kind = kind_skeleton;
    int hit = no_animation;
    double recovery = 2;         // the stagger ends in the first call above this position
    int hit_alt = no_animation;
    int parried = no_animation;  // none: the parried foe keeps the animation it had
    int parried_alt = no_animation;
    combo_reset combo = combo_kept;
    int entry_sound = -1;
    animation_form form = form_single;
    hit_special special = hit_special_none;
};

enum block_rule : int {
    block_shield = 0,         // a shield out front, down while striking or parried
    block_shield_spell = 1,   // blocks while its magic shield lasts
};

struct blocking_row {
    enemy_kind kind = kind_skeleton;
    block_rule rule = block_shield;
    int strike_animation = no_animation;
    sched::window strike{};
    int parried_animation = no_animation;
};

// Whether the foe shows the `_alt` animations of its kind's form now.
constexpr bool uses_alternate_form(animation_form form, const enemy_record& e) {
    switch (form) {
        case form_single: return false;
        case form_dragon_flying: return e.flying;
        case form_king_phase: return e.phase != 1;
    }
    return false;
}

std::span<const movement_row> movement_table();
std::span<const hit_row> hit_table();
std::span<const blocking_row> blocking_table();
// Null for a kind without a row.
const movement_row* movement_row_of(int kind);
const hit_row* hit_row_of(int kind);
const blocking_row* blocking_row_of(int kind);

}  // namespace game
