/*
 * Holds the one window state, built with its defaults on first call.
 */
#include "engine/window.hpp"

namespace engine {

window_state& window() {
    static window_state state;
    return state;
}

}  // namespace engine
