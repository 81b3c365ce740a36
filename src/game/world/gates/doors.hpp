#pragma once
// The ways through: the gate doors of the castle and of Amvrossos (a door prompt tied to a row
// of `gates_grid`, or always open), the dungeon gate, the rope out of the Flereghan fight's
// room and the vortex into Goblin Mountain.
#include <array>

#include "engine/fields.hpp"
#include "engine/instance.hpp"
#include "game/game_state/ids.hpp"
#include "game/game_state/room_ids.hpp"

namespace game {

// ---- gate doors ----

enum gate_door_id : int {
    door_castle_5_6,
    door_castle_5_7,
    door_castle_5_10,
    door_castle_6_5,
    door_castle_6_8,
    door_castle_7_5,
    door_castle_8_6,
    door_castle_8_9,
    door_castle_9_8,
    door_castle_10_5,
    door_amvrossos_6_shortcut,
    door_amvrossos_6_boss,
    gate_door_count
};

inline constexpr int always_open = -1;

struct door_row {
    gate_door_id id;
    int row;               // a gate_id, or always_open
    int target;            // room_id
    double arrive_x, arrive_y;
};

inline constexpr std::array<door_row, gate_door_count> gate_doors{{
    {.id = door_castle_5_6, .row = always_open, .target = room::castle_6, .arrive_x = 912, .arrive_y = 267},
    {.id = door_castle_5_7, .row = gate_castle_hall_7, .target = room::castle_7, .arrive_x = 1648, .arrive_y = 715},
    {.id = door_castle_5_10, .row = gate_castle_hall_10, .target = room::castle_10, .arrive_x = 208, .arrive_y = 811},
    {.id = door_castle_6_5, .row = always_open, .target = room::castle_5, .arrive_x = 1136, .arrive_y = 363},
    {.id = door_castle_6_8, .row = gate_castle_upstairs, .target = room::castle_8, .arrive_x = 848, .arrive_y = 299},
    {.id = door_castle_7_5, .row = always_open, .target = room::castle_5, .arrive_x = 368, .arrive_y = 555},
    {.id = door_castle_8_6, .row = always_open, .target = room::castle_6, .arrive_x = 400, .arrive_y = 1707},
    {.id = door_castle_8_9, .row = always_open, .target = room::castle_9, .arrive_x = 1648, .arrive_y = 779},
    {.id = door_castle_9_8, .row = always_open, .target = room::castle_8, .arrive_x = 848, .arrive_y = 939},
    {.id = door_castle_10_5, .row = always_open, .target = room::castle_5, .arrive_x = 368, .arrive_y = 843},
    // Beside the hall's door back, east of the Puppeteer's arena.
    {.id = door_amvrossos_6_shortcut, .row = gate_amvrossos_shortcut, .target = room::amvrossos_10, .arrive_x = 1366, .arrive_y = 640},
    {.id = door_amvrossos_6_boss, .row = gate_amvrossos_boss, .target = room::amvrossos_14, .arrive_x = 1520, .arrive_y = 811},
}};
static_assert(gate_doors.size() == gate_door_count);

inline constexpr double gate_door_reach = 16;
inline constexpr double gate_door_glyph_rise = 64;

// A gate door: drawn only while open, and then a door: the interact press within reach changes the room.
class row_door : public engine::instance {
public:
    REDCAPE_OBJECT(row_door, engine::instance)
    bool open = false;
    bool show_prompt = false;
    REDCAPE_FIELDS(open, show_prompt)
    row_door();
    void on_create() override;
    void on_step() override;
    void on_draw() override;

protected:
    virtual const door_row& data() const = 0;
};

#define REDCAPE_GATE_DOOR(name)                                                          \
    class gate_##name : public row_door {                                               \
    public:                                                                              \
        REDCAPE_OBJECT(gate_##name, row_door)                                           \
        static constexpr gate_door_id id = door_##name;                                 \
    protected:                                                                           \
        const door_row& data() const override { return gate_doors[door_##name]; }   \
    };
REDCAPE_GATE_DOOR(castle_5_6)
REDCAPE_GATE_DOOR(castle_5_7)
REDCAPE_GATE_DOOR(castle_5_10)
REDCAPE_GATE_DOOR(castle_6_5)
REDCAPE_GATE_DOOR(castle_6_8)
REDCAPE_GATE_DOOR(castle_7_5)
REDCAPE_GATE_DOOR(castle_8_6)
REDCAPE_GATE_DOOR(castle_8_9)
REDCAPE_GATE_DOOR(castle_9_8)
REDCAPE_GATE_DOOR(castle_10_5)
REDCAPE_GATE_DOOR(amvrossos_6_shortcut)
REDCAPE_GATE_DOOR(amvrossos_6_boss)
#undef REDCAPE_GATE_DOOR

// The row of the gate door of class `c`; null for a class that is no gate door.
const door_row* door_row_of(const engine::class_info& c);

// The dungeon gate: seen while shut (with its message near the hero), a door once open.
class gate_castle_13 : public engine::instance {
public:
    REDCAPE_OBJECT(gate_castle_13, engine::instance)
    bool open = false;
    bool show_prompt = false;
    REDCAPE_FIELDS(open, show_prompt)
    gate_castle_13();
    void on_create() override;
    void on_step() override;
    void on_draw() override;
};
inline constexpr double dungeon_gate_message_reach = 64;
inline constexpr int dungeon_gate_message_steps = 30;

// ---- the rope ----

inline constexpr double rope_x = 894, rope_y = 1600;
inline constexpr double rope_reach = 32;
inline constexpr double rope_glyph_rise = 32;
inline constexpr double rope_arrive_x = 992, rope_arrive_y = 875;

// Up the rope to the caverns above: a hand-over like a door's, without its health test and
// its invulnerability. Its picture is the tile layer "Tiles_Front_0", which its room hides.
class rope_ac : public engine::instance {
public:
    REDCAPE_OBJECT(rope_ac, engine::instance)
    bool show_prompt = false;
    REDCAPE_FIELDS(show_prompt)
    rope_ac();
    void on_create() override;
    void on_step() override;
    void on_draw() override;
};
// The way the story and the slime place it, right after opening its row.
rope_ac* create_rope();

// ---- the vortex ----

struct vortex_destination {
    int room;
    double x, y;
};
inline constexpr std::array<vortex_destination, 4> vortex_destinations{{
    {.room = room::gomount_0, .x = 1088, .y = 632},
    {.room = room::gomount_1, .x = 704, .y = 832},
    {.room = room::gomount_2, .x = 320, .y = 784},
    {.room = room::gomount_3, .x = 1672, .y = 1048},
}};
inline constexpr int tornado_priority = 10;
// Frames 0 to 3 open it once, 4 to 8 loop.
inline constexpr double vortex_loop_from = 4, vortex_loop_end = 8;

struct enemy_record;

// Throws the hero into a random room of Goblin Mountain, a new draw every step he touches it
// (the last before the fade wins), and swallows any foe. Runs while the game is paused too.
class gate_vortex : public engine::instance {
public:
    REDCAPE_OBJECT(gate_vortex, engine::instance)
    bool open = false;
    REDCAPE_FIELDS(open)
    gate_vortex();
    static void collisions(engine::collision_table<gate_vortex>& t);
    void on_create() override;
    void on_step() override;
    void swallow(enemy_record& foe);
};

}  // namespace game
