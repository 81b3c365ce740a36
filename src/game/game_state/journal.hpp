#pragma once
// The journal's growing lists: narrative pages, ability pages and recalls. Each adder may be
// called any number of times for the same page (some callers call on every frame of a window):
// a page enters its list once. None of them saves; the caller's next `savegame` does.
#include <optional>
#include <string_view>

namespace game {

inline constexpr std::string_view narrative_page_notice = "Narrative Page Added";
inline constexpr std::string_view recall_notice = "New Recall Gained";
inline constexpr int notification_frames = 120;

// The corner notice: replaces the one shown and starts its frames again.
void show_notification(std::string_view text);

// Adds the page's text unless an equal text is held, then shows "Narrative Page Added". No page
// (nullopt) or an id outside the table does nothing.
void add_narrative_page(std::optional<int> page);
// The same for an ability page, without a notice.
void add_ability_page(std::optional<int> page);
// Marks the recall owned (it may be already), rebuilds `recall_array` and shows "New Recall
// Gained", on every call. No recall or an id outside the table does nothing.
void add_recall_page(std::optional<int> recall);

}  // namespace game
