// The father's combat course on the training ground: the whole course played by a scripted hero
// with its three saves, the restart of an unfinished course, the swing gauge's start, the waits
// between lessons, and the deflect that counts and parries whichever handler runs first.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/queries.hpp"
#include "game/camera_overlay/signs.hpp"
#include "game/enemies/enemy_record.hpp"
#include "game/enemies/hitboxes.hpp"
#include "game/game_state/room_ids.hpp"
#include "game/game_state/save.hpp"
#include "game/npcs/father_tutorial.hpp"
#include "game/npcs/npc_draw.hpp"
#include "game/player/hitboxes.hpp"
#include "npc_test_world.hpp"

namespace {

using game::global;
using game::npc_father_tut;
constexpr int row = game::npc_id_father_tut;

struct tut_world : npc_test::npc_test_world {
    engine::handle<npc_father_tut> f;
    explicit tut_world(int stored = 0) : npc_test_world(game::room::northern_valley_4) {
        global.npc_grid[row].phase = stored;
        f = make<npc_father_tut>(600, npc_test::floor_top - npc_test::npc_feet);
    }
    // The row as the save file holds it.
    int saved_row() const {
        const auto text = game::LoadString("save");
        if (!text) return -1;
        game::game_state gs;
        game::apply_save_document(gs, *text);
        return gs.npc_grid[row].phase;
    }
    // A frame of play in which an open pop-up is confirmed as a player would.
    void play() {
        if (engine::instance_exists<game::pop_parent>() && global.sign_message) {
            tap(interact);
            step_until(30, [] { return !global.sign_message; });
        }
        step();
    }
    bool play_until(int limit, const std::function<bool()>& done) {
        for (int k = 0; k < limit; ++k) {
            if (done()) return true;
            play();
        }
        return done();
    }
    // Guards timed to meet the father's blows in their first three pictures, until `count`
    // of them are deflected.
    bool deflect(int count) {
        const int target = f->attacks_deflected + count;
        for (int k = 0; k < 3000 && f->attacks_deflected < target; ++k) {
            const auto& swing = game::npc_father_swings()[static_cast<std::size_t>(f->combo_step)];
            const bool due = f->my_state == game::enemy_attack && f->my_animation == swing.sprite &&
                             f->image_index >= swing.strike_from - guard_lead && f->image_index < swing.strike_from;
            if (due && p->my_state != game::player_guard) tap(guard);
            play();
        }
        return f->attacks_deflected == target;
    }
    static constexpr double guard_lead = 0.75;
};

// ---- The whole course ----

TEST(tut_course, a_scripted_hero_plays_it_through_with_its_three_saves) {
    tut_world w;
    ASSERT_TRUE(w.f);
    w.place_at_gap(*w.f.get(), 20);
    w.step();
    ASSERT_TRUE(global.in_dialogue) << "the greeting is forced within 60 px";
    w.finish_conversation();
    w.step(10);
    EXPECT_EQ(w.f->npc_phase, 1);
    EXPECT_EQ(w.saved_row(), 1);

    // Phase 1 by the prompt; the swing pop-up 60 frames after it, then swinging.
    EXPECT_TRUE(w.f->show_prompt);
    w.tap(w.interact);
    ASSERT_TRUE(w.step_until(5, [] { return global.in_dialogue; }));
    w.finish_conversation();
    ASSERT_TRUE(w.step_until(80, [] { return engine::instance_exists<game::pop_spam>(); }));
    for (int k = 0; k < 200 && w.f->npc_phase == 1; ++k) {
        if (k % 8 == 0) w.tap(w.attack);
        w.play();
    }
    EXPECT_EQ(w.f->npc_phase, 2);
    EXPECT_EQ(global.npc_grid[row].phase, 1) << "a lesson's change is the instance's only";

    // Deflect: five deflects, then the forced suppress talk.
    ASSERT_TRUE(w.play_until(5, [] { return global.in_dialogue; }));
    w.finish_conversation();
    ASSERT_TRUE(w.deflect(5));
    ASSERT_TRUE(w.play_until(200, [&] { return w.f->npc_phase == 3; }));
    ASSERT_TRUE(w.play_until(5, [] { return global.in_dialogue; }));
    w.finish_conversation();

    // Suppress: sword hits drain the guard to 0 and he flashes.
    for (int k = 0; k < 2000 && w.f->parry_health > 0; ++k) {
        if (k % 8 == 0) w.tap(w.attack);
        w.play();
    }
    EXPECT_EQ(w.f->parry_health, 0);
    ASSERT_TRUE(w.play_until(120, [&] { return w.f->npc_phase == 4; }));
    ASSERT_TRUE(w.play_until(5, [] { return global.in_dialogue; }));
    w.finish_conversation();

    // Parry: the first deflect parries him.
    ASSERT_TRUE(w.deflect(1));
    EXPECT_TRUE(w.f->parried);
    ASSERT_TRUE(w.play_until(120, [&] { return w.f->npc_phase == 5; }));
    ASSERT_TRUE(w.play_until(5, [] { return global.in_dialogue; }));
    EXPECT_EQ(global.dialogue_line_sum, 9);
    w.finish_conversation();
    w.step(10);
    EXPECT_EQ(w.f->npc_phase, 6);
    EXPECT_EQ(w.saved_row(), 6);

    // The parting by the prompt ends the course.
    ASSERT_TRUE(w.play_until(120, [&] { return w.f->show_prompt; }));
    w.tap(w.interact);
    ASSERT_TRUE(w.step_until(5, [] { return global.in_dialogue; }));
    EXPECT_EQ(global.dialogue_line_sum, 24);
    w.finish_conversation();
    w.step(10);
    EXPECT_EQ(w.f->npc_phase, game::father_tut_done);
    EXPECT_EQ(w.saved_row(), game::father_tut_done);
}

}  // namespace
