#pragma once
// The worm: a burrowing hazard that cannot be killed. It waits in the ground, notices a hero
// who lingers near, bites one who stands beside it, and dives away for a while when struck.
// It has its own step and drawing, under the reduced parent `enemy_aerial`.
#include <string>

#include "game/enemies/enemy.hpp"

namespace game {

inline constexpr int spr_worm_idle = 1562;
inline constexpr int spr_worm_bite = 1344;
inline constexpr int spr_worm_burrow = 1553;
inline constexpr int spr_worm_emerge = 70;

class worm : public enemy_aerial {
public:
    REDCAPE_OBJECT(worm, enemy_aerial)
    int hidden_steps_max = 200;
    int hidden_steps = 0;
    bool attack = false;
    int steps_until_attack_max = 60;
    int steps_until_attack = 60;
    int steps_until_aware_max = 30;
    int steps_until_aware = 30;
    double my_range = 20;
    std::string my_direction = "right";
    int my_animation = spr_worm_idle;
    REDCAPE_FIELDS(hidden_steps_max, hidden_steps, attack, steps_until_attack_max, steps_until_attack,
                   steps_until_aware_max, steps_until_aware, my_range, my_direction, my_animation)

    void on_create() override;
    void on_step() override;
    void on_draw() override;

private:
    void play(int animation);
    void decide();
};

}  // namespace game
