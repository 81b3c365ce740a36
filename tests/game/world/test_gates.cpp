// Gates, doors and barriers: each gate's closed and open look from its row at creation, the
// messages and their silence during a narration, the temple candle, the gate doors, the rope
// out of the Flereghan room, the vortex and the arena walls that follow the fight flags.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/audio.hpp"
#include "engine/particles.hpp"
#include "game/game_state/game_state.hpp"
#include "game/game_state/save.hpp"
#include "game/story_front_end/narration.hpp"
#include "game/world/gates/barriers.hpp"
#include "game/world/gates/doors.hpp"
#include "game/world/gates/gates.hpp"
#include "game/world/room_controller/particles.hpp"
#include "gate_door_classes.hpp"
#include "gates_fixture.hpp"

using game::global;
namespace room = game::room;

namespace {

using gates = gates_test::env;

// ---- sealed gates ----

struct sealed_case {
    const char* cls;
    // Indexes global.gates_grid, whose open flag decides whether entering the room leaves the gate
    // standing or only its arch halves.
    game::gate_id row;
    const char* message;
    double xscale;   // of the arch halves left behind
};
// The valley gate is the mirrored one: its arch halves are expected with a horizontal scale of -1.
// The messages are compared letter for letter, so a change of wording in the game has to be made
// here as well.
const sealed_case sealed_cases[] = {
    {"gate_hollows_0", game::gate_hollows_ward, "A magic ward holds the gate shut.", 1},
    {"gate_glutton_0", game::gate_glutton_seal, "This gate was sealed by a powerful necromancer.", 1},
    {"gate_valley_3", game::gate_valley_ancient, "This gate was sealed by an ancient spell.", -1},
};

struct sealed : gates, ::testing::WithParamInterface<sealed_case> {};

// Three steps with one thing changed at a time: the hero in reach, then the same spot with a
// narration running, then no narration but a spot too far away. Each silence therefore has a
// single cause.
TEST_P(sealed, ClosedStandsSolidAndSpeaksNearTheHeroButNotDuringANarration) {
    const sealed_case& c = GetParam();
    // The row is left closed, so the gate is still there after entry. With an open row the same
    // call gives null, which the next test relies on.
    engine::instance* g = enter_with(c.cls, 1000, 800);
    ASSERT_NE(g, nullptr);
    EXPECT_FALSE(game::field_flag(*g, "open", true));
    EXPECT_TRUE(g->get_class().is_a(game::wall::static_class()));
    // The gate's box reaches 32 px left of it, the hero's 10 px right of him: 90 px apart.
    auto* h = make_hero(1000 - 32 - 10 - 90, 780);
    // The hero stands at 868 and his box ends at 878; the gate's box begins at 968, which makes
    // the gap of 90 px that is still in reach.
    step();
    EXPECT_EQ(global.global_message, c.message);
    EXPECT_EQ(global.message_steps, game::sealed_gate_message_steps);
    // Both are cleared by hand so that a nonzero counter after the next step can come from that
    // step alone.
    global.global_message.clear();
    global.message_steps = 0;
    auto* story = make<gates_test::test_narration>(0, 0, "Instances_Controllers");
    step();
    EXPECT_EQ(global.message_steps, 0);
    // The narration has to go before the hero moves, or it would still explain the silence and the
    // distance would go untested.
    engine::instance_destroy(*story);
    h->x -= 10;   // 100 px: out of reach
    step();
    EXPECT_EQ(global.message_steps, 0);
}

TEST_P(sealed, OpenLeavesBothArchHalvesAndGoes) {
    const sealed_case& c = GetParam();
    // Set before entry, because the gate reads its row as it is created and then removes itself in
    // favour of the two halves.
    global.gates_grid[c.row].open = true;
    EXPECT_EQ(enter_with(c.cls, 1000, 800), nullptr);
    const auto* front = engine::instance_find<game::gate_front>();
    const auto* back = engine::instance_find<game::gate_back>();
    ASSERT_NE(front, nullptr);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(front->x, 1000);
    EXPECT_EQ(back->y, 800);
    // The halves lie on different layers, the front among the effects and the back among the
    // walls, so swapping them fails here even though both exist.
    EXPECT_EQ(front->layer, engine::layer_get_id("Instances_Effects"));
    EXPECT_EQ(back->layer, engine::layer_get_id("Instances_Walls"));
    EXPECT_EQ(front->image_xscale, c.xscale);
    EXPECT_EQ(back->image_xscale, c.xscale);
    // The hero stands where the closed gate would have spoken to him; the arch halves left there
    // must stay silent.
    make_hero(1000, 780);
    step();
    EXPECT_EQ(global.message_steps, 0);
}

// The class name doubles as the test's name, so each case needs a class of its own, spelled with
// letters, digits and underscores as GoogleTest demands.
INSTANTIATE_TEST_SUITE_P(gates, sealed, ::testing::ValuesIn(sealed_cases),
                         [](const auto& info) { return std::string(info.param.cls); });

// The lookup the world's proof reads a standing gate's row by: every gate class and no other
// class (a plain wall or realwall is no lock).
TEST(gate_rows, EachStandingGateClassAndNoOtherShowsItsRow) {
    // Written out by hand instead of taken from the game's rows, so that a new gate class has to
    // be added here on purpose.
    const std::map<std::string, int> expected{
        {"gate_hollows_0", game::gate_hollows_ward},         {"gate_glutton_0", game::gate_glutton_seal},
        {"gate_valley_3", game::gate_valley_ancient},        {"gate_swallower_11", game::gate_swallower_rubble},
        {"gate_valley_4", game::gate_valley_barrier},        {"gate_castle_3", game::gate_castle_portcullis},
        {"illusory_wall_ac_1", game::gate_caverns_illusion}, {"illusory_wall_ch_5", game::gate_temple_illusion},
    };
    engine::class_registry::get().finalise();
    std::map<std::string, int> found;
    for (const engine::class_info* c : engine::class_registry::get().all())
        if (const int row = game::gate_row_of(*c); row >= 0) found[c->name] = row;
    // Comparing whole maps catches both directions: a gate class that lost its row and a class
    // that shows one without being listed.
    EXPECT_EQ(found, expected);
}

TEST_F(gates, ValleyGateStandsOpenOnceTheKingIsDefeatedWithoutTheKey) {
    // The gate's own row is left untouched. The king's absence alone must open it, and creating
    // the gate must write that into the grid, where later visits find it.
    global.uniques_grid[game::unique_king].present = false;
    EXPECT_EQ(enter_with("gate_valley_3", 1000, 800), nullptr);
    EXPECT_TRUE(global.gates_grid[game::gate_valley_ancient].open);
    EXPECT_EQ(engine::instance_number<game::gate_front>(), 1);
}

// ---- rubble, barrier, portcullis, caverns illusion ----

struct removed_case {
    const char* cls;
    game::gate_id row;
};
struct removed_when_open : gates, ::testing::WithParamInterface<removed_case> {};

// Both entries share one grid, so the second differs from the first in the open flag alone. Unlike
// the sealed gates, nothing is checked to remain behind.
TEST_P(removed_when_open, StandsWhileTheRowIsClosedAndIsGoneOnceItIsOpen) {
    const removed_case& c = GetParam();
    EXPECT_NE(enter_with(c.cls, 1000, 800), nullptr);
    global.gates_grid[c.row].open = true;
    EXPECT_EQ(enter_with(c.cls, 1000, 800), nullptr);
}

INSTANTIATE_TEST_SUITE_P(gates, removed_when_open,
                         ::testing::Values(removed_case{"gate_swallower_11", game::gate_swallower_rubble},
                                           removed_case{"gate_valley_4", game::gate_valley_barrier},
                                           removed_case{"gate_castle_3", game::gate_castle_portcullis},
                                           removed_case{"illusory_wall_ac_1", game::gate_caverns_illusion},
                                           removed_case{"illusory_wall_ch_5", game::gate_temple_illusion}),
                         [](const auto& info) { return std::string(info.param.cls); });

TEST_F(gates, RubbleSpeaksWithin60PxOutsideANarration) {
    enter_with("gate_swallower_11", 1000, 800);
    // The rubble's box reaches 48 px left of it.
    auto* h = make_hero(1000 - 48 - 10 - 59, 780);
    // The hero at 883 ends at 893 and the rubble begins at 952: a gap of 59 px, the last whole
    // pixel in reach.
    step();
    EXPECT_EQ(global.message_steps, game::rubble_message_steps);
    EXPECT_EQ(global.global_message, "A makeshift obstacle of rubble was blocking the upper cave.");
    global.message_steps = 0;
    // The gap is now exactly 60 px, which already counts as out of reach.
    h->x -= 1;
    step();
    EXPECT_EQ(global.message_steps, 0);
    // Back to 59 px, where the rubble spoke before, so the narration is the one thing that can
    // keep it silent.
    h->x += 1;
    make<gates_test::test_narration>(0, 0, "Instances_Controllers");
    step();
    EXPECT_EQ(global.message_steps, 0);
}

TEST_F(gates, ValleyBarrierSpeaksOnTouchEvenDuringANarrationAndEndsWithTheTutorial) {
    enter_with("gate_valley_4", 1000, 800);
    make<gates_test::test_narration>(0, 0, "Instances_Controllers");
    auto* h = make_hero(1000 - 16 - 10 - 1, 780);
    // The barrier's box begins at 984 and the hero's ends at 983. One pixel short of touching is
    // not enough, since this barrier has no reach beyond its box.
    step();
    EXPECT_EQ(global.message_steps, 0);
    // The hero's box now ends at 985 and overlaps the barrier by a pixel. The narration made above
    // is still running and must not silence it.
    h->x += 2;
    step();
    EXPECT_EQ(global.global_message, "I should see my father first.");
    EXPECT_EQ(global.message_steps, game::barrier_message_steps);

    // Moving the father's row on is enough: the next entry finds the barrier gone and its gate row
    // opened, without the test touching that row.
    global.npc_grid[game::npc_id_father_tut].phase = 7;
    EXPECT_EQ(enter_with("gate_valley_4", 1000, 800), nullptr);
    EXPECT_TRUE(global.gates_grid[game::gate_valley_barrier].open);
}

TEST_F(gates, CavernsIllusionHidesItsLayerOnlyWhenOpen) {
    enter_with("illusory_wall_ac_1", 1000, 800);
    EXPECT_TRUE(layer_shown("Tiles_Illusion"));
    global.gates_grid[game::gate_caverns_illusion].open = true;
    // The room is entered afresh, so the hidden layer comes from the open row at creation and not
    // from a change during play.
    enter_with("illusory_wall_ac_1", 1000, 800);
    EXPECT_FALSE(layer_shown("Tiles_Illusion"));
}

// ---- the temple candle ----

struct candle : gates {
    // The temple room with its particle systems made first, as the room controller does.
    void enter_temple() {
        enter(gate_room());
        // The wall holds an emitter in the room's local particle system, so that system must exist
        // before the wall is made.
        game::make_room_particles();
        wall = make<game::illusory_wall_ch_5>(800, 800, "Instances_Walls");
        light = make<game::candle_church>(300, 800, "Instances_Walls");
        // The hero shares the candle's x and stands 500 px from the illusion, so whatever happens
        // to the wall comes through the candle and not from his touching it.
        hero_at_candle = make_hero(300, 780);
    }
    // Plain pointers that do not keep their instances alive. Once the illusion has burst or
    // removed itself, ask the engine how many there are and do not read through wall.
    game::illusory_wall_ch_5* wall = nullptr;
    game::candle_church* light = nullptr;
    world_test::test_hero* hero_at_candle = nullptr;
};

TEST_F(candle, BurningHeroLightsItTheIllusionBurstsAndTheGameSavesOnce) {
    enter_temple();
    const int sys = game::particles.part_sys_local;
    ASSERT_TRUE(engine::part_emitter_exists(sys, wall->emitter));
    // Copied while the wall still exists, because the number is needed after the burst to show
    // that the emitter went with it.
    const int emitter = wall->emitter;
    step();   // touching without the Inferno does nothing
    EXPECT_FALSE(light->lit);
    EXPECT_EQ(engine::instance_number<game::illusory_wall_ch_5>(), 1);

    // A nonzero count is what makes the hero burn; his place is unchanged, so the fire is the one
    // difference from the step before.
    hero_at_candle->recall_fire_steps = 30;
    step();
    EXPECT_TRUE(light->lit);
    EXPECT_EQ(light->sprite_index, game::gate_sprite::torch_3);
    EXPECT_TRUE(global.gates_grid[game::gate_temple_illusion].open);
    EXPECT_EQ(engine::instance_number<game::illusory_wall_ch_5>(), 0);
    EXPECT_FALSE(engine::part_emitter_exists(sys, emitter));
    // At least the burst, not exactly it, which leaves room for other particles in the same
    // system.
    EXPECT_GE(engine::part_particles_count(sys), game::temple_dust_burst);
    EXPECT_FALSE(layer_shown("Tiles_Illusion_0"));
    EXPECT_FALSE(layer_shown("Tiles_Illusion_1"));
    ASSERT_TRUE(saved());

    // The save holds the open row.
    global.gates_grid[game::gate_temple_illusion].open = false;
    // The flag was cleared in memory just before, so finding it open again proves that it was
    // written to the save after the candle had opened it.
    game::loadgame();
    EXPECT_TRUE(global.gates_grid[game::gate_temple_illusion].open);

    // With the file gone, a second save would create it anew. The further steps run with the
    // candle already lit and must not do so.
    std::filesystem::remove(save_dir / "save");
    step(3);
    EXPECT_FALSE(saved());
}

// No step is run here: the lit candle, the missing wall and the hidden layers must all be in place
// from creation alone.
TEST_F(candle, EnteringWithTheRowOpenHidesTheIllusionWithoutBurstOrSave) {
    global.gates_grid[game::gate_temple_illusion].open = true;
    enter_temple();
    EXPECT_TRUE(light->lit);
    EXPECT_EQ(light->sprite_index, game::gate_sprite::torch_3);
    EXPECT_EQ(engine::instance_number<game::illusory_wall_ch_5>(), 0);
    EXPECT_EQ(engine::part_particles_count(game::particles.part_sys_local), 0);
    EXPECT_FALSE(layer_shown("Tiles_Illusion_0"));
    EXPECT_FALSE(layer_shown("Tiles_Illusion_1"));
    EXPECT_FALSE(saved());
}

// Leaving destroys the illusion while its row is still closed. That removal must not be taken for
// the burst, which would save the game.
TEST_F(candle, LeavingTheRoomEndsTheIllusionQuietly) {
    enter_temple();
    enter(gate_room());
    EXPECT_FALSE(saved());
}

// ---- gate doors ----

using world_test::door_case;
using world_test::door_cases;
struct door : gates, ::testing::WithParamInterface<door_case> {};

TEST_P(door, ShowsAndOffersItsPromptOnlyWhileOpenAndLeadsToItsTarget) {
    const game::door_row& d = game::gate_doors[GetParam().id];
    // A door marked always_open has no shut state, so the first half is skipped and its row number
    // is never used as an index.
    if (d.row != game::always_open) {
        engine::instance* closed = enter_with(GetParam().cls, 1000, 800);
        ASSERT_NE(closed, nullptr);
        // A shut door stays in the room unseen, unlike the gates above, which are gone or standing
        // according to their row.
        EXPECT_EQ(closed->image_alpha, 0);
        // The hero stands in the middle of the door with the key pressed, so nothing but the
        // closed row can hold him back.
        make_hero(1000, 780)->key_interact = 1;
        step();
        EXPECT_FALSE(game::field_flag(*closed, "show_prompt", true));
        EXPECT_FALSE(global.room_transition);
        global.gates_grid[d.row].open = true;
    }
    engine::instance* g = enter_with(GetParam().cls, 1000, 800);
    EXPECT_EQ(g->image_alpha, 1);
    // The door's box reaches 32 px left of it: the hero at exactly 16 px has no prompt.
    auto* h = make_hero(1000 - 32 - 10 - 16, 780);
    h->key_interact = 1;
    step();
    EXPECT_FALSE(game::field_flag(*g, "show_prompt", true));
    EXPECT_FALSE(global.room_transition);
    // The gap shrinks from 16 to 15 px, which is within reach. The key is still pressed, so prompt
    // and passage are both expected from the same step.
    h->x += 1;
    step();
    EXPECT_TRUE(game::field_flag(*g, "show_prompt"));
    EXPECT_TRUE(drew_glyph_at(1000, 800 - game::gate_door_glyph_rise));
    EXPECT_TRUE(global.room_transition);
    EXPECT_EQ(global.goto_room, d.target);
    EXPECT_EQ(global.player_x, d.arrive_x);
    EXPECT_EQ(global.player_y, d.arrive_y);
}

INSTANTIATE_TEST_SUITE_P(gates, door, ::testing::ValuesIn(door_cases),
                         [](const auto& info) { return std::string(info.param.cls); });

// Its look runs opposite to the other gate doors: drawn while shut, invisible once open. Its
// message also comes during a narration, which silences the sealed gates.
TEST_F(gates, DungeonGateIsSeenAndSpeaksWhileShutAndIsADoorOnceOpen) {
    auto* g = enter_with("gate_castle_13", 1000, 800);
    EXPECT_EQ(g->image_alpha, 1);
    make<gates_test::test_narration>(0, 0, "Instances_Controllers");
    auto* h = make_hero(1000 - 32 - 10 - 63, 780);
    h->key_interact = 1;
    // The hero at 895 ends at 905 and the gate begins at 968, so he hears the message from 63 px
    // away.
    step();
    EXPECT_EQ(global.global_message, "The gate needed a rusty key to open.");
    EXPECT_EQ(global.message_steps, game::dungeon_gate_message_steps);
    // Now he stands inside the gate with the key still pressed, which shows that the closed row
    // stops him and not the distance.
    h->x = 1000;
    step();
    EXPECT_FALSE(global.room_transition);

    global.gates_grid[game::gate_castle_dungeon].open = true;
    // Reset so that the zero checked below means the open gate kept silent.
    global.message_steps = 0;
    g = enter_with("gate_castle_13", 1000, 800);
    EXPECT_EQ(g->image_alpha, 0);
    make_hero(1000, 780)->key_interact = 1;
    step();
    EXPECT_EQ(global.message_steps, 0);
    EXPECT_TRUE(global.room_transition);
    EXPECT_EQ(global.goto_room, room::mistower_0);
    EXPECT_EQ(global.player_x, 1520);
    EXPECT_EQ(global.player_y, 811);
}

// ---- the rope ----

TEST_F(gates, TheBeatenSlimeLeavesTheRopeThatTakesTheHeroUpWithoutInvulnerability) {
    // Marks the slime as beaten before entry. The slime is placed all the same, and entering must
    // open the rope's row and hang the rope.
    global.uniques_grid[game::unique_flereghan].present = false;
    engine::room_data r = gate_room(room::astray_caverns_10, 2000, 2000);
    // The controller is placed because the room's set-up, which hides the rope's layer, has to run
    // here. It also brings the hero, so none is made by hand.
    place(r, "Instances_Controllers", "room_controller", 0, 0);
    place(r, "Instances_Enemies", "flereghan_slime", 900, 1600);
    enter(r);
    EXPECT_TRUE(global.gates_grid[game::gate_caverns_rope].open);
    auto* rope = engine::instance_find<game::rope_ac>();
    ASSERT_NE(rope, nullptr);
    EXPECT_EQ(rope->x, game::rope_x);
    EXPECT_EQ(rope->y, game::rope_y);
    // The room's set-up hides the rope's layer; the rope shows it again.
    EXPECT_TRUE(layer_shown("Tiles_Front_0"));
    // A few more frames make sure that the set-up does not hide the layer again after the rope has
    // shown it.
    step(3);
    EXPECT_TRUE(layer_shown("Tiles_Front_0"));

    auto* h = hero();
    ASSERT_NE(h, nullptr);
    h->x = game::rope_x;
    h->y = game::rope_y;
    // Starting from zero, any invulnerability given by the climb would show. The health of 2
    // likewise has to turn up in global.player_health afterwards.
    h->iframes = 0;
    h->my_health = 2;
    // First a step without the key: being at the rope brings the prompt but must not start the
    // climb.
    step();
    EXPECT_TRUE(rope->show_prompt);
    EXPECT_TRUE(drew_glyph_at(game::rope_x, game::rope_y - game::rope_glyph_rise));
    EXPECT_FALSE(global.room_transition);
    h->key_interact = 1;
    step();
    EXPECT_TRUE(global.room_transition);
    EXPECT_EQ(global.goto_room, room::astray_caverns_1);
    EXPECT_EQ(global.player_x, game::rope_arrive_x);
    EXPECT_EQ(global.player_y, game::rope_arrive_y);
    EXPECT_EQ(global.player_health, 2);
    EXPECT_EQ(h->iframes, 0);
    EXPECT_FALSE(h->can_move);
}

TEST_F(gates, TheEndOfTheFlereghanStoryHangsTheRopeInItsRoom) {
    engine::room_data r = gate_room(room::astray_caverns_10, 2000, 2000);
    // The layer is hidden by hand, so that its being shown at the end is the work of the rope and
    // not the room's starting state.
    for (auto& l : r.layers)
        if (l.name == "Tiles_Front_0") l.visible = false;
    enter(r);
    game::story_removal_effects(game::story_flereghan, true);
    EXPECT_TRUE(global.gates_grid[game::gate_caverns_rope].open);
    const auto* rope = engine::instance_find<game::rope_ac>();
    ASSERT_NE(rope, nullptr);
    EXPECT_EQ(rope->x, game::rope_x);
    EXPECT_EQ(rope->layer, engine::layer_get_id("Instances_Controllers"));
    EXPECT_TRUE(layer_shown("Tiles_Front_0"));
    EXPECT_TRUE(saved());
}

TEST_F(gates, RopeOutOfReachOffersNothing) {
    enter(gate_room());
    auto* rope = game::create_rope();
    // The sum is 16 px for the rope's box, 10 for the hero's and a gap of 32, which is already too
    // far.
    auto* h = make_hero(game::rope_x + 16 + 10 + 32, game::rope_y);
    h->key_interact = 1;
    step();
    EXPECT_FALSE(rope->show_prompt);
    EXPECT_FALSE(global.room_transition);
}

// ---- the vortex ----

TEST_F(gates, VortexThrowsTheHeroIntoGoblinMountainEvenWhilePausedAndSwallowsFoes) {
    world_test::add_sound(1020, "tornado");
    // A volume other than full, so that the gain checked below proves the setting was applied to
    // the sound.
    global.volume_effects = 0.5;
    enter(gate_room());
    auto* v = make<game::gate_vortex>(1000, 800, "Instances_Walls");
    // The foe meets the vortex before there is a hero, so its removal can be told apart from the
    // throw, and it must not change the room.
    make<gates_test::test_foe>(1000, 800);
    step();
    EXPECT_EQ(engine::instance_number<gates_test::test_foe>(), 0);
    EXPECT_FALSE(global.room_transition);

    global.game_paused = true;
    make_hero(1000, 790);
    step();
    EXPECT_TRUE(global.room_transition);
    EXPECT_TRUE(engine::audio_is_playing(1020));
    EXPECT_EQ(engine::audio_sound_get_gain(1020), 0.5);
    // The destination may be any row of the table, so the test asks whether room, x and y together
    // match one row. A room from one row with the place of another would fail.
    bool known = false;
    for (const game::vortex_destination& d : game::vortex_destinations)
        known = known || (d.room == global.goto_room && d.x == global.player_x && d.y == global.player_y);
    EXPECT_TRUE(known);

    // Frames 0 to 3 once, then 4 to 8 for ever.
    for (int k = 0; k < 200; ++k) {
        step();
        // The image index moves in fractions: while the last frame shows it lies between
        // vortex_loop_end and one more, hence the added 1. The game is still paused, and the loop
        // runs on regardless.
        EXPECT_LE(v->image_index, game::vortex_loop_end + 1);
        if (k > 40) EXPECT_GE(v->image_index, game::vortex_loop_from);
    }
}

// ---- arena walls ----

TEST_F(gates, ForcewallLoopsWhileTheBossFightsHoldsWhilePausedAndPlaysOutAfter) {
    enter(gate_room());
    // Raised before the wall is made, since the wall plays itself out once this flag is down.
    global.boss = true;
    auto* w = make<game::forcewall>(600, 800, "Instances_Effects");
    // Looks the wall up anew on each call, because w must not be read once the wall has removed
    // itself.
    auto standing = [] { return engine::instance_find<game::forcewall>(); };
    // The hero is made far off and tested as if he stood at the wall, which shows that it is solid
    // without moving him into it.
    EXPECT_TRUE(engine::place_meeting<game::wall>(*make_hero(100, 100), 600, 780));
    for (int k = 0; k < 100; ++k) {
        step();
        ASSERT_LE(w->image_index, game::arena_loop_end + 1);
    }
    global.game_paused = true;
    const double held = w->image_index;
    step(10);
    EXPECT_EQ(w->image_index, held);
    global.game_paused = false;
    global.boss = false;
    bool reached_last = false;
    EXPECT_TRUE(step_until(60, [&] {
        // Noted during the wait, because the wall is gone by its end. A wall that vanished without
        // playing its last frames would leave this false.
        if (standing() && standing()->image_index >= game::arena_last) reached_last = true;
        return !standing();
    }));
    EXPECT_TRUE(reached_last);
}

TEST_F(gates, MirrorwallFollowsTheMirrorFightAndGankwallNeverStops) {
    enter(gate_room());
    global.boss = true;   // not the mirror's flag
    make<game::mirrorwall>(240, 768, "Instances_Effects");
    auto* g = make<game::gankwall>(584, 832, "Instances_Effects");
    // The boss flag is up all this time, so a mirror wall that followed the wrong flag would still
    // stand after 60 steps.
    EXPECT_TRUE(step_until(60, [] { return !engine::instance_exists<game::mirrorwall>(); }));

    // The first wall is gone, so the flag is raised before a new one is made.
    global.mirror_fight = true;
    make<game::mirrorwall>(240, 768, "Instances_Effects");
    step(100);
    EXPECT_TRUE(engine::instance_exists<game::mirrorwall>());
    global.game_paused = true;
    // Pause is on and the boss flag is down, either of which would stop or end a forcewall; the
    // gankwall must go on moving.
    global.boss = false;
    const double before = g->image_index;
    step(3);
    // Unequal and not greater, because the loop may jump back to an earlier frame within these
    // steps.
    EXPECT_NE(g->image_index, before);
    for (int k = 0; k < 100; ++k) {
        step();
        ASSERT_LE(g->image_index, game::arena_loop_end + 1);
    }
    EXPECT_TRUE(engine::instance_exists<game::gankwall>());
}

}  // namespace
