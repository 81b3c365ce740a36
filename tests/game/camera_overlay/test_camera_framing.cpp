// Follow, clamp with the margins, zoom levels and speeds, shake and tilt, projection.
#include <cmath>

#include "camera_fixture.hpp"

namespace {

using camera_test::env;
using game::global;

struct margin_case {
    int w, h;
    double x1, x2, y1, y2;
};

class camera_margins : public ::testing::TestWithParam<margin_case> {};

TEST_P(camera_margins, by_ideal_size) {
    const margin_case& m = GetParam();
    const game::camera_margins got = game::margins_for(m.w, m.h);
    EXPECT_NEAR(got.x1, m.x1, 1e-3);
    EXPECT_NEAR(got.x2, m.x2, 1e-3);
    EXPECT_NEAR(got.y1, m.y1, 1e-3);
    EXPECT_NEAR(got.y2, m.y2, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(sizes, camera_margins,
                         ::testing::Values(margin_case{960, 540, 16, -16, 16, -16},
                                           margin_case{960, 720, 16, -16, 16, -16},
                                           margin_case{1280, 720, -64, 64, -90.667, 90.667},
                                           margin_case{1366, 768, -97.833, 97.833, -69.333, 69.333},
                                           margin_case{1600, 900, -150.667, 150.667, -117.333, 117.333},
                                           margin_case{1920, 1080, -284, 284, -184, 184},
                                           margin_case{1920, 1200, -284, 284, -206.222, 206.222},
                                           // Any other width takes the 1280 factors.
                                           margin_case{1024, 768, -48, 48, -97.778, 97.778}));

struct clamp_case {
    const char* name;
    double x1, x2, y1, y2;    // bounds
    double cx, cy;            // camera point
    double cw, ch;            // view
    double xx, yy;            // expected corner
};
void PrintTo(const clamp_case& c, std::ostream* os) { *os << c.name; }


class camera_clamp : public ::testing::TestWithParam<clamp_case> {};

TEST_P(camera_clamp, keeps_the_view_inside_the_bounds_with_margins) {
    const clamp_case& k = GetParam();
    env w;
    global.room_x1 = k.x1;
    global.room_x2 = k.x2;
    global.room_y1 = k.y1;
    global.room_y2 = k.y2;
    game::camera& c = w.camera_following(0, 0);
    c.x = k.cx;
    c.y = k.cy;
    game::camera_clamp(c, k.cw, k.ch);
    EXPECT_DOUBLE_EQ(c.xx, k.xx);
    EXPECT_DOUBLE_EQ(c.yy, k.yy);
    EXPECT_DOUBLE_EQ(engine::view().x, k.xx);
    EXPECT_DOUBLE_EQ(engine::view().y, k.yy);
}

// At 960 x 540 the margins pull the bounds in by 16 px on every side.
INSTANTIATE_TEST_SUITE_P(
    cases, camera_clamp,
    ::testing::Values(clamp_case{"inside", 0, 2000, 0, 1000, 1000, 500, 576, 324, 712, 338},
                      clamp_case{"past_left_and_top", 0, 2000, 0, 1000, 100, 50, 576, 324, 16, 16},
                      clamp_case{"past_right_and_bottom", 0, 2000, 0, 1000, 1990, 990, 576, 324, 2000 - 576 - 16,
                                 1000 - 324 - 16},
                      // Bounds narrower and lower than the view: the right and bottom clamps win.
                      clamp_case{"narrower_than_view", 100, 500, 100, 300, 300, 200, 576, 324, 500 - 16 - 576,
                                 300 - 16 - 324}),
    [](const ::testing::TestParamInfo<clamp_case>& i) { return std::string(i.param.name); });

TEST(camera_clamp_shake, shake_is_added_after_the_clamp) {
    env w;
    game::camera& c = w.camera_following(0, 0);
    c.x = 0;
    c.y = 0;
    c.shake_x = -3;
    c.shake_y = 2;
    game::camera_clamp(c, 576, 324);
    EXPECT_DOUBLE_EQ(c.xx, 16 - 3);   // past the bound: the shake shows beyond it
    EXPECT_DOUBLE_EQ(c.yy, 16 + 2);
}

TEST(camera_follow, eases_toward_the_followed_point_with_the_nudges) {
    env w;
    game::camera& c = w.camera_following(1000, 500);
    c.x = 900;
    c.y = 500;
    global.cam_xoffset = 0;
    global.cam_yoffset = -40;
    game::camera_follow(c);
    EXPECT_DOUBLE_EQ(c.x, 910);           // 0.1 of the 100 px left
    EXPECT_DOUBLE_EQ(c.y, 496);           // the nudge is followed too
    EXPECT_DOUBLE_EQ(global.cam_yoffset, -39);
    game::camera_smooth(c);
    EXPECT_NEAR(c.x, 910 + 0.3 * 90 * 0.1, 1e-9);   // the second pull: 0.03 of the way, no nudge
}

TEST(camera_follow, nudges_decay_a_pixel_a_frame_even_while_paused) {
    env w;
    w.camera_following(1000, 500);
    global.cam_xoffset = 3;
    global.cam_yoffset = -2;
    global.hit_pause = 20;   // holds the world paused through these frames
    w.step(2);
    EXPECT_TRUE(global.game_paused);
    EXPECT_DOUBLE_EQ(global.cam_xoffset, 1);
    EXPECT_DOUBLE_EQ(global.cam_yoffset, 0);
    w.step(2);
    EXPECT_DOUBLE_EQ(global.cam_xoffset, 0);
}

TEST(camera_follow, follows_the_hero_by_default) {
    env w;
    game::player& p = w.hero(800, 600);
    game::camera* c = w.cam();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->following.resolve(), &p);
    EXPECT_EQ(c->layer, w.runtime.layer_get_id("Instances_Controllers"));
    EXPECT_EQ(engine::instance_number<game::camera>(), 1);
}

struct zoom_case {
    double focus;
    double zoom, dist;
};

class camera_zoom_levels : public ::testing::TestWithParam<zoom_case> {};

TEST_P(camera_zoom_levels, targets_by_focus) {
    const zoom_case& z = GetParam();
    env w;
    game::camera& c = w.camera_following(1000, 500);
    w.step();
    global.camera_focus = z.focus;
    global.zoom_speed = 2;
    w.step();
    EXPECT_DOUBLE_EQ(c.target_zoom, z.zoom);
    EXPECT_DOUBLE_EQ(c.target_camDist, z.dist);
    // Long enough at the fast rate, the view settles at the level's size.
    w.step(300);
    EXPECT_NEAR(engine::view().w, 960 * z.zoom, 1e-6);
    EXPECT_NEAR(engine::view().h, 540 * z.zoom, 1e-6);
    EXPECT_NEAR(c.camDist, z.dist, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(levels, camera_zoom_levels,
                         ::testing::Values(zoom_case{4, 0.3, -150}, zoom_case{3, 0.4, -160}, zoom_case{0, 0.5, -180},
                                           zoom_case{1, 0.6, -200}, zoom_case{2, 0.7, -220},
                                           zoom_case{5, 0.6, -230}, zoom_case{-1, 0.6, -230},
                                           zoom_case{2.5, 0.6, -230}));

TEST(camera_zoom_speeds, factor_by_speed_and_an_unknown_speed_keeps_the_last) {
    env w;
    game::camera& c = w.camera_following(1000, 500);
    struct { int speed; double factor; } table[] = {{2, 0.1}, {1, 0.005}, {0, 0.001}, {5, 0.001}, {2, 0.1}, {-3, 0.1}};
    for (const auto& row : table) {
        global.zoom_speed = row.speed;
        const double before = c.zoom, target = game::zoom_target_for(global.camera_focus).zoom;
        w.step();
        EXPECT_DOUBLE_EQ(c.zoom_factor, row.factor) << "zoom_speed " << row.speed;
        EXPECT_NEAR(c.zoom, before + (target - before) * row.factor, 1e-12) << "zoom_speed " << row.speed;
    }
}

TEST(camera_zoom_speeds, paused_world_holds_zoom_and_distance_but_the_view_follows) {
    env w;
    game::camera& c = w.camera_following(1000, 500);
    global.zoom_speed = 2;
    global.camera_focus = 4;
    w.step();
    const double zoom = c.zoom, dist = c.camDist, vx = engine::view().x;
    global.hit_pause = 30;
    w.step();   // the first camera step of the hit-stop pauses at its end
    const double zoom_paused = c.zoom;
    auto* m = engine::instance_find<camera_test::marker>();
    m->x += 300;
    w.step(5);
    EXPECT_TRUE(global.game_paused);
    EXPECT_DOUBLE_EQ(c.zoom, zoom_paused);
    EXPECT_NE(zoom_paused, zoom);   // it did move in the unpaused step
    EXPECT_NE(c.camDist, dist);
    EXPECT_GT(engine::view().x, vx);   // still following
}

TEST(camera_shake, a_request_above_ten_shakes_once_at_its_own_strength_then_at_ten) {
    env w;
    game::camera& c = w.camera_following(1000, 500);
    double widest = 0;
    for (int trial = 0; trial < 400; ++trial) {
        global.cam_shake_life = 15;
        game::camera_shake_tilt(c);
        EXPECT_DOUBLE_EQ(global.cam_shake_life, 10);
        EXPECT_LE(std::fabs(c.shake_x), 14);   // within +-14.8, in whole px
        EXPECT_EQ(c.shake_x, std::floor(c.shake_x));
        widest = std::max({widest, std::fabs(c.shake_x), std::fabs(c.shake_y)});
    }
    EXPECT_GT(widest, 10);   // drawn before the cap
    game::camera_shake_tilt(c);
    EXPECT_NEAR(global.cam_shake_life, 9.8, 1e-12);
    EXPECT_LE(std::fabs(c.shake_x), 9);
}

TEST(camera_shake, falls_to_rest_in_fifty_frames_and_holds_while_paused) {
    env w;
    game::camera& c = w.camera_following(1000, 500);
    global.cam_shake_life = 10;
    global.cam_angle_life = 1;
    for (int k = 0; k < 49; ++k) game::camera_shake_tilt(c);
    EXPECT_GT(global.cam_shake_life, 0);
    game::camera_shake_tilt(c);
    EXPECT_EQ(global.cam_shake_life, 0);
    EXPECT_EQ(c.shake_x, 0);
    EXPECT_EQ(c.shake_y, 0);
    EXPECT_LE(global.cam_angle_life, 0);   // 1 falls 0.08 a frame: gone within 13
    EXPECT_EQ(c.angle_x, 0);

    global.cam_shake_life = 8;
    game::camera_shake_tilt(c);
    const double sx = c.shake_x, sy = c.shake_y, life = global.cam_shake_life;
    global.game_paused = true;
    for (int k = 0; k < 5; ++k) game::camera_shake_tilt(c);
    EXPECT_EQ(c.shake_x, sx);
    EXPECT_EQ(c.shake_y, sy);
    EXPECT_EQ(global.cam_shake_life, life);
}

TEST(camera_shake, tilt_has_no_cap) {
    env w;
    game::camera& c = w.camera_following(1000, 500);
    global.cam_angle_life = 15;
    game::camera_shake_tilt(c);
    EXPECT_NEAR(global.cam_angle_life, 14.92, 1e-12);
    EXPECT_LE(std::fabs(c.angle_x), 14);
}

TEST(camera_projection, looks_at_the_view_centre_from_the_tilted_eye) {
    env w;
    game::camera& c = w.camera_following(1000, 500);
    w.step();
    c.angle_x = 4;
    c.angle_y = -3;
    c.on_draw_begin();
    const engine::view_state& v = engine::view();
    ASSERT_TRUE(v.perspective);
    const engine::mat4 whole = engine::matrix_multiply(v.view, v.projection);
    const double cx = v.x + v.w / 2, cy = v.y + v.h / 2;
    // The view's centre lands in the middle of the picture whatever the tilt.
    const auto centre = engine::matrix_transform_vertex(whole, cx, cy, 0);
    EXPECT_NEAR(centre[0] / centre[3], 0, 1e-4);
    EXPECT_NEAR(centre[1] / centre[3], 0, 1e-4);
    // The eye: the tilt beside the centre, at camDist.
    const auto eye = engine::matrix_transform_vertex(v.view, cx + 4, cy - 3, c.camDist);
    EXPECT_NEAR(eye[0], 0, 1e-3);
    EXPECT_NEAR(eye[1], 0, 1e-3);
    EXPECT_NEAR(eye[2], 0, 1e-3);
    EXPECT_EQ(v.projection,
              engine::matrix_build_projection_perspective_fov(75, 960.0 / 540.0, 3, 40000));
}

}  // namespace

namespace {

// In a fight the hero stays above the boss bar and a boss risen over him (the levitating
// caster) keeps his head in the picture: the view is moved after the clamp, down past the bottom
// bound only as far as the room reaches, up only as far as keeps the hero's feet above the bar.
struct boss_frame_case {
    const char* name;
    bool fight;
    double hero_y, boss_y;
    double expect_yy;   // or one of the marks below
};
constexpr double feet_mark = -1;   // as high as the hero's feet above the bar allow
constexpr double room_mark = -2;   // as low as the room's bottom allows
constexpr double head_mark = -3;   // the boss's top at the top of what shows
constexpr double clear_mark = -4;  // as low as keeps the hero's feet above the boss's name
void PrintTo(const boss_frame_case& c, std::ostream* os) { *os << c.name; }

class camera_frames_the_fight : public ::testing::TestWithParam<boss_frame_case> {};

TEST_P(camera_frames_the_fight, hero_above_the_bar_and_boss_in_view) {
    const boss_frame_case& k = GetParam();
    env w;
    game::player& hero = w.hero(800, k.hero_y);
    game::camera& c = *w.cam();
    camera_test::marker* boss = w.make<camera_test::marker>(820, k.boss_y);
    global.boss = k.fight;
    global.boss_instance = boss;
    c.x = 800;
    c.y = k.hero_y;
    game::camera_clamp(c, 576, 324);
    // What the eye shows (about 307 px at this distance) centred on the view, the bar's band in it.
    const double seen = game::camera_seen_height(c), below = 162 + seen / 2, above = 162 - seen / 2;
    const double feet_limit = hero.bbox_bottom() + seen * 64 / 540 - below;      // clear of the bar
    const double clear_limit = hero.bbox_bottom() + seen * 108 / 540 - below;    // and of the name
    const double want = k.expect_yy == feet_mark ? feet_limit : k.expect_yy == clear_mark ? clear_limit : k.expect_yy == room_mark ? 1000 - below
                      : k.expect_yy == head_mark ? k.boss_y - 12 - above : k.expect_yy;
    EXPECT_NEAR(c.yy, want, 1e-9);
}

// Unmoved, the bottom bound puts the view's top at 1000 - 16 - 324 = 660; the room ends at 1000.
INSTANTIATE_TEST_SUITE_P(, camera_frames_the_fight,
                         ::testing::Values(boss_frame_case{"no_fight_no_move", false, 900, 600, 660},
                                           boss_frame_case{"a_boss_on_the_floor_changes_nothing", true, 900, 800, 660},
                                           boss_frame_case{"a_risen_boss_lifts_the_view_to_his_top", true, 880, 645, head_mark},
                                           boss_frame_case{"a_boss_too_high_stops_at_the_hero_s_feet", true, 880, 300, feet_mark},
                                           boss_frame_case{"a_hero_low_in_the_room_is_lifted_clear_of_the_bar_and_name", true, 930, 930, clear_mark},
                                           boss_frame_case{"but_the_view_never_leaves_the_room", true, 990, 990, room_mark}),
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace
