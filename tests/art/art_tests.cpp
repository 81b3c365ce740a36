// The art generator: what each sprite is drawn as, reference pictures that a change to the
// drawing must mean to change, and the build's output held to the manifest.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "catalogue.hpp"
#include "engine/sprites.hpp"
#include "manifest_fixture.hpp"
#include "png_io.hpp"
#include "poses.hpp"

namespace {

using art_test::manifest;
using art_test::sprite;

// One sprite name and the action that its suffix must be read as.
struct action_case {
    const char* sprite;
    art::action expected;
};

class animation_names : public testing::TestWithParam<action_case> {};

// Cuts the figure's prefix off the sprite's name and checks the action read from the rest:
// "spr_player_rise" without "spr_player_" leaves "rise", which must give jump.
TEST_P(animation_names, give_the_pose) {
    const engine::sprite_info& s = sprite(GetParam().sprite);
    const art::sprite_plan plan = art::plan_for(s);
    // An assertion that stops the test, because plan.figure is dereferenced next and only a
    // figure's plan is sure to have one.
    ASSERT_EQ(plan.what, art::source::figure);
    const std::string_view suffix = std::string_view(s.name).substr(std::string_view(plan.figure->prefix).size());
    // The flag tells action_of that the suffix is the player's, whose words can differ: "fall" is
    // airborne for the player but knockdown for the zombie. Comparing names instead of enum values
    // makes a failure readable.
    EXPECT_EQ(art::action_name(art::action_of(suffix, std::string_view(plan.figure->prefix) == "spr_player_")),
              std::string(art::action_name(GetParam().expected)));
}

// The generator at the end names each case by its sprite without the leading "spr_", as in
// ogre_walk. Each name has to start with those four characters, and a sprite may be listed only
// once, since test names must be unique.
INSTANTIATE_TEST_SUITE_P(
    figures, animation_names,
    testing::Values(action_case{"spr_ogre_walk", art::action::walk}, action_case{"spr_gurmathen_death", art::action::death},
                    action_case{"spr_skeleton_hit", art::action::hurt}, action_case{"spr_wolfman_two_rakes", art::action::swing},
                    action_case{"spr_captain_thrust", art::action::thrust}, action_case{"spr_mage_red_cast", art::action::cast},
                    action_case{"spr_rogue_red_throw_up", art::action::toss}, action_case{"spr_knight_red_parried", art::action::parried},
                    action_case{"spr_zombie_green_fall", art::action::knockdown}, action_case{"spr_necro_vanish", art::action::vanish},
                    action_case{"spr_player_rise", art::action::jump}, action_case{"spr_player_fall", art::action::airborne},
                    action_case{"spr_player_swing_up", art::action::swing_up}, action_case{"spr_player_collapse", art::action::death},
                    action_case{"spr_pierre_dying", art::action::death}, action_case{"spr_worm_emerge", art::action::emerge}),
    [](const testing::TestParamInfo<action_case>& info) { return std::string(info.param.sprite).substr(4); });

TEST(art_catalogue, draws_every_sprite_the_game_does_not) {
    std::vector<std::string> unknown;
    int game = 0;
    for (const engine::sprite_info& s : manifest().all()) {
        const art::sprite_plan p = art::plan_for(s);
        // Gathered instead of failing at the first, so that one run lists every sprite still
        // without a drawing.
        if (p.what == art::source::unknown) unknown.push_back(s.name);
        if (p.what == art::source::game) ++game;
    }
    EXPECT_TRUE(unknown.empty()) << "no drawing for " << testing::PrintToString(unknown);
    // Terrain and triggers only; the backdrops are pictures of ours.
    EXPECT_EQ(art::plan_for(sprite("spr_wall")).what, art::source::game);
    EXPECT_EQ(art::plan_for(sprite("spr_bg_pp_1")).what, art::source::backdrop);
    EXPECT_EQ(art::plan_for(sprite("spr_title_bg")).what, art::source::painted);
    // A ceiling that catches sprites slipping into the undrawn group: 39 pass, 40 fail.
    EXPECT_LT(game, 40);
    // Names that start like a figure's but are not one: the Captain's running sparks, and a
    // spawn point the game never shows.
    EXPECT_EQ(art::plan_for(sprite("spr_captain_charge_spark")).what, art::source::effect);
    EXPECT_EQ(art::plan_for(sprite("spr_stalker_spawner")).what, art::source::thing);
}

// Finds the lowest solid row in each frame's cell and holds it to the bottom of the sprite's box,
// so a figure neither floats nor sinks in any frame.
TEST(art_figures, stand_with_their_feet_on_the_bottom_of_their_box) {
    for (const char* name : {"spr_player_idle", "spr_player_run", "spr_ogre_walk", "spr_skeleton_idle", "spr_wolf_brown_walk", "spr_gurmathen_idle"}) {
        const engine::sprite_info& s = sprite(name);
        const art::canvas strip = art::draw_strip(s, art::plan_for(s));
        // The strip holds the frames side by side, each cell widened by the margin on both sides.
        // With a width of 64 and a margin of 8 a cell is 80 wide, and frame 2 covers x from 160 to
        // 239.
        const int m = engine::picture_margin(s, strip.width(), strip.height()), cw = s.width + 2 * m;
        for (int f = 0; f < s.frames; ++f) {
            // A frame with no solid pixel keeps -1 and so fails the comparison for a box with a
            // positive bottom.
            int lowest = -1;
            for (int y = 0; y < strip.height(); ++y)
                for (int x = f * cw; x < (f + 1) * cw; ++x)
                    if (strip.at(x, y).a > 0.5f) lowest = y;
            // Taking off the margin turns the strip's row into the frame's row. The box's bottom
            // is exclusive: with a bottom of 64 and a margin of 8, the lowest solid row must be
            // 71, since 71 - 8 = 63.
            EXPECT_EQ(lowest - m, static_cast<int>(s.bbox_bottom) - 1) << name << " frame " << f;
        }
    }
}

TEST(art_figures, a_blow_reaches_further_than_the_stance) {
    // The swing's widest frame carries the blade ahead of where it is held at rest.
    auto reach = [](const char* name) {
        const engine::sprite_info& s = sprite(name);
        const art::canvas strip = art::draw_strip(s, art::plan_for(s));
        const int m = engine::picture_margin(s, strip.width(), strip.height()), cw = s.width + 2 * m;
        // The furthest solid column over all frames, measured from the frame's left edge without
        // the margin. In cells of 80 with a margin of 8, x = 150 in frame 1 gives 150 - 80 - 8 =
        // 62.
        int best = 0;
        for (int f = 0; f < s.frames; ++f)
            for (int y = 0; y < strip.height(); ++y)
                for (int x = f * cw; x < (f + 1) * cw; ++x)
                    if (strip.at(x, y).a > 0.5f) best = std::max(best, x - f * cw - m);
        return best;
    };
    // The extra 4 px keep a trifling difference from passing: an idle reach of 40 needs a swing of
    // at least 45.
    EXPECT_GT(reach("spr_player_swing_a"), reach("spr_player_idle") + 4);
    EXPECT_GT(reach("spr_captain_thrust"), reach("spr_captain_idle") + 4);
}

// Refresh after a change that is meant to alter them: see tests/fixtures/art/README.md.
const char* const reference_sprites[] = {"spr_player_swing_a", "spr_ogre_walk", "spr_wolf_brown_bite", "spr_wisp_water_idle",
                                         "spr_mage_red_cast", "spr_effect_explosion", "spr_xp_mote", "swordbar"};

TEST(art_reference, pictures_are_unchanged) {
    for (const char* name : reference_sprites) {
        const engine::sprite_info& s = sprite(name);
        const art::canvas strip = art::draw_strip(s, art::plan_for(s));
        const std::vector<std::uint8_t> now = strip.rgba8();
        int w = 0, h = 0;
        std::vector<std::uint8_t> then;
        std::string error;
        const std::string path = std::string(REDCAPE_SOURCE_DIR "/tests/fixtures/art/") + name + ".png";
        // A picture that can't be read ends the whole test here, so the sprites after it in the
        // list go unchecked; differing pixels further down do not stop the loop.
        ASSERT_TRUE(art::read_png(path, w, h, then, error)) << error;
        // The sizes must agree before the bytes are compared, because then[i] is indexed by the
        // length of `now`.
        ASSERT_EQ(w, strip.width()) << name;
        ASSERT_EQ(h, strip.height()) << name;
        std::size_t differ = 0;
        // Counts channel values, not pixels: one pixel whose red, green and blue all changed adds
        // 3.
        for (std::size_t i = 0; i < now.size(); ++i) differ += now[i] != then[i];
        EXPECT_EQ(differ, 0u) << name << ": " << differ << " channel values differ from " << path;
    }
}

// The pages tint the marker (the map's area marker yellow), and a tint only takes colour away.
TEST(art_overlay, the_marker_is_white_under_its_outline) {
    const engine::sprite_info& s = sprite("inventory_marker");
    const std::vector<std::uint8_t> px = art::draw_strip(s, art::plan_for(s)).rgba8();
    // Byte offset of the centre pixel, at four bytes a pixel: for 32 x 32 it is (16 * 32 + 16) * 4
    // = 2112. The row length is s.width, so this relies on a picture of one frame without a
    // margin.
    const std::size_t middle = (static_cast<std::size_t>(s.height / 2) * s.width + s.width / 2) * 4;
    EXPECT_EQ(std::vector<std::uint8_t>(px.begin() + middle, px.begin() + middle + 4),
              (std::vector<std::uint8_t>{255, 255, 255, 255}));
}

TEST(art_output, every_drawn_sprite_has_a_picture_of_its_size) {
    const std::filesystem::path dir = std::filesystem::path(REDCAPE_GENERATED_DIR) / "art";
    // The pictures come from a separate build target, so a tree without them skips the test
    // instead of failing it.
    if (!std::filesystem::exists(dir / ".stamp")) GTEST_SKIP() << "no generated pictures at " << dir << " (build redcape_generated_art)";
    int checked = 0;
    for (const engine::sprite_info& s : manifest().all()) {
        const art::source what = art::plan_for(s).what;
        if (what == art::source::game || what == art::source::painted) continue;
        int w = 0, h = 0;
        std::vector<std::uint8_t> px;
        std::string error;
        const std::filesystem::path path = dir / (s.name + ".png");
        if (!art::read_png(path.string(), w, h, px, error)) {
            ADD_FAILURE() << error;
            // Goes on to the next sprite, so one unreadable picture does not hide the others; it
            // is not counted as checked.
            continue;
        }
        // A figure's cells may stand out beyond its frame by one margin on every side.
        const int m = what == art::source::figure ? engine::picture_margin(s, w, h) : 0;
        // For example, 4 frames of 64 x 64 with a margin of 8 need a picture of (64 + 16) * 4 =
        // 320 by 80. A sprite with a frame count of 0 is still expected to have one cell.
        EXPECT_EQ(w, (s.width + 2 * m) * std::max(1, s.frames)) << s.name;
        EXPECT_EQ(h, s.height + 2 * m) << s.name;
        ++checked;
    }
    // Without this floor the test would also pass on an empty manifest, where the loop checks
    // nothing.
    EXPECT_GT(checked, 800);
}

}  // namespace
