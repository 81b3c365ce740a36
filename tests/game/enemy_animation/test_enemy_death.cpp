// The dying state of the draw step: the rewards of the entry frame, the mote stream, the sound
// rule, the smoke, the removal after the last image, and the kinds' extras.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/audio.hpp"
#include "engine/queries.hpp"
#include "engine/sprites.hpp"
#include "game/enemies/drops.hpp"
#include "game/enemies/effects/poofs.hpp"
#include "game/enemies/effects/visual_effects.hpp"
#include "game/enemies/enemy.hpp"
#include "game/enemies/hitboxes.hpp"
#include "game/enemy_animation/enemy_death.hpp"
#include "game/game_state/game_state.hpp"
#include "game/world/travel/named_fields.hpp"
#include "support/world.hpp"

namespace {

using game::enemy_kind;

// Kills foes in a small test world and checks what each drawn frame of the death leaves behind.
// The fixture prepares the art, sounds, global state and room, then a test makes a foe, puts it
// into the dying state and steps the world. Each step draws the foe, and that draw runs the death
// code under test. Results are read as counts of spawned instances, started voices and fields of
// the foe. A foe is freed at its removal, so loops watch a handle, and static fields carry its
// last values out. Frame counts include the entry frame.
constexpr int spr_test_foe = 9700;

// A foe as the roster builds one, whose draw runs the dying state directly and then shows the
// animation the state chose (the draw step's own dispatch and closing steps are not under test).
class death_test_foe : public game::enemy {
public:
    REDCAPE_OBJECT(death_test_foe, game::enemy)
    static inline enemy_kind next_kind = game::kind_skeleton;
    // Read past the removal, when the foe itself is freed.
    static inline bool coward_when_removed = false;
    // Shared by all foes of this class and never reset, so it holds the height of the last one
    // destroyed.
    static inline double y_when_removed = 0;
    void on_destroy() override {
        coward_when_removed = coward;
        y_when_removed = y;
    }
    // The kind is in place before enemy_create runs, and the sprite is set after it, so the test
    // sprite is the one that stands when creation ends.
    void on_create() override {
        my_index = next_kind;
        game::enemy_create(*this);
        sprite_index = spr_test_foe;
    }
    // The base draw comes first, so the first dying frame still shows the old sprite. A foe in
    // another state gets the base draw alone, which lets bystanders share a room with a dying foe.
    void on_draw() override {
        engine::instance::on_draw();
        if (my_state != game::enemy_dying) return;
        game::enemy_draw_dying(*this);
        sprite_index = my_animation;
    }
};

// A stand-in for the demon, which a death creates by name: the slime's death is seen without the
// boss's own rules running.
class stand_in_demon : public engine::instance {
public:
    REDCAPE_OBJECT(stand_in_demon, engine::instance)
};

struct stand_in {
    const char* name;
    const engine::class_info& cls;
};
// The fixture registers from this table and clears from it again, so a new entry needs no other
// change.
const stand_in stand_ins[] = {
    {"flereghan", stand_in_demon::static_class()},
};

// Kept apart from the fixture's constructor because ASSERT_TRUE returns from the function it
// stands in, which a constructor does not allow. A failed load ends this helper, and the
// constructor still goes on.
void load_manifests() {
    std::string error;
    ASSERT_TRUE(engine::sprites().load_file(REDCAPE_SOURCE_DIR "/data/sprites.json", error)) << error;
    ASSERT_TRUE(engine::sounds().load_file(REDCAPE_SOURCE_DIR "/data/sounds.json", error)) << error;
    test::add_box_sprite(spr_test_foe, "spr_test_death_foe", 32, 48, 16, 48);
}

struct enemy_death : ::testing::Test {
    // The member w is built before this body runs, so the world already exists while the manifests
    // load. The global state is reset before the room is entered, so nothing left by an earlier
    // test takes part.
    enemy_death() {
        load_manifests();
        game::global = game::game_state{};
        for (const stand_in& s : stand_ins) game::set_death_stand_in(s.name, &s.cls);
        w.enter(w.room());
    }
    ~enemy_death() override {
        for (const stand_in& s : stand_ins) game::set_death_stand_in(s.name, nullptr);
        game::global = game::game_state{};
    }
    // The kind travels through the static next_kind, which on_create reads, because the world's
    // make is given only a position here. It must be set before each creation.
    death_test_foe* make(enemy_kind k, double x = 300, double y = 400) {
        death_test_foe::next_kind = k;
        return w.make<death_test_foe>(x, y);
    }
    // Health gone: the foe step would now hold it in the dying state on every frame.
    death_test_foe* kill(death_test_foe* f) {
        f->my_health = 0;
        f->my_state = game::enemy_dying;
        return f;
    }
    // No step runs between creation and death, so the caller's first step is the entry frame.
    death_test_foe* dying(enemy_kind k, double x = 300, double y = 400) { return kill(make(k, x, y)); }
    // Frames until the foe is gone, at most `limit`; -1 when it outlives them.
    int frames_to_removal(death_test_foe* f, int limit = 100) {
        // The raw pointer cannot tell that the foe was freed, but the handle turns false. The
        // count starts at 1 with the entry frame, so a foe removed by the third step gives 3.
        const engine::handle<death_test_foe> h(f);
        for (int n = 1; n <= limit; ++n) {
            w.step();
            if (!h) return n;
        }
        return -1;
    }
    template <class T>
    int count() { return engine::instance_number<T>(); }
    test::world w;
};

// --- rewards and motes -------------------------------------------------------------------

struct reward_case {
    const char* name;
    enemy_kind kind;
    bool xp_system;
    // What the death should yield. With orbs set, the expected number is the foe's own manadrops,
    // not one.
    bool giver, orbs, motes;
};

struct death_rewards : enemy_death, ::testing::WithParamInterface<reward_case> {};

TEST_P(death_rewards, are_paid_once_on_entry_and_motes_stream_after) {
    const reward_case& c = GetParam();
    game::global.xp_system = c.xp_system;
    auto* f = dying(c.kind);
    // Read before the first step, while the foe is sure to exist. The two checks below give the
    // minotaur case its meaning: it does carry experience and orbs, and its death still hands out
    // neither.
    const int xp = f->xp, orbs = f->manadrops;
    ASSERT_GT(orbs, 0);
    ASSERT_GT(xp, 0);

    w.step();   // the entry frame: rewards, nothing else
    EXPECT_EQ(count<game::xp_giver>(), c.giver ? 1 : 0);
    if (auto* g = engine::instance_find<game::xp_giver>()) {
        EXPECT_EQ(g->xp_to_give, xp);
        EXPECT_EQ(g->x, 0);
        EXPECT_EQ(g->y, 0);
        EXPECT_EQ(g->layer, f->layer);
    }
    EXPECT_EQ(count<game::manadrop>(), c.orbs ? orbs : 0);
    if (auto* m = engine::instance_find<game::manadrop>()) EXPECT_EQ(m->layer, w.runtime.layer_get_id("Instances_Effects"));
    // Holds for the cases with motes too, since the stream starts on the frame after the entry.
    EXPECT_EQ(count<game::xp_mote>(), 0);

    for (int later = 1; later <= 6; ++later) {
        w.step();
        // The giver may have paid and gone by now, so none is as good as one. A second would mean
        // that the rewards were handed out again.
        EXPECT_LE(count<game::xp_giver>(), 1);
        EXPECT_EQ(count<game::xp_mote>(), c.motes ? later : 0) << "one mote per later frame";
    }
    EXPECT_EQ(count<game::manadrop>(), c.orbs ? orbs : 0);
    EXPECT_EQ(game::global.xp_bank, c.giver ? xp : 0) << "a death pays once";
}

INSTANTIATE_TEST_SUITE_P(
    kinds, death_rewards,
    ::testing::Values(reward_case{"skeleton_experience_on", game::kind_skeleton, true, true, true, true},
                      reward_case{"skeleton_experience_off_orbs_only", game::kind_skeleton, false, false, true, false},
                      reward_case{"minotaur_gives_nothing", game::kind_minotaur, true, false, false, false}),
    [](const ::testing::TestParamInfo<reward_case>& i) { return std::string(i.param.name); });

TEST_F(enemy_death, slime_gives_no_rewards_and_no_motes) {
    game::global.xp_system = true;
    dying(game::kind_flereghan_slime);
    w.step(10);
    // Counts cannot be negative, so a sum of 0 means that each of the three is 0.
    EXPECT_EQ(count<game::xp_giver>() + count<game::manadrop>() + count<game::xp_mote>(), 0);
    EXPECT_EQ(game::global.xp_bank, 0);
}

// --- every ordinary death: removal, smoke and sounds ---------------------------------------

struct sweep : enemy_death, ::testing::WithParamInterface<game::death_row> {};

// The positions the death animation shows on the frames after the entry, until it wraps.
std::vector<double> positions_after_entry(const game::death_row& r) {
    // The entry frame shows position 0, so the list starts one advance later: at half an image a
    // frame it runs 0.5, 1, 1.5 and stops short of the frame count. An animation missing from the
    // manifest gives an empty list. The loop needs a speed above zero to end.
    const engine::sprite_info* s = engine::sprites().get(r.animation);
    std::vector<double> out;
    if (!s) return out;
    for (double p = s->speed; p < s->frames; p += s->speed) out.push_back(p);
    return out;
}

// A row gives its sound by name or, when the name is empty, by number. The priority is that of the
// last matching voice and stays untouched when none matches.
int sound_voices(const game::death_sound& s, int* priority = nullptr) {
    const engine::sound_id id = s.name.empty() ? s.number : engine::sounds().find(s.name);
    int n = 0;
    for (const engine::voice& v : engine::audio().voices())
        if (v.sound == id) {
            ++n;
            if (priority) *priority = v.priority;
        }
    return n;
}

// Works out the removal frame and the smoke from the table row alone, then plays the death and
// compares.
TEST_P(sweep, plays_once_and_is_removed_after_the_last_image) {
    const game::death_row& r = GetParam();
    const engine::sprite_info* art = engine::sprites().get(r.animation);
    ASSERT_NE(art, nullptr) << "death animation " << r.animation << " is not in the manifest";

    // Every window the row names is reached before the animation wraps, and so is the end.
    int smoke_frames = 0, removal = -1;
    // Entry k of this list is seen on frame k + 2, because the entry frame is frame 1 and k starts
    // at 0. At one image a frame with an end of 13, image 14 is the first past it, at k = 13, so
    // the removal is frame 15.
    const std::vector<double> shown = positions_after_entry(r);
    for (std::size_t k = 0; k < shown.size(); ++k) {
        // Counted before the end is tested, so smoke that falls on the removal frame is expected
        // as well.
        if (r.smoke.holds(shown[k])) ++smoke_frames;
        if (shown[k] > r.end) { removal = static_cast<int>(k) + 2; break; }   // + the entry frame
    }
    ASSERT_GT(removal, 0) << "the end window is never reached";
    for (const game::death_window* win : {&r.sound_window, &r.sound_window_2, &r.smoke}) {
        if (win->kind == game::death_window::test::never) continue;
        bool reached = false;
        // The bound stops at the removal frame, the last on which a window can act. It also keeps
        // k inside the list, because the removal was found at index removal - 2.
        for (std::size_t k = 0; k + 2 <= static_cast<std::size_t>(removal); ++k) reached |= win->holds(shown[k]);
        EXPECT_TRUE(reached) << "a window of animation " << r.animation << " never holds";
    }

    auto* f = dying(r.kind);
    const double y0 = f->y;
    EXPECT_EQ(frames_to_removal(f), removal);
    // A pair makes one puff of each class, and the other form makes effect_poof_0 alone. The sums
    // below rely on every puff still being there when the foe is removed.
    const int puffs = r.smoke_form == game::death_smoke::pair ? 2 : 1;
    EXPECT_EQ(count<game::effect_poof_0>() + count<game::effect_poof_1>(), smoke_frames * puffs);
    EXPECT_EQ(count<game::effect_poof_1>(), r.smoke_form == game::death_smoke::pair ? smoke_frames : 0);
    // A window that holds on several frames starts its sound once.
    for (const game::death_sound* s : {&r.entry_sound, &r.sound, &r.sound_2}) {
        if (s->none()) continue;
        int priority = 0;
        EXPECT_EQ(sound_voices(*s, &priority), 1) << (s->name.empty() ? std::to_string(s->number) : std::string(s->name));
        EXPECT_EQ(priority, s->priority);
    }
    // The foe sinks on every frame, entry and removal included: 2 pixels a frame over 15 frames
    // would put it 30 lower.
    EXPECT_DOUBLE_EQ(death_test_foe::y_when_removed, y0 + r.sinking * removal);
}

// Case names from the committed art: "skeleton_0" for kind 0's "spr_skeleton_death".
std::string sweep_name(const ::testing::TestParamInfo<game::death_row>& i) {
    // A manifest of its own, loaded once, because the case names are made when the tests are
    // registered, before any fixture has filled the engine's sprites. If the load fails, the names
    // fall back to the animation number.
    static const engine::sprite_manifest art = [] {
        engine::sprite_manifest m;
        std::string error;
        m.load_file(REDCAPE_SOURCE_DIR "/data/sprites.json", error);
        return m;
    }();
    std::string name = "animation_" + std::to_string(i.param.animation);
    // Cuts the 4 characters of "spr_" and the 6 of "_death": "spr_skeleton_death" has 18, so 8
    // remain from position 4. The size check keeps shorter names from wrapping the unsigned
    // length.
    if (const engine::sprite_info* s = art.get(i.param.animation); s && s->name.size() > 10)
        name = s->name.substr(4, s->name.size() - 10);
    // The kind keeps names apart when two kinds share an animation, since the test library refuses
    // duplicate case names.
    return name + "_" + std::to_string(i.param.kind);
}

// Takes its cases from the game's own table, so a row added there is tested without a change here.
INSTANTIATE_TEST_SUITE_P(ordinary, sweep, ::testing::ValuesIn(game::death_rows().begin(), game::death_rows().end()),
                         sweep_name);

TEST_F(enemy_death, smoke_sits_on_the_feet_line_either_side) {
    auto* f = dying(game::kind_skeleton);
    // Stops on the first frame with smoke, so the foe is still there to compare with. If none
    // comes in 20 frames, the check on both pointers ends the test before they are read.
    w.step_until(20, [&] { return count<game::effect_poof_0>() > 0; });
    const auto* left = engine::instance_find<game::effect_poof_0>();
    const auto* right = engine::instance_find<game::effect_poof_1>();
    ASSERT_TRUE(left && right);
    EXPECT_EQ(left->x, f->x - 24);
    EXPECT_EQ(right->x, f->x + 24);
    EXPECT_EQ(left->y, f->bbox_bottom());
    EXPECT_EQ(right->y, f->bbox_bottom());
}

// The ghoul's death runs at half an image a frame, so its smoke window (6.5–8) holds twice.
TEST_F(enemy_death, ghoul_smokes_twice) {
    // Near the window the foe shows 6.5, 7, 7.5 and 8. Two holds mean that both bounds are
    // excluded and that 7 and 7.5 are the frames that smoke.
    frames_to_removal(dying(game::kind_ghoul));
    EXPECT_EQ(count<game::effect_poof_0>(), 2);
    EXPECT_EQ(count<game::effect_poof_1>(), 2);
}

TEST_F(enemy_death, every_dying_frame_stills_the_foe) {
    auto* f = dying(game::kind_skeleton);
    f->h_speed = 3;
    // Everything is switched on first, so a pass cannot come from default values.
    f->can_jump = f->can_move = f->can_cancel = f->attack = f->hit = true;
    w.step();
    EXPECT_EQ(f->h_speed, 0);
    EXPECT_FALSE(f->can_jump || f->can_move || f->can_cancel || f->attack || f->hit);
}

TEST_F(enemy_death, sounds_start_at_the_effects_volume) {
    // Set before the first dying frame, so that it is in force when the sounds start. Half volume
    // also tells the setting apart from full gain.
    game::global.volume_effects = 0.5;
    dying(game::kind_satyr);
    w.step(6);   // entry, then images 1 to 5: both of the satyr's sounds
    for (const char* name : {"cultist_hit", "satyr_death"}) {
        const engine::sound_id id = engine::sounds().find(name);
        ASSERT_TRUE(engine::audio_is_playing(id)) << name;
        EXPECT_DOUBLE_EQ(engine::audio_sound_get_gain(id), 0.5) << name;
    }
}

struct puff_case {
    const char* name;
    bool left;
    int last_frame;
};
struct puff : enemy_death, ::testing::WithParamInterface<puff_case> {};

TEST_P(puff, plays_to_its_last_frame_and_stands_still_while_paused) {
    const puff_case& c = GetParam();
    // Both branches must have one common pointer type, so the first is cast to the base class.
    engine::instance* p = c.left ? static_cast<engine::instance*>(w.make<game::effect_poof_0>(0, 0, "Instances_Effects"))
                                 : w.make<game::effect_poof_1>(0, 0, "Instances_Effects");
    const engine::handle<engine::instance> h(p);
    w.step(10);
    game::global.game_paused = true;
    const double held = p->image_index;
    w.step(200);
    ASSERT_TRUE(h);
    EXPECT_EQ(p->image_index, held);
    game::global.game_paused = false;
    // The step that removes it is the first to find the image past the last frame.
    double before = -1, seen = p->image_index;
    // The handle is tested before p is read, as p is dangling once the puff is gone. At the end,
    // seen is the image going into the removing step and before is the one ahead of it: at half an
    // image a frame, 33 and 33.5 for the left puff.
    for (int frames = 0; h && frames < 500; ++frames) {
        before = seen;
        seen = p->image_index;
        w.step();
    }
    EXPECT_FALSE(h);
    EXPECT_GT(seen, c.last_frame);
    EXPECT_LE(before, c.last_frame);
}

INSTANTIATE_TEST_SUITE_P(smoke, puff,
                         ::testing::Values(puff_case{"left_ends_after_33", true, 33}, puff_case{"right_ends_after_41", false, 41}),
                         [](const ::testing::TestParamInfo<puff_case>& i) { return std::string(i.param.name); });

// Without a stand-in the slime's death finds the demon's own class by its name.
TEST_F(enemy_death, the_slime_rises_as_the_linked_demon) {
    game::set_death_stand_in("flereghan", nullptr);
    const engine::class_info* demon = game::class_named("flereghan");
    ASSERT_NE(demon, nullptr);
    auto* slime = dying(game::kind_flereghan_slime);
    frames_to_removal(slime);
    int risen = 0;
    engine::rt().each(*demon, [&](engine::instance&) { ++risen; return true; });
    EXPECT_EQ(risen, 1);
}

// --- extras --------------------------------------------------------------------------------

TEST_F(enemy_death, skullworm_blast_comes_exactly_at_image_8) {
    auto* f = dying(game::kind_skullworm);
    // Starts above zero to show that the death adds to the flash and does not set it.
    f->flash_alpha = 0.3;
    w.step();   // entry
    // One image passes per frame, so the loop counter is the image shown. Going on to 9 proves
    // that the blast is not made a second time.
    for (int shown = 1; shown <= 9; ++shown) {
        w.step();
        EXPECT_EQ(count<game::hitbox_explosion>(), shown >= 8 ? 1 : 0) << "at image " << shown;
        EXPECT_EQ(count<game::effect_explosion>(), shown >= 8 ? 1 : 0) << "at image " << shown;
    }
    const auto* blast = engine::instance_find<game::hitbox_explosion>();
    ASSERT_NE(blast, nullptr);
    EXPECT_EQ(blast->my_damage, 1);
    EXPECT_EQ(blast->layer, f->layer);
    EXPECT_EQ(f->flash_color, 255u);
    // Ten dying frames have run, the entry and images 1 to 9, each adding 0.01, so 0.3 becomes
    // 0.4.
    EXPECT_NEAR(f->flash_alpha, 0.3 + 10 * 0.01, 1e-9);
}

TEST_F(enemy_death, minotaur_bursts_at_image_11) {
    dying(game::kind_minotaur);
    // The entry and images 1 to 10. The next step shows image 11.
    w.step(11);
    EXPECT_EQ(count<game::effect_explosion>(), 0);
    w.step();
    EXPECT_EQ(count<game::effect_explosion>(), 1);
}

TEST_F(enemy_death, froster_leaves_one_short_blow) {
    auto* f = dying(game::kind_froster);
    const engine::handle<death_test_foe> h(f);
    // A blow stays for more than one frame, so its id is remembered and the checks run only on the
    // frame it first appears. The final size then counts the blows of the whole death.
    std::set<std::int64_t> blows;
    while (h) {
        w.step();
        engine::for_each<game::hitbox_mage>([&](game::hitbox_mage& b) {
            if (!blows.insert(b.id()).second) return;
            // The image advances after the draw, so a foe drawn at image 9 reads 10 once the step
            // is over.
            EXPECT_EQ(f->image_index, 10) << "made when the froster showed image 9";
            EXPECT_EQ(b.life, 2);
            EXPECT_EQ(b.my_damage, 1);
            EXPECT_EQ(b.my_parent.get(), &b) << "no striker";
            EXPECT_EQ(b.layer, f->layer);
        });
    }
    EXPECT_EQ(blows.size(), 1u);
}

struct alpha_case {
    const char* name;
    bool is_alpha;
};
struct alpha_kobold : enemy_death, ::testing::WithParamInterface<alpha_case> {};

TEST_P(alpha_kobold, death_routs_every_kobold_present) {
    auto* alpha = make(game::kind_kobold);
    alpha->is_alpha = GetParam().is_alpha;
    auto* pack = make(game::kind_kobold, 500);
    auto* other = make(game::kind_skeleton, 600);
    kill(alpha);
    const engine::handle<death_test_foe> h(alpha);
    bool coward_while_alive = false;
    while (h) {
        w.step();
        // Tested after the step, so the removal frame, on which the pack may turn, is left out.
        if (h) coward_while_alive |= pack->coward;
    }
    EXPECT_FALSE(coward_while_alive) << "the pack flees from the frame the alpha is removed";
    EXPECT_EQ(pack->coward, GetParam().is_alpha);
    EXPECT_EQ(death_test_foe::coward_when_removed, GetParam().is_alpha) << "itself included";
    EXPECT_FALSE(other->coward);
}

INSTANTIATE_TEST_SUITE_P(kobolds, alpha_kobold, ::testing::Values(alpha_case{"alpha", true}, alpha_case{"not_alpha", false}),
                         [](const ::testing::TestParamInfo<alpha_case>& i) { return std::string(i.param.name); });

TEST_F(enemy_death, slime_becomes_the_demon_where_it_stood) {
    auto* slime = dying(game::kind_flereghan_slime, 420, 380);
    // Copied now, because the slime no longer exists when the demon's layer is compared.
    const int layer = slime->layer;
    slime->shield_duration = 50;
    slime->illusion_duration = 50;
    const engine::handle<death_test_foe> h(slime);
    bool demon_early = false;
    while (h) {
        w.step();
        if (h) {
            demon_early |= count<stand_in_demon>() > 0;
            // Checked on each frame the slime lives through, so the invulnerability has to hold
            // for the whole death and not only at its entry.
            EXPECT_EQ(slime->iframes, 10);
            EXPECT_EQ(slime->shield_duration, 0);
            EXPECT_EQ(slime->illusion_duration, 0);
        }
    }
    EXPECT_FALSE(demon_early);
    ASSERT_EQ(count<stand_in_demon>(), 1);
    const auto* demon = engine::instance_find<stand_in_demon>();
    EXPECT_EQ(demon->x, 420);
    EXPECT_EQ(demon->y, 380);
    EXPECT_EQ(demon->layer, layer);
}

struct spell_case {
    const char* name;
    enemy_kind kind;
    // The duration left after one frame from a start of 100: 0 means that the death ended it, 100
    // that the frame did not touch it.
    int illusion_after;
};
struct spell_reset : enemy_death, ::testing::WithParamInterface<spell_case> {};

TEST_P(spell_reset, shield_ends_on_the_first_dying_frame) {
    auto* f = dying(GetParam().kind);
    f->shield_duration = 100;
    f->illusion_duration = 100;
    w.step();
    EXPECT_EQ(f->shield_duration, 0);
    EXPECT_EQ(f->illusion_duration, GetParam().illusion_after);
}

INSTANTIATE_TEST_SUITE_P(mages, spell_reset,
                         ::testing::Values(spell_case{"blue_mage_also_ends_illusion", game::kind_mage_blue, 0},
                                           spell_case{"red_mage_keeps_illusion", game::kind_mage_red, 100}),
                         [](const ::testing::TestParamInfo<spell_case>& i) { return std::string(i.param.name); });

struct phase_case {
    const char* name;
    bool is_npc;
    int npc_index;
    // The phase starts at 1, so 2 means that it moved on and 1 that it stayed.
    int phase_after;
};
struct grey_cultist : enemy_death, ::testing::WithParamInterface<phase_case> {};

TEST_P(grey_cultist, moves_on_to_its_defeat_only_when_it_talks) {
    const phase_case& c = GetParam();
    auto* f = dying(game::kind_cultist_grey);
    f->is_npc = c.is_npc;
    f->my_npc_index = c.npc_index;
    f->npc_phase = 1;
    f->force_dialogue = f->used_force = true;
    w.step(13);   // the entry, then images 1 to 12; removed past 13
    // Proves that the foe is still in its death animation, so the fields below belong to a living
    // foe.
    ASSERT_EQ(f->my_animation, 813);
    EXPECT_EQ(f->npc_phase, c.phase_after);
    // Both flags start true and are cleared only together with the phase change. An index of 0
    // counts as having none.
    EXPECT_EQ(f->force_dialogue, c.phase_after == 1);
    EXPECT_EQ(f->used_force, c.phase_after == 1);
}

INSTANTIATE_TEST_SUITE_P(flags, grey_cultist,
                         ::testing::Values(phase_case{"talking", true, 4, 2}, phase_case{"npc_without_index", true, 0, 1},
                                           phase_case{"not_npc", false, 4, 1}),
                         [](const ::testing::TestParamInfo<phase_case>& i) { return std::string(i.param.name); });

TEST(enemy_death_table, bosses_and_the_worm_have_no_ordinary_death) {
    for (enemy_kind k : {game::kind_worm, game::kind_gurmathen, game::kind_flereghan, game::kind_dragon,
                         game::kind_king, game::kind_tanasvos, game::kind_bounty_hunter})
        EXPECT_EQ(game::death_row_of(k), nullptr) << k;
    EXPECT_EQ(game::death_row_of(-1), nullptr);
    EXPECT_EQ(game::death_row_of(game::enemy_kind_count), nullptr);
    // A kind that does have a row, so a lookup that answered null to everything would fail here.
    EXPECT_EQ(game::death_row_of(game::kind_hunter)->animation, 123);
}

}  // namespace
