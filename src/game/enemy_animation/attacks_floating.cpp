// The kinds that float: the skullworm, the three wisps, the imp, the wraith, the chandelier
// and the froster. Their step applies no gravity, so every attack that must hold still zeroes
// the vertical speed too, in every call.
#include "engine/queries.hpp"
#include "game/enemies/effects/effect_parent.hpp"
#include "game/enemies/effects/projectiles.hpp"
#include "game/enemies/hitboxes.hpp"
#include "game/enemy_animation/attack_schedules.hpp"
#include "game/enemy_animation/draw_states.hpp"
#include "game/player/player_record.hpp"

namespace game::sched {
namespace {

// Nothing but the attack moves a floating foe while it attacks.
constexpr action_list still_vertically = {v_speed(0)};

// The heading of a shot: the way the shooter faces as it leaves.
double shot_heading(const enemy& e) { return e.my_direction == "left" ? 180 : 0; }

// ---- skullworm ----
constexpr window_row skullworm_strike[] = {
    {.when = between(2, 4), .does = {face_hero()}},
    {.when = between(3.5, 4.5), .does = {sound_one_of({13, 188, 217}, 4, 0.8)}},
    {.when = between(4.5, 5.5), .does = {hitbox<hitbox_flat>(10, 0, 1)}},
    {.when = above(9), .does = {end()}},
};
// The one stage names no pattern or combo step, and it has no every_call list, so this schedule
// itself leaves the vertical speed alone.
constexpr attack_stage skullworm_stages[] = {
    {.animation = 1431, .roll_catch = roll_catch_form::at_entry, .roll_catch_frame = 4, .rows = skullworm_strike},
};

// ---- wisps: one schedule, each with its own animation, bolt and bolt window ----
template <class B>
void wisp_bolt_fields(B& b, enemy& e) {
    // The heading is a double but can only be 180 or 0, so the cast to int loses nothing.
    b.bolt_dir = static_cast<int>(shot_heading(e));
    // The bolt keeps the shooter's address, not a copy of it.
    b.my_parent = &e;
    b.my_damage = 1;
}
// The bolt type picks its own instance of the field filler. Both are template arguments, so the
// action can be built at compile time and put in a constexpr table.
template <class B>
constexpr action wisp_bolt() {
    return effect<B, &wisp_bolt_fields<B>>(ahead(10, 0));
}
// Returns a std::array because a function can't return a plain array by value. Only the middle row
// varies. A bolt window has to open before frame 9 is passed, or the closing row ends the attack
// first.
constexpr std::array<window_row, 3> wisp_rows(window bolt_window, action bolt) {
    return {{
        {.when = between(2, 4), .does = {face_hero()}},
        {.when = bolt_window, .does = {bolt}},
        {.when = above(9), .does = {end()}},
    }};
}
constexpr auto wisp_earth_rows = wisp_rows(exactly(6), wisp_bolt<effect_earth_bolt>());
constexpr auto wisp_water_rows = wisp_rows(exactly(6), wisp_bolt<effect_water_bolt>());
// The window is half open: 6 and 6.1 fire, 6.2 does not. This wisp's attack may begin at a
// fractional frame, so its frames need not land on 6 exactly as the other two expect.
constexpr auto wisp_air_rows = wisp_rows(at_least(6) && below(6.2), wisp_bolt<effect_air_bolt>());

// A caught roll enters at frame 4, the far edge of the facing window, with the bolt at 6 still to
// come.
constexpr attack_stage wisp_earth_stages[] = {
    {.animation = 1543, .roll_catch = roll_catch_form::at_entry, .roll_catch_frame = 4,
     .every_call = still_vertically, .rows = wisp_earth_rows},
};
// Keeps the earth wisp's timing, so only the animation and the rows' bolt type differ.
constexpr attack_stage wisp_water_stages[] = {
    {.animation = 1547, .roll_catch = roll_catch_form::at_entry, .roll_catch_frame = 4,
     .every_call = still_vertically, .rows = wisp_water_rows},
};
// The air wisp's attack runs on from where its last animation had reached.
constexpr attack_stage wisp_air_stages[] = {
    {.animation = 1409, .keeps_position = true, .roll_catch = roll_catch_form::cleared,
     .every_call = still_vertically, .rows = wisp_air_rows},
};

// ---- imp ----
constexpr int imp_attack = 1537;

// A roll catch enters the attack where the last animation had reached; otherwise the
// schedule's own entry starts it at frame 0.
bool imp_roll_catch(enemy& e) {
    // Stands ahead of the early returns so that it happens on each path. The imp's stage has no
    // every_call list, so this is what holds it still.
    e.v_speed = 0;
    // True lets the schedule carry on with this call, including its own entry into the attack.
    if (!e.roll_catch) return true;
    // Cleared before the animation is compared, so the catch is used up even when the attack is
    // already playing.
    e.roll_catch = false;
    if (e.my_animation == imp_attack) return true;
    // Only the animation changes here and the frame is left as it was. On the next call the
    // animation already matches, so the schedule sees no new entry and does not wind it back to 0.
    e.my_animation = imp_attack;
    return false;
}

// Turning stops at 4, the frame on which the missile leaves, so the shot takes the heading of the
// last turn. The lambda captures nothing, which lets it stand as a template argument.
constexpr window_row imp_shot[] = {
    {.when = between(2, 4), .does = {face_hero()}},
    {.when = exactly(4), .does = {effect<effect_imp_missile, [](effect_imp_missile& m, enemy& e) {
                                      m.direction = shot_heading(e);
                                      m.my_parent = &e;
                                      m.my_damage = 1;
                                  }>(ahead(10, 0))}},
    {.when = above(9), .does = {end()}},
};
// No every_call list is needed here, since imp_roll_catch zeroes the vertical speed.
constexpr attack_stage imp_stages[] = {{.animation = imp_attack, .rows = imp_shot}};

// ---- wraith: slash, cut and counter, chained by pattern ----
constexpr window_row wraith_slash_blows[] = {
    {.when = between(0.5, 2.5), .does = {face_hero()}},
    {.when = between(5.5, 6.5), .does = {sound(214, 4, 0.8), hitbox<hitbox_skeleton>(35, 10, 1)}},
};
// The blow tables carry no closing row. The tables below copy their rows by index and add an
// ending of their own, so a row added here has to be copied there as well.
constexpr window_row wraith_cut_blows[] = {
    {.when = between(1.5, 2.5), .does = {face_hero()}},
    {.when = between(4.5, 5.5), .does = {sound(40, 4, 0.8), hitbox<hitbox_cultist>(40, 0, 1)}},
};
// The counter's guard (4 to 12) is the wraith's own sword-hit handler; its strike follows.
constexpr window_row wraith_counter_blows[] = {
    {.when = between(1.5, 11.5), .does = {face_hero()}},
    {.when = between(13.5, 14.5), .does = {sound(79, 4, 0.8), hitbox<hitbox_cultist>(40, 15, 1)}},
};
// Shared by patterns 1 and 2: it only moves to step 1, and the pattern then decides which form of
// the cut follows.
constexpr window_row wraith_slash_on[] = {wraith_slash_blows[0], wraith_slash_blows[1],
                                          {.when = above(10), .does = {set_combo_step(1)}}};
// The cut as a middle blow, used by pattern 1 alone, where step 2 is the counter.
constexpr window_row wraith_cut_on[] = {wraith_cut_blows[0], wraith_cut_blows[1],
                                        {.when = above(9), .does = {set_combo_step(2)}}};
// The same cut as a last blow. Pattern 2 and the caught roll both end with it.
constexpr window_row wraith_cut_last[] = {wraith_cut_blows[0], wraith_cut_blows[1],
                                          {.when = above(9), .does = {end_combo_reset()}}};
// Closes pattern 1 and is also the whole of pattern 3. Resetting the combo on the way out lets the
// next pattern begin at step 0.
constexpr window_row wraith_counter_last[] = {wraith_counter_blows[0], wraith_counter_blows[1],
                                              {.when = above(21), .does = {end_combo_reset()}}};

// Pattern 1 runs slash, cut, counter; pattern 2 stops after the cut; pattern 3 is the counter
// alone. Each step number written by a closing row must have a stage under the same pattern:
// pattern 2 has no step 2, so its cut has to be the ending form.
constexpr attack_stage wraith_stages[] = {
    {.pattern = 1, .combo_step = 0, .animation = 1028, .every_call = still_vertically, .rows = wraith_slash_on},
    {.pattern = 1, .combo_step = 1, .animation = 1388, .every_call = still_vertically, .rows = wraith_cut_on},
    {.pattern = 1, .combo_step = 2, .animation = 45, .every_call = still_vertically, .rows = wraith_counter_last},
    {.pattern = 2, .combo_step = 0, .animation = 1028, .every_call = still_vertically, .rows = wraith_slash_on},
    {.pattern = 2, .combo_step = 1, .animation = 1388, .every_call = still_vertically, .rows = wraith_cut_last},
    {.pattern = 3, .animation = 45, .every_call = still_vertically, .rows = wraith_counter_last},
};
// Frame 2 lies inside the cut's 1.5 to 2.5 facing window, so the wraith can still turn to the hero
// before striking at 4.5.
constexpr attack_stage wraith_catch_stages[] = {
    {.animation = 1388, .start_frame = 2, .every_call = still_vertically, .rows = wraith_cut_last},
};

// ---- chandelier ----
void fire_bolt_fields(effect_fire_bolt_h& b, enemy& e) {
    b.my_parent = &e;
    b.my_damage = 1;
    // Read when the bolt is made. No row turns the chandelier after frame 1.5, so the bolts of
    // frames 6 and 8 leave on the same heading unless something outside the table turns it.
    b.direction = shot_heading(e);
}
// Both bolts go on the chandelier's own layer.
constexpr window_row chandelier_bolts[] = {
    {.when = between(0.5, 1.5), .does = {face_hero()}},
    {.when = exactly(6), .does = {own_layer_effect<effect_fire_bolt_h, &fire_bolt_fields>(ahead(42, 13))}},
    {.when = exactly(8), .does = {own_layer_effect<effect_fire_bolt_h, &fire_bolt_fields>(ahead(58, -6))}},
    {.when = above(20), .does = {end_combo_reset()}},
};
// There is no facing row, and none is needed: the bolt starts 60 px straight above with no
// sideways offset, and its heading ignores the facing.
constexpr window_row chandelier_homing[] = {
    {.when = between(26.5, 27),
     .does = {own_layer_effect<effect_fire_bolt_homing, [](effect_fire_bolt_homing& b, enemy& e) {
         b.my_parent = &e;
         b.my_damage = 1;
         // A vertical start, since 0 and 180 are the two sideways headings.
         b.direction = 90;
     }>(ahead(0, -60))}},
    {.when = above(33), .does = {end_combo_reset()}},
};
constexpr attack_stage chandelier_stages[] = {
    {.pattern = 1, .animation = 870, .every_call = still_vertically, .rows = chandelier_bolts},
    {.pattern = 2, .animation = 571, .every_call = still_vertically, .rows = chandelier_homing},
};

// ---- froster ----
bool hero_in_range(const enemy& e) {
    // Null when there is no hero, which counts as out of range.
    const player_record* h = room_hero();
    // Measures the gap between the two boxes, not between their centres. A gap equal to my_range
    // still counts as in range.
    return h && engine::box_gap(e.bbox(), h->bbox()) <= e.my_range;
}
// The exact opposite of hero_in_range, so of two closing rows with the same window one applies and
// the other does not. With no hero this one is true and the combination ends.
bool hero_out_of_range(const enemy& e) { return !hero_in_range(e); }

// The blow lands on both sides, 50 px ahead and 25 px behind. Past frame 10 the range decides:
// step 1 if the hero is near, otherwise the attack ends and a pending roll catch is dropped.
constexpr window_row froster_first[] = {
    {.when = between(0, 4), .does = {face_hero()}},
    {.when = between(5.5, 6.5),
     .does = {sound(40, 4, 0.8), hitbox<hitbox_cultist>(50, 0, 1), hitbox<hitbox_skeleton>(-25, 0, 1)}},
    {.when = above(10), .does = {set_combo_step(1)}, .also = &hero_in_range},
    {.when = above(10), .does = {end_combo_reset(), clear_roll_catch()}, .also = &hero_out_of_range},
};
// Kept as one row because the combination's second blow and the caught-roll answer both use it.
constexpr window_row froster_second_blow = {.when = between(5, 5.5),
                                            .does = {sound(214, 4, 0.8), hitbox<hitbox_skeleton>(40, 0, 1)}};
// The range is asked again here, so a hero who stayed for the first blow can still break the chain
// by leaving before the second ends.
constexpr window_row froster_second[] = {
    {.when = between(0, 4), .does = {face_hero()}},
    froster_second_blow,
    {.when = above(9), .does = {set_combo_step(2)}, .also = &hero_in_range},
    {.when = above(9), .does = {end_combo_reset(), clear_roll_catch()}, .also = &hero_out_of_range},
};
// The last link has nothing to go on to, so it ends without asking the range.
constexpr window_row froster_third[] = {
    {.when = between(0, 4), .does = {face_hero()}},
    {.when = between(5, 5.5), .does = {sound(79, 4, 0.8), hitbox<hitbox_cultist>(50, 0, 1)}},
    {.when = above(9), .does = {end_combo_reset()}},
};
// The dash floats through walls: each call moves it on and strikes 25 px ahead of where it lands.
constexpr window_row froster_dash[] = {
    {.when = between(0, 9), .does = {face_hero()}},
    {.when = at_least(2) && below(2.5), .does = {sound(61, 7, 0.8)}},
    {.when = between(10, 13),
     .does = {particles(&particle_globals::part_sys_fade, &particle_globals::part_mana, 10, ahead(0, 0)),
              sound(214, 4, 0.8), move_ahead(10), hitbox<hitbox_skeleton>(25, 0, 1)}},
    {.when = above(16), .does = {end_combo_reset()}},
};
// Plays the second blow's animation, but reaches 50 px instead of 40, so it can't reuse
// froster_second_blow.
constexpr window_row froster_single[] = {
    {.when = between(0, 4), .does = {face_hero()}},
    {.when = between(5, 5.5), .does = {sound(214, 4, 0.8), hitbox<hitbox_skeleton>(50, 0, 1)}},
    {.when = above(9), .does = {end_combo_reset()}},
};
// The second blow without its range test: it ends whether or not the hero is near, and clears the
// roll catch as it does.
constexpr window_row froster_catch[] = {
    {.when = between(0, 4), .does = {face_hero()}},
    froster_second_blow,
    {.when = above(9), .does = {end_combo_reset(), clear_roll_catch()}},
};
// Only pattern 1 is a chain, and its rows write steps 1 and 2. Patterns 2 and 3 are single stages
// and name no step.
constexpr attack_stage froster_stages[] = {
    {.pattern = 1, .combo_step = 0, .animation = 263, .every_call = still_vertically, .rows = froster_first},
    {.pattern = 1, .combo_step = 1, .animation = 1352, .every_call = still_vertically, .rows = froster_second},
    {.pattern = 1, .combo_step = 2, .animation = 817, .every_call = still_vertically, .rows = froster_third},
    {.pattern = 2, .animation = 1385, .every_call = still_vertically, .rows = froster_dash},
    {.pattern = 3, .animation = 1352, .every_call = still_vertically, .rows = froster_single},
};
// Entering at 3 leaves the end of the 0 to 4 facing window for a turn, then the blow at 5.
constexpr attack_stage froster_catch_stages[] = {
    {.animation = 1352, .start_frame = 3, .every_call = still_vertically, .rows = froster_catch},
};

}  // namespace

constexpr kind_attacks skullworm_attacks{.kind = kind_skullworm, .stages = skullworm_stages};
constexpr kind_attacks wisp_earth_attacks{.kind = kind_wisp_earth, .stages = wisp_earth_stages};
constexpr kind_attacks wisp_water_attacks{.kind = kind_wisp_water, .stages = wisp_water_stages};
constexpr kind_attacks wisp_air_attacks{.kind = kind_wisp_air, .stages = wisp_air_stages};
// The before hook handles the catch, so the imp needs no catch stages of its own.
constexpr kind_attacks imp_attacks{.kind = kind_imp, .stages = imp_stages, .before = &imp_roll_catch};
constexpr kind_attacks wraith_attacks{
    .kind = kind_wraith, .stages = wraith_stages, .roll_catch_stages = wraith_catch_stages};
// A roll catch costs the chandelier one call and forces nothing.
constexpr kind_attacks chandelier_attacks{.kind = kind_chandelier, .stages = chandelier_stages, .catch_first = true};
constexpr kind_attacks froster_attacks{
    .kind = kind_froster, .stages = froster_stages, .roll_catch_stages = froster_catch_stages};

}  // namespace game::sched
