/*
 * Translates SDL key and controller codes into the engine's input codes, and finds SDL's own codes
 * from their names. Nothing here keeps state between calls: each function works from its
 * arguments, constant data and SDL's name lookups. A key event goes through the letter rules first
 * and then the position table; the resulting code can be passed on to find the generic modifier
 * held with it. Translators answer 0 for "no code", while name lookups answer -1, because 0 is a
 * real SDL controller button.
 */
#include "engine/sdl/keymap.hpp"

#include <SDL.h>

#include "engine/input.hpp"

namespace engine::sdl {

namespace {

// One row pairs a physical key with its code. The search stops at the first match, so a scancode
// needs just one row, but codes may repeat: Return, Return2 and keypad Enter all give 13, and the
// result no longer tells them apart.
struct scan_vk {
    SDL_Scancode scan;
    int vk;
};

// By position on a US keyboard.
constexpr scan_vk scan_table[] = {
    {SDL_SCANCODE_1, '1'}, {SDL_SCANCODE_2, '2'}, {SDL_SCANCODE_3, '3'}, {SDL_SCANCODE_4, '4'},
    {SDL_SCANCODE_5, '5'}, {SDL_SCANCODE_6, '6'}, {SDL_SCANCODE_7, '7'}, {SDL_SCANCODE_8, '8'},
    {SDL_SCANCODE_9, '9'}, {SDL_SCANCODE_0, '0'},
    {SDL_SCANCODE_RETURN, 13}, {SDL_SCANCODE_RETURN2, 13}, {SDL_SCANCODE_ESCAPE, 27},
    {SDL_SCANCODE_BACKSPACE, 8}, {SDL_SCANCODE_TAB, 9}, {SDL_SCANCODE_SPACE, 32},
    {SDL_SCANCODE_MINUS, 189}, {SDL_SCANCODE_EQUALS, 187}, {SDL_SCANCODE_LEFTBRACKET, 219},
    {SDL_SCANCODE_RIGHTBRACKET, 221}, {SDL_SCANCODE_BACKSLASH, 220}, {SDL_SCANCODE_NONUSHASH, 220},
    {SDL_SCANCODE_SEMICOLON, 186}, {SDL_SCANCODE_APOSTROPHE, 222}, {SDL_SCANCODE_GRAVE, 192},
    {SDL_SCANCODE_COMMA, 188}, {SDL_SCANCODE_PERIOD, 190}, {SDL_SCANCODE_SLASH, 191},
    {SDL_SCANCODE_NONUSBACKSLASH, 226},
    {SDL_SCANCODE_CAPSLOCK, 20},
    {SDL_SCANCODE_F1, 112}, {SDL_SCANCODE_F2, 113}, {SDL_SCANCODE_F3, 114}, {SDL_SCANCODE_F4, 115},
    {SDL_SCANCODE_F5, 116}, {SDL_SCANCODE_F6, 117}, {SDL_SCANCODE_F7, 118}, {SDL_SCANCODE_F8, 119},
    {SDL_SCANCODE_F9, 120}, {SDL_SCANCODE_F10, 121}, {SDL_SCANCODE_F11, 122}, {SDL_SCANCODE_F12, 123},
    {SDL_SCANCODE_F13, 124}, {SDL_SCANCODE_F14, 125}, {SDL_SCANCODE_F15, 126}, {SDL_SCANCODE_F16, 127},
    {SDL_SCANCODE_F17, 128}, {SDL_SCANCODE_F18, 129}, {SDL_SCANCODE_F19, 130}, {SDL_SCANCODE_F20, 131},
    {SDL_SCANCODE_F21, 132}, {SDL_SCANCODE_F22, 133}, {SDL_SCANCODE_F23, 134}, {SDL_SCANCODE_F24, 135},
    {SDL_SCANCODE_PRINTSCREEN, 44}, {SDL_SCANCODE_SCROLLLOCK, 145}, {SDL_SCANCODE_PAUSE, 19},
    {SDL_SCANCODE_INSERT, 45}, {SDL_SCANCODE_HOME, 36}, {SDL_SCANCODE_PAGEUP, 33},
    {SDL_SCANCODE_DELETE, 46}, {SDL_SCANCODE_END, 35}, {SDL_SCANCODE_PAGEDOWN, 34},
    {SDL_SCANCODE_RIGHT, 39}, {SDL_SCANCODE_LEFT, 37}, {SDL_SCANCODE_DOWN, 40}, {SDL_SCANCODE_UP, 38},
    {SDL_SCANCODE_NUMLOCKCLEAR, 144},
    {SDL_SCANCODE_KP_DIVIDE, 111}, {SDL_SCANCODE_KP_MULTIPLY, 106}, {SDL_SCANCODE_KP_MINUS, 109},
    {SDL_SCANCODE_KP_PLUS, 107}, {SDL_SCANCODE_KP_ENTER, 13},
    {SDL_SCANCODE_KP_1, 97}, {SDL_SCANCODE_KP_2, 98}, {SDL_SCANCODE_KP_3, 99}, {SDL_SCANCODE_KP_4, 100},
    {SDL_SCANCODE_KP_5, 101}, {SDL_SCANCODE_KP_6, 102}, {SDL_SCANCODE_KP_7, 103}, {SDL_SCANCODE_KP_8, 104},
    {SDL_SCANCODE_KP_9, 105}, {SDL_SCANCODE_KP_0, 96}, {SDL_SCANCODE_KP_PERIOD, 110},
    {SDL_SCANCODE_KP_COMMA, 108}, {SDL_SCANCODE_KP_EQUALS, 187}, {SDL_SCANCODE_KP_CLEAR, 12},
    {SDL_SCANCODE_CLEAR, 12},
    {SDL_SCANCODE_APPLICATION, 93}, {SDL_SCANCODE_MENU, 93}, {SDL_SCANCODE_EXECUTE, 43},
    {SDL_SCANCODE_HELP, 47}, {SDL_SCANCODE_SELECT, 41}, {SDL_SCANCODE_SLEEP, 95},
    {SDL_SCANCODE_MUTE, 173}, {SDL_SCANCODE_VOLUMEDOWN, 174}, {SDL_SCANCODE_VOLUMEUP, 175},
    {SDL_SCANCODE_AUDIONEXT, 176}, {SDL_SCANCODE_AUDIOPREV, 177}, {SDL_SCANCODE_AUDIOSTOP, 178},
    {SDL_SCANCODE_AUDIOPLAY, 179}, {SDL_SCANCODE_MAIL, 180}, {SDL_SCANCODE_MEDIASELECT, 181},
    {SDL_SCANCODE_COMPUTER, 182}, {SDL_SCANCODE_CALCULATOR, 183},
    {SDL_SCANCODE_AC_BACK, 166}, {SDL_SCANCODE_AC_FORWARD, 167}, {SDL_SCANCODE_AC_REFRESH, 168},
    {SDL_SCANCODE_AC_STOP, 169}, {SDL_SCANCODE_AC_SEARCH, 170}, {SDL_SCANCODE_AC_BOOKMARKS, 171},
    {SDL_SCANCODE_AC_HOME, 172},
    {SDL_SCANCODE_LCTRL, 162}, {SDL_SCANCODE_LSHIFT, 160}, {SDL_SCANCODE_LALT, 164}, {SDL_SCANCODE_LGUI, 91},
    {SDL_SCANCODE_RCTRL, 163}, {SDL_SCANCODE_RSHIFT, 161}, {SDL_SCANCODE_RALT, 165}, {SDL_SCANCODE_RGUI, 92},
};

}  // namespace

// Tries three sources in order: the letter the layout types, the letter position, then the table.
// On a French layout the key at the US Q position has keycode 'a', so it gives 65; testing the
// position first would give 81.
int vk_from_sdl(int scancode, int keycode) {
    // SDL reports letter keys by their lowercase character even with Shift held, so one range is
    // enough: 'q' is 113 - 97 + 65 = 81.
    if (keycode >= 'a' && keycode <= 'z') return keycode - 'a' + 'A';
    // A layout without Latin letters still needs letter keys: take them by position.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) return scancode - SDL_SCANCODE_A + 'A';
    // Letters have no rows because both tests above return first. Digits are found here by
    // position, so the 1 key gives 49 even on a layout where it types '&' unshifted.
    for (const scan_vk& e : scan_table)
        if (e.scan == scancode) return e.vk;
    return 0;
}

// Takes the side-specific codes the table yields, so 163, right control, gives the generic control
// code. The generic codes themselves and the GUI keys 91 and 92 give 0.
int vk_generic_of(int vk) {
    switch (vk) {
        case 160: case 161: return engine::vk::shift;
        case 162: case 163: return engine::vk::control;
        case 164: case 165: return engine::vk::alt;
        default: return 0;
    }
}

// SDL numbers its A button 0, so a 0 going in is a real button while a 0 coming out means none.
// The guide button ends in the default; triggers are axes in SDL and have no case.
int pad_button_from_sdl(int b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A: return gp::face1;
        case SDL_CONTROLLER_BUTTON_B: return gp::face2;
        case SDL_CONTROLLER_BUTTON_X: return gp::face3;
        case SDL_CONTROLLER_BUTTON_Y: return gp::face4;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return gp::shoulderl;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return gp::shoulderr;
        case SDL_CONTROLLER_BUTTON_BACK: return gp::select;
        case SDL_CONTROLLER_BUTTON_START: return gp::start;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return gp::stickl;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return gp::stickr;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return gp::padu;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return gp::padd;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return gp::padl;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return gp::padr;
        default: return 0;
    }
}

int sdl_scancode_named(const char* name) {
    const SDL_Scancode s = SDL_GetScancodeFromName(name);
    // SDL signals an unknown name with scancode 0, which is turned into -1 to match the other
    // lookups.
    return s == SDL_SCANCODE_UNKNOWN ? -1 : static_cast<int>(s);
}

// A single-character name yields that character, with capitals lowered: "A" gives 97, which
// vk_from_sdl turns into 65.
int sdl_keycode_named(const char* name) {
    const SDL_Keycode k = SDL_GetKeyFromName(name);
    return k == SDLK_UNKNOWN ? -1 : static_cast<int>(k);
}

int sdl_pad_button_named(const char* name) {
    const SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(name);
    // Compares with SDL's invalid value rather than 0, since "a" correctly yields button 0.
    return b == SDL_CONTROLLER_BUTTON_INVALID ? -1 : static_cast<int>(b);
}

}  // namespace engine::sdl
