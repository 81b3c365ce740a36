/*
 * Drives an audio model through a bridge onto a mixer with few channels and checks which voices
 * end up audible. The tests start, stop or pause voices on the model, call sync, and then ask the
 * bridge for a voice's channel and the fake mixer for what it was told. The rule that picks a
 * channel is first tested alone on a table of slots. The sound registry is shared by the whole
 * program, so the fixture fills it before a test and empties it afterwards.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/audio.hpp"
#include "engine/sdl/mixer_bridge.hpp"

namespace {

using namespace engine;
using namespace engine::sdl;

// A mixer that records what it is told.
class fake_mixer : public mixer_port {
public:
    // Sound and volume start at -1, which no test uses as a real value, so a channel that was
    // never set cannot pass for one that was.
    explicit fake_mixer(int n) : n_(n), playing_(n, false), sound_(n, -1), vol_(n, -1), paused_(n, false) {}
    int channels() const override { return n_; }
    bool playing(int ch) const override { return playing_[ch]; }
    // The attempt is counted before the silent sound is refused, so plays also shows starts that
    // failed. A refusal leaves the channel's state as it was.
    bool play(int ch, sound_id s, bool) override {
        ++plays;
        if (s == silent_sound) return false;
        playing_[ch] = true;
        sound_[ch] = s;
        paused_[ch] = false;
        return true;
    }
    void halt(int ch) override {
        playing_[ch] = false;
        sound_[ch] = -1;
        ++halts;
    }
    void volume(int ch, double v) override { vol_[ch] = v; }
    void pause(int ch) override { paused_[ch] = true; }
    void resume(int ch) override { paused_[ch] = false; }

    // Unlike halt, this keeps the sound number and adds nothing to halts: the bridge can learn of
    // the end only by asking playing.
    void end_by_itself(int ch) { playing_[ch] = false; }
    int sound_on(int ch) const { return playing_[ch] ? sound_[ch] : -1; }
    double volume_of(int ch) const { return vol_[ch]; }
    bool paused(int ch) const { return paused_[ch]; }

    static constexpr sound_id silent_sound = 99;
    int plays = 0, halts = 0;

private:
    int n_;
    std::vector<bool> playing_;
    std::vector<int> sound_;
    std::vector<double> vol_;
    std::vector<bool> paused_;
};

class mixer_bridge_test : public ::testing::Test {
protected:
    // Sound 2 alone has a gain other than 1, so a volume of 0.5 on its channel shows that the
    // sound's own factor was applied.
    void SetUp() override {
        sounds().clear();
        for (int n : {1, 2, 3, fake_mixer::silent_sound}) {
            sound_info s;
            s.name = "snd_" + std::to_string(n);
            s.number = n;
            s.gain = n == 2 ? 0.5 : 1;
            s.length = 600;
            sounds().add(s);
        }
        // A burst of as many different sounds as there are voices: copies of one sound started
        // together would join.
        for (int k = 0; k < audio_model::max_voices; ++k) {
            sound_info s;
            s.name = "snd_burst_" + std::to_string(k);
            // The burst takes numbers from 100 up, clear of 1 to 3 and of the silent sound at 99.
            s.number = burst_sound + k;
            s.length = 600;
            sounds().add(s);
        }
    }
    static constexpr int burst_sound = 100;
    void TearDown() override { sounds().clear(); }
};

TEST(mixer_choice, a_free_channel_else_the_lowest_priority_below_the_new_one) {
    using slots = std::vector<channel_slot>;
    // A slot holds a voice's handle and its priority, and busy says whether the mixer still plays
    // that channel. The two may disagree: a slot that still names a voice counts as free once busy
    // is false. The wanted result is a channel index, or -1 when the new sound gets none.
    struct choice_case {
        const char* name;
        slots s;
        std::vector<bool> busy;
        int priority;
        int want;
    };
    const choice_case cases[] = {
        {"first free", {{0, 0}, {0, 0}}, {false, false}, 1, 0},
        {"free after busy", {{100001, 5}, {0, 0}}, {true, false}, 1, 1},
        {"ended by itself counts as free", {{100001, 5}, {100002, 5}}, {true, false}, 1, 1},
        {"lowest priority yields", {{100001, 5}, {100002, 2}, {100003, 4}}, {true, true, true}, 6, 1},
        {"oldest among equals", {{100007, 2}, {100003, 2}}, {true, true}, 3, 1},
        {"equal priority does not yield", {{100001, 3}, {100002, 3}}, {true, true}, 3, -1},
        {"higher ones keep theirs", {{100001, 9}}, {true}, 1, -1},
    };
    for (const choice_case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(choose_channel(c.s, c.busy, c.priority), c.want);
    }
}

TEST_F(mixer_bridge_test, mirrors_starts_gains_pauses_and_stops) {
    fake_mixer mix(4);
    mixer_bridge bridge(mix);
    audio_model model;
    const auto a = model.play(1, 1, true);
    const auto b = model.play(2, 1, false);
    bridge.sync(model);
    const int ca = bridge.channel_of(a), cb = bridge.channel_of(b);
    ASSERT_GE(ca, 0);
    ASSERT_GE(cb, 0);
    EXPECT_NE(ca, cb);
    EXPECT_EQ(mix.sound_on(ca), 1);
    EXPECT_DOUBLE_EQ(mix.volume_of(cb), 0.5);   // the sound's own factor

    // The voice's gain multiplies the sound's own: 0.5 * 0.5 = 0.25.
    model.set_gain(b, 0.5, 0);
    bridge.sync(model);
    EXPECT_DOUBLE_EQ(mix.volume_of(cb), 0.25);

    model.pause_all();
    bridge.sync(model);
    EXPECT_TRUE(mix.paused(ca));
    model.resume_all();
    bridge.sync(model);
    EXPECT_FALSE(mix.paused(ca));

    // Stopping one voice must free its channel without disturbing the other, which is why b's
    // sound is checked before everything is stopped.
    model.stop(a);
    bridge.sync(model);
    EXPECT_EQ(mix.sound_on(ca), -1);
    EXPECT_EQ(bridge.channel_of(a), -1);
    EXPECT_EQ(mix.sound_on(cb), 2);
    model.stop_all();
    bridge.sync(model);
    EXPECT_EQ(mix.sound_on(cb), -1);
}

TEST_F(mixer_bridge_test, priority_decides_which_voice_yields_a_channel) {
    fake_mixer mix(2);
    mixer_bridge bridge(mix);
    audio_model model;
    const auto low = model.play(1, 1, true);
    const auto mid = model.play(2, 5, true);
    bridge.sync(model);
    // Kept now, because channel_of gives -1 for this voice once it has lost its channel.
    const int low_ch = bridge.channel_of(low);
    // The model keeps all three; the mixer has room for two, so the lowest gives its channel up.
    const auto high = model.play(3, 9, false);
    bridge.sync(model);
    EXPECT_EQ(bridge.channel_of(high), low_ch);
    EXPECT_EQ(bridge.channel_of(low), -1);
    EXPECT_GE(bridge.channel_of(mid), 0);
    EXPECT_TRUE(model.is_playing(low));   // the model still counts it
    // A newcomer lower than all on the channels stays silent.
    const auto quiet = model.play(1, 0, false);
    bridge.sync(model);
    EXPECT_EQ(bridge.channel_of(quiet), -1);
    // When a one-shot ends on the mixer first, its channel is free again.
    mix.end_by_itself(bridge.channel_of(high));
    // Two voices are waiting here, low with priority 1 and quiet with priority 0, and the single
    // freed channel must end up with low.
    bridge.sync(model);
    EXPECT_EQ(bridge.channel_of(low), low_ch) << "the loop it took the channel from has it back";
}

// A voice left without a channel takes one as soon as one frees: a loop whenever that is, from
// its start and at its own volume; a one-shot only within its first frames, not long after its
// moment.
TEST_F(mixer_bridge_test, a_voice_left_without_a_channel_takes_one_when_one_frees) {
    fake_mixer mix(1);
    mixer_bridge bridge(mix);
    audio_model model;
    const auto music = model.play(2, 1, true);
    bridge.sync(model);
    const auto crash = model.play(1, 9, false);
    bridge.sync(model);
    ASSERT_EQ(bridge.channel_of(music), -1);
    for (int f = 0; f < 30; ++f) model.advance_frame();
    model.stop(crash);
    bridge.sync(model);
    EXPECT_EQ(bridge.channel_of(music), 0);
    EXPECT_EQ(mix.sound_on(0), 2);
    EXPECT_DOUBLE_EQ(mix.volume_of(0), 0.5);

    struct late_case {
        int frames_waited;
        bool starts;
    };
    // Each round begins by stopping everything and syncing, so the one channel is free for held.
    // The one-shot then waits behind it: after 2 frames it still starts, after 30 it does not.
    for (const late_case c : {late_case{2, true}, late_case{30, false}}) {
        SCOPED_TRACE(c.frames_waited);
        model.stop_all();
        bridge.sync(model);
        const auto held = model.play(3, 9, true);
        const auto step = model.play(1, 1, false);
        bridge.sync(model);
        ASSERT_EQ(bridge.channel_of(step), -1);
        for (int f = 0; f < c.frames_waited; ++f) model.advance_frame();
        model.stop(held);
        bridge.sync(model);
        EXPECT_EQ(bridge.channel_of(step) >= 0, c.starts);
    }
}

// A loop the model holds waiting frees its channel, and takes one again when it sounds again.
TEST_F(mixer_bridge_test, a_waiting_loop_gives_up_its_channel_until_it_sounds_again) {
    fake_mixer mix(audio_model::max_voices);
    mixer_bridge bridge(mix);
    audio_model model;
    const auto music = model.play(2, 1, true);
    std::vector<std::int64_t> burst;
    // With the loop this makes one voice more than max_voices. The loop has the lowest priority, 1
    // against 5, so it is the one left waiting, though the model still reports it as playing.
    for (int k = 0; k < audio_model::max_voices; ++k) burst.push_back(model.play(burst_sound + k, 5, false));
    bridge.sync(model);
    EXPECT_EQ(bridge.channel_of(music), -1);
    EXPECT_TRUE(model.is_playing(music));
    model.stop(burst[3]);
    bridge.sync(model);
    const int ch = bridge.channel_of(music);
    ASSERT_GE(ch, 0);
    EXPECT_EQ(mix.sound_on(ch), 2);
}

TEST_F(mixer_bridge_test, a_sound_without_a_file_stays_silent_and_is_not_retried) {
    fake_mixer mix(4);
    mixer_bridge bridge(mix);
    audio_model model;
    const auto v = model.play(fake_mixer::silent_sound, 1, true);
    bridge.sync(model);
    bridge.sync(model);
    bridge.sync(model);
    EXPECT_EQ(bridge.channel_of(v), -1);
    // Three syncs but a single attempt: the bridge has to remember that the start failed, or it
    // would ask the mixer again at each sync.
    EXPECT_EQ(mix.plays, 1);
    EXPECT_TRUE(model.is_playing(v));
    bridge.halt_all();
    EXPECT_EQ(bridge.channel_of(v), -1);
}

}  // namespace
