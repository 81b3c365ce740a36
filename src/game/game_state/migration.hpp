#pragma once
// Repair of saves written by older versions. The save holds no version; the settings file's
// FUNCTIONS version does, and it selects what happens: at start-up (inside `initialize`, before
// the save is loaded) and on "Recollection" (`expansion_fix`, right after the load).
#include <string_view>

#include "game/game_state/old_versions.hpp"

namespace game {

// The start-up switch: "0.5.2.0" deletes the save, the six later old versions run `fix_load`,
// any other text does nothing. `initialize` runs it just before `loadgame`.
void startup_migration(std::string_view stored_version);

// Reads the save as `loadgame` does, but without `NgCycle` (the table build's 1 stands), and
// writes it straight back in the current form. `Room` keeps the room the save named: the room
// current at start-up is no room of play.
void fix_load();

// "Recollection" after the load: for an old stored version, resumes in northern_valley_1, puts
// the default bindings back into the settings file and the controls table, and marks unique
// rows 34 to 53 present; then records the current version. The repair is saved at once, so a
// player who quits before the next save of play keeps it.
void expansion_fix();

// Gives `initialize` the start-up rewrite and `loadgame`. Done once when the program starts;
// tests that clear the hooks call it again.
void install_save_hooks();

}  // namespace game
