#include "game/npcs/memory_scene.hpp"

#include <string_view>

#include "engine/queries.hpp"
#include "engine/runtime.hpp"
#include "game/game_state/game_state.hpp"
#include "game/game_state/platform_services.hpp"
#include "game/game_state/room_ids.hpp"
#include "game/game_state/save.hpp"
#include "game/npcs/npc_draw.hpp"
#include "game/npcs/npc_step.hpp"
#include "game/player/player_record.hpp"

namespace game {
namespace {

constexpr int lesson_over = 1;

// Once experience is on the memory has done its work: neither figure comes back.
void memory_create(npc& n, npc_id id) {
    if (global.xp_system && engine::room_get() == room::northern_valley_2) {
        engine::instance_destroy(n);
        return;
    }
    npc_create_as(n, id);
}

// The forced start never takes over a running talk: a second start would replay the lesson from
// its first line, and the young hero's would leave the father's phase where it was. A figure
// the hero reaches during the other's talk has its forced start used up.
void memory_force(npc& n, double reach) {
    if (!global.in_dialogue) {
        npc_force_talk(n, reach, true);
        return;
    }
    const player_record* hero = engine::instance_find<player_record>();
    if (hero && !n.used_force && engine::box_gap(n.bbox(), hero->bbox()) <= reach) n.used_force = true;
}

// The two stand face to face in the valley whatever the step chose.
void memory_step(npc& n, std::string_view facing, double reach) {
    npc_step(n);
    if (engine::room_get() == room::northern_valley_2) n.my_direction = facing;
    if (global.game_paused) return;
    npc_talk(n);
    memory_force(n, reach);
}

void memory_draw(npc& n) {
    npc_draw(n);
    // Set after drawing, so it also outlasts the drawing's return to full opacity while paused.
    n.image_alpha = memory_alpha;
}

}  // namespace

void npc_father_memory::on_create() { memory_create(*this, npc_id_father_memory); }

// The lesson is over: experience on, the young hero gone, the banner, the save, then the father
// goes. Taken first, so no talk starts with a figure that leaves in the same step.
void npc_father_memory::on_step() {
    if (npc_phase == lesson_over) {
        global.xp_system = true;
        engine::for_each<npc_player_memory>([](npc_player_memory& y) { engine::instance_destroy(y); });
        announce(banner_experience_gained);
        savegame();
        engine::instance_destroy(*this);
        return;
    }
    memory_step(*this, "right", father_memory_force_reach);
}

void npc_father_memory::on_draw() { memory_draw(*this); }

void npc_player_memory::on_create() { memory_create(*this, npc_id_player_memory); }
void npc_player_memory::on_step() { memory_step(*this, "left", player_memory_force_reach); }
void npc_player_memory::on_draw() { memory_draw(*this); }

}  // namespace game
