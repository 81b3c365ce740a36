#include "game/bosses/puppeteer.hpp"

#include "engine/queries.hpp"
#include "engine/random.hpp"
#include "engine/runtime.hpp"
#include "game/enemies/effects/summons_portal.hpp"
#include "game/enemies/effects/visual_effects.hpp"
#include "game/enemies/uniques/unique_foes.hpp"
#include "game/game_state/game_state.hpp"
#include "game/world/travel/named_fields.hpp"
#include "game/world/rooms/standing.hpp"

namespace game {
namespace {

constexpr int bigman_after_tower = 3;   // the big man waits for word of the Puppeteer's fall
constexpr int bigman_told = 4;

}  // namespace

void puppeteer::boss_created() {
    lackeys = 0;
    levitated = false;
    steps_till_levitate = first_summons_wait;
    steps_till_fly = glide_period;
    fly_x = x;
    summoning_over = false;
    // His greeting is phase 1, so the frame's hostility at that phase is not his.
    aggressive = npc_phase == talk_fighting;
}

void puppeteer::summon() {
    for (const summons_point& p : summons_at) {
        engine::instance_create_layer<effect_portal>(p.x, p.y, "Instances_Enemies");
        if (auto* m = engine::instance_create_layer<mage_blue_puppeteer>(p.x, p.y, "Instances_Enemies")) {
            m->my_direction = p.facing;
            stand_on_floor(*m);
        }
    }
    lackeys = 2;
    if (auto* swirl = engine::instance_create_layer<effect_levitation>(x, bbox_bottom(), effects_layer))
        swirl->my_parent = this;
    levitated = true;
}

// Both students dead bring him down; 250 frames later (their deaths set the wait) he calls them again.
void puppeteer::float_or_fall() {
    if (!levitated && steps_till_levitate > 0) --steps_till_levitate;
    else if (!levitated && lackeys == 0) summon();
    if (!levitated) {
        grv = ground_gravity;
        return;
    }
    grv = 0;
    if (y > float_height) y -= 1;
    if (steps_till_fly > 0) {
        --steps_till_fly;
    } else {
        fly_x = glide_targets[engine::irandom(2)];
        steps_till_fly = glide_period;
    }
    if (steps_till_fly > glide_stops && y < glides_above) x += (fly_x - x) * glide_share;
}

void puppeteer::boss_step() {
    // The lightning at 60 health ends the summoning for good; each student's removal tells him.
    if (phase_change && !summoning_over) {
        summoning_over = true;
        destroy_every<mage_blue_puppeteer>();
        levitated = false;
    }
    if (!aware) return;
    awareness_range = awake_range;
    if (global.game_paused) return;
    if (phase == 1) {
        float_or_fall();
    } else {
        grv = ground_gravity;
        steps_until_attack_max = last_phase_attack_wait;
    }
}

void puppeteer::boss_destroyed() {
    if (!load_narration) return;
    int& bigman = global.npc_grid[npc_id_bigman].phase;
    if (bigman == bigman_after_tower) bigman = bigman_told;
}

}  // namespace game
