#pragma once
// The two enemy parents. `enemy` is the parent of every enemy object that runs
// `enemy_create`; its children supply the creation, step and draw handlers, while the parent
// owns the damage taken. `enemy_aerial` is the reduced parent of the worm, which has its own
// code and never runs `enemy_create`.
#include "engine/instance.hpp"
#include "game/enemies/enemy_record.hpp"

namespace game {

class enemy : public enemy_record {
public:
    REDCAPE_OBJECT(enemy, engine::instance)
};

class enemy_aerial : public enemy_aerial_record {
public:
    REDCAPE_OBJECT(enemy_aerial, engine::instance)
};

// Fills the record from the kind's row (`my_index`, set first by the object), with the
// experience-system choice and the New Game+ adjustment. An object's own overrides come
// after the call.
void enemy_create(enemy& e);

// The talking bosses' conversation fields for the instance's current `npc_phase`; called by
// `enemy_create` for the talking kinds only.
void enemy_build_conversation(enemy& e);

}  // namespace game
