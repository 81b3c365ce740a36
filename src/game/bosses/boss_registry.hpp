#pragma once
// The boss registry: one row per boss object with every value the shared fight frame and the
// boss sword rule read. A boss object is its row plus what it adds of its own; adding a boss is
// adding its row here and its class beside the others.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "game/enemies/enemy_record.hpp"
#include "game/game_state/ids.hpp"

namespace game {

enum boss_id : int {
    boss_gurmathen,
    boss_durz,
    boss_reaper,
    boss_pigman,
    boss_wolfman,
    boss_flereghan,
    boss_dragon,
    boss_necro,
    boss_tanasvos,
    boss_mother,
    boss_magus,
    boss_pituthax,
    boss_puppeteer,
    boss_king,
    boss_ninja,
    boss_deathblade,
    boss_captain,
    boss_hunter_boss,
    boss_golem1,
    boss_golem2,
    boss_mirror,
    boss_count,
};

inline constexpr int no_npc_row = -1;
inline constexpr double no_latch = -1;

// What, besides its uniques row, must hold for the boss to stand in its room.
enum class boss_presence {
    row,                   // its row alone
    row_and_pedlar_change, // the pedlar has moved on
    row_and_pierre_done,   // Pierre's story has reached phase 3
    row_and_night,         // the world is at night
    made_by_slime,         // no test: only the slime's death makes it
};

// The global an aware boss raises; the arena walls and the camera's bar follow it.
enum class boss_fight_flag {
    boss,          // `boss`, with `boss_name` and `boss_instance`
    own_bar,       // none: the golems draw their own bars
    mirror_fight,  // `mirror_fight` instead of `boss`
};

enum class arena_wall_kind { none, force, gank, mirror };

// The sword rule: the enemy parent's rule with the blow divided (full), or that without the
// spread of aggression, the crown bonus and the sneak rule (standard).
enum class sword_rules { full, standard };

enum class boss_block { never, while_shielded, while_shielded_no_hit_stop };

// The spark of a blow on the boss, by its asset number: 356 bone white, 167 red, 75 sand.
enum class boss_hit_effect : int { white = 356, red = 167, sand = 75 };

struct boss_point {
    double x = 0, y = 0;
};

struct boss_row {
    boss_id id;
    std::string_view object;            // the class name rooms place
    std::string_view bar_name;          // "" for the bosses without a bar; the golems draw theirs
    std::string_view bar_name_last_phase;  // "" unless the name changes in the last phase
    enemy_kind kind;
    unique_id unique;
    int npc = no_npc_row;               // `npc_id` of a talking boss
    int music;                          // sound number of its looping track
    boss_presence present_when = boss_presence::row;
    boss_fight_flag fight_flag = boss_fight_flag::boss;

    // Talk: the phases whose conversation is forced within `forced_reach` px, and those forced at
    // any distance, one bit per phase; every talking boss also has the prompt within `prompt_reach`.
    std::uint32_t forced_phases = 0;
    std::uint32_t forced_anywhere = 0;
    double prompt_reach = 50;
    double forced_reach = 60;

    // Fight: the phase is 1 while health is above thresholds[0], 2 while above thresholds[1], and
    // so on (strict tests); `phase_count` 0 keeps the phase as creation left it.
    std::array<double, 3> thresholds{};
    int phase_count = 0;
    bool has_phase_field = true;        // false: creation leaves `phase` alone (dragon, golems)
    bool last_phase_scene = false;      // the lightning on first entering the last phase
    int first_pattern = 0;
    double latch_frame = no_latch;      // the death animation index the latch needs to pass

    // The sword rule. The divisor is `divisor_first` in the first cycle and `divisor_cycle_factor`
    // times `ng_cycle` from the second; from `per_hit_from_phase` on (0: never) a blow removes 1.
    sword_rules rules = sword_rules::standard;
    double divisor_first = 2;
    double divisor_cycle_factor = 1;
    int per_hit_from_phase = 0;
    double parried_base = 10;           // the parried bonus is this plus `player_level`
    bool guard_meter = true;            // the blow lowers `parry_health`
    double sneak_cost = 0;              // full rules: health an unaware boss loses as it wakes
    int plunge_iframes = 80;
    boss_block blocks = boss_block::never;
    boss_hit_effect hit_effect = boss_hit_effect::red;
    double hit_effect_dy = 0;

    // Arena walls, made at the first aware frame on "Instances_Effects".
    arena_wall_kind walls = arena_wall_kind::none;
    std::array<boss_point, 2> wall_at{};
    int wall_count = 0;
    double wall_yscale = 1;

    // At the latch, besides the row going false.
    int latch_page = 0;                 // narrative page; 0 none
    bool latch_narration = false;       // `load_narration` := true
    bool latch_save = false;
    bool latch_camera_to_hero = false;
    int latch_title_bg = -1;            // `title_bg_index`; -1 unchanged
    int latch_gate = -1;                // gate opened; -1 none

    // At destruction, besides the bar going off and the track fading.
    narration_story_id destroy_story = story_none;  // told when `load_narration` is true
    bool destroy_removes_walls = false;
    int destroy_gate = -1;
    bool has_particles = false;         // the two aftershock particle types are its to free

    bool talks() const { return npc != no_npc_row; }
    // Stands wherever his uniques row does: no rule of the story keeps him away at times.
    bool always_stands() const { return present_when == boss_presence::row; }
    bool forces_at(int phase) const { return phase >= 0 && phase < 32 && ((forced_phases >> phase) & 1u); }
    bool forces_anywhere_at(int phase) const {
        return phase >= 0 && phase < 32 && ((forced_anywhere >> phase) & 1u);
    }
};

// The class of the walls a row raises; nullptr for none.
const engine::class_info* arena_wall_class(arena_wall_kind kind);

const boss_row& boss_row_of(boss_id id);
std::span<const boss_row> boss_rows();

// The phase that `health` gives by the row's thresholds (1 when the row has none).
int boss_phase_for(const boss_row& r, double health);
// The health a sword blow of `damage` removes at `phase` in New Game+ cycle `cycle`.
double boss_sword_damage(const boss_row& r, int phase, int cycle, double damage);

}  // namespace game
