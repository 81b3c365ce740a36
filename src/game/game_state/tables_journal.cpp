// The recall table and the journal as a new game has them.
#include "game/game_state/tables.hpp"
#include "game/game_state/texts.hpp"

namespace game {

// Every recall starts unowned, so the rebuild, which must follow the loop because it reads those
// flags, leaves one page.
void build_recall_tables(game_state& gs) {
    const game_texts& t = texts();
    for (std::size_t r = 0; r < recall_table.size(); ++r)
        gs.recall_grid[r] = {std::string(recall_table[r].name), t.recall_descriptions[r],
                             std::string(recall_table[r].icon), false};
    rebuild_recall_array(gs);
}

// Call this after changing an owned flag, or the list and page count go stale. Owning 2 and 5
// gives [0, 2, 5] and 3 pages.
void rebuild_recall_array(game_state& gs) {
    // Recall 0 is always offered, owned or not.
    gs.recall_array = {mothers_blessing};
    for (int r = 1; r < recall_count; ++r)
        if (gs.recall_grid[static_cast<std::size_t>(r)].owned) gs.recall_array.push_back(r);
    gs.recall_pages = static_cast<int>(gs.recall_array.size());
}

// The reference arrays take the full texts, the held arrays only their opening entries; each count
// must equal its held array's length.
void build_journal_tables(game_state& gs) {
    const game_texts& t = texts();
    gs.narrative_reference_array = t.narrative;
    gs.narrative_array = {t.narrative[0]};
    gs.narrative_pages = 1;
    gs.ability_reference_array = t.ability;
    gs.ability_array.assign(t.ability.begin(), t.ability.begin() + ability_pages_at_start);
    gs.ability_pages = ability_pages_at_start;
}

}  // namespace game
