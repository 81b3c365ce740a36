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

// How the death tables write their windows and sounds.
namespace death_notation {
using test = death_window::test;
constexpr death_window between(double a, double b) { return {test::between, a, b}; }
constexpr death_window at(double n) { return {test::equal, n, 0}; }
constexpr death_window above(double n) { return {test::above, n, 0}; }
constexpr death_window below(double n) { return {test::below, n, 0}; }
constexpr death_window from_until(double a, double b) { return {test::from_until, a, b}; }
constexpr death_sound named(std::string_view n, int priority = 9) { return {n, -1, priority}; }
constexpr death_sound number(int n) { return {{}, n, 9}; }
}  // namespace death_notation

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

// The class a death creates by name, the demon the slime becomes: a test may put a stand-in of
// its own under such a name; null takes it away.
inline constexpr std::string_view rebirth_class = "flereghan";
void set_death_stand_in(std::string_view name, const engine::class_info* cls);

// The dying state, called by the draw step on every unpaused frame while `my_state` is
// `enemy_dying`, in place of the state's case: the head that stills the foe (every kind), then
// the kind's ordinary death when it has one, else the boss's death.
void enemy_draw_dying(enemy& e);

// ---- boss deaths ----
// A boss's death holds the hero out of play: the camera on the boss, no input, the rewards,
// then a 400-frame countdown with the animation held and explosions over the body, then the
// rest of the animation, and the camera and the controls handed back as the boss goes.

inline constexpr int boss_countdown = 400;

// Whether the countdown value `d`, just reached, bursts an explosion. From 400 that is 19
// explosions: steps 50, 100, 130 ... 330, then five in a row at 20 down to 16.
constexpr bool boss_explosion_at(int d) {
    if (d > 400) return d % 60 == 0;
    if (d > 300) return d % 50 == 0;
    if (d > 200) return d % 30 == 0;
    if (d > 100) return d % 20 == 0;
    if (d > 60) return d % 10 == 0;
    return d >= 16 && d <= 20;
}

enum class boss_camera : std::uint8_t {
    entry,          // turned on the boss at the entry
    countdown,      // turned on it, with its forced talk freed, on each countdown step
};
enum class boss_motes : std::uint8_t {
    a,              // one a countdown step, with the experience system on
    b,              // one every later frame with it on, and one a countdown step even with it off
};
enum class boss_smoke : std::uint8_t { none, pair, triple };
enum class boss_extra : std::uint8_t {
    none,
    experience_system,  // Gurmathen switches the experience system on
    rockfall_ends,      // the Pigman's rocks stop with it
    golem,              // the first golem to fall dies plainly and leaves the other final
    sinks_to_floor,     // the flying dragon comes down to its arena floor
    portal,             // Pituthax leaves its portal with its cry
    hero_idle,          // the hero waits in his idle pose, not the victory pose
};

struct boss_death_row {
    enemy_kind kind = kind_gurmathen;
    int animation = -1;                 // the death animation, held during the countdown
    std::string_view achievement;       // empty: none
    int recall = 0;                     // 0: none
    int banner = 0;                     // 0: none
    int hero_iframes = 450;
    boss_camera camera = boss_camera::entry;
    boss_motes motes = boss_motes::b;
    death_sound sound{};
    death_window sound_window{};
    death_sound sound_2{};
    death_window sound_window_2{};
    death_window smoke{};
    boss_smoke smoke_form = boss_smoke::pair;
    double end = 0;                     // removed on the first frame past it
    bool guard = false;                 // the hero takes his guard stance as the boss goes
    boss_extra extra = boss_extra::none;
    bool flying = false;                // the dragon's row for its air form
};

// The template row of a boss with the plain boss death (the dragon's by its form), or null.
const boss_death_row* boss_death_row_of(const enemy_record& e);
std::span<const boss_death_row> boss_death_rows();

// The talking bosses' deaths halt at a hold until their after-fight talk is over.
enum class talk_hold : std::uint8_t {
    frozen,         // past its end it stays for good; its own object removes it
    at_image,       // stands on an image until the talk is over, then plays out
    by_phase,       // past its end its story phase says what happens
    counter,        // the hold is the countdown's end; its idle plays on meanwhile
};

struct talking_death_row {
    enemy_kind kind = kind_necro;
    int animation = -1;
    std::string_view achievement;
    int recall = 0;
    int banner = 0;
    bool opaque = false;                // ends the invisibility its fight may leave on
    death_sound sound{};
    death_window sound_window{};
    death_window smoke{};
    talk_hold hold = talk_hold::frozen;
    double hold_at = 0;                 // the image it stands on (`at_image`)
    double end = 0;
};

const talking_death_row* talking_death_row_of(int kind);
std::span<const talking_death_row> talking_death_rows();

// The boss deaths, after the head: true when the kind has one.
bool enemy_boss_death(enemy& e);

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
