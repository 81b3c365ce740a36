#pragma once
// The title menu: the game's front door in the title room. Each entry into the room makes a
// fresh `title`, which reloads the save, restarts the title music and runs a small machine of
// eight screens driven by keyboard or gamepad. "Recollection" continues the saved narration,
// "New Narration" starts a new one in the family house or, with the tutorial skipped, in the
// prologue.
#include <string>
#include <string_view>

#include "engine/instance.hpp"

namespace game {

struct game_state;

enum title_screen : int {
    screen_main = 0,
    screen_delete_save = 1,
    screen_continue = 2,
    screen_options = 3,
    screen_credits = 4,
    screen_keyboard = 5,
    screen_controller = 6,
    screen_skip_tutorial = 7,
};

// Main-menu entries (`cursor_position`).
enum title_entry : int {
    entry_recollection = 1,
    entry_new_narration = 2,
    entry_options = 3,
    entry_credits = 4,
    entry_exit = 5,
};
// The answers of the two questions.
inline constexpr int answer_no = 1, answer_yes = 2;
// The entry the options screen's "Back" leaves the cursor on; the main menu turns it into 1.
inline constexpr int options_back_entry = 7;
// Frames from a window or aspect change until alarm 0 applies it, and from a music change until
// alarm 1 does.
inline constexpr int window_apply_delay = 1, aspect_apply_delay = 5, music_apply_delay = 2;

// `title_bg_index`.
inline constexpr int backdrop_start = 0, backdrop_necromancer = 1, backdrop_king = 2;
// What the two title menus share: their fields, their input and sound conventions and the
// screens they have in common. The first title reads gamepad 0 beside the keyboard and sounds
// every move; the second reads the keyboard alone and plays nothing.
class title_menu : public engine::instance {
public:
    REDCAPE_OBJECT(title_menu, engine::instance)
    int menu_screen = screen_main;
    int cursor_position = 1;
    // The options and binding screens' state.
    double vol_to_load = 0, mus_to_load = 0;
    bool waiting_input = false;
    int input_to_change = 0, key_to_bind = 0, sprite_to_change = 0, pause_steps = 0;
    REDCAPE_FIELDS(menu_screen, cursor_position, vol_to_load, mus_to_load, waiting_input, input_to_change,
                   key_to_bind, sprite_to_change, pause_steps)

    void on_draw() override {}

protected:
    explicit title_menu(bool pad_and_sounds) : pad_and_sounds_(pad_and_sounds) {}

    // The menu's starting state: main menu, first entry, the volumes as they stand, no wait.
    void start_menu_fields();
    // The font and alignment every screen starts from.
    void begin_screen() const;

    bool pressed(int key, int button) const;
    bool confirm() const;
    void sound(std::string_view name) const;
    // Down and Up, wrapping over 1 to `last`.
    void move_cursor(int last);

    // The main menu's cursor and Enter; returns whether the menu is still shown. "New
    // Narration" is each menu's own.
    bool main_menu_input();
    virtual void new_narration_chosen() = 0;
    // The logo (its name standing in until its picture exists) and the five entries.
    void draw_main_menu(std::string_view logo, double logo_y) const;

    // Continuing the save, if there is one; `as_title` also resizes the drawing surface and
    // forces the window full screen, as the first title does.
    void continue_saved(bool as_title);

    // The options entries shared by both menus.
    // The window mode flipped `times` times, applied a frame later.
    void flip_window(int times);
    // Each press moves `level` a tenth within 0 to 1 and `volume` follows; returns whether any came.
    bool step_volume(double& level, double& volume, bool left, bool right);
    void step_music(bool left, bool right);
    void step_effects(bool left, bool right);
    // Options "Back": WINDOW and SOUND, and with `resolution` the RESOLUTION keys too.
    static void write_display_and_sound(bool resolution);
    // The option labels from entry 1, "Back" after them, and the values on the first rows.
    void draw_options(const std::string_view* labels, int label_count, const std::string* values,
                      int value_count) const;
    std::string volume_shown(double level) const;

    // The keyboard binding screen; `bindable` says which keys a wait takes. Returns true on the
    // frame "Back" writes the bindings and goes back to the options, leaving the cursor as it is.
    bool keyboard_screen(bool (*bindable)(int));
    // A waiting binding takes `code` through `bind`, with its glyph; the wait ends.
    void take_binding(int code, void (*bind)(game_state&, int, int, int));

    // The window mode and the drawing surface's size.
    static void apply_window_mode();

private:
    bool pad_and_sounds_;
};

class title : public title_menu {
public:
    REDCAPE_OBJECT(title, title_menu)
    title() : title_menu(true) {}

    void on_create() override;
    void on_alarm(int n) override;
    // Reads the current screen's input, then draws it.
    void on_gui() override;

private:
    void main_menu();
    void new_narration_chosen() override;
    void delete_save_question();
    // The options screen and the controller binding screen.
    void options_screen();
    void controller_screen();
    void credits();
    void skip_tutorial_question();
    void start_new_narration(bool skip_tutorial);
    // Left and Right on a question: held within 1 to 2, a sound on every press.
    void move_answer();
};

// Frames before the controller binding screen takes a button or its "Back".
inline constexpr int controller_screen_guard = 10;

// The sounds of the menus.
inline constexpr int menu_sound_priority = 300;
inline constexpr int title_music_priority = 10;
inline constexpr double title_music_fade_ms = 5000;

// The menus' yes-or-no question, centred 4/10 down the overlay, "No" and "Yes" 100 px below
// it and 100 px either side; `cursor` is answer_no or answer_yes. Leaves the alignment centred.
void draw_yes_no_question(std::string_view question, int cursor);
// A menu label: its navy shadow one pixel right and down, then the text in white, or yellow
// when `lit`.
void draw_menu_label(double x, double y, std::string_view text, bool lit);
// A menu sound at the menus' priority and the effects volume.
void play_menu_sound(std::string_view name);

// The three lines of the credits screen.
extern const char* const credit_lines[3];

}  // namespace game
