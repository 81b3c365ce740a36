#include "game/enemies/enemy.hpp"

namespace game {

// Stand-in: filled by the talking bosses' conversations. Until then a talking boss keeps the
// record's empty conversation fields.
void enemy_build_conversation(enemy&) {}

// Stand-in: a talking foe starts no conversation until the conversations are written.
void enemy_talk_step(enemy&, double, double) {}

}  // namespace game
