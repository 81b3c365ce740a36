#include "game/boot.hpp"

#include "game/game_state/first.hpp"
#include "game/game_state/texts.hpp"

namespace game {

bool boot(engine::runtime&, const boot_options& options, std::string& error) {
    set_data_dir(options.data_dir);
    // Pages are saved by their text: play never runs on stand-in texts.
    if (!load_texts(error)) return false;
    start_up_options so;
    so.room = options.room;
    so.windowed = options.windowed;
    return start_up(so, error);
}

}  // namespace game
