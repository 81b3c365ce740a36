#pragma once
// The fight frame every boss object runs around the shared enemy machinery, driven by its row
// of the boss registry: the presence test, the phases and the last-phase scene, the aware block
// (track, bar, arena walls), the conversation frame, the death latch and the removal, and the
// sword rule of bosses. `boss_frame` is no class of the game: each boss is a child of `enemy`
// that passes its row and overrides the hooks for what it adds.
#include "engine/fields.hpp"
#include "game/bosses/boss_registry.hpp"
#include "game/enemies/effects/block_memory.hpp"
#include "game/enemies/enemy.hpp"
#include "game/player/hitboxes.hpp"

namespace game {

struct player_record;

class boss_frame : public enemy {
public:
    explicit boss_frame(boss_id id) : row_(&boss_row_of(id)) {}
    const boss_row& row() const { return *row_; }

    bool alive = false;            // its uniques row at creation
    bool load_narration = false;   // the latch fired: the removal tells its story
    bool phase_change = false;     // the last-phase scene has started
    bool spawned_columns = false;  // the arena walls have been made
    bool have_particles = false;   // the aftershock particle types are made and must be freed

    // Every boss takes the hero's sword by the boss rule in place of the parent's; the other
    // sources stay the parent's. A template, so every boss class declares it without a line.
    template <class Self>
    static void collisions(engine::collision_table<Self>& t) {
        t.template on<hitbox_player>(&boss_frame::struck);
    }
    void struck(hitbox_player& h);

    void on_create() override;
    int created_kind() const override { return row().kind; }
    void on_step() override;
    void on_draw() override;
    void on_destroy() override;

protected:
    // What a boss adds. Each runs at its place in the frame; the defaults add nothing.
    virtual void boss_created() {}
    virtual void boss_movement();           // the enemy step
    virtual bool boss_may_latch() const { return true; }  // besides the row's frame and no health
    virtual void boss_at_latch() {}         // every frame the latch holds, after the row's effects
    virtual void boss_forced_start() {}     // the frame in which its forced conversation started
    virtual void boss_step() {}             // last in the step
    virtual void boss_destroyed() {}        // last in the removal
    void latch_effects();                   // what the latch does, for a boss that also latches otherwise

private:
    const boss_row* row_;
    block_memory blocked_;
    bool present() const;
    void latch();
    void aware_block();
    void make_walls();
    void talk();
};

// Pieces of the sword rule that bosses with rules of their own share: the hit sound unless one
// plays; the hero's rage; a counted blow that staggers the boss or is spent on it; and what
// follows every blow (the shake of a last one, the row's spark pointing back at the hero or the
// blow, and the air time of a hero who struck from the air without plunging).
void boss_hit_sound();
void boss_grow_rage(player_record* hero);
void boss_stagger_or_spend(boss_frame& b, engine::instance& blow, bool stagger);
void boss_hit_aftermath(boss_frame& b, player_record* hero, const engine::instance& blow, bool plunging);

// `boss` (the mirror: `mirror_fight`) cleared, as creation and removal do.
void boss_fight_flag_clear(const boss_row& r);

}  // namespace game
