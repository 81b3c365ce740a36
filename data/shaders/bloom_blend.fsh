#version 330 core
// Final blend of the bloom: the picture darkened, the blurred bright part added at the
// intensity, then the colours pushed away from grey by the saturation (1 leaves them).
in vec2 v_texcoord;
in vec4 v_colour;
uniform sampler2D u_texture;
uniform sampler2D bloom_texture;
uniform float bloom_intensity;
uniform float bloom_darken;
uniform float bloom_saturation;
out vec4 frag_colour;
void main() {
    vec3 base = texture(u_texture, v_texcoord).rgb;
    vec3 glow = texture(bloom_texture, v_texcoord).rgb;
    vec3 c = base * bloom_darken + glow * bloom_intensity;
    float lum = dot(c, vec3(0.299, 0.587, 0.114));
    c = mix(vec3(lum), c, bloom_saturation);
    frag_colour = vec4(clamp(c, 0.0, 1.0), 1.0) * v_colour;
}
