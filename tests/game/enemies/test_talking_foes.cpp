// The four talking foes: their conversations and words, the minotaur's yielding and sparing
// talk, the cultist's greeting and key, the kobolds' home (calm, cowards, the rubble gate, the
// feather), and the talk start's page and one-start-per-step rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/queries.hpp"
#include "foe_fixture.hpp"
#include "game/camera_overlay/camera.hpp"
#include "game/enemies/uniques/talking_foes.hpp"
#include "game/game_state/platform_services.hpp"
#include "game/game_state/room_ids.hpp"
#include "game/game_state/save.hpp"
#include "game/game_state/tables.hpp"
#include "game/game_state/texts.hpp"
#include "game/player/hitboxes.hpp"
#include "game/story_front_end/narration.hpp"
#include "game/world/items_portals/key_items.hpp"

namespace {

namespace fs = std::filesystem;
using game::global;

// Counts the awards; never answers that one is held, so each award reaches it.
class counting_store final : public game::achievement_store {
public:
    int marks = 0;
    bool initialised() override { return true; }
    bool user_logged_on() override { return true; }
    bool stats_received() override { return true; }
    bool is_achieved(std::string_view) override { return false; }
    void mark_achieved(std::string_view) override { ++marks; }
    void run_callbacks() override {}
};

struct talk_world : foe_test::foe_world {
    counting_store store;
    explicit talk_world(int room_id = game::room::swallower_10) {
        game::set_data_dir(REDCAPE_SOURCE_DIR "/data");
        game::build_journal_tables(global);
        // The global store points into this object, which is why the destructor clears it; left
        // set, it would dangle once the world is gone.
        game::set_achievement_store(&store);
        enter(room(room_id, "talk_room", 4096, 1024));
        step();
        block(0, foe_test::floor_top, 4000, 64);
        // Entering the room may already have made a hero. He is reused, so the world does not get
        // a second one.
        if (!engine::instance_find<game::player>()) p = hero(100, foe_test::floor_top);
        else p = engine::instance_find<game::player>();
        step();
    }
    ~talk_world() { game::set_achievement_store(nullptr); }

    // A foe of class `cls` standing `gap` px from the hero's box; null when it removed itself.
    game::enemy* foe(const std::string& cls, double gap) {
        const engine::class_info* c = engine::class_registry::get().find(cls);
        EXPECT_NE(c, nullptr) << cls;
        if (!c) return nullptr;
        // Creation runs at x 1200 and the foe is moved to its gap only afterwards, so what it
        // decides while being created does not depend on the gap asked for.
        engine::instance* i = runtime.create(*c, 1200, foe_test::floor_top, runtime.layer_for("Instances_Enemies"));
        if (!i || !i->alive()) return nullptr;
        auto* e = i->as<game::enemy>();
        place(*e, gap);
        return e;
    }
    // Shifts the foe by what the gap lacks: at a measured 700 px, asking for 58 adds -642 to x. It
    // counts on the foe standing to the hero's right, where a larger x means a larger gap.
    void place(game::enemy& e, double gap) { e.x += gap - engine::box_gap(e.bbox(), p->bbox()); }
    // True for exactly one copy, so a page added twice fails as well as one left out.
    bool holds_page(int page) const {
        const std::string& text = global.narrative_reference_array[static_cast<std::size_t>(page)];
        return std::count(global.narrative_array.begin(), global.narrative_array.end(), text) == 1;
    }
    bool saved() const { return fs::exists(save_dir / game::save_file_name); }
    // Ends the running talk and lets the runner's alarm advance the phase.
    void end_talk() {
        finish_conversation();
        step(11);
    }
};

// ---- The conversations ----

TEST(talkers_table, the_rows_hold_the_counts_speakers_and_flags_of_each_character) {
    struct row_case {
        game::enemy_kind kind;
        int phase;
        std::size_t lines;
        bool advance, hostile;
    };
    const row_case cases[] = {
        {game::kind_minotaur, 0, 1, false, false},    {game::kind_minotaur, 1, 54, true, false},
        {game::kind_minotaur, 2, 1, false, false},    {game::kind_cultist_grey, 0, 25, true, true},
        {game::kind_cultist_grey, 1, 1, false, true}, {game::kind_cultist_grey, 2, 4, true, false},
        {game::kind_cultist_grey, 3, 1, false, false}, {game::kind_kobold, 0, 13, true, false},
        {game::kind_kobold, 1, 1, false, false},      {game::kind_ogre, 0, 35, true, false},
        {game::kind_ogre, 1, 1, false, false},        {game::kind_ogre, 2, 11, true, false},
        {game::kind_ogre, 3, 1, false, false},
    };
    const auto& set = game::talking_foe_set();
    // With the sizes equal and each listed row found below, the table can hold no extra row.
    ASSERT_EQ(set.rows.size(), std::size(cases));
    for (const row_case& c : cases) {
        const auto r = std::find_if(set.rows.begin(), set.rows.end(),
                                    [&](const auto& row) { return row.kind == c.kind && row.phase == c.phase; });
        ASSERT_NE(r, set.rows.end()) << c.kind << " " << c.phase;
        // One letter for each line of talk, S or H, so the string's length is the number of lines.
        const std::string letters = game::boss_speaker_letters(*r);
        EXPECT_EQ(letters.size(), c.lines) << c.kind << " " << c.phase;
        EXPECT_EQ(letters.find_first_not_of("SH"), std::string::npos);
        EXPECT_EQ(r->advance, c.advance);
        EXPECT_EQ(r->hostile, c.hostile);
    }
}

TEST(talkers_table, the_shipped_words_fit_every_line_and_a_broken_file_is_named) {
    game::set_data_dir(REDCAPE_SOURCE_DIR "/data");
    const auto& set = game::talking_foe_set();
    std::string error;
    ASSERT_TRUE(game::load_set_texts(set, error)) << error;
    int lines = 0;
    for (const auto& r : set.rows) {
        const auto words = game::set_talk_lines(set, r.kind, r.phase);
        ASSERT_EQ(words.size(), game::boss_speaker_letters(r).size());
        for (const std::string& w : words) {
            EXPECT_FALSE(w.empty());
            EXPECT_LE(w.size(), game::boss_line_max);
            EXPECT_NE(w.front(), '(');
        }
        lines += static_cast<int>(words.size());
    }
    // The sum of the line counts in the table test above, so a change to a row there must be
    // carried over here.
    EXPECT_EQ(lines, 149);

    const fs::path dir = fs::temp_directory_path() / "talkers_broken_text";
    fs::create_directories(dir / "text");
    std::ofstream(dir / "text" / "unique_conversations.json")
        << R"({"conversations": [{"foe": "kobold_lookout", "phase": 1, "lines": [{"speaker": "H", "text": "x"}]}]})";
    game::set_data_dir(dir);
    EXPECT_FALSE(game::load_set_texts(set, error));
    EXPECT_NE(error.find("kobold_lookout 1 line 0"), std::string::npos) << error;
    // A failed load still leaves a talk of full length: the ogre's first row keeps its 35 lines,
    // one for each speaker letter.
    const auto placeholder = game::set_talk_lines(set, game::kind_ogre, 0);
    EXPECT_EQ(placeholder.size(), 35u);
    // The data folder setting outlasts this test, so the shipped one is put back and its words
    // loaded again before the temporary folder is removed.
    game::set_data_dir(REDCAPE_SOURCE_DIR "/data");
    game::load_set_texts(set, error);
    fs::remove_all(dir);
}

struct voice_case {
    const char* cls;
    int room_id;
    engine::colour colour;
    std::size_t sounds;
    const char* facing;   // "" where the kind chooses
};
// Lets gtest show a case as its class name in a failure, in place of the raw bytes of the struct.
void PrintTo(const voice_case& c, std::ostream* os) { *os << c.cls; }

class talkers_voice : public ::testing::TestWithParam<voice_case> {};

TEST_P(talkers_voice, creation_builds_the_voice_and_a_ten_row_table_peaceful_and_facing_its_way) {
    const voice_case& c = GetParam();
    talk_world w(c.room_id);
    // The minotaur removes itself at other phases of this row, and the null check below would then
    // fail. The other kinds are tested with the same value.
    global.npc_grid[game::npc_id_koltedaz].phase = 8;
    game::enemy* e = w.foe(c.cls, 800);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->text_color, c.colour);
    EXPECT_EQ(e->text_sound.size(), c.sounds);
    // The index of the last sound, not the number of sounds: 2 for three sounds.
    EXPECT_EQ(e->sound_sum, static_cast<int>(c.sounds) - 1);
    EXPECT_EQ(e->npc_dialogue.size(), 10u);
    EXPECT_EQ(e->npc_dialogue[0].focus, 3);
    // No character has a talk at phase 5. The table still has its entry, which reads as zero
    // lines.
    EXPECT_EQ(e->npc_dialogue[5].line_count, 0);
    EXPECT_FALSE(e->used_force || e->force_dialogue || e->show_prompt);
    // The minotaur's empty facing skips the peace check too, since it starts out aggressive.
    if (*c.facing) {
        EXPECT_FALSE(e->aggressive);
        EXPECT_EQ(e->my_direction, c.facing);
    }
}

INSTANTIATE_TEST_SUITE_P(foes, talkers_voice, ::testing::Values(
    voice_case{"minotaur_glutton", 39, 2570560, 2, ""},
    voice_case{"forsaken_cultist", game::room::swallower_9, 4210752, 3, "left"},
    voice_case{"kobold_lookout", game::room::swallower_10, 128, 3, "right"},
    voice_case{"ogre_kobolder", game::room::swallower_10, 32768, 3, "right"}),
    [](const auto& info) { return std::string(info.param.cls); });

// ---- The minotaur ----

TEST(talkers_minotaur, it_is_there_only_on_koltedazs_bounty_and_before_it_was_spared) {
    struct presence_case {
        int koltedaz, own;
        bool present;
    };
    // Only the first case has both the bounty at 8 and the minotaur not yet spared. Each of the
    // others changes one value: the bounty to just below or just above 8, or the minotaur's own
    // phase to 2.
    for (const presence_case c : {presence_case{8, 0, true}, {7, 0, false}, {9, 0, false}, {8, 2, false}}) {
        talk_world w(39);
        global.npc_grid[game::npc_id_koltedaz].phase = c.koltedaz;
        global.npc_grid[game::npc_id_minotaur_glutton].phase = c.own;
        game::enemy* m = w.foe("minotaur_glutton", 800);
        EXPECT_EQ(m != nullptr, c.present) << c.koltedaz << " " << c.own;
        if (!m) continue;
        EXPECT_EQ(m->my_health, 60);
        EXPECT_EQ(m->my_health_max, 60);
        EXPECT_TRUE(m->aggressive);
        EXPECT_EQ(m->write_journal, 0);
    }
}

TEST(talkers_minotaur, one_blow_to_zero_spares_it_and_the_sparing_talk_closes_the_bounty) {
    talk_world w(39);
    global.npc_grid[game::npc_id_koltedaz].phase = 8;
    engine::handle<game::enemy> m = w.foe("minotaur_glutton", 800);
    ASSERT_TRUE(m);
    // From 25 straight to below 0 in one blow.
    m->my_health = -5;
    w.step();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->npc_phase, 1);
    EXPECT_FALSE(m->aggressive);
    EXPECT_EQ(m->my_health, 19);
    // Gives a death time to play out, and shows that the talk does not start by itself at 800 px.
    w.step(120);
    ASSERT_TRUE(m) << "it never dies";
    EXPECT_EQ(m->my_health, 19);
    EXPECT_FALSE(m->aware);
    EXPECT_GT(m->iframes, 0);
    EXPECT_FALSE(global.in_dialogue);
    EXPECT_FALSE(w.saved()) << "the yield lives in the instance only";
    EXPECT_EQ(global.npc_grid[game::npc_id_minotaur_glutton].phase, 0);

    // 95 px is inside the 100 px reach of the forced talk, so one step starts it.
    w.place(*m.get(), 95);
    w.step();
    ASSERT_TRUE(global.in_dialogue);
    EXPECT_EQ(global.dialogue_line_sum, 54);
    // The bounty goes from 8 to 9 as the talk starts, along with the save, the award and the page.
    // The minotaur's own row waits for the talk's end and is then 2.
    EXPECT_EQ(global.npc_grid[game::npc_id_koltedaz].phase, 9);
    EXPECT_TRUE(w.saved()) << "the bounty closes at the start";
    EXPECT_EQ(w.store.marks, 1);
    EXPECT_TRUE(w.holds_page(68)) << "the page of the row being started";
    w.end_talk();
    EXPECT_EQ(global.npc_grid[game::npc_id_minotaur_glutton].phase, 2);
    EXPECT_FALSE(m->aggressive);
    w.step(30);
    EXPECT_FALSE(global.in_dialogue) << "forced once";
    EXPECT_EQ(w.store.marks, 1);
}

TEST(talkers_minotaur, a_sword_blow_from_above_20_to_below_0_still_spares_it) {
    talk_world w(39);
    // The blow needs a sprite to have a box, and the number here must match the one given to the
    // blow below.
    test::add_box_sprite(9602, "talkers_blow_box", 24, 24, 12, 24);
    global.npc_grid[game::npc_id_koltedaz].phase = 8;
    engine::handle<game::enemy> m = w.foe("minotaur_glutton", 800);
    ASSERT_TRUE(m);
    m->my_health = 25;
    m->aware = true;
    auto* blow = w.make<game::hitbox_sword_1>(m->x, m->y - 4, "Instances_Player");
    blow->sprite_index = 9602;
    // 25 less 30 is -5, so this one blow crosses the mark at 20 and also 0. The damage goes
    // through the real hit handling here, not through a health set by hand.
    blow->my_damage = 30;
    w.step(3);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->npc_phase, 1);
    EXPECT_EQ(m->my_health, 19);
    w.step(60);
    ASSERT_TRUE(m) << "it never dies";
    EXPECT_FALSE(m->aggressive);
}

TEST(talkers_minotaur, the_forced_talk_waits_for_the_hero_within_100_px) {
    talk_world w(39);
    global.npc_grid[game::npc_id_koltedaz].phase = 8;
    engine::handle<game::enemy> m = w.foe("minotaur_glutton", 800);
    // 15 is under the yield mark but above 0, the plain way to reach phase 1.
    m->my_health = 15;
    w.step();
    ASSERT_EQ(m->npc_phase, 1);
    // 110 px lies outside the reach. The forced start must stay unspent, so that it can still fire
    // when the hero comes nearer.
    w.place(*m.get(), 110);
    w.step();
    EXPECT_FALSE(global.in_dialogue);
    EXPECT_FALSE(m->used_force);
}

// ---- The cultist ----

TEST(talkers_cultist, the_greeting_is_forced_once_and_leaves_him_hostile_at_phase_one) {
    talk_world w(game::room::swallower_9);
    engine::handle<game::enemy> c = w.foe("forsaken_cultist", 58);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->write_journal, 38);
    // Phase 0 is both hostile and advancing in the table: the talk starts by itself at 58 px, and
    // its end moves him to phase 1 and turns him on the hero.
    w.step();
    ASSERT_TRUE(global.in_dialogue);
    EXPECT_EQ(global.dialogue_line_sum, 25);
    EXPECT_TRUE(w.holds_page(38));
    w.end_talk();
    EXPECT_TRUE(c->aggressive);
    EXPECT_EQ(global.npc_grid[game::npc_id_forsaken_cultist].phase, 1);
    EXPECT_TRUE(w.saved());

    // A later visit: hostile from creation, no talk.
    talk_world again(game::room::swallower_9);
    // Set by hand here instead of being loaded from the first world's save.
    global.npc_grid[game::npc_id_forsaken_cultist].phase = 1;
    // At 40 px he stands nearer than the 58 px that started the greeting, so it is the phase and
    // not the distance that keeps him silent.
    engine::handle<game::enemy> later = again.foe("forsaken_cultist", 40);
    ASSERT_TRUE(later);
    EXPECT_TRUE(later->aggressive);
    again.step();
    EXPECT_FALSE(global.in_dialogue);
    EXPECT_FALSE(later->show_prompt);
}

TEST(talkers_cultist, his_death_clears_his_row_and_his_removal_drops_the_key_and_tells_his_story) {
    talk_world w(game::room::swallower_9);
    global.npc_grid[game::npc_id_forsaken_cultist].phase = 1;
    engine::handle<game::enemy> c = w.foe("forsaken_cultist", 800);
    ASSERT_TRUE(c);
    c->my_health = 0;
    // Health and frame are set together so that a single step clears his row. He is still there
    // after it, which lets the removal be tested apart.
    c->image_index = 11;
    w.step();
    EXPECT_FALSE(global.uniques_grid[game::unique_forsaken_cultist].present);
    // Read before the destruction, after which the handle no longer leads to him.
    const double kx = c->x, ky = c->y;
    engine::instance_destroy(*c.get());
    w.step();
    const game::dungeon_key* key = engine::instance_find<game::dungeon_key>();
    ASSERT_NE(key, nullptr);
    EXPECT_NEAR(key->x, kx, 1);
    // y grows downwards, so the key lies 10 px below the spot where he stood.
    EXPECT_NEAR(key->y, ky + 10, 1);
    EXPECT_EQ(global.narration_story, game::story_forsaken_cultist);
    EXPECT_EQ(engine::instance_number<game::narration>(), 1);
}

TEST(talkers_cultist, a_key_left_behind_lies_in_his_cave_on_the_next_visit_until_it_is_held) {
    struct key_case {
        int room_id;
        bool held;
        bool key;
    };
    for (const key_case k : {key_case{game::room::swallower_9, false, true}, {game::room::swallower_9, true, false},
                             {game::room::swallower_10, false, false}}) {
        talk_world w(k.room_id);
        // The row says he is gone, so creation gives null in each case, and the key then depends
        // on the room and on whether it is held. No narration may appear, as his story belongs to
        // his removal and not to a later visit.
        global.uniques_grid[game::unique_forsaken_cultist].present = false;
        global.inventory_grid[game::item_dungeon_key].held = k.held;
        EXPECT_EQ(w.foe("forsaken_cultist", 800), nullptr);
        w.step();
        EXPECT_EQ(engine::instance_number<game::dungeon_key>(), k.key ? 1 : 0) << k.room_id << " " << k.held;
        EXPECT_EQ(engine::instance_number<game::narration>(), 0);
    }
}

// ---- The kobolds' home ----

TEST(talkers_kobolds, the_lookouts_talk_calms_the_room_and_shields_the_hero) {
    talk_world w;
    engine::handle<game::enemy> ogre = w.foe("ogre_kobolder", 2000);
    engine::handle<game::enemy> pack = w.foe("kobold", 2500);
    // The lookout is near enough to start its talk, while the others stand 2000 and 2500 px off:
    // the calm must reach the whole room and not just those close by.
    engine::handle<game::enemy> lookout = w.foe("kobold_lookout", 98);
    ASSERT_TRUE(ogre && pack && lookout);
    EXPECT_TRUE(lookout->is_alpha);
    // Made hostile by hand, so that the calm after the step is a change and not the state they
    // began in.
    ogre->aggressive = pack->aggressive = true;
    ogre->aware = pack->aware = true;
    w.step();
    ASSERT_TRUE(global.in_dialogue);
    EXPECT_EQ(global.dialogue_actor.id, lookout->id());
    EXPECT_EQ(global.dialogue_line_sum, 13);
    EXPECT_FALSE(ogre->aggressive || pack->aggressive || ogre->aware || pack->aware);
    EXPECT_GE(w.p->iframes, 190);
    w.end_talk();
    EXPECT_EQ(global.npc_grid[game::npc_id_kobold_lookout].phase, 1);
    EXPECT_FALSE(lookout->aggressive);
}

TEST(talkers_kobolds, losing_the_lookout_or_the_ogre_turns_every_kobold_coward) {
    for (const char* leader : {"kobold_lookout", "ogre_kobolder"}) {
        for (const bool gone_before : {false, true}) {
            talk_world w;
            engine::handle<game::enemy> pack = w.foe("kobold", 2500);
            // The leader is lost in two ways: before the visit, where its row is cleared and
            // creation gives null, or during it, where the instance is destroyed. The kobold must
            // turn coward in both.
            if (gone_before) {
                global.uniques_grid[std::string(leader) == "kobold_lookout" ? game::unique_kobold_lookout
                                                                             : game::unique_ogre_kobolder]
                    .present = false;
                EXPECT_EQ(w.foe(leader, 2000), nullptr);
            } else {
                engine::handle<game::enemy> l = w.foe(leader, 2000);
                ASSERT_TRUE(l);
                w.step();
                // Shows that the kobold is brave while the leader lives, so the flag checked below
                // comes from the loss.
                EXPECT_FALSE(pack->coward);
                engine::instance_destroy(*l.get());
            }
            w.step();
            EXPECT_TRUE(pack->coward) << leader << " " << gone_before;
        }
    }
}

TEST(talkers_kobolds, the_ogre_sends_the_hero_up_and_opens_the_rubble_gate_once_saved) {
    talk_world w;
    engine::handle<game::enemy> ogre = w.foe("ogre_kobolder", 58);
    ASSERT_TRUE(ogre);
    EXPECT_EQ(ogre->write_journal, 40);
    w.step();
    ASSERT_TRUE(global.in_dialogue);
    EXPECT_EQ(global.dialogue_line_sum, 35);
    EXPECT_TRUE(w.holds_page(40));
    // Still closed while the talk is running. The end of the talk moves the ogre to phase 1, and
    // the gate is open after the step that follows.
    EXPECT_FALSE(global.gates_grid[game::gate_swallower_rubble].open);
    w.end_talk();
    EXPECT_EQ(global.npc_grid[game::npc_id_ogre_kobolder].phase, 1);
    w.step();
    EXPECT_TRUE(global.gates_grid[game::gate_swallower_rubble].open);
    // Shut in memory only and then loaded, so it can be open again only if the save file held it
    // open.
    game::global.gates_grid[game::gate_swallower_rubble].open = false;
    game::loadgame();
    EXPECT_TRUE(global.gates_grid[game::gate_swallower_rubble].open) << "saved at once";
}

TEST(talkers_kobolds, with_durz_dead_first_the_ogre_skips_to_the_gift_and_never_opens_the_gate) {
    talk_world w;
    // Durz's absence makes creation start at phase 2, passing over phases 0 and 1 and with them
    // the opening of the gate, which the last check of this visit confirms.
    global.uniques_grid[game::unique_durz].present = false;
    global.npc_grid[game::npc_id_pierre].phase = 1;
    engine::handle<game::enemy> ogre = w.foe("ogre_kobolder", 58);
    ASSERT_TRUE(ogre);
    EXPECT_EQ(ogre->npc_phase, 2);
    EXPECT_EQ(ogre->write_journal, 43);
    w.step();
    ASSERT_TRUE(global.in_dialogue);
    EXPECT_EQ(global.dialogue_line_sum, 11);
    EXPECT_TRUE(w.holds_page(43));
    w.end_talk();
    EXPECT_EQ(global.npc_grid[game::npc_id_ogre_kobolder].phase, 3);
    w.step();
    EXPECT_TRUE(global.inventory_grid[game::item_fragrant_feather].held);
    // The held flag would look the same after two gifts, so the entries in the list are counted
    // too.
    EXPECT_EQ(std::count(global.item_list.begin(), global.item_list.end(), game::item_fragrant_feather), 1);
    EXPECT_EQ(global.npc_grid[game::npc_id_pierre].phase, 2);
    EXPECT_NE(global.sign_string.find("fragrant feather"), std::string::npos);
    EXPECT_FALSE(global.gates_grid[game::gate_swallower_rubble].open);

    // Met again at phase 3: no second feather, Pierre left where he is.
    talk_world again;
    global.uniques_grid[game::unique_durz].present = false;
    // Starts at 3 without passing through 2, to show that the feather belongs to the change of
    // phase and not to being at 3.
    global.npc_grid[game::npc_id_ogre_kobolder].phase = 3;
    global.npc_grid[game::npc_id_pierre].phase = 1;
    engine::handle<game::enemy> later = again.foe("ogre_kobolder", 800);
    ASSERT_TRUE(later);
    again.step(5);
    EXPECT_FALSE(global.inventory_grid[game::item_fragrant_feather].held);
    EXPECT_EQ(global.npc_grid[game::npc_id_pierre].phase, 1);
}

// ---- The talk start ----

TEST(talkers_start, a_prompt_and_a_forced_start_in_one_step_start_one_talk_and_the_forced_extras_still_run) {
    talk_world w(39);
    global.npc_grid[game::npc_id_koltedaz].phase = 8;
    engine::handle<game::enemy> m = w.foe("minotaur_glutton", 800);
    m->my_health = 15;
    w.step();
    // Within the prompt's reach when both fire.
    w.place(*m.get(), 40);
    // The press is booked for the coming step, so it meets the forced start at 40 px, a distance
    // that serves both.
    w.press(foe_test::foe_world::interact, w.now() + 1);
    w.step(2);
    ASSERT_TRUE(global.in_dialogue);
    EXPECT_TRUE(m->used_force);
    EXPECT_FALSE(m->force_dialogue);
    // A single award shows that the extras ran once, although two starts met.
    EXPECT_EQ(w.store.marks, 1);
    EXPECT_EQ(global.npc_grid[game::npc_id_koltedaz].phase, 9);
}

}  // namespace
