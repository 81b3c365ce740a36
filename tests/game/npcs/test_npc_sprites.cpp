// Every animation the people's drawing names is in the sprite manifest and long enough for the
// frames its rows wait for: a character whose fall or hit animation is missing has no box, and
// falls through the floor the first time it plays.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/sprites.hpp"
#include "game/game_state/ids.hpp"
#include "game/npcs/npc_draw.hpp"

namespace {

struct npc_sprites_manifest : ::testing::Test {
    npc_sprites_manifest() {
        std::string error;
        EXPECT_TRUE(engine::sprites().load_file(REDCAPE_SOURCE_DIR "/data/sprites.json", error)) << error;
    }
    // The sprite exists with a box and passes `last` (a frame a rule waits for) before it wraps.
    static void check(int number, int who, double last = 0) {
        if (number < 0) return;
        const engine::sprite_info* s = engine::sprites().get(number);
        ASSERT_NE(s, nullptr) << "character " << who << " animation " << number;
        EXPECT_TRUE(s->mask == engine::mask_kind::box && s->bbox_right > s->bbox_left && s->bbox_bottom > s->bbox_top)
            << s->name << " has no box";
        const double next = (std::floor(last / s->speed) + 1) * s->speed;
        EXPECT_LT(next, s->frames) << s->name << " wraps before it passes " << last;
    }
};

TEST_F(npc_sprites_manifest, every_animation_of_the_drawing_tables_exists_and_lasts_long_enough) {
    for (const game::npc_sprites& r : game::npc_sprite_rows()) {
        check(r.idle, r.id);
        check(r.walk, r.id);
        check(r.falling, r.id, r.falling_stops ? 2 : 0);
        check(r.hit, r.id, r.hit_recovers);
        check(r.parried, r.id);
        check(r.dying, r.id, r.dying_ends);
    }
    for (const game::npc_attack& a : game::npc_attack_rows()) check(a.sprite, a.id, a.ends_after);
    for (const game::npc_swing& s : game::npc_father_swings()) check(s.sprite, game::npc_id_father_tut, s.ends_after);
}

}  // namespace
