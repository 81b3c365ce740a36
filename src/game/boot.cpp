#include "game/boot.hpp"

#include <algorithm>
#include <charconv>

#include "engine/runtime.hpp"

namespace game {

bool boot(engine::runtime& r, const boot_options& options, std::string& error) {
    int id = -1;
    if (!options.room.empty()) {
        id = engine::rooms().id_of(options.room);
        if (id < 0) {
            int n = -1;
            auto [p, ec] = std::from_chars(options.room.data(), options.room.data() + options.room.size(), n);
            if (ec == std::errc() && p == options.room.data() + options.room.size() && engine::rooms().by_id(n)) id = n;
        }
        if (id < 0) {
            error = "no room named or numbered '" + options.room + "'";
            return false;
        }
    } else {
        // The start-up room is the lowest numbered one.
        for (const auto& room : engine::rooms().all())
            if (id < 0 || room.id < id) id = room.id;
        if (id < 0) {
            error = "no rooms to start in";
            return false;
        }
    }
    return r.start_room(id);
}

}  // namespace game
