// The reachability checker on rooms built here: what the hero's own step reaches from a point,
// with and without the ability a way needs, and the cache that keeps an unchanged room's proof.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/audio.hpp"
#include "engine/sprites.hpp"
#include "game/game_state/ids.hpp"
#include "game/player/hero_fixture.hpp"
#include "game/player/movement_constants.hpp"
#include "game/world/reachability/room_reach.hpp"
#include "support/game_world.hpp"

namespace {

struct reach_case {
    const char* name;
    std::vector<game::move_sim::piece> walls;
    bool cling;
    bool reaches_the_top;   // of the second piece
};

struct reachability : ::testing::TestWithParam<reach_case> {
    static void SetUpTestSuite() {
        std::string error;
        ASSERT_TRUE(test::load_game_manifests(error)) << error;
    }
    static game::room_layout built(const std::vector<game::move_sim::piece>& walls) {
        game::room_layout l;
        l.name = "built";
        l.width = 2000;
        l.height = 1000;
        l.walls = walls;
        l.targets.push_back({"way_out", {1960, 700, 1976, 800}});
        game::rehash(l);
        return l;
    }
};

TEST_P(reachability, the_top_of_the_second_piece) {
    const reach_case& c = GetParam();
    const game::room_layout l = built(c.walls);
    game::ability_set a;
    a.wall_cling = c.cling;
    const game::room_reach& r = game::explore_room(l, 500, 760, a);
    const auto& top = c.walls[1];
    bool reached = false;
    for (std::size_t i = 0; i < r.places.size(); ++i)
        if (r.places[i].y == top.y && r.places[i].left >= top.x && r.places[i].right <= top.x + top.w)
            reached = reached || r.place_reached[i];
    EXPECT_EQ(reached, c.reaches_the_top);
    // Over the piece or under it, the far side's way out is reached exactly when the top is.
    EXPECT_EQ(game::reaches(l, r, "way_out"), c.reaches_the_top)
        << game::describe_miss(l, r, 500, 760, "way_out");
}

// A floor, and on it a block: a low step is jumped, a tall wall only climbed with the cling,
// and a ledge within a jump's reach is caught and climbed without it; one above a plain jump's
// reach is caught by a jump slashing in the air, which falls lighter, and one above that is not.
INSTANTIATE_TEST_SUITE_P(
    rooms, reachability,
    ::testing::Values(reach_case{"a_low_block_is_jumped", {{0, 800, 2000, 64, false}, {600, 760, 200, 40, false}}, false, true},
                      reach_case{"a_tall_wall_stops_him_without_the_cling",
                                 {{0, 800, 2000, 64, false}, {600, 400, 200, 400, false}}, false, false},
                      reach_case{"a_tall_wall_is_climbed_with_the_cling",
                                 {{0, 800, 2000, 64, false}, {600, 400, 200, 400, false}}, true, true},
                      reach_case{"a_ledge_a_jump_away_is_caught",
                                 {{0, 800, 2000, 64, false}, {600, 720, 1400, 80, false}}, false, true},
                      reach_case{"a_ledge_only_a_slashing_jump_reaches",
                                 {{0, 800, 2000, 64, false}, {600, 700, 1200, 100, false}}, false, true},
                      reach_case{"a_ledge_beyond_a_slashing_jump_is_not_reached",
                                 {{0, 800, 2000, 64, false}, {600, 680, 1200, 120, false}}, false, false}),
    [](const ::testing::TestParamInfo<reach_case>& i) { return std::string(i.param.name); });

// The real hero's jumps, pressed as the checker's moves press them, on open ground: each rises and
// comes down within the bound the checker skips the move by, and a slashing jump goes beyond the
// plain one's, so that a bound of plain jumps alone would skip ledges he can stand on.
struct jump_case {
    const char* name;
    game::move_kind kind;
    game::move_kind beyond;   // a plain move whose bound the slashing one passes; the move itself for none
};

struct real_jumps : ::testing::TestWithParam<jump_case>, hero_test::hero_world {
    struct measured {
        double rise = 0, across = 0;
        int slash_after_top = -1;   // frames from his jump's top to the first air slash after it
    };
    // The hero's feet on a floor at y 800; he holds the move's keys until he lands, an aerial
    // jump or dash opened at his jump's top as a strike at a foe opens it. How high his feet
    // rise, and how far across he comes down to the floor again.
    measured play(game::move_kind kind) {
        game::global.abilities_grid[game::ability_aerial_jump].owned = true;
        game::global.abilities_grid[game::ability_aerial_dodge].owned = true;
        block(0, 800, 4096, 224);
        game::player* p = hero(500, 800);
        step(2);
        const double x0 = p->x;
        const int codes[] = {left, right, up, jump, dodge, attack};
        bool down[6] = {}, aloft = false;
        int topped = -1;
        measured m;
        for (int f = 0; f < 400; ++f) {
            const bool top = aloft && topped < 0 && p->v_speed >= 0;
            if (top) topped = f;
            const game::move_moment at{.frame = f, .aloft = aloft, .rising = aloft && p->v_speed < 0, .at_top = top,
                                       .since_top = topped < 0 ? -1 : f - topped};
            const game::held_keys k = game::move_keys(kind, at, true);
            if (k.strike_in_air) p->aerial_capability_steps = 30;
            const bool want[6] = {k.left, k.right, k.up, k.jump, k.dodge, k.attack};
            for (int i = 0; i < 6; ++i)
                if (want[i] != down[i]) {
                    if (want[i]) press(codes[i], now());
                    else release(codes[i], now());
                    down[i] = want[i];
                }
            step();
            const bool slashing = p->my_state == game::player_jump_attack || p->my_state == game::player_jump_attack_up;
            if (slashing && topped >= 0 && m.slash_after_top < 0) m.slash_after_top = f - topped;
            m.rise = std::max(m.rise, 800 - feet(*p));
            // Where he comes down: the step may slide him on a few px before it calls him grounded.
            if (aloft && m.across == 0 && p->v_speed >= 0 && feet(*p) > 799) m.across = p->x - x0;
            if (!p->grounded) aloft = true;
            else if (aloft) break;
        }
        return m;
    }
};

TEST_P(real_jumps, stay_within_the_checkers_bound) {
    const jump_case& c = GetParam();
    const measured m = play(c.kind);
    const game::move_bound b = game::bound_of(c.kind);
    std::printf("  %s: rises %.1f px (bound %.1f), comes down %.1f px across (bound %.1f)\n",
                game::move_name(c.kind), m.rise, b.rise, m.across, b.across);
    EXPECT_GT(m.rise, 40) << "he jumped";
    EXPECT_LE(m.rise, b.rise);
    EXPECT_LE(m.across, b.across);
    // The dash holds him to its end; his first slash after it comes on the first frame it lets him go.
    if (c.kind == game::move_kind::slash_aerial_dash) EXPECT_EQ(m.slash_after_top, game::motion::aerial_dash_steps + 1);
    if (c.beyond != c.kind) {
        const game::move_bound plain = game::bound_of(c.beyond);
        EXPECT_TRUE(m.rise > plain.rise || m.across > plain.across)
            << "within the bound of " << game::move_name(c.beyond) << ": " << plain.rise << " up, " << plain.across << " across";
    }
}

INSTANTIATE_TEST_SUITE_P(
    moves, real_jumps,
    ::testing::Values(jump_case{"plain_jump", game::move_kind::jump, game::move_kind::jump},
                      jump_case{"slashing_as_he_rises", game::move_kind::slash_jump, game::move_kind::jump},
                      jump_case{"slashing_all_the_way", game::move_kind::slash_glide, game::move_kind::jump},
                      jump_case{"aerial_jump", game::move_kind::aerial_jump, game::move_kind::aerial_jump},
                      jump_case{"aerial_jump_slashing", game::move_kind::slash_aerial_jump, game::move_kind::aerial_jump},
                      jump_case{"aerial_dash", game::move_kind::aerial_dash, game::move_kind::aerial_dash},
                      // What their slashes add stays within the plain dash's generous bound: the
                      // gap below shows they carry him past the plain dash.
                      jump_case{"aerial_dash_slashing", game::move_kind::slash_aerial_dash, game::move_kind::slash_aerial_dash},
                      jump_case{"aerial_dash_slashed_through", game::move_kind::slash_through_aerial_dash,
                                game::move_kind::slash_through_aerial_dash}),
    [](const ::testing::TestParamInfo<jump_case>& i) { return std::string(i.param.name); });

// A gap wider than any jump of his own: the aerial jump takes him over only where a foe stands
// near his jump's top to be struck, never at the top of every jump.
TEST_F(reachability, the_aerial_jump_opens_only_on_a_foe_in_reach) {
    game::ability_set aerial;
    aerial.aerial_jump = true;
    for (const bool foe : {false, true}) {
        game::room_layout l = built({{0, 800, 800, 64, false}, {1100, 800, 900, 64, false}});
        if (foe) {
            game::reach_target t{"wisp", {820, 720, 850, 760}};
            t.figure = t.foe = true;
            l.targets.push_back(t);
        }
        game::rehash(l);
        const game::room_reach& r = game::explore_room(l, 500, 760, aerial);
        EXPECT_EQ(game::reaches(l, r, "way_out"), foe) << (foe ? "with" : "without") << " a foe to strike";
    }
}

// A gap a little wider than the aerial dash carries him, with a foe by his jump's top to strike:
// the slashes after the dash, falling lighter, take him over.
TEST_F(reachability, a_gap_just_past_the_aerial_dash_is_crossed_slashing_after_it) {
    game::ability_set dash;
    dash.aerial_dash = true;
    game::room_layout l = built({{0, 800, 800, 64, false}, {1250, 800, 750, 64, false}});
    game::reach_target t{"wisp", {870, 700, 900, 740}};
    t.figure = t.foe = true;
    l.targets.push_back(t);
    game::rehash(l);
    const game::room_reach& r = game::explore_room(l, 500, 760, dash);
    ASSERT_TRUE(game::reaches(l, r, "way_out")) << game::describe_miss(l, r, 500, 760, "way_out");
    EXPECT_NE(game::way_to(l, r, "way_out").find(game::move_name(game::move_kind::slash_aerial_dash)), std::string::npos)
        << game::way_to(l, r, "way_out");
}

// Spikes across the floor: no place to stand on them, and a walk or a jump that touches them
// ends there, so the far side is out of reach; without them he walks over.
TEST_F(reachability, a_spiked_floor_is_no_place_and_stops_the_move_that_touches_it) {
    for (const bool spikes : {false, true}) {
        game::room_layout l = built({{0, 800, 2000, 64, false}});
        if (spikes) l.hazards.push_back({"hitbox_spikes", {900, 784, 1120, 800}});
        game::rehash(l);
        const game::room_reach& r = game::explore_room(l, 500, 760, game::ability_set{});
        EXPECT_EQ(game::reaches(l, r, "way_out"), !spikes) << game::describe_miss(l, r, 500, 760, "way_out");
        for (const game::standing_place& p : r.places)
            if (spikes) EXPECT_FALSE(p.right > 900 - 10 && p.left < 1120 + 10) << "a place on the spikes: " << p.left << "-" << p.right;
    }
}

TEST_F(reachability, an_unchanged_room_is_proved_once_and_a_changed_one_again) {
    game::room_layout l = built({{0, 800, 2000, 64, false}, {600, 400, 200, 400, false}});
    const game::ability_set none;
    const game::room_reach& first = game::explore_room(l, 500, 760, none);
    EXPECT_EQ(&game::explore_room(l, 500, 760, none), &first);
    l.walls[1].y = 740;
    l.walls[1].h = 60;
    game::rehash(l);
    const game::room_reach& changed = game::explore_room(l, 500, 760, none);
    EXPECT_NE(&changed, &first);
    EXPECT_TRUE(game::reaches(l, changed, "way_out")) << "the lowered wall is jumped";
}

// The cache kept between the generator's runs: what was proved comes back as it was, and a
// file that is not one is refused whole, naming the file and the line.
TEST_F(reachability, the_kept_cache_comes_back_and_a_broken_one_is_refused) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "redcape-tests" / "reach_cache";
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "cache.txt").string();
    game::clear_reach_cache();
    game::room_layout l = built({{0, 800, 2000, 64, false}, {600, 740, 200, 60, false}});
    game::ability_set cling;
    cling.wall_cling = true;
    const game::room_reach& proved = game::explore_room(l, 500, 760, cling);
    const std::vector<bool> places = proved.place_reached, targets = proved.target_reached;
    const long frames = proved.frames;
    std::string error;
    ASSERT_TRUE(game::save_reach_cache(file, error)) << error;

    game::clear_reach_cache();
    ASSERT_TRUE(game::load_reach_cache(file, error)) << error;
    EXPECT_EQ(game::reach_cache_size(), 1u);
    const game::room_reach& back = game::explore_room(l, 500, 760, cling);
    EXPECT_EQ(back.place_reached, places);
    EXPECT_EQ(back.target_reached, targets);
    EXPECT_EQ(back.frames, frames) << "taken from the file, not run again";
    EXPECT_EQ(game::reach_cache_size(), 1u);

    const std::string header = "redcape-reach 2 step " + std::to_string(game::step_code_key()) + "\n";
    for (const std::string& broken : {std::string("not a cache\n"), header + "entry 1 2 built 500 760 1 10 3 2 0 0\np 0 600\n"}) {
        std::ofstream(file) << broken;
        EXPECT_FALSE(game::load_reach_cache(file, error));
        EXPECT_NE(error.find(file + ":"), std::string::npos) << error;
        EXPECT_EQ(game::reach_cache_size(), 1u) << "a refused file leaves the cache as it was";
    }
    EXPECT_TRUE(game::load_reach_cache((dir / "none.txt").string(), error)) << "no file yet is an empty cache";
    // Proofs kept by another step of the hero's (its numbers or its code changed) hold nothing now:
    // the file is passed over whole, not refused.
    ASSERT_TRUE(game::save_reach_cache(file, error)) << error;
    std::string kept;
    {
        std::ifstream in(file);
        kept.assign(std::istreambuf_iterator<char>(in), {});
    }
    // His box is part of the key, as his numbers and the code of his step are.
    const std::uint64_t key = game::step_code_key();
    const engine::sprite_info mask = *engine::sprites().get(engine::sprites().find("spr_player_mask"));
    engine::sprite_info wider = mask;
    wider.bbox_right += 2;
    engine::sprites().add(wider);
    EXPECT_NE(game::step_code_key(), key) << "a wider hero keeps the proofs of a narrower one";
    engine::sprites().add(mask);
    EXPECT_EQ(game::step_code_key(), key);
    const std::string other = "redcape-reach 2 step " + std::to_string(game::step_code_key() + 1);
    std::ofstream(file) << other << kept.substr(kept.find('\n'));
    game::clear_reach_cache();
    EXPECT_TRUE(game::load_reach_cache(file, error)) << error;
    EXPECT_EQ(game::reach_cache_size(), 0u) << "a cache kept under another step is stale";
    std::filesystem::remove_all(dir);
}

}  // namespace
