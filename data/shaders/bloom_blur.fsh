#version 330 core
// One-dimensional Gaussian blur along blur_vector (run once along x, once along y).
// blur_steps taps reach out on either side of the centre, one texel apart; sigma sets the
// spread as a fraction of that reach (doubled, so the rest value 0.2 spans most of it).
in vec2 v_texcoord;
in vec4 v_colour;
uniform sampler2D u_texture;
uniform int blur_steps;
uniform float sigma;
uniform vec2 blur_vector;
uniform vec2 texel_size;
out vec4 frag_colour;
void main() {
    int n = clamp(blur_steps, 1, 64);
    float spread = max(sigma * float(n) * 2.0, 0.0001);
    vec2 step_uv = blur_vector * texel_size;
    vec3 sum = vec3(0.0);
    float total = 0.0;
    for (int k = 1 - n; k < n; ++k) {
        float w = exp(-0.5 * float(k * k) / (spread * spread));
        sum += texture(u_texture, v_texcoord + step_uv * float(k)).rgb * w;
        total += w;
    }
    frag_colour = vec4(sum / total, 1.0);
}
