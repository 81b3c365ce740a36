/*
 * Draws a foe and then advances it. The picture chosen by the previous call goes up first; then,
 * unless the game is paused, the handler for `my_state` runs and may change the animation,
 * position or state. Facing and sprite are settled after it, so the mages' copies and the flash at
 * the end already use the new choice, while the foe's own picture shows it on the next call.
 */
#include "game/enemy_animation/enemy_draw.hpp"

#include "engine/draw.hpp"
#include "game/enemies/enemy.hpp"
#include "game/enemy_animation/draw_states.hpp"
#include "game/enemy_animation/enemy_death.hpp"
#include "game/game_state/game_state.hpp"

namespace game {
namespace {

constexpr engine::colour flash_white = 16777215;
constexpr double illusion_offsets[] = {-128, -64, 0, 64, 128};

// The copies are opaque and unrotated whatever the foe's own alpha and angle; a mage at x 500
// shows at 372, 436, 500, 564 and 628.
void draw_illusion_copies(const enemy& e) {
    if (e.my_index != kind_mage_blue && e.my_index != kind_mage_red) return;
    if (e.illusion_duration <= 0) return;
    for (double dx : illusion_offsets)
        engine::draw_sprite_ext(e.sprite_index, e.image_index, e.x + dx, e.y, e.image_xscale, e.image_yscale, 0,
                                flash_white, 1);
}

// The sprite's shape once more in a flat colour; the colour lasts one call.
void draw_flash(enemy& e) {
    if (e.flash_alpha <= 0) return;
    draw_sprite_flash(e, e.flash_color, e.flash_alpha);
    e.flash_color = flash_white;
}

}  // namespace

void draw_sprite_flash(const engine::instance& i, engine::colour colour, double alpha) {
    engine::shader_set(engine::shader_find("spriteflash"));
    engine::shader_set_uniform_f("flash_colour", engine::colour_get_red(colour) / 255.0f,
                                 engine::colour_get_green(colour) / 255.0f, engine::colour_get_blue(colour) / 255.0f);
    engine::shader_set_uniform_f("flash_alpha", static_cast<float>(alpha));
    engine::draw_sprite_ext(i.sprite_index, i.image_index, i.x, i.y, i.image_xscale, i.image_yscale, i.image_angle,
                            flash_white, 1);
    engine::shader_reset();
}

void enemy_draw(enemy& e) {
    // The picture the previous call chose, where the engine has since moved it.
    engine::draw_sprite_ext(e.sprite_index, e.image_index, e.x, e.y, e.image_xscale, e.image_yscale, e.image_angle,
                            flash_white, e.image_alpha);
    if (!global.game_paused) {
        // Set ahead of the handler, so a speed that an attack action picks survives this call.
        e.image_speed = 1;
        switch (e.my_state) {
            case enemy_idle:
            case enemy_walk:
            case enemy_rising:
            case enemy_falling: enemy_movement_state(e); break;
            case enemy_hit: enemy_hit_state(e); break;
            case enemy_parried: enemy_parried_state(e); break;
            case enemy_attack: enemy_attack_state(e); break;
            case enemy_dying: enemy_draw_dying(e); break;
        }
    } else {
        // Frozen: nothing fires, and a foe its attack made invisible shows again.
        e.image_alpha = 1;
        e.image_speed = 0;
    }
    // A dying foe keeps the facing it had.
    if (e.my_state != enemy_dying) {
        if (e.my_direction == "right") e.image_xscale = 1;
        else if (e.my_direction == "left") e.image_xscale = -1;
    }
    // Handlers choose through `my_animation`; a sprite written directly to `sprite_index` would be
    // overwritten here, paused or not.
    e.sprite_index = e.my_animation;
    enemy_update_blocking(e);
    draw_illusion_copies(e);
    draw_flash(e);
}

}  // namespace game
