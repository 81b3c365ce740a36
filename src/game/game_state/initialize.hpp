#pragma once
// `initialize`: gives every value of the game-state record its start-up value and builds
// every table, at launch and again at every New Narration.
#include <string_view>

#include "game/game_state/old_versions.hpp"

namespace game {

// What the save code lends start-up: the rewrite of an old version's save (step 18) and
// `loadgame` (step 19). Unset hooks do nothing, which leaves a new game.
struct save_hooks {
    void (*rewrite_old_save)(std::string_view stored_version) = nullptr;
    void (*loadgame)() = nullptr;
};
void set_save_hooks(const save_hooks& hooks);

// Leaves alone what it does not set: `res_grid`, `ideal_width`, `ideal_height`,
// `checkpoint_room`, `control`, `global_message`, `boss_name`, `boss_instance`,
// `narration_story`, and the window itself.
void initialize();

}  // namespace game
