#pragma once
// The sub-steps that the walking and floating foes' steps are made of, shared between their
// files. Each acts on the foe passed in and reads the hero through one `hero_view` per frame.
#include <span>
#include <string_view>

#include "game/enemies/enemy.hpp"

namespace game {

struct player_record;

// The hero as one foe sees him in one frame: the distance and the sight line are worked out
// on first use only, since most frames of most foes need neither.
class hero_view {
public:
    explicit hero_view(const enemy& e);
    const player_record* get() const { return hero_; }
    explicit operator bool() const { return hero_ != nullptr; }
    const player_record* operator->() const { return hero_; }
    // Gap between the boxes, 0 when they touch or overlap.
    double distance();
    // No wall's box touches the segment between the two origins.
    bool in_sight();
    // His origin lies in the square of half-side `awareness_range` around the foe's (edges in).
    bool in_notice_square() const;
    // Forget the cached distance and sight (the foe moved).
    void moved() { distance_known_ = sight_known_ = false; }

private:
    const enemy& e_;
    const player_record* hero_;
    double distance_ = 0;
    bool distance_known_ = false, sight_ = false, sight_known_ = false;
};

// Physics (ground sub-steps 1 to 6).
void face_by_speed(enemy& e);
void ground_physics(enemy& e);

// Timers, the suppression flash, the pattern draw and the range (sub-steps 7 to 10).
void count_down_iframes(enemy& e);
void suppression_flash(enemy& e);
void choose_pattern(enemy& e);
void range_from_pattern(enemy& e);
// Whether the kind has rows in the pool tables (by phase) and in the range table.
bool has_pool_by_phase(enemy_kind k);
bool has_range_by_pattern(enemy_kind k);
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
// The horizontal chase speed: toward the hero while he is beyond `my_range`, 0 inside it,
// unchanged at exactly `my_range`.
void chase_speed(enemy& e, const player_record& hero);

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
