#pragma once
// The sub-steps that the walking and floating foes' steps are made of, shared between their
// files. Each acts on the foe passed in and reads the hero through one `hero_view` per frame.
#include <span>
#include <string_view>

#include "game/enemies/enemy.hpp"

namespace game {

struct player_record;

// Another instance as one foe sees it in one frame: the distance and the sight line are
// worked out on first use only, since most frames of most foes need neither.
class view_of {
public:
    view_of(const enemy& e, const engine::instance* other) : view_of(e, e.awareness_range, other) {}
    // Any body that notices within the square of half-side `awareness_range` (the allied knight).
    view_of(const engine::instance& self, double awareness_range, const engine::instance* other)
        : e_(self), range_(awareness_range), other_(other) {}
    explicit operator bool() const { return other_ != nullptr; }
    // Gap between the boxes, 0 when they touch or overlap.
    double distance();
    // No wall's box touches the segment between the two origins.
    bool in_sight();
    // Its origin lies in the square of half-side `awareness_range` around the foe's (edges in).
    bool in_notice_square() const;
    // Forget the cached distance and sight (the foe moved).
    void moved() { distance_known_ = sight_known_ = false; }

private:
    const engine::instance& e_;
    double range_;
    const engine::instance* other_;
    double distance_ = 0;
    bool distance_known_ = false, sight_ = false, sight_known_ = false;
};

// The hero as one foe sees him in one frame.
class hero_view : public view_of {
public:
    explicit hero_view(const enemy& e);
    hero_view(const engine::instance& self, double awareness_range);
    const player_record* get() const { return hero_; }
    const player_record* operator->() const { return hero_; }

private:
    hero_view(const engine::instance& self, double awareness_range, const player_record* hero);
    const player_record* hero_;
};

// Physics (ground sub-steps 1 to 6): the whole of it; the motion alone (sub-steps 1 to 5,
// without the push off walls in the air); and the parts the dragon's step reuses.
inline constexpr double enemy_max_fall_speed = 7;
void face_by_speed(enemy& e);
void ground_motion(enemy& e);
void ground_physics(enemy& e);
void walk_slopes(enemy& e);          // whole pixels of `h_speed`, over rises and dips of 1-3 px
void move_vertically(enemy& e);      // `v_speed`, closing on a wall pixel by pixel
void airborne_wall_push(enemy& e);   // 1 px away from a wall on either side

// Timers, the suppression flash, the pattern draw and the range (sub-steps 7 to 10).
void count_down_iframes(enemy& e);
void suppression_flash(enemy& e);
void choose_pattern(enemy& e);
void range_from_pattern(enemy& e);
// Whether the kind has rows in the pool tables (by phase) and in the range table.
bool has_pool_by_phase(enemy_kind k);
bool has_range_by_pattern(enemy_kind k);
// The first phase (1 to 4) in whose pool the kind draws `pattern`; 0 when no pool of the kind
// holds it or the kind has no pools by phase.
int first_phase_drawing(enemy_kind k, int pattern);
// The pattern a teleporting kind switches to when its way is blocked; 0 for other kinds.
int teleport_pattern(enemy_kind k);

// Awareness (sub-step 11). The floating variant notices without aggression, has no cry and
// loses the hero only when he dies.
enum class awareness_rules { ground, floating };
void update_awareness(enemy& e, hero_view& hero, awareness_rules rules);
// The kind's alert cries by sound name; empty for a kind that notices in silence.
std::span<const std::string_view> alert_cries(enemy_kind k);

// Behaviour and the roll catch (sub-steps 12 and 13). The mirror drops from a ceiling by a
// fixed 6 px and attacks a due hero in any state but the dodge.
enum class behaviour_rules { ground, mirror };
void ground_behaviour(enemy& e, hero_view& hero, behaviour_rules rules = behaviour_rules::ground);
void roll_catch(enemy& e, hero_view& hero);
// The horizontal chase speed: toward the quarry (the hero, or an ally's target) while it is
// beyond `my_range`, 0 inside it, unchanged at exactly `my_range`.
void chase_speed(enemy& e, const engine::instance& quarry);
// The chase's ground tests: no floor under the point the speed leads to, and a wall beside
// the foe that has held it in place since the last frame.
// Turns toward the other's origin: "right" when it lies beyond the foe's own x, else "left".
void face_toward(enemy& e, const engine::instance& other);
bool gap_ahead(const enemy& e);
bool against_wall(const enemy& e);

// Platform carry, unaware hold, watchdog, state choice and dying (sub-steps 14 to 18).
void platform_carry(enemy& e);
void unaware_hold(enemy& e);
void boss_watchdog(enemy& e);
// Lines 1 to 4 of the state choice; the ground step adds the rising and falling lines.
void choose_ground_state(enemy& e);
void choose_basic_state(enemy& e);
void ground_dying(enemy& e);

// The attack timer is due.
inline bool attack_due(const enemy& e) { return e.steps_until_attack <= 0; }
inline bool faces_right(const enemy& e) { return e.my_direction == "right"; }

}  // namespace game
