#pragma once
// A headless room for the story characters' tests: the game's data, a floor, the hero on it,
// and the steps that play a conversation through.
#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/queries.hpp"
#include "game/camera_overlay/camera.hpp"
#include "game/game_state/tables.hpp"
#include "game/game_state/texts.hpp"
#include "game/npcs/npc_record.hpp"
#include "../player/hero_fixture.hpp"

namespace npc_test {

constexpr double floor_top = 600;
constexpr double npc_feet = 24;   // the characters' sprites: the box ends 24 px below the origin

struct npc_test_world : hero_test::hero_world {
    game::player* p = nullptr;
    explicit npc_test_world(int room_id) {
        game::set_data_dir(REDCAPE_SOURCE_DIR "/data");
        game::build_journal_tables(game::global);
        std::string error;
        EXPECT_TRUE(engine::sounds().load_file(REDCAPE_SOURCE_DIR "/data/sounds.json", error)) << error;
        enter(room(room_id, "npc_room", 4096, 1024));
        block(0, floor_top, 4000, 64);
        p = hero(100, floor_top);
        step();
    }
    ~npc_test_world() { game::global = game::game_state{}; }

    // Moves the character so that its box lies `gap` px from the hero's.
    void place_at_gap(game::npc_record& n, double gap) { n.x += gap - engine::box_gap(n.bbox(), p->bbox()); }
    bool saved() const { return std::filesystem::exists(save_dir / "save"); }
    bool holds_page(int page) const {
        const std::string& text = game::global.narrative_reference_array[static_cast<std::size_t>(page)];
        return std::count(game::global.narrative_array.begin(), game::global.narrative_array.end(), text) == 1;
    }
    // Shows every line in turn, confirming each as soon as the camera lets it be skipped;
    // `each(k, camera)` runs while line k is on screen.
    template <class F>
    void play_lines(F&& each) {
        for (int line = 0; game::global.in_dialogue && line < 400; ++line) {
            game::camera* cam = engine::instance_find<game::camera>();
            for (int k = 0; k < 400 && cam && !cam->can_skip; ++k) step();
            if (cam) each(game::global.dialogue_step, *cam);
            tap(guard);
            step();
        }
        ASSERT_FALSE(game::global.in_dialogue);
    }
    void finish_conversation() { play_lines([](int, game::camera&) {}); }
};

}  // namespace npc_test
