#pragma once
// The second title menu: the first title's main menu over an older logo, driven by the keyboard
// alone and silent. "New Narration" starts at once, without a question, in the intro room;
// its options offer the window mode, the two volumes and the keyboard bindings. Nothing in the
// game makes one: it runs where a room places it.
#include "game/story_front_end/title.hpp"

namespace game {

// This menu's screen 1: the new narration starts on the next frame.
inline constexpr int screen_new_narration = 1;

// Entries of its options screen.
enum original_option : int {
    original_option_window = 1,
    original_option_music = 2,
    original_option_effects = 3,
    original_option_controls = 4,
    original_option_back = 5,
};

class title_original : public title_menu {
public:
    REDCAPE_OBJECT(title_original, title_menu)
    title_original() : title_menu(false) {}

    // Only the menu's own fields: the save, the music and the backdrop are left as they are.
    void on_create() override { start_menu_fields(); }
    void on_alarm(int n) override;
    void on_gui() override;

private:
    void new_narration_chosen() override;
    void start_new_narration();
    void options_screen();
    void credits();
};

// The keys its binding waits take: the first title's, without the numeric keypad's digits.
bool original_key_bindable(int code);

// The three lines of its credits screen.
extern const char* const original_credit_lines[3];

}  // namespace game
