#pragma once
// `credits`: the roll that closes a completed narration, then the offer of the next New Game+
// cycle. "No" goes back to the title; "Yes" starts the prologue again with the hero's growth
// kept. Placed in the credits room; it draws only on the overlay and needs no hero or camera.
#include <array>
#include <string_view>

#include "engine/fields.hpp"
#include "engine/instance.hpp"

namespace game {

inline constexpr int credit_entry_count = 19;
// The roll, top to bottom.
extern const std::array<std::string_view, credit_entry_count> credit_roll;

class credits : public engine::instance {
public:
    REDCAPE_OBJECT(credits, engine::instance)
    int current_ng = 1;        // the New Game+ the question offers
    int cursor_position = 1;   // answer_no or answer_yes
    int cursor_steps = 100;    // frames after the roll stops before a confirm counts
    double rythm = 0.5;        // the roll's px per frame
    double cty = 600;          // overlay y of the first entry
    REDCAPE_FIELDS(current_ng, cursor_position, cursor_steps, rythm, cty)

    void on_create() override;
    void on_step() override;
    void on_draw() override {}
    void on_gui() override;

private:
    void answer();
};

inline constexpr double credits_start_y = 600;
inline constexpr double credits_end_y = -2000;
inline constexpr double credits_entry_gap = 100;
inline constexpr double credits_slow = 0.5, credits_fast = 1;
inline constexpr int credits_confirm_delay = 100;
inline constexpr int credits_after_confirm = 10;
inline constexpr int credits_cycle_max = 7;   // the offer's number; "Yes" then gives at most cycle 8

}  // namespace game
