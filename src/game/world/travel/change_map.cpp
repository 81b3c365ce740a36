#include "game/world/travel/change_map.hpp"

#include "engine/queries.hpp"
#include "game/game_state/game_state.hpp"
#include "game/world/travel/named_fields.hpp"

namespace game {

bool hero_alive(engine::instance& hero) { return field_number(hero, "my_health") > 0; }

void freeze_hero(engine::instance& hero) {
    set_field_flag(hero, "can_move", false);
    set_field_flag(hero, "can_jump", false);
    set_field_flag(hero, "can_cancel", false);
    set_field_number(hero, "h_speed", 0);
}

void carry_hero_values(engine::instance& hero) {
    global.player_health = field_number(hero, "my_health", global.player_health);
    global.player_direction = field_text(hero, "my_direction", global.player_direction);
    global.rage_active = field_flag(hero, "rage_status", global.rage_active);
    global.rage_modifier = field_number(hero, "rage_build", global.rage_modifier);
}

bool inline_handover(engine::instance& hero) {
    if (!hero_alive(hero)) return false;
    freeze_hero(hero);
    carry_hero_values(hero);
    return true;
}

void change_map(double x, double y, int room) {
    engine::instance* hero = find_hero();
    if (!hero || !hero_alive(*hero)) return;
    set_field_number(*hero, "iframes", change_map_iframes);
    freeze_hero(*hero);
    carry_hero_values(*hero);
    global.room_transition = true;
    global.player_x = x;
    global.player_y = y;
    global.goto_room = room;
}

double distance_to_hero(const engine::instance& self) {
    engine::instance* hero = find_hero();
    if (!hero) return engine::no_distance;
    return engine::box_gap(self.bbox(), hero->bbox());
}

bool touches_hero(const engine::instance& self) {
    engine::instance* hero = find_hero();
    return hero && self.bbox().overlaps(hero->bbox());
}

}  // namespace game
