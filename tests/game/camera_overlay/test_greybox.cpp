// The greybox look of sprites without art: each role of the shipped manifest in its own colour,
// terrain calm and backdrops dim behind the play, and the hidden touch triggers shown faintly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/draw.hpp"
#include "engine/sprites.hpp"
#include "game/camera_overlay/greybox.hpp"
#include "game/world/travel/world_sprites.hpp"
#include "../world/world_fixture.hpp"

namespace {

using game::greybox_role;

// Saturation and value, each from 0 to 1. Hue is left out because the backdrop test compares only
// greyness and brightness.
struct hsv {
    double s, v;
};
// Red sits in the low byte and blue in the third. For 0x123456 the channels are 86, 52 and 18, so
// v is 86 / 255, about 0.34, and s is (86 - 18) / 86, about 0.79. Black has no highest channel to
// divide by, so its saturation is taken as 0.
hsv hsv_of(std::uint32_t c) {
    const double r = (c & 255) / 255.0, g = ((c >> 8) & 255) / 255.0, b = ((c >> 16) & 255) / 255.0;
    const double hi = std::max({r, g, b}), lo = std::min({r, g, b});
    return {hi > 0 ? (hi - lo) / hi : 0, hi};
}
// Straight-line distance between two colours over their three 8-bit channels, from 0 to about 442.
// Channels that differ by 30, 20 and 20 give the root of 1700, about 41, which just passes the
// limit of 40 used below. The casts come before the subtraction because unsigned values would wrap
// below zero.
double distance(std::uint32_t a, std::uint32_t b) {
    double d = 0;
    for (int k = 0; k < 3; ++k) {
        const double x = static_cast<double>((a >> (8 * k)) & 255) - static_cast<double>((b >> (8 * k)) & 255);
        d += x * x;
    }
    return std::sqrt(d);
}

class greybox : public ::testing::Test {
protected:
    // The file is read once for the whole suite; each test then works on a copy of the result.
    static void SetUpTestSuite() {
        std::string error;
        ASSERT_TRUE(manifest().load_file(REDCAPE_SOURCE_DIR "/data/sprites.json", error)) << error;
    }
    // A function-local static is built on first use and keeps its contents from one test to the
    // next.
    static engine::sprite_manifest& manifest() {
        static engine::sprite_manifest m;
        return m;
    }
    // The greybox sorts foes by the process-wide manifest's kinds, so the tests put the shipped
    // manifest there, and give back what was there before.
    greybox() : saved_(engine::sprites()) { engine::sprites() = manifest(); }
    // Restoring in the destructor also covers a test whose body ended early on a failed ASSERT.
    ~greybox() override { engine::sprites() = saved_; }
    // An unknown name fails the test but still returns an empty entry, so the caller gets a valid
    // reference and the remaining cases run.
    static const engine::sprite_info& named(const char* name) {
        const engine::sprite_info* s = manifest().get(manifest().find(name));
        EXPECT_NE(s, nullptr) << name;
        static engine::sprite_info none;
        return s ? *s : none;
    }
    // Expects the sprite to have a role, since greybox_look returns false for one without. The
    // drawn size is passed along because it can decide the role, as it does for spr_wall.
    static engine::placeholder_look look(const engine::sprite_info& s, double w = 48, double h = 48) {
        engine::placeholder_look l{0x123456};
        EXPECT_TRUE(game::greybox_look(s, w, h, l)) << s.name;
        return l;
    }

private:
    engine::sprite_manifest saved_;
};

TEST_F(greybox, SpritesTakeTheRoleTheirNameGives) {
    struct role_case {
        const char* sprite;
        double w, h;
        greybox_role role;
    };
    // The same sprite spr_wall appears twice: 1000 by 64 is wide and counts as floor, 64 by 600 is
    // tall and counts as wall.
    for (const role_case& c : {role_case{"spr_player_idle", 48, 48, greybox_role::hero},
                               role_case{"spr_player_swing_up", 48, 48, greybox_role::hero},
                               role_case{"spr_skeleton_walk", 48, 48, greybox_role::foe},
                               role_case{"spr_ghoul_attack", 48, 48, greybox_role::foe},
                               role_case{"spr_wisp_water_hit", 48, 48, greybox_role::foe},
                               role_case{"spr_wall", 1000, 64, greybox_role::floor},
                               role_case{"spr_wall", 64, 600, greybox_role::wall},
                               role_case{"spr_wall_thin", 200, 8, greybox_role::thin_floor},
                               role_case{"spr_bg_ac_1", 960, 540, greybox_role::backdrop},
                               role_case{"spr_trigger", 16, 128, greybox_role::trigger},
                               role_case{"spr_door", 32, 64, greybox_role::door},
                               role_case{"spr_checkpoint", 48, 64, greybox_role::checkpoint},
                               role_case{"spr_camp", 48, 24, greybox_role::camp},
                               role_case{"spr_tower", 32, 64, greybox_role::tower},
                               role_case{"spr_fire_static", 32, 64, greybox_role::hazard},
                               role_case{"spr_static_trap", 48, 48, greybox_role::hazard},
                               role_case{"glyph_key_s", 10, 10, greybox_role::other}}) {
        EXPECT_EQ(game::greybox_role_of(named(c.sprite), c.w, c.h), c.role) << c.sprite;
    }
    // A sprite of no role keeps its name's colour.
    engine::placeholder_look l;
    EXPECT_FALSE(game::greybox_look(named("glyph_key_s"), 10, 10, l));
}

// The hero, every foe, the hazards, the triggers and the rest points stand apart from each
// other and from the terrain, and every backdrop is darker and greyer than anything the hero
// walks on or meets.
TEST_F(greybox, RolesAreEasyToTellApartAndBackdropsStayBehindThePlay) {
    const std::vector<engine::placeholder_look> play = {
        look(named("spr_player_idle")), look(named("spr_trigger")),         look(named("spr_door")),
        look(named("spr_checkpoint")),  look(named("spr_camp")),            look(named("spr_tower")),
        look(named("spr_wall"), 1000, 64), look(named("spr_wall"), 64, 600), look(named("spr_wall_thin"), 200, 8),
        look(named("spr_fire_static")),
    };
    // Starting j at i + 1 compares each pair once and no look with itself: ten looks make 45
    // pairs.
    for (std::size_t i = 0; i < play.size(); ++i)
        for (std::size_t j = i + 1; j < play.size(); ++j)
            EXPECT_GT(distance(play[i].fill, play[j].fill), 40) << i << " and " << j;

    int foes = 0, backdrops = 0;
    for (const engine::sprite_info& s : manifest().all()) {
        // The role is read at the sprite's own size, since the manifest gives no drawn size for a
        // placed instance.
        const greybox_role r = game::greybox_role_of(s, s.width, s.height);
        if (r == greybox_role::foe) {
            ++foes;
            const engine::placeholder_look f = look(s);
            for (std::size_t k = 0; k < play.size(); ++k)
                EXPECT_GT(distance(f.fill, play[k].fill), 40) << s.name << " against " << k;
        }
        if (r == greybox_role::backdrop) {
            ++backdrops;
            const engine::placeholder_look b = look(s, 960, 540);
            for (const engine::placeholder_look& p : play) {
                EXPECT_LT(hsv_of(b.fill).v, hsv_of(p.fill).v) << s.name;
                // A grey look in play can have a saturation of or near 0, which no backdrop could
                // get below. The floor of 0.2 asks a backdrop only to be under 0.2 in that case.
                EXPECT_LT(hsv_of(b.fill).s, std::max(hsv_of(p.fill).s, 0.2)) << s.name;
            }
        }
    }
    // The checks above sit inside the loop, so they would pass unnoticed if no sprite were given
    // the role; these counts make sure that plenty were tested.
    EXPECT_GT(foes, 200);
    EXPECT_GE(backdrops, 20);
}

class greybox_triggers : public world_test::env {};

TEST_F(greybox_triggers, HiddenTouchTriggersAreDrawnFaintlyBeforeTheirLayer) {
    engine::room_data r = room_with(900, "test_room");
    // The two triggers differ in height, 128 against 64, and in x, 40 against 400, so a faint
    // rectangle can be traced to the one it belongs to.
    place_trigger(r, "trigger_touch", "mc_nv_0_1", 40, 600, 16, 128);
    place_trigger(r, "trigger_door", "mc_nv_4_5", 400, 600, 32, 64);
    enter(r);
    step();
    std::vector<double> faint;
    for (const engine::draw_command& c : engine::frame_draws().commands)
        if (c.what == engine::draw_command::kind::rectangle && c.alpha < 0.5) {
            // Both edges belong to the rectangle, so its height is the difference plus 1: rows 600
            // to 727 are 128 rows.
            EXPECT_EQ(c.y2 - c.y1 + 1, 128);
            faint.push_back(c.x1);
        }
    // The door shows itself; only the hidden one is drawn by the greybox.
    EXPECT_EQ(faint, std::vector<double>{40});
}

}  // namespace
