#version 330 core
// The usual vertex stage for the colour swap of a sprite.
in vec3 in_position;
in vec2 in_texcoord;
in vec4 in_colour;
uniform mat4 u_matrix;
out vec2 v_texcoord;
out vec4 v_colour;
void main() {
    gl_Position = u_matrix * vec4(in_position, 1.0);
    v_texcoord = in_texcoord;
    v_colour = in_colour;
}
