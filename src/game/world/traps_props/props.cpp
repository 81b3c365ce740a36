/*
 * Runs the breakable scenery: platforms that crumble and regrow, crates and obelisks. A platform
 * is two classes that take turns, each counting down its `life`, playing its pictures and then
 * creating the other in its place. Crates and obelisks are started by collision handlers, but the
 * removal comes later, from an alarm or at the end of an animation. The platforms and the obelisk
 * hold still while `global.game_paused` is set; the crate does not.
 */
#include "game/world/traps_props/props.hpp"

#include "engine/draw.hpp"
#include "engine/queries.hpp"
#include "engine/random.hpp"
#include "engine/runtime.hpp"
#include "game/enemies/effects/bombs.hpp"
#include "game/enemies/effects/effect_parent.hpp"
#include "game/game_state/game_state.hpp"
#include "game/player/hitboxes.hpp"
#include "game/player/player_fx.hpp"
#include "game/player/player_record.hpp"
#include "game/world/room_controller/particles.hpp"

namespace game {

namespace {
// The last picture of a platform's crumbling or regrowth; past it the other form takes over.
constexpr double last_platform_frame = 7;
constexpr double last_obelisk_frame = 16;

// One form of a platform gives way to the other at its place and size.
template <class Next>
void replace_with(engine::instance& self) {
    // Only place and scale are handed over. Everything else, such as `life` and `started`, begins
    // afresh with the new instance, which is what lets the cycle repeat.
    auto* next = engine::instance_create<Next>(self, self.x, self.y);
    next->image_xscale = self.image_xscale;
    next->image_yscale = self.image_yscale;
    engine::instance_destroy(self);
}
}  // namespace

// ---- falling platforms --------------------------------------------------------------------

void platform_falling::on_step() {
    if (global.game_paused) {
        image_speed = 0;
        return;
    }
    // Standing on it or pressing against a side starts it; a touch from below does not.
    if (!started && (engine::place_meeting<player_record>(*this, x, y - 1) ||
                     engine::place_meeting<player_record>(*this, x - 1, y) ||
                     engine::place_meeting<player_record>(*this, x + 1, y)))
        started = true;
    // Once started, the countdown goes on even if the hero steps off, and paused frames do not
    // count toward it.
    if (started && life > 0) life -= 1;
    if (life > 0) return;
    // Set again on each frame, because a pause leaves it at 0.
    image_speed = 1;
    if (image_index > last_platform_frame) replace_with<platform_falling_reverse>(*this);
}

void platform_falling::on_draw() {
    engine::draw_self(*this);
    if (life > 0) return;
    // The fade advances per draw and starts only when `life` has run out; from 1 it would last
    // about twenty draws.
    flash_alpha -= 0.05;
    if (flash_alpha <= 0) return;
    engine::shader_set(engine::shader_find("spriteflash"));
    // Colour channels go from 0..255 to the shader's 0..1, so 51 becomes 0.2.
    engine::shader_set_uniform_f("flash_colour", engine::colour_get_red(flash_color) / 255.0f,
                                 engine::colour_get_green(flash_color) / 255.0f,
                                 engine::colour_get_blue(flash_color) / 255.0f);
    engine::shader_set_uniform_f("flash_alpha", static_cast<float>(flash_alpha));
    engine::draw_sprite_ext(sprite_index, image_index, x, y, image_xscale, image_yscale, image_angle, 0xFFFFFF,
                            flash_alpha);
    // Without this, whatever is drawn next would still go through the flash shader.
    engine::shader_reset();
}

void platform_falling_reverse::on_step() {
    if (global.game_paused) {
        image_speed = 0;
        return;
    }
    // Regrowth needs no touch: the count runs from creation.
    if (life > 0) life -= 1;
    if (life > 0) return;
    image_speed = 1;
    if (image_index > last_platform_frame) replace_with<platform_falling>(*this);
}

// Puts a platform here only if neither form already overlaps the spot, so a second one is never
// stacked on it. The new platform takes the manager's scale.
void platform_falling_manager::on_create() {
    if (engine::place_meeting<platform_falling_reverse>(*this, x, y) ||
        engine::place_meeting<platform_falling>(*this, x, y))
        return;
    replace_with<platform_falling>(*this);
}

// ---- crate --------------------------------------------------------------------------------

void crate::collisions(engine::collision_table<crate>& t) {
    t.on<hitbox_player>(&crate::struck);
    t.on<effect_goblinboom>(&crate::burst_on);
}

void crate::on_step() {
    // Paused or not: a crate is scenery until it breaks.
    const engine::rect b = bbox();
    // Boxes end before their bottom, so this line lies in the first row beneath the crate.
    // Stopping at `right - 1` keeps a wall that merely touches its side from counting as ground.
    if (engine::collision_line<wall>(b.left, b.bottom, b.right - 1, b.bottom, this))
        v_speed = 0;
    else
        v_speed += grv;
    y += v_speed;
    if (v_speed > max_fall) v_speed = max_fall;
    // Breaks at once, without the alarm, so the debris flies but the sound in `on_alarm` is not
    // played.
    if (engine::place_meeting<player_record>(*this, x, y)) engine::instance_destroy(*this);
}

void crate::struck(hitbox_player&) {
    const player_record* hero = room_hero();
    // A blow struck across a wall does not reach it.
    if (hero && engine::collision_line<wall>(x + 8, y + 8, hero->x, hero->y)) return;
    // Breaking waits for the alarm. Two blows before it fires set it to 1 again and break the
    // crate once, though each adds to the shake.
    alarm[0] = 1;
    global.cam_shake_life += 1;
}

// Unlike a blow, a blast has no wall test.
void crate::burst_on(effect_goblinboom&) {
    alarm[0] = 1;
    global.cam_shake_life += 1;
}

void crate::on_alarm(int n) {
    if (n != 0) return;
    engine::instance_destroy(*this);
    player_sound("debris", 60, 1, true);
}

// Debris is emitted here so that both ways of breaking, the alarm and the hero's overlap, scatter
// it.
void crate::on_destroy() {
    const engine::rect b = bbox();
    for (int k = 0; k < 20; ++k)
        player_emit(particles.part_sys_fade, engine::random_range(b.left, b.right), engine::random_range(b.top, b.bottom),
                    particles.part_debris, 10);
}

// ---- breakable obelisk --------------------------------------------------------------------

void obelisk::collisions(engine::collision_table<obelisk>& t) { t.on<hitbox_player>(&obelisk::struck); }

void obelisk::on_step() {
    image_speed = global.game_paused ? 0 : 1;
    // The sprite is tested too, so the standing picture's frames can never remove the obelisk.
    if (sprite_index == spr_obelisk_small_death && image_index > last_obelisk_frame) engine::instance_destroy(*this);
}

void obelisk::struck(hitbox_player&) {
    // Later blows are ignored, so they cannot restart the death animation.
    if (!alive) return;
    alive = false;
    if (sprite_index != spr_obelisk_small_death) {
        sprite_index = spr_obelisk_small_death;
        image_index = 0;
    }
}

}  // namespace game
