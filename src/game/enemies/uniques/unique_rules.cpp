/*
 * Shared steps of the story foes' creation and step handlers: the presence test, the death-frame
 * test and the narration start.
 */
#include "game/enemies/uniques/unique_rules.hpp"

#include "engine/runtime.hpp"
#include "game/enemies/enemy.hpp"
#include "game/enemies/roster/roster.hpp"
#include "game/game_state/game_state.hpp"
#include "game/story_front_end/narration.hpp"

namespace game {

bool in_death_window(const enemy& e, double after, double before) {
    // Both bounds are exclusive: with 7 and 8.5, index 7 fails and 7.5 passes, possibly on several
    // steps.
    return e.my_health <= 0 && e.image_index > after && e.image_index < before;
}

bool present_with_kind(enemy& e, bool& alive, bool present, enemy_kind kind) {
    alive = present;
    if (!alive) {
        engine::instance_destroy(e);
        return false;
    }
    take_kind(e, kind);
    return true;
}

void start_narration(int story, double x, double y) {
    global.narration_story = story;
    engine::instance_create_layer<narration>(x, y, layer_controllers);
}

}  // namespace game
