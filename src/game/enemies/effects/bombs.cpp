// Bombs, rocks, tornadoes and shield orbs. Their contact rules run on every step, paused or
// not; the rest of each step only while the world runs.
#include "game/enemies/effects/bombs.hpp"

#include <algorithm>
#include <cmath>

#include "engine/draw.hpp"
#include "engine/queries.hpp"
#include "engine/random.hpp"
#include "engine/runtime.hpp"
#include "game/enemies/effects/projectiles.hpp"
#include "game/enemies/effects/shields.hpp"
#include "game/enemies/effects/visual_effects.hpp"
#include "game/enemies/roster/plain_foes.hpp"
#include "game/enemies/enemy_record.hpp"
#include "game/game_state/game_state.hpp"
#include "game/player/hitboxes.hpp"
#include "game/player/player_fx.hpp"
#include "game/player/player_record.hpp"
#include "game/world/room_controller/particles.hpp"
#include "game/world/terrain/collision.hpp"
#include "game/world/terrain/walls.hpp"

namespace game {
namespace {

// One of the five blast sounds.
void blast_sound() {
    // The random index runs from 0 to 4 inclusive, so a change to this list needs the same change
    // to the bound below.
    static constexpr const char* blasts[] = {"explosion_0", "explosion_1", "explosion_2", "explosion_3", "explosion_4"};
    player_sound(blasts[engine::irandom(4)], 7, 1, false);
}

}  // namespace

// Grows by 2 for each full 100 px of gap: 250 px gives 4, anything under 100 px is lifted to 1,
// and 500 px or more gives 10.
double goblinbomb_throw_speed(double gap) { return std::clamp(2 * std::floor(gap / 100), 1.0, 10.0); }

// ---- goblin bomb ------------------------------------------------------------------------

void effect_goblinbomb::collisions(engine::collision_table<effect_goblinbomb>& t) {
    t.on<player_record>(&effect_goblinbomb::touch_hero);
    t.on<hitbox_player>(&effect_goblinbomb::struck);
}

void effect_goblinbomb::on_create() {
    life = 250;
    my_parent = this;
    my_damage = 1;
    image_alpha = 0;
}

// Tests with the bomb's origin placed 4 px below its bottom edge, so it can count as grounded
// slightly before it touches the floor.
bool effect_goblinbomb::grounded() const { return collision(*this, x, bbox_bottom() + 4); }

void effect_goblinbomb::on_step() {
    image_alpha = 1;
    // The speed is kept as a size without a sign, and this factor supplies the side, so turning
    // the bomb only needs a new `bomb_dir`.
    const double facing = bomb_dir == "right" ? 1 : -1;
    image_xscale = facing;
    if (global.game_paused) return;
    player_emit(particles.part_sys_fade, x, y, particles.part_windform, 5);
    if (my_speed > 0) my_speed -= 0.02;
    if (v_speed < 5) v_speed += 0.1;
    // The two axes are tested separately, so a bomb stopped by a wall still falls. A blocked move
    // is skipped whole rather than shortened to fit.
    if (!collision(*this, x + my_speed * facing, y)) x += my_speed * facing;
    if (!collision(*this, x, y + v_speed)) y += v_speed;
    if (grounded()) {
        // On the ground the fuse burns 13 a step instead of 3.
        v_speed = 0;
        image_speed = 0;
        life -= 10;
    }
    life -= 2;
    // In the air a fuse of 250 is down to 1 after 83 steps, and the 84th takes it below zero and
    // destroys the bomb. The fuse is then at or under 0, which is what lets the burst appear.
    if (life > 0) --life;
    else engine::instance_destroy(*this);
}

void effect_goblinbomb::touch_hero(player_record& p) {
    // A fresh or struck-back bomb passes through him until its fuse is below 150.
    if (life < 150 && p.iframes <= 0) {
        // The destroy handler makes a burst only for a spent fuse, so the fuse is emptied before
        // the bomb is removed.
        life = 0;
        engine::instance_destroy(*this);
    }
}

void effect_goblinbomb::struck(hitbox_player&) {
    v_speed = -4;
    // At 300 the fuse is again above the contact limit of 150, so the hero who struck the bomb is
    // not hit by it at once.
    if (life < 300) life = 300;
    // Back toward its thrower, the faster the farther he stands; with the thrower gone there
    // is no box to measure and it flies off at the slowest speed.
    const engine::instance* thrower = my_parent.get();
    my_speed = thrower ? goblinbomb_throw_speed(engine::box_gap(bbox(), thrower->bbox())) : 1;
    // The way it flies is the hero's facing, not a measured side of the thrower. With no hero the
    // old direction stays.
    if (const player_record* p = room_hero()) bomb_dir = p->my_direction;
}

void effect_goblinbomb::on_destroy() {
    // A bomb removed with fuse left, by anything other than burning out or touching the hero,
    // leaves no burst.
    if (life <= 0) engine::instance_create<effect_goblinboom>(*this, x, y);
}

// ---- goblin burst -----------------------------------------------------------------------

void effect_goblinboom::on_create() {
    image_angle = engine::irandom(360);
    active = false;
    blast_sound();
    global.cam_shake_life += 2;
}

void effect_goblinboom::on_step() {
    // The burst is live only in the middle of its animation, between frames 1 and 5, and then
    // plays on harmlessly until past frame 8.
    active = image_index > 1 && image_index < 5;
    if (image_index > 8) engine::instance_destroy(*this);
}

// ---- falling rock -----------------------------------------------------------------------

void effect_rock::on_create() {
    image_angle = engine::choose({0, 90, 180, 270});
    motion_set(270, 3);
    double reach = 400;
    if (const player_record* p = room_hero()) {
        // The rock moves above the hero before the line below is cast, because that line must
        // start from its final column.
        x = p->x + engine::irandom_range(-100, 100);
        y = p->y - 400;
        // The hero's origin stands above his feet: look as far as the ground he stands on.
        reach += p->bbox_bottom() - p->y + 1;
    }
    // Kept for the shadow alone; the fall itself tests for collision on each step. It stays empty
    // when no wall lies within reach.
    my_wall = engine::collision_line<wall>(x, y, x, y + reach, this);
}

void effect_rock::on_step() {
    // Looks one step ahead at the current speed, so the rock breaks just before it would enter the
    // ground.
    if (collision(*this, x, y + speed)) {
        engine::instance_destroy(*this);
        return;
    }
    // A pause sets the speed to 0, and the first running step restores it.
    motion_set(270, global.game_paused ? 0 : 3);
}

bool effect_rock::ground_line(double& out) const {
    // A pigman's feet take precedence over the wall found at creation. With neither, the result is
    // false and `out` is left untouched.
    if (const enemy_record* pig = first_enemy_of_kind(kind_pigman)) {
        out = pig->bbox_bottom();
        return true;
    }
    if (const wall* w = my_wall.get()) {
        out = w->bbox_top();
        return true;
    }
    return false;
}

void effect_rock::on_draw() {
    double ground = 0;
    if (room_hero() && ground_line(ground)) {
        // The shadow grows as the rock nears the ground: 0 at 400 px above it, 0.75 at 100 px and
        // full size on reaching it.
        const double scale = 1 - (ground - y) / 400;
        engine::draw_sprite_ext(spr_effect_rock_shadow, 0, x, ground, scale, scale, 0, 0xFFFFFF, 0.9);
    }
    engine::draw_self(*this);
}

void effect_rock::on_destroy() {
    const engine::rect b = bbox();
    for (int k = 0; k < 10; ++k)
        player_emit(particles.part_sys_local, engine::random_range(b.left, b.right),
                    engine::random_range(b.top, b.bottom), particles.part_rockdebris, 10);
    player_sound("debris", 5, 1, false);
    global.cam_shake_life = 3;
}

// ---- tornadoes --------------------------------------------------------------------------

void effect_tornado_confuse::on_create() {
    my_parent = this;
    my_damage = 1;
    rotations = 0;
    active = false;
    player_sound("tornado", 5, 1, false);
}

void effect_tornado_confuse::on_step() {
    if (global.game_paused) return;
    if (image_index > 3 && image_index < 10) {
        if (const player_record* p = room_hero()) {
            // Follows the hero at 2 px a step, and only during this stretch of the animation, so
            // he can outrun it.
            if (p->x > x) x += 2;
            else if (p->x < x) x -= 2;
        }
    }
    // Passing frame 8 sends the animation back to 5, five times in all; after that it runs on to
    // its end past frame 13.
    if (image_index > 8 && rotations < 5) {
        image_index = 5;
        ++rotations;
    }
    // It becomes live at the first rewind and stays so to the end, which leaves the opening frames
    // as a warning.
    active = rotations > 0;
    if (image_index > 13) engine::instance_destroy(*this);
}

void effect_tornado_air_bolt::on_create() {
    player_sound("tornado", 5, 1, false);
    my_spawner = engine::target::of_class<wisp_air>();
}

void effect_tornado_air_bolt::on_step() {
    player_record* p = room_hero();
    if (p) {
        // Follows the hero even while paused; taking his control and moving him wait for the world
        // to run.
        x = p->x;
        y = p->y;
    }
    if (global.game_paused) return;
    global.control = false;
    if (image_index > 4 && image_index < 10 && p) {
        // The spawner is looked up again on each step, so he is held to where it is now, and is
        // not moved if it cannot be found. The tornado took his earlier place above and catches up
        // on its next step.
        if (const engine::instance* to = my_spawner.resolve()) {
            p->x = to->x;
            p->y = to->y;
        }
    }
    if (image_index > 13) {
        // Control is taken anew on each running step, so it is given back here, after that line,
        // in the step that ends the tornado.
        global.control = true;
        engine::instance_destroy(*this);
    }
}

// ---- energy orb -------------------------------------------------------------------------

void effect_energyball::collisions(engine::collision_table<effect_energyball>& t) {
    t.on<hitbox_player>(&effect_energyball::struck);
}

void effect_energyball::on_create() {
    life = 300;
    my_parent = this;
    shield_instance = this;
}

void effect_energyball::on_step() {
    if (global.game_paused) return;
    if (life > 0) --life;
    else {
        engine::instance_destroy(*this);
        return;
    }
    // Loops the animation between frames 9 and 14 for as long as the orb lasts.
    if (image_index > 14) image_index = 9;
    // The life has already been lowered, so a full 300 gives motes at 290, 280 and so on down to
    // 0, thirty in all.
    if (life % 10 == 0) {
        auto* mote = engine::instance_create_layer<effect_shieldbuff>(x, y, "Instances_Walls");
        mote->my_parent = this;
        mote->shield_instance = engine::target::of(shield_instance.get());
    }
}

void effect_energyball::struck(hitbox_player&) {
    // Only a hero in the air gets the 30 steps; the orb breaks either way.
    if (player_record* p = room_hero(); p && !p->grounded) p->aerial_capability_steps = 30;
    engine::instance_destroy(*this);
}

void effect_energyball::on_destroy() {
    engine::instance_create_layer<effect_explosion>(x, y, effects_layer);
    // Until its caster gives it a shield, the orb is its own and has none to end.
    engine::instance* held = shield_instance.get();
    auto* shield = held ? held->as<effect_magic_shield>() : nullptr;
    if (global.boss) {
        // In a boss fight the shield holds while another orb is left (this one is already
        // gone from the count).
        if (engine::instance_number<effect_energyball>() > 0) return;
        if (shield) shield->life = 0;
        // The caster's own count is cleared along with the shield, even if the orb no longer holds
        // one.
        if (enemy_record* caster = first_enemy_of_kind(kind_magus)) caster->shield_duration = 0;
    } else if (shield) {
        // Outside a boss fight each orb ends its own shield, whatever other orbs remain.
        shield->life = 0;
    }
}

}  // namespace game
