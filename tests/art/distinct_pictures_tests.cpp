// Every sprite the generator draws (figures, effects, things, items, the overlay and its
// glyphs): two differently named sprites are two pictures, unless the table below says they
// show one thing and why.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "manifest_fixture.hpp"

namespace {

struct shared_picture {
    std::string first, second, why;
};

// The pairs drawn alike on purpose. A row whose pair is no longer drawn alike fails, so the
// table says only what is true.
const std::vector<shared_picture> shared_pictures{
    {"item_dungeon_key", "spr_dungeon_key", "the key in the inventory is the key picked up"},
    {"item_great_woods_map", "spr_map_pickup", "the map in the inventory is the map picked up"},
    {"item_gurmathens_crown", "spr_crown", "the crown in the inventory is the crown picked up"},
    {"item_magic_key", "spr_portal_key", "the portal key in the inventory is the key picked up"},
    {"item_purple_cowl", "spr_cowl", "the cowl in the inventory is the cowl picked up"},
    {"spr_effect_shuriken_h", "spr_effect_shuriken_v", "one spinning star, thrown along the ground or up to fall back"},
};

// A strip's size and pixels as one number. The catalogue is sorted by these; only strips whose
// numbers meet are drawn again and compared pixel by pixel.
std::uint64_t fingerprint(int w, int h, const std::vector<std::uint8_t>& px) {
    std::uint64_t x = 1469598103934665603ull;
    auto eat = [&x](std::uint8_t b) { x = (x ^ b) * 1099511628211ull; };
    for (int v : {w, h})
        for (int i = 0; i < 4; ++i) eat(static_cast<std::uint8_t>(v >> (8 * i)));
    for (std::uint8_t b : px) eat(b);
    return x;
}

bool visible(const std::vector<std::uint8_t>& px) {
    for (std::size_t i = 3; i < px.size(); i += 4)
        if (px[i] != 0) return true;
    return false;
}

struct drawn_picture {
    int width = 0;
    std::vector<std::uint8_t> px;
};

drawn_picture redraw(const std::string& name) {
    const engine::sprite_info& s = art_test::sprite(name);
    const art::canvas strip = art::draw_strip(s, art::plan_for(s));
    return {strip.width(), strip.rgba8()};
}

using name_pair = std::pair<std::string, std::string>;

TEST(art_catalogue, differently_named_sprites_are_drawn_apart) {
    std::map<std::uint64_t, std::vector<std::string>> by_print;
    int compared = 0;
    art_test::each_drawn([](const engine::sprite_info&, const art::sprite_plan&) { return true; },
                         [&](const engine::sprite_info& s, const art::sprite_plan&, const art::canvas& strip) {
                             const std::vector<std::uint8_t> px = strip.rgba8();
                             // Collision shapes and spawn points are drawn empty: nothing to tell apart.
                             if (!visible(px)) return;
                             by_print[fingerprint(strip.width(), strip.height(), px)].push_back(s.name);
                             ++compared;
                         });
    std::set<name_pair> alike;
    for (const auto& [print, names] : by_print)
        for (std::size_t i = 0; i < names.size(); ++i)
            for (std::size_t j = i + 1; j < names.size(); ++j) {
                const drawn_picture a = redraw(names[i]), b = redraw(names[j]);
                if (a.width == b.width && a.px == b.px) alike.insert(std::minmax(names[i], names[j]));
            }
    for (const shared_picture& p : shared_pictures)
        EXPECT_EQ(alike.erase(std::minmax(p.first, p.second)), 1u)
            << p.first << " and " << p.second << " are listed as one picture (" << p.why << ") but are drawn apart";
    EXPECT_TRUE(alike.empty()) << alike.size() << " pairs drawn alike: " << testing::PrintToString(alike);
    EXPECT_GT(compared, 800);
}

}  // namespace
