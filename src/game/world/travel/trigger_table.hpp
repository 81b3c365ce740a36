#pragma once
// The map-change triggers as data: one row per trigger, named by the game's rule
// `mc_<code>_<from>_[<code>_]<to>`. The plain touch triggers and doors act on their row alone;
// the special triggers are classes of their own (travel/special_triggers.hpp), and their row
// gives the room generator their box and the world's graph their usual way.
#include <span>
#include <string_view>

namespace game {

enum class trigger_kind : int {
    touch,         // calls change_map in every frame of contact
    door,          // calls change_map on the interact press within 16 px
    inroom_door,   // moves the hero to its point of the same room on the interact press
    special,       // a class of its own, named as the trigger
};

struct trigger_box {
    double x = 0, y = 0, w = 0, h = 0;   // room px, the top-left corner and the size
};
struct point {
    double x = 0, y = 0;
};

struct trigger_row {
    std::string_view name;
    trigger_kind kind;
    int room;          // where it stands
    int target;        // where it leads
    point arrival;     // in the target room; (0, 0) for its default spawn
    trigger_box box;   // as the generator places it
};

// Every trigger row of every area.
std::span<const trigger_row* const> trigger_rows();
const trigger_row* find_trigger(std::string_view name);

}  // namespace game
