#pragma once
// A headless world for the world's tests: a fresh game state and save area, the world's
// sprites, a stand-in hero over the hero's record (the world reaches him through it), and
// rooms built in code.
#include <set>
#include <string>

#include "engine/audio.hpp"
#include "engine/particles.hpp"
#include "engine/queries.hpp"
#include "game/game_state/game_state.hpp"
#include "game/game_state/initialize.hpp"
#include "game/game_state/texts.hpp"
#include "game/player/player_record.hpp"
#include "game/world/room_controller/room_controller.hpp"
#include "game/world/travel/world_sprites.hpp"
#include "support/game_world.hpp"
#include "support/world.hpp"

namespace world_test {

// A stand-in for the hero: his record without his handlers, so he stands where he is put.
// The values differ from the hero's starting ones, so that a copy of them shows.
class test_hero : public game::player_record {
public:
    REDCAPE_OBJECT(test_hero, game::player_record)
    test_hero() {
        sprite_index = 9100;
        my_mana = 50;
        h_speed = 2;
        rage_build = 7;
        my_direction = "left";
        rage_status = true;
    }
};

// A sound for every number the tests may play.
inline void add_sound(int number, const std::string& name, engine::sound_kind kind = engine::sound_kind::effect) {
    engine::sound_info s;
    s.number = number;
    s.name = name;
    s.kind = kind;
    s.length = 600;
    engine::sounds().add(s);
}

struct env : ::testing::Test, test::world {
    env() {
        game::set_data_dir(REDCAPE_SOURCE_DIR "/data");
        game::set_save_hooks({});
        std::string error;
        game::load_texts(error);
        game::global = game::game_state{};
        game::initialize();
        game::set_hero_class(&test_hero::static_class());
        engine::particles_reset();
        // The hero's box: 20 by 38, his feet 32 px below his origin, as the game's hero.
        test::add_box_sprite(9100, "test_hero_mask", 20, 38, 10, 6);
        test::add_box_sprite(game::world_sprite::trigger, "spr_trigger", 32, 32);
        test::add_box_sprite(game::world_sprite::door, "spr_door", 32, 64);
        test::add_box_sprite(game::world_sprite::checkpoint, "spr_checkpoint", 48, 64, 24, 32, 29);
        test::add_box_sprite(game::world_sprite::camp, "spr_camp", 48, 24, 24, 24);
        test::add_box_sprite(game::world_sprite::camp_invisible, "spr_camp_invisible", 48, 24, 24, 24);
        test::add_box_sprite(game::world_sprite::tower, "spr_tower", 32, 64, 16, 64);
        for (int n : {55, 92, 192, 178, 200, 78, 148}) add_sound(n, "amb_" + std::to_string(n), engine::sound_kind::ambience);
    }
    ~env() { game::set_hero_class(nullptr); }

    // A room with the game's layers (the world's own ones too) and the given id.
    engine::room_data room_with(int id, const std::string& name, int w = 2000, int h = 1000) {
        engine::room_data r = room(id, name, w, h);
        for (const char* l : {"Instances_Weather", "Instances_back_1", "Instances_back_2", "Instances_back_3",
                              "Instances_back_4"}) {
            engine::layer_data ld;
            ld.name = l;
            r.layers.push_back(ld);
        }
        return r;
    }
    static void place(engine::room_data& r, const std::string& layer, const std::string& cls, double x, double y,
                      double w = 0, double h = 0) {
        for (auto& l : r.layers)
            if (l.name == layer) {
                engine::placed_object o;
                o.class_name = cls;
                o.x = x;
                o.y = y;
                o.width = w;
                o.height = h;
                l.objects.push_back(o);
                return;
            }
    }
    static void place_trigger(engine::room_data& r, const std::string& cls, const std::string& name, double x,
                              double y, double w, double h) {
        place(r, "Instances_Walls", cls, x, y, w, h);
        for (auto& l : r.layers)
            if (l.name == "Instances_Walls" && !name.empty()) l.objects.back().fields["trigger_name"] = name;
    }
    // The game's own pictures and sounds, for the committed rooms; the stand-in hero keeps his box,
    // which the manifest does not hold.
    void load_game_assets() {
        std::string error;
        EXPECT_TRUE(test::load_game_manifests(error)) << error;
        test::add_box_sprite(9100, "test_hero_mask", 20, 38, 10, 6);
    }
    test_hero* hero() { return engine::instance_find<test_hero>(); }
    test_hero* make_hero(double x, double y) { return make<test_hero>(x, y, "Instances_Player"); }
};

}  // namespace world_test
