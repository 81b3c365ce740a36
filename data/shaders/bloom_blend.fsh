#version 330 core
// Final blend of the bloom: the picture darkened, the blurred bright part laid over it at the
// intensity as a screen (which brightens toward white but never past it, so a bright figure's
// own shading is not flattened into one clipped glow), then the colours pushed away from grey
// by the saturation (1 leaves them).
in vec2 v_texcoord;
in vec4 v_colour;
uniform sampler2D u_texture;
uniform sampler2D bloom_texture;
uniform float bloom_intensity;
uniform float bloom_darken;
uniform float bloom_saturation;
out vec4 frag_colour;
void main() {
    vec3 base = texture(u_texture, v_texcoord).rgb * bloom_darken;
    vec3 glow = clamp(texture(bloom_texture, v_texcoord).rgb * bloom_intensity, 0.0, 1.0);
    vec3 c = 1.0 - (1.0 - clamp(base, 0.0, 1.0)) * (1.0 - glow);
    float lum = dot(c, vec3(0.299, 0.587, 0.114));
    c = mix(vec3(lum), c, bloom_saturation);
    frag_colour = vec4(clamp(c, 0.0, 1.0), 1.0) * v_colour;
}
