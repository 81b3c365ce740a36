#pragma once
// The pause book's settings pages: the options page (window, aspect ratio, volumes, the way to
// the rebinding pages), the keyboard page and the controller page. Changes are live at once;
// "options.ini" is written when a page is left. The binding rules below are the same for
// every rebinding page of the game.
#include <array>

namespace game {

class camera;
struct game_state;

// `right_cursor_position` rows of the options page.
enum options_row : int {
    option_window = 1,
    option_aspect = 2,
    option_music = 3,
    option_effects = 4,
    option_keyboard = 5,
    option_controller = 6,
    option_back = 7,
};
inline constexpr int keyboard_back_row = 11;
inline constexpr int controller_back_row = 7;
// The page's priority for the aspect-ratio sound.
inline constexpr int aspect_sound_priority = 300;
// Frames after the last volume press before playing music and ambience take it.
inline constexpr int volume_apply_delay = 10;

// Controls rows in page order (keyboard rows 1 to 10, controller rows 1 to 6); this is also the
// order in which a new binding is looked for among the other actions.
inline constexpr std::array<int, 10> keyboard_page_controls{0, 1, 2, 3, 4, 6, 5, 7, 9, 10};
inline constexpr std::array<int, 6> controller_page_controls{4, 6, 5, 7, 9, 10};

// Opened by the book's "Options" entry.
void open_options_page(camera& c);
void options_pages_input(camera& c);
void options_pages_draw(camera& c);

// The 56 keys a keyboard binding may take and the 8 buttons a gamepad binding may take.
bool keyboard_key_bindable(int code);
bool gamepad_button_bindable(int code);

// Gives controls row `row` the key (or button) `code` shown by `glyph`. Another rebindable row
// that holds `code` takes the row's old binding instead, so no two actions come to share one
// unless two did already. Rows outside the page's list are left alone.
void bind_keyboard_key(game_state& gs, int row, int code, int glyph);
void bind_gamepad_button(game_state& gs, int row, int code, int glyph);

// Whether a waiting controller binding ends without one: gamepad 0 is gone, so nothing could
// ever answer it, or Escape was pressed. The old binding stays.
bool controller_wait_cancelled();

}  // namespace game
