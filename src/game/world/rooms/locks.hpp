#pragma once
// The world's locks as they stand in a room: every placed gate, barrier, seal, rubble and
// illusion (a solid class of its own, not plain terrain or a platform) and the arena walls that
// the bosses placed in the room raise. A lock holds only where nothing passes over or under it,
// so the room generator roofs each standing lock up to the room's ceiling, and a test holds
// every committed room to that.
#include <string>
#include <vector>

#include "engine/room_data.hpp"

namespace game {

struct lock_box {
    std::string cls;
    double x1, y1, x2, y2;   // the box it blocks while shut
    bool standing() const { return y2 - y1 >= x2 - x1; }   // a door in a passage, not a lid
};

// The locks of a room's contents; a class the registry lacks, or a sprite the manifest lacks,
// is named in `faults` and left out.
std::vector<lock_box> locks_of(const engine::room_data& room, std::vector<std::string>& faults);

}  // namespace game
