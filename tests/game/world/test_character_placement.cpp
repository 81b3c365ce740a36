// The story's people and its story-bound foes stand in the rooms their rows name: the committed
// room files hold them, and entered there, each keeps to the phases it belongs to.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/queries.hpp"
#include "engine/sprites.hpp"
#include "engine/tiled.hpp"
#include "game/enemies/enemy_record.hpp"
#include "game/enemies/uniques/unique_foes.hpp"
#include "game/game_state/room_ids.hpp"
#include "game/npcs/father_characters.hpp"
#include "game/npcs/father_tutorial.hpp"
#include "game/npcs/npc_characters.hpp"
#include "game/npcs/npc_record.hpp"
#include "game/npcs/puppeteer.hpp"
#include "game/world/terrain/walls.hpp"
#include "world_fixture.hpp"

namespace {

namespace room = game::room;
using game::global;

constexpr double valley_floor = 763;   // the floor line of the valley's first room

bool load_room_file(std::string_view name, engine::room_data& r, std::string& error) {
    return engine::load_tiled_room_file(std::string(REDCAPE_SOURCE_DIR "/data/rooms/") + std::string(name) + ".tmj", r,
                                        error);
}

int count_of(const engine::room_data& r, std::string_view cls, std::string_view layer = {}) {
    int n = 0;
    for (const engine::layer_data& l : r.layers)
        if (layer.empty() || l.name == layer)
            for (const engine::placed_object& o : l.objects) n += o.class_name == cls;
    return n;
}

// The rooms the phase rows name that hold no instance of the character's class, each for a reason
// of its own.
struct unplaced {
    game::npc_id who;
    int room;
};
constexpr unplaced deliberately_unplaced[] = {
    // The fox's resurrection phase: the fake death creates his resurrection form beside the
    // fallen hero in the arena; an ordinary fox placed there would stand beside it.
    {game::npc_id_fox, room::edge_11},
    // The fox's ending phase: the lay-to-rest spot creates him beside the hero it places.
    {game::npc_id_fox, room::northern_valley_5},
    // Phase 1 ends the memory scene: the father's figure, seeing it, turns experience on, raises
    // the banner, saves and leaves, and he would do that again on every visit of the valley.
    // Nothing is left to show there.
    {game::npc_id_father_memory, room::northern_valley_0},
    {game::npc_id_player_memory, room::northern_valley_0},
};

bool deliberately_left_out(game::npc_id who, int r) {
    for (const unplaced& u : deliberately_unplaced)
        if (u.who == who && u.room == r) return true;
    return false;
}

// Every character's class is its table name behind "npc_".
std::string class_of(game::npc_id who) { return "npc_" + std::string(game::find_npc_character(who)->name); }

TEST(place29_character_rooms, EveryRoomOfAPhaseRowHoldsOneOfItsCharacter) {
    std::map<std::pair<int, int>, std::set<int>> pairs;   // (character, room) -> phases
    for (const game::npc_phase_row& row : game::npc_phase_rows())
        if (row.room >= 0) pairs[{row.who, row.room}].insert(row.phase);
    ASSERT_FALSE(pairs.empty());
    for (const auto& [key, phases] : pairs) {
        const auto who = static_cast<game::npc_id>(key.first);
        const std::string_view name = room::name_of(key.second);
        ASSERT_FALSE(name.empty()) << "room " << key.second;
        engine::room_data r;
        std::string error;
        ASSERT_TRUE(load_room_file(name, r, error)) << error;
        const std::string cls = class_of(who);
        ASSERT_NE(engine::class_registry::get().find(cls), nullptr) << cls;
        const int expected = deliberately_left_out(who, key.second) ? 0 : 1;
        EXPECT_EQ(count_of(r, cls, "Instances_Enemies"), expected)
            << cls << " in " << name << " (phases " << *phases.begin() << " to " << *phases.rbegin() << ")";
    }
    // A pair left out on purpose that the rows no longer name is a stale entry.
    for (const unplaced& u : deliberately_unplaced) EXPECT_TRUE(pairs.contains({u.who, u.room})) << class_of(u.who);
}

// Each story-bound foe stands for one foe of the story: one room holds it. The Puppeteer's
// lackeys are his fight's to bring, so no room holds them.
TEST(place29_character_rooms, EachStoryBoundFoeStandsInOneRoom) {
    struct foe_case {
        const char* cls;
        int rooms;
    };
    constexpr foe_case foes[] = {
        {"big_bad_wolf", 1},        {"flereghan_slime", 1},     {"mage_black_hollows_0", 1}, {"mage_blue_caverns", 1},
        {"assassin_spongers", 1},   {"assassin_swallowers", 1}, {"mage_black_elarisad", 1},  {"eyesor_graves", 1},
        {"eyesor_glutton", 1},      {"mage_blue_puppeteer", 0},
    };
    std::map<std::string, std::vector<std::string>> found;
    for (const auto& e : std::filesystem::directory_iterator(REDCAPE_SOURCE_DIR "/data/rooms")) {
        if (e.path().extension() != ".tmj") continue;
        engine::room_data r;
        std::string error;
        ASSERT_TRUE(load_room_file(e.path().stem().string(), r, error)) << error;
        for (const foe_case& f : foes)
            if (const int n = count_of(r, f.cls, "Instances_Enemies"); n > 0) {
                EXPECT_EQ(n, 1) << f.cls << " in " << e.path().stem();
                found[f.cls].push_back(e.path().stem().string());
            }
    }
    for (const foe_case& f : foes) {
        EXPECT_NE(engine::class_registry::get().find(f.cls), nullptr) << f.cls;
        EXPECT_EQ(found[f.cls].size(), static_cast<std::size_t>(f.rooms)) << f.cls;
    }
}

TEST(place29_character_rooms, ThePackLeaderWaitsInItsDenOnTheFloorLongEnoughForItsFlight) {
    engine::room_data r;
    std::string error;
    ASSERT_TRUE(load_room_file("prezeton_11", r, error)) << error;
    EXPECT_EQ(count_of(r, "big_bad_wolf", "Instances_Enemies"), 1);
    // It flees across most of the tunnel and turns to fight at its far end: the room reaches past it.
    EXPECT_GT(r.width, 2167 + 200);
}

// The committed rooms entered in the headless runtime with the game's sprites and sounds.
class place29_placed_characters : public world_test::env {
protected:
    place29_placed_characters() {
        std::string error;
        EXPECT_TRUE(engine::sprites().load_file(REDCAPE_SOURCE_DIR "/data/sprites.json", error)) << error;
        EXPECT_TRUE(engine::sounds().load_file(REDCAPE_SOURCE_DIR "/data/sounds.json", error)) << error;
        // The stand-in hero's box, which the manifest does not hold.
        test::add_box_sprite(9100, "test_hero_mask", 20, 38, 10, 6);
    }
    void enter_file(const char* name) {
        engine::room_data r;
        std::string error;
        ASSERT_TRUE(load_room_file(name, r, error)) << error;
        global.player_x = global.player_y = 0;   // arrive at the room's default spawn
        enter(r);
        global.room_transition = false;
    }
    // The hero beside the character, within its prompt's reach.
    void hero_beside(const engine::instance& n) {
        if (!hero()) step();   // the room's controller brings him in its first frame
        world_test::test_hero* h = hero();
        ASSERT_NE(h, nullptr);
        h->x = n.x - 30;
        h->y = n.y;
    }
};

// A figure whose feet lie deeper below its origin than a hero's is sunk into the floor by a row
// on the floor line, and can walk nowhere. Every room entered fresh, with every story-bound foe
// still to meet: no foe or character stands in a wall.
template <class T>
void expect_none_sunk(const std::string& room_name) {
    engine::for_each<T>([&](T& f) {
        const engine::rect b = f.bbox();
        EXPECT_EQ(engine::collision_rectangle<game::wall>(b.left + 2, b.bottom - 2, b.right - 2, b.bottom - 1), nullptr)
            << f.get_class().name << " at (" << f.x << ", " << f.y << ") in " << room_name;
    });
}

TEST_F(place29_placed_characters, NoFoeOrCharacterStandsSunkIntoItsFloor) {
    int rooms = 0;
    for (const auto& e : std::filesystem::directory_iterator(REDCAPE_SOURCE_DIR "/data/rooms")) {
        if (e.path().extension() != ".tmj") continue;
        global = game::game_state{};
        game::initialize();
        for (auto& row : global.uniques_grid) row.present = true;
        enter_file(e.path().stem().string().c_str());
        expect_none_sunk<game::enemy_record>(e.path().stem().string());
        expect_none_sunk<game::npc_record>(e.path().stem().string());
        ++rooms;
    }
    EXPECT_GT(rooms, 200);
}

TEST_F(place29_placed_characters, TheFatherStandsInTheValleyOnlyOnceTheCourseIsOver) {
    for (int phase : {0, 1, 6}) {
        global.npc_grid[game::npc_id_father_tut].phase = phase;
        enter_file("northern_valley_0");
        EXPECT_EQ(engine::instance_find<game::npc_father_tut>(), nullptr) << "phase " << phase;
    }
    struct phase_case {
        int phase;
        bool prompt;
    };
    for (const phase_case c : {phase_case{game::father_tutorial_done, true}, phase_case{game::father_tutorial_done + 1, false}}) {
        global.in_dialogue = false;
        global.npc_grid[game::npc_id_father_tut].phase = c.phase;
        enter_file("northern_valley_0");
        const engine::handle<game::npc_father_tut> f(engine::instance_find<game::npc_father_tut>());
        ASSERT_TRUE(f) << "phase " << c.phase;
        hero_beside(*f.get());
        step(30);
        ASSERT_TRUE(f) << "phase " << c.phase;
        EXPECT_EQ(f->show_prompt, c.prompt) << "phase " << c.phase;
        EXPECT_FALSE(global.in_dialogue) << "nothing is forced on the hero at phase " << c.phase;
        if (!c.prompt) continue;
        hero()->key_interact = 1;
        step();
        EXPECT_TRUE(global.in_dialogue);
        EXPECT_EQ(global.npc_grid[game::npc_id_father_tut].phase, c.phase);
    }
}

// The walk off: in his meeting's room once the talk has moved his row on, and in the valley when
// a save was taken mid-walk. Each room's floor carries him from his spot past where he leaves.
struct walk_case {
    const char* room;
    int phase_at_entry;
};

class place29_puppeteer_walk : public place29_placed_characters, public ::testing::WithParamInterface<walk_case> {};

TEST_P(place29_puppeteer_walk, HeWalksOffHoldingTheHeroUntilPastTheMarks) {
    global.npc_grid[game::npc_id_puppeteer].phase = GetParam().phase_at_entry;
    enter_file(GetParam().room);
    const engine::handle<game::npc_puppeteer> p(engine::instance_find<game::npc_puppeteer>());
    ASSERT_TRUE(p);
    step();
    ASSERT_NE(hero(), nullptr);
    global.npc_grid[game::npc_id_puppeteer].phase = 1;   // the meeting's talk has ended
    const double start = p->x;
    EXPECT_LT(start, game::puppeteer_free_hero_x);
    step(10);
    ASSERT_TRUE(p) << "he walks, not leaves at once";
    EXPECT_GT(p->x, start);
    EXPECT_FALSE(hero()->can_move);
    EXPECT_FALSE(global.control);
    bool freed_before_gone = false;
    for (int k = 0; k < 400 && p; ++k) {
        step();
        if (p && hero()->can_move) freed_before_gone = true;
    }
    EXPECT_FALSE(p);
    EXPECT_TRUE(freed_before_gone);
    EXPECT_TRUE(global.showed_puppeteer);
    EXPECT_TRUE(global.control);
    EXPECT_TRUE(hero()->can_move);
    // Once seen walking off, he is not there again.
    enter_file(GetParam().room);
    EXPECT_EQ(engine::instance_find<game::npc_puppeteer>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(rooms, place29_puppeteer_walk,
                         ::testing::Values(walk_case{"elarisad_4", 0}, walk_case{"northern_valley_0", 1}),
                         [](const ::testing::TestParamInfo<walk_case>& i) { return std::string(i.param.room); });

TEST_F(place29_placed_characters, TheValleyHoldsNoPuppeteerAtTheMeetingsPhaseOrAfterHisWalk) {
    enter_file("northern_valley_0");
    EXPECT_EQ(engine::instance_find<game::npc_puppeteer>(), nullptr) << "phase 0 is the meeting's room";
    global.npc_grid[game::npc_id_puppeteer].phase = 2;
    global.showed_puppeteer = true;
    enter_file("northern_valley_0");
    EXPECT_EQ(engine::instance_find<game::npc_puppeteer>(), nullptr);
}

TEST_F(place29_placed_characters, TheTempestWaitsInTheValleyAfterTheMeeting) {
    enter_file("northern_valley_0");
    EXPECT_EQ(engine::instance_find<game::npc_tempest>(), nullptr) << "phase 0 is the meeting's room";
    global.npc_grid[game::npc_id_tempest].phase = 1;
    enter_file("northern_valley_0");
    const engine::handle<game::npc_tempest> t(engine::instance_find<game::npc_tempest>());
    ASSERT_TRUE(t);
    hero_beside(*t.get());
    step(30);
    ASSERT_TRUE(t);
    EXPECT_TRUE(t->show_prompt);
    EXPECT_NEAR(t->bbox_bottom(), valley_floor, 1) << "he stands on the floor";
}

TEST_F(place29_placed_characters, ThePackLeaderComesToItsDenOnlyOnceTheCartIsRead) {
    enter_file("prezeton_11");
    EXPECT_EQ(engine::instance_find<game::big_bad_wolf>(), nullptr);
    global.uniques_grid[game::unique_big_bad_wolf].present = true;
    enter_file("prezeton_11");
    const engine::handle<game::big_bad_wolf> w(engine::instance_find<game::big_bad_wolf>());
    ASSERT_TRUE(w);
    step(30);
    ASSERT_TRUE(w);
    // On the floor, not sunk into it or falling through it.
    EXPECT_NEAR(w->bbox_bottom(), 763, 1);
    // The hero comes on from the door: the wolf is seen, and runs deeper into its den.
    const double start = w->x;
    hero()->x = start - 250;
    step(120);
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->trigger_chase);
    EXPECT_GT(w->x, start);
}

}  // namespace
