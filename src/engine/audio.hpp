#pragma once
// The sound manifest and the audio model: which voices play, with what gain and fade, at
// what position. Backends only mirror it, so "is it playing" has the same answer headless.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

enum class sound_kind { effect, music, ambience };
std::string_view sound_kind_name(sound_kind k);   // "effect", "music" or "ambience"

struct sound_info {
    std::string name;
    int number = -1;
    sound_kind kind = sound_kind::effect;
    int length = 60;          // frames
    double gain = 1;          // per-sound factor
    int group = 0;            // sound group the sound belongs to
    std::string file;         // optional, relative to the data folder
};

using sound_id = int;         // the manifest number
constexpr sound_id no_sound = -1;

class sound_manifest {
public:
    bool load_text(std::string_view text, std::string_view source, std::string& error);
    bool load_file(const std::string& path, std::string& error);
    void add(sound_info info);
    void clear();
    const sound_info* get(sound_id id) const;
    sound_id find(std::string_view name) const;
    const std::vector<sound_info>& all() const { return sounds_; }

private:
    std::vector<sound_info> sounds_;
    std::unordered_map<int, std::size_t> by_number_;
    std::unordered_map<std::string, std::size_t> by_name_;
};
sound_manifest& sounds();

struct voice {
    std::int64_t id = 0;      // voice ids are above every sound number, so one call can take either
    sound_id sound = no_sound;
    int priority = 0;
    bool loop = false;
    bool paused = false;
    bool waiting = false;     // a loop that yielded its place to a louder sound: silent until one frees
    double gain = 1;          // current gain before the per-sound factor
    double gain_from = 1, gain_to = 1;
    int fade_total = 0, fade_left = 0;   // frames
    long position = 0;        // frames played
};

class audio_model {
public:
    static constexpr int max_voices = 64;
    static constexpr std::int64_t first_voice_id = 100000;
    // Copies of one one-shot started within `together_frames` of each other add up to a louder
    // sound, not a fuller one: past `max_copies_together` a further start joins the newest copy.
    static constexpr int max_copies_together = 3;
    static constexpr int together_frames = 6;

    // Starts a voice; when every voice is taken the lowest priority one below `priority`
    // yields, else the new sound does not start (returns -1). A one-shot that yields is over; a
    // loop waits, silent, and plays again from its start as soon as a voice frees (the highest
    // priority first, then the oldest), so music and ambience outlast a burst of effects. A
    // one-shot with `max_copies_together` copies just started returns the newest copy's id,
    // which takes the higher of the two priorities.
    std::int64_t play(sound_id sound, int priority, bool loop);
    // `what` is a sound number (every voice of it) or a voice id; a waiting loop still counts.
    bool is_playing(std::int64_t what) const;
    void stop(std::int64_t what);
    void stop_all();
    void pause_all();
    void resume_all();
    // Gain now (ms 0) or faded over ms milliseconds, at 60 frames a second.
    void set_gain(std::int64_t what, double gain, double ms);
    double get_gain(std::int64_t what) const;   // of the newest matching voice; 0 if none
    void group_load(int group);
    bool group_loaded(int group) const;

    // One frame: positions advance, fades move, finished one-shots end.
    void advance_frame();
    const std::vector<voice>& voices() const { return voices_; }
    // Bumped whenever voices start, stop, pause or resume, for backends that mirror.
    std::uint64_t generation() const { return generation_; }

private:
    std::vector<voice> voices_;
    std::vector<int> loaded_groups_;
    std::int64_t next_id_ = first_voice_id;
    std::uint64_t generation_ = 0;
    bool matches(const voice& v, std::int64_t what) const;
    std::size_t sounding() const;
    void wake_waiting();
};

audio_model& audio();
inline std::int64_t audio_play_sound(sound_id s, int priority, bool loop) { return audio().play(s, priority, loop); }
inline bool audio_is_playing(std::int64_t what) { return audio().is_playing(what); }
inline void audio_stop_sound(std::int64_t what) { audio().stop(what); }
inline void audio_stop_all() { audio().stop_all(); }
inline void audio_pause_all() { audio().pause_all(); }
inline void audio_resume_all() { audio().resume_all(); }
inline void audio_sound_gain(std::int64_t what, double gain, double ms) { audio().set_gain(what, gain, ms); }
inline double audio_sound_get_gain(std::int64_t what) { return audio().get_gain(what); }
inline void audio_group_load(int g) { audio().group_load(g); }
inline bool audio_group_is_loaded(int g) { return audio().group_loaded(g); }

}  // namespace engine
