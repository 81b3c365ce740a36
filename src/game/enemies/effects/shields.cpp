/*
 * Runs the shield bubble and the motes. The bubble follows its owner's feet on unpaused steps;
 * once `life` is 0 it clears the owner's `shield_duration`, silences its hum and destroys itself.
 * A mote steers anew at its target on each unpaused step and goes when near it or when the target
 * is lost.
 */
#include "game/enemies/effects/shields.hpp"

#include "engine/audio.hpp"
#include "engine/queries.hpp"
#include "engine/runtime.hpp"
#include "game/enemies/enemy_record.hpp"
#include "game/game_state/game_state.hpp"
#include "game/player/player_record.hpp"

namespace game {
namespace {

// The owners that hold a shield time: the hero and the casters.
void end_shield_of(engine::instance& owner) {
    if (auto* p = owner.as<player_record>()) p->shield_duration = 0;
    else if (auto* e = owner.as<enemy_record>()) e->shield_duration = 0;
}

// The reset to -1 lets both `on_step` and `on_cleanup` stop the hum without stopping one voice
// twice.
void stop_hum(std::int64_t& voice) {
    if (voice >= 0) engine::audio_stop_sound(voice);
    voice = -1;
}

}  // namespace

void effect_magic_shield::on_create() {
    life = 10;
    my_parent = this;
    my_sound = effect_sound(snd_shield_hum, 10, 0.5, false, true);
}

void effect_magic_shield::on_step() {
    engine::instance* parent = my_parent.get();
    if (!global.game_paused) {
        // From 10, the tenth unpaused step reaches 0 and ends the bubble within that same step.
        if (life > 0) --life;
        // Its own parent until its maker sets one: following itself would sink it forever.
        if (parent && parent != this) {
            x = parent->x;
            y = parent->bbox_bottom();
        }
    }
    if (life <= 0) {
        if (parent) end_shield_of(*parent);
        stop_hum(my_sound);
        engine::instance_destroy(*this);
    }
}

void effect_magic_shield::on_cleanup() { stop_hum(my_sound); }

void effect_mote::on_step() {
    if (global.game_paused) {
        motion_set(direction, 0);
        return;
    }
    const engine::instance* to = shield_instance.resolve();
    if (!to) {
        engine::instance_destroy(*this);
        return;
    }
    motion_set(heading_to(x, y, to->x, to->y), 4);
    // Measured between the boxes, not the origins, so a large target takes the mote at its edge.
    if (engine::box_gap(bbox(), to->bbox()) < 10) engine::instance_destroy(*this);
}

void effect_levibuff::on_create() {
    if (enemy_record* boss = first_enemy_of_kind(kind_puppeteer)) shield_instance = engine::target::of(boss);
}

}  // namespace game
