// The camera's creation resets, the black and white fades with their room change, and the
// thunder flash.
#include <string>

#include "camera_fixture.hpp"
#include "engine/audio.hpp"
#include "game/game_state/platform_services.hpp"

namespace {

using camera_test::env;
using game::global;

// The full-screen rectangles the fades drew this frame, in order.
std::vector<engine::draw_command> screens(const engine::draw_list& l) {
    // A rectangle counts only when it goes to the screen itself and spans exactly 0,0 to 960,540,
    // so smaller boxes and drawing into other surfaces are left out. Copies are returned, so the
    // result outlives the draw list.
    std::vector<engine::draw_command> out;
    for (const engine::draw_command& c : l.commands)
        if (c.what == engine::draw_command::kind::rectangle && c.target == engine::screen_target && c.x1 == 0 &&
            c.y1 == 0 && c.x2 == 960 && c.y2 == 540)
            out.push_back(c);
    return out;
}

TEST(camera_creation, resets_the_frame_switches_and_leaves_the_requests) {
    env w;
    game::player& p = w.hero();
    p.can_move = p.can_jump = p.can_cancel = false;
    // The hero already came with a camera. It goes first, so that the state dirtied below meets a
    // fresh creation.
    engine::instance_destroy(*w.cam());
    global.camera_focus = 4;
    global.room_transition = true;
    global.player_pause = global.game_paused = global.warp_menu = global.sign_message = true;
    global.in_dialogue = global.boss = global.mirror_fight = true;
    global.control = false;
    global.xp_bank = 77;
    global.xp_claimed = 5;
    global.vibration_life = 9;
    global.hit_pause = 7;
    global.cam_shake_life = 3;
    global.zoom_speed = 2;
    global.cam_xoffset = 5;
    // No step runs between this creation and the checks, so what they see is the work of creation
    // alone.
    game::camera* c = w.make<game::camera>(p.x, p.y, "Instances_Controllers");

    EXPECT_EQ(global.camera_focus, 2);
    EXPECT_FALSE(global.room_transition);
    // The list holds copies of the flags: a failure tells that one stayed up, not which one.
    for (bool v : {global.player_pause, global.game_paused, global.warp_menu, global.sign_message,
                   global.in_dialogue, global.boss, global.mirror_fight})
        EXPECT_FALSE(v);
    EXPECT_TRUE(global.control);
    EXPECT_TRUE(p.can_move && p.can_jump && p.can_cancel);
    EXPECT_EQ(global.xp_claimed, 0);
    // The banked 77 becomes the current amount, while the claimed 5 is dropped.
    EXPECT_EQ(global.xp_current, 77);
    EXPECT_EQ(global.vibration_life, 0);
    // Requests raised before the room change carry on.
    EXPECT_EQ(global.hit_pause, 7);
    EXPECT_EQ(global.cam_shake_life, 3);
    EXPECT_EQ(global.zoom_speed, 2);
    EXPECT_EQ(global.cam_xoffset, 5);

    EXPECT_EQ(c->input_pause, engine::vk::escape);
    EXPECT_EQ(c->input_pause_gp, engine::gp::start);
    EXPECT_DOUBLE_EQ(c->camAsp, 960.0 / 540.0);
    EXPECT_DOUBLE_EQ(engine::view().w, 960);
    EXPECT_EQ(engine::display_get_gui_width(), 960);
    EXPECT_FALSE(c->death_text.empty());
    EXPECT_FALSE(engine::window().auto_present);
}

TEST(camera_creation, takes_over_the_requests_of_the_previous_room) {
    struct { bool narration, white, thunder; double black, white_alpha, flash; } table[] = {
        {false, false, false, 1, 0, 0},
        {true, false, false, 0, 0, 0},      // a narration carried across: no black fade-in
        {false, true, false, 1, 1, 0},      // the room opens white
        {false, false, true, 1, 0, 0.7},    // a flash without tilt or sound
    };
    // Each row gets its own env, and its requests are raised before the camera is made, because
    // creation is what reads and clears them.
    for (const auto& row : table) {
        env w;
        global.continue_narration = row.narration;
        global.white_transition = row.white;
        global.thunder = row.thunder;
        game::camera& c = w.camera_following(100, 100);
        EXPECT_EQ(c.blackscreen_alpha, row.black);
        EXPECT_EQ(c.whitescreen_alpha, row.white_alpha);
        EXPECT_EQ(c.thunder_alpha, row.flash);
        EXPECT_FALSE(global.white_transition);
        EXPECT_FALSE(global.thunder);
        // The taken-over thunder must not start a tilt, unlike one served during play, which sets
        // the tilt life to about 5.
        EXPECT_EQ(global.cam_angle_life, 0);
    }
}

TEST(camera_fade, a_new_room_fades_in_from_black_over_twenty_frames) {
    env w;
    game::camera& c = w.camera_following(100, 100);
    w.step();
    auto drawn = screens(w.drawn());
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].col, engine::colours::black);
    // One step has run: 1 - 0.05 = 0.95.
    EXPECT_NEAR(drawn[0].alpha, 0.95, 1e-12);
    // Over everything: nothing is drawn after the fade.
    EXPECT_EQ(w.drawn().commands.back().what, engine::draw_command::kind::rectangle);
    // The step above was the first of the twenty, so 19 remain. The comparison is exact, so the
    // fade has to end on 0 itself and not on a tiny rounding remainder.
    EXPECT_EQ(w.frames_until(40, [&] { return c.blackscreen_alpha == 0; }), 19);
    EXPECT_TRUE(screens(w.drawn()).empty());
}

struct fade_case {
    const char* name;
    // A pointer to member lets one test body raise either flag; the two fades must take equally
    // long.
    bool game::game_state::*request;
};
void PrintTo(const fade_case& c, std::ostream* os) { *os << c.name; }


class camera_fade_out : public ::testing::TestWithParam<fade_case> {};

TEST_P(camera_fade_out, changes_room_in_the_frame_after_full_screen) {
    env w;
    game::camera& c = w.camera_following(100, 100);
    // 25 steps outlast the 20 frames of the opening fade, so the fade-out is timed from a clear
    // screen.
    w.step(25);
    ASSERT_EQ(c.blackscreen_alpha, 0);
    global.goto_room = env::other_room_id;
    global.*(GetParam().request) = true;
    const int frames = w.frames_until(40, [&] { return w.runtime.room() == env::other_room_id; });
    // Twenty steps of 0.05 reach full cover and one more frame is shown fully covered before the
    // room changes.
    EXPECT_EQ(frames, 21);
}

INSTANTIATE_TEST_SUITE_P(kinds, camera_fade_out,
                         ::testing::Values(fade_case{"black", &game::game_state::room_transition},
                                           fade_case{"white", &game::game_state::white_transition}),
                         [](const ::testing::TestParamInfo<fade_case>& i) { return std::string(i.param.name); });

// Makes the hero one frame after the room starts, as a room's set-up object does.
class arrival : public engine::instance {
public:
    REDCAPE_OBJECT(arrival, engine::instance)
    void on_create() override { alarm[0] = 1; }
    // The alarm index is ignored since only alarm 0 is ever set. The hero is what brings the
    // camera into this room.
    void on_alarm(int) override { engine::instance_create_layer<game::player>(500, 500, "Instances_Player"); }
};

TEST(camera_fade, the_next_room_opens_through_its_new_camera_never_the_raw_picture) {
    env w;
    constexpr int arrival_room = 932;
    engine::room_data next = w.room(arrival_room, "camera_test_arrival", 2000, 1000);
    // The object goes into the controllers layer before the room is registered, and registration
    // has to precede the request to go there.
    for (engine::layer_data& l : next.layers)
        if (l.name == "Instances_Controllers") l.objects.push_back(engine::placed_object{.class_name = "arrival"});
    engine::rooms().add(next);
    w.hero();
    w.step(25);
    global.goto_room = arrival_room;
    global.room_transition = true;
    std::vector<double> black;   // the black fade of each frame, 0 when none is drawn
    // 23 frames cover the 21 of the fade-out and the first two of the next room, so the change
    // itself falls inside the watched stretch.
    for (int k = 0; k < 23; ++k) {
        w.step();
        for (const engine::draw_command& c : w.drawn().commands)
            EXPECT_NE(c.what, engine::draw_command::kind::present_application_surface) << "frame " << k + 1;
        const auto drawn = screens(w.drawn());
        // The index is one less than the frame number: black[19] belongs to the 20th frame.
        black.push_back(drawn.empty() ? 0 : drawn[0].alpha);
    }
    ASSERT_EQ(w.runtime.room(), arrival_room);
    // Full black in the 20th and 21st frames, the change after the 21st; the new room's first
    // frame is its camera's, a step into the fade-in.
    EXPECT_NEAR(black[19], 1, 1e-9);
    EXPECT_NEAR(black[20], 1, 1e-9);
    EXPECT_NEAR(black[21], 0.95, 1e-9);
    EXPECT_NEAR(black[22], 0.90, 1e-9);
}

TEST(camera_fade, the_white_fade_opens_the_next_room_white) {
    env w;
    w.camera_following(100, 100);
    w.step(25);
    global.goto_room = env::other_room_id;
    global.white_transition = true;
    w.step(21);
    ASSERT_EQ(w.runtime.room(), env::other_room_id);
    // The camera is fetched anew after the change; one obtained in the old room must not be used
    // here.
    game::camera& next = w.camera_following(100, 100);
    EXPECT_EQ(next.whitescreen_alpha, 1);
    EXPECT_FALSE(global.white_transition);
    // The full 20 frames are counted here, because no step has run since the camera opened at 1.
    EXPECT_EQ(w.frames_until(40, [&] { return next.whitescreen_alpha == 0; }), 20);
}

TEST(camera_thunder, a_request_waits_for_the_flash_to_fall_below_a_fifth) {
    env w;
    engine::sound_info s;
    s.name = "amb_thunder";
    s.number = 4711;
    s.kind = engine::sound_kind::ambience;
    s.length = 600;
    engine::sounds().add(s);
    global.volume_effects = 0.8;
    global.thunder = true;
    game::camera& c = w.camera_following(100, 100);   // takes the flash over at 0.7
    // This has to come after the camera is made, as creation clears the flag and would swallow the
    // second strike.
    global.thunder = true;                            // a second strike arrives at once
    int served_at = -1;
    double before = c.thunder_alpha;
    // The limit of 100 ends the loop if the request is never served; served_at then stays -1 and
    // the assertion after the loop fails.
    for (int k = 1; k <= 100 && served_at < 0; ++k) {
        // The alpha is kept from before the step, since serving the request overwrites it within
        // that same step.
        before = c.thunder_alpha;
        w.step();
        if (!global.thunder) served_at = k;
        else EXPECT_GE(before, 0.2) << "waiting at frame " << k;
    }
    ASSERT_GT(served_at, 0);
    EXPECT_LT(before, 0.2);
    EXPECT_EQ(c.thunder_alpha, 0.2);
    EXPECT_GT(global.cam_angle_life, 4.9);   // a fresh tilt (5, less this frame's fall next step)
    EXPECT_TRUE(engine::audio_is_playing(4711));
    // With the effects volume at 0.8 the thunder plays at half of it, 0.4.
    EXPECT_NEAR(engine::audio_sound_get_gain(4711), 0.4, 1e-12);
    // A served flash fades in 20 frames.
    EXPECT_EQ(w.frames_until(40, [&] { return c.thunder_alpha == 0; }), 20);
    // The ambience is still playing at this point and the audio is reached globally, so it is
    // stopped before the next test.
    engine::audio().stop_all();
}

}  // namespace

namespace {

TEST(camera_requests, a_banner_request_reaches_the_camera_by_its_name) {
    camera_test::env w;
    game::camera& c = w.camera_following(100, 100);
    // The call is given only the number, so it has to find the camera by itself. The flag lands on
    // that camera and the number in the global state.
    game::announce(3);
    EXPECT_TRUE(c.need_announcement);
    EXPECT_EQ(game::global.current_announcement, 3);
}

}  // namespace
