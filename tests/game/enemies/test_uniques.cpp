// The story foes: presence tests, death latches and what their removal starts, the wolf's
// stretch and camera scene, the slime's leash, the hollows mage's bolt, the lackeys and the
// eyesors' mutual narration.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "roster_fixture.hpp"
#include "game/camera_overlay/camera.hpp"
#include "game/enemies/roster/skirmish_foes.hpp"
#include "game/enemies/effects/shields.hpp"
#include "game/enemies/effects/visual_effects.hpp"
#include "game/enemies/uniques/unique_foes.hpp"
#include "game/game_state/platform_services.hpp"
#include "game/game_state/save.hpp"
#include "game/story_front_end/narration.hpp"

namespace {

using roster_test::foe_world;
using game::global;

// Fixture shared by the tests below. It joins the test base with foe_world, whose helpers create
// foes, heroes and blows and step the game. Its constructor body runs after foe_world's, so the
// texts it puts into the global record are there before a test creates its first foe.
struct uniques : ::testing::Test, foe_world {
    uniques() {
        // Each listed page holds its own number as text, so slot 54 reads "page 54" and a test can
        // tell from narrative_array which page a defeat added.
        for (int page : {3, 8, 12, 25, 26, 54, 65})
            global.narrative_reference_array[static_cast<std::size_t>(page)] = "page " + std::to_string(page);
        global.ability_reference_array[9] = "the plunge";
    }
    // Tests for the file alone, not its contents. A test that cares what was written goes on to
    // load_into_fresh_record.
    bool saved() const { return std::filesystem::exists(save_dir / game::save_file_name); }
    // What the save file holds, read back into a fresh record.
    static void load_into_fresh_record() {
        // The reset has to come first. Without it, values still in memory from the defeat would
        // satisfy the checks even if the save had missed them. It also clears the reference pages,
        // so a page found afterwards can have come from the file alone.
        global = game::game_state{};
        game::loadgame();
    }
    // Compares whole strings and ignores position and repeats, so a page added twice would still
    // pass.
    static bool holds(const std::vector<std::string>& pages, const std::string& text) {
        return std::find(pages.begin(), pages.end(), text) != pages.end();
    }
    // The foe on the frame of its death that the latch waits for.
    void dying_at(game::enemy& e, double frame) {
        // Health is zeroed directly, with no blow struck, and the animation is put on the wanted
        // frame before one step runs. The frame that counts differs by foe: the tests use 7.5 for
        // the wolf, 14 for the spongers assassin, 12 for the mages and 8 for an eyesor.
        e.my_health = 0;
        e.image_index = frame;
        step();
    }
    // Changes room while the foe still exists, to show what a defeat keeps when the death
    // animation never gets to finish.
    void end_room() { engine::rt().start_room(room(901, "next_room")); }
};

// ---- Presence ----

struct presence_case {
    // Becomes part of the test's name, so it must be unique in the list and hold nothing but
    // letters, digits and underscores.
    const char* name;
    const char* cls;
    // A plain function pointer, which is why the cases can pass named functions or lambdas without
    // captures. It runs before the foe is created.
    void (*story)();
    bool present;
};

struct presence : uniques, ::testing::WithParamInterface<presence_case> {};

// The story state must be set before foe() is called, because presence is settled at creation and
// a foe that removes itself comes back as null. The extra step gives a delayed narration or save
// the chance to show up before the checks that there is none.
TEST_P(presence, a_foe_the_story_has_dealt_with_removes_itself_without_a_trace) {
    const presence_case& c = GetParam();
    c.story();
    game::enemy* e = foe(c.cls);
    EXPECT_EQ(e != nullptr, c.present);
    step();
    EXPECT_EQ(engine::instance_number<game::narration>(), 0);
    EXPECT_TRUE(global.narrative_array.empty());
    EXPECT_FALSE(saved());
}

void no_story() {}
void koltedaz(int phase) { global.npc_grid[game::npc_id_koltedaz].phase = phase; }
// Clears the flag that a defeat clears, so a foe created afterwards meets the record of a fight
// already won.
void gone(game::unique_id row) { global.uniques_grid[row].present = false; }

INSTANTIATE_TEST_SUITE_P(
    stories, presence,
    ::testing::Values(
        presence_case{"wolf_present", "big_bad_wolf", no_story, true},
        presence_case{"wolf_beaten", "big_bad_wolf", [] { gone(game::unique_big_bad_wolf); }, false},
        presence_case{"hollows_mage_beaten", "mage_black_hollows_0", [] { gone(game::unique_mage_black_hollows_0); },
                      false},
        presence_case{"caverns_mage_beaten", "mage_blue_caverns", [] { gone(game::unique_mage_blue_caverns); }, false},
        presence_case{"spongers_assassin_present", "assassin_spongers", no_story, true},
        presence_case{"spongers_assassin_beaten", "assassin_spongers", [] { gone(game::unique_assassin_spongers); },
                      false},
        presence_case{"spongers_assassin_after_the_plunge", "assassin_spongers",
                      [] { global.abilities_grid[game::ability_plunge].owned = true; }, false},
        presence_case{"swallowers_assassin_with_the_bounty", "assassin_swallowers", [] { koltedaz(1); }, true},
        presence_case{"swallowers_assassin_without_the_bounty", "assassin_swallowers", [] { koltedaz(0); }, false},
        presence_case{"swallowers_assassin_beaten_cowl_held", "assassin_swallowers",
                      [] {
                          // The cowl counts as already in hand here. The case where it is still
                          // owed has its own test below.
                          koltedaz(1);
                          gone(game::unique_assassin_swallowers);
                          global.inventory_grid[game::item_purple_cowl].held = true;
                      },
                      false},
        presence_case{"eyesor_graves_gone", "eyesor_graves", [] { gone(game::unique_eyesor_graves); }, false},
        presence_case{"eyesor_glutton_gone", "eyesor_glutton", [] { gone(game::unique_eyesor_glutton); }, false},
        presence_case{"lackey_always", "mage_blue_puppeteer", no_story, true}),
    [](const ::testing::TestParamInfo<presence_case>& i) { return std::string(i.param.name); });

TEST_F(uniques, the_elarisad_mage_is_there_exactly_while_koltedaz_waits_for_it) {
    // The presence row is tried both ways to show that it has no say for this mage: of the 18
    // combinations, the two with phase 5 have it present, whether its row is true or false.
    for (bool row : {true, false}) {
        global.uniques_grid[game::unique_mage_black_elarisad].present = row;
        for (int phase = 0; phase <= 8; ++phase) {
            koltedaz(phase);
            EXPECT_EQ(foe("mage_black_elarisad") != nullptr, phase == 5) << "phase " << phase << " row " << row;
        }
    }
}

TEST_F(uniques, the_beaten_slime_leaves_the_rope_open) {
    // The slime is absent, yet creating it must still open the rope gate, so the way stays
    // passable in a record where it was beaten. The gate is set in memory without writing a save.
    gone(game::unique_flereghan);
    EXPECT_EQ(foe("flereghan_slime"), nullptr);
    EXPECT_TRUE(global.gates_grid[game::gate_caverns_rope].open);
    EXPECT_FALSE(saved());
}

TEST_F(uniques, an_absent_swallowers_assassin_still_owes_the_cowl_while_the_bounty_stands) {
    koltedaz(1);
    gone(game::unique_assassin_swallowers);
    const engine::class_info& cls = game::assassin_swallowers::static_class();
    // Created through the runtime instead of foe(), which would return null for a foe that removes
    // itself. The pointer is needed to read load_item after the removal.
    auto* a = static_cast<game::assassin_swallowers*>(runtime.create(cls, 300, 500, runtime.layer_for("Instances_Enemies")));
    // The cast reaches the engine's alive() function, which the foe's own field of the same name
    // hides.
    EXPECT_FALSE(static_cast<engine::instance*>(a)->alive()) << "the instance is gone; its `alive` field says why";
    EXPECT_TRUE(a->load_item) << "its removal drops the cowl where it was placed";
}

// ---- Death latches ----

TEST_F(uniques, the_wolf_saves_and_awards_at_its_defeat_even_when_the_room_ends_first) {
    auto* w = foe_of<game::big_bad_wolf>();
    // Frame 7 must leave the wolf's row untouched and 7.5 must clear it, so a latch that included
    // its lower bound would fail here.
    dying_at(*w, 7);   // the window is open on both ends
    EXPECT_TRUE(global.uniques_grid[game::unique_big_bad_wolf].present);
    dying_at(*w, 7.5);
    EXPECT_FALSE(global.uniques_grid[game::unique_big_bad_wolf].present);
    EXPECT_EQ(global.npc_grid[game::npc_id_eli].phase, 3);
    EXPECT_EQ(global.npc_grid[game::npc_id_voolts].phase, 3);
    EXPECT_EQ(global.npc_grid[game::npc_id_kapendice].phase, 7);
    EXPECT_TRUE(w->make_save);
    // The test never destroys the wolf. Once make_save is raised, the room change must be enough
    // for the achievement and the save file to exist.
    end_room();
    EXPECT_TRUE(game::current_achievement_store().is_achieved("ACHIEVEMENT_WOLF"));
    load_into_fresh_record();
    EXPECT_FALSE(global.uniques_grid[game::unique_big_bad_wolf].present);
    EXPECT_EQ(global.npc_grid[game::npc_id_kapendice].phase, 7);
    EXPECT_TRUE(holds(global.narrative_array, "page 54"));
}

TEST_F(uniques, leaving_before_the_latch_keeps_the_foe) {
    auto* w = foe_of<game::big_bad_wolf>(300);
    auto* m = foe_of<game::mage_black_hollows_0>(600);
    // Both foes are at zero health but short of their latches: the wolf at 5 where 7.5 counts, the
    // mage at 11.5 where 12 does. Leaving now must change no row, open no gate and write no file.
    dying_at(*w, 5);
    m->my_health = 0;
    m->image_index = 11.5;
    step();
    end_room();
    EXPECT_TRUE(global.uniques_grid[game::unique_big_bad_wolf].present);
    EXPECT_TRUE(global.uniques_grid[game::unique_mage_black_hollows_0].present);
    EXPECT_FALSE(global.gates_grid[game::gate_hollows_ward].open);
    EXPECT_FALSE(saved());
    EXPECT_EQ(engine::instance_number<game::narration>(), 0);
}

TEST_F(uniques, the_spongers_assassin_saves_its_pages_with_the_plunge) {
    game::player* h = hero(900, 400);
    h->have_plunge = false;
    auto* a = foe_of<game::assassin_spongers>();
    EXPECT_DOUBLE_EQ(a->my_health, 30);
    dying_at(*a, 14);
    EXPECT_TRUE(h->have_plunge);
    EXPECT_TRUE(a->load_narration);
    // The latch merely raises load_narration; the narration itself appears when the foe is
    // removed. narration_story has to be checked before the reload, which resets the whole record.
    engine::instance_destroy(*a);
    ASSERT_NE(engine::instance_find<game::narration>(), nullptr);
    EXPECT_EQ(global.narration_story, game::story_assassin);
    load_into_fresh_record();
    EXPECT_TRUE(global.abilities_grid[game::ability_plunge].owned);
    EXPECT_FALSE(global.uniques_grid[game::unique_assassin_spongers].present);
    EXPECT_TRUE(holds(global.narrative_array, "page 8")) << "the page reaches the save it made";
    EXPECT_TRUE(holds(global.ability_array, "the plunge"));
}

TEST_F(uniques, a_spongers_assassin_beaten_with_the_plunge_already_held_saves_nothing) {
    game::player* h = hero(900, 400);
    // Set on the hero and not in abilities_grid, because an owned plunge in the grid would keep
    // the assassin from appearing at all.
    h->have_plunge = true;
    auto* a = foe_of<game::assassin_spongers>();
    dying_at(*a, 14);
    EXPECT_FALSE(saved());
    EXPECT_TRUE(holds(global.narrative_array, "page 8"));
    EXPECT_FALSE(global.uniques_grid[game::unique_assassin_spongers].present);
}

TEST_F(uniques, the_hollows_and_caverns_mages_open_their_ways_and_tell_their_stories) {
    auto* hollows = foe_of<game::mage_black_hollows_0>(300);
    auto* caverns = foe_of<game::mage_blue_caverns>(900);
    step();
    EXPECT_EQ(hollows->pattern, 2) << "every attack it starts is the bolt";
    hollows->my_health = caverns->my_health = 0;
    // Both mages reach their latch frame in the same step, which shows that neither defeat
    // disturbs the other's gate or page.
    hollows->image_index = caverns->image_index = 12;
    step();
    EXPECT_TRUE(global.gates_grid[game::gate_hollows_ward].open);
    EXPECT_TRUE(global.gates_grid[game::gate_caverns_illusion].open);
    EXPECT_TRUE(holds(global.narrative_array, "page 3"));
    EXPECT_TRUE(holds(global.narrative_array, "page 12"));
    EXPECT_FALSE(saved()) << "their writes wait for the next save";
    // The mages are removed one at a time because narration_story holds a single value: the second
    // removal overwrites story_mage_black with story_mage_blue, while both narration instances
    // remain.
    engine::instance_destroy(*hollows);
    EXPECT_EQ(global.narration_story, game::story_mage_black);
    engine::instance_destroy(*caverns);
    EXPECT_EQ(global.narration_story, game::story_mage_blue);
    EXPECT_EQ(engine::instance_number<game::narration>(), 2);
}

TEST_F(uniques, the_elarisad_mage_moves_koltedaz_on_and_saves) {
    // Phase 5 must be set before the mage is created, or there would be no mage. The experience
    // system is on because its health of 40 is expected at creation. The defeat then moves the
    // phase from 5 to 6.
    koltedaz(5);
    global.xp_system = true;
    auto* m = foe_of<game::mage_black_elarisad>();
    EXPECT_DOUBLE_EQ(m->my_health, 40);
    dying_at(*m, 12);
    load_into_fresh_record();
    EXPECT_EQ(global.npc_grid[game::npc_id_koltedaz].phase, 6);
    EXPECT_FALSE(global.uniques_grid[game::unique_mage_black_elarisad].present);
    EXPECT_TRUE(holds(global.narrative_array, "page 65"));
}

// ---- The wolf ----

struct wolf_stretch_case {
    const char* name;
    double x;
    bool flees;
};
struct wolf_stretch : uniques, ::testing::WithParamInterface<wolf_stretch_case> {};

TEST_P(wolf_stretch, flees_inside_700_to_2167_and_fights_outside) {
    auto* w = foe_of<game::big_bad_wolf>(GetParam().x);
    // Starts from the opposite of the expected value, so a step that left coward alone would fail.
    // Both ends belong to the stretch: 700 and 2167 flee, 699.5 and 2167.5 do not.
    w->coward = !GetParam().flees;
    step();
    EXPECT_EQ(w->coward, GetParam().flees);
}

INSTANTIATE_TEST_SUITE_P(xs, wolf_stretch,
                         ::testing::Values(wolf_stretch_case{"x_699_5", 699.5, false},
                                           wolf_stretch_case{"x_700", 700, true},
                                           wolf_stretch_case{"x_2167", 2167, true},
                                           wolf_stretch_case{"x_2167_5", 2167.5, false}),
                         [](const ::testing::TestParamInfo<wolf_stretch_case>& i) { return std::string(i.param.name); });

TEST_F(uniques, the_wolf_has_its_health_by_the_experience_system_in_every_cycle) {
    // A new wolf is created after each change of the settings, since health is fixed at creation.
    // It is 24 without the experience system and 50 with it, and the cycle adds nothing.
    for (int cycle : {1, 3, 8}) {
        global.ng_cycle = cycle;
        global.xp_system = false;
        EXPECT_DOUBLE_EQ(foe("big_bad_wolf")->my_health, 24);
        global.xp_system = true;
        EXPECT_DOUBLE_EQ(foe("big_bad_wolf")->my_health, 50);
    }
}

// Their own full health replaces the kind's and its New Game+ bonus, with the experience
// system on or off; the Elarisad mage's own health waits for the experience system.
TEST_F(uniques, the_elarisad_mage_and_the_lackeys_have_their_own_full_health_in_every_cycle) {
    koltedaz(5);
    for (int cycle : {1, 3}) {
        for (bool xp : {false, true}) {
            SCOPED_TRACE(testing::Message() << "cycle " << cycle << (xp ? ", experience on" : ", experience off"));
            global.ng_cycle = cycle;
            global.xp_system = xp;
            const game::enemy* mage = foe("mage_black_elarisad");
            ASSERT_NE(mage, nullptr);
            EXPECT_DOUBLE_EQ(mage->my_health_max, 40);
            if (xp) EXPECT_DOUBLE_EQ(mage->my_health, 40);
            const game::enemy* lackey = foe("mage_blue_puppeteer");
            EXPECT_DOUBLE_EQ(lackey->my_health, 10);
            EXPECT_DOUBLE_EQ(lackey->my_health_max, 10);
        }
    }
}

TEST_F(uniques, the_first_sight_of_the_wolf_is_a_100_frame_camera_scene) {
    // The wolf at 300 and the hero at 1000 are 700 px apart, which must not start the chase. At
    // 349 px it starts.
    auto* w = foe_of<game::big_bad_wolf>(300);
    auto* pack = foe_of<game::wolf_brown>(1200);
    game::player* h = hero(1000, 450);
    step(2);
    auto* cam = engine::instance_find<game::camera>();
    ASSERT_NE(cam, nullptr);
    EXPECT_FALSE(w->trigger_chase);
    put_beside(*h, *w, 349, 0);
    int scene = 0;
    // 120 passes leave 20 after the 100-frame scene, enough to see the camera return to the hero.
    // The pack wolf is made aware again on every pass, so finding it unaware proves that the scene
    // calms it on each of its frames and not just at the start.
    for (int k = 0; k < 120; ++k) {
        pack->aware = true;
        if (k == 50) {
            global.game_paused = true;   // paused frames are not counted
            // These five steps lie outside the count in scene. If the wolf's own counter ran on
            // through the pause, the loop would see 95 scene frames instead of 100.
            step(5);
            global.game_paused = false;
            pack->aware = true;
        }
        step();
        if (cam->following.resolve() == w) {
            ++scene;
            EXPECT_FALSE(pack->aware);
        }
        h->x = w->x + 2000;   // out of sight again: the scene runs on regardless
    }
    EXPECT_TRUE(w->trigger_chase);
    EXPECT_EQ(scene, 100);
    EXPECT_EQ(w->cutscene_steps, 0);
    EXPECT_EQ(cam->following.resolve(), h) << "afterwards the camera goes back to the hero";
}

// ---- Slime, lackeys ----

TEST_F(uniques, the_slime_stops_sideways_more_than_200_px_from_its_spawn_point) {
    auto* s = foe_of<game::flereghan_slime>(300);
    // The leash has no pause test; paused, the ground step neither moves the slime nor sets
    // its speed, so only the leash can stop it.
    global.game_paused = true;
    // The slime was created at x 300, so the three positions are 200, 216 and 217.5 px away. At
    // 216 it still keeps its speed, so the 200 px of the leash are not simply the difference in x.
    // Setting the same sprite on each pass gives the positions equal terms, and the speed is
    // renewed because a stop zeroes it.
    for (auto [x, stops] : {std::pair{500.0, false}, std::pair{516.0, false}, std::pair{517.5, true}}) {
        s->x = x;
        s->h_speed = 1.5;
        s->sprite_index = roster_test::spr_foe_box;   // the draw step gives it the slime's own sprite
        step();
        EXPECT_EQ(s->h_speed == 0, stops) << "x " << x;
    }
}

TEST_F(uniques, a_lackey_stands_passive_and_sends_a_mote_every_10_frames) {
    auto* l = foe_of<game::mage_blue_puppeteer>();
    EXPECT_DOUBLE_EQ(l->my_health, 10);
    // Paused, the motes stay where they are made, so they can be counted.
    global.game_paused = true;
    // Nine frames give no mote, the tenth gives the first and the twentieth the second, so the
    // count starts at creation and restarts after each mote.
    step(9);
    EXPECT_EQ(engine::instance_number<game::effect_levibuff>(), 0);
    step();
    EXPECT_EQ(engine::instance_number<game::effect_levibuff>(), 1);
    step(10);
    EXPECT_EQ(engine::instance_number<game::effect_levibuff>(), 2);
    // Alerted and due to attack at once, the lackey must drop both within one step: awareness is
    // cleared and the attack countdown goes back to its maximum, so it never gets to strike.
    l->aware = true;
    l->steps_until_attack = 0;
    step();
    EXPECT_FALSE(l->aware);
    EXPECT_EQ(l->steps_until_attack, l->steps_until_attack_max);
    // Without the Puppeteer in the room a mote has nowhere to go.
    global.game_paused = false;
    step();
    EXPECT_EQ(engine::instance_number<game::effect_levibuff>(), 0);
}

// The Puppeteer is found by its kind; each fallen lackey counts off, and the last one ends its
// levitation and gives it 250 frames before the next.
TEST_F(uniques, fallen_lackeys_count_off_on_the_puppeteer_and_the_last_ends_its_levitation) {
    // A plain enemy is enough here, since the lackeys look for kind_puppeteer in my_index and not
    // for a class. The count starts at 2 to match the two lackeys made below.
    auto* boss = make<game::enemy>(900, 500);
    boss->my_index = game::kind_puppeteer;
    boss->phase = 1;
    boss->lackeys = 2;
    boss->levitated = true;
    auto* a = foe_of<game::mage_blue_puppeteer>(300);
    auto* b = foe_of<game::mage_blue_puppeteer>(400);
    make<game::effect_levitation>(900, 500, "Instances_Effects");
    step();
    // The effects of a removal are checked without another step, so they must happen inside the
    // destroy call. Going from 2 to 1 leaves the levitation alone; going from 1 to 0 ends it and
    // removes its effect.
    engine::instance_destroy(*a);
    EXPECT_EQ(boss->lackeys, 1);
    EXPECT_TRUE(boss->levitated);
    engine::instance_destroy(*b);
    EXPECT_EQ(boss->lackeys, 0);
    EXPECT_FALSE(boss->levitated);
    EXPECT_EQ(boss->steps_till_levitate, 250);
    EXPECT_EQ(engine::instance_number<game::effect_levitation>(), 0);
}

// ---- Eyesors ----

TEST_F(uniques, striking_the_second_eyesor_met_tells_one_story_for_two_blows) {
    game::player* h = hero(1200, 400);
    // With the glutton's row cleared, the graves eyesor is the second one met, which is the
    // condition for the story.
    gone(game::unique_eyesor_glutton);
    auto* e = foe_of<game::eyesor_graves>();
    // The blows are kept as handles because the story destroys both hitboxes, and a handle can
    // still be asked whether its instance exists. Both land in the same step, so one narration
    // shows that the second blow does not start another.
    const engine::handle<game::hitbox_sword_1> first = blow_on(*e);
    const engine::handle<game::hitbox_sword_1> second = blow_on(*e);
    step();
    EXPECT_EQ(engine::instance_number<game::narration>(), 1);
    EXPECT_EQ(global.narration_story, game::story_eyesor_graves);
    EXPECT_EQ(h->iframes, 200);
    EXPECT_FALSE(engine::instance_exists(first));
    EXPECT_FALSE(engine::instance_exists(second));
}

TEST_F(uniques, an_eyesor_struck_while_the_other_lives_tells_nothing) {
    auto* e = foe_of<game::eyesor_glutton>();
    // Invulnerable, so the parent's handler neither spends the blow nor ends the eyesor: only
    // the story may remove the hitbox.
    e->aware = true;
    e->iframes = 30;
    const engine::handle<game::hitbox_sword_1> b = blow_on(*e);
    step();
    EXPECT_EQ(engine::instance_number<game::narration>(), 0);
    EXPECT_TRUE(engine::instance_exists(b));
    // The same hitbox is still touching the eyesor, so clearing the other eyesor's row is all that
    // changes between the two steps. The story must now start and take the blow with it.
    gone(game::unique_eyesor_graves);
    step();
    EXPECT_EQ(engine::instance_number<game::narration>(), 1);
    EXPECT_EQ(global.narration_story, game::story_eyesor_glutton);
    EXPECT_FALSE(engine::instance_exists(b));
}

TEST_F(uniques, an_eyesor_defeated_spares_the_hero_saves_and_stops_its_horror) {
    game::player* h = hero(1200, 400);
    auto* e = foe_of<game::eyesor_graves>();
    // Just alerted: the ground step would forget a hero this far off at once.
    e->aware = true;
    e->steps_until_aware = 0;
    step();
    EXPECT_TRUE(playing("amb_horror_0"));
    // The latch gives the hero 60 invulnerable frames, against 200 when the story is told by a
    // blow.
    dying_at(*e, 8);
    EXPECT_EQ(h->iframes, 60);
    EXPECT_FALSE(global.uniques_grid[game::unique_eyesor_graves].present);
    // The horror sound is checked once the eyesor has been removed, and the save is read back
    // after that, so the file must hold both the page and the cleared row.
    engine::instance_destroy(*e);
    EXPECT_FALSE(playing("amb_horror_0"));
    load_into_fresh_record();
    EXPECT_TRUE(holds(global.narrative_array, "page 25"));
    EXPECT_FALSE(global.uniques_grid[game::unique_eyesor_graves].present);
}

TEST_F(uniques, the_glutton_eyesor_ending_moves_eats_the_rats_on_from_3_or_4) {
    // Phases 3 and 4 both lead to 5, while 2 and 6 stay as they are, so a character who is not yet
    // there or already past is not moved.
    for (auto [before, after] : {std::pair{2, 2}, std::pair{3, 5}, std::pair{4, 5}, std::pair{6, 6}}) {
        global.npc_grid[game::npc_id_eatstherats].phase = before;
        // Destroyed at full health with no death frame, so the removal alone moves the phase. The
        // eyesor's row stays set, which lets the next pass create another one.
        engine::instance_destroy(*foe("eyesor_glutton"));
        EXPECT_EQ(global.npc_grid[game::npc_id_eatstherats].phase, after) << "from " << before;
    }
}

}  // namespace
