// The father's combat course on the training ground: the whole course played by a scripted hero
// with its three saves, the restart of an unfinished course, the swing gauge's start, the waits
// between lessons, and the deflect that counts and parries whichever handler runs first.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/queries.hpp"
#include "engine/tiled.hpp"
#include "game/game_state/initialize.hpp"
#include "game/world/gates/gates.hpp"
#include "game/world/items_portals/sensors.hpp"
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

    // Parry: his guard is still broken, so the first deflect parries him.
    ASSERT_EQ(w.f->parry_health, 0);
    ASSERT_TRUE(w.deflect(1));
    EXPECT_TRUE(w.f->parried);
    EXPECT_EQ(w.f->my_state, game::enemy_parried);
    EXPECT_EQ(w.f->parry_health, 6);
    EXPECT_EQ(w.p->iframes, 100);
    w.step();
    EXPECT_DOUBLE_EQ(w.f->flash_alpha, 0) << "no flash while parried";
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
    EXPECT_EQ(w.f->npc_phase, game::father_tutorial_done);
    EXPECT_EQ(w.saved_row(), game::father_tutorial_done);
}

// ---- An unfinished course ----

TEST(tut_restart, a_save_after_the_greeting_starts_the_course_again_and_keeps_the_file) {
    npc_test::npc_test_world w(game::room::northern_valley_4);
    global.npc_grid[row].phase = 1;
    game::savegame();
    global.npc_grid[row].phase = 0;
    ASSERT_EQ(game::load_save(), game::load_result::loaded);
    ASSERT_EQ(global.npc_grid[row].phase, 1);
    const engine::handle<npc_father_tut> f = w.make<npc_father_tut>(600, npc_test::floor_top - npc_test::npc_feet);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->npc_phase, 0);
    EXPECT_EQ(global.npc_grid[row].phase, 0);
    w.place_at_gap(*f.get(), 59);
    w.step();
    EXPECT_TRUE(global.in_dialogue) << "the greeting again";
    EXPECT_EQ(global.dialogue_line_sum, 23);
    game::game_state file;
    game::apply_save_document(file, *game::LoadString("save"));
    EXPECT_EQ(file.npc_grid[row].phase, 1) << "the reset is not saved";
}

// ---- The swing lesson ----

TEST(tut_swing, fills_only_after_the_phase_one_talk_and_passes_at_once) {
    tut_world w;
    w.f->npc_phase = 1;   // the greeting heard
    w.place_at_gap(*w.f.get(), 80);
    for (int k = 0; k < 120; ++k) {
        if (k % 8 == 0) w.tap(w.attack);
        w.step();
    }
    EXPECT_EQ(w.f->spam_gauge, 0) << "swinging before the talk counts for nothing";
    EXPECT_FALSE(engine::instance_exists<game::pop_spam>());
    w.place_at_gap(*w.f.get(), 20);
    w.step();
    w.tap(w.interact);
    ASSERT_TRUE(w.step_until(5, [] { return global.in_dialogue; }));
    EXPECT_TRUE(w.f->has_talked);
    EXPECT_EQ(w.f->steps_till_pop, 60);
    w.finish_conversation();
    ASSERT_TRUE(w.play_until(90, [&] { return w.f->pop_spam_shown; }));
    int gauge_at_change = -1;
    for (int k = 0; k < 300 && w.f->npc_phase == 1; ++k) {
        if (k % 8 == 0) w.tap(w.attack);
        w.play();
        if (w.f->npc_phase == 2) gauge_at_change = w.f->spam_gauge;
    }
    EXPECT_EQ(gauge_at_change, 11) << "the eleventh frame with a blow passes the lesson, with no wait";
    EXPECT_EQ(w.f->steps_till_pop, 60);
}

// ---- The waits between lessons ----

// Counts the frames from a lesson passed to the phase after it, far from the hero so that
// neither a conversation nor a swing comes between.
int frames_to_next_phase(tut_world& w) {
    const int from = w.f->npc_phase;
    w.f->steps_till_pop = 100000;
    int frames = 0;
    while (w.f->npc_phase == from && frames < 200) {
        w.step();
        ++frames;
    }
    return frames;
}

TEST(tut_waits, the_first_lasts_20_frames_and_the_later_ones_60) {
    tut_world w;
    w.place_at_gap(*w.f.get(), 200);
    w.f->npc_phase = 2;
    w.f->used_force = true;
    w.f->attacks_deflected = 5;
    EXPECT_EQ(frames_to_next_phase(w), 21);
    EXPECT_EQ(w.f->npc_phase, 3);
    EXPECT_FALSE(w.f->used_force) << "the next conversation may start";
    w.f->used_force = true;
    w.step();
    EXPECT_EQ(w.f->teach, game::lesson_suppress);
    w.f->parry_health = 0;
    EXPECT_EQ(frames_to_next_phase(w), 61);
    w.f->used_force = true;
    w.f->parried = true;
    EXPECT_EQ(frames_to_next_phase(w), 61);
    EXPECT_EQ(w.f->npc_phase, 5);
    EXPECT_TRUE(w.f->did_parry);
    EXPECT_EQ(global.npc_grid[row].phase, 0) << "no lesson reaches the grid";
    EXPECT_FALSE(w.saved());
}

// ---- The lessons of his blows start in their reach ----

// The forced talk before the deflect and parry lessons starts as far off as 60 px; it leaves the
// hero, on either side, where the blows that follow reach him.
TEST(tut_reach, the_talk_before_a_lesson_of_his_blows_leaves_the_hero_in_their_reach) {
    for (const int phase : {2, 4})
        for (const double side : {-1.0, 1.0}) {
            tut_world w;
            w.f->npc_phase = phase;
            w.f->parry_health = 0;   // as the suppress lesson leaves it before the parry
            w.f->used_force = true;
            w.step();
            // On his side, as far off as the forced talk starts.
            w.p->x = w.f->x;
            for (double d = 0; engine::box_gap(w.f->bbox(), w.p->bbox()) < 58; ++d) w.p->x = w.f->x + side * d;
            w.f->used_force = false;
            ASSERT_TRUE(w.step_until(5, [] { return global.in_dialogue; })) << "phase " << phase;
            w.finish_conversation();
            bool reached = false;
            for (int k = 0; k < 400 && !reached; ++k) {
                w.play();
                engine::for_each<game::hitbox_father>([&](game::hitbox_father& b) {
                    reached = reached || engine::box_gap(b.bbox(), w.p->bbox()) <= 0;
                });
            }
            EXPECT_TRUE(reached) << "phase " << phase << ", the hero " << (side < 0 ? "left" : "right")
                                 << " of him at x " << w.p->x << ", he at " << w.f->x;
        }
}

// The greeting and the explanation end by asking him to talk again: the prompt shows where
// the forced talk left him, out to its reach, and only the usual 50 px once he has walked off.
TEST(tut_reach, a_talk_that_asks_for_another_leaves_the_hero_in_the_prompts_reach) {
    for (const int phase : {0, 5}) {   // the greeting and the explanation
        tut_world w;
        w.f->npc_phase = phase;
        w.f->used_force = true;
        w.step();
        w.p->x = w.f->x;   // then right of him, as far off as the forced talk starts
        for (double d = 0; engine::box_gap(w.f->bbox(), w.p->bbox()) < 59; ++d) w.p->x = w.f->x + d;
        w.f->used_force = false;
        ASSERT_TRUE(w.step_until(5, [] { return global.in_dialogue; })) << "phase " << phase;
        w.finish_conversation();
        w.step(10);
        ASSERT_EQ(w.f->npc_phase, phase + 1);
        EXPECT_GT(engine::box_gap(w.f->bbox(), w.p->bbox()), game::npc_prompt_reach);
        EXPECT_TRUE(w.f->show_prompt) << "phase " << phase << ": a step short of the prompt";

        w.p->x += 20;   // off past the forced reach and back to 55 px
        w.step();
        w.p->x -= 16;
        w.step();
        EXPECT_FALSE(w.f->show_prompt) << "phase " << phase << ": the usual reach once he walked off";
    }
}

// ---- The suppress lesson's sword contact ----

TEST(tut_suppress, a_blow_drains_the_guard_with_hit_stop_and_a_plunge_makes_him_immune) {
    for (bool plunging : {false, true}) {
        tut_world w;
        w.f->npc_phase = 3;
        w.f->used_force = true;
        w.step();
        ASSERT_EQ(w.f->teach, game::lesson_suppress);
        global.game_paused = true;   // the contact handler runs regardless; his timers hold
        if (plunging) w.p->my_state = game::player_plunge;
        auto* h = w.make<game::hitbox_sword_1>(w.f->x, w.f->y, "Instances_Player");
        h->life = 1;
        const engine::handle<game::hitbox_sword_1> blow(h);
        w.step();
        EXPECT_EQ(global.hit_pause, 9) << plunging;
        EXPECT_EQ(w.f->parry_health, 4) << "a clash sound and a landing blow: " << plunging;
        EXPECT_EQ(w.f->poise, 4) << plunging;
        EXPECT_EQ(w.f->iframes, plunging ? 80 : 0);
        EXPECT_EQ(w.f->hit, plunging);
        EXPECT_EQ(bool(blow), plunging) << "a blow that does not mark him hit ends";
        EXPECT_DOUBLE_EQ(w.f->my_health, 10) << "he takes no damage";
        if (plunging) {
            w.step();
            EXPECT_EQ(w.f->parry_health, 4) << "immune while his iframes last";
        }
    }
}

// ---- The deflect, whichever contact handler runs first ----

struct order_case {
    std::string name;
    bool blow_first;   // the blow made before the hero, so its handler runs first
};
class tut_deflect : public ::testing::TestWithParam<order_case> {};

TEST_P(tut_deflect, counts_for_the_lesson_and_parries_a_broken_guard) {
    tut_world w;
    w.f->npc_phase = 4;
    w.f->used_force = true;
    w.f->parry_health = 0;
    global.game_paused = true;   // everyone holds still; contact is handled all the same
    const double x = w.p->x;
    auto make_blow = [&] {
        auto* h = w.make<game::hitbox_father>(x, w.p->y, "Instances_Enemies");
        h->my_parent = w.f.get();
        return engine::handle<game::hitbox_father>(h);
    };
    engine::handle<game::hitbox_father> blow;
    if (GetParam().blow_first) {
        blow = make_blow();
        engine::instance_destroy(*w.p);
        w.p = w.hero(x, npc_test::floor_top);
    } else {
        blow = make_blow();
    }
    w.p->my_state = game::player_guard;
    w.p->image_index = 1;
    w.step();
    EXPECT_EQ(w.f->attacks_deflected, 1);
    EXPECT_TRUE(w.f->parried);
    EXPECT_EQ(w.f->parry_health, 6);
    EXPECT_EQ(w.p->iframes, 100);
    EXPECT_FALSE(blow);
}

INSTANTIATE_TEST_SUITE_P(tut_deflect, tut_deflect,
                         ::testing::Values(order_case{"hero_handler_first", false}, order_case{"blow_handler_first", true}),
                         [](const ::testing::TestParamInfo<order_case>& i) { return i.param.name; });

// ---- The rooms of a new game ----

// The committed training ground as a new game's hero comes out of the house door: left of it, as
// the note says, he meets his father and is greeted; the talk before the deflect lesson leaves
// him where the father's blows reach; once the course is over the way on, right of the door,
// leads into the prologue.
TEST(tut_placement, the_training_ground_holds_the_course_and_its_way_into_the_prologue) {
    hero_test::hero_world w;
    game::set_data_dir(REDCAPE_SOURCE_DIR "/data");
    std::string error;
    ASSERT_TRUE(engine::sounds().load_file(REDCAPE_SOURCE_DIR "/data/sounds.json", error)) << error;
    game::initialize();
    global.controls_grid = game::default_controls_grid();
    engine::room_data house, ground;
    ASSERT_TRUE(engine::load_tiled_room_file(REDCAPE_SOURCE_DIR "/data/rooms/northern_valley_5.tmj", house, error));
    w.enter(house);
    w.step();
    EXPECT_TRUE(engine::instance_exists<game::sign_father_0>()) << "the note in the house";

    ASSERT_TRUE(engine::load_tiled_room_file(REDCAPE_SOURCE_DIR "/data/rooms/northern_valley_4.tmj", ground, error));
    global.player_x = 1640;   // the arrival of the house door
    global.player_y = 587;
    w.enter(ground);
    w.step();
    const engine::handle<npc_father_tut> f = engine::instance_find<npc_father_tut>();
    ASSERT_TRUE(f) << "the father waits on the training ground";
    EXPECT_EQ(f->npc_phase, 0);
    const engine::handle<game::player> hero = engine::instance_find<game::player>();
    ASSERT_TRUE(hero);
    EXPECT_LT(f->x, 1640) << "left outside the house";
    w.hold_from_now(w.left);
    ASSERT_TRUE(w.step_until(600, [] { return global.in_dialogue; })) << "walking toward him starts the greeting";
    EXPECT_DOUBLE_EQ(hero->h_speed, 0) << "the forced start stops him";
    EXPECT_TRUE(hero->can_move);
    w.let_go(w.left);
    EXPECT_EQ(global.dialogue_line_sum, 23);
    EXPECT_LE(engine::box_gap(f->bbox(), hero->bbox()), 60) << "within the forced reach";
    const auto finish = [&] {
        for (int k = 0; k < 3000 && global.in_dialogue; ++k) {
            if (k % 4 == 0) w.tap(w.guard);   // the key that moves a conversation on
            w.step();
        }
        return !global.in_dialogue;
    };
    ASSERT_TRUE(finish());

    // The swing lesson by the prompt, then the forced talk before the deflect lesson.
    ASSERT_TRUE(w.step_until(30, [&] { return f->show_prompt; })) << "he stands within the prompt's reach";
    w.tap(w.interact);
    ASSERT_TRUE(w.step_until(5, [] { return global.in_dialogue; }));
    ASSERT_TRUE(finish());
    for (int k = 0; k < 1500 && f->npc_phase == 1; ++k) {
        if (global.sign_message) {   // the lesson's pop-up, confirmed
            w.tap(w.interact);
            w.step_until(30, [] { return !global.sign_message; });
        }
        if (k % 8 == 0) w.tap(w.attack);
        w.step();
    }
    ASSERT_EQ(f->npc_phase, 2);
    ASSERT_TRUE(w.step_until(60, [] { return global.in_dialogue; }));
    ASSERT_TRUE(finish());
    bool reached = false;
    for (int k = 0; k < 600 && !reached; ++k) {
        if (global.sign_message) {
            w.tap(w.interact);
            w.step_until(30, [] { return !global.sign_message; });
        }
        w.step();
        engine::for_each<game::hitbox_father>([&](game::hitbox_father& b) {
            reached = reached || engine::box_gap(b.bbox(), hero->bbox()) <= 0;
        });
    }
    EXPECT_TRUE(reached) << "the father's blows reach the hero where the talk left him, at x " << hero->x;

    // The course over (its end on the instance), the way toward the valley fades out.
    f->npc_phase = global.npc_grid[row].phase = game::father_tutorial_done;   // as the parting's end saves it
    ASSERT_TRUE(finish());
    if (global.sign_message) {
        w.tap(w.interact);
        w.step_until(30, [] { return !global.sign_message; });
    }
    w.step(20);
    ASSERT_TRUE(engine::instance_exists<game::sensor_roll_intro>());
    w.hold_from_now(w.right);
    bool faded = false, told_to_see_him = false;
    for (int k = 0; k < 900; ++k) {
        if (k % 20 == 0) w.tap(w.jump);   // up the stairs to the door and down the far side
        w.step();
        const auto* s = engine::instance_find<game::sensor_roll_intro>();
        faded = faded || (s && s->throw_blackscreen);
        told_to_see_him = told_to_see_him || (global.message_steps > 0 && global.global_message.find("father") !=
                                                                                 std::string::npos);
        if (faded && k > 0 && hero->x > 2400) break;
    }
    EXPECT_TRUE(faded) << "the sensor before the gate; the hero stops at x " << hero->x;
    EXPECT_FALSE(told_to_see_him) << "the barrier has nothing to say once the course is done";
    EXPECT_FALSE(engine::instance_exists<game::gate_valley_4>());
}

}  // namespace
