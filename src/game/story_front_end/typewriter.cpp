#include "game/story_front_end/typewriter.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/draw.hpp"
#include "engine/input.hpp"
#include "game/game_state/game_state.hpp"

namespace game {
namespace {

bool continuation_byte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Texts are counted in characters, not bytes, so a line with an accent types evenly. A
// character starts at the first byte and at every byte that continues none; counted as
// `prefix_bytes` walks, so stray continuation bytes at the start never hide the last character.
int char_count(std::string_view s) {
    int n = s.empty() ? 0 : 1;
    for (std::size_t i = 1; i < s.size(); ++i) n += continuation_byte(s[i]) ? 0 : 1;
    return n;
}

// The byte length of the first n characters.
std::size_t prefix_bytes(std::string_view s, int n) {
    std::size_t i = 0;
    for (int k = 0; k < n && i < s.size(); ++k) {
        ++i;
        while (i < s.size() && continuation_byte(s[i])) ++i;
    }
    return i;
}

bool is_mark(char c) { return c == '.' || c == ',' || c == '?' || c == '!'; }

bool hurry_held() {
    return engine::keyboard_check(engine::vk::anykey) || engine::gamepad_button_check(0, engine::gp::face1);
}

void play_voice(engine::sound_id sound) {
    if (sound == engine::no_sound || !engine::sounds().get(sound) || engine::audio_is_playing(sound)) return;
    const std::int64_t v = engine::audio_play_sound(sound, typewriter_voice_priority, false);
    if (v >= 0) engine::audio_sound_gain(v, typewriter_voice_gain(global.volume_effects), 0);
}

}  // namespace

double typewriter_voice_gain(double volume_effects) {
    // Half a step under the effects volume, but never silent while effects are on: a plain
    // "volume - 0.5" would mute the voices at 0.5 yet play them at 0.3.
    if (volume_effects <= 0) return 0;
    return std::max(volume_effects - 0.5, 0.05);
}

namespace {

// The part of `text` the cursor has revealed, in bytes.
std::size_t revealed_bytes(text_cursor& cursor, std::string_view text) {
    const int length = char_count(text);
    // A shorter text drawn on an old cursor starts at its own end.
    cursor.text_char = std::clamp(cursor.text_char, 0.0, static_cast<double>(length));
    return prefix_bytes(text, static_cast<int>(std::floor(cursor.text_char)));
}

// One call's move of the cursor; sets `can_skip` once the whole text is out.
void advance(text_cursor& cursor, bool& can_skip, std::string_view text, double speed, int pause,
             engine::sound_id sound) {
    const int length = char_count(text);
    cursor.text_char = std::clamp(cursor.text_char, 0.0, static_cast<double>(length));
    const int n = static_cast<int>(std::floor(cursor.text_char));
    // The last character revealed; a text not begun has none, so a leading mark is not held.
    const char last = n > 0 ? text[prefix_bytes(text, n - 1)] : '\0';
    const double step = hurry_held() && cursor.text_char > 5 ? 1.0 : speed;

    if (n != length) {
        // A stop of no calls would hold the cursor on its mark for good.
        if (cursor.text_sleep == 0 && (!is_mark(last) || pause <= 0)) {
            cursor.text_char = std::min(cursor.text_char + step, static_cast<double>(length));
            if (n > cursor.text_prev) play_voice(sound);
            cursor.text_prev = n;
        } else if (cursor.text_sleep == 0) {
            cursor.text_sleep = pause;
        } else {
            if (cursor.text_sleep == 1) cursor.text_char = n + 1;
            --cursor.text_sleep;
        }
    }
    if (cursor.text_char >= length) can_skip = true;
}

}  // namespace

void draw_text_scrolling(text_cursor& cursor, bool& can_skip, double x, double y, std::string_view text,
                         double speed, int pause, engine::sound_id sound) {
    const std::size_t shown = revealed_bytes(cursor, text);
    advance(cursor, can_skip, text, speed, pause, sound);
    engine::draw_text_ext(x, y, text.substr(0, shown), typewriter_line_gap, typewriter_wrap_width);
}

void draw_text_scrolling_shadowed(text_cursor& cursor, bool& can_skip, double x, double y, std::string_view text,
                                  double speed, int pause, engine::colour shadow, engine::colour colour,
                                  engine::sound_id sound) {
    // Drawn between the two moves, where the line stood when it was drawn after its shadow.
    advance(cursor, can_skip, text, speed, pause, sound);
    const std::size_t shown = revealed_bytes(cursor, text);
    advance(cursor, can_skip, text, speed, pause, engine::no_sound);
    engine::draw_set_colour(shadow);
    engine::draw_text_ext(x + 1, y + 1, text.substr(0, shown), typewriter_line_gap, typewriter_wrap_width);
    engine::draw_set_colour(colour);
    engine::draw_text_ext(x, y, text.substr(0, shown), typewriter_line_gap, typewriter_wrap_width);
}

void draw_text_reset(text_cursor& cursor) { cursor = text_cursor{}; }

}  // namespace game
