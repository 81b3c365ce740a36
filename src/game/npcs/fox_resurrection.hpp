#pragma once
// The fox's scene beside the fallen hero.
#include "game/npcs/pierre_fox_koltedaz.hpp"

namespace game {

// The fox of the resurrection: her row and her table, standing beside the fallen hero.
// Stand-in: the scene's camera shakes, music and fire tied to her lines, her leaving and the
// witch's arrival come with the later story scene; here she stands and talks like `npc_fox`.
class npc_fox_res : public npc_fox {
public:
    REDCAPE_OBJECT(npc_fox_res, npc_fox)
};

}  // namespace game
