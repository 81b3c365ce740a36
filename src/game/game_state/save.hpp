#pragma once
// The one save slot, the file "save" in the save area: one JSON document with the whole lasting
// game state, stored as UTF-8 text followed by a zero byte. `savegame` writes it from the record,
// `loadgame` reads it back. The document holds no version: the settings file does (migration.hpp).
//
// Two promises beyond the document itself: a write never destroys the previous save (the file is
// replaced atomically and the one it replaces is kept as "save.bak"), and no file can crash the
// loader (a value of the wrong form or out of range keeps what the record had; a "save" that
// cannot be read at all falls back to "save.bak").
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace game {

struct game_state;

inline constexpr std::string_view save_file_name = "save";
inline constexpr std::string_view save_backup_name = "save.bak";

// A file larger than this is not a save: a real one is a few tens of kilobytes.
inline constexpr std::size_t save_size_limit = 8u << 20;
// Longest page lists a save may hold: the slots of the reference arrays.
inline constexpr std::size_t saved_narrative_pages_limit = 200;
inline constexpr std::size_t saved_ability_pages_limit = 20;
// A dialogue phase at or above this is no row of any conversation table.
inline constexpr int npc_phase_limit = 16;

// Writes the whole lasting state. `Room` is the room being played; outside a room of play
// (start-up, the title menu) it is `checkpoint_room`, the room play resumes in.
void savegame();
// The same with `Room` given (the credits write `checkpoint_room`). False when the write failed;
// the previous file is then untouched.
bool savegame_in_room(int room);

// Reads "save" into the record, if it exists. Changes nothing else: the caller decides where to go.
void loadgame();

enum class load_result {
    no_save,          // "save" does not exist: a new game
    loaded,           // "save" was applied
    loaded_backup,    // "save" could not be read; "save.bak" was applied
    unreadable,       // neither could be read; the record is unchanged
};

struct load_options {
    bool read_ng_cycle = true;   // the old-save rewrite keeps the cycle the table build gave
};

// `loadgame` with its outcome; `problem` names the file and what is wrong when one was unusable.
load_result load_save(const load_options& options = {}, std::string* problem = nullptr);

// Whether "save" exists ("Recollection" leads somewhere).
bool save_exists();
// Deletes "save" and "save.bak" (New Narration, the migration of a hopeless version).
void delete_save();

// The byte codec: the text as UTF-8 followed by one zero byte; reading stops at the first zero.
// SaveString replaces the file atomically and reports whether it did.
bool SaveString(std::string_view text, std::string_view file);
std::optional<std::string> LoadString(std::string_view file);

// The document of `gs` with `Room` = `room`, as savegame writes it.
std::string save_document(const game_state& gs, int room);
// Applies a document to `gs` member by member. False (and `gs` untouched) when the text is not a
// JSON object; otherwise every member of the right form and range is taken, the rest keep what
// they had. `problem`, if given, receives what was wrong with the text as a whole.
bool apply_save_document(game_state& gs, std::string_view text, const load_options& options = {},
                         std::string* problem = nullptr);

// A room the hero can be in: known, and neither the first room nor the title room.
bool is_play_room(int room);

}  // namespace game
