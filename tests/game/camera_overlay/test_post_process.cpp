// The bloom composite as recorded in the draw list: the passes, the values given to each
// shader, the pulses and their easing, the surfaces' lifetime.
#include <functional>
#include <map>
#include <string>

#include "camera_fixture.hpp"
#include "game/camera_overlay/camera_cutscene.hpp"
#include "game/camera_overlay/post_process.hpp"

namespace {

using camera_test::env;
using engine::draw_command;
using game::global;

// The last value of each uniform, by shader program and name.
std::map<std::pair<int, std::string>, draw_command> uniforms_of(const engine::draw_list& l) {
    // Later commands overwrite earlier ones under the same key. The shader is part of the key, so
    // equal names in two shaders stay apart; a uniform set twice in a frame, such as the blur
    // direction, keeps only its second value.
    std::map<std::pair<int, std::string>, draw_command> out;
    for (const draw_command& c : l.commands)
        if (c.what == draw_command::kind::uniform_f || c.what == draw_command::kind::uniform_i)
            out[{c.shader, c.text}] = c;
    return out;
}

// The values one frame handed to the three shaders. The cases and read_passed fill it by position,
// so the order of the fields has to stay as it is.
struct passed {
    double threshold, range;
    int steps;
    double sigma, intensity, darken, saturation;
};

passed read_passed(const env& w, const game::camera& c) {
    auto u = uniforms_of(w.drawn());
    // `at` throws when the shader was never given that uniform, so a missing value fails the test
    // and is not read as 0. The step count is an integer uniform and is taken from `a`, not from
    // the float values.
    auto f = [&](int shader, const char* name) { return static_cast<double>(u.at({shader, name}).values[0]); };
    return {f(c.shader_bloom_lum, "bloom_threshold"), f(c.shader_bloom_lum, "bloom_range"),
            u.at({c.shader_blur, "blur_steps"}).a, f(c.shader_blur, "sigma"),
            f(c.shader_bloom_blend, "bloom_intensity"), f(c.shader_bloom_blend, "bloom_darken"),
            f(c.shader_bloom_blend, "bloom_saturation")};
}

// `pulse` runs between two frames, and `expect` is what the very next frame passes on.
struct pulse_case {
    const char* name;
    std::function<void()> pulse;
    passed expect;
};
void PrintTo(const pulse_case& c, std::ostream* os) { *os << c.name; }


class post_process_values : public ::testing::TestWithParam<pulse_case> {};

TEST_P(post_process_values, passed_to_the_shaders) {
    const pulse_case& k = GetParam();
    env w;
    game::camera& c = w.camera_following(100, 100);
    // A frame at rest first, so the pulse acts on a camera that is already running.
    w.step();
    k.pulse();   // as a step handler would, before this frame's composite
    w.step();
    const passed got = read_passed(w, c);
    // The shaders receive floats, so 0.35 comes back slightly off; the tolerance is for that
    // rounding.
    EXPECT_NEAR(got.threshold, k.expect.threshold, 1e-6);
    EXPECT_NEAR(got.range, k.expect.range, 1e-6);
    EXPECT_EQ(got.steps, k.expect.steps);
    EXPECT_NEAR(got.sigma, k.expect.sigma, 1e-6);
    EXPECT_NEAR(got.intensity, k.expect.intensity, 1e-6);
    EXPECT_NEAR(got.darken, k.expect.darken, 1e-6);
    EXPECT_NEAR(got.saturation, k.expect.saturation, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(
    pulses, post_process_values,
    ::testing::Values(
        pulse_case{"at_rest", [] {}, {0.4, 0.2, 7, 0.2, 0.6, 0.8, 1.4}},
        pulse_case{"radial_once", [] { game::activate_radial_blur(); }, {0.35, 0.2, 7, 0.2, 0.6, 0.8, 1.5}},
        pulse_case{"radial_three_times_in_one_step",
                   [] {
                       for (int k = 0; k < 3; ++k) game::activate_radial_blur(0.1);
                   },
                   {0.1, 0.2, 7, 0.2, 0.6, 0.8, 2.0}},
        pulse_case{"simple_half", [] { game::activate_simple_blur(0.5); }, {0.4, 0.2, 15, 0.2, 0.6, 0.8, 1.4}},
        // A sigma set to 0 from the console is passed as a tiny spread, never 0.
        pulse_case{"sigma_zero",
                   [] { engine::for_each<game::camera>([](game::camera& c) { c.sigma = 0; }); },
                   {0.4, 0.2, 7, 0.0001, 0.6, 0.8, 1.4}}),
    [](const ::testing::TestParamInfo<pulse_case>& i) { return std::string(i.param.name); });

// The pulse moves both fields by 0.05 and they return by 0.002 a frame: 0.05 / 0.002 = 25. The
// comparison with rest is exact, so the easing has to stop on the rest value and not just near it.
TEST(post_process_easing, a_radial_pulse_returns_to_rest_in_25_frames) {
    env w;
    game::camera& c = w.camera_following(100, 100);
    w.step();
    game::activate_radial_blur();
    const int frames = w.frames_until(60, [&] {
        return c.bloom_threshold == game::post_process_fields::rest_threshold &&
               c.bloom_saturation == game::post_process_fields::rest_saturation;
    });
    EXPECT_EQ(frames, 25);
}

TEST(post_process_easing, the_floor_and_caps_act_from_the_next_frame) {
    env w;
    game::camera& c = w.camera_following(100, 100);
    w.step();
    for (int k = 0; k < 3; ++k) game::activate_radial_blur(0.1);
    game::activate_simple_blur(0.5);
    w.step();
    // The pulses left 0.1, which is raised to the floor of 0.2. The saturation stands at 1 and
    // goes down by 0.002 to 0.998, and the blur is held to 0.8.
    EXPECT_DOUBLE_EQ(c.bloom_threshold, 0.2);
    EXPECT_NEAR(c.bloom_saturation, 0.998, 1e-12);
    EXPECT_DOUBLE_EQ(c.blur_steps, 0.8);
    w.step();
    EXPECT_EQ(read_passed(w, c).steps, 13);
    // The step above already took the first frame of easing, so the way from 0.8 back to rest is
    // 80 frames in all.
    EXPECT_EQ(w.frames_until(200, [&] { return c.blur_steps == game::post_process_fields::rest_blur_steps; }), 79);
}

TEST(post_process_easing, waits_while_the_console_is_open_and_leaves_the_far_side_of_rest) {
    env w;
    game::camera& c = w.camera_following(100, 100);
    w.step();
    global.debug = true;
    // A frame passes after each pulse, yet nothing is given back while the console is open: 0.4 -
    // 3 * 0.05 = 0.25. Once it closes, a single frame adds 0.002.
    for (int k = 0; k < 3; ++k) {
        game::activate_radial_blur();
        w.step();
    }
    EXPECT_NEAR(c.bloom_threshold, 0.25, 1e-12);
    EXPECT_NEAR(c.bloom_saturation, 0.85, 1e-12);
    global.debug = false;
    w.step();
    EXPECT_NEAR(c.bloom_threshold, 0.252, 1e-12);
    // Values the console set past rest the other way are not eased.
    c.bloom_threshold = 0.6;
    c.bloom_saturation = 0.5;
    c.blur_steps = 0.1;
    // The easing works only from the side a pulse pushes to. Treating both sides alike would pull
    // these console values back to rest.
    w.step(10);
    EXPECT_EQ(c.bloom_threshold, 0.6);
    EXPECT_EQ(c.bloom_saturation, 0.5);
    EXPECT_EQ(c.blur_steps, 0.1);
}

TEST(post_process_pulses, do_nothing_without_a_camera) {
    env w;
    // With no camera the pulses have nothing to act on and are not remembered: the camera made
    // afterwards starts at rest.
    game::activate_radial_blur(0.3);
    game::activate_simple_blur();
    game::camera& c = w.camera_following(100, 100);
    EXPECT_EQ(c.bloom_threshold, game::post_process_fields::rest_threshold);
    EXPECT_EQ(c.blur_steps, game::post_process_fields::rest_blur_steps);
}

// The passes in order: which surface is drawn into which, through which shader.
struct draw_step {
    // `linear` is the texture filter in force when the surface was drawn, not something the draw
    // command carries itself.
    int source, target, shader;
    bool linear;
};

TEST(post_process_composite, bright_pass_two_blurs_and_the_blend_over_the_overlay) {
    env w;
    game::camera& c = w.camera_following(100, 100);
    w.step();
    w.step();
    std::vector<draw_step> steps;
    bool linear = false;
    int bound = -2;
    // The filter and the bound texture are states that hold until changed, so the commands are
    // walked in order and each surface draw is noted with the state it met.
    for (const draw_command& d : w.drawn().commands) {
        if (d.what == draw_command::kind::set_texfilter) linear = d.a != 0;
        if (d.what == draw_command::kind::sampler && d.text == "bloom_texture") bound = d.a;
        if (d.what == draw_command::kind::surface) steps.push_back({d.a, d.target, d.shader, linear});
        // The composite puts the application surface on the screen itself; presenting it as well
        // would draw the plain picture a second time.
        EXPECT_NE(d.what, draw_command::kind::present_application_surface);
    }
    // Stops the test here if the count differs, because the four entries are indexed below.
    ASSERT_EQ(steps.size(), 4u);
    const int app = engine::application_surface;
    // The picture goes from the application surface to ping as its bright part, to pong and back
    // to ping by the two blurs, and then the application surface is drawn to the screen with ping
    // bound as the bloom. Ping and pong alternate because a pass must not read the surface it
    // writes. Only the blurs use linear filtering.
    EXPECT_EQ(steps[0].source, app);
    EXPECT_EQ(steps[0].target, c.srf_ping);
    EXPECT_EQ(steps[0].shader, c.shader_bloom_lum);
    EXPECT_FALSE(steps[0].linear);
    EXPECT_EQ(steps[1].source, c.srf_ping);
    EXPECT_EQ(steps[1].target, c.srf_pong);
    EXPECT_EQ(steps[1].shader, c.shader_blur);
    EXPECT_TRUE(steps[1].linear);
    EXPECT_EQ(steps[2].source, c.srf_pong);
    EXPECT_EQ(steps[2].target, c.srf_ping);
    EXPECT_TRUE(steps[2].linear);
    EXPECT_EQ(steps[3].source, app);
    EXPECT_EQ(steps[3].target, engine::screen_target);
    EXPECT_EQ(steps[3].shader, c.shader_bloom_blend);
    EXPECT_FALSE(steps[3].linear);
    EXPECT_EQ(bound, c.srf_ping);
    EXPECT_EQ(c.bloom_texture, c.srf_ping);

    // The blur runs along x, then along y, one texel of the drawing surface per step.
    std::vector<std::array<float, 2>> vectors;
    // Read from the commands directly, because uniforms_of would keep only the second direction.
    for (const draw_command& d : w.drawn().commands)
        if (d.what == draw_command::kind::uniform_f && d.text == "blur_vector") vectors.push_back({d.values[0], d.values[1]});
    EXPECT_EQ(vectors, (std::vector<std::array<float, 2>>{{1, 0}, {0, 1}}));
    const auto texel = uniforms_of(w.drawn()).at({c.shader_blur, "texel_size"});
    EXPECT_FLOAT_EQ(texel.values[0], 1.0f / 960);
    EXPECT_FLOAT_EQ(texel.values[1], 1.0f / 540);
}

// Each pass of the composite covers the whole of what it draws into: a bright part drawn at the
// drawing surface's own size into the larger surfaces of the cutscene camera would glow beside
// its figure, displaced more the further right it stands.
struct cover_case {
    const char* name;
    int display_w, display_h;
    bool cutscene;
};
void PrintTo(const cover_case& c, std::ostream* os) { *os << c.name; }

class post_process_cover : public ::testing::TestWithParam<cover_case> {};

TEST_P(post_process_cover, every_pass_fills_its_target) {
    const cover_case& k = GetParam();
    env w;
    // The display's size is set before the camera is made, so that its surfaces can follow it.
    engine::window().display_w = k.display_w;
    engine::window().display_h = k.display_h;
    if (k.cutscene) w.make<game::camera_cutscene>(0, 0, "Instances_Controllers");
    else w.camera_following(100, 100);
    w.step();
    w.step();
    int passes = 0;
    for (const draw_command& d : w.drawn().commands) {
        if (d.what != draw_command::kind::surface) continue;
        ++passes;
        // The screen target is not a surface and has no size to ask for, so the GUI size takes its
        // place.
        const double tw = d.target == engine::screen_target ? engine::window().gui_w : engine::surface_get_width(d.target);
        const double th = d.target == engine::screen_target ? engine::window().gui_h : engine::surface_get_height(d.target);
        SCOPED_TRACE(passes);
        EXPECT_DOUBLE_EQ(d.x1, 0);
        EXPECT_DOUBLE_EQ(d.y1, 0);
        // Source size times scale has to equal the target's size. A pass drawn at scale 1 into a
        // larger surface would fail here.
        EXPECT_DOUBLE_EQ(engine::surface_get_width(d.a) * d.xscale, tw);
        EXPECT_DOUBLE_EQ(engine::surface_get_height(d.a) * d.yscale, th);
    }
    // Without this count, a frame with no surface draws would pass, since the checks are inside
    // the loop.
    EXPECT_EQ(passes, 4);
}

INSTANTIATE_TEST_SUITE_P(, post_process_cover,
                         ::testing::Values(cover_case{"camera", 1920, 1080, false},
                                           cover_case{"cutscene_on_a_wide_display", 1920, 1080, true},
                                           cover_case{"cutscene_on_a_4_by_3_display", 1024, 768, true},
                                           cover_case{"cutscene_on_a_5_by_4_display", 1280, 1024, true}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(post_process_surfaces, made_once_remade_when_lost_freed_with_the_room) {
    env w;
    game::camera& c = w.camera_following(100, 100);
    w.step();
    const int ping = c.srf_ping, pong = c.srf_pong;
    ASSERT_TRUE(engine::surface_exists(ping));
    EXPECT_EQ(engine::surface_get_width(ping), 960);
    EXPECT_EQ(engine::surface_get_height(pong), 540);
    // The same ids after three more frames: the surfaces are kept, not made again for each frame.
    w.step(3);
    EXPECT_EQ(c.srf_ping, ping);
    EXPECT_EQ(c.srf_pong, pong);
    // Stands for the loss of a surface, which can happen at any time on the graphics side.
    engine::surface_free(ping);
    w.step();
    EXPECT_NE(c.srf_ping, ping);
    EXPECT_TRUE(engine::surface_exists(c.srf_ping));
    // The bloom texture has to follow the new id, or the blend would read the freed surface. Pong
    // was not lost and keeps its id.
    EXPECT_EQ(c.bloom_texture, c.srf_ping);
    EXPECT_EQ(c.srf_pong, pong);

    // The ids are copied before the room changes, because the camera belongs to the old room and
    // must not be read afterwards.
    const int ping2 = c.srf_ping;
    engine::rt().room_goto(env::other_room_id);
    w.step();
    EXPECT_FALSE(engine::surface_exists(ping2));
    EXPECT_FALSE(engine::surface_exists(pong));
    // The composite is gone with its camera, so the window has to present the application surface
    // by itself again.
    EXPECT_TRUE(engine::window().auto_present);
}

}  // namespace
