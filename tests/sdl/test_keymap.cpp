#include <gtest/gtest.h>

#include "engine/input.hpp"
#include "engine/sdl/keymap.hpp"

namespace {

using namespace engine::sdl;

struct key_case {
    const char* scancode;   // SDL's name of the key's position
    const char* keycode;    // SDL's name of what the layout makes of it
    int vk;
};

// The keys a keyboard has, by SDL's names, to the virtual-key numbers "options.ini" stores.
const key_case key_cases[] = {
    {"A", "A", 65}, {"Z", "Z", 90}, {"1", "1", 49}, {"0", "0", 48},
    {"Return", "Return", 13}, {"Keypad Enter", "Keypad Enter", 13}, {"Escape", "Escape", 27},
    {"Backspace", "Backspace", 8}, {"Tab", "Tab", 9}, {"Space", "Space", 32},
    {"Left", "Left", 37}, {"Up", "Up", 38}, {"Right", "Right", 39}, {"Down", "Down", 40},
    {"Insert", "Insert", 45}, {"Delete", "Delete", 46}, {"Home", "Home", 36}, {"End", "End", 35},
    {"PageUp", "PageUp", 33}, {"PageDown", "PageDown", 34}, {"Pause", "Pause", 19},
    {"CapsLock", "CapsLock", 20}, {"Numlock", "Numlock", 144}, {"ScrollLock", "ScrollLock", 145},
    {"PrintScreen", "PrintScreen", 44},
    {"F1", "F1", 112}, {"F3", "F3", 114}, {"F4", "F4", 115}, {"F12", "F12", 123}, {"F24", "F24", 135},
    {"Keypad 0", "Keypad 0", 96}, {"Keypad 1", "Keypad 1", 97}, {"Keypad 9", "Keypad 9", 105},
    {"Keypad *", "Keypad *", 106}, {"Keypad +", "Keypad +", 107}, {"Keypad -", "Keypad -", 109},
    {"Keypad .", "Keypad .", 110}, {"Keypad /", "Keypad /", 111},
    {";", ";", 186}, {"=", "=", 187}, {",", ",", 188}, {"-", "-", 189}, {".", ".", 190},
    {"/", "/", 191}, {"`", "`", 192}, {"[", "[", 219}, {"\\", "\\", 220}, {"]", "]", 221},
    {"'", "'", 222},
    {"Left Shift", "Left Shift", 160}, {"Right Shift", "Right Shift", 161},
    {"Left Ctrl", "Left Ctrl", 162}, {"Right Ctrl", "Right Ctrl", 163},
    {"Left Alt", "Left Alt", 164}, {"Right Alt", "Right Alt", 165},
    {"Left GUI", "Left GUI", 91}, {"Right GUI", "Right GUI", 92}, {"Application", "Application", 93},
    // Letters follow the layout: on an AZERTY board the key in the Q place types "a".
    {"Q", "A", 65},
    // Punctuation goes by position whatever the layout types there.
    {";", "M", 77}, {"[", "^", 219},
};

TEST(keymap, keys_translate_to_virtual_key_numbers) {
    for (const key_case& c : key_cases) {
        SCOPED_TRACE(std::string(c.scancode) + " / " + c.keycode);
        const int scan = sdl_scancode_named(c.scancode), key = sdl_keycode_named(c.keycode);
        ASSERT_GE(scan, 0);
        ASSERT_GE(key, 0);
        EXPECT_EQ(vk_from_sdl(scan, key), c.vk);
    }
    // A non-Latin layout's letter keys still give letters, by position.
    EXPECT_EQ(vk_from_sdl(sdl_scancode_named("F"), 0x430), 'F');
    EXPECT_EQ(vk_from_sdl(0, 0), 0);
}

TEST(keymap, every_key_code_is_a_valid_number_and_modifiers_have_their_generic_key) {
    for (int scan = 0; scan < 512; ++scan) {
        const int vk = vk_from_sdl(scan, 0);
        EXPECT_GE(vk, 0);
        EXPECT_LT(vk, 256);
        EXPECT_NE(vk, 1);   // 0 and 1 are the "no key" and "any key" queries
    }
    EXPECT_EQ(vk_generic_of(160), engine::vk::shift);
    EXPECT_EQ(vk_generic_of(161), engine::vk::shift);
    EXPECT_EQ(vk_generic_of(162), engine::vk::control);
    EXPECT_EQ(vk_generic_of(165), engine::vk::alt);
    EXPECT_EQ(vk_generic_of(65), 0);
}

TEST(keymap, pad_buttons_take_the_numbers_32769_to_32784) {
    namespace gp = engine::gp;
    const std::pair<const char*, int> cases[] = {
        {"a", gp::face1}, {"b", gp::face2}, {"x", gp::face3}, {"y", gp::face4},
        {"leftshoulder", gp::shoulderl}, {"rightshoulder", gp::shoulderr}, {"back", gp::select},
        {"start", gp::start}, {"leftstick", gp::stickl}, {"rightstick", gp::stickr},
        {"dpup", gp::padu}, {"dpdown", gp::padd}, {"dpleft", gp::padl}, {"dpright", gp::padr},
    };
    for (const auto& [name, code] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(pad_button_from_sdl(sdl_pad_button_named(name)), code);
    }
    EXPECT_EQ(pad_button_from_sdl(sdl_pad_button_named("guide")), 0);
    EXPECT_EQ(gp::padr - gp::face1, 15);
    EXPECT_GT(trigger_press, trigger_release);
}

}  // namespace
