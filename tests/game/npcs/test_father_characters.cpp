// The hero's father in the remembered scene, as teacher and as the Tempest, and the young hero:
// creation by phase and room, the teacher's restart, the forced starts and their words (the
// remembered scene's play is in test_memory_and_resurrection.cpp).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/audio.hpp"
#include "engine/queries.hpp"
#include "game/camera_overlay/camera.hpp"
#include "game/game_state/room_ids.hpp"
#include "game/game_state/tables.hpp"
#include "game/game_state/texts.hpp"
#include "game/npcs/father_tutorial.hpp"
#include "game/npcs/memory_scene.hpp"
#include "game/npcs/npc_characters.hpp"
#include "npc_test_world.hpp"

namespace {

namespace room = game::room;
using game::global;

using npc_test::floor_top;
using npc_test::npc_feet;
// Red sits in the lowest byte, so 255 is full red with no green or blue.
constexpr engine::colour red = 255;

struct father_world : npc_test::npc_test_world {
    using npc_test_world::npc_test_world;

    // Writes the stored phase into the figure's grid row before making it, because creation reads
    // that row to decide whether the figure stays and in which phase. With the order reversed, the
    // figure would be made from whatever the row held before. The handle comes back empty when the
    // figure does not stay.
    template <class T>
    engine::handle<T> npc(int id, int phase, double x = 600) {
        global.npc_grid[static_cast<std::size_t>(id)].phase = phase;
        // The origin is raised by npc_feet above the floor's top, so the figure starts standing on
        // the floor.
        return make<T>(x, floor_top - npc_feet);
    }
    // Plays the open conversation to its end, then gives ten more frames for the end to take
    // effect. The tests read the phase and the save only after this.
    void finish() {
        finish_conversation();
        step(10);
    }
};

// Gives each parameterised test its case's name as suffix. GoogleTest accepts only letters, digits
// and underscores there, and the names within one suite must differ.
template <class Case>
std::string case_name(const ::testing::TestParamInfo<Case>& i) {
    return i.param.name;
}

// ---- Creation by phase and room ----

struct creation_case {
    std::string name;
    int id;
    int room;
    // The phase in the grid row before creation, as a loaded save would leave it.
    int stored;
    bool stays;
    int phase;   // the instance's and the row's after creation
    // The journal page expected on the instance; it is not compared when the figure does not stay,
    // so those cases hold 0.
    int page;
};

class npc_memory_creation : public ::testing::TestWithParam<creation_case> {};

// Returns null when the figure did not survive its creation. The default branch makes the Tempest,
// so a case with a new id needs its own branch or it would test the wrong type.
engine::instance* create(father_world& w, const creation_case& c) {
    switch (c.id) {
        case game::npc_id_father_memory: return w.npc<game::npc_father_memory>(c.id, c.stored).get();
        case game::npc_id_player_memory: return w.npc<game::npc_player_memory>(c.id, c.stored).get();
        case game::npc_id_father_tut: return w.npc<game::npc_father_tut>(c.id, c.stored).get();
        default: return w.npc<game::npc_tempest>(c.id, c.stored).get();
    }
}

TEST_P(npc_memory_creation, stands_only_in_the_room_of_its_phase) {
    const creation_case& c = GetParam();
    father_world w(c.room);
    engine::instance* made = create(w, c);
    ASSERT_EQ(made != nullptr, c.stays);
    if (made) {
        const auto* n = made->as<game::npc_record>();
        EXPECT_EQ(n->npc_phase, c.phase);
        EXPECT_EQ(n->write_journal, c.page);
    }
    // The row is checked even when no instance is left. A teacher stored at 6 is reset to 0 here,
    // while one stored at 7 is gone and the row keeps its 7.
    EXPECT_EQ(global.npc_grid[static_cast<std::size_t>(c.id)].phase, c.phase);
    EXPECT_FALSE(w.saved()) << "no creation saves";
}

INSTANTIATE_TEST_SUITE_P(
    npc_memory_creation, npc_memory_creation,
    ::testing::Values(
        creation_case{"father_in_the_remembered_valley", game::npc_id_father_memory, room::northern_valley_2, 0, true, 0, 0},
        creation_case{"father_gone_once_the_scene_is_over", game::npc_id_father_memory, room::northern_valley_2, 1, false, 1, 0},
        creation_case{"young_hero_in_the_remembered_valley", game::npc_id_player_memory, room::northern_valley_2, 0, true, 0, 0},
        creation_case{"young_hero_gone_after_his_own_talk", game::npc_id_player_memory, room::northern_valley_2, 1, false, 1, 0},
        creation_case{"young_hero_not_in_the_home_valley", game::npc_id_player_memory, room::northern_valley_0, 0, false, 0, 0},
        creation_case{"tempest_on_the_mountain", game::npc_id_tempest, room::gomount_5, 0, true, 0, 75},
        creation_case{"tempest_gone_after_the_meeting", game::npc_id_tempest, room::gomount_5, 1, false, 1, 0},
        creation_case{"tempest_farewell_in_the_home_valley", game::npc_id_tempest, room::northern_valley_0, 1, true, 1, 0},
        creation_case{"teacher_greets_on_the_training_ground", game::npc_id_father_tut, room::northern_valley_4, 0, true, 0, 0},
        creation_case{"teacher_after_the_first_save_starts_over", game::npc_id_father_tut, room::northern_valley_4, 1, true, 0, 0},
        creation_case{"teacher_after_the_lessons_save_starts_over", game::npc_id_father_tut, room::northern_valley_4, 6, true, 0, 0},
        creation_case{"teacher_gone_once_the_tutorial_is_done", game::npc_id_father_tut, room::northern_valley_4, 7, false, 7, 0},
        creation_case{"teacher_not_in_the_house", game::npc_id_father_tut, room::northern_valley_5, 0, false, 0, 0}),
    case_name<creation_case>);

// ---- The Tempest ----

TEST(npc_tempest_meeting, is_forced_within_sixty_px_starts_the_home_music_adds_page_75_and_ends_saved) {
    father_world w(room::gomount_5);
    const auto t = w.npc<game::npc_tempest>(game::npc_id_tempest, 0);
    // One pixel beyond the reach of 60, held for three frames to show that nothing starts; at 59
    // below, a single frame is enough.
    w.place_at_gap(*t.get(), 61);
    w.step(3);
    EXPECT_FALSE(global.in_dialogue);
    w.place_at_gap(*t.get(), 59);
    w.step();
    ASSERT_TRUE(global.in_dialogue);
    EXPECT_EQ(global.dialogue_line_sum, 33);
    EXPECT_TRUE(engine::audio_is_playing(engine::sounds().find("music_home")));
    EXPECT_TRUE(w.holds_page(75));
    w.finish();
    EXPECT_EQ(global.npc_grid[game::npc_id_tempest].phase, 1);
    EXPECT_TRUE(w.saved());
    // The test has not moved the hero away since the start at 59 px, so a forced start that was
    // not spent could begin again within these frames.
    w.step(30);
    EXPECT_FALSE(global.in_dialogue) << "the forced start comes once per instance";
}

// ---- The father as teacher ----

TEST(npc_father_greeting, is_forced_within_sixty_px_adds_no_page_and_its_end_saves_phase_one) {
    father_world w(room::northern_valley_4);
    const auto f = w.npc<game::npc_father_tut>(game::npc_id_father_tut, 0);
    // Counted before the talk, so that the comparison at the end shows whether the greeting added
    // a page.
    const std::size_t pages = global.narrative_array.size();
    w.place_at_gap(*f.get(), 59);
    w.step();
    ASSERT_TRUE(global.in_dialogue);
    EXPECT_EQ(global.dialogue_line_sum, 23);
    EXPECT_EQ(global.dialogue_color, red);
    w.finish();
    EXPECT_EQ(f->npc_phase, 1);
    // The greeting's end moves the grid row along with the instance, which is what lets the save
    // carry the new phase.
    EXPECT_EQ(global.npc_grid[game::npc_id_father_tut].phase, 1);
    EXPECT_TRUE(w.saved());
    EXPECT_EQ(global.narrative_array.size(), pages);
}

// ---- The words ----

std::vector<std::string> lines_of(int id, int phase) { return game::npc_talk_lines(id, phase); }

TEST(npc_father_conversations, have_the_counts_the_code_fixes_and_share_only_the_remembered_lesson) {
    // The texts are read from this directory, so it must be set before they are loaded.
    game::set_data_dir(REDCAPE_SOURCE_DIR "/data");
    std::string error;
    ASSERT_TRUE(game::load_npc_conversation_texts(error)) << error;
    const std::array<std::pair<int, int>, 4> totals{{{game::npc_id_father_memory, 81}, {game::npc_id_player_memory, 81},
                                                     {game::npc_id_father_tut, 85}, {game::npc_id_tempest, 91}}};
    for (const auto& [id, total] : totals) {
        int n = 0;
        // Sums the lines of phases 0 to 9; a conversation added under phase 10 or later would be
        // missed by the totals.
        for (int phase = 0; phase < 10; ++phase) n += static_cast<int>(lines_of(id, phase).size());
        EXPECT_EQ(n, total) << id;
    }
    using game::npc_id_father_memory, game::npc_id_player_memory, game::npc_id_tempest;
    EXPECT_EQ(lines_of(npc_id_player_memory, 0), lines_of(npc_id_father_memory, 0));
    // The unplayed rows 2 to 7 keep the tables' counts (in the totals) with words of their own.
    for (int phase = 2; phase < 8; ++phase) {
        // Whole lists are compared, so one differing line is enough to pass, while two empty lists
        // would be equal and fail.
        EXPECT_NE(lines_of(npc_id_tempest, phase), lines_of(npc_id_father_memory, phase)) << phase;
        EXPECT_NE(lines_of(npc_id_player_memory, phase), lines_of(npc_id_father_memory, phase)) << phase;
    }
}

}  // namespace
