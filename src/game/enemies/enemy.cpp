/*
 * Ties the two enemy records to their object classes and finds the first foe of a kind, ending the
 * walk by returning false; null when none matches.
 */
#include "game/enemies/enemy.hpp"

#include "engine/runtime.hpp"

namespace game {

REDCAPE_RECORD_OF(enemy_record, enemy)
REDCAPE_RECORD_OF(enemy_aerial_record, enemy_aerial)

enemy_record* first_enemy_of_kind(enemy_kind kind) {
    enemy_record* found = nullptr;
    engine::rt().each(enemy_record::static_class(), [&](engine::instance& i) {
        auto& e = static_cast<enemy_record&>(i);
        if (e.my_index != kind) return true;
        found = &e;
        return false;
    });
    return found;
}

}  // namespace game
