#version 330 core
// The sprite's shape in one flat colour: the picture's coverage times `flash_alpha`.
in vec2 v_texcoord;
in vec4 v_colour;
uniform sampler2D u_texture;
uniform vec3 flash_colour;
uniform float flash_alpha;
out vec4 frag_colour;
void main() {
    float coverage = texture(u_texture, v_texcoord).a;
    frag_colour = vec4(flash_colour, coverage * flash_alpha);
}
