// Running, gravity, jumping, thin floors, standing, moving platforms and the pixel-wise
// moves that carry the hero up and down small steps.
#include <algorithm>
#include <cmath>

#include "engine/queries.hpp"
#include "engine/random.hpp"
#include "game/game_state/game_state.hpp"
#include "game/player/player.hpp"
#include "game/player/player_fx.hpp"
#include "game/player/player_math.hpp"
#include "game/player/movement_constants.hpp"
#include "game/world/terrain/walls.hpp"
#include "game/world/traps_props/platforms.hpp"
#include "game/world/traps_props/water.hpp"

namespace game {
namespace {

bool wall_at(const player& p, double x, double y) { return engine::place_meeting<wall>(p, x, y); }

// A thin piece ends less than 10 px below its own origin.
bool is_thin(const wall& w) { return w.bbox_bottom() < w.y + 10; }

void start_pass(player& p, const char* direction, double dy, int iframes) {
    p.clip_direction = direction;
    p.y += dy;
    p.attack = p.dodge = p.grab = false;
    p.grounded = false;
    p.clip = true;
    p.iframes = iframes;
}

void end_pass(player& p) {
    p.aerial_capability_steps = 0;
    p.grounded = true;
    p.clip = false;
    p.can_move = p.can_jump = p.can_cancel = true;
}

void run_up(player& p) {
    if (!p.grounded) return;
    if (p.move != 0) {
        if (p.acceleration < 7) {
            p.acceleration = snap_meter(p.acceleration + 0.2);
            if (p.drift < 2) p.drift = snap_meter(p.drift + 0.1);
        }
    } else {
        p.acceleration = 0;
        p.drift = std::max(0.0, snap_meter(p.drift - 0.1));
    }
}

void horizontal_speed(player& p) {
    double target;
    if (p.grounded) {
        target = p.move + sign_of(p.move) * p.acceleration;
    } else {
        target = sign_of(p.move) * p.max_speed;
        p.acceleration = 7;   // so that the first steps after landing run at top speed
    }
    target = std::clamp(target, -p.max_speed, p.max_speed);
    if (!p.can_move) return;   // the current action's speed stands
    p.h_speed = p.move != 0 ? target : p.drift * (p.image_xscale < 0 ? -1 : 1);
}

void gravity(player& p) {
    if (p.grab) {
        p.v_speed = p.grab_speed;
    } else if (p.my_state == player_plunge) {
        p.v_speed += motion::plunge_gravity;
    } else if (p.my_state == player_jump_attack || p.my_state == player_jump_attack_up) {
        // An air slash holds him up: slashing again and again, he falls his lightest.
        p.v_speed += motion::slash_gravity;
    } else {
        p.v_speed += p.grv;
    }
    p.v_speed = std::min(p.v_speed, motion::fall_cap);
}

void jumps(player& p) {
    if (p.key_jump && p.can_jump && p.can_move && p.can_cancel && !p.clip && !p.key_down && global.control &&
        (p.grounded || p.jump_assist > 0)) {
        p.v_speed = -motion::jump_speed;
        p.grounded = false;
        p.attack = p.dodge = p.grab = false;
        p.jump_assist = 0;
    }
    // Also right after the ground jump above: a press that qualifies for both spends the
    // aerial capability on an aerial jump.
    if (p.key_jump && !p.grounded && p.aerial_capability_steps > 0 && global.control && p.have_aerial_jump) {
        p.aerial_jump = true;
        p.v_speed = -motion::aerial_jump_speed;
        p.grounded = false;
        p.attack = p.jump_attack = p.jump_attack_up = p.dodge = p.grab = false;
        p.aerial_capability_steps = 0;
        p.aerial_jump_particles = 20;
    }
}

void crouching(player& p) {
    if (p.key_down && p.can_move && p.can_cancel && global.control && p.grounded) {
        p.h_speed = 0;
        p.can_move = p.can_cancel = false;
        p.dodge = false;
        p.crouch = true;
    }
    if (p.my_state == player_crouch && !p.key_down && global.control) {
        p.can_move = p.can_cancel = true;
        p.crouch = false;
    }
}

void thin_floors(player& p) {
    // Drop through: the box with its origin 16 px below the feet meets nothing, so the floor
    // underfoot is thinner than the gap between the origin and the box's top.
    if (p.key_down && p.key_jump && p.grounded && global.control && !wall_at(p, p.x, p.bbox_bottom() + 16))
        start_pass(p, "down", 1, 60);

    // Jump through: rising fast into a thin piece with room above it.
    if (p.v_speed < -2 && p.my_state != player_aerial_dodge && !p.grounded && !p.clip) {
        wall* w = engine::instance_place<wall>(p, p.x + p.h_speed, p.y + p.v_speed);
        if (w && !wall_at(p, p.x + p.h_speed, p.y - 53)) {
            p.clippable = w;
            if (is_thin(*w)) start_pass(p, "up", -1, 20);
        }
    }

    if (!p.clip) return;
    p.grounded = false;
    if (p.clip_direction == "down") {
        if (!engine::collision_point<wall>(p.x, p.bbox_top() - 1) && !wall_at(p, p.x, p.y)) end_pass(p);
        return;
    }
    const wall* piece = p.clippable.get();
    const auto meets_piece = [&](double x, double y) { return piece && p.bbox_at(x, y).overlaps(piece->bbox()); };
    if (meets_piece(p.x + p.h_speed, p.y + p.v_speed)) {
        if (!wall_at(p, p.x + p.h_speed, p.y - 52)) p.x += p.h_speed / 2;
        p.y -= 2;
    } else if (!meets_piece(p.x, p.y)) {
        p.clippable = {};
        end_pass(p);
    } else {
        // Sinking back while still inside the piece: he falls on through it instead.
        start_pass(p, "down", 1, 60);
    }
}

void standing(player& p) {
    if (!p.clip && wall_at(p, p.x, p.y + 1)) {
        p.aerial_capability_steps = 0;
        p.jump_assist = 10;
        p.grounded = true;
        p.can_jump = true;
    }
}

void ride_platforms(player& p) {
    const auto nearest_speed = [&] {
        const platform_horizontal* pl = engine::instance_nearest<platform_horizontal>(p.x, p.y);
        return pl ? pl->my_speed : 0.0;
    };
    if (engine::place_meeting<platform_horizontal>(p, p.x + p.h_speed, p.y + 1)) p.x += nearest_speed();
    const bool hanging = p.my_state == player_ledge_grab || p.my_state == player_ledge_climb;
    if (hanging && (engine::place_meeting<platform_horizontal>(p, p.x + 2, p.y + 1) ||
                    engine::place_meeting<platform_horizontal>(p, p.x - 2, p.y + 1)))
        p.x += nearest_speed();
}

void move_horizontally(player& p) {
    // Speeds become whole one-px moves by rounding: skid speeds below 0.5 move nothing.
    const int repeats = static_cast<int>(std::floor(std::abs(p.h_speed) + 0.5));
    const double s = sign_of(p.h_speed);
    for (int k = 0; k < repeats; ++k) {
        const double ax = p.x + s;
        const bool ahead = wall_at(p, ax, p.y);
        if (ahead && wall_at(p, ax, p.y - 1) && !wall_at(p, ax, p.y - 2)) {
            p.y -= 2;
        } else if (ahead && !wall_at(p, ax, p.y - 1)) {
            p.y -= 1;
        }
        if (!wall_at(p, ax, p.y) && !wall_at(p, ax, p.y + 1)) {
            if (!wall_at(p, ax, p.y + 2) && wall_at(p, ax, p.y + 3)) {
                p.y += 2;
            } else if (wall_at(p, ax, p.y + 2)) {
                p.y += 1;
            }
        }
        if (wall_at(p, ax, p.y)) {
            p.h_speed = 0;
            break;
        }
        p.x += p.grounded ? s : motion::air_factor * s;
    }
}

void move_vertically(player& p) {
    if (wall_at(p, p.x, p.y + p.v_speed)) {
        const double s = sign_of(p.v_speed);
        // Bounded: v_speed is at most 7, so the wall is a few px away.
        for (int k = 0; k < 64 && s != 0 && !wall_at(p, p.x, p.y + s); ++k) p.y += s;
        p.v_speed = 0;
        return;
    }
    p.grounded = false;
    const bool was_spent = p.jump_assist <= 0;
    if (p.jump_assist > 0 && p.my_state != player_jump) {
        p.jump_assist -= 1;
    } else if (p.my_state == player_jump && !p.grab) {
        // Rising in a jump ends the grace at once.
        p.jump_assist = 0;
        p.can_jump = false;
    }
    if (was_spent) p.can_jump = false;
}

void surroundings(player& p) {
    const particle_globals& fx = particles;
    if (p.v_speed > 0 && engine::place_meeting<water>(p, p.x, p.y + p.v_speed)) {
        player_emit(fx.part_sys_fade, p.x, p.bbox_bottom(), fx.part_water, 50);
        player_emit(fx.part_sys_fade, p.x, p.bbox_bottom(), fx.part_foam, 10);
        player_sound(snd_water_splash, 2, 1, true);
    }
    if (global.weather == weather_rain) {
        for (int k = 0; k < 2; ++k) {
            // Drawn even without a particle system, so the generator runs the same either way.
            const int dx = engine::irandom_range(-10, 10), dy = engine::irandom_range(-20, 10);
            player_emit(fx.part_sys_local, p.x + dx, p.y + dy, fx.part_splash_rain, 1);
        }
    }
}

}  // namespace

void player_move_and_collide(player& p) {
    p.move = p.key_right - p.key_left;
    run_up(p);
    horizontal_speed(p);
    gravity(p);
    jumps(p);
    crouching(p);
    thin_floors(p);
    standing(p);
    ride_platforms(p);
    if (!p.clip) {
        move_horizontally(p);
        move_vertically(p);
    }
    p.y += p.v_speed;
    surroundings(p);
}

}  // namespace game
