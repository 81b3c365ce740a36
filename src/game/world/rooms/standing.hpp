#pragma once
// The picture a placed figure shows while it stands. Its box decides where the figure's feet
// are below its origin, so the room generator stands each class on the floor by it: a figure
// placed by another picture's box would stand in the floor once its idle animation shows.
#include <optional>
#include <string_view>

namespace engine {
class instance;
}

namespace game {

struct standing_picture {
    int sprite = -1;       // a sprite number; -1 when the class is made with none
    bool floats = false;   // a floating foe: it hovers where it is placed and never stands
};

// For a placed class: a foe's kind's idle animation, a story character's idle animation from
// its row, and for anything else the sprite it is made with. No placed field changes which
// picture a class stands in. Empty for a name that no class has.
std::optional<standing_picture> standing_picture_of(std::string_view class_name);

// A figure made during play (risen, summoned, spawned) is made at its maker's point, which says
// nothing of its own feet: this stands it on the top of the first floor at its x at or below
// its origin by the box of the picture its class stands in, as the rooms stand theirs. A
// floating foe, a class without a standing picture or a figure over no floor stays where it is;
// the result says whether it was stood.
bool stand_on_floor(engine::instance& figure);

}  // namespace game
