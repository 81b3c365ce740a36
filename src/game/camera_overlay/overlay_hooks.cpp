// Stand-ins for the overlay pieces not written yet: each draws nothing. A piece that is
// written moves its function out of this file into its own.
#include "game/camera_overlay/overlay_hooks.hpp"

namespace game {

}  // namespace game
