// The big bad wolf with its chase and camera scene, and the slime form of Flereghan.
#include <algorithm>
#include <cmath>

#include "engine/queries.hpp"
#include "engine/runtime.hpp"
#include "game/camera_overlay/camera.hpp"
#include "game/enemies/roster/skirmish_foes.hpp"
#include "game/enemies/uniques/unique_foes.hpp"
#include "game/enemies/uniques/unique_rules.hpp"
#include "game/game_state/game_state.hpp"
#include "game/game_state/journal.hpp"
#include "game/game_state/platform_services.hpp"
#include "game/game_state/save.hpp"
#include "game/player/player_record.hpp"
#include "game/world/gates/doors.hpp"
#include "game/world/gates/story_openers.hpp"

namespace game {
namespace {

constexpr int page_big_bad_wolf = 54;
constexpr int eli_after_wolf = 3;
constexpr int voolts_after_wolf = 3;
constexpr int kapendice_after_wolf = 7;
constexpr const char* wolf_achievement = "ACHIEVEMENT_WOLF";

// The stretch of its room in which the wolf runs ahead of the hero.
constexpr double flee_from_x = 700;
constexpr double flee_to_x = 2167;
constexpr double chase_sight = 350;

constexpr double slime_leash = 200;

double gap_to_point(const engine::rect& b, double px, double py) {
    const double dx = std::max({b.left - px, 0.0, px - b.right});
    const double dy = std::max({b.top - py, 0.0, py - b.bottom});
    return std::hypot(dx, dy);
}

}  // namespace

void big_bad_wolf::on_create() {
    if (!present_with_kind(*this, alive, global.uniques_grid[unique_big_bad_wolf].present, kind_wolf_black)) return;
    my_health = global.xp_system ? 50 : 24;
    coward = true;
    trigger_chase = false;
    cutscene_steps = 100;
}

void big_bad_wolf::on_step() {
    if (in_death_window(*this, 7, 8.5)) {
        global.uniques_grid[unique_big_bad_wolf].present = false;
        global.npc_grid[npc_id_eli].phase = eli_after_wolf;
        global.npc_grid[npc_id_voolts].phase = voolts_after_wolf;
        global.npc_grid[npc_id_kapendice].phase = kapendice_after_wolf;
        add_narrative_page(page_big_bad_wolf);
        // Saved and awarded here, once: the end of the room removes the wolf without its
        // destruction handler, and the defeat must not be lost with it.
        if (!make_save) {
            make_save = true;
            savegame();
            achievement(wolf_achievement);
        }
    }
    coward = x >= flee_from_x && x <= flee_to_x;
    roster_step(*this, foe_motion::walks);
    if (global.game_paused) return;
    player_record* hero = room_hero();
    if (hero && !trigger_chase && gap_to_hero(*this, *hero) < chase_sight) trigger_chase = true;
    if (!trigger_chase) return;
    camera* cam = engine::instance_find<camera>();
    if (cutscene_steps > 0) {
        cutscene_steps -= 1;
        if (cam) cam->following = engine::target::of(this);
        global.camera_focus = 4;
        global.zoom_speed = 2;
        engine::for_each<wolf_brown>([](wolf_brown& w) { w.aware = false; });
    } else if (cam) {
        cam->following = engine::target::of_class(player_record::static_class());
    }
}

void big_bad_wolf::on_destroy() {
    if (!make_save) return;
    savegame();
    achievement(wolf_achievement);
}

void flereghan_slime::on_create() {
    const bool present = global.uniques_grid[unique_flereghan].present;
    if (!present) {
        // Flereghan is beaten: the way down by the rope stays open.
        global.gates_grid[opened_gate(opener_slime)].open = true;
        create_rope();
    }
    present_with_kind(*this, alive, present, kind_flereghan_slime);
}

void flereghan_slime::on_step() {
    roster_step(*this, foe_motion::walks);
    if (gap_to_point(bbox(), origin_x, origin_y) > slime_leash) h_speed = 0;
}

}  // namespace game
