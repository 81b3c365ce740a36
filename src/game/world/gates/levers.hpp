#pragma once
// The five levers: each opens its row of `gates_grid` for good with one interact press, shows
// its message, adds its journal page and saves. The door it opens stands in another room and
// opens at that room's next entry.
#include <array>
#include <optional>

#include "engine/fields.hpp"
#include "engine/instance.hpp"
#include "game/game_state/ids.hpp"

namespace game {

enum lever_id : int { lever_id_castle_6, lever_id_castle_7, lever_id_castle_9, lever_id_castle_10, lever_id_amvrossos_13, lever_count };

struct lever_row {
    lever_id id;
    gate_id row;
    const char* message;
    std::optional<int> page;   // narrative_page_id
};

inline constexpr std::array<lever_row, lever_count> levers{{
    {.id = lever_id_castle_6, .row = gate_castle_hall_7, .message = "A gate in the main hall was opened.", .page = 77},
    {.id = lever_id_castle_7, .row = gate_castle_upstairs, .message = "A gate in the upstairs floor was opened.", .page = 78},
    {.id = lever_id_castle_9, .row = gate_castle_hall_10, .message = "A gate in the main hall was opened.", .page = 79},
    {.id = lever_id_castle_10, .row = gate_castle_portcullis, .message = "The portcullis to the king's hall was raised.", .page = 80},
    {.id = lever_id_amvrossos_13, .row = gate_amvrossos_boss, .message = "A gate in the main hall was opened.", .page = std::nullopt},
}};
static_assert(levers.size() == lever_count);

inline constexpr double lever_reach = 10;
inline constexpr double lever_glyph_rise = 64;
inline constexpr int lever_message_steps = 200;
inline constexpr double lever_pulled_frame = 2;

class lever : public engine::instance {
public:
    REDCAPE_OBJECT(lever, engine::instance)
    bool used = false;
    bool show_prompt = false;
    REDCAPE_FIELDS(used, show_prompt)
    lever();
    void on_create() override;
    void on_step() override;
    // The pull is tested here, in the frame of the press; the swing starts with the next step.
    void on_draw() override;

protected:
    virtual const lever_row& data() const = 0;
};

#define REDCAPE_LEVER(name)                                                               \
    class lever_##name : public lever {                                                   \
    public:                                                                               \
        REDCAPE_OBJECT(lever_##name, lever)                                               \
        static constexpr lever_id id = lever_id_##name;                                   \
    protected:                                                                            \
        const lever_row& data() const override { return levers[lever_id_##name]; }        \
    };
REDCAPE_LEVER(castle_6)
REDCAPE_LEVER(castle_7)
REDCAPE_LEVER(castle_9)
REDCAPE_LEVER(castle_10)
REDCAPE_LEVER(amvrossos_13)
#undef REDCAPE_LEVER

// The row of the lever of class `c`; null for a class that is no lever.
const lever_row* lever_row_of(const engine::class_info& c);

}  // namespace game
