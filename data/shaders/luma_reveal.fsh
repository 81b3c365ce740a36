#version 330 core
// Luma reveal of area names and banners: the picture appears where the mask's brightness lies
// below the reveal time, so it grows from nothing at time 0 to the whole picture at time 1.
// Along the moving edge runs a rim `rim_size` wide, coloured by the ramp (read from the rim's
// outside, 0, to its inside, 1); the outer `no_blend_ratio` of the rim is the ramp's colour
// alone, the rest blends into the picture. `inverse` 1 reveals the mask's dark parts first.
in vec2 v_texcoord;
in vec4 v_colour;
in vec2 v_local;
uniform sampler2D u_texture;
uniform sampler2D mask_texture;
uniform sampler2D ramp_texture;
uniform float time;
uniform float rim_size;
uniform float inverse;
uniform float no_blend_ratio;
out vec4 frag_colour;
void main() {
    vec4 base = texture(u_texture, v_texcoord) * v_colour;
    float m = dot(texture(mask_texture, clamp(v_local, 0.0, 1.0)).rgb, vec3(0.299, 0.587, 0.114));
    if (inverse > 0.5) m = 1.0 - m;
    float rim = max(rim_size, 0.0001);
    // The edge travels far enough that its rim has left the picture at time 1.
    float d = time * (1.0 + rim) - m;
    if (d <= 0.0) discard;
    if (d >= rim) {
        frag_colour = base;
        return;
    }
    float r = d / rim;
    vec3 glow = texture(ramp_texture, vec2(r, 0.5)).rgb;
    float into_picture = clamp((r - no_blend_ratio) / max(1.0 - no_blend_ratio, 0.0001), 0.0, 1.0);
    frag_colour = vec4(mix(glow, base.rgb, into_picture), base.a);
}
