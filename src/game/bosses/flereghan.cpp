#include "game/bosses/flereghan.hpp"

#include "engine/queries.hpp"
#include "game/player/player_record.hpp"

namespace game {

// The demon breaks off anything, a stagger too, to meet the hero's leap: paused or not.
void flereghan::boss_step() {
    const player_record* hero = engine::instance_find<player_record>();
    if (!hero || hero->my_state != player_aerial_jump) return;
    combo_step = 0;
    poise = 0;
    can_jump = can_move = can_cancel = true;
    hit = false;
    my_state = enemy_idle;
    steps_until_attack = 0;
    attack = true;
    pattern = answer_pattern;
}

}  // namespace game
