#pragma once
// The two enemy parents. `enemy` is the parent of every enemy object that runs
// `enemy_create`; its children supply the creation, step and draw handlers, while the parent
// owns the damage taken. `enemy_aerial` is the reduced parent of the worm, which has its own
// code and never runs `enemy_create`.
#include "engine/instance.hpp"
#include "game/enemies/enemy_record.hpp"

namespace game {

class hitbox_player;
class hitbox_swordash;
class hitbox_spikes;
class hitbox_explosion;
class effect_fire_player;
class effect_lightning_player;
class effect_mistbolt;
class effect_goblinboom;
class effect_recall_swords;
class effect_lightning_bolt_player;
class trap_arrow;
class trap_spinner_v;

class enemy : public enemy_record {
public:
    REDCAPE_OBJECT(enemy, engine::instance)
    static void collisions(engine::collision_table<enemy>& t);
    // Push-out from walls while airborne, close-up on a parried foe, removal outside the room.
    void on_end_step() override;
    // The kind its creation takes, known before it is created (the room generator stands a
    // placed foe by its kind's picture); -1 when only creation decides.
    virtual int created_kind() const { return -1; }
    // The damage taken. A child that adds to a handler calls the parent's first; one that
    // replaces it declares its own rule for the same class.
    void hit_by_sword(hitbox_player& h);
    void hit_by_sword_dash(hitbox_swordash& h);
    void hit_by_spikes(hitbox_spikes& h);
    void hit_by_explosion(hitbox_explosion& h);
    void hit_by_fire_burst(effect_fire_player& h);
    void hit_by_lightning_burst(effect_lightning_player& h);
    void hit_by_mistbolt(effect_mistbolt& h);
    void hit_by_goblinboom(effect_goblinboom& h);
    void hit_by_recall_swords(effect_recall_swords& h);
    void hit_by_lightning_bolt(effect_lightning_bolt_player& h);
    void hit_by_trap_arrow(trap_arrow& h);
    void hit_by_spinner(trap_spinner_v& h);
};

// The sword rule and its variants: the foes that deflect take a blow without the spread of
// aggression, the sneak rule or the parent's crown bonus; the allied knight's blow on his
// stalker comes from him, not the hero (no fury, no plunge, no aerial help, a plain meter
// cost). `striker` turns the spark; null for the hero.
enum class crown_bonus { none, blow_plus_3, flat_10 };
struct sword_rule {
    bool spreads_aggression = true;
    bool builds_fury = true;
    bool from_hero = true;
    bool parried_adds_level = true;
    crown_bonus crown = crown_bonus::blow_plus_3;   // blow_plus_3 applies to the undead only
    bool sneak = true;
};
inline constexpr sword_rule parent_sword_rule{};
void enemy_take_sword(enemy& e, engine::instance& blow, int life, double damage, const sword_rule& r,
                      const engine::instance* striker = nullptr);

// Sources whose classes come later (the world's traps, the goblin's bomb, the hero's recall
// blades and bolt): their handlers' rules, over the fields each reads, so the class only adds
// a one-line handler. Each destroys the source where the rule says.
void enemy_take_lightning_bolt(enemy& e, engine::instance& bolt, int bolt_life);
void enemy_take_spinner(enemy& e);
void enemy_take_recall_swords(enemy& e, engine::instance& sword);
void enemy_take_goblinboom(enemy& e, engine::instance& burst, bool burst_active);
void enemy_take_trap_arrow(enemy& e, engine::instance& arrow);

// The parent's end step: the close-up on a parried foe and the push out of walls while
// airborne, by `push` px, and out of a ceiling unless `ceiling` is false (bosses whose push is
// their run). A child that replaces `on_end_step` still calls `enemy_leave_room`.
void enemy_end_step(enemy& e, double push = 2, bool ceiling = true);
// A foe whose box has left the room goes at once, with no death and no drops. True if it went.
bool enemy_leave_room(enemy& e);

class enemy_aerial : public enemy_aerial_record {
public:
    REDCAPE_OBJECT(enemy_aerial, engine::instance)
    static void collisions(engine::collision_table<enemy_aerial>& t);
    void hit_by_sword(hitbox_player& h);
    void hit_by_spikes(hitbox_spikes& h);
};

// Fills the record from the kind's row (`my_index`, set first by the object), with the
// experience-system choice and the New Game+ adjustment. An object's own overrides come
// after the call.
void enemy_create(enemy& e);

// The talking bosses' conversation fields for the instance's current `npc_phase`; called by
// `enemy_create` for the talking kinds only.
void enemy_build_conversation(enemy& e);

// A talking foe's talk in its step: the prompt flag within `prompt_reach` px of the hero, the
// interact press that starts the conversation of its `npc_phase`, and the forced start within
// `forced_reach` px in the phases that force one.
void enemy_talk_step(enemy& e, double prompt_reach, double forced_reach);

}  // namespace game
