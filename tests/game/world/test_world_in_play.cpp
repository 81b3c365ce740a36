// The committed rooms in play. Entered with the story states that bring their figures, once the
// draw step shows each figure in its standing picture none stands in a wall, the floating foes
// float where they are placed and the walking ones walk up to the hero; the talk a figure forces
// on him finds him on its floor, and an ending takes only the hero who climbs to it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/queries.hpp"
#include "engine/sprites.hpp"
#include "engine/tiled.hpp"
#include "engine/draw.hpp"
#include "game/camera_overlay/camera_cutscene.hpp"
#include "game/story_front_end/cutscene_actors.hpp"
#include "game/bosses/mirror.hpp"
#include "game/bosses/puppeteer.hpp"
#include "game/enemies/enemy_record.hpp"
#include "game/enemies/uniques/other_uniques.hpp"
#include "game/world/rooms/standing.hpp"
#include "game/world/traps_props/spawners.hpp"
#include "game/enemies/uniques/talking_foes.hpp"
#include "game/enemy_animation/enemy_death.hpp"
#include "game/game_state/room_ids.hpp"
#include "game/game_state/game_state.hpp"
#include "game/npcs/npc_characters.hpp"
#include "game/npcs/npc_record.hpp"
#include "game/player/movement_constants.hpp"
#include "game/world/terrain/walls.hpp"
#include "game/world/travel/named_fields.hpp"
#include "game/world/travel/trigger_table.hpp"
#include "game/world/traps_props/props.hpp"
#include "world_fixture.hpp"

namespace {

namespace room = game::room;
using game::global;

// A story state, set over a fresh game in which every story-bound foe still waits.
struct story_state {
    std::string name;
    std::function<void()> set;
};

// The states that bring a room's figures: every phase row of a character that stands in it, the
// night and the Pass's change (which bring their own foes), and the plain fresh game.
std::vector<story_state> states_of(int room_id) {
    std::vector<story_state> out{{"a fresh game", [] {}},
                                 {"the night", [] { global.world_night = true; }},
                                 {"the Pass changed", [] { global.pedlar_change = true; }}};
    for (const game::npc_phase_row& row : game::npc_phase_rows()) {
        if (row.room != room_id) continue;
        const game::npc_character* c = game::find_npc_character(row.who);
        out.push_back({std::string(c ? c->name : "a character") + " at phase " + std::to_string(row.phase),
                       [who = row.who, phase = row.phase] { global.npc_grid[who].phase = phase; }});
    }
    return out;
}

class world_in_play : public world_test::env {
protected:
    world_in_play() { load_game_assets(); }
    void fresh(const story_state& s) {
        global = game::game_state{};
        game::initialize();
        for (auto& row : global.uniques_grid) row.present = true;
        s.set();
    }
    void enter_file(std::string_view name) {
        engine::room_data r;
        std::string error;
        ASSERT_TRUE(engine::load_tiled_room_file(std::string(REDCAPE_SOURCE_DIR "/data/rooms/") + std::string(name) +
                                                     ".tmj",
                                                 r, error))
            << error;
        global.player_x = global.player_y = 0;   // at the room's default spawn
        enter(r);
        global.room_transition = false;
        step(2);   // the controller brings the hero
    }
    // The walls whose inside the figure's box reaches; a floor it stands on only touches it.
    static std::string walls_in(const engine::instance& f) {
        std::string out;
        constexpr double slack = 0.5;
        engine::for_each<game::wall>([&](game::wall& w) {
            if (&w == &f) return;
            if (f.bbox_left() + slack < w.bbox_right() && w.bbox_left() + slack < f.bbox_right() &&
                f.bbox_top() + slack < w.bbox_bottom() && w.bbox_top() + slack < f.bbox_bottom())
                out += " " + w.get_class().name + " at (" + std::to_string(int(w.x)) + ", " + std::to_string(int(w.y)) + ")";
        });
        return out;
    }
    template <class T>
    static void expect_clear(const std::string& where) {
        engine::for_each<T>([&](T& f) {
            EXPECT_EQ(walls_in(f), "") << f.get_class().name << " at (" << f.x << ", " << f.y << ") " << where;
        });
    }
};

TEST_F(world_in_play, AfterTwoSecondsNoFigureOrPropStandsInAWall) {
    int entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(REDCAPE_SOURCE_DIR "/data/rooms")) {
        if (e.path().extension() != ".tmj") continue;
        const std::string name = e.path().stem().string();
        const int id = room::id_of(name);
        for (const story_state& s : states_of(id)) {
            fresh(s);
            enter_file(name);
            step(120);
            const std::string where = "in " + name + " with " + s.name;
            expect_clear<game::enemy_record>(where);
            expect_clear<game::npc_record>(where);
            expect_clear<game::crate>(where);
            expect_clear<game::obelisk>(where);
            ++entries;
        }
    }
    EXPECT_GT(entries, 700);
}

// The chandelier hangs in the caverns' air: it stays where it was placed until the hero comes
// near, then strikes at him from its reach, and no floor under it swallows it.
TEST_F(world_in_play, TheChandelierFloatsWhereItIsPlacedAndFights) {
    fresh({"a fresh game", [] {}});
    enter_file("astray_caverns_3");
    engine::instance* c = game::first_of_class("chandelier");
    ASSERT_NE(c, nullptr);
    const engine::handle<game::enemy_record> ch = c->as<game::enemy_record>();
    ASSERT_TRUE(ch);
    const double placed_x = ch->x, placed_y = ch->y;
    const double floor_y = ch->bbox_bottom() + 8;   // it hovers over the floor
    step(120);
    ASSERT_TRUE(ch) << "lost before the hero came";
    EXPECT_NEAR(ch->x, placed_x, 1);
    EXPECT_NEAR(ch->y, placed_y, 1) << "it sinks or rises on its own";
    EXPECT_EQ(walls_in(*ch.get()), "");

    world_test::test_hero* h = hero();
    ASSERT_NE(h, nullptr);
    h->x = ch->x - 150;
    h->y = floor_y - 32;   // on the floor under it
    ASSERT_TRUE(step_until(300, [&] { return ch && ch->aware; }));
    bool struck = false;
    for (int k = 0; k < 400 && ch; ++k) {
        step();
        struck = struck || (ch && ch->attack);
        if (ch) ASSERT_LT(ch->bbox_top(), floor_y) << "it sinks through the floor at frame " << k;
    }
    ASSERT_TRUE(ch) << "lost in the fight";
    EXPECT_TRUE(struck);
}

// A walking foe and a walking boss, placed on their floors, walk up to a hero 150 px away.
struct closing_case {
    const char* name;
    const char* room;
    const char* cls;
    void (*story)();
};

class walkers_close_in : public world_in_play, public ::testing::WithParamInterface<closing_case> {};

TEST_P(walkers_close_in, TheyCloseInOnAHeroWhoStands150PxAway) {
    const closing_case& c = GetParam();
    fresh({"the case's", c.story});
    enter_file(c.room);
    engine::instance* found = game::first_of_class(c.cls);
    ASSERT_NE(found, nullptr);
    const engine::handle<game::enemy_record> foe = found->as<game::enemy_record>();
    ASSERT_TRUE(foe);
    step(30);   // the standing picture shows
    ASSERT_TRUE(foe);
    world_test::test_hero* h = hero();
    ASSERT_NE(h, nullptr);
    h->x = foe->x - 150;
    h->y = foe->bbox_bottom() - 32;   // on its floor
    const double start = foe->x;
    step(240);
    ASSERT_TRUE(foe);
    EXPECT_LT(foe->x, start - 40) << "it stays where it stands";
    EXPECT_EQ(walls_in(*foe.get()), "");
}

INSTANTIATE_TEST_SUITE_P(
    real_rooms, walkers_close_in,
    ::testing::Values(closing_case{"ogre_in_the_caverns", "astray_caverns_2", "ogre", [] {}},
                      closing_case{"gurmathen_after_his_greeting", "hollows_6", "gurmathen",
                                   [] { global.npc_grid[game::npc_id_gurmathen].phase = game::boss_talk_fighting; }}),
    [](const ::testing::TestParamInfo<closing_case>& i) { return std::string(i.param.name); });

// The kobolds' lookout forces his talk on the hero who walks up to him from where he comes up
// into their home: the talk begins with him on the floor, not over the way down.
TEST_F(world_in_play, TheLookoutsTalkFindsTheHeroOnTheFloor) {
    fresh({"a fresh game", [] {}});
    const game::trigger_row* way_in = game::find_trigger("mc_sw_8_10");
    ASSERT_NE(way_in, nullptr);
    enter_file("swallower_10");
    const engine::handle<game::kobold_lookout> lookout(engine::instance_find<game::kobold_lookout>());
    ASSERT_TRUE(lookout);
    world_test::test_hero* h = hero();
    ASSERT_NE(h, nullptr);
    h->x = way_in->arrival.x;
    h->y = way_in->arrival.y;
    const double pace = lookout->x < h->x ? -4 : 4;
    ASSERT_TRUE(step_until(600, [&] {
        if (lookout->used_force) return true;
        h->x += pace;
        return false;
    })) << "he walks up to the lookout and no talk begins";
    EXPECT_NE(engine::collision_rectangle<game::wall>(h->bbox_left(), h->bbox_bottom(), h->bbox_right(),
                                                      h->bbox_bottom() + 1),
              nullptr)
        << "the talk begins with him at x " << h->x << ", over no floor";
}

// The caverns' way on into the deep is a cleft in the roof: a hero walking under it below the
// ledge touches nothing, and one who has climbed the ledge reaches it with a jump.
TEST_F(world_in_play, TheCavernsEndingIsReachedFromItsLedgeOnly) {
    fresh({"a fresh game", [] {}});
    const game::trigger_row* cleft = game::find_trigger("mc_ac_5_outro");
    ASSERT_NE(cleft, nullptr);
    enter_file("astray_caverns_5");
    world_test::test_hero* h = hero();
    ASSERT_NE(h, nullptr);
    const double mid = cleft->box.x + cleft->box.w / 2;
    // Along the cave's floor under it.
    h->y = 955 - 32;
    for (h->x = mid - 150; h->x < mid + 60; h->x += 4) {   // short of the way out east
        step();
        ASSERT_FALSE(global.room_transition) << "the walker under it is taken at x " << h->x;
    }
    // On the ledge, one jump's height below the cleft.
    const engine::instance* ledge = engine::collision_rectangle<game::wall>(mid - 1, cleft->box.y + cleft->box.h + 1,
                                                                           mid + 1, 955 - 40);
    ASSERT_NE(ledge, nullptr) << "no ledge under the cleft";
    h->x = mid;
    h->y = ledge->bbox_top() - 32;
    step(10);
    EXPECT_FALSE(global.room_transition) << "standing on the ledge";
    constexpr double jump = game::motion::rise_of(game::motion::jump_speed);   // the hero's plain jump
    for (double rise = 0; rise < jump && !global.room_transition; rise += 2) {
        h->y -= 2;
        step();
    }
    EXPECT_TRUE(global.room_transition);
    EXPECT_EQ(global.goto_room, game::room::outro_room);
}

// The prologue's first room films the father: he is drawn in his own picture, and while the
// camera pans to him and holds for the story, he and the floor he stands on are inside its view.
TEST_F(world_in_play, TheFirstCutsceneFilmsTheFatherOnHisFloor) {
    fresh({"a fresh game", [] {}});
    enter_file("intro_0");
    const engine::handle<game::c_father> father(engine::instance_find<game::c_father>());
    ASSERT_TRUE(father);
    EXPECT_EQ(father->sprite_index, game::father_idle_animation);
    ASSERT_NE(engine::sprites().get(father->sprite_index), nullptr);
    const engine::instance* floor = engine::collision_rectangle<game::wall>(
        father->x - 1, father->bbox_bottom(), father->x + 1, father->bbox_bottom() + 1);
    ASSERT_NE(floor, nullptr) << "he stands on no floor";
    EXPECT_EQ(floor->bbox_top(), father->bbox_bottom());
    const engine::handle<game::camera_cutscene> cam(engine::instance_find<game::camera_cutscene>());
    ASSERT_TRUE(cam);
    int filmed = 0;
    ASSERT_TRUE(step_until(1000, [&] {
        const engine::view_state& v = engine::view();
        // Once he is inside the view's width, he is inside its height too, with his floor.
        if (father->bbox_right() > v.x && father->bbox_left() < v.x + v.w) {
            EXPECT_GE(father->bbox_top(), v.y) << "his head above the view at camera x " << cam->x;
            EXPECT_LT(floor->bbox_top() + 8, v.y + v.h) << "his floor below the view at camera x " << cam->x;
            ++filmed;
        }
        return cam->phase == game::cutscene_story_phase;
    }));
    EXPECT_GT(filmed, 100) << "the pan ends without him in view";
    step(60);   // the story told over him
    const engine::view_state& v = engine::view();
    EXPECT_TRUE(father->bbox_left() > v.x && father->bbox_right() < v.x + v.w && father->bbox_top() > v.y &&
                floor->bbox_top() + 8 < v.y + v.h);
}

// Figures made during play (risen, summoned, spawned) and the mirror's double in the hero's own
// pictures stand on their floors by the box of the picture they stand in, as the rooms' figures
// do, in no wall.
TEST_F(world_in_play, FiguresMadeInPlayStandOnTheirFloors) {
    struct made_case {
        const char* name;
        const char* room;
        std::function<void()> story;
        const char* made;                       // the class made in play
        std::function<bool()> make;             // one frame's nudge; true once it is made
    };
    auto first = [](const char* cls) { return game::first_of_class(cls); };
    const std::vector<made_case> cases{
        {"Flereghan risen from his slime", "astray_caverns_10", [] {}, "flereghan",
         [&] {
             if (auto* s = first("flereghan_slime"); s && s->as<game::enemy_record>()->my_state != game::enemy_dying) {
                 auto* e = s->as<game::enemy_record>();
                 e->my_health = 0;
                 e->my_state = game::enemy_dying;
             }
             return first("flereghan") != nullptr;
         }},
        {"a stalker of the spawner", "amvrossos_5", [] {}, "stalker",
         [&] {
             auto* spawner = engine::instance_find<game::stalker_spawner>();
             world_test::test_hero* h = hero();
             if (spawner && h) {
                 h->x = spawner->x + 100;
                 h->y = spawner->bbox_bottom() - 32;
                 h->grounded = true;
             }
             return first("stalker") != nullptr;
         }},
        {"the stalker of the ambush", "graves_giants_5", [] {}, "stalker_pierre",
         [&] {
             if (auto* s = engine::instance_find<game::stalkerspawn_pierre>(); s && hero()) s->touch_hero(*hero());
             return first("stalker_pierre") != nullptr;
         }},
        {"the Puppeteer's students", "amvrossos_10",
         [] { global.npc_grid[game::npc_id_puppeteer].phase = game::puppeteer::talk_fighting; }, "mage_blue_puppeteer",
         [&] {
             if (auto* p = engine::instance_find<game::puppeteer>()) p->aware = true;
             return first("mage_blue_puppeteer") != nullptr;
         }},
    };
    for (const made_case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh({"the case's", c.story});
        enter_file(c.room);
        ASSERT_TRUE(step_until(3000, c.make)) << "never made";
        step();
        const std::optional<game::standing_picture> pic = game::standing_picture_of(c.made);
        ASSERT_TRUE(pic);
        const engine::sprite_info* standing = engine::sprites().get(pic->sprite);
        ASSERT_NE(standing, nullptr);
        engine::for_each<game::enemy_record>([&](game::enemy_record& f) {
            if (f.get_class().name != c.made) return;
            const double feet = f.y + standing->bbox_bottom - standing->origin_y;
            const engine::instance* floor = engine::collision_rectangle<game::wall>(f.x - 1, feet - 4, f.x + 1, feet + 4);
            ASSERT_NE(floor, nullptr) << "over no floor at (" << f.x << ", " << f.y << ")";
            EXPECT_NEAR(feet, floor->bbox_top(), 1) << "at (" << f.x << ", " << f.y << ")";
            EXPECT_EQ(walls_in(f), "") << "at (" << f.x << ", " << f.y << ")";
        });
    }

    // The double shows the hero's own pictures in its moves: in them it stands where it stands
    // in its own.
    fresh({"a fresh game", [] {}});
    enter_file("gomount_10");
    const engine::handle<game::enemy_record> double_(engine::instance_find<game::mirror>());
    ASSERT_TRUE(double_);
    step(30);
    ASSERT_TRUE(double_);
    const engine::instance* floor = engine::collision_rectangle<game::wall>(
        double_->x - 1, double_->bbox_bottom() - 4, double_->x + 1, double_->bbox_bottom() + 4);
    ASSERT_NE(floor, nullptr);
    for (int picture : {game::mirror::guard_animation, engine::sprites().find("spr_player_swing_a"),
                        engine::sprites().find("spr_player_roll")}) {
        double_->sprite_index = picture;
        EXPECT_NEAR(double_->bbox_bottom(), floor->bbox_top(), 1) << engine::sprites().get(picture)->name;
        EXPECT_EQ(walls_in(*double_.get()), "") << engine::sprites().get(picture)->name;
    }
}

}  // namespace
