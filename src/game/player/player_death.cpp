// Death: the one rule of the hero's step that runs while the world is paused, so a killing
// blow taken during a hit-stop shows at once. Nothing in the hero's own code leaves the state.
#include <array>

#include "engine/random.hpp"
#include "game/game_state/game_state.hpp"
#include "game/player/player.hpp"

namespace game {

void player_death_rule(player& p) {
    if (p.my_health > 0) return;
    p.my_health = 0;
    p.blink_frames = 0;
    p.my_state = player_dead;
    p.key_left = p.key_right = 0;
    p.dodge = false;
    p.h_speed = 0;
    p.can_jump = false;
    global.control = false;
    global.camera_focus = 2;
    global.zoom_speed = 0;
}

std::string generate_death_text() {
    static constexpr std::array<const char*, 5> sentences{
        "This never happened. You need to recall correctly.",
        "You lost your train of thought. You have to remember.",
        "Your memory is deceiving you. Try to recall what happened.",
        "It doesn't add up. You must remember what transpired.",
        "This isn't what went down. Take it from the start.",
    };
    engine::randomize();
    return sentences[static_cast<std::size_t>(engine::irandom_range(1, 5) - 1)];
}

}  // namespace game
