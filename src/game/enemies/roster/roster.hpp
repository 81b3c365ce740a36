#pragma once
// What every roster and story foe shares: the kind bound to the shared creation, step and draw,
// and the small behaviours several of them add (New Game+ replacement, block feedback, the
// flee rules, the eyesor's ambience). Each foe class is a child of `enemy`; the template below
// only saves writing the same three handlers forty times and is not a class of the game.
#include <string_view>

#include "game/enemies/effects/effect_parent.hpp"
#include "game/enemies/enemy.hpp"
#include "game/enemies/enemy_step.hpp"
#include "game/enemy_animation/enemy_draw.hpp"

namespace engine {
struct class_info;
}

namespace game {

struct player_record;

inline constexpr const char* layer_enemies = "Instances_Enemies";
inline constexpr const char* layer_effects = "Instances_Effects";
inline constexpr const char* layer_walls = "Instances_Walls";
inline constexpr const char* layer_controllers = "Instances_Controllers";

// Walking foes run the ground step; floating ones the floating step, and are never grounded.
enum class foe_motion { walks, floats };

// Sets the kind and fills the record from it.
void take_kind(enemy& e, enemy_kind kind);
void roster_step(enemy& e, foe_motion motion);

template <enemy_kind Kind, foe_motion Motion = foe_motion::walks>
class roster_foe : public enemy {
public:
    void on_create() override { take_kind(*this, Kind); }
    void on_step() override { roster_step(*this, Motion); }
    void on_draw() override { enemy_draw(*this); }
    int created_kind() const override { return Kind; }
};

// Bounding-box gap between the foe and the hero.
double gap_to_hero(const enemy& e, const player_record& hero);

// New Game+ replacement, first thing in creation: from the second cycle on, with odds
// (cycle + 1) / (n + 1), the class `by` takes the foe's place (`rise` px higher) and the foe
// removes itself, which runs its destruction handler. True when it was replaced.
bool replaced_in_new_game_plus(enemy& e, int n, const engine::class_info& by, double rise = 0);

// Whether the foe blocks a blow now, and the spark, sound and cost of one it blocked, shown once
// a blow (block_memory.hpp), after the parent's sword handler.
enum class blocker { shield_bearer, mage };
bool blocking(const enemy& e);
void block_feedback(enemy& e, blocker who);

// The coward ticker of the ghoul and the goblin assassin, after the ground step. The assassin
// (`stays_when_far`) never flees from a hero more than 300 px away.
void coward_ticker_step(enemy& e, int& ticker, bool stays_when_far);
// The close-range retreat of the crossbowman and the goblin spearman, after the ground step.
void close_range_retreat(enemy& e);

// The horror ambience while the foe is aware, faded in to the music volume; stopped otherwise.
void horror_ambience(const enemy& e);
void horror_ambience_stop();

// The eyesor's horror ambience while it is aware, and its narration hold, after the ground step.
void eyesor_ambience(enemy& e);
void eyesor_ambience_stop();

}  // namespace game
