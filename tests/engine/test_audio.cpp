/*
 * Drives the engine's audio model one frame at a time and checks its bookkeeping, then checks the
 * sound manifest that the model looks sounds up in. Each model test fills the process-wide
 * manifest, starts voices with play, moves time on with advance_frame and reads the result back
 * through is_playing, get_gain, voices and generation. Time passes only when a test advances it,
 * so positions and fades can be stated to the exact frame. The manifest tests parse JSON into
 * local manifests and leave the shared one alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio.hpp"
#include "engine/sound_helpers.hpp"

namespace {

constexpr engine::sound_id snd_short = 1, snd_music = 2, snd_long = 3;

using test::sound;

// The model plays what the process-wide manifest knows, so each test sets one up.
class audio_test : public ::testing::Test {
protected:
    engine::audio_model a;
    // Rebuilds the shared manifest from nothing, so no test depends on which sounds an earlier one
    // registered.
    void SetUp() override {
        auto& m = engine::sounds();
        m.clear();
        // The third argument is the length in frames, and the tests do their arithmetic on it: 3
        // runs out and 4 wraps within a few frames, while 1000 is long enough for a voice to be
        // still there when it is checked. Changing a length means redoing the expected positions.
        m.add(sound("snd_short", snd_short, 3));
        m.add(sound("mus_theme", snd_music, 4, engine::sound_kind::music));
        m.add(sound("snd_long", snd_long, 1000));
        // As many different long sounds as there are voices, to fill them: copies of one sound
        // started together would join.
        for (int k = 0; k < engine::audio_model::max_voices; ++k)
            m.add(sound(("snd_burst_" + std::to_string(k)).c_str(), burst_sound(static_cast<std::size_t>(k)), 1000));
    }
    // Numbers from 100 up stay clear of the three named sounds and of 99, which the first test
    // relies on being unknown.
    static engine::sound_id burst_sound(std::size_t k) { return 100 + static_cast<engine::sound_id>(k); }
    // The manifest outlives the fixture, so the entries are dropped here and do not leak into
    // later tests in the same process.
    void TearDown() override { engine::sounds().clear(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) a.advance_frame();
    }
};

TEST_F(audio_test, one_shot_plays_for_exactly_its_length) {
    // is_playing takes either the voice id returned here or the sound's number, and both forms
    // must agree. The length is 3: after two frames the position is 2 and the voice still counts,
    // and the third frame ends it.
    const auto v = a.play(snd_short, 0, false);
    EXPECT_GE(v, engine::audio_model::first_voice_id);
    EXPECT_TRUE(a.is_playing(v));
    EXPECT_TRUE(a.is_playing(snd_short));
    frames(2);
    EXPECT_TRUE(a.is_playing(v));
    EXPECT_EQ(a.voices().front().position, 2);
    frames(1);
    EXPECT_FALSE(a.is_playing(v));
    EXPECT_FALSE(a.is_playing(snd_short));
    // A failed start answers -1 and adds no voice. The list is empty afterwards also because the
    // finished one-shot was removed from it, not merely marked.
    EXPECT_EQ(a.play(99, 0, false), -1) << "an unknown sound plays nothing";
    EXPECT_TRUE(a.voices().empty());
}

TEST_F(audio_test, looping_voice_wraps) {
    // The loop is 4 frames long, so four frames bring the position back to 0, and six more make
    // ten in total, which leaves 10 mod 4 = 2.
    const auto v = a.play(snd_music, 0, true);
    frames(4);
    EXPECT_TRUE(a.is_playing(v));
    EXPECT_EQ(a.voices().front().position, 0);
    frames(6);
    EXPECT_EQ(a.voices().front().position, 2);
}

TEST_F(audio_test, stop_by_sound_or_by_voice) {
    // Two copies of one sound get separate voices, so stopping the first by its voice id must
    // leave the second running. Stopping by sound number further down has to end both the second
    // copy and the third one started just before it.
    const auto a1 = a.play(snd_long, 0, false);
    const auto a2 = a.play(snd_long, 0, false);
    const auto m = a.play(snd_music, 0, true);
    // The generation count has to grow when a stop changes the set of voices; comparing with >
    // rather than an exact step leaves the size of the increase open.
    const auto g = a.generation();
    a.stop(a1);
    EXPECT_FALSE(a.is_playing(a1));
    EXPECT_TRUE(a.is_playing(a2));
    EXPECT_GT(a.generation(), g);
    a.play(snd_long, 0, false);
    a.stop(snd_long);
    EXPECT_FALSE(a.is_playing(snd_long));
    EXPECT_TRUE(a.is_playing(m));
    a.stop_all();
    EXPECT_TRUE(a.voices().empty());
}

TEST_F(audio_test, paused_voices_hold_their_place) {
    const auto v = a.play(snd_short, 0, false);
    frames(1);
    // Pausing and resuming must each raise the generation, although neither adds or removes a
    // voice. The count is read again before the resume so that the two increases are checked
    // separately.
    auto g = a.generation();
    a.pause_all();
    EXPECT_GT(a.generation(), g);
    // Fifty frames is far more than the 3-frame length, so the voice would be long gone if paused
    // time counted. It holds at position 1 and needs exactly two more frames after the resume.
    frames(50);
    EXPECT_TRUE(a.is_playing(v)) << "a paused voice still counts as playing";
    EXPECT_EQ(a.voices().front().position, 1);
    g = a.generation();
    a.resume_all();
    EXPECT_GT(a.generation(), g);
    frames(1);
    EXPECT_TRUE(a.is_playing(v));
    frames(1);
    EXPECT_FALSE(a.is_playing(v));
}

TEST_F(audio_test, fades_count_milliseconds_as_frames) {
    const auto v = a.play(snd_long, 0, true);
    // 500 ms at 60 frames a second is 30 frames. The call itself does not move the gain, so it
    // still reads 1; after 15 frames it is halfway at 0.5, after 29 it is still above 0, and the
    // 30th lands on exactly 0 and stays there.
    a.set_gain(v, 0, 500);   // 30 frames
    EXPECT_EQ(a.get_gain(v), 1);
    frames(15);
    EXPECT_DOUBLE_EQ(a.get_gain(v), 0.5);
    frames(14);
    EXPECT_GT(a.get_gain(v), 0);
    frames(1);
    EXPECT_EQ(a.get_gain(v), 0);
    frames(5);
    EXPECT_EQ(a.get_gain(v), 0);

    // 1 ms is 0.06 of a frame. The new gain therefore shows only after the next advance, whereas a
    // duration of 0, used further down, takes effect within the call.
    a.set_gain(v, 0.8, 1);   // rounds to no frames, still fades over one
    EXPECT_EQ(a.get_gain(v), 0);
    frames(1);
    EXPECT_EQ(a.get_gain(v), 0.8);
    a.set_gain(v, 0.3, 0);
    EXPECT_EQ(a.get_gain(v), 0.3);
    EXPECT_EQ(a.get_gain(snd_music), 0) << "nothing matches";
}

TEST_F(audio_test, gain_by_sound_reaches_every_voice) {
    const auto v1 = a.play(snd_long, 0, false);
    const auto v2 = a.play(snd_long, 0, false);
    const auto other = a.play(snd_music, 0, true);
    // Setting by sound number touches both copies and leaves the music at its starting gain of 1.
    // Reading by number has to pick one voice, which is why the two copies are then given
    // different gains.
    a.set_gain(snd_long, 0.25, 0);
    EXPECT_EQ(a.get_gain(v1), 0.25);
    EXPECT_EQ(a.get_gain(v2), 0.25);
    EXPECT_EQ(a.get_gain(other), 1);
    a.set_gain(v2, 0.5, 0);
    EXPECT_EQ(a.get_gain(snd_long), 0.5) << "the newest voice answers";
}

TEST_F(audio_test, full_model_yields_the_oldest_lowest_priority_voice) {
    std::vector<std::int64_t> ids;
    // The first two voices get priority 1 and the rest 5, so only those two can be displaced by a
    // start at priority 2. Between equals the older goes first: ids[0], then ids[1].
    for (int i = 0; i < engine::audio_model::max_voices; ++i) ids.push_back(a.play(burst_sound(i), i < 2 ? 1 : 5, false));
    EXPECT_EQ(a.play(snd_short, 1, false), -1) << "an equal priority does not take a place";
    const auto high = a.play(snd_short, 2, false);
    EXPECT_NE(high, -1);
    EXPECT_FALSE(a.is_playing(ids[0]));
    EXPECT_TRUE(a.is_playing(ids[1]));
    EXPECT_EQ(a.voices().size(), static_cast<std::size_t>(engine::audio_model::max_voices));
    // This second start takes the last priority 1 place. The voices left have priority 2 or 5, so
    // a third start at 2 finds nothing strictly lower and is refused.
    EXPECT_NE(a.play(snd_short, 2, false), -1);
    EXPECT_FALSE(a.is_playing(ids[1]));
    EXPECT_EQ(a.play(snd_short, 2, false), -1) << "nothing below priority 2 is left";
}

// A loop that yields its place waits, silent but still playing to the game, and sounds again
// from its start once a voice frees: the louder loop first, then the oldest. A one-shot that
// yields is over.
TEST_F(audio_test, a_yielded_loop_sounds_again_when_a_voice_frees) {
    // The three voices have priorities 1, 2 and 0. Music is older than ambience but lower, so the
    // order in which they come back shows that priority is compared before age.
    const auto music = a.play(snd_music, 1, true);
    const auto ambience = a.play(snd_music, 2, true);
    const auto quiet = a.play(snd_long, 0, false);
    frames(2);
    std::vector<std::int64_t> burst;
    // Stops three short of full, because the voices above already hold three places. The three
    // starts after it each have to push one of them out.
    while (burst.size() < static_cast<std::size_t>(engine::audio_model::max_voices) - 3)
        burst.push_back(a.play(burst_sound(burst.size()), 5, false));
    // is_playing stays true for a waiting loop, so being audible has to be read from the voice's
    // waiting flag. An id that is no longer listed counts as silent.
    const auto sounding = [&](std::int64_t id) {
        for (const engine::voice& v : a.voices())
            if (v.id == id) return !v.waiting;
        return false;
    };
    for (int k = 0; k < 3; ++k) burst.push_back(a.play(burst_sound(burst.size()), 5, false));
    EXPECT_FALSE(a.is_playing(quiet)) << "a one-shot that yields is over";
    EXPECT_TRUE(a.is_playing(music));
    EXPECT_TRUE(a.is_playing(ambience));
    EXPECT_FALSE(sounding(music));
    EXPECT_FALSE(sounding(ambience));
    frames(5);
    // Stopping a voice hands its place on within the call; no frame is advanced before the check.
    // Each stop frees one place and so wakes one loop.
    a.stop(burst[0]);
    EXPECT_TRUE(sounding(ambience)) << "the louder loop first";
    EXPECT_FALSE(sounding(music));
    a.stop(burst[1]);
    EXPECT_TRUE(sounding(music));
    for (const engine::voice& v : a.voices())
        if (v.id == music) EXPECT_EQ(v.position, 0) << "from its start";
}

// Copies of one one-shot started together join past a few: the further starts answer with the
// newest copy, which takes the higher priority. Later starts, other sounds and loops are not held.
TEST_F(audio_test, copies_of_one_sound_started_together_join_past_a_few) {
    constexpr int cap = engine::audio_model::max_copies_together;
    std::vector<std::int64_t> ids;
    // The first starts, up to the cap, return ids of their own, and the rest return the last of
    // those. Only the tenth start asks for priority 7, so finding 7 on the newest voice shows that
    // a joined start can raise it above its original 2.
    for (int k = 0; k < 10; ++k) ids.push_back(a.play(snd_long, k == 9 ? 7 : 2, false));
    EXPECT_EQ(a.voices().size(), static_cast<std::size_t>(cap));
    for (int k = cap; k < 10; ++k) EXPECT_EQ(ids[k], ids[cap - 1]) << "start " << k;
    EXPECT_EQ(a.voices().back().priority, 7);
    EXPECT_NE(a.play(snd_short, 2, false), -1) << "another sound is not held";
    // The window runs from the copy's own start. The join one frame before its end does not renew
    // it, so a single further frame is enough for a new voice.
    frames(engine::audio_model::together_frames - 1);
    EXPECT_EQ(a.play(snd_long, 2, false), ids[cap - 1]) << "still together";
    frames(1);
    EXPECT_NE(a.play(snd_long, 2, false), ids[cap - 1]) << "a later start is a new voice";
    a.stop_all();
    for (int k = 0; k < 10; ++k) a.play(snd_music, 1, true);
    EXPECT_EQ(a.voices().size(), 10u) << "loops are not joined";
}

TEST_F(audio_test, groups) {
    // Group 0 counts as loaded from the beginning; another group does so only after group_load.
    EXPECT_TRUE(a.group_loaded(0));
    EXPECT_FALSE(a.group_loaded(3));
    a.group_load(3);
    EXPECT_TRUE(a.group_loaded(3));
}

TEST(sound_manifest, loads_and_looks_up) {
    engine::sound_manifest m;
    std::string err;
    // The entries differ in what they leave out: a missing gain reads as 1, an unknown field is
    // ignored, and 0 is a valid sound number. A lookup by name that fails gives no_sound, and one
    // by number gives a null pointer.
    ASSERT_TRUE(m.load_text(R"({"sounds":[
        {"name":"snd_sword_1","number":12,"kind":"effect","length":30,"gain":0.5,"group":1,"file":"sounds/sword.ogg"},
        {"name":"mus_title","number":0,"kind":"music","length":3600},
        {"name":"amb_rain","number":7,"kind":"ambience","length":600,"extra":"ignored"}]})",
                            "sounds.json", err))
        << err;
    EXPECT_EQ(m.find("snd_sword_1"), 12);
    EXPECT_EQ(m.find("nothing"), engine::no_sound);
    ASSERT_NE(m.get(12), nullptr);
    EXPECT_EQ(m.get(12)->gain, 0.5);
    EXPECT_EQ(m.get(12)->group, 1);
    EXPECT_EQ(m.get(12)->file, "sounds/sword.ogg");
    EXPECT_EQ(m.get(0)->kind, engine::sound_kind::music);
    EXPECT_EQ(m.get(0)->gain, 1);
    EXPECT_EQ(m.get(7)->kind, engine::sound_kind::ambience);
    EXPECT_EQ(m.get(5), nullptr);
}

TEST(sound_manifest, errors_name_the_file_and_the_sound) {
    // Goes before each bad entry, which puts the bad one at index 1 in the messages and gives the
    // duplicate name and duplicate number cases something to clash with.
    const std::string ok = R"({"name":"snd_ok","number":1,"kind":"effect","length":5})";
    const struct {
        std::string sounds;   // the rest of the "sounds" array after a good entry
        std::string error;
    } cases[] = {
        {R"({"name":"snd_ok","number":2,"kind":"effect","length":5})", "s.json: sounds[1] \"snd_ok\": name is used twice"},
        {R"({"name":"snd_b","number":1,"kind":"effect","length":5})", "s.json: sounds[1] \"snd_b\": number 1 is already \"snd_ok\""},
        {R"({"name":"snd_b","number":-1,"kind":"effect","length":5})", "s.json: sounds[1] \"snd_b\": number -1 is outside 0..99999"},
        {R"({"name":"snd_b","number":100000,"kind":"effect","length":5})", "s.json: sounds[1] \"snd_b\": number 100000 is outside 0..99999"},
        {R"({"name":"snd_b","number":2.5,"kind":"effect","length":5})", "s.json: sounds[1] \"snd_b\": needs a whole \"number\""},
        {R"({"name":"snd_b","number":2,"kind":"effect","length":0})", "s.json: sounds[1] \"snd_b\": length 0 must be at least 1 frame"},
        {R"({"name":"snd_b","number":2,"kind":"effect"})", "s.json: sounds[1] \"snd_b\": needs a whole \"length\" in frames"},
        {R"({"name":"snd_b","number":2,"kind":"voice","length":5})", "s.json: sounds[1] \"snd_b\": unknown kind \"voice\" (effect, music or ambience)"},
        {R"({"name":"snd_b","number":2,"kind":"effect","length":5,"gain":-0.1})", "s.json: sounds[1] \"snd_b\": gain -0.1 must be a number of at least 0"},
        {R"({"name":"snd_b","number":2,"kind":"effect","length":5,"group":"x"})", "s.json: sounds[1] \"snd_b\": group \"x\" must be a whole number of at least 0"},
        {R"({"number":2,"kind":"effect","length":5})", "s.json: sounds[1]: needs a non-empty \"name\""},
        {R"(3)", "s.json: sounds[1]: is not an object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sounds);
        engine::sound_manifest m;
        // An entry from before the load shows that loading is all or nothing: afterwards it is
        // still the only one, so the good entry ahead of the bad one was not kept either.
        m.add(sound("snd_before", 50));
        std::string err;
        EXPECT_FALSE(m.load_text(R"({"sounds":[)" + ok + "," + c.sounds + "]}", "s.json", err));
        EXPECT_EQ(err, c.error);
        EXPECT_EQ(m.all().size(), 1u) << "a failed load leaves the manifest as it was";
        EXPECT_EQ(m.find("snd_before"), 50);
    }

    engine::sound_manifest m;
    std::string err;
    // These fail before any single sound is looked at: empty or cut-off JSON, a top level that is
    // not an object, "sounds" that is not an array, and bytes that are not valid UTF-8. The
    // message must still begin with the file name.
    for (const char* bad : {"", "{", "[]", R"({"sounds":{}})", "\xff\xfe"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(m.load_text(bad, "s.json", err));
        EXPECT_EQ(err.rfind("s.json: ", 0), 0u) << err;
    }
    EXPECT_FALSE(m.load_file("/nonexistent/sounds.json", err));
    EXPECT_EQ(err, "/nonexistent/sounds.json: cannot read the file");
}

}  // namespace
