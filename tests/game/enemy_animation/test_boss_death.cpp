// The boss deaths through the draw step: the entry that takes the hero out of play and pays
// once, the 400-frame hold with its nineteen explosions, the rest of the animation and the
// hand-back; the golems' pair, and the talking bosses' holds that wait for their talk.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "attack_fixture.hpp"
#include "engine/audio.hpp"
#include "game/camera_overlay/camera_record.hpp"
#include "game/enemies/drops.hpp"
#include "game/enemies/effects/visual_effects.hpp"
#include "game/enemy_animation/enemy_death.hpp"
#include "game/game_state/platform_services.hpp"
#include "game/player/recall_effects.hpp"
#include "game/enemies/effects/bombs.hpp"
#include "game/enemies/effects/poofs.hpp"
#include "game/world/traps_props/spawners.hpp"
#include "support/recording_store.hpp"

namespace {

using attack_test::blows_of;
using draw_test::draw_world;

bool playing(engine::sound_id s) { return engine::audio_is_playing(s); }

using test::recording_store;

// A room with a hero at 300 and a boss at 500 that is marked as dying but has not yet run a frame
// of its death. The first frame() after construction is therefore the entry, and the counts in the
// tests start from there.
struct death_world : draw_world {
    recording_store store;
    game::camera_record* cam = nullptr;   // the room's own
    engine::handle<game::enemy> boss;
    // What the death made, each once, with its frame.
    blows_of<game::effect_explosion> explosions;
    blows_of<game::xp_giver> givers;
    blows_of<game::manadrop> orbs;
    blows_of<game::xp_mote> motes;

    explicit death_world(game::enemy_kind kind, bool xp_system = true) {
        // The store is a member and the game keeps only a pointer to it, so the destructor has to
        // take that pointer back before the member goes.
        game::set_achievement_store(&store);
        game::global.xp_system = xp_system;
        game::global.control = true;
        place_hero(300);
        cam = engine::instance_find<game::camera_record>();
        if (!cam) cam = make<draw_test::pulse_camera>(0, 0, "Instances_Player");
        // Cleared so that a camera found on the boss later can only have been turned there by the
        // death.
        cam->following = {};
        boss = place_foe(kind, 500);
        // One step alive comes before the kill, so the boss is already running when its state
        // changes.
        step();
        kill(*boss.get());
    }
    ~death_world() { game::set_achievement_store(nullptr); }

    // Sets health and state directly, without a blow. It is static and takes the enemy so that the
    // golem test can fell its second boss with it too.
    static void kill(game::enemy& e) {
        e.my_health = 0;
        e.my_state = game::enemy_dying;
    }
    // Steps once and then records whatever that step made. Counts in the lists grow through this
    // method, so a test that advances with step() or step_until() has to collect by itself if it
    // needs them.
    void frame() {
        step();
        explosions.collect(*this);
        givers.collect(*this);
        orbs.collect(*this);
        motes.collect(*this);
    }
    void frames(int n) {
        for (int k = 0; k < n; ++k) frame();
    }
    // Null when the camera follows nothing or when its target has been removed.
    const engine::instance* followed() const { return cam->following.resolve(); }
};

// ---- the schedule of the countdown ----

TEST(BossCountdown, NineteenExplosionsFromFourHundredTheLastFiveInARow) {
    // Walks the countdown as a death does: d is the value left after a step, so step = 400 - d.
    // The first burst, at step 50, belongs to d = 350, and the closing row of steps 380 to 384 to
    // d = 20 down to 16.
    std::vector<int> steps;
    for (int d = game::boss_countdown - 1, step = 1; d >= 0; --d, ++step)
        if (game::boss_explosion_at(d)) steps.push_back(step);
    EXPECT_EQ(steps, (std::vector<int>{50, 100, 130, 160, 190, 200, 220, 240, 260, 280, 300, 310, 320, 330, 380, 381,
                                       382, 383, 384}));
    EXPECT_TRUE(game::boss_explosion_at(420)) << "a longer countdown bursts on multiples of 60 above 400";
    EXPECT_FALSE(game::boss_explosion_at(450));
}

// ---- the template ----

struct boss_case {
    const char* name;
    game::enemy_kind kind;
    // The animation shown from the entry on, whose image is then held for the whole countdown.
    int animation;
    const char* achievement;   // null: none
    int banner;                // 0: none
    int recall;                // 0: none
    // Set at the entry; either value is longer than the 400 steps for which the hero is out of
    // play.
    int hero_iframes;
    bool camera_each_step;     // else at the entry
    bool motes_always;         // a countdown mote even with the experience system off
    // Whether the hero has his guard up once control has been handed back.
    bool guard;
    // The state the hero is put in on each step of the countdown.
    game::player_state pose;
};
// GoogleTest finds this by the argument's type and prints the case's name in a failure instead of
// its raw bytes.
void PrintTo(const boss_case& c, std::ostream* os) { *os << c.name; }

class BossDeath : public ::testing::TestWithParam<boss_case> {};

// Runs one death in three stretches: the entry frame, where everything is paid and announced; 400
// held steps; and the rest of the animation until the boss is removed. Each stretch checks what
// must not happen yet as well as what must.
TEST_P(BossDeath, HoldsTheHeroOutOfPlayForTheCountdownThenHandsBackAsTheBossGoes) {
    const boss_case& c = GetParam();
    death_world w(c.kind);
    w.frame();   // the entry
    ASSERT_EQ(w.boss->my_animation, c.animation);
    EXPECT_FALSE(game::global.control);
    EXPECT_EQ(w.hero->iframes, c.hero_iframes);
    // At the entry exactly one of two things is true: either the camera is already on the boss, or
    // the kind turns it there on each countdown step and it is still free.
    EXPECT_EQ(w.followed() == w.boss.get(), !c.camera_each_step);
    EXPECT_EQ(w.store.marked, c.achievement ? std::vector<std::string>{c.achievement} : std::vector<std::string>{});
    if (c.banner) EXPECT_EQ(game::global.current_announcement, c.banner);
    if (c.recall) EXPECT_TRUE(game::global.recall_grid[c.recall].owned);
    EXPECT_EQ(w.givers.made.size(), 1u);
    EXPECT_EQ(w.orbs.made.size(), 20u);
    EXPECT_EQ(w.boss->death_sequence, 400) << "the entry frame does not count";
    // The image reached by the entry frame, which all 400 steps must leave exactly as it is.
    const double held = w.boss->image_index;

    for (int step = 1; step <= 400; ++step) {
        // Raised again before each step, so a kind that clears it must do so every time and not
        // just once.
        w.boss->used_force = true;
        w.frame();
        ASSERT_TRUE(w.boss.get());
        EXPECT_EQ(w.boss->death_sequence, 400 - step);
        EXPECT_EQ(w.boss->image_index, held) << "held through the countdown, step " << step;
        EXPECT_EQ(w.hero->my_state, c.pose);
        EXPECT_FALSE(game::global.control);
        if (c.camera_each_step) {
            EXPECT_FALSE(w.boss->used_force);
            EXPECT_EQ(w.followed(), w.boss.get());
        }
    }
    ASSERT_EQ(w.explosions.made.size(), 19u);
    // Frames are measured from the one in which the experience giver appeared, which is the entry.
    // The distances 50 and 384 are thus the first and last steps of the schedule.
    EXPECT_EQ(w.explosions.made.front().frame - w.givers.made.front().frame, 50);
    EXPECT_EQ(w.explosions.made.back().frame - w.givers.made.front().frame, 384);
    // The boss stands still while it is held, so its box after the countdown also holds for
    // explosions made earlier.
    const engine::rect body = w.boss->bbox();
    for (const auto& x : w.explosions.made) {
        EXPECT_TRUE(x.x >= body.left && x.x <= body.right && x.y >= body.top && x.y <= body.bottom);
        EXPECT_EQ(x.x, std::floor(x.x));
    }

    // Changed by hand once the countdown is over; if the pose were still being set, idle would be
    // overwritten during the animation.
    w.hero->my_state = game::player_idle;
    ASSERT_TRUE(w.step_until(200, [&] { return !w.boss.get(); })) << "removed after its last image";
    EXPECT_EQ(w.hero->my_state, game::player_idle) << "the pose is no longer set";
    EXPECT_EQ(w.followed(), w.hero);
    EXPECT_TRUE(game::global.control);
    EXPECT_EQ(w.hero->guard, c.guard);
    EXPECT_EQ(w.givers.made.size(), 1u) << "paid once";
    EXPECT_EQ(w.orbs.made.size(), 20u);
}

// The rows fall into two groups: two bosses give 450 frames and turn the camera at the entry, the
// other two give 500 and turn it on every step. Mother is the one row whose hero stays idle.
INSTANTIATE_TEST_SUITE_P(
    bosses, BossDeath,
    ::testing::Values(
        boss_case{"gurmathen", game::kind_gurmathen, 67, "ACHIEVEMENT_GURMATHEN", 2, 1, 450, false, true, false, game::player_cheer},
        boss_case{"durz", game::kind_durz, 551, nullptr, 7, 0, 450, false, true, true, game::player_cheer},
        boss_case{"reaper", game::kind_reaper, 1071, "ACHIEVEMENT_REAPER", 12, 0, 500, true, false, true, game::player_cheer},
        boss_case{"mother", game::kind_mother, 1099, "ACHIEVEMENT_MOTHER", 5, 0, 500, true, false, true, game::player_idle}),
    [](const ::testing::TestParamInfo<boss_case>& i) { return std::string(i.param.name); });

// The same boss shows banner 2 when the system is already on. Here the entry switches it on first,
// so the payment in the same frame goes through and its amount equals the boss's own xp.
TEST(BossDeath, GurmathenKilledWithoutExperienceSwitchesItOnShowsItsBannerAndPays) {
    death_world w(game::kind_gurmathen, false);
    w.frame();
    EXPECT_TRUE(game::global.xp_system);
    EXPECT_EQ(game::global.current_announcement, 6) << "the system's banner replaces the boss's";
    ASSERT_EQ(w.givers.made.size(), 1u);
    EXPECT_EQ(engine::instance_find<game::xp_giver>()->xp_to_give, w.boss->xp);
}

// The entry leaves 400 and 49 steps bring it to 351, one short of the first burst at 350. Three
// paused frames must leave the count, the explosions and the motes alone, and the first frame
// after the pause must then burst.
TEST(BossDeath, APausedFrameNeitherCountsNorBurstsNorStreams) {
    death_world w(game::kind_durz);
    w.frames(50);   // the entry and 49 steps: the first explosion is due on the next
    ASSERT_EQ(w.boss->death_sequence, 351);
    const std::size_t motes = w.motes.made.size();
    game::global.game_paused = true;
    w.frames(3);
    EXPECT_EQ(w.boss->death_sequence, 351);
    EXPECT_TRUE(w.explosions.made.empty());
    EXPECT_EQ(w.motes.made.size(), motes);
    game::global.game_paused = false;
    w.frame();
    EXPECT_EQ(w.explosions.made.size(), 1u);
}

// Expected mote counts for one boss with the experience system on or off. 800 over the 400 steps
// is two a step, 400 is one a step.
struct mote_case {
    const char* name;
    game::enemy_kind kind;
    bool xp_system;
    std::size_t during;        // motes over the 400 steps
    std::size_t each_after;    // motes a frame once the animation plays
};
void PrintTo(const mote_case& c, std::ostream* os) { *os << c.name; }

class BossMotes : public ::testing::TestWithParam<mote_case> {};

// The first total includes the entry frame, which adds none of its own. Two frames past the
// countdown then show the rate during the animation: for the first row 800 + 2 × 1 = 802.
TEST_P(BossMotes, StreamAsTheKindOfTheBossSays) {
    const mote_case& c = GetParam();
    death_world w(c.kind, c.xp_system);
    w.frame();
    w.frames(400);
    EXPECT_EQ(w.motes.made.size(), c.during);
    w.frames(2);
    EXPECT_EQ(w.motes.made.size(), c.during + 2 * c.each_after);
}

// Durz streams one mote a step whatever the system says and a second one with experience on; the
// reaper has only the one that depends on experience.
INSTANTIATE_TEST_SUITE_P(kinds, BossMotes,
                         ::testing::Values(mote_case{"b_with_experience", game::kind_durz, true, 800, 1},
                                           mote_case{"b_without", game::kind_durz, false, 400, 0},
                                           mote_case{"a_with_experience", game::kind_reaper, true, 400, 0},
                                           mote_case{"a_without", game::kind_reaper, false, 0, 0}),
                         [](const ::testing::TestParamInfo<mote_case>& i) { return std::string(i.param.name); });

// ---- the bosses whose deaths differ ----

TEST(BossDeath, DemonCountsFromItsFirstFrameWhileItsFirstAnimationRunsThenPlaysItsLast) {
    // This death has two entries. The first frame pays and already counts, leaving 399; 398 more
    // leave 1; the next reaches 0 and starts the second animation in the same frame.
    death_world w(game::kind_flereghan);
    w.frame();
    EXPECT_EQ(w.boss->death_sequence, 399) << "its first dying frame is a countdown step";
    EXPECT_EQ(w.boss->my_animation, 307);
    EXPECT_EQ(w.store.marked, std::vector<std::string>{"ACHIEVEMENT_DEMON"});
    EXPECT_EQ(game::global.current_announcement, 1);
    EXPECT_TRUE(game::global.recall_grid[2].owned);
    EXPECT_EQ(w.givers.made.size(), 1u);
    std::set<double> shown;
    for (int k = 0; k < 398; ++k) {
        // All three are undone before each frame, so finding them set again afterwards proves that
        // the countdown renews them and does not rely on its entry.
        w.hero->iframes = 0;
        w.cam->following = {};
        game::global.control = true;
        w.frame();
        // Gathers the distinct images; a held animation would leave only one in the set.
        shown.insert(w.boss->image_index);
        EXPECT_EQ(w.hero->iframes, 450) << "renewed every frame";
        EXPECT_EQ(w.followed(), w.boss.get());
        EXPECT_FALSE(game::global.control);
    }
    EXPECT_GT(shown.size(), 1u) << "its first animation is not held";
    EXPECT_EQ(w.givers.made.size(), 1u);
    w.frame();
    EXPECT_EQ(w.boss->death_sequence, 0);
    EXPECT_EQ(w.boss->my_animation, 603) << "the second entry comes with the last step";
    // Counting from the first frame moves the schedule one frame earlier but loses none of its
    // bursts.
    EXPECT_EQ(w.explosions.made.size(), 19u);
    ASSERT_TRUE(w.step_until(100, [&] { return !w.boss.get(); }));
    EXPECT_TRUE(game::global.control);
    EXPECT_FALSE(w.hero->guard);
    EXPECT_EQ(w.followed(), w.hero);
}

TEST(BossDeath, PigmansRockfallStopsWithIt) {
    death_world w(game::kind_pigman);
    // The spawner and one loose rock are both put in the room, because the entry has to remove the
    // source as well as what has already fallen from it.
    game::start_pigman_rockfall(w.boss->layer);
    w.make<game::effect_rock>(200, 100, "Instances_Effects");
    w.frame();
    EXPECT_FALSE(engine::instance_exists<game::rock_spawner_pigman>());
    EXPECT_FALSE(engine::instance_exists<game::effect_rock>());
    EXPECT_TRUE(game::global.recall_grid[3].owned);
}

// Two worlds in one test. The inner block ends the first before the second is built, so that its
// destructor has released the achievement store by the time the new one is set.
TEST(BossDeath, DragonKilledInTheAirSinksToItsFloorBeforeItsSmokeAndOnTheGroundDiesShorter) {
    {
        death_world w(game::kind_dragon);
        w.boss->flying = true;
        w.boss->y = 400;
        // The entry and all 400 steps, which leaves the sinking for the frames that follow.
        w.frames(401);
        EXPECT_EQ(w.boss->my_animation, 281);
        double last = w.boss->y;
        bool smoked = false;
        ASSERT_TRUE(w.step_until(100, [&] {
            // The handle is checked before anything is read through it, as the boss may have been
            // removed in this very step.
            if (!w.boss.get()) return true;
            // y grows downward, so a value that never falls means the dragon only sinks. It has to
            // cover the distance from 400 to 675 before the first smoke.
            EXPECT_GE(w.boss->y, last);
            last = w.boss->y;
            if (!smoked && engine::instance_exists<game::effect_poof_0>()) {
                smoked = true;
                EXPECT_EQ(w.boss->y, 675) << "on the floor line with its first smoke";
            }
            return false;
        }));
        EXPECT_TRUE(smoked);
        EXPECT_TRUE(w.hero->guard);
    }
    death_world w(game::kind_dragon);
    w.frame();
    EXPECT_EQ(w.boss->my_animation, 849);
    EXPECT_EQ(w.store.marked, std::vector<std::string>{"ACHIEVEMENT_DRAGON"});
    EXPECT_TRUE(game::global.recall_grid[5].owned);
}

class PituthaxPortal : public ::testing::TestWithParam<bool> {};

// The portal comes with its cry, and only when the cry was not already playing.
TEST_P(PituthaxPortal, OpensWithTheCryOnlyWhenTheCryIsNew) {
    // Both runs end with the cry heard; they differ only in who started it, and the portal depends
    // on that.
    const bool cry_playing = GetParam();
    death_world w(game::kind_pituthax);
    w.frames(401);
    const engine::sound_id cry = engine::sounds().find("mage_death");
    if (cry_playing) engine::audio_play_sound(cry, 1, true);
    ASSERT_TRUE(w.step_until(100, [&] { return !w.boss.get(); }));
    EXPECT_EQ(engine::instance_number<game::effect_portal_pituthax>(), cry_playing ? 0 : 1);
    EXPECT_TRUE(playing(cry));
}

INSTANTIATE_TEST_SUITE_P(cry, PituthaxPortal, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) { return std::string(i.param ? "already_playing" : "new"); });

// ---- the golems ----

struct golem_case {
    const char* name;
    // The order in which the two are felled. Both orders are run, so the part each golem plays
    // follows from when it falls and not from its kind.
    game::enemy_kind first, last;
    const char* achievement;   // of the last one's boss death
};
void PrintTo(const golem_case& c, std::ostream* os) { *os << c.name; }

class GolemPair : public ::testing::TestWithParam<golem_case> {};

// The first to fall drops its orbs and goes; the other is marked to close the fight.
TEST_P(GolemPair, FirstToFallDiesPlainlyAndTheLastPlaysTheBossDeath) {
    const golem_case& c = GetParam();
    death_world w(c.first);
    // Held by handle, because the test waits for this golem's removal and then has to see null.
    engine::handle<game::enemy> other = w.place_foe(c.last, 800);
    w.frame();
    // Of the usual payment only the 20 orbs come at this point: no experience, no camera and no
    // loss of control. That the golem is gone within 100 steps also shows there was no 400-step
    // hold.
    EXPECT_TRUE(game::global.control) << "a plain death leaves the hero alone";
    EXPECT_EQ(w.followed(), nullptr);
    EXPECT_TRUE(w.givers.made.empty());
    EXPECT_EQ(w.orbs.made.size(), 20u);
    // The mark is set on the survivor by the death of the first, and it is what makes the second
    // death close the fight.
    EXPECT_TRUE(other->is_final);
    EXPECT_FALSE(w.boss->is_final);
    ASSERT_TRUE(w.step_until(100, [&] { return !w.boss.get(); }));
    EXPECT_TRUE(w.motes.made.empty());
    EXPECT_TRUE(game::global.control);
    EXPECT_TRUE(w.store.marked.empty());

    death_world::kill(*other.get());
    w.frame();
    EXPECT_FALSE(game::global.control);
    EXPECT_EQ(w.followed(), other.get());
    EXPECT_EQ(game::global.current_announcement, 10);
    EXPECT_EQ(w.store.marked, c.achievement ? std::vector<std::string>{c.achievement} : std::vector<std::string>{});
    // The total for both deaths, so the first has added nothing to it.
    EXPECT_EQ(w.givers.made.size(), 1u) << "the last one pays its experience";
    w.frames(400);
    ASSERT_TRUE(w.step_until(100, [&] { return !other.get(); }));
    EXPECT_TRUE(game::global.control);
    EXPECT_TRUE(w.hero->guard);
}

INSTANTIATE_TEST_SUITE_P(orders, GolemPair,
                         ::testing::Values(golem_case{"vanguard_first", game::kind_golem_vanguard, game::kind_golem_defender, "ACHIEVEMENT_GOLEMS"},
                                           golem_case{"defender_first", game::kind_golem_defender, game::kind_golem_vanguard, "ACHIEVEMENT_GOLEMS"}),
                         [](const ::testing::TestParamInfo<golem_case>& i) { return std::string(i.param.name); });

// ---- the talking bosses ----

struct talk_case {
    const char* name;
    game::enemy_kind kind;
    int animation;
    const char* achievement;
    // Also decides which check applies: with an image given, the boss must stand on exactly that
    // one, and with -1 its image must simply stop changing, unless plays_on is set.
    double hold;           // the image it stands on, or -1 where it is held past its end
    bool plays_on;         // the mirror's idle runs on through the talk
    int after_talk;        // the phase its object moves it to
    // The necro stays in the room and the mirror alone gives control back, so the other three are
    // removed with the hero still out of play.
    bool removed, control_back;
};
void PrintTo(const talk_case& c, std::ostream* os) { *os << c.name; }

// Finds the track by its sound and returns null once it no longer has a voice. The test looks it
// up again after stepping instead of keeping the pointer across frames.
const engine::voice* music_voice() {
    for (const auto& v : engine::audio().voices())
        if (v.sound == draw_test::snd_test_long) return &v;
    return nullptr;
}

class TalkingDeath : public ::testing::TestWithParam<talk_case> {};

// The countdown runs as for other bosses, but the phase may not leave fighting before it is over.
// Then the boss moves to defeated, fades its track once and waits; the test plays the part of the
// talk by setting the later phase itself.
TEST_P(TalkingDeath, HoldsUntilTheTalkIsOverMovingToDefeatedOnceWithTheTrackFaded) {
    const talk_case& c = GetParam();
    death_world w(c.kind);
    w.boss->npc_phase = game::boss_talk_fighting;
    // Made invisible so that the loop can tell the kinds that are shown again from those whose
    // alpha is left alone.
    w.boss->image_alpha = 0;
    if (c.kind == game::kind_king) w.boss->death_step = 1;   // past his fall
    engine::audio_play_sound(draw_test::snd_test_long, 1, true);
    // The track that is already playing is handed to the boss, which gives the hold a voice to
    // fade.
    w.boss->my_music = draw_test::snd_test_long;
    w.frame();
    ASSERT_EQ(w.boss->my_animation, c.animation);
    EXPECT_FALSE(game::global.control);
    EXPECT_EQ(w.hero->iframes, 500);
    EXPECT_EQ(w.followed(), nullptr) << "the camera is not turned at the entry";
    EXPECT_EQ(w.store.marked, c.achievement ? std::vector<std::string>{c.achievement} : std::vector<std::string>{});
    EXPECT_EQ(w.orbs.made.size(), 20u);
    // Tanasvos drops his orbs like the others but gives no experience.
    EXPECT_EQ(w.givers.made.size(), c.kind == game::kind_tanasvos ? 0u : 1u);
    for (int step = 1; step <= 400; ++step) {
        w.boss->used_force = true;
        w.frame();
        // Those that fight unseen are shown again; the others keep what they had.
        const bool shown_again = c.kind == game::kind_deathblade || c.kind == game::kind_king || c.kind == game::kind_mirror;
        EXPECT_EQ(w.boss->image_alpha, shown_again ? 1 : 0);
        EXPECT_FALSE(w.boss->used_force);
        EXPECT_EQ(w.followed(), w.boss.get());
        EXPECT_EQ(w.hero->my_state, game::player_cheer);
        // The last step is left out, since the phase may change once the count has reached 0.
        if (step < 400) EXPECT_EQ(w.boss->npc_phase, game::boss_talk_fighting);
    }
    EXPECT_EQ(w.explosions.made.size(), 19u);

    ASSERT_TRUE(w.step_until(60, [&] { return w.boss->npc_phase == game::boss_talk_defeated; }));
    const engine::voice* music = music_voice();
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->gain_to, 0);
    // Counted in frames: 6 seconds at 60 frames a second.
    EXPECT_EQ(music->fade_total, 360) << "6000 ms";
    // After 30 more frames exactly 30 less must remain. A fade begun afresh would have put the
    // count back near 360.
    const int fade_left = music->fade_left;
    const double at_hold = w.boss->image_index;
    std::set<double> shown;
    for (int k = 0; k < 30; ++k) {
        w.frame();
        ASSERT_TRUE(w.boss.get());
        // Rounded down, so moving by quarters within one image does not count as a new one.
        shown.insert(std::floor(w.boss->image_index));
    }
    EXPECT_EQ(w.boss->npc_phase, game::boss_talk_defeated);
    EXPECT_EQ(music_voice()->fade_left, fade_left - 30) << "the fade was not started again";
    // plays_on is asked first, because the mirror also carries a hold of -1 and would otherwise be
    // expected to stand frozen.
    if (c.plays_on) EXPECT_GT(shown.size(), 1u);
    else if (c.hold >= 0) EXPECT_EQ(shown, std::set<double>{c.hold});
    else EXPECT_EQ(w.boss->image_index, at_hold) << "frozen";

    if (c.hold >= 0) {
        // The talk runs: the image stays even when something moves it.
        game::global.in_dialogue = true;
        w.boss->npc_phase = game::boss_talk_departed;
        // Pushed three images ahead with the talk still running, the boss must be back on its hold
        // image after one frame.
        w.boss->image_index = c.hold + 3;
        w.frame();
        EXPECT_EQ(std::floor(w.boss->image_index), c.hold);
        game::global.in_dialogue = false;
    }
    w.boss->npc_phase = c.after_talk;
    // False after 60 steps is a result as well: it is how the necro's row shows that he stays.
    const bool gone = w.step_until(60, [&] { return !w.boss.get(); });
    EXPECT_EQ(gone, c.removed);
    EXPECT_EQ(game::global.control, c.control_back);
    if (c.kind == game::kind_mirror) EXPECT_EQ(engine::instance_number<game::effect_recall_vortex>(), 1);
    // The camera goes back to the hero with the control, and for Tanasvos without it.
    if (c.control_back || c.kind == game::kind_tanasvos) EXPECT_EQ(w.followed(), w.hero);
}

INSTANTIATE_TEST_SUITE_P(
    bosses, TalkingDeath,
    ::testing::Values(talk_case{"necro", game::kind_necro, 106, "ACHIEVEMENT_NECRO", -1, false, 3, false, false},
                      talk_case{"deathblade", game::kind_deathblade, 136, "ACHIEVEMENT_DEATHBLADE", 3, false, 3, true, false},
                      talk_case{"king", game::kind_king, 778, "ACHIEVEMENT_KING", 5, false, 3, true, false},
                      talk_case{"tanasvos", game::kind_tanasvos, 106, nullptr, -1, false, 4, true, false},
                      talk_case{"mirror", game::kind_mirror, 1250, nullptr, -1, true, 3, true, true}),
    [](const ::testing::TestParamInfo<talk_case>& i) { return std::string(i.param.name); });

// The phase is already defeated when the hold begins, so there is no change of phase to start a
// fade, and a fade_total of 0 shows that none was asked for.
TEST(TalkingDeath, AlreadyDefeatedAtTheHoldFadesNothing) {
    death_world w(game::kind_necro);
    w.boss->npc_phase = game::boss_talk_defeated;
    engine::audio_play_sound(draw_test::snd_test_long, 1, true);
    w.boss->my_music = draw_test::snd_test_long;
    // The entry, the 400 steps and 40 frames of animation, enough to carry the image past 13.
    w.frames(401 + 40);
    ASSERT_TRUE(w.boss.get());
    EXPECT_GT(w.boss->image_index, 13);
    EXPECT_EQ(music_voice()->fade_total, 0);
    EXPECT_EQ(w.boss->npc_phase, game::boss_talk_defeated);
}

// Here death_step is left alone, so the fall comes first, with its own animation and a shorter 200
// frames of protection. When it ends, the second part makes a full entry with banner, achievement
// and payment.
TEST(TalkingDeath, KingFallsFirstWithoutRewardsThenHisLastDeathPaysPastImageSixteen) {
    death_world w(game::kind_king);
    w.boss->npc_phase = game::boss_talk_fighting;
    w.frame();
    EXPECT_EQ(w.boss->my_animation, 1412);
    EXPECT_EQ(w.hero->iframes, 200);
    EXPECT_FALSE(game::global.control);
    ASSERT_TRUE(w.step_until(100, [&] {
        // step_until does not go through frame(), so the lists are filled here; otherwise a
        // payment during the fall would go unseen.
        w.givers.collect(w);
        w.orbs.collect(w);
        if (w.boss->my_animation == 1412) EXPECT_TRUE(w.orbs.made.empty()) << "the fall pays nothing";
        return w.boss->my_animation != 1412;
    }));
    EXPECT_EQ(w.boss->death_step, 1);
    EXPECT_EQ(w.boss->my_animation, 778);
    EXPECT_EQ(w.hero->iframes, 500);
    EXPECT_EQ(game::global.current_announcement, 11);
    EXPECT_EQ(w.store.marked, std::vector<std::string>{"ACHIEVEMENT_KING"});
    // Collected once more after the change of animation; each object is listed only once, so
    // repeating it cannot inflate the counts.
    w.givers.collect(w);
    w.orbs.collect(w);
    EXPECT_EQ(w.givers.made.size(), 1u) << "paid with the second part only";
    EXPECT_EQ(w.orbs.made.size(), 20u);
    // The wait stopped on the entry frame of the second part, which does not count, so the whole
    // countdown is still ahead.
    EXPECT_EQ(w.boss->death_sequence, 400);
}

}  // namespace
