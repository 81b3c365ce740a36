/*
 * Runs the title menu from the GUI handler: it picks a screen by `menu_screen`, and that screen
 * both reads the input and draws itself. The title_menu methods hold what two menus share, with
 * `pad_and_sounds_` deciding whether the gamepad and menu sounds take part. One `cursor_position`
 * serves the different screens, so code that changes screen often has to place it for the next.
 * Settings change in `global` at once and reach the settings file when the player leaves by Back.
 * Window, aspect and music changes are applied a little later, by alarms.
 */
#include "game/game_state/ids.hpp"
#include "game/story_front_end/title.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>

#include "engine/audio.hpp"
#include "engine/draw.hpp"
#include "engine/ini.hpp"
#include "engine/input.hpp"
#include "engine/runtime.hpp"
#include "engine/sprites.hpp"
#include "engine/window.hpp"
#include "game/camera_overlay/backgrounds.hpp"
#include "game/camera_overlay/options_pages.hpp"
#include "game/game_state/game_state.hpp"
#include "game/game_state/glyphs.hpp"
#include "game/game_state/initialize.hpp"
#include "game/game_state/migration.hpp"
#include "game/game_state/save.hpp"
#include "game/game_state/settings.hpp"

namespace game {

const char* const credit_lines[3] = {
    "Pictures: the redcape makers",
    "Music and sound: the redcape makers",
    "A game by the redcape makers",
};

namespace {

using namespace engine;

constexpr colour shadow = 8388608;   // navy
constexpr colour highlight = 65535;  // yellow
constexpr int menu_entries = 5;

// The cursor counts from 1, so label k belongs to position k + 1. The order must match the entry_
// values that main_menu_input switches on.
constexpr std::array<std::string_view, menu_entries> entry_labels{
    "Recollection", "New Narration", "Options", "Credits", "Exit",
};

// The music tracks and ambience loops whose gain follows the volume settings.
constexpr std::array<std::string_view, 21> music_tracks{
    "music_pressure", "music_home", "music_reflexes", "music_slow_burn", "music_hatred", "music_gurmathen",
    "music_pigman", "music_flereghan", "music_magus", "music_necro", "music_durz", "music_hunter",
    "music_deathblade", "music_captain", "music_golems", "music_puppeteer", "music_dragon", "music_king",
    "music_reaper", "music_res", "music_title",
};
// These follow the effects volume, while the tracks above follow the music volume.
constexpr std::array<std::string_view, 22> ambience_loops{
    "amb_astray_caverns", "amb_country_night_0", "amb_elarisad_0", "amb_glutton_field", "amb_graves_giants",
    "amb_horror_0", "amb_house_dark_0", "amb_mountains_0", "amb_nv_0", "amb_palace_0", "amb_pedlar_pass_0",
    "amb_pedlar_pass_1", "amb_rain", "amb_sponger", "amb_swallower_0", "amb_swallower_1", "amb_thunder",
    "amb_mergont_day", "amb_mergont_night", "amb_castle", "amb_edge_day", "amb_edge_night",
};

// A sound that is not found is skipped. The gain goes to the voice just started, and a negative
// voice means none did.
void menu_sound(std::string_view name) {
    const sound_id s = sounds().find(name);
    if (s == no_sound) return;
    const std::int64_t v = audio_play_sound(s, menu_sound_priority, false);
    if (v >= 0) audio_sound_gain(v, global.volume_effects, 0);
}

// Every label twice: the navy shadow one pixel right and down, then the text.
void label(double x, double y, std::string_view text, bool lit, double wrap = -1, double sep = -1) {
    // The shadow comes first so that the text covers it.
    draw_set_colour(shadow);
    draw_text_ext(x + 1, y + 1, text, sep, wrap);
    draw_set_colour(lit ? highlight : colours::white);
    draw_text_ext(x, y, text, sep, wrap);
}


void resize_surface() { surface_resize(application_surface, global.ideal_width, global.ideal_height); }

// On a 960 by 540 overlay the question is at height 216 and the answers at 316, with No at 380 and
// Yes at 580 across. The alignment is left centred; title::on_gui sets it back to left.
void draw_question(std::string_view question, int cursor) {
    const double w = engine::gui_width(), y = 4 * engine::gui_height() / 10;
    draw_set_halign(halign::center);
    label(w / 2, y, question, false);
    label(w / 2 - 100, y + 100, "No", cursor == answer_no);
    label(w / 2 + 100, y + 100, "Yes", cursor == answer_yes);
}


// ---- the options and binding screens ----

constexpr std::array<std::string_view, 6> option_labels{
    "Game Window: ", "Aspect Ratio: ", "Music Volume: ", "Effects Volume: ", "Keyboard", "Controller",
};
constexpr std::array<std::string_view, 10> keyboard_labels{
    "Left: ", "Right: ", "Up: ", "Down: ", "Jump: ", "Attack: ", "Guard: ", "Dodge: ", "Recall: ", "Interact: ",
};
// The aspect step alternates rows 1 and 2 of `res_grid`.
constexpr int last_aspect_row = 2;
// The keyboard rows whose labels the controller screen shares ("Jump: " onwards).
constexpr int controller_first_label = 4;
// The buttons a controller wait tests, in this order; the last one pressed wins.
constexpr std::array<int, 8> button_test_order{
    gp::face1, gp::face2, gp::face3, gp::face4, gp::shoulderl, gp::shoulderlb, gp::shoulderr, gp::shoulderrb,
};
// The order the "options.ini" keys are written in: CONTROLS, then PROMPTS, each in this order.
constexpr std::array<int, 10> keyboard_write_order{0, 1, 2, 3, 4, 6, 5, 7, 10, 9};
// The keyboard's order without its first four rows, which the controller screen does not offer.
constexpr std::array<int, 6> controller_write_order{4, 6, 5, 7, 10, 9};

// With five entries, 6 becomes 1 and 0 becomes 5. It jumps to the other end and does not count the
// overshoot, which suits steps of one.
int wrap_cursor(int v, int last) {
    if (v > last) return 1;
    if (v < 1) return last;
    return v;
}

// The ceiling of ten times a level; the small slack keeps a level that is a tenth in all but its
// last bit from showing one more.
int tenths_shown(double level) { return static_cast<int>(std::ceil(level * 10 - 1e-9)); }

// A level moved by a tenth and held within 0 to 1. The sum is rounded to nine places so that
// repeated steps land on the tenths exactly instead of gathering the binary error of 0.1.
double step_level(double level, int by) {
    // The divisor is 10.0 because an integer division would make the step 0. From 0.7 a step up
    // sums to 0.7999999999999999 and is rounded to 0.8; from 0.95 it gives 1.05 and is held at 1.
    return std::clamp(std::round((level + by / 10.0) * 1e9) / 1e9, 0.0, 1.0);
}

// Stores a set of bindings, codes under CONTROLS and glyphs under PROMPTS, using the same name for
// a row in both. `pad` selects the gamepad half of a binding in place of the keyboard half.
template <std::size_t N, std::size_t M>
void write_bindings(const std::array<int, N>& order, const std::array<binding_setting, M>& names, bool pad) {
    // Names are found by row because the write order differs from the row order. A row without a
    // name yields an empty key, so the rows in `order` need an entry in `names`.
    const auto name_of = [&](int row) -> std::string_view {
        for (const binding_setting& b : names)
            if (b.row == row) return b.name;
        return {};
    };
    ini_open(settings_file_name);
    for (const int row : order) {
        const control_binding& b = global.controls_grid[static_cast<std::size_t>(row)];
        ini_write_real("CONTROLS", name_of(row), pad ? b.pad : b.key);
    }
    for (const int row : order) {
        const control_binding& b = global.controls_grid[static_cast<std::size_t>(row)];
        ini_write_real("PROMPTS", name_of(row), pad ? b.pad_glyph : b.key_glyph);
    }
    ini_close();
}

// The binding prompt: white, no shadow, centred, its top 100 px below the overlay's top.
void draw_binding_prompt(std::string_view text) {
    draw_set_halign(halign::center);
    draw_set_valign(valign::top);
    draw_set_colour(colours::white);
    draw_text(engine::gui_width() / 2, 100, text);
    draw_set_halign(halign::left);
}

// On a 540 high overlay row 0 is at 135 and row 4 at 215.
double binding_row_y(int k) { return engine::gui_height() / 4 + 20 * k; }

// A glyph at twice its size, never tinted; the glyph pictures have their origin at their centre.
void draw_glyph(int glyph, double x, double y) {
    // An unknown glyph is left out, and the row shows its label alone.
    if (glyph_id_known(glyph)) draw_sprite_ext(glyph, 0, x, y, 2, 2, 0, colours::white, 1);
}

// Binding row `k` (the keyboard screen's numbering): its action label and glyph.
void draw_binding_row(int k, bool lit, int glyph) {
    const double w = engine::gui_width();
    draw_set_halign(halign::left);
    // Middle alignment lines the text up with the centred glyph. draw_binding_back returns to top
    // for what follows.
    draw_set_valign(valign::middle);
    label(0.4 * w, binding_row_y(k), keyboard_labels[static_cast<std::size_t>(k)], lit);
    draw_glyph(glyph, 0.6 * w, binding_row_y(k));
}

void draw_binding_back(bool lit) {
    draw_set_halign(halign::left);
    draw_set_valign(valign::top);
    label(engine::gui_width() / 4, 5 * engine::gui_height() / 6, "Back", lit);
}

}  // namespace

// These three open the file-local helpers to other screens.
void draw_yes_no_question(std::string_view question, int cursor) { draw_question(question, cursor); }
void play_menu_sound(std::string_view name) { menu_sound(name); }
void draw_menu_label(double x, double y, std::string_view text, bool lit) { label(x, y, text, lit); }

// ---- what both title menus share ----

void title_menu::start_menu_fields() {
    menu_screen = screen_main;
    cursor_position = 1;
    // The two levels are working copies that the options screen steps, so this must run after the
    // settings are in `global`; title::on_create therefore loads first.
    vol_to_load = global.volume_effects;
    mus_to_load = global.volume_music;
    waiting_input = false;
    input_to_change = -1;   // no action is being rebound
    key_to_bind = 0;
    sprite_to_change = -1;
    // Set here so that the first visit to the controller screen already starts with its guard
    // running.
    pause_steps = controller_screen_guard;
}

// Run at the start of title's GUI handler, because screens leave other settings behind: the main
// menu, for one, ends in the small font.
void title_menu::begin_screen() const {
    draw_set_font(font_find("basic"));
    draw_set_valign(valign::top);
}

// The gamepad is asked only when the menu uses it. With `pad_and_sounds_` off, confirm means Enter
// alone.
bool title_menu::pressed(int key, int button) const {
    return keyboard_check_pressed(key) || (pad_and_sounds_ && gamepad_button_check_pressed(0, button));
}

bool title_menu::confirm() const { return pressed(vk::enter, gp::face1); }

void title_menu::sound(std::string_view name) const {
    if (pad_and_sounds_) menu_sound(name);
}

// The wrap comes after both tests. On entry 5 of 5, Down and Up in one frame go to 6 and back to
// 5, where wrapping in between would have ended on the last entry by a detour through 1.
void title_menu::move_cursor(int last) {
    if (pressed(vk::down, gp::padd)) {
        ++cursor_position;
        sound("cursor_sound");
    }
    if (pressed(vk::up, gp::padu)) {
        --cursor_position;
        sound("cursor_sound");
    }
    cursor_position = wrap_cursor(cursor_position, last);
}

// Returns true while the main menu is still the current screen, so the caller knows whether to
// draw it. The answer is read from `menu_screen` at the end, since a choice such as Exit leaves
// the screen unchanged.
bool title_menu::main_menu_input() {
    move_cursor(menu_entries);
    if (!confirm()) return true;
    switch (cursor_position) {
    case entry_recollection:
        // Offered whether or not a save exists; without one the next screen comes straight back.
        menu_screen = screen_continue;
        sound("select");
        break;
    case entry_new_narration: new_narration_chosen(); break;
    case entry_options:
        menu_screen = screen_options;
        cursor_position = 1;
        sound("select");
        break;
    case entry_credits:
        menu_screen = screen_credits;
        sound("select");
        break;
    case entry_exit: game_end(); break;
    default: break;
    }
    return menu_screen == screen_main;
}

void title_menu::draw_main_menu(std::string_view logo_name, double logo_y) const {
    const double w = engine::gui_width(), h = engine::gui_height();
    // The sprite is looked up by name on each draw, and the text is used when none is found.
    if (const sprite_id logo = sprites().find(logo_name); logo != no_sprite) {
        draw_sprite(logo, 0, w / 2, logo_y);
    } else {
        // Until the logo's picture exists, the game's name stands in its place.
        draw_set_halign(halign::center);
        label(w / 2, logo_y, "REDCAPE", false);
    }
    // On a 540 high overlay the five entries run from 324 to 404, 20 apart.
    draw_set_halign(halign::center);
    for (int k = 0; k < menu_entries; ++k)
        label(w / 2, 3 * h / 5 + 20 * k, entry_labels[static_cast<std::size_t>(k)], cursor_position == k + 1);
    draw_set_halign(halign::left);
}

// Takes one frame to act and draws nothing. Without a save it goes back to the main menu with the
// cursor where it was; otherwise it loads, updates the loaded state and enters the checkpoint
// room. `as_title` adds the surface resize and fullscreen.
void title_menu::continue_saved(bool as_title) {
    if (!save_exists()) {
        menu_screen = screen_main;
        return;
    }
    if (as_title) resize_surface();
    loadgame();
    // Older saves are brought up to this version, whichever menu continues them.
    expansion_fix();
    // Cleared between the load and the room change, so no earlier position is carried into the
    // checkpoint room.
    global.player_x = 0;
    global.player_y = 0;
    if (as_title) global.fullscreen = true;
    room_goto(global.checkpoint_room);
}

// Changes the flag and arms alarm 0, which later applies it to the window. Zero times does
// nothing.
void title_menu::flip_window(int times) {
    for (int k = 0; k < times; ++k) {
        global.fullscreen = !global.fullscreen;
        alarm[0] = window_apply_delay;
        sound("select");
    }
}

// Keeps the menu's copy and the global volume equal. It returns true for a press even when the
// level was already at its limit, so callers then apply an unchanged gain.
bool title_menu::step_volume(double& level, double& volume, bool left, bool right) {
    // Right is handled before left. Both in one frame cancel out, except at the top: 1 stays 1,
    // then drops to 0.9.
    for (const auto& [on, by] : {std::pair{right, +1}, std::pair{left, -1}}) {
        if (!on) continue;
        level = step_level(level, by);
        volume = level;
        sound("select");
    }
    return left || right;
}

// step_volume stands first in the test so that the level changes in both menus; the second half
// decides about the alarm alone.
void title_menu::step_music(bool left, bool right) {
    // Only the first title has the alarm that gives the playing music the new gain.
    if (step_volume(mus_to_load, global.volume_music, left, right) && pad_and_sounds_) alarm[1] = music_apply_delay;
}

void title_menu::step_effects(bool left, bool right) {
    if (!step_volume(vol_to_load, global.volume_effects, left, right)) return;
    // The effects level has no alarm here: "title_sound" takes the new gain at once if it is
    // playing.
    if (const sound_id s = sounds().find("title_sound"); s != no_sound && audio_is_playing(s))
        audio_sound_gain(s, global.volume_effects, 0);
}

// One opening of the file, the keys in this order.
void title_menu::write_display_and_sound(bool resolution) {
    ini_open(settings_file_name);
    ini_write_real(settings::fullscreen.section, settings::fullscreen.key, global.fullscreen ? 1 : 0);
    if (resolution) {
        const int res = global.res_to_load;
        // An index outside the table leaves the stored width and height as they are and avoids
        // reading beyond `res_grid`.
        if (res >= 0 && res < res_row_count) {
            const res_row& row = global.res_grid[static_cast<std::size_t>(res)];
            ini_write_real(settings::width.section, settings::width.key, row.width);
            ini_write_real(settings::height.section, settings::height.key, row.height);
        }
        ini_write_real(settings::res.section, settings::res.key, res);
    }
    ini_write_real(settings::music.section, settings::music.key, global.volume_music);
    ini_write_real(settings::volume.section, settings::volume.key, global.volume_effects);
    ini_close();
}

// Draws label r lit when the cursor is at r, with Back one position after the last label. There
// may be fewer values than labels: title passes six and four, so Keyboard and Controller show
// none. Both pointers must cover their counts.
void title_menu::draw_options(const std::string_view* labels, int label_count, const std::string* values,
                              int value_count) const {
    const double w = engine::gui_width(), h = engine::gui_height();
    draw_set_halign(halign::left);
    for (int r = 1; r <= label_count; ++r)
        label(w / 4, h / 2 + 20 * (r - 1), labels[r - 1], cursor_position == r);
    label(w / 4, 5 * h / 6, "Back", cursor_position == label_count + 1);
    draw_set_halign(halign::right);
    for (int r = 1; r <= value_count; ++r) label(3 * w / 4, h / 2 + 20 * (r - 1), values[r - 1], cursor_position == r);
    draw_set_halign(halign::left);
}

// A level of 0.8 shows 8, and 0.75 also shows 8 because tenths are rounded up.
std::string title_menu::volume_shown(double level) const { return std::to_string(tenths_shown(level)); }

// Works in two states: choosing a row, then waiting for a key. It returns true in the frame the
// player leaves by Back, without drawing, so the caller can place the cursor. `bindable` lets each
// menu refuse keys of its own.
bool title_menu::keyboard_screen(bool (*bindable)(int)) {
    // The cursor is fixed during a wait, so the arrow keys can be taken as bindings without moving
    // it.
    if (!waiting_input) move_cursor(keyboard_back_row);
    if (confirm()) {
        if (cursor_position >= 1 && cursor_position < keyboard_back_row) {
            // Also while waiting: it only arms the same action again.
            waiting_input = true;
            input_to_change = keyboard_page_controls[static_cast<std::size_t>(cursor_position - 1)];
            sound("select");
        } else if (cursor_position == keyboard_back_row) {
            // Bindings take effect in `global` as they are made; they are written to the file
            // here, on Back.
            write_bindings(keyboard_write_order, keyboard_binding_settings, false);
            menu_screen = screen_options;
            sound("select");
            return true;
        }
    }
    if (waiting_input) {
        draw_binding_prompt("Press the key you want to bind.");
        // This runs in the same frame that armed the wait, so the Enter that chose the row arrives
        // here too. `bindable` must refuse Enter, or that press would bind itself.
        if (keyboard_check_pressed(vk::anykey)) {
            key_to_bind = input().last_key();
            // Enter, Escape and the rest leave the screen waiting, silently.
            if (bindable(key_to_bind)) take_binding(key_to_bind, bind_keyboard_key);
        }
    }

    for (std::size_t k = 0; k < keyboard_labels.size(); ++k)
        draw_binding_row(static_cast<int>(k), cursor_position == static_cast<int>(k) + 1,
                         global.controls_grid[static_cast<std::size_t>(keyboard_page_controls[k])].key_glyph);
    draw_binding_back(cursor_position == keyboard_back_row);
    return false;
}

// The order matters: `key_to_bind` is set before assign_key_sprite receives the menu, and that
// call comes before `bind`, which is handed `sprite_to_change`. Ending the wait last keeps the
// row's action until the binding is made.
void title_menu::take_binding(int code, void (*bind)(game_state&, int, int, int)) {
    key_to_bind = code;
    assign_key_sprite(*this);
    bind(global, input_to_change, key_to_bind, sprite_to_change);
    waiting_input = false;
    sound("select");
}

// The mode is switched first, then the surface is sized to the ideal width and height.
void title_menu::apply_window_mode() {
    window_set_fullscreen(global.fullscreen);
    resize_surface();
}

// ---- the first title ----

void title::on_create() {
    // Comes first because the volumes copied next and the talk phases tested below are read from
    // `global`.
    loadgame();
    start_menu_fields();
    display_set_gui_size(global.ideal_width, global.ideal_height);

    // Silences what the last room was playing before the title music begins.
    audio_stop_all();
    if (const sound_id music = sounds().find("music_title"); music != no_sound) {
        const std::int64_t v = audio_play_sound(music, title_music_priority, true);
        if (v >= 0) {
            // Starts silent so that the second call fades up from 0 to the music volume.
            audio_sound_gain(v, 0, 0);
            audio_sound_gain(v, global.volume_music, title_music_fade_ms);
        }
    }

    // The king's test comes second: with both talks over, his backdrop wins.
    if (global.npc_grid[npc_id_necro].phase == boss_talk_departed) global.title_bg_index = backdrop_necromancer;
    if (global.npc_grid[npc_id_king].phase == boss_talk_departed) global.title_bg_index = backdrop_king;
    // Created once `title_bg_index` is settled. With neither talk over, the index keeps the value
    // it had.
    engine::instance_create_layer<title_bg>(0, 0, "bg");
}

void title::on_alarm(int n) {
    // Alarm 0 serves the window mode and the aspect ratio alike, so it also sets the overlay size,
    // which the aspect step may have changed.
    if (n == 0) {
        apply_window_mode();
        display_set_gui_size(global.ideal_width, global.ideal_height);
    } else if (n == 1) {
        for (std::string_view name : music_tracks)
            if (const sound_id s = sounds().find(name); s != no_sound && audio_is_playing(s))
                audio_sound_gain(s, global.volume_music, 0);
        for (std::string_view name : ambience_loops)
            if (const sound_id s = sounds().find(name); s != no_sound && audio_is_playing(s))
                audio_sound_gain(s, global.volume_effects, 0);
    }
}

// One screen runs in a frame. When a screen changes `menu_screen`, the new one starts in the next
// frame, so the press that opened it is not read a second time.
void title::on_gui() {
    begin_screen();
    switch (menu_screen) {
    case screen_main: main_menu(); break;
    case screen_delete_save: delete_save_question(); break;
    case screen_continue: continue_saved(true); break;
    case screen_options: options_screen(); break;
    case screen_keyboard:
        if (keyboard_screen(keyboard_key_bindable)) {
            // Puts the cursor back on the entry that opened the screen.
            cursor_position = option_keyboard;
            pause_steps = controller_screen_guard;
        }
        break;
    case screen_controller: controller_screen(); break;
    case screen_credits: credits(); break;
    case screen_skip_tutorial: skip_tutorial_question(); break;
    default: break;
    }
    // The questions and the credits leave centred alignment behind.
    draw_set_halign(halign::left);
}

// With a save the player answers two questions, without one just the tutorial question.
void title::new_narration_chosen() {
    menu_screen = save_exists() ? screen_delete_save : screen_skip_tutorial;
    cursor_position = 1;
    sound("select");
}

void title::main_menu() {
    if (!main_menu_input()) return;
    const double h = engine::gui_height();
    // On a 540 high overlay the logo is at 205.2 for the king, 226.8 for the necromancer and 90
    // otherwise.
    const double logo_y = global.title_bg_index == backdrop_king          ? 19 * h / 50
                          : global.title_bg_index == backdrop_necromancer ? 21 * h / 50
                                                                          : h / 6;
    draw_main_menu("title_500", logo_y);
    draw_set_font(font_find("small"));
    const std::string version = "Game Version: " + global.game_version;
    // Drawn without the shared label helper because this shadow is red: the colours keep red in
    // the lowest byte.
    draw_set_colour(255);
    draw_text(6, 6, version);
    draw_set_colour(colours::white);
    draw_text(5, 5, version);
}

void title::move_answer() {
    if (pressed(vk::right, gp::padr)) {
        ++cursor_position;
        sound("cursor_sound");
    }
    if (pressed(vk::left, gp::padl)) {
        --cursor_position;
        sound("cursor_sound");
    }
    // The answers stop at the ends and do not wrap, so Right on Yes stays on Yes, though the sound
    // still plays.
    if (cursor_position < answer_no) cursor_position = answer_no;
    if (cursor_position > answer_yes) cursor_position = answer_yes;
}

void title::delete_save_question() {
    move_answer();
    if (confirm()) {
        // Nothing is deleted yet: the tutorial question decides.
        if (cursor_position == answer_no) {
            menu_screen = screen_main;
        } else {
            menu_screen = screen_skip_tutorial;
            cursor_position = 1;
        }
        sound("select");
        return;
    }
    draw_question("A save file already exists. Do you want to delete it?", cursor_position);
}

void title::options_screen() {
    // The cursor moves before the switch, so a sideways press in the same frame acts on the row
    // just reached.
    move_cursor(option_back);
    const bool right = pressed(vk::right, gp::padr), left = pressed(vk::left, gp::padl);
    switch (cursor_position) {
    // Both directions do the same here, and pressing both still flips once.
    case option_window: flip_window(left || right ? 1 : 0); break;
    case option_aspect:
        for (const auto& [on, by] : {std::pair{right, +1}, std::pair{left, -1}}) {
            if (!on) continue;
            // Steps between rows 1 and 2: up from 2 gives 3, wrapped to 1, and down from 1 gives
            // 0, wrapped to 2. The result is a valid index whatever value was there before.
            global.res_to_load = wrap_cursor(global.res_to_load + by, last_aspect_row);
            const res_row& row = global.res_grid[static_cast<std::size_t>(global.res_to_load)];
            // A table without the row keeps the sizes it has.
            if (row.width > 0 && row.height > 0) {
                global.ideal_width = row.width;
                global.ideal_height = row.height;
            }
            alarm[0] = aspect_apply_delay;
            sound("select");
        }
        break;
    case option_music: step_music(left, right); break;
    case option_effects: step_effects(left, right); break;
    case option_keyboard:
        if (confirm()) {
            menu_screen = screen_keyboard;
            cursor_position = 1;
            sound("select");
            return;
        }
        break;
    case option_controller:
        // Without a pad the entry neither leads anywhere nor sounds.
        if (confirm() && gamepad_is_connected(0)) {
            menu_screen = screen_controller;
            cursor_position = 1;
            sound("select");
            return;
        }
        break;
    case option_back:
        if (confirm()) {
            // The window, aspect and volume choices are written here, on Back, in one go.
            write_display_and_sound(true);
            menu_screen = screen_main;
            cursor_position = options_back_entry;
            sound("select");
            return;
        }
        break;
    default: break;
    }

    const int res = global.res_to_load;
    // In the order of the first four option labels. The index is tested because it may not have
    // been stepped yet and can lie outside the table, in which case the text is empty.
    const std::string values[4] = {
        global.fullscreen ? "Fullscreen" : "Windowed",
        res >= 0 && res < res_row_count ? global.res_grid[static_cast<std::size_t>(res)].label : std::string(),
        volume_shown(mus_to_load),
        volume_shown(vol_to_load),
    };
    draw_options(option_labels.data(), static_cast<int>(option_labels.size()), values, 4);
}

void title::controller_screen() {
    // Counts down once a frame while this screen is up. The value was set at creation or on
    // leaving a binding screen, so it starts running on entry and holds Back until it reaches 0.
    if (pause_steps > 0) --pause_steps;
    if (!waiting_input) move_cursor(controller_back_row);
    if (confirm()) {
        if (cursor_position >= 1 && cursor_position < controller_back_row) {
            // A second confirm during a wait must not arm it again: face 1 is itself a button that
            // can be bound, and restarting the guard at that press would keep it from being taken.
            if (gamepad_is_connected(0) && !waiting_input) {
                waiting_input = true;
                input_to_change = controller_page_controls[static_cast<std::size_t>(cursor_position - 1)];
                // Set after this frame's count, so the press that armed the wait is not taken.
                pause_steps = controller_screen_guard;
                sound("select");
            }
        } else if (cursor_position == controller_back_row && pause_steps == 0) {
            // As on the keyboard screen, the file is written on Back and not after a single
            // binding.
            write_bindings(controller_write_order, gamepad_binding_settings, true);
            menu_screen = screen_options;
            cursor_position = option_controller;
            pause_steps = controller_screen_guard;
            sound("select");
            return;
        }
    }
    // A pad that is gone can never answer, and Escape gives the player a way out: either ends
    // the wait and keeps the old binding.
    if (waiting_input && controller_wait_cancelled()) waiting_input = false;
    if (waiting_input) {
        draw_binding_prompt("Press the button you want to bind.");
        if (pause_steps == 0) {
            // 0 stands for no button found, and the wait then goes on.
            int found = 0;
            for (const int b : button_test_order)
                if (gamepad_button_check_pressed(0, b)) found = b;
            if (found != 0) take_binding(found, bind_gamepad_button);
        }
    }

    // Row k here is row k + 4 of the keyboard labels: the first one is "Jump: ", lit at cursor 1
    // and drawn at height 215 on a 540 high overlay.
    for (std::size_t k = 0; k < controller_page_controls.size(); ++k)
        draw_binding_row(static_cast<int>(k) + controller_first_label, cursor_position == static_cast<int>(k) + 1,
                         global.controls_grid[static_cast<std::size_t>(controller_page_controls[k])].pad_glyph);
    draw_binding_back(cursor_position == controller_back_row);
}

void title::credits() {
    // On a 540 high overlay the three texts are at 120, 220 and 270.
    const double w = engine::gui_width(), first = engine::gui_height() / 2 - 150;
    draw_set_halign(halign::center);
    label(w / 2, first, credit_lines[0], false, 800, 18);
    label(w / 2, first + 100, credit_lines[1], false);
    label(w / 2, first + 150, credit_lines[2], false);
    bool any = keyboard_check_pressed(vk::anykey);
    // Goes through the range of button codes and stops at the first one pressed; a key press skips
    // the loop.
    for (int b = gp::first; b <= gp::last && !any; ++b) any = gamepad_button_check_pressed(0, b);
    if (any) {
        menu_screen = screen_main;
        sound("select");
    }
}

// Either answer starts the new narration at once; Yes is the one that skips.
void title::skip_tutorial_question() {
    move_answer();
    if (confirm()) {
        start_new_narration(cursor_position == answer_yes);
        return;
    }
    draw_question("Skip the tutorial?", cursor_position);
}

void title::start_new_narration(bool skip_tutorial) {
    // The old save goes here, after the last question has been answered, so backing out of the
    // first question keeps it.
    delete_save();
    ini_open(settings_file_name);
    ini_write_string(settings::version_section, settings::version_key, global.game_version);
    ini_write_real(settings::i_s.section, settings::i_s.key, 0);
    ini_close();
    // Resets the state, so the assignments to `global` below have to come after it.
    initialize();
    resize_surface();
    global.intro_step = 0;
    global.checkpoint_room = room::northern_valley_5;
    global.player_x = 0;
    global.player_y = 0;
    // Marks the tutorial father as done, since the player will not pass through his part.
    if (skip_tutorial) global.npc_grid[npc_id_father_tut].phase = father_tutorial_done;
    global.fullscreen = true;   // `initialize` has just cleared it
    // Skipping leads to the prologue's first room, otherwise play starts in the tutorial valley.
    // The checkpoint is that valley room in both cases.
    room_goto(skip_tutorial ? room::intro_original : room::northern_valley_5);
}

}  // namespace game
