#pragma once
// The room set-up table's form: one row per playable room, its columns in the order the room
// controller applies them. The rows themselves live in world/rooms/, one file per area.
#include <array>
#include <span>

namespace game {

// How a column that may hold two values picks one, when it is applied.
enum class pick_by : int { always, world_night, pedlar_change };

// A column value or a pair: `first` by day (or before the Pedlar's Pass change), `second` by
// night (or after it).
struct choice {
    pick_by by = pick_by::always;
    int first = 0;
    int second = 0;
    int pick(bool night, bool changed) const {
        switch (by) {
        case pick_by::world_night: return night ? second : first;
        case pick_by::pedlar_change: return changed ? second : first;
        default: return first;
        }
    }
};
constexpr choice one(int v) { return {pick_by::always, v, v}; }
constexpr choice day_night(int day, int night) { return {pick_by::world_night, day, night}; }
constexpr choice before_after(int before, int after) { return {pick_by::pedlar_change, before, after}; }

struct camera_bounds {
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;   // left, right, top, bottom
};

enum class spawn_kind : int {
    none,         // the prologue rooms: nobody arrives
    fixed,        // a point of the room
    checkpoint,   // the placed checkpoint's position
    camp,         // the placed camp's position, 21 px higher
};
struct spawn_rule {
    spawn_kind kind = spawn_kind::fixed;
    double x = 0, y = 0;
};
constexpr spawn_rule at(double x, double y) { return {spawn_kind::fixed, x, y}; }
constexpr spawn_rule at_checkpoint{spawn_kind::checkpoint, 0, 0};
constexpr spawn_rule at_camp{spawn_kind::camp, 0, 0};
constexpr spawn_rule nobody{spawn_kind::none, 0, 0};
// The camp's rest point lies this far above it: where the hero stands beside the fire.
inline constexpr double camp_rise = 21;

// The backdrop set that no label names: the first prologue room's own.
inline constexpr int backdrop_intro_0 = 29;

struct setup_row {
    int room;
    camera_bounds bounds;
    spawn_rule spawn;
    std::array<double, 4> bg_offsets;    // layers 1 to 4
    choice ambience;                     // A label number (1 to 26)
    bool past = false;
    void (*at_creation)() = nullptr;     // entry actions, before the columns
    void (*later_pass)() = nullptr;      // entry actions of the second pass
    choice backdrop{};                   // B label number (1 to 28, or backdrop_intro_0); 0 none
    choice weather{};                    // a weather_kind; 0 none
    int area = 0;                        // an area_id; 0 leaves current_area as it was
    bool hero = true;                    // false: the intro camera instead of the hero
};

// Every row of every area, for lookups, the room generator and the tests.
std::span<const setup_row* const> setup_tables_rows();
const setup_row* find_setup_row(int room);
// Sound number of an ambience label (A1 to A26); A1's for any other value.
int ambience_sound(int label);
// The four background object numbers of a backdrop set; null for an unknown label.
const std::array<int, 4>* backdrop_objects(int label);

}  // namespace game
