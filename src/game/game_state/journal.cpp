/*
 * Grows the journal lists in the global record. A page id picks a text from a reference table,
 * which joins the held list; a recall instead sets an owned flag before its list is rebuilt.
 */
#include "game/game_state/journal.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "game/game_state/game_state.hpp"
#include "game/game_state/tables.hpp"

namespace game {
namespace {

// Pages are identified by their text: the save stores texts, not ids.
template <std::size_t N>
bool add_page(std::optional<int> page, const std::array<std::string, N>& reference, std::vector<std::string>& held,
              int& count) {
    // The empty test comes first because the later tests dereference the id.
    if (!page || *page < 0 || *page >= static_cast<int>(N)) return false;
    const std::string& text = reference[static_cast<std::size_t>(*page)];
    // Two ids with equal texts count as one page, so the second is refused.
    if (std::find(held.begin(), held.end(), text) != held.end()) return false;
    held.push_back(text);
    // Taken from the list's size, so the count cannot drift from it.
    count = static_cast<int>(held.size());
    return true;
}

}  // namespace

void show_notification(std::string_view text) {
    global.notification_text = std::string(text);
    global.notification_life = notification_frames;
}

void add_narrative_page(std::optional<int> page) {
    // A repeated page returns false, so per-frame callers don't keep restarting the notice.
    if (add_page(page, global.narrative_reference_array, global.narrative_array, global.narrative_pages))
        show_notification(narrative_page_notice);
}

void add_ability_page(std::optional<int> page) {
    add_page(page, global.ability_reference_array, global.ability_array, global.ability_pages);
}

void add_recall_page(std::optional<int> recall) {
    if (!recall || *recall < 0 || *recall >= recall_count) return;
    global.recall_grid[static_cast<std::size_t>(*recall)].owned = true;
    rebuild_recall_array(global);
    show_notification(recall_notice);
}

}  // namespace game
