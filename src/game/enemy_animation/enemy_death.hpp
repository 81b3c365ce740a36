#pragma once
// The dying state of the draw step: the death animation played once, its rewards paid on the
// entry frame, then a stream of experience motes, the death sound, the smoke, and the removal
// after the last image. The forty ordinary kinds share one template that differs only in the
// numbers of their row; a few add an extra (sinking, a red glow, an explosion, kobolds that
// flee, a story phase, the slime that becomes the demon).
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/instance.hpp"
#include "game/enemies/enemy_record.hpp"

namespace game {

class enemy;

// A window of the animation position, as a death step tests it.
struct death_window {
    enum class test : std::uint8_t {
        never,
        between,        // (a–b): strictly between
        equal,          // =a
        above,          // >a
        below,          // <a
        from_until,     // ≥a and <b
    };
    test kind = test::never;
    double a = 0, b = 0;
    constexpr bool holds(double p) const {
        switch (kind) {
            case test::never: return false;
            case test::between: return p > a && p < b;
            case test::equal: return p == a;
            case test::above: return p > a;
            case test::below: return p < a;
            case test::from_until: return p >= a && p < b;
        }
        return false;
    }
};

// A death sound: by name, or by its number in the sound manifest when it has no name here.
struct death_sound {
    std::string_view name;
    int number = -1;
    int priority = 9;
    constexpr bool none() const { return name.empty() && number < 0; }
};

enum class death_smoke : std::uint8_t {
    pair,           // a puff 24 px either side of the body on its feet line
    single,         // one puff under the body (the floating kinds)
};

// What a kind adds to the template.
enum class death_extra : std::uint8_t {
    none,
    explosion,          // the skullworm's harmful blast at =8
    burst,              // the minotaur's blast at =11
    parting_burst,      // the froster's last short-lived blow
    alpha_kobold,       // an alpha's death turns every kobold coward
    story_phase,        // a talking grey cultist moves on to its defeat conversation
    spell_reset,        // the red mage's shield ends
    spell_reset_illusion,  // the blue mage's shield and illusion end
    rebirth,            // the slime becomes the demon past its last image
};

struct death_row {
    enemy_kind kind = kind_skeleton;
    int animation = -1;             // the death animation (sprite number)
    death_sound entry_sound{};      // played on the entry frame
    death_sound sound{};            // played in `sound_window`
    death_window sound_window{};
    death_sound sound_2{};          // a second sound in a window of its own
    death_window sound_window_2{};
    death_window smoke{};
    death_smoke smoke_form = death_smoke::pair;
    double end = 0;                 // removed on the first frame whose position is past it
    double sinking = 0;             // px per dying frame
    bool red_glow = false;
    bool rewards = true;            // experience, orbs and motes
    death_extra extra = death_extra::none;
};

// The row of a kind with the ordinary death, or null (the bosses, the worm, kinds without a row).
const death_row* death_row_of(int kind);
// Every row, in kind order.
std::span<const death_row> death_rows();

// The classes a death creates by name while they are not part of the game (the demon
// `flereghan`): a test may put a stand-in of its own under such a name; null takes it away.
void set_death_stand_in(std::string_view name, const engine::class_info* cls);

// The dying state, called by the draw step on every unpaused frame while `my_state` is
// `enemy_dying`, in place of the state's case: the head that stills the foe (every kind), then
// the kind's ordinary death when it has one. A boss's own death follows the head from its caller.
void enemy_draw_dying(enemy& e);

// The pieces the boss deaths share with the ordinary one.
// Stills a dying foe: no speed, no jump, move, cancel, attack or stagger.
void enemy_dying_head(enemy_record& e);
// The entry's rewards and the motes are the drops' own (enemy_drop_rewards, enemy_drop_xp_mote).
// The smoke: a pair of puffs on the feet line, or a single one under the body.
void enemy_death_smoke(enemy_record& e, death_smoke form);
// The sound rule: started once at `priority` with the effects volume times `gain`, unless it
// is already playing.
void enemy_death_sound(const death_sound& s, double gain = 1);

}  // namespace game
