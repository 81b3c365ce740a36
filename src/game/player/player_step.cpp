// The hero's step: the order of its parts. Everything but the death rule waits while the
// world is paused.
#include "game/game_state/game_state.hpp"
#include "game/player/player.hpp"

namespace game {

void player_step(player& p) {
    if (!global.game_paused) {
        player_read_directions(p);
        player_read_buttons(p);
        player_move_and_collide(p);
        player_ledge_rules(p);
        player_action_requests(p);
        player_states_and_resources(p);
    }
    player_death_rule(p);
}

}  // namespace game
