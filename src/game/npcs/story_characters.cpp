#include "game/npcs/story_characters.hpp"

#include "game/game_state/game_state.hpp"
#include "game/npcs/npc_step.hpp"

namespace game {

// The children's prompt leaves out the parent's hero-alive condition.
template <npc_id Id>
void story_character<Id>::on_step() {
    npc_step(*this);
    if (!global.game_paused) npc_talk(*this);
}

template class story_character<npc_id_pirkle>;
template class story_character<npc_id_bigman>;
template class story_character<npc_id_eatstherats>;
template class story_character<npc_id_kapendice>;
template class story_character<npc_id_voolts>;
template class story_character<npc_id_eli>;

}  // namespace game
