#pragma once
// The pause book's six journal pages: Experience, Map, Inventory, Recalls, Abilities and
// Narrative. Each opens from its main-page entry and takes the book's input while open.

namespace game {

class camera;

// Opens the page of a main-page entry (entry_experience to entry_narrative).
void open_pause_page(camera& c, int entry);
// The open page's own moves (map zoom and pan, rows, paging), read by the main page while a
// page is open.
void pause_page_moves(camera& c);
// The open page's confirm and cancel.
void pause_pages_input(camera& c);
void pause_pages_draw(camera& c);

// The map page's zoom limits and pan limits (the map picture fills 960 by 540 at zoom 1).
inline constexpr double map_zoom_min = 1, map_zoom_max = 2;
inline constexpr double map_pan_min_x = -960, map_pan_min_y = -540;
inline constexpr int map_areas_present = 20, map_areas_past = 23;

}  // namespace game
