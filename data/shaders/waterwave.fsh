#version 330 core
// The water's surface: the picture sampled through two crossing ripples. `time` runs the
// ripples (it stops when the water has been still a while); `factor_W` and `factor_H` are how
// far, in texels of the picture, they push the sample sideways and up and down (0 when calm,
// up to 0.6 and 0.4 while something wades). A faint sheen of slow bands lies on the water
// even when calm, so a still pond still reads as water, not a painted block.
in vec2 v_texcoord;
in vec4 v_colour;
uniform sampler2D u_texture;
uniform float pixelW;
uniform float pixelH;
uniform float time;
uniform float factor_W;
uniform float factor_H;
out vec4 frag_colour;

const float reach = 6.0;   // texels pushed at a factor of 1

void main() {
    vec2 texel = vec2(max(pixelW, 1e-6), max(pixelH, 1e-6));
    vec2 p = v_texcoord / texel;   // position in texels of the picture
    vec2 push = vec2(sin(p.y * 0.45 + time * 1.7) + 0.5 * sin(p.y * 0.13 - time * 0.9),
                     sin(p.x * 0.30 + time * 1.3) + 0.5 * sin(p.x * 0.07 + time * 0.6));
    vec2 uv = v_texcoord + push * vec2(factor_W, factor_H) * reach * texel / 1.5;
    vec4 c = texture(u_texture, clamp(uv, vec2(0.0), vec2(1.0)));
    float band = sin(p.x * 0.21 + p.y * 0.9 + time * 2.0) * sin(p.x * 0.05 - p.y * 0.35 - time);
    float sheen = smoothstep(0.55, 0.95, band) * (0.06 + 0.12 * max(factor_W, factor_H));
    frag_colour = vec4(c.rgb + sheen, c.a) * v_colour;
}
