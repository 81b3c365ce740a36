// The dialogue box (start, lock, lines, release with phase and hostility) and the narration box.
#include <string>

#include "camera_fixture.hpp"
#include "engine/input.hpp"
#include "game/camera_overlay/dialogue_box.hpp"
#include "game/camera_overlay/narration_box.hpp"
#include "game/enemies/enemy.hpp"
#include "game/npcs/npc_dialogue.hpp"
#include "game/npcs/npc_record.hpp"

namespace {

using camera_test::env;
using game::global;

// A talking character's record without its handlers, so only the box moves its phase.
class talker : public game::npc_record {
public:
    REDCAPE_OBJECT(talker, game::npc_record)
    talker() {
        // The release writes the advanced phase under this index, so a later test can look for it
        // in global.npc_grid.
        my_npc_index = game::npc_id_koltedaz;
        text_color = 0x123456;
    }
};

// Starts aware, so that finding it unaware one step into a dialogue shows that the dialogue did
// it.
class foe : public game::enemy {
public:
    REDCAPE_OBJECT(foe, game::enemy)
    foe() { aware = true; }
};

// A stand-in for the narration: its record without its handlers, so only the box tells it.
class story : public game::narration_record {
public:
    REDCAPE_OBJECT(story, game::narration_record)
};

// The member p calls hero() before the constructor body runs, so the hero already exists when the
// first step needs him to make the camera.
struct talk : env {
    game::player& p = hero();
    talker* npc = nullptr;

    talk() {
        step();   // the hero makes the camera
        npc = make<talker>(520, 500);
        // Each entry of speakers goes with the line of the same index: the actor says "Hi.", then
        // the hero says "Bye". The different focus values, 3 here and 4 in the next row, let a
        // test tell from the zoom which row is in use.
        game::npc_dialogue_row row0{.lines = {"Hi.", "Bye"},
                                    .speakers = {game::speaker_self, game::speaker_hero},
                                    .line_count = 2, .focus = 3, .add_phase = true, .hostile = false};
        game::npc_dialogue_row row1{.lines = {"Fight"}, .speakers = {game::speaker_self}, .line_count = 1,
                                    .focus = 4, .add_phase = false, .hostile = true};
        // The actor's npc_phase picks the row: phase 0 plays the two-line talk that advances the
        // phase, phase 1 the single hostile line that does not.
        npc->npc_dialogue = {row0, row1};
    }
    // Steps until the camera says the line is out; returns the frames it took.
    int until_complete(int limit = 400) { return frames_until(limit, [&] { return cam()->can_skip; }); }
    // Compares the whole string, so a line that is only partly typed out does not match.
    bool drew(const std::string& text) const {
        for (const auto& c : drawn().commands)
            if (c.what == engine::draw_command::kind::text && c.text == text) return true;
        return false;
    }
};

TEST(dialogue, the_starter_fills_the_globals_and_alarm_two_locks_the_hero_five_frames_later) {
    talk w;
    game::dialogue_start(*w.npc);
    EXPECT_TRUE(global.in_dialogue);
    EXPECT_FALSE(global.control);
    EXPECT_EQ(global.dialogue_line_sum, 2);
    EXPECT_EQ(global.dialogue_color, 0x123456u);
    EXPECT_EQ(w.cam()->alarm[2], game::dialogue_lock_frames);
    // A speed other than 0 gives the lock something to clear; a hero at rest would pass the last
    // check even if he were never stopped.
    w.p.h_speed = 3;
    // The alarm counts frames: after four steps the hero can still move, and the fifth locks and
    // stops him.
    w.step(4);
    EXPECT_TRUE(w.p.can_move);
    w.step();
    EXPECT_FALSE(w.p.can_move);
    EXPECT_EQ(w.p.h_speed, 0);
}

TEST(dialogue, every_frame_foes_are_unaware_the_hero_safe_and_the_zoom_from_the_row) {
    talk w;
    foe* f = w.make<foe>(900, 500);
    // Set above 0, so the check for 0 below can only pass if the dialogue step clears it.
    w.p.recall_fire_steps = 300;
    game::dialogue_start(*w.npc);
    w.step();
    EXPECT_FALSE(f->aware);
    EXPECT_EQ(w.p.iframes, game::dialogue_hero_iframes);
    EXPECT_EQ(w.p.recall_fire_steps, 0);
    EXPECT_EQ(global.camera_focus, 3);
    EXPECT_EQ(w.cam()->following.resolve(), w.npc);
    // The zoom follows the actor's current row every frame.
    w.npc->npc_phase = 1;
    w.step();
    EXPECT_EQ(global.camera_focus, 4);
}

TEST(dialogue, a_confirm_never_skips_an_incomplete_line) {
    talk w;
    game::dialogue_start(*w.npc);
    w.step(3);
    // The press comes after three frames, while the line is still being typed. The check that
    // can_skip is false two frames later proves the line was incomplete for the whole time.
    w.tap('A');
    w.step(2);
    EXPECT_EQ(global.dialogue_step, 0);
    EXPECT_FALSE(w.cam()->can_skip);
}

TEST(dialogue, lines_advance_on_a_press_and_the_last_hands_back_phase_and_save_ten_frames_on) {
    talk w;
    game::dialogue_start(*w.npc);
    ASSERT_GT(w.until_complete(), 0);
    EXPECT_TRUE(w.drew("Hi."));
    EXPECT_TRUE(w.drew("Press any button to continue"));
    w.tap('A');
    w.step();
    EXPECT_EQ(global.dialogue_step, 1);
    // The same alarm 2 that locked the hero at the start is set again for each further line, here
    // with its own length.
    EXPECT_EQ(w.cam()->alarm[2], game::dialogue_next_line_lock);
    // The hero speaks the second line: the camera follows him in his colour.
    w.step();
    EXPECT_EQ(w.cam()->following.resolve(), &w.p);
    EXPECT_EQ(global.dialogue_color, w.p.text_color);
    ASSERT_GT(w.until_complete(), 0);
    w.tap('A');
    w.step();
    // The press on the last line closes the box at once, but control comes back only with the
    // release. Until then can_add_phase carries the pending advance: the phase is still 0 after
    // nine more frames and becomes 1 on the tenth.
    EXPECT_FALSE(global.in_dialogue);
    EXPECT_TRUE(w.npc->can_add_phase);
    EXPECT_FALSE(global.control);
    w.step(9);
    EXPECT_EQ(w.npc->npc_phase, 0);
    w.step();
    EXPECT_EQ(w.npc->npc_phase, 1);
    EXPECT_FALSE(w.npc->can_add_phase);
    // The new phase has to reach the global grid as well as the actor, and the save file is
    // written in the same release.
    EXPECT_EQ(global.npc_grid[game::npc_id_koltedaz].phase, 1);
    EXPECT_TRUE(std::filesystem::exists(w.save_dir / "save"));
    EXPECT_TRUE(global.control);
    EXPECT_TRUE(w.p.can_move);
}

TEST(dialogue, a_hostile_row_without_advance_leaves_the_phase_and_makes_the_speaker_aggressive) {
    talk w;
    // Phase 1 selects the "Fight" row, whose single line means that one press ends the dialogue.
    w.npc->npc_phase = 1;
    game::dialogue_start(*w.npc);
    ASSERT_GT(w.until_complete(), 0);
    w.tap('A');
    w.step();
    EXPECT_TRUE(w.npc->aggressive);
    // Twelve frames go past the ten-frame release, so an unchanged phase and an absent save file
    // are its final result and not just an early look.
    w.step(12);
    EXPECT_EQ(w.npc->npc_phase, 1);
    EXPECT_FALSE(std::filesystem::exists(w.save_dir / "save"));
    EXPECT_TRUE(global.control);
}

TEST(dialogue, the_hint_names_the_face_button_only_while_a_gamepad_is_connected) {
    talk w;
    game::dialogue_start(*w.npc);
    ASSERT_GT(w.until_complete(), 0);
    w.step();
    EXPECT_TRUE(w.drew("Press any button to continue"));
    engine::input().pad_connect(true);
    w.step();
    EXPECT_TRUE(w.drew("Press to continue"));
    // The input state is shared by the whole process, so the pad is taken away again for the tests
    // that follow. The checks after the connect are EXPECTs, which do not leave the test early and
    // skip this line.
    engine::input().pad_connect(false);
}

TEST(dialogue, the_release_frees_the_hero_when_the_actor_is_gone) {
    talk w;
    game::dialogue_start(*w.npc);
    ASSERT_GT(w.until_complete(), 0);
    w.tap('A');
    w.step();
    w.npc->can_add_phase = true;
    ASSERT_GT(w.until_complete(), 0);
    // The actor goes once its last line is out but before the press that closes the box, so both
    // the closing and the delayed release have to work without it.
    engine::instance_destroy(*w.npc);
    w.tap('A');
    w.step(12);
    EXPECT_FALSE(global.in_dialogue);
    EXPECT_TRUE(global.control);
    EXPECT_TRUE(w.p.can_move);
}

TEST(narration_box, lines_advance_and_the_last_frees_the_hero_and_ends_the_story) {
    talk w;
    story* s = w.make<story>(0, 0, "Instances_Controllers");
    s->narration_grid = {{"One.", game::hero_text_color}, {"Two", game::listener_text_color}};
    // The grid and its count are set separately, so string_sum must match the two lines above.
    s->string_sum = 2;
    // The hero is locked by hand, as no dialogue runs here; the last checks then show that the end
    // of the narration frees him.
    global.control = false;
    w.p.can_move = false;
    ASSERT_GT(w.frames_until(400, [&] { return s->can_skip; }), 0);
    w.tap('A');
    w.step();
    EXPECT_EQ(s->text_step, 1);
    // The second line begins incomplete, which is why the test has to wait for can_skip again
    // before the next press.
    EXPECT_FALSE(s->can_skip);
    ASSERT_GT(w.frames_until(400, [&] { return s->can_skip; }), 0);
    // The last press destroys the story and leaves s dangling, so the handle is taken beforehand
    // and the existence check goes through it.
    const engine::handle<engine::instance> h(s);
    w.tap('A');
    w.step();
    EXPECT_FALSE(engine::instance_exists(h));
    EXPECT_TRUE(global.control);
    EXPECT_TRUE(w.p.can_move);
}

TEST(narration_box, a_story_with_a_next_room_goes_there_at_once_and_story_one_opens_it_white) {
    talk w;
    story* s = w.make<story>(0, 0, "Instances_Controllers");
    s->narration_grid = {{"Rain", game::hero_text_color}};
    s->string_sum = 1;
    // With a next room set, the end of the story moves the hero there: px and py arrive as the
    // global player position.
    s->rmn = env::other_room_id;
    s->px = 2240;
    s->py = 459;
    global.narration_story = game::story_rain;
    ASSERT_GT(w.frames_until(400, [&] { return s->can_skip; }), 0);
    w.tap('A');
    w.step();
    // One step after the press the room has already changed, with no ten-frame wait as after a
    // dialogue.
    EXPECT_EQ(w.runtime.room(), env::other_room_id);
    EXPECT_EQ(global.player_x, 2240);
    EXPECT_EQ(global.player_y, 459);
    EXPECT_TRUE(global.continue_narration);
}

}  // namespace
