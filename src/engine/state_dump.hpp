#pragma once
// The JSON state dump of --dump-state: frame, room, the game's global record, live instances
// (fields and bounding box), and the audio model's playing voices.
#include <functional>
#include <string>

#include "engine/fields.hpp"

namespace engine {

class runtime;

// The game registers its global record once; the dump visits it under "global".
void set_global_dump(std::function<void(field_visitor&)> visit);
std::string dump_state(const runtime& r);

}  // namespace engine
