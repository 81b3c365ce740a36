#include "game/world/traps_props/platforms.hpp"

#include "engine/queries.hpp"
#include "game/game_state/game_state.hpp"
#include "game/player/player_record.hpp"

namespace game {

void platform_horizontal::on_create() { alarm[0] = 10; }

void platform_horizontal::on_alarm(int n) {
    if (n != 0) return;
    // Toward the hero; with none in the room (a test room, a scene) it sets out to the left.
    const player_record* hero = engine::instance_find<player_record>();
    my_speed = hero && hero->x > x ? 1 : -1;
}

void platform_horizontal::on_step() {
    if (!global.game_paused) x += my_speed;
    // The rail test runs paused or not, so a platform that stands at a rail's end when the
    // pause begins has already turned when it ends.
    const double ahead = my_speed > 0 ? 30 : my_speed < 0 ? -30 : 0;
    if (!engine::place_meeting<rail_horizontal>(*this, x + ahead, y)) my_speed = -my_speed;
}

}  // namespace game
