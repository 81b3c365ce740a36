/*
 * Reads the sound manifest from JSON and keeps the list of voices that play its sounds, counted in
 * frames and without touching an audio device. The model looks sounds up in the shared manifest by
 * number, both when a voice starts and as it advances, so a reload also affects voices already
 * playing. New voices are appended, and this oldest-first order decides ties when a voice must
 * yield or wake. Each call of advance_frame moves positions and fades, drops finished voices and
 * lets waiting loops back in, while a generation counter marks changes to the set of voices.
 */
#include "engine/audio.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/files.hpp"

namespace engine {

// ---- manifest ----

namespace {

using json = nlohmann::json;

// Indexed by sound_kind: the names the manifest and the state dump use.
constexpr std::string_view kind_names[] = {"effect", "music", "ambience"};
// Catches a kind put before ambience without its name, which would shift the lookups by index. It
// relies on ambience staying the last kind.
static_assert(std::size(kind_names) == static_cast<std::size_t>(sound_kind::ambience) + 1);

std::optional<sound_kind> kind_from(std::string_view s) {
    for (std::size_t k = 0; k < std::size(kind_names); ++k)
        if (s == kind_names[k]) return static_cast<sound_kind>(k);
    return std::nullopt;
}

// Reads one entry; returns an empty string or what is wrong with it.
std::string read_sound(const json& j, sound_info& out) {
    if (!j.is_object()) return "is not an object";
    const auto name = j.find("name");
    if (name == j.end() || !name->is_string() || name->get_ref<const std::string&>().empty())
        return "needs a non-empty \"name\"";
    out.name = name->get<std::string>();

    const auto number = j.find("number");
    if (number == j.end() || !number->is_number_integer()) return "needs a whole \"number\"";
    // Voice ids start above every sound number, so one call can take either.
    if (number->get<std::int64_t>() < 0 || number->get<std::int64_t>() >= audio_model::first_voice_id)
        return "number " + number->dump() + " is outside 0.." + std::to_string(audio_model::first_voice_id - 1);
    out.number = number->get<int>();

    const auto kind = j.find("kind");
    if (kind == j.end() || !kind->is_string()) return "needs a \"kind\" (effect, music or ambience)";
    const auto k = kind_from(kind->get_ref<const std::string&>());
    if (!k) return "unknown kind " + kind->dump() + " (effect, music or ambience)";
    out.kind = *k;

    const auto length = j.find("length");
    if (length == j.end() || !length->is_number_integer()) return "needs a whole \"length\" in frames";
    // The lower bound matters to advance_frame, which takes a loop's position modulo this length.
    if (length->get<std::int64_t>() < 1 || length->get<std::int64_t>() > std::numeric_limits<int>::max())
        return "length " + length->dump() + " must be at least 1 frame";
    out.length = length->get<int>();

    if (const auto gain = j.find("gain"); gain != j.end()) {
        if (!gain->is_number() || !std::isfinite(gain->get<double>()) || gain->get<double>() < 0)
            return "gain " + gain->dump() + " must be a number of at least 0";
        out.gain = gain->get<double>();
    }
    if (const auto group = j.find("group"); group != j.end()) {
        if (!group->is_number_integer() || group->get<std::int64_t>() < 0 ||
            group->get<std::int64_t>() > std::numeric_limits<int>::max())
            return "group " + group->dump() + " must be a whole number of at least 0";
        out.group = group->get<int>();
    }
    if (const auto file = j.find("file"); file != j.end()) {
        if (!file->is_string()) return "\"file\" must be a string";
        out.file = file->get<std::string>();
    }
    return {};
}

}  // namespace

std::string_view sound_kind_name(sound_kind k) { return kind_names[static_cast<std::size_t>(k)]; }

bool sound_manifest::load_text(std::string_view text, std::string_view source, std::string& error) {
    const std::string src(source);
    json root;
    try {
        root = json::parse(text);
    } catch (const json::exception& e) {
        error = src + ": not valid JSON: " + e.what();
        return false;
    }
    if (!root.is_object() || !root.contains("sounds") || !root["sounds"].is_array()) {
        error = src + ": needs an object with a \"sounds\" array";
        return false;
    }
    // Entries go into a separate manifest that replaces this one only after the last has passed,
    // so a failed load leaves the earlier sounds in place.
    sound_manifest loaded;
    const auto& list = root["sounds"];
    for (std::size_t i = 0; i < list.size(); ++i) {
        sound_info info;
        const std::string what = read_sound(list[i], info);
        const std::string where =
            src + ": sounds[" + std::to_string(i) + "]" + (info.name.empty() ? "" : " \"" + info.name + "\"") + ": ";
        if (!what.empty()) {
            error = where + what;
            return false;
        }
        if (loaded.by_name_.count(info.name)) {
            error = where + "name is used twice";
            return false;
        }
        // Refused here because add would take a repeated number as a replacement and silently drop
        // the first sound.
        if (const auto other = loaded.by_number_.find(info.number); other != loaded.by_number_.end()) {
            error = where + "number " + std::to_string(info.number) + " is already \"" +
                    loaded.sounds_[other->second].name + "\"";
            return false;
        }
        loaded.add(std::move(info));
    }
    *this = std::move(loaded);
    return true;
}

bool sound_manifest::load_file(const std::string& path, std::string& error) {
    const auto text = read_file(path);
    if (!text) {
        error = path + ": cannot read the file";
        return false;
    }
    return load_text(*text, path, error);
}

// Replaces a sound of the same number in its own slot, so the slots held in both maps stay right;
// a new number gets a new slot at the end.
void sound_manifest::add(sound_info info) {
    if (const auto it = by_number_.find(info.number); it != by_number_.end()) {
        sound_info& old = sounds_[it->second];
        // The old name is removed only while it still leads to this slot. If sounds 1 and 2 were
        // both added as "hit", the name leads to 2, and replacing 1 must leave it there.
        if (const auto n = by_name_.find(old.name); n != by_name_.end() && n->second == it->second) by_name_.erase(n);
        old = std::move(info);
        by_name_[old.name] = it->second;
        return;
    }
    by_number_[info.number] = sounds_.size();
    by_name_[info.name] = sounds_.size();
    sounds_.push_back(std::move(info));
}

void sound_manifest::clear() {
    sounds_.clear();
    by_number_.clear();
    by_name_.clear();
}

// Null for an unknown number. The pointer goes into sounds_, so use it only until the next add,
// clear or load.
const sound_info* sound_manifest::get(sound_id id) const {
    const auto it = by_number_.find(id);
    return it == by_number_.end() ? nullptr : &sounds_[it->second];
}

sound_id sound_manifest::find(std::string_view name) const {
    const auto it = by_name_.find(std::string(name));
    return it == by_name_.end() ? no_sound : sounds_[it->second].number;
}

sound_manifest& sounds() {
    static sound_manifest manifest;
    return manifest;
}

// ---- audio model ----

bool audio_model::matches(const voice& v, std::int64_t what) const {
    return what >= first_voice_id ? v.id == what : v.sound == what;
}

// Paused voices count as sounding and keep their places; only waiting loops do not.
std::size_t audio_model::sounding() const {
    return static_cast<std::size_t>(std::count_if(voices_.begin(), voices_.end(), [](const voice& v) { return !v.waiting; }));
}

void audio_model::wake_waiting() {
    while (sounding() < static_cast<std::size_t>(max_voices)) {
        auto next = voices_.end();
        // The strict comparison keeps the first of equal priorities, which is the oldest because
        // voices stay in starting order.
        for (auto it = voices_.begin(); it != voices_.end(); ++it)
            if (it->waiting && (next == voices_.end() || it->priority > next->priority)) next = it;
        if (next == voices_.end()) return;
        next->waiting = false;
        next->position = 0;
        ++generation_;
    }
}

std::int64_t audio_model::play(sound_id sound, int priority, bool loop) {
    if (!sounds().get(sound)) return -1;
    if (!loop) {
        voice* newest = nullptr;
        int copies = 0;
        for (voice& v : voices_)
            if (v.sound == sound && !v.loop && !v.waiting && v.position < together_frames) ++copies, newest = &v;
        // With three copies that have each played under 6 frames, a fourth start adds no voice and
        // returns the third's id. The scan runs oldest to newest, so newest is the last copy
        // counted.
        if (copies >= max_copies_together) {
            newest->priority = std::max(newest->priority, priority);
            return newest->id;
        }
    }
    if (sounding() >= static_cast<std::size_t>(max_voices)) {
        // Voices are kept oldest first, so the first lowest one found is the oldest of them.
        auto victim = voices_.end();
        for (auto it = voices_.begin(); it != voices_.end(); ++it)
            if (!it->waiting && it->priority < priority && (victim == voices_.end() || it->priority < victim->priority))
                victim = it;
        // Only a strictly lower priority yields, so with 64 voices sounding at priority 5 another
        // start at 5 is refused.
        if (victim == voices_.end()) return -1;
        if (victim->loop) {
            victim->waiting = true;
            // As many wait as sound at most; beyond that the oldest waiting loop is over.
            const auto waiting = static_cast<std::size_t>(voices_.size() - sounding());
            // With 64 sounding and 64 waiting, the yield makes it 63 and 65, so the first waiting
            // entry is erased; that can be the loop that has just yielded.
            if (waiting > static_cast<std::size_t>(max_voices))
                voices_.erase(std::find_if(voices_.begin(), voices_.end(), [](const voice& v) { return v.waiting; }));
        } else {
            voices_.erase(victim);
        }
    }
    voice v;
    // Ids only go up and are not reused, so an id kept after its voice has ended matches nothing.
    v.id = next_id_++;
    v.sound = sound;
    v.priority = priority;
    v.loop = loop;
    voices_.push_back(v);
    ++generation_;
    return v.id;
}

bool audio_model::is_playing(std::int64_t what) const {
    return std::any_of(voices_.begin(), voices_.end(), [&](const voice& v) { return matches(v, what); });
}

void audio_model::stop(std::int64_t what) {
    if (std::erase_if(voices_, [&](const voice& v) { return matches(v, what); }) == 0) return;
    ++generation_;
    wake_waiting();
}

void audio_model::stop_all() {
    if (voices_.empty()) return;
    voices_.clear();
    ++generation_;
}

void audio_model::pause_all() {
    bool any = false;
    for (auto& v : voices_) any |= !std::exchange(v.paused, true);
    if (any) ++generation_;
}

void audio_model::resume_all() {
    bool any = false;
    for (auto& v : voices_) any |= std::exchange(v.paused, false);
    if (any) ++generation_;
}

void audio_model::set_gain(std::int64_t what, double gain, double ms) {
    gain = std::isfinite(gain) ? std::max(gain, 0.0) : 0.0;
    // Milliseconds become frames at 60 a second; a fade lasts at least one frame.
    const double frames = std::round(std::min(ms, 1e9) * 60.0 / 1000.0);
    // 500 ms gives 30 frames; 5 ms rounds to 0 and is raised to 1. The cap of 1e9 ms gives 60
    // million frames, which still fits an int.
    const int fade = ms > 0 ? std::max(1, static_cast<int>(frames)) : 0;
    for (auto& v : voices_) {
        if (!matches(v, what)) continue;
        // A fade starts from the gain of the moment, so one that interrupts another causes no
        // jump.
        v.gain_from = fade ? v.gain : gain;
        v.gain_to = gain;
        v.fade_total = v.fade_left = fade;
        if (!fade) v.gain = gain;
    }
}

double audio_model::get_gain(std::int64_t what) const {
    for (auto it = voices_.rbegin(); it != voices_.rend(); ++it)
        if (matches(*it, what)) return it->gain;
    return 0;
}

void audio_model::group_load(int group) {
    if (!group_loaded(group)) loaded_groups_.push_back(group);
}

// Group 0 is the default group, loaded with the game itself.
bool audio_model::group_loaded(int group) const {
    return group == 0 || std::find(loaded_groups_.begin(), loaded_groups_.end(), group) != loaded_groups_.end();
}

void audio_model::advance_frame() {
    const auto before = voices_.size();
    std::erase_if(voices_, [](voice& v) {
        // Paused and waiting voices keep both position and fade where they are, so a fade goes on
        // later from the same step.
        if (v.paused || v.waiting) return false;
        if (v.fade_left > 0) {
            // A fade from 1 to 0 over 4 frames gives 0.75, 0.5, 0.25 and then 0.
            --v.fade_left;
            // The last step lands on the target exactly rather than by accumulated sums.
            v.gain = v.fade_left == 0
                         ? v.gain_to
                         : v.gain_from + (v.gain_to - v.gain_from) * (v.fade_total - v.fade_left) / v.fade_total;
        }
        const sound_info* info = sounds().get(v.sound);
        if (!info) return true;   // its sound left the manifest
        ++v.position;
        if (v.position < info->length) return false;
        if (!v.loop) return true;
        // Modulo rather than a reset to 0 keeps the surplus if the manifest now holds a shorter
        // length: position 150 in a sound of 60 frames goes on at 30.
        v.position %= info->length;
        return false;
    });
    // Only erasing changes the size here, so an equal size means no voice ended and no place came
    // free; a loop that wraps does not count as a change.
    if (voices_.size() == before) return;
    ++generation_;
    wake_waiting();
}

audio_model& audio() {
    static audio_model model;
    return model;
}

}  // namespace engine
