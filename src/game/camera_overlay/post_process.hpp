#pragma once
// The bloom the picture passes through before it is shown: a bright pass, a two-pass
// one-dimensional blur of the bright part and a blend over the picture that darkens and
// saturates it. Hits and heavy moves pulse it with `activate_radial_blur` and
// `activate_simple_blur`; the camera eases the values back to rest itself.

namespace game {

// The values and surfaces of the pipeline. The `camera` carries them (and the prologue's
// cutscene camera will carry its own), so they are a part that either object can inherit.
struct post_process_fields {
    // At rest; the debug console tunes all seven by hand.
    static constexpr double rest_threshold = 0.4;
    static constexpr double rest_saturation = 0.7;
    static constexpr double rest_blur_steps = 0.4;

    double bloom_threshold = rest_threshold;   // pulses lower it
    double bloom_range = 0.2;
    double blur_steps = rest_blur_steps;       // a fraction: the blur takes round(x 15) + 1 taps
    double sigma = 0.2;
    double bloom_intensity = 0.3;
    double bloom_darken = 0.2;
    double bloom_saturation = rest_saturation; // pulses raise it
    int shader_bloom_lum = -1;
    int shader_blur = -1;
    int shader_bloom_blend = -1;
    int srf_ping = -1;       // made on first use, and again whenever it is gone
    int srf_pong = -1;
    int bloom_texture = -1;  // the picture of srf_ping, bound to the blend's sampler
    double texel_w = 0, texel_h = 0;
    double width_factor = 1, height_factor = 1;
    double final_width = 0, final_height = 0;
};

// What the shaders are given, derived from the fields.
struct post_process_uniforms {
    float threshold = 0;
    float range = 0;
    int steps = 0;
    float sigma = 0;
    float intensity = 0;
    float darken = 0;
    float saturation = 0;
};

// The shader programs (data/shaders/<name>.vsh and .fsh).
inline constexpr const char* bloom_lum_shader_name = "bloom_lum";
inline constexpr const char* bloom_blur_shader_name = "bloom_blur";
inline constexpr const char* bloom_blend_shader_name = "bloom_blend";

// Start values at the current ideal size; finds the shaders and switches off the engine's own
// presentation of the drawing surface.
void post_process_init(post_process_fields& pp);
post_process_uniforms post_process_pass_values(const post_process_fields& pp);
// Presents the drawing surface through the bloom (the camera's GUI-begin handler).
void post_process_composite(post_process_fields& pp);
// Eases pulses back toward rest (first thing of the camera's GUI handler, unless the console is open).
void post_process_ease(post_process_fields& pp);
// Frees the surfaces and gives presentation back to the engine.
void post_process_cleanup(post_process_fields& pp);

// Pulses for every `camera` in the room; with none (the prologue rooms) they do nothing.
void activate_radial_blur(double amount = 0.05);
void activate_simple_blur(double amount = 0.05);

}  // namespace game
