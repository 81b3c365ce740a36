// The visual effects. Those whose end test runs only while the world runs rely on the parent
// to freeze their animation during a pause.
#include "game/enemies/effects/visual_effects.hpp"

#include "engine/random.hpp"
#include "engine/runtime.hpp"
#include "game/game_state/game_state.hpp"
#include "game/player/player_record.hpp"

namespace game {
namespace {

constexpr const char* explosion_sounds[] = {"explosion_0", "explosion_1", "explosion_2", "explosion_3",
                                            "explosion_4"};

// One scale for both axes keeps the sprite's proportions. The shake is added rather than set, so
// three explosions at once add 6.
void explode(engine::instance& self, int priority) {
    self.image_angle = engine::irandom(360);
    const double scale = engine::random_range(1, 1.4);
    self.image_xscale = scale;
    self.image_yscale = scale;
    // irandom includes its upper bound, so 4 reaches all five sounds; change it along with the
    // list.
    effect_sound(explosion_sounds[engine::irandom(4)], priority);
    global.cam_shake_life += 2;
}

}  // namespace

void one_shot_step(engine::instance& self, one_shot_id id) {
    const one_shot_row& row = one_shots[id];
    const bool paused = global.game_paused;
    // Must come before the early return and the end test, which still runs for this rule during a
    // pause.
    if (row.pause == pause_rule::own_freeze) self.image_speed = paused ? 0 : 1;
    if (row.pause == pause_rule::no_end_while_paused && paused) return;
    // Strictly above: a slam with last frame 3 stays at 3.0 and goes at 3.2.
    if (self.image_index > row.last_frame) engine::instance_destroy(self);
}

void effect_tornado_green::on_create() { effect_sound("tornado", 10); }

void effect_slam_small::on_create() { global.cam_shake_life += 2; }

void effect_explosion::on_create() { explode(*this, 7); }

void effect_explosion_green::on_create() { explode(*this, 10); }

void effect_static_enemy::on_create() { my_parent = this; }
void effect_static_enemy::on_step() {
    if (global.game_paused) return;
    if (image_index > 9) {
        engine::instance_destroy(*this);
        return;
    }
    // If the parent is gone, the static stays at its last place until its animation ends.
    if (const engine::instance* parent = my_parent.get()) {
        x = parent->x;
        y = parent->y;
    }
}

void effect_enemy_move::on_create() {
    my_parent = this;
    // Stopped and hidden until the first step has taken the parent's facing and scale.
    image_speed = 0;
    image_alpha = 0;
    if (const player_record* p = room_hero()) image_xscale = p->image_xscale;
}
void effect_enemy_move::on_step() {
    const engine::instance* parent = my_parent.get();
    // With itself as parent, the facing would be multiplied by `modifier` again on every step.
    if (parent && parent != this) {
        image_xscale = parent->image_xscale * modifier;
        image_yscale = modifier;
    }
    image_alpha = 1;
    // Set after the parent's begin step, so the flourish plays on through a pause.
    image_speed = 1;
    if (image_index > 3) engine::instance_destroy(*this);
}

void effect_levitation::on_create() {
    my_parent = this;
    effect_sound("tornado", 10);
}
void effect_levitation::on_step() {
    const engine::instance* parent = my_parent.get();
    // Following its own bottom edge would shift the swirl each step.
    if (!parent || parent == this) return;
    x = parent->x;
    y = parent->bbox_bottom();
}

void effect_light::on_step() {
    if (global.game_paused) return;
    if (flicker > 0) {
        --flicker;
    } else {
        target_alpha = engine::random_range(0.2, brightest);
        flicker = frequency;
    }
    // Closes a tenth of the gap each step: from 0.1 toward 0.2 gives 0.11.
    image_alpha += (target_alpha - image_alpha) / 10;
}

}  // namespace game
