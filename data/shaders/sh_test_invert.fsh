#version 330 core
// For the renderer's own test: inverts the colours, mixed with a second picture bound to the
// sampler `overlay` by `overlay_amount`, and brightened by the int `boost` (in 1/255 steps).
in vec2 v_texcoord;
in vec4 v_colour;
uniform sampler2D u_texture;
uniform sampler2D overlay;
uniform float overlay_amount;
uniform int boost;
out vec4 frag_colour;
void main() {
    vec4 c = texture(u_texture, v_texcoord) * v_colour;
    vec3 inv = vec3(1.0) - c.rgb;
    vec3 o = texture(overlay, v_texcoord).rgb;
    frag_colour = vec4(mix(inv, o, overlay_amount) + float(boost) / 255.0, c.a);
}
