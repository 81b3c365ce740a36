#include "game/game_state/migration.hpp"

#include "game/game_state/controls.hpp"
#include "game/game_state/game_state.hpp"
#include "game/game_state/initialize.hpp"
#include "game/game_state/room_ids.hpp"
#include "game/game_state/save.hpp"
#include "game/game_state/settings.hpp"

namespace game {

void startup_migration(std::string_view stored_version) {
    if (stored_version == version_save_deleted) {
        delete_save();
    } else if (is_old_version(stored_version)) {
        fix_load();
    }
}

void fix_load() {
    if (!save_exists()) return;
    load_options options;
    options.read_ng_cycle = false;
    // A save that reads neither from "save" nor from its backup is left as it is.
    if (load_save(options) == load_result::unreadable) return;
    // The loaded `Room` is now `checkpoint_room`; saving outside a room of play writes it back.
    savegame_in_room(is_play_room(global.checkpoint_room) ? global.checkpoint_room : room::northern_valley_1);
}

void expansion_fix() {
    if (is_old_version(settings_read_version())) {
        global.checkpoint_room = room::northern_valley_1;
        settings_write_default_bindings();
        build_controls_grid(global);
        for (int u = unique_first_reserved; u < unique_count; ++u) global.uniques_grid[static_cast<std::size_t>(u)].present = true;
        // Until the repair is in the file the stored version stays old, so that the next start
        // and the next "Recollection" repair it again rather than resume the unrepaired save.
        if (save_exists() && !savegame_in_room(global.checkpoint_room)) return;
    }
    settings_write_version(global.game_version);
}

void install_save_hooks() {
    save_hooks h;
    h.rewrite_old_save = [](std::string_view v) { startup_migration(v); };
    h.loadgame = [] { loadgame(); };
    set_save_hooks(h);
}

namespace {
// The game's start-up finds the hooks in place without start-up code naming this file.
[[maybe_unused]] const bool hooks_installed = (install_save_hooks(), true);
}  // namespace

}  // namespace game
