#include "game/story_front_end/title.hpp"

#include <array>
#include <string>
#include <string_view>

#include "engine/audio.hpp"
#include "engine/draw.hpp"
#include "engine/ini.hpp"
#include "engine/input.hpp"
#include "engine/runtime.hpp"
#include "engine/sprites.hpp"
#include "engine/window.hpp"
#include "game/game_state/game_state.hpp"
#include "game/game_state/initialize.hpp"
#include "game/game_state/migration.hpp"
#include "game/game_state/save.hpp"
#include "game/game_state/settings.hpp"
#include "game/world/travel/named_fields.hpp"

namespace game {

const char* const credit_lines[3] = {
    "Pixel art: Ada Brenn, Corin Dale, Esme Farrow, Gil Harte, Ines Jory, Kit Lowe, Mara Nell, "
    "Odo Pell, Quin Rask, Sela Toft, Ulla Venn, Wyn Yarrow, Zeb Ames",
    "Music: Tamsin Reed",
    "A game by the redcape makers",
};

namespace {

using namespace engine;

constexpr colour shadow = 8388608;   // navy
constexpr colour highlight = 65535;  // yellow
constexpr int menu_entries = 5;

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
constexpr std::array<std::string_view, 22> ambience_loops{
    "amb_astray_caverns", "amb_country_night_0", "amb_elarisad_0", "amb_glutton_field", "amb_graves_giants",
    "amb_horror_0", "amb_house_dark_0", "amb_mountains_0", "amb_nv_0", "amb_palace_0", "amb_pedlar_pass_0",
    "amb_pedlar_pass_1", "amb_rain", "amb_sponger", "amb_swallower_0", "amb_swallower_1", "amb_thunder",
    "amb_mergont_day", "amb_mergont_night", "amb_castle", "amb_edge_day", "amb_edge_night",
};

bool pressed(int key, int button) { return keyboard_check_pressed(key) || gamepad_button_check_pressed(0, button); }
bool confirm() { return pressed(vk::enter, gp::face1); }

void menu_sound(std::string_view name) {
    const sound_id s = sounds().find(name);
    if (s == no_sound) return;
    const std::int64_t v = audio_play_sound(s, menu_sound_priority, false);
    if (v >= 0) audio_sound_gain(v, global.volume_effects, 0);
}
void cursor_sound() { menu_sound("cursor_sound"); }
void select_sound() { menu_sound("select"); }

// Every label twice: the navy shadow one pixel right and down, then the text.
void label(double x, double y, std::string_view text, bool lit, double wrap = -1, double sep = -1) {
    draw_set_colour(shadow);
    draw_text_ext(x + 1, y + 1, text, sep, wrap);
    draw_set_colour(lit ? highlight : colours::white);
    draw_text_ext(x, y, text, sep, wrap);
}

double gui_w() { return display_get_gui_width(); }
double gui_h() { return display_get_gui_height(); }

void resize_surface() { surface_resize(application_surface, global.ideal_width, global.ideal_height); }

void draw_question(std::string_view question, int cursor) {
    const double w = gui_w(), y = 4 * gui_h() / 10;
    draw_set_halign(halign::center);
    label(w / 2, y, question, false);
    label(w / 2 - 100, y + 100, "No", cursor == answer_no);
    label(w / 2 + 100, y + 100, "Yes", cursor == answer_yes);
}

}  // namespace

void title::on_create() {
    loadgame();
    menu_screen = screen_main;
    display_set_gui_size(global.ideal_width, global.ideal_height);
    cursor_position = 1;
    vol_to_load = global.volume_effects;
    mus_to_load = global.volume_music;
    waiting_input = false;
    input_to_change = -1;   // no action is being rebound
    key_to_bind = 0;
    sprite_to_change = -1;
    pause_steps = controller_screen_guard;

    audio_stop_all();
    if (const sound_id music = sounds().find("music_title"); music != no_sound) {
        const std::int64_t v = audio_play_sound(music, title_music_priority, true);
        if (v >= 0) {
            audio_sound_gain(v, 0, 0);
            audio_sound_gain(v, global.volume_music, title_music_fade_ms);
        }
    }

    // The king's test comes second: with both talks over, his backdrop wins.
    if (global.npc_grid[npc_id_necro].phase == boss_talk_departed) global.title_bg_index = backdrop_necromancer;
    if (global.npc_grid[npc_id_king].phase == boss_talk_departed) global.title_bg_index = backdrop_king;
    create_named("title_bg", 0, 0, "bg");
}

void title::on_alarm(int n) {
    if (n == 0) {
        window_set_fullscreen(global.fullscreen);
        resize_surface();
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

void title::on_gui() {
    draw_set_font(font_find("basic"));
    draw_set_valign(valign::top);
    switch (menu_screen) {
    case screen_main: main_menu(); break;
    case screen_delete_save: delete_save_question(); break;
    case screen_continue: continue_game(); break;
    case screen_options:
    case screen_keyboard:
    case screen_controller: options_stand_in(); break;
    case screen_credits: credits(); break;
    case screen_skip_tutorial: skip_tutorial_question(); break;
    default: break;
    }
    draw_set_halign(halign::left);
}

void title::main_menu() {
    if (pressed(vk::down, gp::padd)) {
        ++cursor_position;
        cursor_sound();
    }
    if (pressed(vk::up, gp::padu)) {
        --cursor_position;
        cursor_sound();
    }
    if (cursor_position > menu_entries) cursor_position = 1;
    if (cursor_position < 1) cursor_position = menu_entries;

    if (confirm()) {
        switch (cursor_position) {
        case entry_recollection:
            // Offered whether or not a save exists; without one the next screen comes straight back.
            menu_screen = screen_continue;
            select_sound();
            break;
        case entry_new_narration:
            menu_screen = save_exists() ? screen_delete_save : screen_skip_tutorial;
            cursor_position = 1;
            select_sound();
            break;
        case entry_options:
            menu_screen = screen_options;
            cursor_position = 1;
            select_sound();
            break;
        case entry_credits:
            menu_screen = screen_credits;
            select_sound();
            break;
        case entry_exit:
            game_end();
            break;
        }
    }
    if (menu_screen != screen_main) return;

    const double w = gui_w(), h = gui_h();
    const double logo_y = global.title_bg_index == backdrop_king          ? 19 * h / 50
                          : global.title_bg_index == backdrop_necromancer ? 21 * h / 50
                                                                          : h / 6;
    if (const sprite_id logo = sprites().find("title_500"); logo != no_sprite) {
        draw_sprite(logo, 0, w / 2, logo_y);
    } else {
        // Until the logo's picture exists, its name stands in its place.
        draw_set_halign(halign::center);
        label(w / 2, logo_y, "REDCAPE", false);
    }
    draw_set_halign(halign::center);
    for (int k = 0; k < menu_entries; ++k)
        label(w / 2, 3 * h / 5 + 20 * k, entry_labels[k], cursor_position == k + 1);
    draw_set_halign(halign::left);
    draw_set_font(font_find("small"));
    const std::string version = "Game Version: " + global.game_version;
    draw_set_colour(255);
    draw_text(6, 6, version);
    draw_set_colour(colours::white);
    draw_text(5, 5, version);
}

void title::move_answer() {
    if (pressed(vk::right, gp::padr)) {
        ++cursor_position;
        cursor_sound();
    }
    if (pressed(vk::left, gp::padl)) {
        --cursor_position;
        cursor_sound();
    }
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
        select_sound();
        return;
    }
    draw_question("A save file already exists. Do you want to delete it?", cursor_position);
}

void title::continue_game() {
    if (!save_exists()) {
        menu_screen = screen_main;
        return;
    }
    resize_surface();
    loadgame();
    expansion_fix();
    global.player_x = 0;
    global.player_y = 0;
    global.fullscreen = true;
    room_goto(global.checkpoint_room);
}

void title::options_stand_in() {
    // The options and binding screens come later; their "Back" leads where theirs will.
    if (confirm()) {
        if (menu_screen == screen_options) {
            menu_screen = screen_main;
            cursor_position = options_back_entry;
        } else {
            cursor_position = menu_screen;
            menu_screen = screen_options;
        }
        select_sound();
        return;
    }
    draw_set_halign(halign::center);
    label(gui_w() / 2, 4 * gui_h() / 10, "Options", false);
    label(gui_w() / 2, 4 * gui_h() / 10 + 100, "Back", true);
}

void title::credits() {
    const double w = gui_w(), first = gui_h() / 2 - 150;
    draw_set_halign(halign::center);
    label(w / 2, first, credit_lines[0], false, 800, 18);
    label(w / 2, first + 100, credit_lines[1], false);
    label(w / 2, first + 150, credit_lines[2], false);
    bool any = keyboard_check_pressed(vk::anykey);
    for (int b = gp::first; b <= gp::last && !any; ++b) any = gamepad_button_check_pressed(0, b);
    if (any) {
        menu_screen = screen_main;
        select_sound();
    }
}

void title::skip_tutorial_question() {
    move_answer();
    if (confirm()) {
        start_new_narration(cursor_position == answer_yes);
        return;
    }
    draw_question("Skip the tutorial?", cursor_position);
}

void title::start_new_narration(bool skip_tutorial) {
    delete_save();
    ini_open(settings_file_name);
    ini_write_string(settings::version_section, settings::version_key, global.game_version);
    ini_write_real(settings::i_s.section, settings::i_s.key, 0);
    ini_close();
    initialize();
    resize_surface();
    global.intro_step = 0;
    global.checkpoint_room = room::northern_valley_5;
    global.player_x = 0;
    global.player_y = 0;
    if (skip_tutorial) global.npc_grid[npc_id_father_tut].phase = tutorial_done;
    global.fullscreen = true;   // `initialize` has just cleared it
    room_goto(skip_tutorial ? room::intro_original : room::northern_valley_5);
}

}  // namespace game
