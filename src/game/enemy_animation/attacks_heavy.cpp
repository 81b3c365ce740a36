// The heavy melee kinds: the ogre, the minotaur, the satyr and the beatler. Big single blows
// and chains of two or three; every blow is a melee hitbox of damage 1.
#include "engine/queries.hpp"
#include "game/enemies/hitboxes.hpp"
#include "game/enemy_animation/attack_schedules.hpp"
#include "game/player/player_record.hpp"

namespace game::sched {
namespace {

// ---- ogre ----

inline constexpr int ogre_big_swing = 1506, ogre_quick_blow = 383, ogre_flat_blow = 747;

// There is no facing row, so the swing goes the way the ogre already faces. The catch enters at 9,
// a frame and a half before the blow opens.
constexpr window_row ogre_catch_rows[] = {
    {.when = between(10.5, 11.5), .does = {strike_sound(), hitbox<hitbox_skeleton>(50, 0, 1)}},
    {.when = above(14), .does = {end_combo_reset()}},
};
// The catch leaves `pattern` 0 behind it; the next attack plays what the step draws.
constexpr attack_stage ogre_catch[] = {
    {.animation = ogre_big_swing, .start_frame = 9, .every_call = {set_pattern(0)}, .rows = ogre_catch_rows},
};

// The feint: the big swing's wind-up, played back to its start, then the quick blow entered
// part-way through.
constexpr window_row ogre_windup_rows[] = {
    {.when = between(0.5, 1.5), .does = {face_hero()}},
    {.when = above(5), .does = {jump_to_frame(5), set_combo_step(1)}},
};
// The wind-up leaves the frame at 5 and this stage runs it backwards, through 4, 3 and 2, until it
// drops below 1 and the quick blow takes over.
constexpr window_row ogre_reverse_rows[] = {
    {.when = below(1), .does = {set_combo_step(2)}},
};
// The stage enters at 6, right where the first window opens, so the sound and the turn come at
// once. The blow follows from 9.5.
constexpr window_row ogre_feint_blow_rows[] = {
    {.when = between(6, 7.5), .does = {sound(229, 8, 1), face_hero()}},
    {.when = between(9.5, 10.5), .does = {strike_sound(), hitbox<hitbox_skeleton>(40, 0, 1)}},
    {.when = above(13), .does = {end_combo_reset()}},
};
// The same blow as the catch, but played from the start. Facing is fixed after 2.5, eight frames
// before the hit.
constexpr window_row ogre_big_swing_rows[] = {
    {.when = between(1.5, 2.5), .does = {face_hero()}},
    {.when = between(10.5, 11.5), .does = {strike_sound(), hitbox<hitbox_skeleton>(50, 0, 1)}},
    {.when = above(14), .does = {end_combo_reset()}},
};
// The feint's quick blow played in full from its start, with an early turn at 2.5 to 3.5 in place
// of the late one. It moves on without asking where the hero is.
constexpr window_row ogre_chain_first_rows[] = {
    {.when = between(2.5, 3.5), .does = {sound(229, 8, 1), face_hero()}},
    {.when = between(9.5, 10.5), .does = {strike_sound(), hitbox<hitbox_skeleton>(40, 0, 1)}},
    {.when = above(13), .does = {set_combo_step(1)}},
};
// The big swing again, as a middle link: past 14 it writes step 2 where the single swing would
// end.
constexpr window_row ogre_chain_second_rows[] = {
    {.when = between(0.5, 1.5), .does = {face_hero()}},
    {.when = between(10.5, 11.5), .does = {strike_sound(), hitbox<hitbox_skeleton>(50, 0, 1)}},
    {.when = above(14), .does = {set_combo_step(2)}},
};
// The widest reach of the ogre's blows, 80 px ahead, and the close of the chain.
constexpr window_row ogre_chain_last_rows[] = {
    {.when = between(1.5, 2.5), .does = {face_hero()}},
    {.when = between(7.5, 8.5), .does = {strike_sound(), hitbox<hitbox_enemy_air_flat>(80, 0, 1)}},
    {.when = above(10), .does = {end_combo_reset()}},
};

// Pattern 1 uses its steps as phases of one feint, not as three blows: only step 2 strikes. Step 1
// turns the animation speed to -1, so step 2 has to set it back to 1 or the quick blow would run
// backwards from frame 6.
constexpr attack_stage ogre_stages[] = {
    {.pattern = 1, .combo_step = 0, .animation = ogre_big_swing, .rows = ogre_windup_rows},
    // Same animation: no entry, only the backward run.
    {.pattern = 1, .combo_step = 1, .animation = ogre_big_swing, .every_call = {animation_speed(-1)},
     .rows = ogre_reverse_rows},
    {.pattern = 1, .combo_step = 2, .animation = ogre_quick_blow, .start_frame = 6,
     .every_call = {animation_speed(1)}, .rows = ogre_feint_blow_rows},
    {.pattern = 2, .animation = ogre_big_swing, .rows = ogre_big_swing_rows},
    {.pattern = 3, .combo_step = 0, .animation = ogre_quick_blow, .rows = ogre_chain_first_rows},
    {.pattern = 3, .combo_step = 1, .animation = ogre_big_swing, .rows = ogre_chain_second_rows},
    {.pattern = 3, .combo_step = 2, .animation = ogre_flat_blow, .rows = ogre_chain_last_rows},
};

// ---- minotaur ----

inline constexpr int minotaur_single_blow = 790, minotaur_heavy_blow = 243, minotaur_last_blow = 429;

// The sound's window ends where the hitbox's begins, at 6.5, so the blow is heard just before it
// can land.
constexpr window_row minotaur_single_rows[] = {
    {.when = between(0.5, 1.5), .does = {face_hero()}},
    {.when = between(5.5, 6.5), .does = {sound(104, 4, 0.8)}},
    {.when = between(6.5, 7.5), .does = {hitbox<hitbox_cultist>(40, 0, 1)}},
    {.when = above(9), .does = {end_combo_reset()}},
};
// Turns twice, the second time at 9.5 to 10.5, so a hero who slips behind during the long wind-up
// is faced again three frames before the hitbox opens.
constexpr window_row minotaur_heavy_rows[] = {
    {.when = between(0.5, 1.5), .does = {face_hero()}},
    {.when = between(9.5, 10.5), .does = {face_hero()}},
    {.when = between(12.5, 13.5), .does = {sound(197, 4, 0.8)}},
    {.when = between(13.5, 14.5), .does = {hitbox<hitbox_skeleton>(30, 0, 1)}},
    {.when = above(16), .does = {end_combo_reset()}},
};
// The chain's first two blows share one animation: the first winds it back to 0 itself.
constexpr window_row minotaur_chain_first_rows[] = {
    {.when = between(0.5, 1.5), .does = {face_hero()}},
    {.when = between(5.5, 6.5), .does = {sound(104, 4, 0.8)}},
    {.when = between(6.5, 7.5), .does = {hitbox<hitbox_cultist>(40, 0, 1)}},
    {.when = above(9), .does = {set_combo_step(1), jump_to_frame(0)}},
};
// Relies on the first blow having wound the frame back. Left past 9, the closing row would hold at
// once and skip this blow. The same sound was just used, so this one is started even if that is
// still playing. No rewind is needed at the end, because the last blow has another animation.
constexpr window_row minotaur_chain_second_rows[] = {
    {.when = between(0.5, 1.5), .does = {face_hero()}},
    {.when = exactly(6), .does = {sound_even_if_playing(104, 4, 0.8)}},
    {.when = between(6.5, 7.5), .does = {hitbox<hitbox_cultist>(40, 0, 1)}},
    {.when = above(9), .does = {set_combo_step(2)}},
};
// Shares the single blow's timing but uses the heavy blow's sound and hitbox.
constexpr window_row minotaur_chain_last_rows[] = {
    {.when = between(0.5, 1.5), .does = {face_hero()}},
    {.when = between(5.5, 6.5), .does = {sound(197, 4, 0.8)}},
    {.when = between(6.5, 7.5), .does = {hitbox<hitbox_skeleton>(30, 0, 1)}},
    {.when = above(9), .does = {end_combo_reset()}},
};

// Steps 0 and 1 of pattern 3 share an animation, so moving between them is not a new entry. The
// entry sound belongs to step 0 and is not repeated by the later steps.
constexpr attack_stage minotaur_stages[] = {
    {.pattern = 1, .animation = minotaur_single_blow, .rows = minotaur_single_rows},
    {.pattern = 2, .animation = minotaur_heavy_blow, .rows = minotaur_heavy_rows},
    {.pattern = 3, .combo_step = 0, .animation = minotaur_single_blow,
     .on_entry = {sound_even_if_playing("minotaur_cry_2", 8, 1)}, .rows = minotaur_chain_first_rows},
    {.pattern = 3, .combo_step = 1, .animation = minotaur_single_blow, .rows = minotaur_chain_second_rows},
    {.pattern = 3, .combo_step = 2, .animation = minotaur_last_blow, .rows = minotaur_chain_last_rows},
};

// ---- satyr: every pattern is made of its two blows ----

inline constexpr int satyr_long_blow = 1544, satyr_high_blow = 1316;

// Facing ends at 5, one frame before the long blow, which leaves the hero a moment to get round
// it.
constexpr window_row satyr_long_face{.when = between(0, 5), .does = {face_hero()}};
// Two hitboxes, 40 and 60 px ahead, appear together. This row is part of each long blow, the
// caught-roll answer included, so changing it changes them all.
constexpr window_row satyr_long_hit{
    .when = between(6, 6.5),
    .does = {strike_sound(), hitbox<hitbox_skeleton>(40, 0, 1), hitbox<hitbox_cultist>(60, 0, 1)}};
// Closes two frames before the high blow at 5.
constexpr window_row satyr_high_face{.when = between(0, 3), .does = {face_hero()}};
// The first of its hitboxes stands straight above the satyr, whichever way it faces.
constexpr window_row satyr_high_hit{
    .when = between(5, 5.5),
    .does = {strike_sound(), hitbox<hitbox_skeleton>(0, -45, 1), hitbox<hitbox_cultist>(50, 0, 1)}};

// Pairs with hero_within_range on two rows of the same window, so exactly one of them applies: the
// chain either goes on or ends.
bool hero_out_of_range(const enemy& e) { return !hero_within_range(e); }

// Leaves out the facing row, so the answer strikes the way the satyr already faces.
constexpr window_row satyr_catch_rows[] = {satyr_long_hit, {.when = above(9), .does = {end_combo_reset()}}};
// Frame 5 is one frame short of the blow's window at 6, so the answer comes quickly.
constexpr attack_stage satyr_catch[] = {{.animation = satyr_long_blow, .start_frame = 5, .rows = satyr_catch_rows}};

// The long blow as an ending. It closes all three patterns, though pattern 3 may stop earlier.
constexpr window_row satyr_long_then_end[] = {satyr_long_face, satyr_long_hit,
                                              {.when = above(9), .does = {end_combo_reset()}}};
// The long blow as pattern 3's opener. Only its last row differs from the ending form.
constexpr window_row satyr_long_then_next[] = {satyr_long_face, satyr_long_hit,
                                               {.when = above(9), .does = {set_combo_step(1)}}};
// The high blow as pattern 1's opener. Unlike the one in pattern 3, it goes on without asking for
// the hero's reach.
constexpr window_row satyr_high_then_next[] = {satyr_high_face, satyr_high_hit,
                                               {.when = above(7), .does = {set_combo_step(1)}}};
// The third blow comes only while the hero is still within reach.
constexpr window_row satyr_high_then_reach[] = {
    satyr_high_face,
    satyr_high_hit,
    {.when = above(7), .does = {set_combo_step(2)}, .also = &hero_within_range},
    {.when = above(7), .does = {end_combo_reset()}, .also = &hero_out_of_range},
};

// Pattern 1 is high then long, pattern 2 long alone, and pattern 3 long, high, then long again if
// the hero is in reach. For example, pattern 3 with the hero gone by frame 7 of the high blow ends
// after two blows.
constexpr attack_stage satyr_stages[] = {
    {.pattern = 1, .combo_step = 0, .animation = satyr_high_blow, .rows = satyr_high_then_next},
    {.pattern = 1, .combo_step = 1, .animation = satyr_long_blow, .rows = satyr_long_then_end},
    {.pattern = 2, .animation = satyr_long_blow, .rows = satyr_long_then_end},
    {.pattern = 3, .combo_step = 0, .animation = satyr_long_blow, .rows = satyr_long_then_next},
    {.pattern = 3, .combo_step = 1, .animation = satyr_high_blow, .rows = satyr_high_then_reach},
    {.pattern = 3, .combo_step = 2, .animation = satyr_long_blow, .rows = satyr_long_then_end},
};

// ---- beatler: its facing windows belong to the pattern, not to the animation ----

inline constexpr int beatler_blow = 1276, beatler_high_blow = 757, beatler_opener = 622;

// Matches the chain's opening blow, but ends after 9 where the chain would move on.
constexpr window_row beatler_catch_rows[] = {
    {.when = between(0, 5), .does = {face_hero()}},
    {.when = between(6, 6.5), .does = {strike_sound(), hitbox<hitbox_cultist>(50, 0, 1)}},
    {.when = above(9), .does = {end_combo_reset()}},
};
// Entry at 4 falls inside the 0 to 5 facing window, so the beatler can still turn before the blow
// at 6.
constexpr attack_stage beatler_catch[] = {{.animation = beatler_opener, .start_frame = 4, .rows = beatler_catch_rows}};

// Facing closes at 4 here, while the chain's use of the same animation turns until 5.
constexpr window_row beatler_blow_rows[] = {
    {.when = between(0, 4), .does = {face_hero()}},
    {.when = between(6, 6.5), .does = {strike_sound(), hitbox<hitbox_skeleton>(50, 0, 1)}},
    {.when = above(9), .does = {end_combo_reset()}},
};
// The hitbox stands 10 px higher than in the plain blow, and facing lasts until 5.
constexpr window_row beatler_high_rows[] = {
    {.when = between(0, 5), .does = {face_hero()}},
    {.when = between(6, 6.5), .does = {strike_sound(), hitbox<hitbox_skeleton>(50, -10, 1)}},
    {.when = above(9), .does = {end_combo_reset()}},
};
// The sound shares the facing window, so it belongs to the wind-up and not to the blow.
constexpr window_row beatler_chain_first_rows[] = {
    {.when = between(0, 5), .does = {sound(125, 8, 1), face_hero()}},
    {.when = between(6, 6.5), .does = {strike_sound(), hitbox<hitbox_cultist>(50, 0, 1)}},
    {.when = above(9), .does = {set_combo_step(1)}},
};
// The high blow with the shorter 0 to 4 facing window. That difference, and the step it writes,
// keep it from sharing beatler_high_rows.
constexpr window_row beatler_chain_second_rows[] = {
    {.when = between(0, 4), .does = {face_hero()}},
    {.when = between(6, 6.5), .does = {strike_sound(), hitbox<hitbox_skeleton>(50, -10, 1)}},
    {.when = above(9), .does = {set_combo_step(2)}},
};
// The plain blow with the longer window, 0 to 5, so merging it with beatler_blow_rows would change
// when one of them stops turning.
constexpr window_row beatler_chain_last_rows[] = {
    {.when = between(0, 5), .does = {face_hero()}},
    {.when = between(6, 6.5), .does = {strike_sound(), hitbox<hitbox_skeleton>(50, 0, 1)}},
    {.when = above(9), .does = {end_combo_reset()}},
};

// Pattern 3 plays the opener, the high blow and the plain blow in that order, with no range test
// between them. Patterns 1 and 2 play the latter two singly.
constexpr attack_stage beatler_stages[] = {
    {.pattern = 1, .animation = beatler_blow, .rows = beatler_blow_rows},
    {.pattern = 2, .animation = beatler_high_blow, .rows = beatler_high_rows},
    {.pattern = 3, .combo_step = 0, .animation = beatler_opener, .rows = beatler_chain_first_rows},
    {.pattern = 3, .combo_step = 1, .animation = beatler_high_blow, .rows = beatler_chain_second_rows},
    {.pattern = 3, .combo_step = 2, .animation = beatler_blow, .rows = beatler_chain_last_rows},
};

}  // namespace

// A caught roll plays ogre_catch in place of the pattern stages.
constexpr kind_attacks ogre_attacks{.kind = kind_ogre, .stages = ogre_stages, .roll_catch_stages = ogre_catch};
// There is no catch table: a caught roll turns the minotaur to the hero and picks pattern 2, the
// heavy blow, from the ordinary stages. That pattern names no combo step, so a step left by a
// broken chain does not matter to it.
constexpr kind_attacks minotaur_attacks{.kind = kind_minotaur,
                                        .stages = minotaur_stages,
                                        .catch_first = true,
                                        .catch_first_does = {face_hero(), set_pattern(2), jump_to_frame(3)}};
constexpr kind_attacks satyr_attacks{.kind = kind_satyr, .stages = satyr_stages, .roll_catch_stages = satyr_catch};
// Its catch has a stage of its own, so the pattern tables need no rows for it.
constexpr kind_attacks beatler_attacks{.kind = kind_beatler, .stages = beatler_stages,
                                       .roll_catch_stages = beatler_catch};

}  // namespace game::sched
