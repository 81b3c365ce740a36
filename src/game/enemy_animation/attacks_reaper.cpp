// The Soul Reaper: two scythe cuts and five spells cast at the hero from one casting frame.
// It has no answer to a roll: the chosen pattern plays from its start. It attacks again
// sooner than its timer says, and after the tornado later.
#include "game/enemies/effects/bombs.hpp"
#include "game/enemies/effects/lightning_spells.hpp"
#include "game/enemies/effects/timed_spells.hpp"
#include "game/enemies/hitboxes.hpp"
#include "game/enemy_animation/attack_schedules.hpp"

namespace game::sched {
namespace {

inline constexpr int reaper_cut = 770, reaper_glide = 1379, reaper_cast = 69;

constexpr action cut_sound = sound_one_of({123, 91, 147, 211, 14, 84}, 4, 0.8);
constexpr action cut_blow = hitbox<hitbox_cultist>(40, 10, 1);

constexpr window_row cut_rows[] = {
    {.when = between(0, 3), .does = {face_hero()}},
    {.when = at_least(6) && below(6.5), .does = {cut_sound, cut_blow}},
    {.when = above(9), .does = {end_combo_reset(), hook(&attack_again_in<30>)}},
};
// Untouchable until 17 and gliding from 6 to 12, through walls.
constexpr window_row glide_rows[] = {
    {.when = below(17), .does = {iframes(10)}},
    {.when = between(0, 16), .does = {face_hero()}},
    {.when = at_least(6) && below(12), .does = {move_ahead(4)}},
    {.when = at_least(19) && below(19.5), .does = {cut_sound, cut_blow}},
    {.when = above(22), .does = {end_combo_reset(), hook(&attack_again_in<30>)}},
};

// The casting frame with the pattern's spell.
template <class Spell, place at, int next_attack = 30>
constexpr window_row spell_rows[] = {
    {.when = between(0, 3), .does = {face_hero()}},
    {.when = at_least(6) && below(6.1), .does = {effect<Spell, cast_by>(at)}},
    {.when = above(7), .does = {end_combo_reset(), hook(&attack_again_in<next_attack>)}},
};

constexpr attack_stage reaper_stages[] = {
    {.pattern = 1, .animation = reaper_cut, .rows = cut_rows},
    {.pattern = 2, .animation = reaper_glide, .rows = glide_rows},
    {.pattern = 3, .animation = reaper_cast, .rows = spell_rows<effect_red_slaughter, at_hero()>},
    {.pattern = 4, .animation = reaper_cast, .rows = spell_rows<effect_lighthand, at_hero()>},
    {.pattern = 5, .animation = reaper_cast, .rows = spell_rows<effect_lightning_arrow, at_hero_feet()>},
    // The tornado starts from the reaper itself and drifts to the hero.
    {.pattern = 6, .animation = reaper_cast, .rows = spell_rows<effect_tornado_confuse, ahead(0, 0), 100>},
    {.pattern = 7, .animation = reaper_cast, .rows = spell_rows<effect_raijin, at_hero_feet()>},
};

}  // namespace

constexpr kind_attacks reaper_attacks{.kind = kind_reaper, .stages = reaper_stages};

}  // namespace game::sched
