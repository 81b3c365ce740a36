// The hero's draw step: it plays the animation of the state the step chose and runs the rules
// bound to its frames. Here: the order of the step, the movement states, the maneuvers (parry
// dodge, aerial dodge and jump), ledges and walls, and the hurt, stun, death and held poses.
// The swings, the guard and parry and the recall cast have files of their own.
#include <iterator>

#include "engine/draw.hpp"
#include "engine/particles.hpp"
#include "engine/queries.hpp"
#include "game/camera_overlay/post_process.hpp"
#include "game/game_state/game_state.hpp"
#include "game/player/effects.hpp"
#include "game/player/movement_constants.hpp"
#include "game/player/player.hpp"
#include "game/player/player_draw_rules.hpp"
#include "game/player/player_fx.hpp"
#include "game/player/player_math.hpp"
#include "game/world/terrain/walls.hpp"
#include "game/world/traps_props/water.hpp"
#include "game/world/terrain/surface_markers.hpp"

namespace game {
namespace {

// Called on the entry frame of the hurt, stun, death and held states, so an interrupted action is
// not taken up again afterwards. It drops the grab too, but leaves `crouch` and the three maneuver
// flags as they are.
void clear_actions(player& p) {
    p.attack = p.attack_up = p.jump_attack = p.jump_attack_up = p.plunge = p.action_throw = false;
    p.grab = p.dodge = p.guard = p.parry = false;
    p.grab_type = 0;
}

// The surface underfoot picks the footstep's sound.
void footstep(player& p) {
    const char* sound = "footstep_ground";
    // The markers are tested in turn and the first match wins, so where water and grass overlap he
    // splashes. With no marker underfoot the ground sound stands.
    if (engine::place_meeting<water>(p, p.x, p.y)) sound = "footstep_water";
    else if (engine::place_meeting<step_grass>(p, p.x, p.y)) sound = "footstep_grass";
    else if (engine::place_meeting<step_wood>(p, p.x, p.y)) sound = "footstep_wood";
    else if (engine::place_meeting<step_stone>(p, p.x, p.y)) sound = "footstep_stone";
    else if (engine::place_meeting<step_carpet>(p, p.x, p.y)) sound = "footstep_carpet";
    player_sound(sound, 0, 0.2, false);
    engine::instance_create_layer<effect_player_move>(p.x, p.bbox_bottom(), effects_layer);
}

// The maneuvers hold the hero until their step counter runs out.
void maneuver_frame(player& p) {
    // Cleared on each frame of the maneuver, not just on entry, so a swing flagged halfway through
    // does not stay pending.
    p.attack = p.jump_attack = p.jump_attack_up = false;
    player_lock_all(p);
}

// `flag` is the maneuver's own flag in the hero, passed by reference so that one helper can end
// each of the three.
void maneuver_end(player& p, bool& flag, bool with_drift) {
    player_free_all(p);
    if (with_drift) p.drift = 2;
    flag = false;
    p.my_state = player_idle;
}

bool wall_point(double x, double y) { return engine::collision_point<wall>(x, y) != nullptr; }

void let_go(player& p) {
    player_free_all(p);
    p.grab = false;
    p.my_state = player_idle;
}

// Sorts a grab into a wall face (0), a ledge (1) or a climb (2), then runs the rule of that kind.
// Both need a wall crossing a line along the top of his box, reaching 8 px past either side;
// without one only the last line of the function acts.
void ledge_and_wall(player& p) {
    const engine::rect b = p.bbox();
    const double f = player_ahead(p);
    // Point tests k px beyond the pixel column on the front or the back of the box.
    const auto front = [&](double k) { return f > 0 ? b.right - 1 + k : b.left - k; };
    // `right` lies one past the last column, hence the -1: for a box from 100 to 120 and a hero
    // facing right, front(8) is 127 and back(8) is 92.
    const auto back = [&](double k) { return f > 0 ? b.left - k : b.right - 1 + k; };

    if (engine::collision_line<wall>(b.left - 8, b.top, b.right + 8, b.top)) {
        // A climb under way is not sorted again; the tests below could turn it back into a ledge
        // hang and cut it short.
        if (p.grab_type != 2) {
            // Wall 4 px above the top of his box means the face goes on upward. Open there but
            // solid at the top itself means he has reached its edge.
            if (wall_point(front(8), b.top - 4)) {
                if (p.steps_till_grab == 0) p.grab_type = 0;   // a wall face
            } else if (p.image_xscale == f) {
                // Reached only when `image_xscale` already agrees with his direction. player_draw
                // writes it after the rules, so on a frame in which he has just turned the grab is
                // neither sorted nor dropped here.
                if (wall_point(front(4), b.top)) {
                    p.grab_type = 1;   // a ledge
                } else {
                    p.grab = false;
                    player_free_all(p);
                }
            }
            // `b` was copied before this shift, so the tests below still use the old edges.
            if (wall_point(back(8), b.top - 4)) p.x += 8 * f;   // away from a wall at his back
        }
        if (p.grab) {
            if (p.grab_type == 0) {
                if (p.have_wallslide && !global.boss && !global.mirror_fight) {
                    // No wall is left within 4 px on either side, so there is nothing to cling to.
                    // He drops off with the same `jump_assist` that sliding gives.
                    if (!wall_point(b.left - 4, p.y - 8) && !wall_point(b.right - 1 + 4, p.y - 8)) {
                        let_go(p);
                        p.jump_assist = 7;
                    } else if (!p.grounded) {
                        if (player_enter(p, anim_wall_slide)) {
                            p.grab_speed = motion::cling_slide;
                        } else {
                            // Sliding: a jump pressed now leaves the wall.
                            p.jump_assist = 7;
                            player_free_all(p);
                        }
                    } else {
                        let_go(p);
                    }
                } else {
                    let_go(p);
                }
            } else if (p.grab_type == 1) {
                p.h_speed = 0;
                p.grab_speed = 0;
                // Frame 4 is the hanging pose. Move and cancel stay locked until it is reached;
                // from then on the clamp holds the picture there and both are given back.
                p.can_move = p.can_cancel = false;
                player_enter(p, anim_ledge_hang);
                if (p.image_index > 4) p.image_index = 4;
                if (p.image_index >= 4) p.can_move = p.can_cancel = true;
            } else {
                p.h_speed = 0;
                p.grab_speed = 0;
                player_lock_all(p);
                player_enter(p, anim_ledge_climb);
                // The climb plays in place and the body moves only when it is over: 20 px ahead
                // and 45 up, as y grows downward. Leaving anim_ledge_climb also matters to the
                // input, since player_read_directions reads no directions while it plays.
                if (p.image_index > 5) {
                    p.x += 20 * f;
                    p.y -= 45;
                    p.grab = false;
                    p.grab_type = 0;
                    p.my_animation = anim_crouch;   // shown for this one frame
                    p.image_index = 0;
                    player_free_all(p);
                    p.my_state = player_idle;
                }
            }
        }
    }
    // Covers each branch above that dropped the grab, and a hero who has landed, so that a lock
    // set by the hang or the climb cannot outlast it.
    if (p.grounded || !p.grab) player_free_all(p);
}

// ---- the rules of the states this file owns; each returns true when it ends the draw step ----

bool draw_idle(player& p) {
    player_enter(p, anim_idle);
    p.grab = false;
    return false;
}

bool draw_move(player& p) {
    player_enter(p, anim_run);
    // player_draw sends the run from past frame 9 back to 2, so frame 1 sounds only as he sets
    // off, and 4 and 8 in each round.
    if (p.image_index == 1 || p.image_index == 4 || p.image_index == 8) footstep(p);
    return false;
}

bool draw_jump(player& p) {
    player_enter(p, anim_rise);
    // Frames 0 to 2 lead in; 3 to 8 repeat for as long as he rises.
    if (p.image_index > 8) p.image_index = 3;
    return false;
}

bool draw_fall(player& p) {
    player_enter(p, anim_fall);
    p.attack_steps = 0;
    p.sword_dash = false;
    // A swing still flagged when he falls is cut off here. Its own rule no longer runs, so move
    // and cancel are handed back in its place.
    if (p.attack) {
        p.attack = false;
        p.can_move = p.can_cancel = true;
    }
    return false;
}

bool draw_clip(player& p) {
    player_enter(p, p.clip_direction == "down" ? anim_fall : anim_air_jump);
    return false;
}

bool draw_stop(player& p) {
    player_enter(p, anim_skid);
    return false;
}

bool draw_dodge(player& p) {
    if (player_enter(p, anim_roll)) engine::instance_create_layer<effect_player_dodge>(p.x, p.bbox_bottom(), effects_layer);
    if (p.image_index > 6) {
        p.dodge = false;
        p.can_move = p.can_cancel = true;
    }
    return false;
}

bool draw_crouch(player& p) {
    player_enter(p, anim_crouch);
    // While `crouch` holds he stays on frame 1. Once it is dropped the pictures run on, and past
    // frame 3 he is idle again.
    if (p.crouch && p.image_index > 1) p.image_index = 1;
    if (p.image_index > 3) {
        p.can_move = p.can_cancel = true;
        p.my_state = player_idle;
    }
    return false;
}

bool draw_parry_dodge(player& p) {
    if (player_enter(p, anim_air_dash)) {
        activate_radial_blur(0.05);
        // Must be set on the entry frame: the test for 0 below runs on that same frame and would
        // end the maneuver at once.
        p.maneuver_steps = 15;
        p.iframes = 30;
        // With a `max_speed` of 3 this is 6 to the right or -6 to the left.
        p.h_speed = 2 * p.max_speed * player_ahead(p);
        engine::instance_create_layer<effect_player_dash>(p.x, p.bbox_bottom(), effects_layer);
    }
    maneuver_frame(p);
    if (p.maneuver_steps == 0) maneuver_end(p, p.parry_dodge, true);
    return false;
}

bool draw_aerial_dodge(player& p) {
    const particle_globals& fx = particles;
    if (player_enter(p, anim_air_dash)) {
        p.aerial_steps = motion::aerial_dash_steps;
        p.iframes = 30;
        p.h_speed = motion::aerial_dash_pace * p.max_speed * player_ahead(p);
        p.v_speed = -motion::aerial_dash_lift;
    } else {
        // The trail starts on the second frame. The particle type is shared, so it is scaled anew
        // before each emission to match the way he faces.
        if (fx.part_aerial_dodge >= 0 && engine::part_type_exists(fx.part_aerial_dodge))
            engine::part_type_scale(fx.part_aerial_dodge, p.image_xscale, 1);
        player_emit(fx.part_sys_fade, p.x, p.y, fx.part_aerial_dodge, 1);
    }
    maneuver_frame(p);
    if (p.aerial_steps == 0) maneuver_end(p, p.aerial_dodge, true);
    return false;
}

bool draw_aerial_jump(player& p) {
    if (player_enter(p, anim_air_jump)) {
        p.aerial_steps = 1;
        p.iframes = 30;
    }
    maneuver_frame(p);
    if (p.aerial_steps == 0) maneuver_end(p, p.aerial_jump, false);
    return false;
}

bool draw_ledge_grab(player& p) {
    ledge_and_wall(p);
    return false;
}

bool draw_hit(player& p) {
    if (player_enter(p, anim_hurt)) {
        clear_actions(p);
        p.aerial_capability_steps = 0;
        player_lock_all(p);
        p.parried = false;
        p.recall = false;
        p.attack_steps = 0;
        p.sword_dash = false;
    }
    // Applied on each frame, so a speed of 10 falls to 4, 1.6 and 0.64 in three frames.
    p.h_speed *= 0.4;
    if (p.image_index > 3) {
        player_free_all(p);
        // player_can_be_hit refuses blows while `hit` is set, so it has to be cleared together
        // with the state.
        p.hit = false;
        p.my_state = player_idle;
    }
    return false;
}

bool draw_parried(player& p) {
    if (player_enter(p, anim_stunned)) {
        clear_actions(p);
        p.aerial_capability_steps = 0;
        player_lock_all(p);
        p.iframes = 10;
    }
    p.h_speed = 0;
    // The count is tested before it goes up, so the first frame, at 0, has no blur and the next
    // nine do. With a `parried_duration_max` of 60 he is released on frame 61.
    if (p.parried_duration >= 1 && p.parried_duration <= 9) activate_radial_blur(0.04);
    if (p.parried_duration < p.parried_duration_max) {
        p.parried_duration += 1;
    } else {
        p.parried = false;
        p.parried_duration = 0;
        player_free_all(p);
        p.my_state = player_idle;
    }
    return false;
}

bool draw_dead(player& p) {
    if (player_enter(p, anim_collapse)) clear_actions(p);
    // player_draw sets `image_speed` back to 1 before the rule runs, so the stop has to be
    // repeated on each frame.
    if (p.image_index > 14) p.image_speed = 0;
    return false;
}

// Held still under the story's control: thrown down (the collapse, held on its frame 14) or in
// the final pose.
bool draw_held(player& p, hero_animation anim) {
    if (player_enter(p, anim)) clear_actions(p);
    p.h_speed = 0;
    global.control = false;
    player_lock_all(p);
    if (anim == anim_collapse && p.image_index > 14) p.image_index = 14;
    return false;
}
bool draw_throw(player& p) { return draw_held(p, anim_collapse); }
bool draw_final_pose(player& p) { return draw_held(p, anim_final_pose); }

bool draw_cheer(player& p) {
    if (player_enter(p, anim_cast)) {
        player_lock_all(p);
        p.h_speed = p.acceleration = p.drift = 0;
    } else {
        p.h_speed = 0;
    }
    if (p.image_index > 4) {
        // The index keeps running past 4 and being put back, so this block is entered repeatedly;
        // the existence test keeps it from adding an effect each time.
        p.image_index = 4;
        if (!engine::instance_exists<effect_cheer>()) {
            auto* cheer = engine::instance_create_layer<effect_cheer>(p.image_xscale > 0 ? p.x - 8 : p.x + 8,
                                                                      p.y - 28, effects_layer);
            cheer->my_parent = &p;
        }
    }
    return false;
}

bool draw_jump_attack(player& p) { return player_draw_jump_attack(p, p.jump_attack, anim_air_swing, false); }
bool draw_jump_attack_up(player& p) { return player_draw_jump_attack(p, p.jump_attack_up, anim_air_swing_up, true); }

struct state_draw_row {
    player_state state;
    bool (*rule)(player& p);   // true: the draw step ends at once
};

// One row a state, in state order; a state without a row (11, never chosen) draws as it stands.
constexpr state_draw_row state_draw_rows[] = {
    {.state = player_idle, .rule = &draw_idle},
    {.state = player_move, .rule = &draw_move},
    {.state = player_attack, .rule = &player_draw_attack},
    {.state = player_hit, .rule = &draw_hit},
    {.state = player_dead, .rule = &draw_dead},
    {.state = player_dodge, .rule = &draw_dodge},
    {.state = player_guard, .rule = &player_draw_guard},
    {.state = player_parry, .rule = &player_draw_parry},
    {.state = player_jump, .rule = &draw_jump},
    {.state = player_fall, .rule = &draw_fall},
    {.state = player_ledge_grab, .rule = &draw_ledge_grab},
    {.state = player_crouch, .rule = &draw_crouch},
    {.state = player_plunge, .rule = &player_draw_plunge},
    {.state = player_throw, .rule = &draw_throw},
    {.state = player_stop, .rule = &draw_stop},
    {.state = player_attack_up, .rule = &player_draw_attack_up},
    {.state = player_jump_attack, .rule = &draw_jump_attack},
    {.state = player_jump_attack_up, .rule = &draw_jump_attack_up},
    {.state = player_parried, .rule = &draw_parried},
    {.state = player_clip, .rule = &draw_clip},
    {.state = player_aerial_dodge, .rule = &draw_aerial_dodge},
    {.state = player_aerial_jump, .rule = &draw_aerial_jump},
    {.state = player_parry_dodge, .rule = &draw_parry_dodge},
    {.state = player_cheer, .rule = &draw_cheer},
    {.state = player_recall_cast, .rule = &player_draw_recall_cast},
    {.state = player_sword_dash, .rule = &player_draw_sword_dash},
    {.state = player_final_pose, .rule = &draw_final_pose},
};

// The order must rise strictly, so a state given two rows stops the build just as a misplaced one
// does.
constexpr bool rows_in_state_order() {
    for (std::size_t i = 1; i < std::size(state_draw_rows); ++i)
        if (state_draw_rows[i].state <= state_draw_rows[i - 1].state) return false;
    return true;
}
static_assert(rows_in_state_order(), "one row a state, in state order");

// True when the state's rule ends the draw step at once.
bool state_rules(player& p) {
    // Returning at the first match matters: a rule may change `my_state`, and a search that went
    // on could run a second rule on the same frame.
    for (const state_draw_row& r : state_draw_rows)
        if (r.state == p.my_state) return r.rule(p);
    return false;
}

void blink(player& p) {
    p.image_alpha = 1;
    if (p.blink_frames > 0) {
        p.blink_frames -= 1;
        // Counted down first, then tested. From 60 he is hidden at 55 to 51, 45 to 41, and so on
        // down to 15 to 11, five flashes in all; the last frames, 10 to 0, show him steadily.
        const int b = p.blink_frames;
        const int within = b % 10;
        if (b >= 11 && b <= 55 && within >= 1 && within <= 5) p.image_alpha = 0;
    }
    // Comes last so that it overrides the blink: during the vortex he is half visible even on a
    // hidden frame.
    if (p.recall_vortex_steps > 0) p.image_alpha = 0.5;
}

}  // namespace

// Draws him first and runs the rules after, so what they choose is seen on the next draw. While
// paused no rule runs and the picture stands still, but facing and sprite are still brought up to
// date.
void player_draw(player& p) {
    engine::draw_self(p);
    if (global.game_paused) {
        p.image_alpha = 1;
        p.image_speed = 0;
    } else {
        p.image_speed = 1;
        // A rule that ends the step leaves the sprite and facing to the next frame.
        if (state_rules(p)) return;
        // These loops go by animation, not state, so the downward clip, which borrows anim_fall,
        // repeats frames 3 to 6 as well.
        if (p.my_animation == anim_run && p.image_index > 9) p.image_index = 2;
        if (p.my_animation == anim_fall && p.image_index > 6) p.image_index = 3;
        blink(p);
    }
    p.image_xscale = facing_sign(p.my_direction);
    p.sprite_index = p.my_animation;
}

}  // namespace game
