#version 330 core
// Bright pass of the bloom: keeps what the picture holds above the threshold, faded in over
// the range. Only the excess over the threshold is kept, not the whole colour, so a pale
// figure lends a faint glow of its brightest parts instead of its whole body, and its shape
// still reads through the blend.
in vec2 v_texcoord;
in vec4 v_colour;
uniform sampler2D u_texture;
uniform float bloom_threshold;
uniform float bloom_range;
out vec4 frag_colour;
void main() {
    vec3 c = texture(u_texture, v_texcoord).rgb;
    float lum = dot(c, vec3(0.299, 0.587, 0.114));
    float keep = smoothstep(bloom_threshold, bloom_threshold + max(bloom_range, 0.0001), lum);
    float excess = max(lum - bloom_threshold, 0.0) / max(lum, 0.0001);
    frag_colour = vec4(c * keep * excess, 1.0);
}
