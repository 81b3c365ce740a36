// The repair of older saves: the start-up switch by stored version, and "Recollection"'s fix.
#include <gtest/gtest.h>

#include <string>
#include <unistd.h>
#include <vector>

#include "engine/ini.hpp"
#include "game/game_state/controls.hpp"
#include "game/game_state/migration.hpp"
#include "game/game_state/room_ids.hpp"
#include "game/game_state/settings.hpp"
#include "save_fixture.hpp"

namespace {

using game::global;
using nlohmann::json;

// What start-up does to the save files: removes both, writes the save again in full, or leaves its
// bytes alone.
enum class at_start { deleted, rewritten, untouched };

// The two outcomes are kept apart because start-up and "Recollection" act at different times:
// `start` is checked after `initialize`, `fixed_on_recollection` after `expansion_fix`.
struct version_case {
    std::string version;
    at_start start;
    bool fixed_on_recollection;
};

const std::vector<version_case> version_matrix = {
    {"0.5.2.0", at_start::deleted, true},
    {"1.0.0.0", at_start::rewritten, true},
    {"1.0.1.0", at_start::rewritten, true},
    {"1.0.2.0", at_start::rewritten, true},
    {"1.0.2.1", at_start::rewritten, true},
    {"1.1.0.0", at_start::rewritten, true},
    {"1.1.0.1", at_start::rewritten, true},
    {"0", at_start::untouched, false},
    {"1.1.1.0", at_start::untouched, false},
    {"1.2.0.0", at_start::untouched, false},   // newer, or unknown: as the current one
    {"1.1.0", at_start::untouched, false},     // versions are whole texts, not prefixes
};

std::string ini_string(const char* section, const char* key) {
    engine::ini_open("options.ini");
    std::string v = engine::ini_read_string(section, key, "<none>");
    engine::ini_close();
    return v;
}

class migration : public ::testing::Test {
protected:
    save_test::env env;

    // An older version's save: the player's room, cycle 3, a shorter unique-foe array, no
    // backup of its own yet.
    void write_old_save(bool with_ng_cycle = true) {
        json doc = json::parse(game::save_document(global, game::room::hollows_0));
        doc["NgCycle"] = 3;
        if (!with_ng_cycle) doc.erase("NgCycle");
        auto& uniques = doc["Uniques"];
        // Rows 0 to 33 stay and the rest go, so a rewrite has to fill the array from 34 back to 54
        // entries.
        uniques.erase(uniques.begin() + 34, uniques.end());
        doc["XP"] = 4321;
        env.write_save(doc);
        env.write_save(doc, "save.bak");
    }
    void store_version(const std::string& v) { game::settings_write_version(v); }
    // Writes the key and its glyph straight into the settings file. The record does not know of
    // them until start-up reads the file.
    void rebind_attack_to_j() {
        engine::ini_open("options.ini");
        engine::ini_write_real("CONTROLS", "attack", 74);
        engine::ini_write_real("PROMPTS", "attack", 1217);
        engine::ini_close();
    }
};

TEST_F(migration, the_stored_version_selects_what_start_up_and_recollection_do) {
    for (const auto& c : version_matrix) {
        SCOPED_TRACE(c.version);
        save_test::env::fresh_record();
        write_old_save();
        const auto old_bytes = env.read_file("save");
        store_version(c.version);
        rebind_attack_to_j();
        // With no resume room in the record, a later `hollows_0` can only have come from the save.
        global.checkpoint_room = game::room::none;

        // The save, the version and the binding must be on disk before this call, since start-up
        // chooses its path from the stored version and reads the other two.
        game::initialize();
        switch (c.start) {
        case at_start::deleted:
            EXPECT_FALSE(env.exists("save"));
            EXPECT_FALSE(env.exists("save.bak"));
            EXPECT_EQ(global.xp_bank, 0) << "a new game";
            break;
        case at_start::rewritten: {
            const json doc = env.saved();
            EXPECT_EQ(doc.size(), 37u) << "every member present";
            // The file had cycle 3, but the rewrite takes the record's starting value 1. The room
            // and the XP of 4321 do come from the file, so the rewrite is a load followed by a
            // save, with the cycle left out.
            EXPECT_EQ(doc["NgCycle"], 1) << "the cycle is not read";
            EXPECT_EQ(doc["Room"], game::room::hollows_0) << "the save's room, not the start-up's";
            EXPECT_EQ(doc["Uniques"].size(), 54u);
            EXPECT_EQ(doc["XP"], 4321);
            EXPECT_EQ(global.ng_cycle, 1);
            EXPECT_EQ(global.checkpoint_room, game::room::hollows_0);
            break;
        }
        case at_start::untouched:
            EXPECT_EQ(env.read_file("save"), old_bytes);
            EXPECT_EQ(global.ng_cycle, 3);
            EXPECT_EQ(global.checkpoint_room, game::room::hollows_0);
            break;
        }
        EXPECT_EQ(ini_string("FUNCTIONS", "version"), c.version) << "start-up never writes the version";
        // The settings outlive the save: the rebound key is read at start-up even when the save
        // was deleted.
        EXPECT_EQ(global.controls_grid[game::control_attack].key, 74);

        // "Recollection": load, then the fix.
        game::loadgame();
        const auto before_fix = env.read_file("save");
        // A reserved row is cleared on purpose, so the fix has something to repair. Where no fix
        // is due, the row must still be cleared afterwards.
        global.uniques_grid[game::unique_reserved_40].present = false;
        game::expansion_fix();
        EXPECT_EQ(ini_string("FUNCTIONS", "version"), "1.1.1.0");
        if (c.fixed_on_recollection) {
            EXPECT_EQ(global.checkpoint_room, game::room::northern_valley_1);
            EXPECT_EQ(global.controls_grid[game::control_attack].key, 83);
            EXPECT_EQ(global.controls_grid[game::control_attack].key_glyph, 202);
            EXPECT_EQ(ini_string("CONTROLS", "attack"), "83");
            EXPECT_EQ(ini_string("PROMPTS", "attack"), "202");
            // The fix puts the whole controls table back to its defaults, not just the rebound
            // row, so each cell of each row is compared.
            const auto defaults = game::default_controls_grid();
            for (std::size_t r = 0; r < defaults.size(); ++r) {
                EXPECT_EQ(global.controls_grid[r].key, defaults[r].key) << r;
                EXPECT_EQ(global.controls_grid[r].pad, defaults[r].pad) << r;
                EXPECT_EQ(global.controls_grid[r].key_glyph, defaults[r].key_glyph) << r;
                EXPECT_EQ(global.controls_grid[r].pad_glyph, defaults[r].pad_glyph) << r;
            }
            for (int u = game::unique_first_reserved; u < game::unique_count; ++u)
                EXPECT_TRUE(global.uniques_grid[static_cast<std::size_t>(u)].present) << u;
        } else {
            EXPECT_EQ(global.checkpoint_room, game::room::hollows_0);
            EXPECT_EQ(global.controls_grid[game::control_attack].key, 74);
            EXPECT_FALSE(global.uniques_grid[game::unique_reserved_40].present);
            EXPECT_EQ(env.read_file("save"), before_fix) << "no repair, no save";
        }
    }
}

TEST_F(migration, a_repaired_save_stays_repaired_when_the_player_quits_before_saving) {
    write_old_save(false);
    store_version("1.0.2.1");
    game::initialize();
    game::loadgame();
    game::expansion_fix();
    // No save is asked for between the fix and this read, so the fix itself must have written the
    // file. Quitting here would otherwise lose the repair, as the version is already current and
    // no later start would repeat it.
    const json doc = env.saved();
    EXPECT_EQ(doc["Room"], game::room::northern_valley_1);
    for (int u = game::unique_first_reserved; u < game::unique_count; ++u) EXPECT_EQ(doc["Uniques"][u]["state"], true) << u;

    // The next launch: the version is current, nothing repairs, and the repair is still there.
    global.checkpoint_room = game::room::none;
    game::initialize();
    // The whole document is compared, so a start with a current version may not alter any member.
    EXPECT_EQ(env.saved(), doc);
    EXPECT_EQ(global.checkpoint_room, game::room::northern_valley_1);
}

TEST_F(migration, start_up_repeats_the_rewrite_until_recollection) {
    store_version("1.1.0.0");
    for (int start = 0; start < 2; ++start) {
        write_old_save(false);
        game::initialize();
        EXPECT_EQ(env.saved().size(), 37u) << start;
        EXPECT_EQ(env.saved()["NgCycle"], 1) << start;
    }
}

TEST_F(migration, an_old_version_without_a_save_writes_nothing_at_start_up) {
    store_version("1.0.0.0");
    game::initialize();
    EXPECT_FALSE(env.exists("save"));
    // `fix_load` is also called directly: with no save to read it must not create one from the
    // record.
    game::fix_load();
    EXPECT_FALSE(env.exists("save"));
}

TEST_F(migration, the_switch_on_its_own_deletes_a_hopeless_save_with_its_backup) {
    write_old_save();
    // The version comes in as an argument here, so nothing needs to be stored in the settings file
    // first.
    game::startup_migration("0.5.2.0");
    EXPECT_FALSE(env.exists("save"));
    EXPECT_FALSE(env.exists("save.bak"));
}

TEST_F(migration, a_repair_that_cannot_be_saved_leaves_the_version_old) {
    write_old_save();
    store_version("1.1.0.1");
    game::initialize();
    game::loadgame();
    // The save's temporary file cannot be made, the settings file's can.
    const auto blocker = env.save_dir / ("save.tmp-" + std::to_string(::getpid()));
    // A directory with the temporary file's name stops a regular file from being created there.
    // The name ends in the process id, so it has to be built from this process's own.
    std::filesystem::create_directory(blocker);
    game::expansion_fix();
    std::filesystem::remove(blocker);
    EXPECT_EQ(ini_string("FUNCTIONS", "version"), "1.1.0.1") << "the next Recollection repairs again";
    // The repair reached the record although its save failed. Because the version stayed old, the
    // second call repairs again, saves, and only then moves the version on.
    EXPECT_EQ(global.checkpoint_room, game::room::northern_valley_1);
    game::expansion_fix();
    EXPECT_EQ(ini_string("FUNCTIONS", "version"), "1.1.1.0");
    EXPECT_EQ(env.saved()["Room"], game::room::northern_valley_1);
}

}  // namespace
