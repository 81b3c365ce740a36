#pragma once
// What the story foes share: the death window of their latch and the start of a narration.
#include "game/enemies/enemy_record.hpp"

namespace game {

class enemy;

// The presence test at creation: records `alive`; an absent foe removes itself at once (its
// destruction handler runs with its fields as they are), a present one takes its kind. True
// when present.
bool present_with_kind(enemy& e, bool& alive, bool present, enemy_kind kind);

// The latch's frame: health gone and the death animation strictly between `after` and `before`.
bool in_death_window(const enemy& e, double after, double before);
// Tells a story: sets `narration_story` and creates the scene on the controllers layer.
void start_narration(int story, double x, double y);

}  // namespace game
