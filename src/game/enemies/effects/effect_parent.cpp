/*
 * Freezes effect animations in a pause, plays effect sounds by name, and supplies the hero,
 * headings and settling. A name with no sound gives -1 from effect_sound, so the effect carries on
 * silently.
 */
#include "game/enemies/effects/effect_parent.hpp"

#include <cmath>
#include <iostream>
#include <set>
#include <string>

#include "engine/audio.hpp"
#include "engine/queries.hpp"
#include "engine/runtime.hpp"
#include "game/game_state/game_state.hpp"
#include "game/player/player_record.hpp"
#include "game/world/terrain/walls.hpp"

namespace game {
namespace {

void report_once(const std::string& what) {
    static std::set<std::string> said;
    if (said.insert(what).second) std::cerr << "effects: " << what << "\n";
}

}  // namespace

void effect_parent::on_begin_step() { image_speed = global.game_paused ? 0 : 1; }

engine::sound_id effect_sound_id(std::string_view name) {
    const engine::sound_id s = engine::sounds().find(name);
    if (s == engine::no_sound) report_once("no sound named " + std::string(name));
    return s;
}

std::int64_t effect_sound(std::string_view name, int priority, double factor, bool once, bool loop) {
    const engine::sound_id s = effect_sound_id(name);
    if (s == engine::no_sound) return -1;
    if (once && engine::audio_is_playing(s)) return -1;
    const std::int64_t v = engine::audio_play_sound(s, priority, loop);
    if (v >= 0) engine::audio_sound_gain(v, global.volume_effects * factor, 0);
    return v;
}

player_record* room_hero() { return engine::instance_find<player_record>(); }

double heading_to(double x1, double y1, double x2, double y2) {
    // The y difference is negated because y grows downwards: from (0, 0) to (0, -10) gives 90, and
    // to (0, 10) gives -90, which becomes 270.
    const double d = std::atan2(-(y2 - y1), x2 - x1) * 180.0 / M_PI;
    return d < 0 ? d + 360 : d;
}

void effect_settle(engine::instance& self) {
    // The 5 px drop can end inside the ground: with its top at 100, an effect at 98 goes to 103
    // and rests there.
    if (!engine::collision_point<wall>(self.x, self.y + 1)) self.y += 5;
}

}  // namespace game
