#include "game/game_state/initialize.hpp"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/files.hpp"
#include "engine/ini.hpp"
#include "game/game_state/controls.hpp"
#include "game/game_state/game_state.hpp"
#include "game/game_state/settings.hpp"
#include "game/game_state/tables.hpp"

namespace game {
namespace {

constexpr std::string_view save_file_name = "save";

save_hooks& hooks() {
    static save_hooks h;
    return h;
}

// The values that a rebuild must not touch, carried across the reset of the record.
struct kept_values {
    std::array<res_row, res_row_count> res_grid;
    int ideal_width, ideal_height, checkpoint_room;
    bool control;
    std::string global_message, boss_name;
    engine::handle<engine::instance> boss_instance;
    int narration_story;

    explicit kept_values(game_state& gs)
        : res_grid(std::move(gs.res_grid)), ideal_width(gs.ideal_width), ideal_height(gs.ideal_height),
          checkpoint_room(gs.checkpoint_room), control(gs.control), global_message(std::move(gs.global_message)),
          boss_name(std::move(gs.boss_name)), boss_instance(gs.boss_instance), narration_story(gs.narration_story) {}

    void restore(game_state& gs) {
        gs.res_grid = std::move(res_grid);
        gs.ideal_width = ideal_width;
        gs.ideal_height = ideal_height;
        gs.checkpoint_room = checkpoint_room;
        gs.control = control;
        gs.global_message = std::move(global_message);
        gs.boss_name = std::move(boss_name);
        gs.boss_instance = boss_instance;
        gs.narration_story = narration_story;
    }
};

}  // namespace

void set_save_hooks(const save_hooks& h) { hooks() = h; }

void initialize() {
    // Passes 1 and 2: the prologue progress is written straight back, so after the very first
    // start the file exists and holds this one key. The version waits for the migration.
    engine::ini_open(settings_file_name);
    const double first_i_s = read_setting(settings::i_s);
    const std::string stored_version =
        engine::ini_read_string(settings::version_section, settings::version_key, settings::version_fallback);
    engine::ini_close();
    engine::ini_open(settings_file_name);
    engine::ini_write_real(settings::i_s.section, settings::i_s.key, first_i_s);
    engine::ini_close();

    // Every plain value takes its default (the record's member initialisers), among them
    // `game_version`, the camera bounds, `debug`, `godmode`, the story flags and the weather.
    kept_values kept(global);
    global = game_state{};
    kept.restore(global);

    // Pass 3.
    engine::ini_open(settings_file_name);
    global.volume_effects = read_setting(settings::volume);
    global.volume_music = read_setting(settings::music);
    global.intro_step = static_cast<int>(read_setting(settings::i_s));
    global.res_to_load = static_cast<int>(read_setting(settings::res));
    engine::ini_close();

    build_commands_grid(global);
    global.last_area = global.current_area;
    build_discovered(global);
    build_recall_tables(global);
    global.player_level = 0;
    build_level_grid(global);
    build_item_tables(global);
    build_journal_tables(global);
    build_npc_grid(global);
    build_gates_grid(global);
    build_uniques_grid(global);
    build_abilities_grid(global);
    build_controls_grid(global);   // pass 4
    build_checkpoint_grid(global);

    // Every default is in place before the save is touched, so a save replaces only what it holds.
    if (stored_version == version_save_deleted) {
        engine::file_delete(save_file_name);
    } else if (is_version_to_rewrite(stored_version)) {
        if (hooks().rewrite_old_save) hooks().rewrite_old_save(stored_version);
    }
    if (hooks().loadgame) hooks().loadgame();
}

}  // namespace game
