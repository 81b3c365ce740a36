// The save file: its byte form and members, the round trip of every member, the reading rules
// (short arrays, loading twice, bytes after the zero), and values of the wrong form or range.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/game_state/room_ids.hpp"
#include "game/game_state/tables.hpp"
#include "save_fixture.hpp"

namespace {

using game::global;
using nlohmann::json;

// Takes one member out of each element of an array of objects, so a test can compare a whole
// column at once. `at` throws on a missing name, which fails the test instead of passing over a
// malformed element.
std::vector<json> column(const json& doc, const char* array, const char* cell) {
    std::vector<json> out;
    for (const auto& e : doc.at(array)) out.push_back(e.at(cell));
    return out;
}

class save_file : public ::testing::Test {
protected:
    save_test::env env;
};

TEST_F(save_file, a_save_right_after_a_new_game) {
    game::savegame();
    const auto bytes = env.read_file("save");
    ASSERT_TRUE(bytes);
    // UTF-8 text and exactly one zero byte, at the end.
    ASSERT_FALSE(bytes->empty());
    EXPECT_EQ(bytes->back(), '\0');
    // The reader stops at the first zero byte, so a zero inside the text would cut the save short.
    // Together with the check of the last byte, this leaves the end as its one place.
    EXPECT_EQ(std::count(bytes->begin(), bytes->end(), '\0'), 1);

    const json doc = env.saved();
    ASSERT_TRUE(doc.is_object());
    const std::vector<std::string> members = {
        "HollowsFall", "PedlarChange", "Wallslide", "Plunge", "Aerialdash", "Aerialjump", "Swordash", "Rage",
        "Precall", "Rheal", "Rhands", "Rfire", "Rlightning", "Rvortex", "Rdragon", "Rshield", "Rmoonlight",
        "Rclone", "Rswords", "Crown", "Manarank", "Puppeteer", "WorldNight", "Room", "Areas", "Gates",
        "Uniques", "Checkpoints", "Npcs", "Pages", "APages", "Items", "XP", "XPSystem", "Level", "TitleBg",
        "NgCycle",
    };
    // This JSON type keeps its members sorted by name, so the parsed document cannot show the
    // order they were written in. Both lists are sorted to compare the names alone, and the order
    // is looked up in the raw text below.
    std::vector<std::string> got;
    for (const auto& [k, v] : doc.items()) got.push_back(k);
    std::vector<std::string> want = members;
    std::sort(got.begin(), got.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want);
    // The writer's own order is kept in the text.
    EXPECT_LT(bytes->find("\"HollowsFall\""), bytes->find("\"NgCycle\""));

    // Pages are saved as their texts, not as ids, and a new journal holds the first page alone.
    EXPECT_EQ(doc["Pages"], json::array({global.narrative_reference_array[0]}));
    ASSERT_EQ(doc["APages"].size(), 8u);
    for (int p = 0; p < 8; ++p) EXPECT_EQ(doc["APages"][p], global.ability_reference_array[p]);
    EXPECT_EQ(column(doc, "Items", "have"),
              (std::vector<json>{true, true, false, false, false, false, false, false, false}));
    std::vector<json> checkpoints(13, false);
    checkpoints[game::cp_hollow_mountains] = true;
    EXPECT_EQ(column(doc, "Checkpoints", "state"), checkpoints);

    const auto uniques = column(doc, "Uniques", "state");
    ASSERT_EQ(uniques.size(), 54u);
    for (int u = 0; u < 54; ++u) {
        // The JSON library treats the number 0 and `false` as different values, so these checks
        // fix the written form as well as the meaning. Row 6 is a number where its neighbours are
        // flags, and area 0 below is the same.
        if (u == 6) EXPECT_EQ(uniques[u], json(0)) << "a row no code sets is written as 0";
        else if (u == 18 || u == 22 || u == 23) EXPECT_EQ(uniques[u], json(false)) << u;
        else EXPECT_EQ(uniques[u], json(true)) << u;
    }
    const auto areas = column(doc, "Areas", "state");
    ASSERT_EQ(areas.size(), 23u);
    EXPECT_EQ(areas[0], json(0));
    for (int a = 1; a < 23; ++a) EXPECT_EQ(areas[a], json(false)) << a;
    EXPECT_EQ(doc["Gates"].size(), 21u);
    EXPECT_EQ(doc["Npcs"].size(), 34u);
    EXPECT_EQ(doc["Npcs"][0], json({{"phase", 0}}));
    EXPECT_EQ(doc["NgCycle"], 1);
    EXPECT_EQ(doc["Precall"], 0);
    EXPECT_EQ(doc["XP"], 0);
}

// Every saved value set away from its start, then read back into a fresh record.
void set_every_saved_value() {
    global.hollows_fall = global.pedlar_change = global.have_crown = global.mana_rank = true;
    global.showed_puppeteer = global.world_night = global.xp_system = true;
    global.abilities_grid[game::ability_plunge].owned = true;
    global.abilities_grid[game::ability_sword_dash].owned = true;   // Swordash and Rage are apart
    global.recall_grid[game::thunders_call].owned = true;
    global.recall_grid[game::rain_swords].owned = true;
    // The chosen recall is one of the two granted just above, so the record stays consistent.
    global.player_recall = game::rain_swords;
    // Every other area is set, which makes a shift by one row show up. Area 0 is left out.
    for (int a = 1; a < game::area_count; a += 2) global.discovered[static_cast<std::size_t>(a)].discovered = true;
    global.gates_grid[game::gate_vortex_flag].open = true;
    global.gates_grid[game::gate_hollows_ward].open = true;
    // Each value moves away from its own start: the first and third foe begin as present and are
    // cleared, while the wolf begins as absent and is set.
    global.uniques_grid[game::unique_gurmathen].present = false;
    global.uniques_grid[game::unique_big_bad_wolf].present = true;
    global.uniques_grid[game::unique_reserved_53].present = false;
    global.checkpoint_grid[game::cp_faded_tower].active = true;
    global.npc_grid[game::npc_id_tempest].phase = 7;
    global.npc_grid[game::npc_id_pirkle].phase = 3;
    global.narrative_array.push_back(global.narrative_reference_array[40]);
    global.narrative_array.push_back("a page no version of the game wrote");
    // The page count follows the list: one page from the start and two added. The second added
    // text is in no table, and must come back unchanged all the same.
    global.narrative_pages = 3;
    global.ability_array.push_back(global.ability_reference_array[13]);
    global.ability_pages = 9;
    global.inventory_grid[game::item_portal_key].held = true;
    global.inventory_grid[game::item_purple_cowl].held = true;
    global.xp_bank = 12345;
    global.player_level = 3;
    global.title_bg_index = 2;
    global.ng_cycle = 5;
}

TEST_F(save_file, every_member_comes_back) {
    env.enter(env.room(game::room::prezeton_9, "prezeton_9"));
    set_every_saved_value();
    // The expected text is made from the record before it is reset. After the load, the record is
    // written out again and compared with it, so a member that failed to come back shows as a
    // difference without a check of its own.
    const std::string written = game::save_document(global, game::room::prezeton_9);
    game::savegame();

    save_test::env::fresh_record();
    global.player_health = 2;   // a carried value: not saved, kept by the load
    game::loadgame();
    EXPECT_EQ(game::save_document(global, global.checkpoint_room), written);
    EXPECT_EQ(global.checkpoint_room, game::room::prezeton_9);
    // The load puts the saved room into `checkpoint_room` alone, which is why that field is passed
    // as the room when the document is made again.
    EXPECT_EQ(env.runtime.room(), game::room::prezeton_9) << "loading never changes the room";
    EXPECT_EQ(global.player_health, 2);
    // The recall list is not a member of the save. It is derived from the owned flags on loading:
    // recalls 3 and 9 after the fixed 0.
    EXPECT_EQ(global.recall_array, (std::vector<int>{0, 3, 9}));
    EXPECT_EQ(global.recall_pages, 3);
    // Held items above 1 are listed in id order after a load.
    EXPECT_EQ(global.item_list, (std::vector<int>{0, 0, 1, 5, 8}));
    EXPECT_EQ(global.narrative_pages, 3);
    EXPECT_EQ(global.narrative_array[2], "a page no version of the game wrote");
}

// `mothers_blessing` is recall 0, saved as `Rheal`. Its flag must survive the round trip, but the
// list starts with 0 already, so it reads {0, 7} and not {0, 0, 7}.
TEST_F(save_file, the_recall_list_holds_recall_0_once_whatever_rheal_says) {
    global.recall_grid[game::mothers_blessing].owned = true;
    global.recall_grid[game::magic_sword].owned = true;
    game::savegame();
    save_test::env::fresh_record();
    game::loadgame();
    EXPECT_TRUE(global.recall_grid[game::mothers_blessing].owned);
    EXPECT_EQ(global.recall_array, (std::vector<int>{0, 7}));
    EXPECT_EQ(global.recall_pages, 2);
}

TEST_F(save_file, short_and_long_arrays_touch_only_the_rows_they_hold) {
    game::savegame();
    json doc = env.saved();
    // The arrays are made to differ from their tables in both directions: 20 gates for 21 rows, 64
    // foes for 54 and one character for 34. Extra elements must be skipped, and rows without an
    // element must keep the record's value.
    doc["Gates"] = json::array();
    for (int g = 0; g < 20; ++g) doc["Gates"].push_back({{"state", true}});
    for (int u = 0; u < 10; ++u) doc["Uniques"].push_back({{"state", false}});   // past the table
    doc["Npcs"] = json::array({{{"phase", 4}}});
    env.write_save(doc);

    save_test::env::fresh_record();
    // Gate 20 and character 1 are set after the reset and are not covered by the file, so they
    // show whether a short array clears the rows behind it.
    global.gates_grid[game::gate_vortex_flag].open = true;   // row 20: beyond the saved array
    global.npc_grid[1].phase = 2;
    game::loadgame();
    for (int g = 0; g < 20; ++g) EXPECT_TRUE(global.gates_grid[static_cast<std::size_t>(g)].open) << g;
    EXPECT_TRUE(global.gates_grid[game::gate_vortex_flag].open);
    EXPECT_EQ(global.npc_grid[0].phase, 4);
    EXPECT_EQ(global.npc_grid[1].phase, 2);
}

TEST_F(save_file, the_item_list_only_grows) {
    global.inventory_grid[game::item_dungeon_key].held = true;
    global.inventory_grid[game::item_gurmathens_crown].held = true;
    game::savegame();
    save_test::env::fresh_record();
    global.item_list.push_back(game::item_dungeon_key);   // listed first in this run
    game::loadgame();
    // The dungeon key, item 6, is in the list before the load. Loading adds just the missing held
    // item 2 at the end, which gives {0, 0, 1, 6, 2} instead of id order.
    const std::vector<int> once = {0, 0, 1, 6, 2};
    EXPECT_EQ(global.item_list, once);
    game::loadgame();
    EXPECT_EQ(global.item_list, once) << "a second load lists nothing again";

    json doc = env.saved();
    // The flag and the list part ways here: the file clears `held` for item 6, and the load
    // follows it, but does not take the entry out of the list.
    doc["Items"][game::item_dungeon_key]["have"] = false;
    env.write_save(doc);
    game::loadgame();
    EXPECT_FALSE(global.inventory_grid[game::item_dungeon_key].held);
    EXPECT_EQ(global.item_list, once) << "an item no longer held stays listed";
}

TEST_F(save_file, bytes_after_the_zero_are_ignored) {
    global.xp_bank = 777;
    game::savegame();
    auto bytes = *env.read_file("save");
    // The saved bytes already end in zero, so the added text lies behind it. Were it read, the XP
    // would be 5 or the parse would fail.
    env.write_file("save", bytes + "{\"XP\": 5}\n garbage \xff\xfe");
    save_test::env::fresh_record();
    game::loadgame();
    EXPECT_EQ(global.xp_bank, 777);
}

TEST_F(save_file, outside_a_room_of_play_the_save_names_the_resume_room) {
    // No room (start-up), then the title room: `Room` is where play resumes.
    global.checkpoint_room = game::room::castle_3;
    // No room has been entered yet, so the saved `Room` is taken from `checkpoint_room`.
    game::savegame();
    EXPECT_EQ(env.saved()["Room"], game::room::castle_3);
    env.enter(env.room(game::room::title_room, "title_room"));
    global.checkpoint_room = game::room::none;
    // The title room is no room of play and the record names no resume room either, so the save
    // falls back to `northern_valley_1`.
    game::savegame();
    EXPECT_EQ(env.saved()["Room"], game::room::northern_valley_1);
    env.enter(env.room(game::room::hollows_3, "hollows_3"));
    // In a room of play that room itself is saved, although `checkpoint_room` is still none.
    game::savegame();
    EXPECT_EQ(env.saved()["Room"], game::room::hollows_3);
}

// A value of the wrong form or out of range keeps what the record had; the rest still loads.
struct bad_value_case {
    const char* what;
    // Changes one value of an otherwise good document.
    std::function<void(json&)> spoil;
    // True when the record still holds the value it had before the load. It reads `global` at the
    // time of the call, so it belongs after `load_save`.
    std::function<bool()> kept;
};

TEST_F(save_file, a_value_of_the_wrong_form_or_range_keeps_what_it_had) {
    const std::vector<bad_value_case> cases = {
        {"Room no room", [](json& d) { d["Room"] = 5000; }, [] { return global.checkpoint_room == game::room::castle_3; }},
        {"Room the title room", [](json& d) { d["Room"] = game::room::title_room; },
         [] { return global.checkpoint_room == game::room::castle_3; }},
        {"Room a text", [](json& d) { d["Room"] = "98"; }, [] { return global.checkpoint_room == game::room::castle_3; }},
        {"Room fractional", [](json& d) { d["Room"] = 98.5; }, [] { return global.checkpoint_room == game::room::castle_3; }},
        {"Level 6", [](json& d) { d["Level"] = 6; }, [] { return global.player_level == 2; }},
        {"Level -1", [](json& d) { d["Level"] = -1; }, [] { return global.player_level == 2; }},
        {"NgCycle 0", [](json& d) { d["NgCycle"] = 0; }, [] { return global.ng_cycle == 4; }},
        {"NgCycle 9", [](json& d) { d["NgCycle"] = 9; }, [] { return global.ng_cycle == 4; }},
        {"NgCycle huge", [](json& d) { d["NgCycle"] = 1e300; }, [] { return global.ng_cycle == 4; }},
        {"Precall 10", [](json& d) { d["Precall"] = 10; }, [] { return global.player_recall == 3; }},
        {"TitleBg 3", [](json& d) { d["TitleBg"] = 3; }, [] { return global.title_bg_index == 1; }},
        {"XP negative", [](json& d) { d["XP"] = -5; }, [] { return global.xp_bank == 500; }},
        {"XP above the cap", [](json& d) { d["XP"] = 100000; }, [] { return global.xp_bank == 500; }},
        {"phase outside every table", [](json& d) { d["Npcs"][3]["phase"] = 99; }, [] { return global.npc_grid[3].phase == 2; }},
        {"phase a flag", [](json& d) { d["Npcs"][3]["phase"] = true; }, [] { return global.npc_grid[3].phase == 2; }},
        {"flag a text", [](json& d) { d["Crown"] = "yes"; }, [] { return global.have_crown; }},
        {"flag the number 2", [](json& d) { d["Crown"] = 2; }, [] { return global.have_crown; }},
        {"flag missing", [](json& d) { d.erase("Crown"); }, [] { return global.have_crown; }},
        {"array element not an object", [](json& d) { d["Gates"][0] = true; }, [] { return global.gates_grid[0].open; }},
        {"array element lacks its member", [](json& d) { d["Gates"][0] = json::object(); }, [] { return global.gates_grid[0].open; }},
        {"array an object", [](json& d) { d["Gates"] = {{"state", false}}; }, [] { return global.gates_grid[0].open; }},
        {"Pages not an array", [](json& d) { d["Pages"] = "page"; }, [] { return global.narrative_pages == 2; }},
        {"Pages with a number", [](json& d) { d["Pages"][0] = 4; }, [] { return global.narrative_pages == 2; }},
        {"Pages longer than any journal", [](json& d) { d["Pages"] = json::array(); for (int i = 0; i < 201; ++i) d["Pages"].push_back("p"); },
         [] { return global.narrative_pages == 2; }},
        {"APages missing", [](json& d) { d.erase("APages"); }, [] { return global.ability_pages == 9; }},
        {"Items element a number", [](json& d) { d["Items"][5] = 1; }, [] { return global.inventory_grid[5].held; }},
    };
    // The document is made from a fresh record, and the record is changed only afterwards. The
    // file's good values thus differ from the record's: an unspoilt level would load as 0, while
    // the spoilt one must leave the 2 in place. Made in the other order, both would agree and the
    // check would prove nothing.
    for (const auto& c : cases) {
        save_test::env::fresh_record();
        json doc = json::parse(game::save_document(global, game::room::hollows_0));
        doc["XPSystem"] = true;   // a good value beside the spoilt one still loads
        c.spoil(doc);
        env.write_save(doc);
        // What the record held before the load, different from the file's values.
        global.checkpoint_room = game::room::castle_3;
        global.player_level = 2;
        global.ng_cycle = 4;
        global.player_recall = 3;
        global.title_bg_index = 1;
        global.xp_bank = 500;
        global.npc_grid[3].phase = 2;
        global.have_crown = true;
        global.gates_grid[0].open = true;
        global.narrative_array.push_back(global.narrative_reference_array[1]);
        global.narrative_pages = 2;
        global.ability_array.push_back(global.ability_reference_array[8]);
        global.ability_pages = 9;
        global.inventory_grid[5].held = true;
        // One bad value does not make the file unreadable. The result is still `loaded`, and
        // `XPSystem` turning true shows that the good values were taken.
        EXPECT_EQ(game::load_save(), game::load_result::loaded) << c.what;
        EXPECT_TRUE(c.kept()) << c.what;
        EXPECT_TRUE(global.xp_system) << c.what;
        // A rejected page list must leave both the texts and their count alone; changing one
        // without the other would break the pair.
        EXPECT_EQ(static_cast<int>(global.narrative_array.size()), global.narrative_pages) << c.what;
    }
}

TEST_F(save_file, a_number_in_any_notation_is_read_as_its_whole_value) {
    // 3.0 and 2e0 are parsed as floating-point numbers, yet have whole values and must be accepted
    // as 3 and 2; 98.5 is refused in the cases above. The other members are absent, which does not
    // stop the load.
    env.write_save(json::parse(R"({"Level": 3.0, "NgCycle": 2e0, "Room": 98, "Precall": 4})"));
    game::loadgame();
    EXPECT_EQ(global.player_level, 3);
    EXPECT_EQ(global.ng_cycle, 2);
    EXPECT_EQ(global.checkpoint_room, game::room::hollows_0);
    EXPECT_EQ(global.player_recall, 4);
}

// ---- the previous save is never lost ----

TEST_F(save_file, each_save_keeps_the_one_it_replaces) {
    game::savegame();
    EXPECT_FALSE(env.exists("save.bak")) << "the first save replaces nothing";
    const auto first = env.read_file("save");
    global.xp_bank = 10;
    game::savegame();
    EXPECT_EQ(env.read_file("save.bak"), first);
    // The record moves to 20 while the file still holds the save with 10. That file is read before
    // the next save, since it is what the backup must then contain.
    global.xp_bank = 20;
    const auto second = env.read_file("save");
    game::savegame();
    EXPECT_EQ(env.read_file("save.bak"), second);
    EXPECT_EQ(env.saved()["XP"], 20);
}

TEST_F(save_file, a_write_cut_short_leaves_the_previous_save) {
    global.xp_bank = 10;
    game::savegame();
    const auto before = env.read_file("save");
    global.xp_bank = 20;
    // The write is made to fail partway. The save must report this by returning false and leave
    // the old file's bytes as they were.
    engine::debug_fail_writes_after(100);
    EXPECT_FALSE(game::savegame_in_room(game::room::hollows_0));
    // The limit outlasts the call that met it, so it is lifted here before anything else is
    // written.
    engine::debug_fail_writes_after(std::nullopt);
    EXPECT_EQ(env.read_file("save"), before);
    save_test::env::fresh_record();
    game::loadgame();
    EXPECT_EQ(global.xp_bank, 10);
}

TEST_F(save_file, an_unreadable_save_falls_back_to_the_backup) {
    global.xp_bank = 10;
    game::savegame();
    global.xp_bank = 20;
    game::savegame();   // save.bak holds XP 10
    // Four ways to be unreadable: cut text, no bytes, a zero with no text before it, and sound
    // JSON whose top level is an array. Each must end with the backup's XP of 10.
    const std::vector<std::pair<const char*, std::string>> broken = {
        {"cut short", env.read_file("save")->substr(0, 200)},
        {"empty", ""},
        {"only the zero", std::string(1, '\0')},
        {"not an object", std::string("[1, 2, 3]") + '\0'},
    };
    for (const auto& [what, bytes] : broken) {
        env.write_file("save", bytes);
        save_test::env::fresh_record();
        EXPECT_EQ(game::load_save(), game::load_result::loaded_backup) << what;
        EXPECT_EQ(global.xp_bank, 10) << what;
    }
    // The next save does not put the broken file in the backup's place.
    game::savegame();
    save_test::env::fresh_record();
    // Breaking the new save forces the load to use the backup again. Reading 10 shows that the
    // backup was still good after a save was written over a broken file.
    env.write_file("save", "junk");
    game::loadgame();
    EXPECT_EQ(global.xp_bank, 10);
}

TEST_F(save_file, with_neither_file_readable_the_record_is_unchanged) {
    env.write_file("save", "{\"XP\": ");
    env.write_file("save.bak", "nonsense");
    const std::string before = save_test::picture_of(global);
    std::string problem;
    // The second argument collects the reasons. With both files refused, it has to name each of
    // them, so a message about the save alone is not enough.
    EXPECT_EQ(game::load_save({}, &problem), game::load_result::unreadable);
    EXPECT_EQ(save_test::picture_of(global), before);
    EXPECT_NE(problem.find("save:"), std::string::npos) << problem;
    EXPECT_NE(problem.find("save.bak:"), std::string::npos) << problem;
}

TEST_F(save_file, a_missing_save_is_no_save_and_its_old_backup_goes) {
    game::savegame();
    // The second save is what creates the backup, as the first has nothing to replace.
    game::savegame();
    ASSERT_TRUE(env.exists("save.bak"));
    std::filesystem::remove(env.save_dir / "save");   // as the start-up deletion does
    const std::string before = save_test::picture_of(global);
    // A missing save is a different case from a broken one: the backup is not loaded, but removed.
    // Otherwise a deleted game would return from its backup.
    EXPECT_EQ(game::load_save(), game::load_result::no_save);
    EXPECT_EQ(save_test::picture_of(global), before);
    EXPECT_FALSE(env.exists("save.bak"));

    // The same for a backup left beside no save when a new one is written.
    env.write_file("save.bak", *env.read_file("options.ini") + "x");
    game::savegame();
    // The new save replaced nothing, so a backup beside it could only come from an older game and
    // must not stay.
    EXPECT_FALSE(env.exists("save.bak"));
}

TEST_F(save_file, deleting_the_save_deletes_its_backup) {
    game::savegame();
    // Two saves are needed for a backup to exist; after one, the check that it was deleted would
    // pass without testing anything.
    game::savegame();
    ASSERT_TRUE(game::save_exists());
    game::delete_save();
    EXPECT_FALSE(env.exists("save"));
    EXPECT_FALSE(env.exists("save.bak"));
    EXPECT_FALSE(game::save_exists());
}

TEST_F(save_file, the_codec_round_trips_utf8_and_stops_at_the_zero) {
    // The three escaped bytes form a single UTF-8 character, a curly apostrophe, and must pass
    // through unchanged.
    const std::string text = "{\"a\": \"Sponger\xe2\x80\x99s Bluff\"}";
    EXPECT_TRUE(game::SaveString(text, "codec"));
    // The zero is added on writing and taken off on reading, so the caller gets back the text it
    // gave. A file that does not exist gives an empty result, not an empty text.
    EXPECT_EQ(env.read_file("codec"), text + std::string(1, '\0'));
    EXPECT_EQ(game::LoadString("codec"), text);
    EXPECT_FALSE(game::LoadString("no such file"));
}

}  // namespace
