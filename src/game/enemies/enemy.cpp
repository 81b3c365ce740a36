#include "game/enemies/enemy.hpp"

namespace game {

REDCAPE_RECORD_OF(enemy_record, enemy)
REDCAPE_RECORD_OF(enemy_aerial_record, enemy_aerial)

}  // namespace game
