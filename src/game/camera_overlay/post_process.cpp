#include "game/camera_overlay/post_process.hpp"

#include <algorithm>
#include <cmath>

#include "engine/draw.hpp"
#include "engine/queries.hpp"
#include "engine/runtime.hpp"
#include "engine/window.hpp"
#include "game/camera_overlay/camera.hpp"
#include "game/game_state/game_state.hpp"

namespace game {
namespace {

constexpr double threshold_floor = 0.2;
constexpr double saturation_cap = 1;
constexpr double blur_cap = 0.8;

// An eased value that lands within rounding of its rest takes it, so a pulse returns exactly
// in its whole number of frames.
double settle(double v, double rest) { return std::fabs(v - rest) < 1e-9 ? rest : v; }

void ensure_surfaces(post_process_fields& pp) {
    const int w = std::max(1, static_cast<int>(std::lround(pp.final_width)));
    const int h = std::max(1, static_cast<int>(std::lround(pp.final_height)));
    if (!engine::surface_exists(pp.srf_ping)) {
        pp.srf_ping = engine::surface_create(w, h);
        pp.bloom_texture = pp.srf_ping;
    }
    if (!engine::surface_exists(pp.srf_pong)) pp.srf_pong = engine::surface_create(w, h);
}

// Draws `source` over the whole of `target` (a cleared picture). The surfaces are the presented
// size, which the cutscene camera makes larger than the drawing surface: the bright part must
// fill them as the picture fills the overlay, or the glow shows beside what glows.
void pass(int source, int target, const post_process_fields& pp) {
    engine::surface_set_target(target);
    engine::draw_clear_alpha(engine::colours::black, 0);
    engine::draw_surface_stretched_ext(source, 0, 0, pp.final_width, pp.final_height, engine::colours::white, 1);
    engine::surface_reset_target();
}

}  // namespace

void post_process_init(post_process_fields& pp) {
    const int w = std::max(1, global.ideal_width), h = std::max(1, global.ideal_height);
    pp.texel_w = 1.0 / w;
    pp.texel_h = 1.0 / h;
    pp.final_width = w * pp.width_factor;
    pp.final_height = h * pp.height_factor;
    pp.shader_bloom_lum = engine::shader_find(bloom_lum_shader_name);
    pp.shader_blur = engine::shader_find(bloom_blur_shader_name);
    pp.shader_bloom_blend = engine::shader_find(bloom_blend_shader_name);
    // The picture is shown through the composite, not by the engine.
    engine::application_surface_draw_enable(false);
}

post_process_uniforms post_process_pass_values(const post_process_fields& pp) {
    post_process_uniforms u;
    u.threshold = static_cast<float>(pp.bloom_threshold);
    u.range = static_cast<float>(pp.bloom_range);
    // The nudge keeps an exact half (0.9 x 15) from rounding down through the binary fraction.
    u.steps = static_cast<int>(std::lround(pp.blur_steps * 15 + 1e-9)) + 1;
    u.sigma = static_cast<float>(std::max(pp.sigma, 0.0001));
    u.intensity = static_cast<float>(pp.bloom_intensity * 2);
    u.darken = static_cast<float>(1 - pp.bloom_darken);
    u.saturation = static_cast<float>(pp.bloom_saturation * 2);
    return u;
}

void post_process_composite(post_process_fields& pp) {
    const post_process_uniforms u = post_process_pass_values(pp);
    ensure_surfaces(pp);

    // Bright pass: the parts of the picture above the threshold, into srf_ping.
    engine::shader_set(pp.shader_bloom_lum);
    engine::shader_set_uniform_f("bloom_threshold", u.threshold);
    engine::shader_set_uniform_f("bloom_range", u.range);
    pass(engine::application_surface, pp.srf_ping, pp);

    // The blur, along x into srf_pong and back along y into srf_ping.
    engine::gpu_set_texfilter(true);
    engine::shader_set(pp.shader_blur);
    engine::shader_set_uniform_i("blur_steps", u.steps);
    engine::shader_set_uniform_f("sigma", u.sigma);
    engine::shader_set_uniform_f("blur_vector", 1, 0);
    engine::shader_set_uniform_f("texel_size", static_cast<float>(pp.texel_w), static_cast<float>(pp.texel_h));
    pass(pp.srf_ping, pp.srf_pong, pp);
    engine::shader_set_uniform_f("blur_vector", 0, 1);
    pass(pp.srf_pong, pp.srf_ping, pp);
    engine::gpu_set_texfilter(false);

    // The blend: the picture with the blurred bright part over it, onto the overlay.
    engine::shader_set(pp.shader_bloom_blend);
    engine::shader_set_uniform_f("bloom_intensity", u.intensity);
    engine::shader_set_uniform_f("bloom_darken", u.darken);
    engine::shader_set_uniform_f("bloom_saturation", u.saturation);
    engine::texture_set_stage("bloom_texture", pp.bloom_texture);
    engine::draw_surface_stretched_ext(engine::application_surface, 0, 0, pp.final_width, pp.final_height,
                                       engine::colours::white, 1);
    engine::shader_reset();
}

void post_process_ease(post_process_fields& pp) {
    // Only the pulse side eases: a value the console set past rest the other way stays.
    if (pp.bloom_threshold < post_process_fields::rest_threshold)
        pp.bloom_threshold = settle(pp.bloom_threshold + 0.002, post_process_fields::rest_threshold);
    if (pp.bloom_saturation > post_process_fields::rest_saturation)
        pp.bloom_saturation = settle(pp.bloom_saturation - 0.002, post_process_fields::rest_saturation);
    if (pp.bloom_threshold < threshold_floor) pp.bloom_threshold = threshold_floor;
    if (pp.bloom_saturation > saturation_cap) pp.bloom_saturation = saturation_cap;
    if (pp.blur_steps > post_process_fields::rest_blur_steps)
        pp.blur_steps = settle(pp.blur_steps - 0.005, post_process_fields::rest_blur_steps);
    if (pp.blur_steps > blur_cap) pp.blur_steps = blur_cap;
}

void post_process_cleanup(post_process_fields& pp) {
    if (engine::surface_exists(pp.srf_ping)) engine::surface_free(pp.srf_ping);
    if (engine::surface_exists(pp.srf_pong)) engine::surface_free(pp.srf_pong);
    pp.srf_ping = pp.srf_pong = pp.bloom_texture = -1;
    engine::application_surface_draw_enable(true);
}

void activate_radial_blur(double amount) {
    if (!engine::runtime::current()) return;
    engine::for_each<camera>([amount](camera& c) {
        c.bloom_threshold -= amount;
        c.bloom_saturation += amount;
    });
}

void activate_simple_blur(double amount) {
    if (!engine::runtime::current()) return;
    engine::for_each<camera>([amount](camera& c) { c.blur_steps += amount; });
}

}  // namespace game
