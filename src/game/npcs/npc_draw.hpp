#pragma once
// The story characters' drawing, each frame from the draw handler: the sprite, then the
// animation its state wants (the attack's turn and strike windows and its end, the hit's
// recovery, the 81-frame parried stun, the death with its cry and smoke), the interact prompt
// glyph, the facing and the white flash.
#include <span>

namespace engine {
struct class_info;
}

namespace game {

struct npc_record;

// The sprites of a character's states; -1 where it has none and keeps its current sprite.
struct npc_sprites {
    int id = 0;
    int idle = -1, walk = -1, falling = -1;
    int hit = -1;
    double hit_recovers = 0;     // the hit ends once the frame counter passes this
    int parried = -1;
    int dying = -1;
    double smoke_from = 0, smoke_to = 0, dying_ends = 0;   // open window; end frame
    const char* cry = nullptr;   // death cry by sound name
    bool falling_stops = false;  // the fall animation holds on frame 2
};

using class_of = const engine::class_info& (*)();

// A character's attack: its hitbox class, its turn and strike windows (open intervals) and its
// end frame. An `exact_strike` fires once, on the frame whose counter reaches `strike_from`.
struct npc_attack {
    int id = 0;
    int sprite = -1;
    double turn_from = 0, turn_to = 0;
    double strike_from = 0, strike_to = 0;
    bool exact_strike = false;
    class_of hitbox = nullptr;
    double dy = 0;
    double ends_after = 0;
};

std::span<const npc_sprites> npc_sprite_rows();
std::span<const npc_attack> npc_attack_rows();

// The tutorial father's swings, by `combo_step`: each turns him while the counter is below
// `turn_below`, strikes inside its window and, past `ends_after`, hands on to the next.
struct npc_swing {
    int sprite = -1;
    double turn_below = 0;
    double strike_from = 0, strike_to = 0;
    double ends_after = 0;
    int next = 0;            // the `combo_step` that follows
    bool ends_attack = true; // false: the next swing starts within the same attack
};
std::span<const npc_swing> npc_father_swings();

void npc_draw(npc_record& n);

}  // namespace game
