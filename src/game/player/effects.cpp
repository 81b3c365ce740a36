// The hero's visual effects. Their frame tests run on every step, paused or not; the parent
// freezes their animations while the world is paused, so a pause holds them where they are.
#include "game/player/effects.hpp"

#include <cmath>

#include "engine/queries.hpp"
#include "engine/runtime.hpp"
#include "game/game_state/game_state.hpp"
#include "game/player/player.hpp"
#include "game/player/player_fx.hpp"

namespace game {
namespace {

void remove(engine::instance& self) { engine::instance_destroy(self); }

// Effects that face the way the hero faces when they are made.
void face_hero(engine::instance& self) {
    if (const player* p = effect_hero()) self.image_xscale = p->image_xscale < 0 ? -1 : 1;
}

}  // namespace

player* effect_hero() { return engine::instance_find<player>(); }

void effect_player_move::on_animation_end() { remove(*this); }

void effect_player_dodge::on_animation_end() { remove(*this); }

void effect_player_dash::on_create() { face_hero(*this); }
void effect_player_dash::on_step() {
    if (image_index > 3) remove(*this);
}

void effect_player_parry::on_create() { face_hero(*this); }
void effect_player_parry::on_step() {
    if (image_index > 4) remove(*this);
}

void effect_player_plunge::on_create() {
    face_hero(*this);
    image_index = 1;
}
void effect_player_plunge::on_step() {
    if (image_index > 4) remove(*this);
}

void effect_player_furybuff::on_create() {
    face_hero(*this);
    image_alpha = 0;
}
void effect_player_furybuff::on_step() {
    image_alpha = 1;
    if (const player* p = effect_hero()) {
        x = p->x;
        y = p->y;
    }
    if (image_index >= 25) remove(*this);
}

void effect_hit_red::point_away_from(double blow_x, double blow_y, double hero_x, double hero_y) {
    // Angles count counter-clockwise with y growing downwards.
    image_angle = std::atan2(-(hero_y - blow_y), hero_x - blow_x) * 180.0 / M_PI;
    if (image_angle < 0) image_angle += 360;
    image_yscale = blow_x > hero_x ? -1 : 1;
}
void effect_hit_red::on_step() {
    if (image_index > 52) remove(*this);
}

void effect_cheer::on_create() { player_sound(snd_cheer, 6, 1, true, true); }
void effect_cheer::on_step() {
    const player* p = my_parent.get();
    if (!p || p->my_animation != anim_cast) {
        player_sound_stop(snd_cheer);
        remove(*this);
    }
}

}  // namespace game
