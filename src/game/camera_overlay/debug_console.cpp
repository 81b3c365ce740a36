/*
 * Draws the developer's console and obeys its keys in a single pass. Each call of
 * draw_debug_console lists the commands, lets Enter open the highlighted one, then runs the page
 * named by console_position, which reads its own keys, changes the hero, camera or room, and draws
 * itself. The page and highlights live in the camera, the labels in global.commands_grid. A
 * nonzero console_steps makes select_command and the map page ignore Enter; it is set here but not
 * counted down here.
 */
#include "game/camera_overlay/debug_console.hpp"

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/draw.hpp"
#include "engine/input.hpp"
#include "engine/queries.hpp"
#include "engine/runtime.hpp"
#include "engine/sprites.hpp"
#include "game/camera_overlay/camera.hpp"
#include "game/camera_overlay/hero_link.hpp"
#include "game/camera_overlay/overlay_hooks.hpp"
#include "game/enemies/enemy_record.hpp"
#include "game/game_state/game_state.hpp"
#include "game/game_state/room_ids.hpp"
#include "game/player/player_record.hpp"
#include "game/world/travel/change_map.hpp"
#include "game/world/travel/named_fields.hpp"

namespace game {
namespace {

constexpr engine::colour highlight = engine::make_colour_rgb(255, 255, 0);
constexpr engine::colour shadow = engine::make_colour_rgb(0, 0, 128);
constexpr const char* inspect_text = "Hover the mouse over an enemy to see their current variables.";
constexpr const char* marker_sprite = "inventory_marker";

// The hero's flags the ability page switches, in its order (the sword dash has no entry).
constexpr std::array<bool player_record::*, console_ability_count> ability_flags{
    &player_record::have_wallslide, &player_record::have_plunge, &player_record::have_aerial_dodge, &player_record::have_aerial_jump,
    &player_record::have_rage,
};

// The bloom values the graphics page tunes, in its order.
constexpr std::array<double post_process_fields::*, console_graphics_count> graphics_values{
    &post_process_fields::bloom_threshold, &post_process_fields::bloom_range, &post_process_fields::blur_steps,
    &post_process_fields::sigma,           &post_process_fields::bloom_intensity,
    &post_process_fields::bloom_darken,    &post_process_fields::bloom_saturation,
};

// Frame number of the last reported press, -1 for none. It is matched by equality with the running
// frame, so a report lapses by itself and needs no clearing.
std::int64_t mouse_press_frame = -1;

bool pressed(int key) { return engine::keyboard_check_pressed(key); }

// Overlay text: a navy shadow one pixel right and down, then the text.
void text(double x, double y, std::string_view s, engine::colour c = engine::colours::white) {
    engine::draw_set_colour(shadow);
    engine::draw_text(x + 1, y + 1, s);
    // The colour passed in stays set after the call, so code that draws next must choose its own.
    engine::draw_set_colour(c);
    engine::draw_text(x, y, s);
}

// Prints three decimals, then trims: 0.25 goes from "0.250" to "0.25", and 10 from "10.000" to
// "10." to "10". The point stops the zero trimming, which is why the whole number keeps its own
// zero.
std::string number_text(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", v);
    std::string s = buf;
    // Whole numbers read as such, fractions without trailing zeros.
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    // A small negative such as -0.0004 prints as "-0.000" and trims to "-0", so the sign is
    // dropped here.
    if (s == "-0") s = "0";
    return s;
}

// Top of a page's row: row 0 is at 88, row 3 at 88 + 48 = 136.
double row_y(int index) { return 88 + 16.0 * index; }

// Up and Down within 0 to last, without wrapping.
void move_highlight(int& value, int last) {
    // Both keys in one frame cancel out, except on the last row, where Down is refused and Up
    // still moves. Staying within 0 to last matters because the pages use the value as an array
    // index unchecked.
    if (pressed(engine::vk::down) && value < last) ++value;
    if (pressed(engine::vk::up) && value > 0) --value;
}

// The mouse's overlay position taken into the room: the view's corner plus the zoomed offset.
void mouse_in_room(const camera& c, double& rx, double& ry) {
    const engine::view_state& v = engine::view();
    // With the view's corner at 100, the mouse at 50 and a zoom of 0.5, the room position is 100 +
    // 25 = 125.
    rx = v.x + engine::input().mouse_x() * c.zoom;
    ry = v.y + engine::input().mouse_y() * c.zoom;
}

// Prefers the idle picture and falls back to the bare name. The result can still be no_sprite, so
// the caller must test it before drawing.
int foe_image(std::string_view name) {
    const std::string n(name);
    engine::sprite_id s = engine::sprites().find("spr_" + n + "_idle");
    if (s == engine::no_sprite) s = engine::sprites().find("spr_" + n);
    return s;
}

// The commands page doubles as the answer for a command without a page, such as cmd_godmode;
// select_command takes it to mean there is nothing to open.
int page_of(int command) {
    switch (command) {
    case cmd_ability: return console_page_ability;
    case cmd_spawn: return console_page_spawn;
    case cmd_inspect: return console_page_inspect;
    case cmd_graphics: return console_page_graphics;
    case cmd_map_change: return console_page_map_change;
    default: return console_page_commands;
    }
}

// The page draws its ones and zeros from the grid, not from the hero, so the hero's flags are
// copied in as the page opens. Without a hero they all read as off.
void prepare_ability_page() {
    const player_record* hero = camera_hero();
    for (std::size_t a = 0; a < ability_flags.size(); ++a)
        global.commands_grid.ability_flags[a] = hero ? hero->*ability_flags[a] : false;
}

void select_command(camera& c) {
    if (c.console_steps != 0) return;
    // God mode switches on the spot and opens no page. The guard keeps a further Enter from
    // switching it straight back.
    if (c.console_command == cmd_godmode) {
        global.godmode = !global.godmode;
        c.console_steps = console_guard_frames;
        return;
    }
    const int page = page_of(c.console_command);
    // Leaves before the guard is set when the page is already open. The same Enter then reaches
    // the page's own code with console_steps still 0, which map_change_page needs to accept a room
    // name.
    if (page == console_page_commands || c.console_position == page) return;
    if (page == console_page_ability) prepare_ability_page();
    // The text buffer belongs to the input, so characters typed before the page opened would
    // otherwise begin the room name.
    if (page == console_page_map_change) engine::input().typed_text().clear();
    c.console_position = page;
    c.console_steps = console_guard_frames;
}

void ability_page(camera& c, bool shown_before) {
    move_highlight(c.console_ability, console_ability_count - 1);
    // The Enter that opened the page is not seen again here, so opening changes no flag.
    if (shown_before && pressed(engine::vk::enter)) {
        const std::size_t a = static_cast<std::size_t>(c.console_ability);
        // Without a hero no flag changes, though the guard is still set.
        if (player_record* hero = camera_hero()) {
            hero->*ability_flags[a] = !(hero->*ability_flags[a]);
            // The grid is what the rows below show, so it has to follow the hero's flag for the
            // change to appear in this frame.
            global.commands_grid.ability_flags[a] = hero->*ability_flags[a];
        }
        c.console_steps = console_guard_frames;
    }
    const commands_table& t = global.commands_grid;
    for (int a = 0; a < console_ability_count; ++a) {
        const std::size_t k = static_cast<std::size_t>(a);
        text(100, row_y(a), t.ability_labels[k] + ": " + (t.ability_flags[k] ? "1" : "0"),
             a == c.console_ability ? highlight : engine::colours::white);
    }
}

void spawn_page(camera& c) {
    move_highlight(c.console_spawn, console_spawn_count - 1);
    const commands_table& t = global.commands_grid;
    const std::string& foe = t.spawn_labels[static_cast<std::size_t>(c.console_spawn)];
    const double mx = engine::input().mouse_x(), my = engine::input().mouse_y();
    const int image = foe_image(foe);
    // The preview sits at the mouse in overlay coordinates, while the foe is placed in room
    // coordinates; the two must not be mixed.
    if (image != engine::no_sprite) engine::draw_sprite_ext(image, 0, mx, my, 2, 2, 0, engine::colours::white, 0.7);
    if (console_mouse_pressed()) {
        double rx = 0, ry = 0;
        mouse_in_room(c, rx, ry);
        // A foe whose class does not exist (yet) is not placed.
        create_named(foe, rx, ry, "Instances_Enemies");
    }
    for (int i = 0; i < console_spawn_count; ++i)
        text(100, row_y(i), t.spawn_labels[static_cast<std::size_t>(i)],
             i == c.console_spawn ? highlight : engine::colours::white);
}

void inspect_page(camera& c) {
    // This hint wraps at a width of 160, which text() cannot do, so the shadow one pixel right and
    // down is drawn by hand.
    engine::draw_set_colour(shadow);
    engine::draw_text_ext(201, 105, inspect_text, 16, 160);
    engine::draw_set_colour(engine::colours::white);
    engine::draw_text_ext(200, 104, inspect_text, 16, 160);

    double rx = 0, ry = 0;
    mouse_in_room(c, rx, ry);
    // Without a running runtime the foes are not visited, and the four values show the zeros left
    // by the previous call.
    if (engine::runtime::current()) {
        // When several overlap, the last one visited wins.
        engine::for_each<enemy_record>([&](enemy_record& foe) {
            if (foe.bbox().contains(rx, ry)) {
                c.inspect_health = foe.my_health;
                c.inspect_parry_health = foe.parry_health_max;
                c.inspect_steps_until_attack = foe.steps_until_attack;
                c.inspect_h_speed = foe.h_speed;
            }
        });
    }
    text(400, 104, "Health: " + number_text(c.inspect_health));
    text(400, 120, "Hits needed to suppress: " + number_text(c.inspect_parry_health));
    text(400, 136, "Frames till attack: " + number_text(c.inspect_steps_until_attack));
    text(400, 152, "Horizontal speed: " + number_text(c.inspect_h_speed));
    // Gathered and shown within the frame: 0 whenever no foe is under the mouse.
    c.inspect_health = c.inspect_parry_health = c.inspect_steps_until_attack = c.inspect_h_speed = 0;
}

void graphics_page(camera& c) {
    move_highlight(c.console_graphics, console_graphics_count - 1);
    // A reference to the camera's own field, so the keys below tune the live value directly.
    double& value = c.*graphics_values[static_cast<std::size_t>(c.console_graphics)];
    // Reads held keys, not fresh presses: one step is added per frame, so 100 frames shift the
    // value by 0.1. No limit is applied, and a value can go below zero.
    if (engine::keyboard_check(engine::vk::right)) value += console_graphics_step;
    if (engine::keyboard_check(engine::vk::left)) value -= console_graphics_step;
    const commands_table& t = global.commands_grid;
    for (int i = 0; i < console_graphics_count; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        text(260, row_y(i), t.graphics_labels[k], i == c.console_graphics ? highlight : engine::colours::white);
        text(400, row_y(i), number_text(c.*graphics_values[k]));
    }
}

void map_change_page(camera& c) {
    std::string& typed = engine::input().typed_text();
    // Backspace takes back the last character (a whole UTF-8 sequence).
    if (pressed(engine::vk::backspace) && !typed.empty()) {
        // For a two-byte character such as C3 A9, n starts on A9, a continuation byte, and steps
        // back to C3, so both bytes are erased together.
        std::size_t n = typed.size() - 1;
        while (n > 0 && (static_cast<unsigned char>(typed[n]) & 0xC0) == 0x80) --n;
        typed.erase(n);
    }
    text(200, 152, typed);
    // On the frame that opens this page select_command has just set console_steps, so the opening
    // Enter is not taken as a room name.
    if (!pressed(engine::vk::enter) || c.console_steps != 0) return;
    c.console_steps = console_guard_frames;
    const int room = console_room_named(typed);
    // An unknown name changes nothing and stays in the buffer, where it can be corrected.
    if (room == room::none) return;
    global.player_x = 0;
    global.player_y = 0;
    change_map(0, 0, room);
}

}  // namespace

int console_room_named(std::string_view name) {
    const int id = room::id_of(name);
    if (id == room::none) return room::none;
    // A name the game knows but whose room is not loaded would fade to black and stay.
    return engine::rooms().by_id(id) ? id : room::none;
}

void console_report_mouse_press() {
    // Frames can be counted only while a runtime exists; without one the report is dropped.
    mouse_press_frame = engine::runtime::current() ? engine::rt().frame_count() : -1;
}

bool console_mouse_pressed() {
    if (engine::mouse_check_button_pressed(engine::mb::left)) return true;
    // A press reported in frame 40 counts for every call made in frame 40 and for none in frame
    // 41.
    return engine::runtime::current() && mouse_press_frame >= 0 && mouse_press_frame == engine::rt().frame_count();
}


void draw_debug_console(camera& c) {
    // Taken before Enter is handled, since select_command may change the page. The ability page
    // compares it to tell the opening frame from later ones.
    const int shown_before = c.console_position;
    engine::draw_set_font(engine::font_find("small"));
    engine::draw_set_halign(engine::halign::left);
    engine::draw_set_valign(engine::valign::top);
    engine::draw_set_alpha(1);

    const commands_table& t = global.commands_grid;
    for (int n = 0; n < console_command_count; ++n)
        text(20, 40 + 16.0 * (n + 1), t.labels[static_cast<std::size_t>(n)],
             n == c.console_command ? highlight : engine::colours::white);
    // Height 56 is that of the first command row, 40 + 16.
    text(120, 56, global.godmode ? "ON" : "OFF");

    // Handled before the switch, so a newly opened page already draws in this frame.
    if (pressed(engine::vk::enter)) select_command(c);
    if (c.console_command != cmd_godmode && pressed(engine::vk::escape)) c.console_position = console_page_commands;

    switch (c.console_position) {
    // The command highlight moves only while the list is showing; on an open page Up and Down
    // belong to that page.
    case console_page_commands: move_highlight(c.console_command, console_command_count - 1); break;
    case console_page_ability: ability_page(c, shown_before == console_page_ability); break;
    case console_page_spawn: spawn_page(c); break;
    case console_page_inspect: inspect_page(c); break;
    case console_page_graphics: graphics_page(c); break;
    case console_page_map_change: map_change_page(c); break;
    default: break;
    }

    const engine::sprite_id marker = engine::sprites().find(marker_sprite);
    // Drawn after the page so that the pointer lies on top of it.
    if (marker != engine::no_sprite)
        engine::draw_sprite_ext(marker, 0, engine::input().mouse_x() + 8, engine::input().mouse_y() + 8, 1, 1, 120,
                                engine::colours::white, 1);
    engine::draw_set_colour(engine::colours::white);
}

}  // namespace game
