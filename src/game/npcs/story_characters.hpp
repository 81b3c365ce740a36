#pragma once
// The story characters met again and again on the journey, each a child of `npc` with its row
// of the character table: Pirkle, the big man and Eats-the-rats here; the others build on the
// same talk rules (`story_character`) in their own files.
#include "game/npcs/npc.hpp"

namespace game {

// The reach within which a character forces its conversation on the hero.
inline constexpr double story_force_reach = 60;

// The talk rules every story character follows: movement, then (unpaused) the prompt and the
// talk by interact, then the forced start of its listed phases (once per instance). A child
// names its row and adds its own rules through the hooks.
class story_character : public npc {
public:
    void on_create() override;
    void on_step() override;

protected:
    explicit story_character(npc_id id) : id_(id) {}
    // Ahead of the phase being read; false removes the instance before anything else.
    virtual bool before_create() { return true; }
    virtual void after_create() {}
    virtual bool forced_at(int /*phase*/) const { return false; }
    virtual bool may_prompt() const { return true; }
    // Right after a talk start and its page; `forced` tells which way it began.
    virtual void talk_started(bool /*forced*/) {}
    // Runs last on each unpaused frame.
    virtual void after_talk() {}

private:
    npc_id id_;
};

// The goblin merchant. His map talk teaches the aerial dash; after his farewell he leaves
// through a portal wherever he is met.
class npc_pirkle : public story_character {
public:
    REDCAPE_OBJECT(npc_pirkle, npc)
    npc_pirkle() : story_character(npc_id_pirkle) {}

protected:
    bool forced_at(int phase) const override;
    void talk_started(bool forced) override;
    void after_talk() override;
};

// The big pale stranger: met by day except on the bluff, where he waits only at night; he
// reaches the farm once the King has fallen.
class npc_bigman : public story_character {
public:
    REDCAPE_OBJECT(npc_bigman, npc)
    npc_bigman() : story_character(npc_id_bigman) {}

protected:
    bool before_create() override;
    void after_create() override;
    bool forced_at(int phase) const override;
    void talk_started(bool forced) override;
};

// The rat-eating goblin, who keeps out of sight while Flereghan lives. His talk after the
// glutton eyesor's fall teaches the aerial jump.
class npc_eatstherats : public story_character {
public:
    REDCAPE_OBJECT(npc_eatstherats, npc)
    npc_eatstherats() : story_character(npc_id_eatstherats) {}

protected:
    bool before_create() override;
    bool forced_at(int phase) const override;
    void talk_started(bool forced) override;
};

}  // namespace game
