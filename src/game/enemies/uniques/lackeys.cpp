// The Puppeteer's lackey mages and the motes they feed its levitation with.
#include "engine/queries.hpp"
#include "engine/runtime.hpp"
#include "game/enemies/effects/shields.hpp"
#include "game/enemies/effects/visual_effects.hpp"
#include "game/enemies/uniques/unique_foes.hpp"
#include "game/game_state/game_state.hpp"
#include "game/world/travel/named_fields.hpp"

namespace game {
namespace {

constexpr int mote_every = 10;
constexpr int levitate_again_after = 250;

}  // namespace

void mage_blue_puppeteer::on_create() {
    take_kind(*this, kind_mage_blue);
    // After take_kind, which fills the record from the kind and would put its own health over the
    // 10.
    my_health = my_health_max = 10;
    alarm[0] = mote_every;
}

void mage_blue_puppeteer::on_alarm(int n) {
    if (n != 0) return;
    engine::instance_create_layer<effect_levibuff>(x, y, layer_effects);
    alarm[0] = mote_every;
}

void mage_blue_puppeteer::on_step() {
    roster_step(*this, foe_motion::walks);
    // It only serves: it never notices the hero nor attacks him.
    steps_until_attack = steps_until_attack_max;
    aware = false;
    if (global.game_paused) return;
    // Once the boss's phase is above 1 each lackey bursts and goes, through on_destroy like a
    // slain one.
    if (const enemy_record* boss = first_enemy_of_kind(kind_puppeteer); boss && boss->phase > 1) {
        engine::instance_create_layer<effect_explosion>(x, y, layer_effects);
        engine::instance_destroy(*this);
    }
}

void mage_blue_puppeteer::on_destroy() {
    enemy_record* boss = first_enemy_of_kind(kind_puppeteer);
    if (!boss) return;
    boss->lackeys -= 1;
    // Only the last lackey ends the levitation: with two left, the first takes the count to 1 and
    // stops here, the second takes it to 0, clears `levitated` and starts the wait of 250.
    if (boss->lackeys != 0) return;
    boss->steps_till_levitate = levitate_again_after;
    boss->levitated = false;
    destroy_every<effect_levitation>();
}

}  // namespace game
