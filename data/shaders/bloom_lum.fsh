#version 330 core
// Bright pass of the bloom: keeps the parts of the picture brighter than the threshold,
// fading them in over the range above it; the rest goes black.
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
    frag_colour = vec4(c * keep, 1.0);
}
