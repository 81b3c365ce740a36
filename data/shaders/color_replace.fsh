#version 330 core
// One colour of a picture swapped for another: a pixel whose every channel lies within `range`
// (in steps of 1/255) of `colorMatch` takes `colorReplace`, keeping its alpha; the rest draw as
// usual. The draw's tint and alpha apply to both.
in vec2 v_texcoord;
in vec4 v_colour;
uniform sampler2D u_texture;
uniform float range;
uniform vec3 colorMatch;
uniform vec3 colorReplace;
out vec4 frag_colour;
void main() {
    vec4 texel = texture(u_texture, v_texcoord);
    vec3 off = abs(texel.rgb - colorMatch) * 255.0;
    // Half a step of slack: the texture's 8-bit channels do not land exactly on n / 255.
    bool matches = all(lessThanEqual(off, vec3(range + 0.5)));
    vec3 rgb = matches ? colorReplace : texel.rgb;
    frag_colour = vec4(rgb, texel.a) * v_colour;
}
