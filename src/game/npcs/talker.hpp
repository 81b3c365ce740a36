#pragma once
// The two records that talk: the story characters' and the foes' (talking bosses and foes).
// Both carry the conversation table, the phase fields and the voice under the same names, so
// one body serves either.
#include "engine/instance.hpp"
#include "game/enemies/enemy_record.hpp"
#include "game/npcs/npc_record.hpp"

namespace game {

// Calls `fn` with the instance's talker record; false when it has neither.
template <class Fn>
bool with_talker(engine::instance& talker, Fn&& fn) {
    if (npc_record* n = talker.as<npc_record>()) return fn(*n), true;
    if (enemy_record* e = talker.as<enemy_record>()) return fn(*e), true;
    return false;
}

}  // namespace game
