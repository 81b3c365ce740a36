#pragma once
// The hero's own step, run headless over a room's solid terrain: a private runtime holding
// only the room's walls and one real `player`, driven by held keys frame by frame. The
// reachability checker proves every move with it, so it can never disagree with the game.
// While one lives it is the runtime the game acts on; when it goes, the caller's runtime, game
// state and input are as they were, the sounds its moves started are stopped (with any the
// caller had playing), and the shared random generator has moved on (each move seeds it alike):
// a replay seeds after it.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/instance.hpp"

namespace game {

// What the hero holds, as the abilities table's rows.
struct ability_set {
    bool wall_cling = false;
    bool plunge = false;
    bool aerial_dash = false;
    bool aerial_jump = false;
    bool sword_dash = false;
    std::uint32_t bits() const {
        return std::uint32_t(wall_cling) | std::uint32_t(plunge) << 1 | std::uint32_t(aerial_dash) << 2 |
               std::uint32_t(aerial_jump) << 3 | std::uint32_t(sword_dash) << 4;
    }
    bool operator==(const ability_set&) const = default;
};

// The controls a move holds on one frame.
struct held_keys {
    bool left = false, right = false, up = false, down = false, jump = false, dodge = false, attack = false;
    // A strike in the air gives him a short while in which his aerial jump and dash work; a move
    // that assumes a foe struck at the top of its jump grants it on that frame.
    bool strike_in_air = false;
};

// The hero's state after a frame, as the checker reads it.
struct hero_sample {
    double x = 0, y = 0;
    engine::rect box;
    bool grounded = false;
    double v_speed = 0;
};

class move_sim {
public:
    // The room's solid pieces as rectangles (x, y, w, h, thin); the walls' classes are kept.
    struct piece {
        double x, y, w, h;
        bool thin;
    };
    move_sim(int room_width, int room_height, const std::vector<piece>& walls);
    ~move_sim();
    move_sim(const move_sim&) = delete;
    move_sim& operator=(const move_sim&) = delete;

    // A fresh hero at (x, y) (his origin) holding `abilities`, facing `right` or left.
    void start(double x, double y, const ability_set& abilities, bool face_right);
    // One frame with the keys held; false when the hero is gone.
    bool step(const held_keys& keys);
    hero_sample sample() const;
    long frames_run() const { return frames_; }

private:
    struct impl;
    std::unique_ptr<impl> m_;
    long frames_ = 0;
};

}  // namespace game
