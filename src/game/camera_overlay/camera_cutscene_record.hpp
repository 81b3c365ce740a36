#pragma once
// The prologue camera's record: the camera's fields plus the step of its script. The two
// prologue rooms hold no hero and so no `camera`; this one films them instead. Other
// subsystems (the narration that moves it on, the backgrounds that follow it) use it typed
// through engine::instance_find<camera_cutscene_record>().
#include <cstdint>

#include "game/camera_overlay/camera_record.hpp"

namespace game {

struct camera_cutscene_record : camera_record {
    REDCAPE_RECORD(camera_record)
    int phase = 0;                  // step of the room's script
    std::int64_t cheer_voice = -1;  // the crowd of the first room, while it plays
    REDCAPE_FIELDS(phase, cheer_voice)
};

// The script's phase a narration's end moves on from, and the one it moves to.
inline constexpr int cutscene_story_phase = 2;
inline constexpr int cutscene_after_story_phase = 3;

}  // namespace game
