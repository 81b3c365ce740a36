/*
 * Prepares the hero and the shared game state for a move to another room. change_map records the
 * destination and raises `room_transition`, but does not switch rooms itself; inline_handover
 * leaves both, and the invulnerability, to its caller.
 */
#include "game/world/travel/change_map.hpp"

#include "engine/queries.hpp"
#include "game/game_state/game_state.hpp"
#include "game/player/player_record.hpp"

namespace game {

bool hero_alive(const player_record& hero) { return hero.my_health > 0; }

void freeze_hero(player_record& hero) {
    hero.can_move = hero.can_jump = hero.can_cancel = false;
    // Clearing the flags alone would leave the speed he already has.
    hero.h_speed = 0;
}

void carry_hero_values(const player_record& hero) {
    global.player_health = hero.my_health;
    global.player_direction = hero.my_direction;
    global.rage_active = hero.rage_status;
    global.rage_modifier = hero.rage_build;
}

bool inline_handover(player_record& hero) {
    // Tested first, so a refused hand-over changes neither the hero nor the carried values.
    if (!hero_alive(hero)) return false;
    freeze_hero(hero);
    carry_hero_values(hero);
    return true;
}

void change_map(double x, double y, int room) {
    player_record* hero = engine::instance_find<player_record>();
    if (!hero || !hero_alive(*hero)) return;
    hero->iframes = change_map_iframes;
    freeze_hero(*hero);
    carry_hero_values(*hero);
    global.room_transition = true;
    global.player_x = x;
    global.player_y = y;
    global.goto_room = room;
}

double distance_to_hero(const engine::instance& self) {
    const player_record* hero = engine::instance_find<player_record>();
    // Zero would read as touching, so a missing hero needs a distance of its own.
    if (!hero) return engine::no_distance;
    return engine::box_gap(self.bbox(), hero->bbox());
}

bool touches_hero(const engine::instance& self) {
    const player_record* hero = engine::instance_find<player_record>();
    return hero && self.bbox().overlaps(hero->bbox());
}

}  // namespace game
