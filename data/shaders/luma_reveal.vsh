#version 330 core
// The usual vertex stage, plus where the vertex lies within the revealed picture, so the mask
// is read over the picture itself whatever part of a texture the picture comes from.
in vec3 in_position;
in vec2 in_texcoord;
in vec4 in_colour;
uniform mat4 u_matrix;
uniform vec4 image_rect;   // left, top, width, height in target pixels
out vec2 v_texcoord;
out vec4 v_colour;
out vec2 v_local;
void main() {
    gl_Position = u_matrix * vec4(in_position, 1.0);
    v_texcoord = in_texcoord;
    v_colour = in_colour;
    v_local = (in_position.xy - image_rect.xy) / max(image_rect.zw, vec2(1.0));
}
