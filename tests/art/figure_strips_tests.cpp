// The figures over the whole catalogue: each drawn whole in every frame, and each animation a
// picture of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue.hpp"
#include "engine/sprites.hpp"

namespace {

const engine::sprite_manifest& manifest() {
    static engine::sprite_manifest m = [] {
        engine::sprite_manifest x;
        std::string error;
        if (!x.load_file(REDCAPE_SOURCE_DIR "/data/sprites.json", error)) ADD_FAILURE() << error;
        return x;
    }();
    return m;
}

struct drawn_figure {
    const engine::sprite_info* sprite;
    art::canvas strip;
};

// Every figure of the manifest, drawn once for all the tests here.
const std::vector<drawn_figure>& figures() {
    static const std::vector<drawn_figure> all = [] {
        std::vector<drawn_figure> v;
        for (const engine::sprite_info& s : manifest().all()) {
            const art::sprite_plan plan = art::plan_for(s);
            if (plan.what == art::source::figure) v.push_back({&s, art::draw_strip(s, plan)});
        }
        return v;
    }();
    return all;
}

bool opaque(const art::canvas& c, int x, int y) { return c.at(x, y).a >= 0.25f; }

TEST(art_figure_strips, every_frame_holds_its_whole_figure) {
    ASSERT_GT(figures().size(), 500u);
    std::vector<std::string> cut;
    int oversized = 0;
    for (const drawn_figure& d : figures()) {
        const engine::sprite_info& s = *d.sprite;
        const int frames = std::max(1, s.frames), w = std::max(1, s.width), h = std::max(1, s.height);
        const int m = engine::picture_margin(s, d.strip.width(), d.strip.height());
        ASSERT_EQ(d.strip.width(), (w + 2 * m) * frames) << s.name;
        ASSERT_EQ(d.strip.height(), h + 2 * m) << s.name;
        oversized += m > 0;
        // A cell's edges are cuts; its bottom row is not when it is the floor the figure stands on.
        const bool floor_row = m == 0 && (s.bbox_bottom >= h || s.mask == engine::mask_kind::none);
        const int cw = w + 2 * m, ch = h + 2 * m;
        for (int f = 0; f < frames; ++f) {
            const int x0 = f * cw;
            bool touches = false;
            for (int y = 0; y < ch && !touches; ++y)
                touches = opaque(d.strip, x0, y) || opaque(d.strip, x0 + cw - 1, y);
            for (int x = x0; x < x0 + cw && !touches; ++x)
                touches = opaque(d.strip, x, 0) || (!floor_row && opaque(d.strip, x, ch - 1));
            if (touches) {
                cut.push_back(s.name + " frame " + std::to_string(f));
                break;
            }
        }
    }
    EXPECT_TRUE(cut.empty()) << cut.size() << " figures cut at their picture's edge: " << testing::PrintToString(cut);
    // The blows that used to be cut now stand out beyond their frames.
    EXPECT_GT(oversized, 100);
}

// Animations of different names that show one picture on purpose, and why. None do today:
// every move the game names is drawn as its own.
struct shared_picture {
    std::string first, second, why;
};
const std::vector<shared_picture> shared_pictures{};

TEST(art_figure_strips, differently_named_animations_differ) {
    std::set<std::pair<std::string, std::string>> alike;
    std::map<std::string, std::string> seen;
    for (const drawn_figure& d : figures()) {
        const std::vector<std::uint8_t> px = d.strip.rgba8();
        // The size is part of the picture: two strips of different shapes never match.
        std::string key = std::to_string(d.strip.width()) + "x" + std::to_string(d.strip.height()) + ":";
        key.append(px.begin(), px.end());
        auto [it, fresh] = seen.emplace(std::move(key), d.sprite->name);
        if (!fresh) alike.insert(std::minmax(it->second, d.sprite->name));
    }
    for (const shared_picture& p : shared_pictures)
        EXPECT_EQ(alike.erase(std::minmax(p.first, p.second)), 1u) << p.first << " and " << p.second << " are listed as one picture ("
                                                                   << p.why << ") but are drawn apart";
    EXPECT_TRUE(alike.empty()) << alike.size() << " pairs drawn alike: " << testing::PrintToString(alike);
}

}  // namespace
