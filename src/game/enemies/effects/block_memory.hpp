#pragma once
// One blow, one block: whoever blocks (the hero, a shield-bearer, a shielded boss) shows the
// spark, plays the sound and pays the block's cost once for each blow it stops. A blow is the
// same while it keeps touching: the same hitbox on a later frame (a swing touches on several),
// or any blow on the very next frame (a spell lays a fresh hitbox on every frame it lasts).
#include <cstdint>

#include "engine/runtime.hpp"

namespace game {

class block_memory {
public:
    // Called for each blow blocked; true when it is a new blow, whose block is to be shown.
    bool new_blow(std::int64_t blow) {
        const std::int64_t now = engine::rt().frame_count();
        const bool fresh = blow != blow_ && now > frame_ + 1;
        blow_ = blow;
        frame_ = now;
        return fresh;
    }

private:
    std::int64_t blow_ = -1;
    std::int64_t frame_ = -2;
};

}  // namespace game
