#pragma once
// `npc`, the parent of every story character the hero can talk to. Its creation reads the
// character's phase from `npc_grid` and builds the record (`npc_create`); its step moves the
// character (`npc_step`) and offers the talk; its drawing is `npc_draw`. A child sets
// `my_npc_index` before running `npc::on_create`, and its own step keeps the contract of
// `npc_talk` below.
#include "game/game_state/ids.hpp"
#include "game/npcs/npc_record.hpp"

namespace game {

// The reach of the talk prompt: the gap between the character's box and the hero's.
inline constexpr double npc_prompt_reach = 50;

class npc : public npc_record {
public:
    REDCAPE_OBJECT(npc, engine::instance)
    void on_create() override;
    // Movement, then (unpaused) the prompt and the talk start, the hero alive.
    void on_step() override;
    void on_draw() override;
};

// The prompt rule and the talk start, for a step that has moved the character already and is
// not paused. `hero_alive` adds the parent's condition that the hero has health left (the
// children leave it out). Returns whether a conversation started.
bool npc_talk(npc_record& n, double reach = npc_prompt_reach, bool hero_alive = false);
// Starts the conversation of the current phase: the dialogue globals, the camera's alarm, and
// the page of the instance. Also the forced starts' way in.
void npc_talk_start(npc_record& n);
// A forced start: once per instance, when the hero comes within `reach` while `phase_due`
// holds. Returns whether one started.
bool npc_force_talk(npc_record& n, double reach, bool phase_due);

// A child's creation: binds it to its row, runs the parent's creation and clears the forced
// start, which the child's own step decides.
void npc_create_as(npc& n, npc_id id);
// A child's step: movement, then (unpaused) the prompt without the parent's hero-alive
// condition. Returns false when paused, so the caller adds nothing.
bool npc_step_and_prompt(npc& n);
// The step of a character whose phase-0 talk is forced within `reach`. A talk the prompt
// started uses up the forced one, so the trigger cannot begin the same conversation again.
void npc_step_with_forced_first_talk(npc& n, double reach);

}  // namespace game
