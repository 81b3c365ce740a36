#pragma once
// The gates' tests: the world's fixture with the gates' own sprites from the manifest, a foe and
// a narration that only stand there, and a room holding the layers the gates show and hide.
#include <filesystem>
#include <string>

#include "engine/draw.hpp"
#include "engine/runtime.hpp"
#include "engine/sprites.hpp"
#include "game/enemies/enemy_record.hpp"
#include "game/story_front_end/narration_record.hpp"
#include "game/world/gates/gate_sprites.hpp"
#include "game/world/travel/named_fields.hpp"
#include "game/world/travel/triggers.hpp"
#include "world_fixture.hpp"

namespace gates_test {

class test_foe : public game::enemy_record {
public:
    REDCAPE_OBJECT(test_foe, game::enemy_record)
    test_foe() { sprite_index = 9720; }
};

class test_narration : public game::narration_record {
public:
    REDCAPE_OBJECT(test_narration, game::narration_record)
    test_narration() { sprite_index = 9721; }
};

struct env : world_test::env {
    env() {
        engine::sprite_manifest m;
        std::string error;
        EXPECT_TRUE(m.load_file(REDCAPE_SOURCE_DIR "/data/sprites.json", error)) << error;
        for (int n = game::gate_sprite::sealed_gate; n <= game::gate_sprite::lever; ++n) {
            const engine::sprite_info* s = m.get(n);
            EXPECT_NE(s, nullptr) << "sprite " << n;
            if (s) engine::sprites().add(*s);
        }
        test::add_box_sprite(9720, "test_gates_foe", 20, 20, 10, 10);
        test::add_box_sprite(9721, "test_gates_narration", 1, 1);
        // A new game starts mid-fade; here no camera ends it, and the tests watch for a new one.
        game::global.room_transition = false;
    }

    // A room with the tile layers the gates show and hide, all shown.
    engine::room_data gate_room(int id = 900, int w = 2000, int h = 2000) {
        engine::room_data r = room_with(id, "test_room", w, h);
        for (const char* name : {"Tiles_Illusion", "Tiles_Illusion_0", "Tiles_Illusion_1", "Tiles_Front_0"}) {
            engine::layer_data l;
            l.name = name;
            l.kind = engine::layer_kind::tiles;
            r.layers.push_back(l);
        }
        return r;
    }
    // Enters a room holding one placed object of the class.
    engine::instance* enter_with(const std::string& cls, double x, double y, const std::string& layer = "Instances_Walls") {
        engine::room_data r = gate_room();
        place(r, layer, cls, x, y);
        enter(r);
        game::global.room_transition = false;
        return game::first_of_class(cls);
    }
    // Whether the last frame drew the interact glyph at (x, y).
    static bool drew_glyph_at(double x, double y) {
        for (const engine::draw_command& c : engine::frame_draws().commands)
            if (c.what == engine::draw_command::kind::sprite && c.a == game::interact_glyph() && c.x1 == x && c.y1 == y)
                return true;
        return false;
    }
    static bool layer_shown(const char* name) { return engine::rt().layer_get(engine::layer_get_id(name))->visible; }
    bool saved() const { return std::filesystem::exists(save_dir / "save"); }
};

}  // namespace gates_test
