#pragma once
// The input model of one frame. Keys are Windows virtual-key numbers, pad buttons the
// numbers 32769 (face 1) to 32784 (d-pad right); the backends translate into these.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

namespace vk {
constexpr int nokey = 0, anykey = 1, backspace = 8, tab = 9, enter = 13, shift = 16, control = 17,
              alt = 18, pause = 19, escape = 27, space = 32, pageup = 33, pagedown = 34, end = 35,
              home = 36, left = 37, up = 38, right = 39, down = 40, insert = 45, del = 46,
              f1 = 112, f2 = 113, f3 = 114, f4 = 115, f5 = 116, f12 = 123;
}  // namespace vk

// Mouse buttons, in the engine's usual numbering.
namespace mb {
constexpr int left = 1, right = 2, middle = 3;
constexpr int count = 3;
}  // namespace mb

namespace gp {
constexpr int face1 = 32769, face2 = 32770, face3 = 32771, face4 = 32772, shoulderl = 32773,
              shoulderr = 32774, shoulderlb = 32775, shoulderrb = 32776, select = 32777,
              start = 32778, stickl = 32779, stickr = 32780, padu = 32781, padd = 32782,
              padl = 32783, padr = 32784;
constexpr int first = face1, last = padr;
constexpr int axislh = 32785, axislv = 32786, axisrh = 32787, axisrv = 32788;
}  // namespace gp

class input_model {
public:
    // Called once per frame before the events of that frame: clears pressed/released.
    void begin_frame();
    void key_down(int code);
    void key_up(int code);
    void text_input(std::string_view utf8);
    void pad_connect(bool connected);
    void pad_button(int code, bool down);
    void pad_axis(int axis, double value);      // axis 0..3 or gp::axis*, value -1..1
    void mouse_move(double gui_x, double gui_y);
    void mouse_button(int button, bool down);   // mb::left .. mb::middle
    void release_all();                         // focus lost: every held key goes up

    bool key(int code) const;                   // vk::anykey / vk::nokey as the engine's usual meaning
    bool key_pressed(int code) const;
    bool key_released(int code) const;
    int last_key() const { return last_key_; }
    void set_last_key(int code) { last_key_ = code; }
    std::string& typed_text() { return text_; }

    bool pad_connected() const { return pad_connected_; }
    bool pad_check(int code) const;
    bool pad_pressed(int code) const;
    bool pad_released(int code) const;
    double pad_axis_value(int axis) const;      // with the dead zone applied
    void set_deadzone(double dz) { deadzone_ = dz; }
    double deadzone() const { return deadzone_; }
    void set_vibration(double left, double right) { rumble_left_ = left; rumble_right_ = right; }
    double rumble_left() const { return rumble_left_; }
    double rumble_right() const { return rumble_right_; }

    bool mouse_check(int button) const;
    bool mouse_pressed(int button) const;
    bool mouse_released(int button) const;
    double mouse_x() const { return mouse_x_; }
    double mouse_y() const { return mouse_y_; }

private:
    static constexpr int key_count = 256;
    std::array<std::uint8_t, key_count> held_{}, pressed_{}, released_{};
    static constexpr int button_count = gp::last - gp::first + 1;
    std::array<std::uint8_t, button_count> pad_held_{}, pad_pressed_{}, pad_released_{};
    std::array<double, 4> axes_{};
    bool pad_connected_ = false;
    double deadzone_ = 0.15;
    double rumble_left_ = 0, rumble_right_ = 0;
    double mouse_x_ = 0, mouse_y_ = 0;
    std::array<std::uint8_t, mb::count + 1> mouse_held_{}, mouse_pressed_{}, mouse_released_{};
    int last_key_ = 0;
    std::string text_;
};

// The process-wide model the game reads.
input_model& input();
inline bool keyboard_check(int k) { return input().key(k); }
inline bool keyboard_check_pressed(int k) { return input().key_pressed(k); }
inline bool keyboard_check_released(int k) { return input().key_released(k); }
inline bool gamepad_button_check(int, int b) { return input().pad_check(b); }
inline bool gamepad_button_check_pressed(int, int b) { return input().pad_pressed(b); }
inline bool gamepad_button_check_released(int, int b) { return input().pad_released(b); }
inline double gamepad_axis_value(int, int axis) { return input().pad_axis_value(axis); }
inline bool gamepad_is_connected(int) { return input().pad_connected(); }
inline void gamepad_set_vibration(int, double l, double r) { input().set_vibration(l, r); }
inline void gamepad_set_axis_deadzone(int, double dz) { input().set_deadzone(dz); }
inline bool mouse_check_button(int b) { return input().mouse_check(b); }
inline bool mouse_check_button_pressed(int b) { return input().mouse_pressed(b); }
inline bool mouse_check_button_released(int b) { return input().mouse_released(b); }
inline double device_mouse_x_to_gui(int) { return input().mouse_x(); }
inline double device_mouse_y_to_gui(int) { return input().mouse_y(); }

// A scripted input event: "<frame> down <code>", "<frame> up <code>", "<frame> pad connect",
// "<frame> pad disconnect", "<frame> axis <n> <value>", "<frame> text <utf8>",
// "<frame> mouse move <x> <y>" (overlay coordinates), "<frame> mouse down|up <button 1-3>"; '#' starts a comment.
struct input_event {
    enum class kind { down, up, pad_connect, pad_disconnect, axis, text, mouse_move, mouse_down, mouse_up };
    long frame = 0;
    kind what = kind::down;
    int code = 0;         // key or button code, or axis number
    double value = 0;     // axis value; mouse x
    double value2 = 0;    // mouse y
    std::string text;
};

struct input_script {
    std::vector<input_event> events;   // sorted by frame, stable
    // On failure returns false and sets `error` to "<source>:<line>: <what is wrong>".
    bool parse(std::string_view text, std::string_view source, std::string& error);
    // Feeds the events of `frame` into `model` (after its begin_frame).
    void feed(long frame, input_model& model);

private:
    std::size_t next_ = 0;
};

// Applies one event to a model: the key/button split by code range.
void apply_input_event(const input_event& e, input_model& model);

}  // namespace engine
