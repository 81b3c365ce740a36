// The fixed actions of the attack schedules, each written once.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>

#include "engine/audio.hpp"
#include "engine/particles.hpp"
#include "engine/queries.hpp"
#include "engine/random.hpp"
#include "game/camera_overlay/post_process.hpp"
#include "game/enemies/effects/effect_parent.hpp"
#include "game/enemies/enemy.hpp"
#include "game/enemies/hitboxes.hpp"
#include "game/enemy_animation/draw_states.hpp"
#include "game/game_state/game_state.hpp"
#include "game/player/player_record.hpp"
#include "game/world/terrain/collision.hpp"

namespace game {
namespace {

// A schedule naming a sound the manifest lacks is told once per sound, not every frame.
void report_unknown_sound(sched::sound_ref s) {
    static std::set<std::string> reported;
    const std::string key = s.name ? std::string(s.name) : std::to_string(s.number);
    if (!reported.insert(key).second) return;
    std::fprintf(stderr, "enemy schedule: sound %s is not in the sound manifest\n", key.c_str());
}

engine::sound_id resolve(sched::sound_ref s) {
    if (s.name) return engine::sounds().find(s.name);
    return engine::sounds().get(s.number) ? s.number : engine::no_sound;
}

bool place_point(const enemy& e, sched::place p, double& px, double& py) {
    switch (p.from) {
        case sched::anchor::ahead: px = e.x + facing_sign(e) * p.dx; py = e.y + p.dy; return true;
        case sched::anchor::feet: px = e.x + facing_sign(e) * p.dx; py = e.bbox_bottom() + p.dy; return true;
        case sched::anchor::room: px = p.dx; py = p.dy; return true;
        case sched::anchor::hero_feet:
            if (const player_record* h = room_hero()) {
                px = h->x + p.dx;
                py = e.bbox_bottom() + p.dy;
                return true;
            }
            return false;
        case sched::anchor::hero:
            if (const player_record* h = room_hero()) {
                px = h->x + p.dx;
                py = h->y + p.dy;
                return true;
            }
            return false;
    }
    return false;
}

void burst(const enemy& e, const sched::action& a) {
    double px = 0, py = 0;
    if (!place_point(e, a.at, px, py)) return;
    if (const int spread = static_cast<int>(a.value); spread > 0) {
        px += engine::irandom_range(-spread, spread);
        py += engine::irandom_range(-spread, spread);
    }
    const int system = particles.*a.system, type = a.own_type ? e.*a.own_type : particles.*a.type;
    if (system < 0 || type < 0 || !engine::part_system_exists(system) || !engine::part_type_exists(type)) return;
    engine::part_particles_create(system, px, py, type, a.count);
}

void make_instance(enemy& e, const sched::action& a) {
    double px = 0, py = 0;
    if (!place_point(e, a.at, px, py)) return;
    engine::instance* made = a.make(e, a, px, py);
    if (made && a.fields) a.fields(*made, e);
}

void run_action(enemy& e, const sched::action& a, const sched::run_context& ctx) {
    using sched::act;
    const double s = facing_sign(e);
    switch (a.what) {
        case act::none: return;
        case act::face_hero: enemy_face_hero(e); return;
        case act::sound: {
            const int pick = a.sound_count > 1 ? engine::irandom(a.sound_count - 1) : 0;
            enemy_sound(a.sounds[pick], a.priority, a.gain, a.even_if_playing);
            return;
        }
        case act::make: make_instance(e, a); return;
        case act::h_speed: e.h_speed = a.value; return;
        case act::h_speed_ahead: e.h_speed = s * a.value; return;
        case act::h_speed_ahead_unless_wall: e.h_speed = collision(e, e.x + s * a.value2, e.y) ? 0 : s * a.value; return;
        case act::v_speed: e.v_speed = a.value; return;
        case act::move_ahead: e.x += s * a.value; return;
        case act::move_ahead_unless_wall:
            if (!collision(e, e.x + s * a.value2, e.y)) e.x += s * a.value;
            return;
        case act::jump_to_frame: e.image_index = a.value; return;
        case act::iframes: e.iframes = static_cast<int>(a.value); return;
        case act::alpha: e.image_alpha = a.value; return;
        case act::animation_speed: e.image_speed = a.value; return;
        case act::shake: global.cam_shake_life = a.value; return;
        case act::shake_add: global.cam_shake_life += a.value; return;
        case act::tilt: global.cam_angle_life = a.value; return;
        case act::tilt_add: global.cam_angle_life += a.value; return;
        case act::particles: burst(e, a); return;
        case act::radial_blur: activate_radial_blur(a.value); return;
        case act::combo_step: e.combo_step = static_cast<int>(a.value); return;
        case act::pattern: e.pattern = static_cast<int>(a.value); return;
        case act::clear_roll_catch: e.roll_catch = false; return;
        case act::end:
        case act::end_combo_reset:
            enemy_end_attack(e, a.what == act::end_combo_reset);
            if (ctx.roll_catch_schedule) e.roll_catch = false;
            return;
        case act::hook:
            if (a.hook) a.hook(e);
            return;
    }
}

}  // namespace

double facing_sign(const enemy& e) { return e.my_direction == "left" ? -1 : 1; }

void enemy_face_hero(enemy& e) {
    if (const player_record* h = room_hero()) e.my_direction = h->x < e.x ? "left" : "right";
}

void enemy_sound(sched::sound_ref s, int priority, double gain, bool even_if_playing) {
    const engine::sound_id id = resolve(s);
    if (id == engine::no_sound) {
        report_unknown_sound(s);
        return;
    }
    if (!even_if_playing && engine::audio_is_playing(id)) return;
    const std::int64_t v = engine::audio_play_sound(id, priority, false);
    if (v >= 0) engine::audio_sound_gain(v, global.volume_effects * gain, 0);
}

void enemy_end_attack(enemy& e, bool combo_reset) {
    e.poise = 0;
    e.can_jump = true;
    e.can_move = true;
    e.can_cancel = true;
    e.attack = false;
    e.steps_until_attack = e.steps_until_attack_max;
    e.my_state = enemy_idle;
    if (combo_reset) e.combo_step = 0;
}

namespace sched {
double distance_to_hero(const enemy& e) { return engine::distance_to_object<player_record>(e); }
bool hero_within_range(const enemy& e) { return distance_to_hero(e) <= e.my_range; }

// A walking foe strikes once the gap between its box and the hero's is within `my_range`, so a
// hero who stands still is met at that gap: the blow's box is widened about its origin until
// its front edge passes the far end of that gap. Farther distances are those of casts,
// throws and blinks, whose blows are placed where they land. A blow placed from the origin of
// a tall picture can also pass over the head of a hero on the foe's own floor: it is
// stretched down until it reaches the upper part of such a hero.
constexpr double melee_distance_max = 100;
constexpr double standing_hero_reach = 24;   // px above the foe's feet the blow must come down to
void reach_attack_distance(const enemy& e, engine::instance& blow) {
    if (!blow.as<hitbox_enemy_melee>() && !blow.as<hitbox_vomit>()) return;
    const double half = (blow.bbox_right() - blow.bbox_left()) / 2;
    const double half_height = (blow.bbox_bottom() - blow.bbox_top()) / 2;
    if (half <= 0 || half_height <= 0) return;
    // It also reaches back to the foe's own middle, where a hero it has blinked onto stands.
    double need = std::fabs(blow.x - e.x);
    if (e.my_range <= melee_distance_max) {
        const double front = facing_sign(e) > 0 ? e.bbox_right() + e.my_range : e.bbox_left() - e.my_range;
        need = std::max(need, std::fabs(front - blow.x) + 1);
    }
    if (need > half) blow.image_xscale *= need / half;
    if (!e.grounded) return;
    const double low = e.bbox_bottom() - standing_hero_reach;
    if (blow.bbox_bottom() < low) blow.image_yscale *= (low - blow.y) / half_height;
}

void run_actions(enemy& e, const action_list& list, const run_context& ctx) {
    for (const action& a : list) {
        if (a.what == act::none) return;
        run_action(e, a, ctx);
    }
}
}  // namespace sched

}  // namespace game
