#version 330 core
// The picture as it is, tinted by the draw colour and alpha.
in vec2 v_texcoord;
in vec4 v_colour;
uniform sampler2D u_texture;
out vec4 frag_colour;
void main() {
    frag_colour = texture(u_texture, v_texcoord) * v_colour;
}
