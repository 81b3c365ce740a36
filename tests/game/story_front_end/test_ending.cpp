// The ending: the staged death and the fox's arrival, the lay-to-rest spot and its white fade,
// the hold and countdown of the last conversation, the closing lines, and the whole road from
// the house door through the listener's closing words and the credits to the next cycle.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio.hpp"
#include "engine/draw.hpp"
#include "engine/files.hpp"
#include "engine/queries.hpp"
#include "engine/tiled.hpp"
#include "game/camera_overlay/camera.hpp"
#include "game/camera_overlay/hud.hpp"
#include "game/enemies/effects/fake_death_pillars.hpp"
#include "game/game_state/game_state.hpp"
#include "game/game_state/room_ids.hpp"
#include "game/game_state/tables.hpp"
#include "game/game_state/texts.hpp"
#include "game/npcs/fox_resurrection.hpp"
#include "game/npcs/pierre_fox_koltedaz.hpp"
#include "game/player/recall_effects.hpp"
#include "game/story_front_end/credits.hpp"
#include "game/story_front_end/ending.hpp"
#include "game/story_front_end/narration_nocamera.hpp"
#include "game/story_front_end/title.hpp"
#include "game/world/travel/named_fields.hpp"
#include "game/world/travel/special_triggers.hpp"
#include "../player/hero_fixture.hpp"

namespace {

namespace room = game::room;
using game::global;

// Plays the ending's scenes with a real hero and camera in rooms that hold little more than a
// floor, first one by one and then as a single chain. ending_world loads the data and places
// floor, hero and camera; rest_world adds the door piece that offers the lay-to-rest spot. That
// spot makes the fox and final_dialogue, the fox's finished phase starts the countdown, and the
// countdown asks for the narration room, from which the credits follow. The links run through
// global, so tests set its phases and uniques before making the objects.
constexpr double house_floor = 352;   // the hero at (736, 320) stands on it

// A plain struct and not a gtest fixture: each test makes its own as a local, so the destructor
// runs even when an ASSERT leaves the test early.
struct ending_world : hero_test::hero_world {
    engine::handle<game::player> p;

    ending_world() {
        game::set_data_dir(REDCAPE_SOURCE_DIR "/data");
        game::build_journal_tables(global);
        std::string error;
        // EXPECT and not ASSERT, because gtest's fatal checks return from the function and cannot
        // be used in a constructor.
        EXPECT_TRUE(engine::sounds().load_file(REDCAPE_SOURCE_DIR "/data/sounds.json", error)) << error;
        EXPECT_TRUE(game::load_texts(error)) << error;
        global.ideal_width = 960;
        global.ideal_height = 540;
    }
    // global outlives the test, so without this reset a pause, a phase or a missing unique would
    // carry over into the next one.
    ~ending_world() { global = game::game_state{}; }

    // A room with a floor and the hero on it; his camera comes with him. The room is entered
    // as the game leaves it after its opening fade.
    // `before_hero` places what the room makes before him (he comes in the room's second frame).
    void house(int id, double hero_x, double floor = house_floor, const std::function<void()>& before_hero = {}) {
        enter(room(id, std::string(room::name_of(id)), 2000, 1000));
        block(0, floor, 2000, 64);
        // Runs after the floor exists and before the hero does, so whatever it makes is older than
        // he is.
        if (before_hero) before_hero();
        p = engine::handle<game::player>(hero(hero_x, floor));
        global.room_transition = false;
        global.control = true;
        step(2);
    }
    // The fox of the house with her closing talk over: made in her talk's phase (her room's),
    // moved on before her first step, as its end leaves her.
    engine::handle<game::npc_fox> closed_fox() {
        global.npc_grid[game::npc_id_fox].phase = game::fox_ending_talk;
        const engine::handle<game::npc_fox> fox(make<game::npc_fox>(770, 310, "Instances_Fox"));
        // The fox carries her own npc_phase beside her entry in the grid, so both are moved;
        // changing only one would leave the two disagreeing.
        if (fox) fox->npc_phase = game::fox_ending_done;
        global.npc_grid[game::npc_id_fox].phase = game::fox_ending_done;
        return fox;
    }
    game::camera* cam() { return engine::instance_find<game::camera>(); }
    void pause(bool on) { global.game_paused = on; }
    // Plays every line of the running conversation, each as soon as the camera lets it pass.
    void finish_conversation() {
        for (int line = 0; global.in_dialogue && line < 400; ++line) {
            // The camera is looked up again for each line. Without one there is nothing to wait
            // for and the line is confirmed at once; the limits of 400 keep a stuck conversation
            // from looping forever.
            const game::camera* c = cam();
            for (int k = 0; k < 400 && c && !c->can_skip; ++k) step();
            tap(guard);
            step();
        }
        // On failure this leaves only the helper, and the calling test goes on.
        ASSERT_FALSE(global.in_dialogue);
    }
    // Returns the last match in the frame's command list, so of several copies it is the one drawn
    // on top, or null when the sprite was not drawn. The pointer leads into the last frame's list:
    // read it before stepping again.
    const engine::draw_command* last_sprite(int sprite) const {
        const engine::draw_command* out = nullptr;
        for (const engine::draw_command& c : platform.last_frame.commands)
            if (c.what == engine::draw_command::kind::sprite && c.a == sprite) out = &c;
        return out;
    }
    // The whole string has to match, so a text that merely contains the words does not count.
    bool drew_text(const std::string& text) const {
        for (const engine::draw_command& c : platform.last_frame.commands)
            if (c.what == engine::draw_command::kind::text && c.text == text) return true;
        return false;
    }
};

// ---- the staged death ----

struct side_case {
    const char* name;
    // The fox lands 100 to the hero's right when he is left of 700, otherwise 100 to his left: 500
    // gives 600, 700 gives 600 and 1200 gives 1100. The case at exactly 700 fixes which side the
    // boundary belongs to.
    double hero_x, fox_x;
};
class ending_fakedeath_side : public ::testing::TestWithParam<side_case> {};

TEST_P(ending_fakedeath_side, the_fox_lands_beside_the_hero_600_frames_later_paused_or_not) {
    const side_case& k = GetParam();
    ending_world w;
    w.house(room::edge_11, k.hero_x, 900);
    const auto scene = engine::handle<game::fakedeath>(w.make<game::fakedeath>(900, 500));
    w.pause(true);   // the alarm counts on, and the hold keeps the hero down
    // Stops one frame short, so the single step further down pins the arrival to the exact frame
    // and not merely to some time before it.
    w.step(game::fakedeath_frames - 1);
    EXPECT_EQ(w.p->my_state, game::player_throw);
    EXPECT_FALSE(global.control);
    EXPECT_FALSE(engine::instance_exists<game::npc_fox_res>());
    w.step();
    const auto* fox = engine::instance_find<game::npc_fox_res>();
    ASSERT_NE(fox, nullptr);
    EXPECT_EQ(fox->xstart, k.fox_x);
    EXPECT_EQ(fox->ystart, game::fox_arrival_y);
    const auto* vortex = engine::instance_find<game::effect_recall_vortex>();
    ASSERT_NE(vortex, nullptr);
    EXPECT_EQ(vortex->x, k.fox_x);
    EXPECT_EQ(global.npc_grid[game::npc_id_fox].phase, game::fox_resurrection);
    EXPECT_TRUE(scene) << "the fire pillar of the fox's scene ends it, not the alarm";
}

INSTANTIATE_TEST_SUITE_P(ending, ending_fakedeath_side,
                         ::testing::Values(side_case{"left_of_700_fox_on_his_right", 500, 600},
                                           side_case{"at_700_fox_on_his_left", 700, 600},
                                           side_case{"far_right_fox_on_his_left", 1200, 1100}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ending_fakedeath, the_bar_shows_empty_over_the_hud_and_a_missing_hero_makes_the_fox_wait) {
    ending_world w;
    w.house(room::edge_11, 500, 900);
    // He still has health, so the empty bar checked below comes from the staged death and not from
    // a hero who has really run out.
    w.p->my_health = 3;
    w.make<game::fakedeath>(900, 500);
    w.step();
    const int bar = engine::sprites().find(game::sprite_swordbar);
    const engine::draw_command* last = w.last_sprite(bar);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->b, 0) << "the last bar drawn is the empty one";
    EXPECT_EQ(last->x1, 10);
    EXPECT_EQ(last->y1, 10);

    // No hero when the alarm fires: nothing is made until one is there.
    engine::instance_destroy(*w.p.get());
    // Goes 20 frames past the alarm, so the fox is overdue and only the missing hero holds her
    // back. Control stays off during the wait.
    w.step(game::fakedeath_frames + 20);
    EXPECT_FALSE(engine::instance_exists<game::npc_fox_res>());
    EXPECT_FALSE(global.control);
    w.hero(1200, 900);
    w.step();
    const auto* fox = engine::instance_find<game::npc_fox_res>();
    ASSERT_NE(fox, nullptr);
    // Worked out from the new hero: 1200 less 100. The first hero's place at 500 would have given
    // 600.
    EXPECT_EQ(fox->xstart, 1100);
}

TEST(ending_fakedeath, tanasvos_stages_it_by_name_and_the_fire_pillar_removes_it) {
    ending_world w;
    w.house(room::edge_11, 500, 900);
    // The scene must be found under its name as text, not only through its type as the other tests
    // make it.
    ASSERT_NE(game::class_named("fakedeath"), nullptr);
    w.make<game::fakedeath>(900, 500);
    auto* pillar = w.make<game::effect_fireshield_res>(500, 900, "Instances_Effects");
    // Starting at image 7 skips the earlier part of the pillar's animation, so one step reaches
    // the point where it removes the scene and gives the hero back.
    pillar->image_index = 7;
    w.step();
    EXPECT_FALSE(engine::instance_exists<game::fakedeath>());
    EXPECT_TRUE(global.control);
    EXPECT_EQ(w.p->my_state, game::player_idle);
}

// ---- the lay-to-rest spot ----

struct rest_world : ending_world {
    engine::handle<game::final_rest> spot;
    explicit rest_world(double hero_x = game::final_rest_hero_x) {
        // The mother is marked absent before the room is built. The door piece is then made ahead
        // of the hero, and only once house() has run its frames is the spot looked up; it is not
        // made directly here.
        global.uniques_grid[game::unique_mother].present = false;
        house(room::northern_valley_5, hero_x, house_floor, [this] { make<game::mc_nv_5_4>(884, 448, "Instances_Walls"); });
        spot = engine::handle<game::final_rest>(engine::instance_find<game::final_rest>());
    }
    // Frames from the interaction until the fade ends with the fox made; -1 when it never did.
    int lay_to_rest(int limit = 60) {
        tap(interact);
        for (int k = 1; k <= limit; ++k) {
            step();
            // The arrival of final_dialogue marks the end of the fade. The limit of 60 frames
            // leaves ample room over the 19 that the fade itself takes.
            if (engine::instance_exists<game::final_dialogue>()) return k;
        }
        return -1;
    }
};

TEST(ending_final_rest, the_door_offers_it_and_the_white_fade_ends_with_the_fox_beside_the_hero) {
    rest_world w;
    ASSERT_TRUE(w.spot);
    EXPECT_EQ(w.spot->x, 736);
    EXPECT_EQ(w.spot->y, 296);
    EXPECT_TRUE(w.spot->show_prompt);
    EXPECT_TRUE(w.drew_text("Lay to rest"));
    global.npc_grid[game::npc_id_fox].phase = 5;   // an ending already played: it plays again

    // The spot steps before the hero, so it sees his press a frame later: the fade's first.
    w.tap(w.interact);
    w.step();
    EXPECT_FALSE(w.spot->activated);
    w.step();
    ASSERT_TRUE(w.spot->activated);
    EXPECT_FALSE(global.control);
    EXPECT_EQ(global.player_x, 736);
    EXPECT_EQ(global.player_y, 320);
    double before = w.cam()->whitescreen_alpha;
    // Starts at 1 because the step that activated the spot was already the fade's first frame. The
    // white peaks at 0.1 there and gains 0.05 net in each later frame, so 0.1 + 18 x 0.05 = 1 in
    // the 19th.
    int frames = 1;
    for (; frames < 40 && !engine::instance_exists<game::final_dialogue>(); ++frames) {
        w.step();
        // The spot removes itself in the frame that completes the fade. From then on nothing adds
        // white, so the rise is checked only while the spot is still there.
        if (w.spot) EXPECT_GT(w.cam()->whitescreen_alpha, before);
        if (w.spot) before = w.cam()->whitescreen_alpha;
    }
    EXPECT_EQ(frames, 19) << "0.1 up and 0.05 down a frame: full in the 19th";
    EXPECT_FALSE(w.spot);
    // The phase was set to 5 above, so this shows the scene writing the talk's phase over whatever
    // it finds.
    EXPECT_EQ(global.npc_grid[game::npc_id_fox].phase, game::fox_ending_talk);
    const auto* fox = engine::instance_find<game::npc_fox>();
    ASSERT_NE(fox, nullptr);
    EXPECT_EQ(fox->xstart, 770);
    EXPECT_EQ(fox->ystart, 310);
    EXPECT_EQ(engine::rt().layer_get(fox->layer)->name, "Instances_Fox");
    EXPECT_EQ(w.p->x, 736);
    EXPECT_FALSE(global.control);
    // The camera then takes the white away.
    const double full = w.cam()->whitescreen_alpha;
    w.step(5);
    EXPECT_LT(w.cam()->whitescreen_alpha, full);
}

TEST(ending_final_rest, no_interaction_in_the_air_nor_without_control_and_a_pause_holds_the_fade_back) {
    rest_world w;
    // Off the ground within reach: the prompt keeps what it was on the ground.
    w.spot->show_prompt = false;
    // The prompt was just switched off by hand, against what standing here would give. A spot that
    // still updated it in the air would switch it back on.
    w.p->grounded = false;
    w.p->y -= 4;
    w.tap(w.interact);
    w.step(2);
    EXPECT_FALSE(w.spot->activated);
    EXPECT_FALSE(w.spot->show_prompt);
    w.step(20);   // he lands

    // Without control: no prompt drawn and no use.
    ASSERT_TRUE(w.spot->show_prompt);
    // The prompt flag is true at this point, so the missing text and the ignored press come from
    // the loss of control alone.
    global.control = false;
    w.step();
    EXPECT_FALSE(w.drew_text("Lay to rest"));
    w.tap(w.interact);
    w.step(2);
    EXPECT_FALSE(w.spot->activated);

    // Paused in the middle of the fade: nothing is added while the camera keeps lowering it.
    global.control = true;
    w.tap(w.interact);
    // The press is seen in the second of these steps, so five frames of the fade have run and it
    // is well short of its end when the pause comes.
    w.step(6);
    ASSERT_TRUE(w.spot->fake_transition);
    w.pause(true);
    const double held = w.cam()->whitescreen_alpha;
    w.step(3);
    // Three paused frames at 0.05 each lower the white without emptying the scene: the spot is
    // still there to resume from where the white now stands.
    EXPECT_LT(w.cam()->whitescreen_alpha, held);
    EXPECT_TRUE(w.spot);
    w.pause(false);
    EXPECT_TRUE(w.step_until(40, [] { return engine::instance_exists<game::final_dialogue>(); }));
}

TEST(ending_final_rest, without_a_hero_it_waits_and_without_a_camera_the_scene_goes_on_at_once) {
    rest_world w;
    engine::instance_destroy(*w.cam());
    // Read before the hero is destroyed, so that the second one can be put in the same place
    // within reach of the spot.
    const double x = w.p->x;
    engine::instance_destroy(*w.p.get());
    w.step(3);
    ASSERT_TRUE(w.spot);
    EXPECT_FALSE(w.spot->activated);
    w.p = engine::handle<game::player>(w.hero(x, house_floor));
    engine::instance_destroy(*w.cam());   // the new hero's
    w.step(2);
    w.tap(w.interact);
    // These are the two steps that otherwise only bring the press to the spot. Here they finish
    // the scene as well, so no frame is spent on a fade that no camera could show.
    w.step(2);
    EXPECT_FALSE(w.spot);
    EXPECT_TRUE(engine::instance_exists<game::final_dialogue>());
    EXPECT_EQ(global.npc_grid[game::npc_id_fox].phase, game::fox_ending_talk);
}

// ---- the last conversation ----

TEST(ending_final_dialogue, holds_the_pose_then_counts_500_frames_of_credits_music_through_a_pause) {
    ending_world w;
    w.house(room::northern_valley_5, 600);
    const auto fd = engine::handle<game::final_dialogue>(w.make<game::final_dialogue>(0, 0, "Instances_Walls"));
    // Control is given back after the object is made, and the hero stands at 600. The pose, the
    // position and the lost control below are therefore the work of its next step.
    global.control = true;
    w.step();
    EXPECT_EQ(w.p->my_state, game::player_final_pose);
    EXPECT_EQ(w.p->my_animation, game::anim_final_pose);
    EXPECT_EQ(w.p->my_direction, "right");
    EXPECT_EQ(w.p->x, 736);
    EXPECT_EQ(w.p->y, 320);
    EXPECT_FALSE(global.control || w.p->can_move || w.p->can_jump || w.p->can_cancel);

    // No fox: the countdown never starts.
    w.step(20);
    // Twenty frames pass with the countdown untouched: holding the hero and counting are separate,
    // and only the counting needs the fox.
    EXPECT_EQ(fd->steps_till_credits, game::final_dialogue_countdown);

    const engine::sound_id other = engine::sounds().find("music_res");
    const engine::sound_id track = engine::sounds().find("music_credits");
    // A looping sound would not end by itself, so its silence after the next step proves that it
    // was stopped.
    engine::audio_play_sound(other, 11, true);
    const auto fox = w.closed_fox();
    ASSERT_TRUE(fox);
    w.step();
    EXPECT_TRUE(engine::audio_is_playing(track));
    EXPECT_FALSE(engine::audio_is_playing(other)) << "every other sound stops";
    // The music starts and the first frame is counted in the same step.
    EXPECT_EQ(fd->steps_till_credits, game::final_dialogue_countdown - 1);

    w.pause(true);
    // One frame is already counted, so this leaves exactly 1: with 500, 499 less 498. The step
    // after it reaches 0 and asks for the room change.
    w.step(game::final_dialogue_countdown - 2);
    EXPECT_FALSE(global.room_transition);
    w.step();
    EXPECT_EQ(fd->steps_till_credits, 0);
    EXPECT_TRUE(global.room_transition);
    EXPECT_EQ(global.narration_story, game::story_ending);
    EXPECT_EQ(global.goto_room, room::narration_room);
    // Asked again in every frame until the room changes.
    global.narration_story = 0;
    // The story was cleared by hand, so finding it set again shows that the request is repeated
    // while the count rests at 0.
    w.step();
    EXPECT_EQ(global.narration_story, game::story_ending);
}

TEST(ending_final_dialogue, without_a_hero_it_holds_no_one_and_still_counts) {
    ending_world w;
    w.house(room::northern_valley_5, 600);
    engine::instance_destroy(*w.p.get());
    // The fox is made before final_dialogue, so each of the ten frames counts.
    ASSERT_TRUE(w.closed_fox());
    const auto fd = engine::handle<game::final_dialogue>(w.make<game::final_dialogue>(0, 0, "Instances_Walls"));
    w.step(10);
    EXPECT_EQ(fd->steps_till_credits, game::final_dialogue_countdown - 10);
}

// ---- the closing lines ----

TEST(ending_outro, three_lines_typed_in_turn_and_the_third_confirm_goes_to_the_title_at_once) {
    std::string error;
    game::set_data_dir(REDCAPE_SOURCE_DIR "/data");
    ASSERT_TRUE(game::load_outro_lines(error)) << error;
    ending_world w;
    // The title room has to be registered beforehand, since the last confirm changes to it.
    engine::rooms().add(w.room(room::title_room, "title_room", 960, 540));
    w.enter(w.room(room::outro_room, "outro_room", 960, 540));
    const auto o = engine::handle<game::outro>(w.make<game::outro>(0, 0, "Instances_Controllers"));
    // The text is there before the first step, while text_step moves to 1 only with that step.
    EXPECT_EQ(o->text1, game::outro_lines()[0]);
    EXPECT_NE(o->text1.find("remember"), std::string::npos);
    w.step();
    EXPECT_EQ(o->text_step, 1);
    for (int line = 1; line <= game::outro_line_count; ++line) {
        // A confirm while the line is still typed is ignored.
        w.step(3);
        w.tap('K');
        w.step(2);
        // The early press neither advances the line nor is kept for later, as the same line is
        // still current two frames on.
        ASSERT_EQ(o->text_step, line);
        ASSERT_TRUE(w.step_until(3000, [&] { return o->can_skip; }));
        w.tap('K');
        w.step();
        // After the third line the room has changed and the outro may be gone with it, so its
        // fields are read only for the first two.
        if (line < game::outro_line_count) {
            EXPECT_EQ(o->text_step, line + 1);
            EXPECT_FALSE(o->can_skip);
        }
    }
    EXPECT_EQ(w.runtime.room(), room::title_room) << "no fade";
}

TEST(ending_outro, a_file_without_three_lines_is_refused_with_its_name) {
    const auto dir = std::filesystem::temp_directory_path() / "redcape-tests" / "ending_outro_file";
    std::filesystem::create_directories(dir / "text");
    engine::write_file_atomic((dir / "text" / "outro.json").string(), R"({"lines": ["one", "two"]})");
    game::set_data_dir(dir);
    std::string error;
    EXPECT_FALSE(game::load_outro_lines(error));
    EXPECT_NE(error.find("outro.json"), std::string::npos) << error;
    // A refused load still leaves three entries to index, the third holding a placeholder.
    EXPECT_EQ(game::outro_lines()[2], "(closing line 3)");
    // The data directory is shared by the whole process, so it is pointed back before the
    // temporary one is deleted.
    game::set_data_dir(REDCAPE_SOURCE_DIR "/data");
    std::filesystem::remove_all(dir);
}

// ---- the whole ending ----

struct journey_case {
    const char* name;
    bool yes;
};
class ending_journey : public ::testing::TestWithParam<journey_case> {};

TEST_P(ending_journey, from_the_house_door_through_the_closing_words_and_the_credits) {
    const journey_case& k = GetParam();
    rest_world w;
    // The rooms ahead come from the game's own room files, because this test lets them make their
    // own narration and credits objects and does not place them itself.
    for (const char* name : {"narration_room", "credits_room", "intro_original", "title_room"}) {
        engine::room_data r;
        std::string error;
        ASSERT_TRUE(engine::load_tiled_room_file(std::string(REDCAPE_SOURCE_DIR "/data/rooms/") + name + ".tmj", r,
                                                 error))
            << error;
        engine::rooms().add(r);
    }
    // A cycle of 2 lies within the range the credits offer, so "No" keeps 2 and "Yes" gives 3. The
    // level and recall array are markers for what must survive, and the absent Reaper lets the
    // credits save on entry.
    global.ng_cycle = 2;
    global.player_level = 6;
    global.recall_array = {0, 3};
    global.uniques_grid[game::unique_reaper].present = false;

    // lay_to_rest() gives -1 when the fade never ends, which this check turns into a failure.
    ASSERT_GT(w.lay_to_rest(), 0);
    ASSERT_TRUE(w.step_until(5, [] { return global.in_dialogue; })) << "the fox's closing talk is forced";
    const auto fd = engine::handle<game::final_dialogue>(engine::instance_find<game::final_dialogue>());
    w.finish_conversation();
    ASSERT_TRUE(w.step_until(20, [] { return global.npc_grid[game::npc_id_fox].phase == game::fox_ending_done; }));
    EXPECT_EQ(w.p->my_state, game::player_final_pose);
    ASSERT_TRUE(w.step_until(5, [&] { return fd && fd->steps_till_credits < game::final_dialogue_countdown; }));
    // From here to the end of the roll the credits music plays on, through every room change.
    int frames_without_music = 0;
    // Returns true whatever it finds, so it can stand first in a wait's condition and sample every
    // frame without affecting the outcome. Gaps are added up and judged once at the end of the
    // roll.
    const auto music_on = [&] {
        frames_without_music += !engine::audio_is_playing(engine::sounds().find("music_credits"));
        return true;
    };
    music_on();
    EXPECT_EQ(frames_without_music, 0);

    // The countdown, the camera's black fade, then the listener's words.
    ASSERT_TRUE(w.step_until(600, [&] { return music_on() && w.runtime.room() == room::narration_room; }));
    EXPECT_EQ(global.narration_story, game::story_ending);
    for (int line = 0; line < 20 && w.runtime.room() == room::narration_room; ++line) {
        // Looked up anew in each pass, since the object and the room may have changed with the
        // last confirm.
        auto* n = engine::instance_find<game::narration_nocamera>();
        ASSERT_NE(n, nullptr);
        const engine::handle<game::narration_nocamera> h(n);
        // An empty handle also ends the wait; without that test a narration that had finished
        // would be read after its removal.
        ASSERT_TRUE(w.step_until(2000, [&] { return music_on() && (!h || h->can_skip); }));
        w.tap('A');
        music_on();
        // These plain steps do not go through step_until, so the music is sampled by hand between
        // them; a gap around a room change would otherwise go unseen.
        w.step();
        music_on();
        w.step();
        music_on();
    }
    ASSERT_EQ(w.runtime.room(), room::credits_room);
    EXPECT_EQ(global.checkpoint_room, room::northern_valley_1) << "the Reaper gone: saved at the valley's rest point";
    EXPECT_TRUE(std::filesystem::exists(w.save_dir / "save"));

    auto* c = engine::instance_find<game::credits>();
    ASSERT_NE(c, nullptr);
    const engine::handle<game::credits> roll(c);
    // The roll runs its full length here instead of being moved to its end, hence the high
    // ceiling. Both conditions are needed: the text at its end and the confirm delay used up.
    ASSERT_TRUE(w.step_until(6000, [&] {
        return music_on() && roll->cty <= game::credits_end_y && roll->cursor_steps == 0;
    }));
    EXPECT_EQ(frames_without_music, 0) << "the closing words and the roll play over the credits music";
    EXPECT_EQ(roll->current_ng, 2);
    // The cursor starts on "No", so the other answer needs no move before the confirm.
    if (k.yes) {
        w.tap(engine::vk::right);
        w.step(2);
    }
    w.tap(engine::vk::enter);
    w.step(2);
    if (!k.yes) {
        EXPECT_EQ(w.runtime.room(), room::title_room);
        EXPECT_EQ(global.ng_cycle, 2);
        return;
    }
    EXPECT_EQ(w.runtime.room(), room::intro_original);
    EXPECT_EQ(global.ng_cycle, 3);
    EXPECT_EQ(global.player_level, 6) << "the growth is kept";
    EXPECT_EQ(global.recall_array, (std::vector<int>{0, 3}));
    EXPECT_EQ(global.npc_grid[game::npc_id_fox].phase, 0) << "the story starts again";
    // rest_world marked her absent at the start, so her return shows that the uniques are reset
    // along with the phases, while level and recall array are kept.
    EXPECT_TRUE(global.uniques_grid[game::unique_mother].present);
    EXPECT_EQ(global.checkpoint_room, room::northern_valley_5);
}

INSTANTIATE_TEST_SUITE_P(ending, ending_journey,
                         ::testing::Values(journey_case{"yes_starts_the_next_cycle", true},
                                           journey_case{"no_goes_to_the_title", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
