/*
 * Opens, steers, closes and draws the journal pages of the pause book. Opening a page raises its
 * show flag and sets the camera's cursor to 1, which makes the main page pass the arrows to
 * pause_page_moves. pause_pages_input then takes confirm and cancel, and closing lowers the flag
 * and returns cursor to 0. The pages share right_cursor_position, a row in the inventory and a
 * page index in the paged ones, so each opening sets it anew. Each accepted confirm or cancel
 * renews pause_steps, which keeps one press from acting twice.
 */
#include "game/camera_overlay/pause_pages.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/draw.hpp"
#include "engine/input.hpp"
#include "engine/sprites.hpp"
#include "game/camera_overlay/camera.hpp"
#include "game/camera_overlay/hero_link.hpp"
#include "game/camera_overlay/pause_book.hpp"
#include "game/game_state/game_state.hpp"
#include "game/game_state/glyphs.hpp"
#include "game/player/player_record.hpp"

namespace game {
namespace {

constexpr const char* no_experience_text = "I had not learned to grow from my experiences.";
// At this rate a full zoom from 1 to 2 takes 100 frames.
constexpr double map_zoom_rate = 0.01;
constexpr double map_pan_rate = 2;
constexpr engine::colour area_name_colour = 0x000080;   // dark red
constexpr double marker_rise = 15;
// The marker's picture is white: the inventory's cursor is tinted the cape's red (RGB 206, 34, 38).
constexpr engine::colour cursor_colour = 0x2622CE;

// Zoom steps of 0.01 do not sum exactly: the ends are taken when reached within rounding.
double snap_zoom(double z) {
    // The map code compares the zoom with its limits by ==, to decide on panning, the marker and
    // the names. A sum that stopped just short of 2 would fail those tests, so the exact limit is
    // stored. Overshoot is cut off as well.
    if (z <= map_zoom_min + 1e-9) return map_zoom_min;
    if (z >= map_zoom_max - 1e-9) return map_zoom_max;
    return z;
}


// `flag` is the camera's own show flag for the page, passed by reference. With cursor at 0 the
// main page has the input again, and the guard holds back its confirm and cancel for the next
// frames.
void close_page(camera& c, bool& flag) {
    c.cursor = 0;
    flag = false;
    c.pause_steps = book_input_guard;
    book::select_sound();
}

// An empty journal still counts as one page, so its counter reads 1/1 and the last index never
// falls below 0.
int page_count(int pages) { return std::max(1, pages); }

// Horizontal paging: Right and Left by one, wrapping within the page count.
void page_moves(camera& c, int pages) {
    if (book::right()) {
        ++c.right_cursor_position;
        book::cursor_sound();
    }
    if (book::left()) {
        --c.right_cursor_position;
        book::cursor_sound();
    }
    // With three pages, Right on index 2 makes 3 and comes round to 0. With a single page the
    // index returns to 0, though the sound still plays.
    c.right_cursor_position = book::wrap_cursor(c.right_cursor_position, 0, pages - 1);
}

// The share of the remaining pan the zoom-in covers each frame: slow at first, then catching up.
double zoom_in_share(double zoom) {
    if (zoom < 1.3) return 0.005;
    if (zoom < 1.6) return 0.01;
    if (zoom < 1.9) return 0.05;
    if (zoom < 1.98) return 0.1;
    // From 1.98 on the whole remaining distance is taken, so the view stands exactly on its target
    // before the zoom ends.
    return 1;
}

void map_moves(camera& c) {
    // References to the global pan, so each change below is kept for the next frame and for
    // draw_map.
    double& px = global.map_pos_x;
    double& py = global.map_pos_y;
    // Zooming out takes 5 percent off the pan each frame: -400 becomes -380, then -361. After 100
    // frames about 0.6 percent would be left, which the reset at the smallest zoom removes.
    if (c.map_target_zoom == map_zoom_min && c.map_zoom > map_zoom_min) {
        c.map_zoom = snap_zoom(c.map_zoom - map_zoom_rate);
        px += (0 - px) * 0.05;
        py += (0 - py) * 0.05;
    } else if (c.map_target_zoom == map_zoom_max && c.map_zoom < map_zoom_max) {
        // The zoom heads for the last area's stored pan. An index outside the table gives 0, 0,
        // the top left corner of the map, and is never used to read a row.
        const int a = global.last_area;
        const bool known = a >= 0 && a < area_count;
        const double tx = known ? global.discovered[static_cast<std::size_t>(a)].pan_x : 0;
        const double ty = known ? global.discovered[static_cast<std::size_t>(a)].pan_y : 0;
        const double share = zoom_in_share(c.map_zoom);
        if (share >= 1) {
            px = tx;
            py = ty;
        } else {
            // At zoom 1 with a target of -400, the first step moves the pan from 0 to -2. The
            // share is taken from the zoom before this frame's step.
            px += (tx - px) * share;
            py += (ty - py) * share;
        }
        c.map_zoom = snap_zoom(c.map_zoom + map_zoom_rate);
    }
    // At the smallest zoom the pan is held at exactly 0, which lines the picture up with the
    // overlay.
    if (c.map_zoom == map_zoom_min) {
        px = 0;
        py = 0;
    }
    // The keys pan only at full zoom, so they don't compete with the easing above.
    if (c.map_zoom == map_zoom_max) {
        // The picture moves against the key, so the view goes the key's way.
        if (book::up_held()) py += map_pan_rate;
        if (book::down_held()) py -= map_pan_rate;
        if (book::right_held()) px -= map_pan_rate;
        if (book::left_held()) px += map_pan_rate;
    }
    // With an ideal height of 540 the picture is 1920 by 1080 at zoom 2, so a pan down to -960 and
    // -540 still leaves a 960 by 540 view covered.
    if (c.map_zoom > map_zoom_min) {
        px = std::clamp(px, map_pan_min_x, 0.0);
        py = std::clamp(py, map_pan_min_y, 0.0);
    }
}

void map_input(camera& c) {
    // On this page confirm zooms, so only cancel leaves it. The two confirm branches cannot both
    // run in one frame, as the first renews the guard that the second tests.
    if (c.map_zoom == map_zoom_min && book::confirm() && book::guard_open(c)) {
        c.map_target_zoom = map_zoom_max;
        c.pause_steps = book_input_guard;
        book::select_sound();
    }
    // Also turns a zoom-in under way back.
    if (c.map_zoom > map_zoom_min && book::confirm() && book::guard_open(c)) {
        // During a zoom-out this sets the same target again, so confirm cannot turn a zoom-out
        // back. The zoom has to reach 1 first.
        c.map_target_zoom = map_zoom_min;
        c.pause_steps = book_input_guard;
        book::select_sound();
    }
    if (book::cancel_page() && book::guard_open(c)) close_page(c, c.show_map);
}

// Slot 0 of the list is not a row, so four stored entries give rows 1 to 3. The size is cast
// before the subtraction, so an empty list gives -1 and not a huge unsigned number.
int item_last_position() { return static_cast<int>(global.item_list.size()) - 1; }

// ---- drawing ----

void draw_counter(int position, int pages) {
    engine::draw_set_halign(engine::halign::center);
    book::text(book::counter_x(), book::counter_y(), std::to_string(position + 1) + "/" + std::to_string(pages));
    engine::draw_set_halign(engine::halign::left);
}

void draw_experience() {
    engine::draw_set_halign(engine::halign::center);
    // With no experience banked, the sentence takes the place of the rank and the numbers. This
    // early way out has to restore the left alignment itself.
    if (global.xp_bank == 0) {
        book::text(book::title_x(), book::title_y(), no_experience_text, engine::colours::white, book::text_wrap);
        engine::draw_set_halign(engine::halign::left);
        return;
    }
    // The level is clamped to the table, so one past the last rank shows the last rank.
    const int level = std::clamp(global.player_level, 0, rank_count - 1);
    const rank_column& rank = global.level_grid[static_cast<std::size_t>(level)];
    book::text(book::title_x(), book::title_y(), rank.title);
    engine::draw_set_halign(engine::halign::left);
    book::text(book::right_page_left(), book::title_y() + 32, rank.text, engine::colours::white, book::text_wrap);
    book::text(book::right_page_left(), book::middle() + 100, "XP: " + book::number(global.xp_bank));
    // A next_at of 0 marks a rank without a following threshold, and the Next figure is left out.
    if (rank.next_at != 0) {
        engine::draw_set_halign(engine::halign::right);
        book::text(book::centre() + 320, book::middle() + 100, "Next: " + book::number(rank.next_at));
        engine::draw_set_halign(engine::halign::left);
    }
}

void draw_map(camera& c) {
    // Sizes of at least 1 keep the scale above 0 and the surface creatable.
    const double ih = std::max(1, global.ideal_height);
    const double iw = std::max(1, global.ideal_width);
    // The surface is kept in the camera between frames and made again only when it no longer
    // exists. Its size is the presented one, or the ideal one while that is not set.
    if (!engine::surface_exists(c.srf_pong)) {
        const int w = std::max(1, static_cast<int>(std::lround(c.final_width > 0 ? c.final_width : iw)));
        const int h = std::max(1, static_cast<int>(std::lround(c.final_height > 0 ? c.final_height : ih)));
        c.srf_pong = engine::surface_create(w, h);
    }
    engine::surface_set_target(c.srf_pong);
    // The surface still holds its earlier contents, which would show wherever the map does not
    // cover it.
    engine::draw_clear(engine::colours::black);

    // The map is scaled by the ideal height: zoom 1.5 at a height of 720 gives 1.5 * 720 / 540 =
    // 2.
    const double scale = c.map_zoom * ih / 540;
    const double px = global.map_pos_x, py = global.map_pos_y;
    engine::draw_sprite_ext(engine::sprites().find("map_sprite"), global.in_past ? 1 : 0, px, py, scale, scale, 0,
                            engine::colours::white, 1);
    if (c.map_zoom == map_zoom_max) {
        // No area shown yet (row 0 is empty): no marker.
        const int a = global.last_area;
        if (a > area_none && a < area_count) {
            // Marker points are stored in the map picture's own pixels, so they are scaled and
            // then shifted by the pan. With px -300, marker_x 400 and scale 2 the marker stands at
            // 500. The rise is not scaled.
            const area_row& row = global.discovered[static_cast<std::size_t>(a)];
            engine::draw_sprite_ext(engine::sprites().find("inventory_marker"), 0, px + row.marker_x * scale,
                                    py + row.marker_y * scale - marker_rise, 1, 1, 270, engine::colours::yellow, 1);
        }
        book::set_font("small");
        engine::draw_set_halign(engine::halign::center);
        engine::draw_set_colour(area_name_colour);
        // The past map names more areas than the present one, and the loop is also held to the
        // table's size. Areas not yet discovered, or without a name, stay unlabelled.
        const int areas = global.in_past ? map_areas_past : map_areas_present;
        for (int i = 0; i < areas && i < area_count; ++i) {
            const area_row& row = global.discovered[static_cast<std::size_t>(i)];
            if (row.discovered && !row.name.empty())
                engine::draw_text(px + row.marker_x * scale, py + row.marker_y * scale, row.name);
        }
        engine::draw_set_colour(engine::colours::white);
        // ZOOM and EXIT below start at their x, so the centring of the area names must end here.
        engine::draw_set_halign(engine::halign::left);
    }

    engine::draw_sprite_stretched(engine::sprites().find("border"), 0, 0, 0, 960, ih);
    // Distances from the lower edge grow with the ideal height: at 720, k is 1.33 and the arrows'
    // cross sits about 133 above the edge.
    const double k = ih / 540;
    const double cx = 960 - 151, cy = ih - 100 * k, arm = 30;
    book::glyph(*glyph_of_code(engine::vk::left), cx - arm, cy, 1);
    book::glyph(*glyph_of_code(engine::vk::right), cx + arm, cy, 1);
    book::glyph(*glyph_of_code(engine::vk::up), cx, cy - arm, 1);
    book::glyph(*glyph_of_code(engine::vk::down), cx, cy + arm, 1);
    const double hx = 30, hy = ih - 40 * k;
    book::glyph(book::confirm_glyph(), hx, hy, 1);
    book::glyph(book::cancel_glyph(), hx, hy + 20, 1);
    book::set_font("small");
    // Middle alignment puts each word level with its glyph, whose origin is its centre. Top
    // alignment is restored for the pages and the book.
    engine::draw_set_valign(engine::valign::middle);
    book::text(hx + 16, hy, "ZOOM");
    book::text(hx + 16, hy + 20, "EXIT");
    engine::draw_set_valign(engine::valign::top);
    book::set_font("basic");
    // Drawing has to return to the overlay before the surface can be shown on it. The stretch then
    // fits the surface to the ideal size, whatever its own size is.
    engine::surface_reset_target();

    engine::draw_surface_stretched(c.srf_pong, 0, 0, iw, ih);
}

void draw_inventory(const camera& c) {
    const double x = book::right_page_left(), top = book::middle() - 160;
    const int last = item_last_position();
    // Slot 1 is drawn at the top and each later one 32 lower, so slot 3 stands at top + 64. An
    // entry with an unknown item leaves a gap, which keeps the pictures in line with the cursor.
    for (int i = 1; i <= last; ++i) {
        const int item = global.item_list[static_cast<std::size_t>(i)];
        if (item < 0 || item >= item_count) continue;
        engine::draw_sprite(engine::sprites().find(global.item_grid[static_cast<std::size_t>(item)].picture), 0, x,
                            top + 32 * (i - 1));
    }
    const int pos = c.right_cursor_position;
    // With no items the cursor rests at 1 while last is below 1, so neither marker nor description
    // is drawn.
    if (pos < 1 || pos > last) return;
    engine::draw_sprite_ext(engine::sprites().find("inventory_marker"), 0, x - 24, top + 32 * (pos - 1), 1, 1, 0,
                            cursor_colour, 1);
    const int item = global.item_list[static_cast<std::size_t>(pos)];
    if (item < 0 || item >= item_count) return;
    const item_column& col = global.item_grid[static_cast<std::size_t>(item)];
    engine::draw_set_halign(engine::halign::center);
    book::text(x + 160, top, col.name, engine::colours::white, book::item_wrap);
    book::text(x + 160, top + 30, col.description, engine::colours::white, book::item_wrap);
    engine::draw_set_halign(engine::halign::left);
}

void draw_recalls(const camera& c) {
    const int pages = page_count(global.recall_pages);
    const int pos = c.right_cursor_position;
    // The sign is tested first because a negative position cast to size_t would become huge. A
    // position without a recall leaves the page blank except for its counter.
    if (pos >= 0 && static_cast<std::size_t>(pos) < global.recall_array.size()) {
        const int r = global.recall_array[static_cast<std::size_t>(pos)];
        if (r >= 0 && r < recall_count) {
            const recall_column& col = global.recall_grid[static_cast<std::size_t>(r)];
            const player_record* hero = camera_hero();
            // The hero's own value decides while he exists, and the global copy stands in for him
            // otherwise. pause_pages_input writes both.
            const int equipped = hero ? hero->my_recall : global.player_recall;
            // The shown recall's icon is dimmed to silver unless it is the one equipped.
            const engine::colour tint = r == equipped ? engine::colours::white : engine::colours::silver;
            engine::draw_sprite_ext(engine::sprites().find(col.icon), 0, book::title_x(), book::title_y(), 1, 1, 0,
                                    tint, 1);
            engine::draw_set_halign(engine::halign::center);
            book::text(book::title_x(), book::title_y() + 32, col.name);
            engine::draw_set_halign(engine::halign::left);
            book::text(book::right_page_left(), book::title_y() + 64, col.description, engine::colours::white,
                       book::text_wrap);
        }
    }
    draw_counter(pos, pages);
}

// Serves both Abilities and Narrative. If the page count is larger than the list of texts, the
// extra pages show only their counter.
void draw_journal(const camera& c, const std::vector<std::string>& texts, int pages) {
    const int pos = c.right_cursor_position;
    if (pos >= 0 && static_cast<std::size_t>(pos) < texts.size())
        book::text(book::right_page_left(), book::middle() - 160, texts[static_cast<std::size_t>(pos)],
                   engine::colours::white, book::text_wrap);
    draw_counter(pos, std::max(1, pages));
}

}  // namespace

void open_pause_page(camera& c, int entry) {
    // Inventory rows begin at 1, while the paged pages set 0 or more below. Experience and the map
    // don't use the position.
    int start = 1;
    switch (entry) {
        case entry_experience: c.show_experience = true; break;
        case entry_map:
            c.show_map = true;
            c.map_zoom = map_zoom_min;
            global.map_pos_x = 0;
            global.map_pos_y = 0;
            break;
        case entry_inventory: c.show_inventory = true; break;
        case entry_recalls: c.show_recalls = true, start = 0; break;
        case entry_abilities: c.show_abilities = true, start = 0; break;
        // The narrative opens on its newest page: 5 pages start at index 4, and 0 pages at index
        // 0.
        case entry_narrative: c.show_narrative = true, start = std::max(1, global.narrative_pages) - 1; break;
        // An entry without a journal page returns before cursor and guard are touched, so the main
        // page keeps the input.
        default: return;
    }
    c.cursor = 1;
    c.right_cursor_position = start;
    // The confirm that opened the page is still pressed when pause_pages_input runs later in this
    // frame. Without the guard it would close the page, zoom the map or equip a recall at once.
    c.pause_steps = book_input_guard;
    book::select_sound();
}

void pause_page_moves(camera& c) {
    // Experience has no branch because it has nothing to move. The map reads held keys and also
    // runs its zoom here, so the zoom advances only while this is called each frame.
    if (c.show_map) {
        map_moves(c);
    } else if (c.show_inventory) {
        if (book::down()) {
            ++c.right_cursor_position;
            book::cursor_sound();
        }
        if (book::up()) {
            --c.right_cursor_position;
            book::cursor_sound();
        }
        // Rows run from 1 to the last slot, so Up from row 1 goes to the bottom. With no items the
        // range is empty and the cursor stays at 1.
        c.right_cursor_position = book::wrap_cursor(c.right_cursor_position, 1, item_last_position());
    } else if (c.show_recalls) {
        page_moves(c, page_count(global.recall_pages));
    } else if (c.show_abilities) {
        page_moves(c, page_count(global.ability_pages));
    } else if (c.show_narrative) {
        page_moves(c, page_count(global.narrative_pages));
    }
}

void pause_pages_input(camera& c) {
    // Confirm leaves the pages where it has no other use. The map and the recalls give it a task
    // of their own and so read their keys separately.
    const bool leave = (book::confirm() || book::cancel_page()) && book::guard_open(c);
    if (c.show_experience && leave) close_page(c, c.show_experience);
    if (c.show_map) map_input(c);
    if (c.show_inventory && leave) close_page(c, c.show_inventory);
    if (c.show_recalls) {
        const int pos = c.right_cursor_position;
        if (book::confirm() && book::guard_open(c) && pos >= 0 && static_cast<std::size_t>(pos) < global.recall_array.size()) {
            const int r = global.recall_array[static_cast<std::size_t>(pos)];
            if (r >= 0 && r < recall_count) {
                // The choice goes to the hero if there is one, and always to the global, so it
                // holds without him too. The icon is looked up here once and stored in the camera.
                if (player_record* hero = camera_hero()) hero->my_recall = r;
                global.player_recall = r;
                c.recall_sprite = engine::sprites().find(global.recall_grid[static_cast<std::size_t>(r)].icon);
            }
            // With the guard renewed, a cancel pressed in the same frame as the confirm is
            // ignored, and the page stays open with the new recall equipped.
            c.pause_steps = book_input_guard;
            book::select_sound();
        }
        if (book::cancel_page() && book::guard_open(c)) close_page(c, c.show_recalls);
    }
    if (c.show_abilities && leave) close_page(c, c.show_abilities);
    if (c.show_narrative && leave) close_page(c, c.show_narrative);
}

void pause_pages_draw(camera& c) {
    // The pages rely on this font and on top alignment. Those that change either put it back
    // before they return.
    book::set_font("basic");
    engine::draw_set_valign(engine::valign::top);
    if (c.show_experience) draw_experience();
    if (c.show_map) draw_map(c);
    if (c.show_inventory) draw_inventory(c);
    if (c.show_recalls) draw_recalls(c);
    if (c.show_abilities) draw_journal(c, global.ability_array, global.ability_pages);
    if (c.show_narrative) draw_journal(c, global.narrative_array, global.narrative_pages);
}

}  // namespace game
