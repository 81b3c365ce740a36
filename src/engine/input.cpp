/*
 * Keeps the state of keyboard, gamepad and mouse, and can drive it from a text script of timed
 * events. Events change a held flag and, when that flag really flips, set a pressed or released
 * edge; begin_frame clears the edges but leaves the held flags, so it must run before a frame's
 * events are applied. Scripted input takes the same path: parse turns lines into events sorted by
 * frame, feed hands over those that are due, and apply_input_event calls the same model methods as
 * direct input would. Queries check their code's range before indexing, so an unknown code reads
 * as inactive.
 */
#include "engine/input.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <type_traits>

namespace engine {

namespace {

// 0 and 1 are the query codes vk::nokey and vk::anykey, never keys of their own.
bool is_key(int code) { return code > vk::anykey && code < 256; }
bool is_button(int code) { return code >= gp::first && code <= gp::last; }

// Accepts an axis either as a plain number 0 to 3 or as a gp axis code, and maps both to an array
// index: 2 stays 2, and gp::axislh becomes 0. Anything else gives -1, which callers must test
// before indexing.
int axis_slot(int axis) {
    if (axis >= 0 && axis < 4) return axis;
    if (axis >= gp::axislh && axis <= gp::axisrv) return axis - gp::axislh;
    return -1;
}

template <std::size_t N>
bool any_set(const std::array<std::uint8_t, N>& a) {
    return std::any_of(a.begin(), a.end(), [](std::uint8_t v) { return v != 0; });
}

}  // namespace

void input_model::begin_frame() {
    pressed_.fill(0);
    released_.fill(0);
    pad_pressed_.fill(0);
    pad_released_.fill(0);
    mouse_pressed_.fill(0);
    mouse_released_.fill(0);
}

// The held check filters out key repeat, so an edge appears once per physical press. A press and
// release within one frame leave both edges set and the key not held, so a quick tap can still be
// seen through key_pressed.
void input_model::key_down(int code) {
    if (!is_key(code) || held_[code]) return;   // a held key does not press again
    held_[code] = 1;
    pressed_[code] = 1;
    last_key_ = code;
}

// A release without a recorded press is ignored, so no released edge appears for a key that was
// not held.
void input_model::key_up(int code) {
    if (!is_key(code) || !held_[code]) return;
    held_[code] = 0;
    released_[code] = 1;
}

// Text adds up across calls, and begin_frame does not clear it.
void input_model::text_input(std::string_view utf8) { text_ += utf8; }

void input_model::pad_connect(bool connected) {
    pad_connected_ = connected;
    if (connected) return;
    // Going through pad_button gives each held button a released edge, as if it had been let go;
    // clearing the array directly would lose those. The sticks return to centre for the same
    // reason: no more events will come to move them.
    for (int i = 0; i < button_count; ++i) pad_button(gp::first + i, false);
    axes_.fill(0);
}

void input_model::pad_button(int code, bool down) {
    if (!is_button(code)) return;
    const int i = code - gp::first;
    // Only a real change goes on, so repeating the current state sets no edge.
    if (down == (pad_held_[i] != 0)) return;
    pad_held_[i] = down;
    (down ? pad_pressed_ : pad_released_)[i] = 1;
}

void input_model::pad_axis(int axis, double value) {
    const int slot = axis_slot(axis);
    if (slot < 0) return;
    // NaN is handled first because clamp would pass it through, its comparisons all being false.
    // The value is stored without the dead zone, which is applied on reading.
    axes_[slot] = std::isnan(value) ? 0 : std::clamp(value, -1.0, 1.0);
}

void input_model::mouse_move(double gui_x, double gui_y) {
    mouse_x_ = gui_x;
    mouse_y_ = gui_y;
}

void input_model::mouse_button(int button, bool down) {
    // Buttons count from 1 and index the arrays directly, so slot 0 is not used.
    if (button < 1 || button > mb::count) return;
    if (down == (mouse_held_[button] != 0)) return;
    mouse_held_[button] = down;
    (down ? mouse_pressed_ : mouse_released_)[button] = 1;
}

bool input_model::mouse_check(int button) const { return button >= 1 && button <= mb::count && mouse_held_[button]; }
bool input_model::mouse_pressed(int button) const {
    return button >= 1 && button <= mb::count && mouse_pressed_[button];
}
bool input_model::mouse_released(int button) const {
    return button >= 1 && button <= mb::count && mouse_released_[button];
}

// Releases everything through the normal event methods, so code waiting for a release sees one.
// Those methods skip what is not held, which makes calling this with nothing down harmless.
void input_model::release_all() {
    for (int b = 1; b <= mb::count; ++b) mouse_button(b, false);
    for (int code = 0; code < key_count; ++code) key_up(code);
    // Pad events stop with the focus too, so a button let go meanwhile would stay held.
    for (int i = 0; i < button_count; ++i) pad_button(gp::first + i, false);
}

// The two query codes cover the whole keyboard: anykey is true when at least one key is held,
// nokey when none is. Mouse and pad buttons do not count. The pressed and released queries apply
// the same rule to their edges.
bool input_model::key(int code) const {
    if (code == vk::anykey) return any_set(held_);
    if (code == vk::nokey) return !any_set(held_);
    return is_key(code) && held_[code];
}

bool input_model::key_pressed(int code) const {
    if (code == vk::anykey) return any_set(pressed_);
    if (code == vk::nokey) return !any_set(pressed_);
    return is_key(code) && pressed_[code];
}

bool input_model::key_released(int code) const {
    if (code == vk::anykey) return any_set(released_);
    if (code == vk::nokey) return !any_set(released_);
    return is_key(code) && released_[code];
}

bool input_model::pad_check(int code) const { return is_button(code) && pad_held_[code - gp::first]; }
bool input_model::pad_pressed(int code) const { return is_button(code) && pad_pressed_[code - gp::first]; }
bool input_model::pad_released(int code) const { return is_button(code) && pad_released_[code - gp::first]; }

double input_model::pad_axis_value(int axis) const {
    const int slot = axis_slot(axis);
    if (slot < 0) return 0;
    const double v = axes_[slot];
    // Values inside the dead zone read as 0 and the rest are returned unscaled: with a dead zone
    // of 0.2, 0.1 gives 0 and 0.3 stays 0.3.
    return std::fabs(v) < deadzone_ ? 0 : v;
}

input_model& input() {
    static input_model model;
    return model;
}

// ---- scripted input ----

namespace {

// Walks through one line word by word, with rest always holding what is still unread.
struct line_reader {
    std::string_view rest;

    // The next space-separated word; empty at the end of the line or at a comment.
    std::string_view word() {
        const auto b = rest.find_first_not_of(" \t");
        // A hash starts a comment only where a word would begin, so "a#b" is one word. Emptying
        // rest makes later calls return empty as well.
        if (b == std::string_view::npos || rest[b] == '#') {
            rest = {};
            return {};
        }
        rest.remove_prefix(b);
        // With no further blank the search gives npos, and min turns that into the rest of the
        // line.
        const auto e = std::min(rest.find_first_of(" \t"), rest.size());
        const std::string_view w = rest.substr(0, e);
        rest.remove_prefix(e);
        return w;
    }
};

// Succeeds only when the entire text is the number, so "12x" fails. Integers accept no leading
// plus, while floating-point values may have one.
template <class T>
bool parse_whole(std::string_view s, T& out) {
    if (s.empty()) return false;
    if constexpr (std::is_floating_point_v<T>) {
        if (s.front() == '+') s.remove_prefix(1);
        if (s.empty() || s.front() == '+') return false;
    }
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // from_chars accepts "inf" and "nan", which no axis or mouse position can use.
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(out)) return false;
    return ec == std::errc() && end == s.data() + s.size();
}

std::string quoted(std::string_view s) {
    std::string out = "'";
    out += s;
    out += '\'';
    return out;
}

// Parses one non-blank line; returns an empty string or what is wrong with it.
std::string parse_line(std::string_view line, input_event& e, bool& is_event) {
    line_reader r{line};
    is_event = false;
    const std::string_view frame = r.word();
    if (frame.empty()) return {};
    // Set before the checks, so from here on the line is either a full event or an error.
    is_event = true;
    if (!parse_whole(frame, e.frame)) return "bad frame number " + quoted(frame);
    if (e.frame < 0) return "negative frame " + std::string(frame);

    const std::string_view verb = r.word();
    if (verb.empty()) return "missing event after frame " + std::string(frame);
    if (verb == "text") {
        // The text is the rest of the line as typed, '#' included.
        e.what = input_event::kind::text;
        // Reads rest directly instead of calling word, which would split at blanks and stop at a
        // hash. Only the one separating blank is removed: "5 text  hi" with two blanks gives "
        // hi".
        std::string_view t = r.rest;
        if (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
        e.text = t;
        return {};
    }
    if (verb == "down" || verb == "up") {
        e.what = verb == "down" ? input_event::kind::down : input_event::kind::up;
        const std::string_view code = r.word();
        if (code.empty()) return "missing key code after " + std::string(verb);
        if (!parse_whole(code, e.code)) return "bad key code " + quoted(code);
        // Key codes and pad button codes share the down and up verbs; their ranges do not overlap,
        // so the code alone tells them apart later.
        if (!((e.code >= 0 && e.code < 256) || is_button(e.code)))
            return "key code " + std::string(code) + " is outside 0..255 and 32769..32784";
    } else if (verb == "pad") {
        const std::string_view what = r.word();
        if (what == "connect")
            e.what = input_event::kind::pad_connect;
        else if (what == "disconnect")
            e.what = input_event::kind::pad_disconnect;
        else
            return "pad takes connect or disconnect, not " + quoted(what);
    } else if (verb == "axis") {
        e.what = input_event::kind::axis;
        const std::string_view n = r.word(), v = r.word();
        if (n.empty() || v.empty()) return "axis takes an axis number and a value";
        // axis_slot decides what counts as an axis, so a script may use 0 to 3 or the gp codes,
        // just as pad_axis does.
        if (!parse_whole(n, e.code) || axis_slot(e.code) < 0) return "bad axis number " + quoted(n);
        if (!parse_whole(v, e.value)) return "bad axis value " + quoted(v);
    } else if (verb == "mouse") {
        const std::string_view what = r.word();
        if (what == "move") {
            e.what = input_event::kind::mouse_move;
            const std::string_view mx = r.word(), my = r.word();
            if (!parse_whole(mx, e.value) || !parse_whole(my, e.value2)) return "mouse move takes an x and a y";
        } else if (what == "down" || what == "up") {
            e.what = what == "down" ? input_event::kind::mouse_down : input_event::kind::mouse_up;
            const std::string_view b = r.word();
            // A missing button arrives as an empty word, which parse_whole rejects, so it gets the
            // same message as a bad one.
            if (!parse_whole(b, e.code) || e.code < 1 || e.code > mb::count)
                return "mouse " + std::string(what) + " takes a button 1 to 3, not " + quoted(b);
        } else {
            return "mouse takes move, down or up, not " + quoted(what);
        }
    } else {
        return "unknown event " + quoted(verb);
    }
    // Catches leftovers such as the 7 in "3 down 65 7"; a trailing comment reads as no word and
    // passes. Text events have returned already and never get here.
    if (const std::string_view extra = r.word(); !extra.empty()) return "unexpected " + quoted(extra) + " at end of line";
    return {};
}

}  // namespace

// Works on a local list and replaces the stored events only once every line has parsed. On failure
// the earlier script and its position stay as they were, and error holds the source, the line
// number and the reason.
bool input_script::parse(std::string_view text, std::string_view source, std::string& error) {
    std::vector<input_event> parsed;
    std::size_t line_no = 0;
    while (!text.empty()) {
        const auto nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        // Blank and comment lines count too, so the reported number matches the one an editor
        // shows.
        ++line_no;
        // Files with CRLF endings would otherwise leave a carriage return on the last word or in
        // the typed text.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        input_event e;
        bool is_event = false;
        if (std::string what = parse_line(line, e, is_event); !what.empty()) {
            error = std::string(source) + ":" + std::to_string(line_no) + ": " + what;
            return false;
        }
        if (is_event) parsed.push_back(std::move(e));
    }
    // Lines may come in any frame order. The sort has to be stable, because events of one frame
    // must keep their written order: a down followed by an up must not be swapped.
    std::stable_sort(parsed.begin(), parsed.end(),
                     [](const input_event& a, const input_event& b) { return a.frame < b.frame; });
    events = std::move(parsed);
    next_ = 0;
    return true;
}

// Applies every event due up to this frame and moves next_ past it, so each is applied once.
// Events of skipped frames are caught up: after frame 3, feeding frame 6 delivers those of 4, 5
// and 6. The position does not move back until parse succeeds again.
void input_script::feed(long frame, input_model& model) {
    while (next_ < events.size() && events[next_].frame <= frame) apply_input_event(events[next_++], model);
}

void apply_input_event(const input_event& e, input_model& model) {
    switch (e.what) {
    case input_event::kind::down:
        // Codes from gp::first upwards belong to the pad and lower ones to the keyboard; the
        // method called checks the exact range itself.
        if (e.code >= gp::first) model.pad_button(e.code, true);
        else model.key_down(e.code);
        break;
    case input_event::kind::up:
        if (e.code >= gp::first) model.pad_button(e.code, false);
        else model.key_up(e.code);
        break;
    case input_event::kind::pad_connect: model.pad_connect(true); break;
    case input_event::kind::pad_disconnect: model.pad_connect(false); break;
    case input_event::kind::axis: model.pad_axis(e.code, e.value); break;
    case input_event::kind::text: model.text_input(e.text); break;
    case input_event::kind::mouse_move: model.mouse_move(e.value, e.value2); break;
    case input_event::kind::mouse_down: model.mouse_button(e.code, true); break;
    case input_event::kind::mouse_up: model.mouse_button(e.code, false); break;
    }
}

}  // namespace engine
