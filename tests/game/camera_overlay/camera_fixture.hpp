#pragma once
// A headless room with a camera: the record fresh at 960 x 540 with the default controls, a
// room of 2000 x 1000 with camera bounds, and a still marker the camera can follow.
#include <vector>

#include "engine/draw.hpp"
#include "engine/queries.hpp"
#include "engine/window.hpp"
#include "game/camera_overlay/camera.hpp"
#include "game/game_state/controls.hpp"
#include "game/game_state/game_state.hpp"
#include "game/player/player.hpp"
#include "support/world.hpp"

namespace camera_test {

// Something to follow that never moves by itself.
class marker : public engine::instance {
public:
    REDCAPE_OBJECT(marker, engine::instance)
};

struct env : test::world {
    static constexpr int room_id = 930, other_room_id = 931;

    env() {
        engine::window() = engine::window_state{};
        engine::draw_reset();
        game::global = game::game_state{};
        game::global.ideal_width = 960;
        game::global.ideal_height = 540;
        game::global.controls_grid = game::default_controls_grid();
        game::global.room_x1 = 0;
        game::global.room_x2 = 2000;
        game::global.room_y1 = 0;
        game::global.room_y2 = 1000;
        engine::rooms().add(room(room_id, "camera_test_room", 2000, 1000));
        engine::rooms().add(room(other_room_id, "camera_test_other", 2000, 1000));
        enter(*engine::rooms().by_id(room_id));
    }

    // A camera without a hero, following a marker at (fx, fy).
    game::camera& camera_following(double fx, double fy) {
        marker* m = make<marker>(fx, fy);
        game::camera* c = make<game::camera>(fx, fy, "Instances_Controllers");
        c->following = engine::target::of(m);
        return *c;
    }
    // The hero, who makes the camera.
    game::player& hero(double px = 500, double py = 500) { return *make<game::player>(px, py, "Instances_Player"); }
    game::camera* cam() { return engine::instance_find<game::camera>(); }

    // Frames until `done`, at most `limit`; -1 when it never held.
    template <class F>
    int frames_until(int limit, F done) {
        for (int k = 1; k <= limit; ++k) {
            step();
            if (done()) return k;
        }
        return -1;
    }
    void tap(int key) {
        press(key, now());
        release(key, now() + 1);
    }
    const engine::draw_list& drawn() const { return platform.last_frame; }
};

}  // namespace camera_test
