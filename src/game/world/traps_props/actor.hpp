#pragma once
// The class of characters that make water ripple (the hero, the cutscene figures); it has no
// code of its own. The prologue's cutscene camera switches its members on through `active`.
#include "engine/fields.hpp"
#include "engine/instance.hpp"

namespace game {

class actor : public engine::instance {
public:
    REDCAPE_OBJECT(actor, engine::instance)
    bool active = false;
    REDCAPE_FIELDS(active)
};

}  // namespace game
