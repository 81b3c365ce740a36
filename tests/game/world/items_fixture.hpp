#pragma once
// The world fixture with the sprites of the key items, portals and sensors.
#include "game/world/items_portals/items_portals_sprites.hpp"
#include "world_fixture.hpp"

namespace items_test {

namespace sp = game::items_portals_sprite;

struct env : world_test::env {
    env() {
        for (int n : {sp::crown, sp::cowl, sp::dungeon_key, sp::valley_key, sp::portal_key})
            test::add_box_sprite(n, "spr_item_" + std::to_string(n), 24, 24, 12, 12);
        test::add_box_sprite(sp::ancient_portal, "spr_ancient_portal", 64, 96, 32, 96, 8);
        test::add_box_sprite(sp::last_portal, "spr_last_portal", 64, 96, 32, 96, 29);
        test::add_box_sprite(sp::rift, "spr_rift", 64, 96, 32, 96, 10);
        test::add_box_sprite(sp::sensor_resin, "spr_sensor_resin", 32, 32);
        test::add_box_sprite(sp::sensor_roll_intro, "spr_sensor_roll_intro", 32, 32);
    }
    // A room of that id holding one object of `cls` at (x, y).
    void enter_with(int id, const std::string& cls, double x, double y) {
        engine::room_data r = room_with(id, "items_room_" + std::to_string(id));
        place(r, "Instances_Walls", cls, x, y);
        enter(r);
    }
};

}  // namespace items_test
