#pragma once
// The start-up chain: `initialize`, the first room with its one `first` object, then the
// title room (or, for development, any room named on the command line).
#include <string>
#include <string_view>

#include "engine/instance.hpp"
#include "engine/room_data.hpp"

namespace game {

// The store's callback object, made by name so that start-up does not depend on its code.
inline constexpr std::string_view store_callback_class = "steam_controller";

// Sizes the drawing surface from the settings file, builds `res_grid` and goes full screen;
// on the next frame applies the window mode and the overlay size, creates the store's
// callback object and leaves the first room.
class first : public engine::instance {
public:
    REDCAPE_OBJECT(first, engine::instance)
    void on_create() override;
    void on_alarm(int n) override;
};


struct start_up_options {
    std::string room;        // enter this room (name or number) instead of the title room, arriving at (0, 0)
    bool windowed = false;   // development: start in a window instead of full screen
};

// Runs `initialize` and enters the first room on the current runtime; the room named in
// `options.room` (else the title room) follows on the next frame. The first and title rooms
// are added in their built-in form when no room file gave them. Returns false, with `error`
// naming the problem, when the named room is unknown.
bool start_up(const start_up_options& options, std::string& error);

// The first and title rooms as the game builds them when data/rooms/ lacks them.
engine::room_data built_in_first_room();
engine::room_data built_in_title_room();

}  // namespace game
