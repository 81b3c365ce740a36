/*
 * Gives the prologue's figures their pictures and their movement. A procession figure stands still
 * until `active` is set, walks right to the end of its road, and may then hand the walk to a new
 * figure of its class at the same start. The dragon flies right from its creation until it has
 * left the room.
 */
#include "game/story_front_end/cutscene_actors.hpp"

#include "engine/random.hpp"
#include "engine/runtime.hpp"
#include "engine/sprites.hpp"

namespace game {

// He stands still in his idle picture: the animation number is the sprite he is drawn with.
void c_father::on_create() {
    my_animation = father_idle_animation;
    sprite_index = my_animation;
}

void procession_figure::on_create() {
    // Out of step with each other.
    image_index = engine::irandom_range(0, procession_start_frames - 1);
    active = false;
    origin_x = x;
    origin_y = y;
}

void procession_figure::on_step() {
    if (active) motion_set(0, procession_speed);
    if (x <= procession_end_x) return;
    if (engine::irandom_range(0, 1) == 1) {
        engine::instance* next = engine::rt().create(get_class(), origin_x, origin_y, layer);
        // on_create clears `active`, so the successor is set walking after it is created. With
        // even odds each time, a line of successors lasts two walks on average.
        if (auto* f = dynamic_cast<procession_figure*>(next)) f->active = true;
    }
    engine::instance_destroy(*this);
}

c_hunter::c_hunter() { sprite_index = engine::sprites().find("spr_bounty_hunter_walk"); }
c_assassin::c_assassin() { sprite_index = engine::sprites().find("spr_goblinassassin_walk"); }

c_dragon::c_dragon() { sprite_index = engine::sprites().find("spr_dragon_walk_flying"); }

void c_dragon::on_create() { motion_set(0, dragon_speed); }

void c_dragon::on_step() {
    const engine::rect b = bbox();
    const double rw = engine::rt().room_width(), rh = engine::rt().room_height();
    // The whole box must be past an edge, so no part of the dragon is still in the room when it
    // goes.
    if (b.right < 0 || b.left > rw || b.bottom < 0 || b.top > rh) engine::instance_destroy(*this);
}

}  // namespace game
