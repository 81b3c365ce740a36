#pragma once
// The words of the journal and the item, recall and rank descriptions, from data/text/.
// The journal texts are part of the save format (a held page is stored as its text), so the
// game must run on the files, never on the stand-ins a failed load leaves.
#include <array>
#include <filesystem>
#include <string>

#include "game/game_state/ids.hpp"

namespace game {

struct game_texts {
    std::array<std::string, narrative_page_count> narrative;      // by narrative_page_id
    std::array<std::string, ability_page_count> ability;          // by ability_page_id
    std::array<std::string, recall_count> recall_descriptions;    // by recall_id
    std::array<std::string, item_count> item_descriptions;        // by item_id
    std::array<std::string, rank_count> rank_descriptions;        // by player_level
    bool from_files = false;                                      // false: the stand-ins
};

// The data folder (default "data"); setting it drops what was loaded.
void set_data_dir(const std::filesystem::path& dir);
const std::filesystem::path& data_dir();

// Loads the five files of <data>/text/ now. On failure keeps the stand-ins and sets `error`
// to "<file>: <what is wrong>".
bool load_texts(std::string& error);

// The texts, loaded on first use; the stand-ins when the files could not be read.
const game_texts& texts();
// The message of the last failed load, "" after a good one.
const std::string& texts_error();

}  // namespace game
