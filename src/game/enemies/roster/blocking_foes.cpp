/*
 * Wires each blocking foe to the hero's sword hitbox and holds what single members do differently
 * at creation, step or end step. A hit runs the handler inherited from `blocking_foe`, while the
 * timers and the charge rule run from the frame events. Militia creation tries the replacement
 * before the kind is taken.
 */
#include "game/enemies/roster/blocking_foes.hpp"

#include "engine/queries.hpp"
#include "engine/runtime.hpp"
#include "game/game_state/game_state.hpp"
#include "game/player/hitboxes.hpp"
#include "game/world/terrain/collision.hpp"
#include "game/world/terrain/walls.hpp"

namespace game {
namespace {

constexpr int replace_n_militia = 35;
constexpr int knight_charge_pattern = 3;
constexpr int knight_after_charge_delay = 30;

// Is a slope within `depth` px below the foe's box?
bool slope_below(const enemy& e, double depth) { return engine::place_meeting<slope>(e, e.x, e.y + depth); }

}  // namespace

void cultist_green::collisions(engine::collision_table<cultist_green>& t) {
    t.on<hitbox_player>(&cultist_green::hit_then_block);
}
void cultist_grey::collisions(engine::collision_table<cultist_grey>& t) {
    t.on<hitbox_player>(&cultist_grey::hit_then_block);
}
void militia_blue::collisions(engine::collision_table<militia_blue>& t) {
    t.on<hitbox_player>(&militia_blue::hit_then_block);
}
void knight_red::collisions(engine::collision_table<knight_red>& t) {
    t.on<hitbox_player>(&knight_red::hit_then_block);
}
void mage_blue::collisions(engine::collision_table<mage_blue>& t) { t.on<hitbox_player>(&mage_blue::hit_then_block); }
void mage_red::collisions(engine::collision_table<mage_red>& t) { t.on<hitbox_player>(&mage_red::hit_then_block); }

void militia_blue::on_create() {
    // True means this instance is already destroyed and a knight stands in its place, so taking a
    // kind must be skipped.
    if (replaced_in_new_game_plus(*this, replace_n_militia, knight_red::static_class())) return;
    take_kind(*this, kind_militia_blue);
}

void knight_red::on_end_step() {
    charging_foe_end_step(*this);
    enemy_leave_room(*this);
}

void charging_foe_end_step(enemy& e) {
    if (e.my_state == enemy_parried) {
        global.camera_focus = 3;
        global.zoom_speed = 2;
    }
    // The box is tested 2 px lower, so a slope just under the feet counts too. Clearing `attack`
    // and going back to pattern 1 keeps this from firing again next frame.
    if (e.attack && e.pattern == knight_charge_pattern && slope_below(e, 2)) {
        e.combo_step = 0;
        e.poise = 0;
        e.can_jump = e.can_move = e.can_cancel = true;
        e.attack = false;
        e.steps_until_attack = knight_after_charge_delay;
        e.my_state = enemy_idle;
        e.pattern = 1;
    }
    // Airborne, it slides off walls by its own speed; nothing pushes it off a ceiling.
    if (!e.grounded) {
        if (collision(e, e.x + 1, e.y)) e.x -= e.max_speed;
        // This test starts from the x the line above may have changed.
        if (collision(e, e.x - 1, e.y)) e.x += e.max_speed;
    }
}

void mage_blue::on_step() {
    roster_step(*this, foe_motion::walks);
    // `roster_step` runs even when paused, but the two timers hold.
    if (global.game_paused) return;
    if (illusion_duration > 0) illusion_duration -= 1;
    if (shield_duration > 0) shield_duration -= 1;
}

void mage_red::on_create() {
    take_kind(*this, kind_mage_red);
    if (global.current_area == area_northern_valley) engine::instance_destroy(*this);
}

}  // namespace game
