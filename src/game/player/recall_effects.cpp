// The recalls' effect objects. Their frame rules run only while the world runs; the hands'
// grip and the glow's place on the hero hold through a pause as well.
#include "game/player/recall_effects.hpp"

#include <array>

#include "engine/draw.hpp"
#include "engine/queries.hpp"
#include "engine/random.hpp"
#include "engine/runtime.hpp"
#include "game/enemies/effects/clones.hpp"
#include "game/enemies/enemy.hpp"
#include "game/game_state/game_state.hpp"
#include "game/player/player_fx.hpp"
#include "game/player/player_record.hpp"
#include "game/player/recall_powers.hpp"

namespace game {
namespace {

constexpr double full_health = 3;
constexpr double bolt_angle = 90;   // the bolts' pictures lie sideways: a quarter turn stands them up
constexpr int hands_grip_first = 4, hands_grip_last = 10;
constexpr double dragon_bite_frame = 21;
constexpr double dragon_bite = 100, dragon_bite_boss = 20;
constexpr double sword_fall = 10;
constexpr double bolt_speed = 6;

// The opening bolt spares nobody; in the mirror duel it only stings.
double opening_bolt_loss(const enemy_record&) { return global.mirror_fight ? 1 : 10; }

// Destroys the object once its picture has gone past `frame`, and returns true just on that call,
// so a caller can hang a last action on it. With 7, an index of 7.0 stays and 7.2 goes.
bool ends_after(engine::instance& self, double frame) {
    if (self.image_index <= frame) return false;
    engine::instance_destroy(self);
    return true;
}

}  // namespace

void effect_recall_heal::on_create() { effect_sound("recall_heal", 6); }

void effect_recall_heal::on_step() {
    if (global.game_paused) return;
    // Health is set, not added to, on each step inside this window, so a loss taken during it is
    // made good again. The hero's own step cuts the value back if max_health is lower.
    if (image_index > 3 && image_index < 5)
        if (player_record* p = room_hero()) p->my_health = full_health;
    ends_after(*this, 64);
}

void effect_recall_hands::on_create() {
    cycle = 5;
    effect_sound("skeleton_cry", 6, 1, true);
}

void effect_recall_hands::on_step() {
    // Past frame 10 the picture jumps back to 4 while cycle lasts. Starting from 5 that makes six
    // grips in all, after which the index runs on to 14 and the hand goes.
    if (!global.game_paused && image_index > hands_grip_last && cycle > 0) {
        image_index = hands_grip_first;
        cycle -= 1;
    }
    const engine::rect me = bbox();
    engine::for_each<enemy_record>([&](enemy_record& e) {
        // The hold goes by touch and not by the foe the hand was made for, so another foe that
        // walks into it is stopped too.
        if (!e.bbox().overlaps(me)) return;
        e.h_speed = 0;
        e.aware = false;
        e.steps_until_aware = 1;
    });
    ends_after(*this, 14);
}

void effect_recall_lightning_player::on_create() {
    image_angle = bolt_angle;
    effect_sound("amb_thunder", 6);
    effect_sound("eff_meteors", 10);
}

void effect_recall_lightning_player::on_step() {
    if (global.game_paused) return;
    // ends_after is true just once, so the strike falls a single time, as the picture ends. It is
    // measured from where the hero is by then, not from where the bolt stands.
    if (!ends_after(*this, 7)) return;
    if (const player_record* p = room_hero()) thunder_strikes(*p, opening_bolt_loss);
}

void effect_recall_lightning::on_create() {
    image_angle = bolt_angle;
    effect_sound("mage_black_sound", 6, 1, true);
}

void effect_recall_lightning::on_step() {
    if (!global.game_paused) ends_after(*this, 7);
}

void effect_recall_vortex::on_create() { effect_sound("tornado", 6); }

void effect_recall_vortex::on_step() {
    if (!global.game_paused) ends_after(*this, 13);
}

void effect_recall_dragonhead::on_create() {
    // The mirror foe is the hero's own shadow: no dragon takes it.
    if (global.mirror_fight) {
        engine::instance_destroy(*this);
        return;
    }
    // Hidden until the first running step has moved it onto its target.
    image_alpha = 0;
    motion_set(direction, 0);
    image_xscale = engine::choose({1.0, -1.0});
    effect_sound("recall_dragon", 6, 1, true);
}

void effect_recall_dragonhead::on_step() {
    if (global.game_paused) return;
    image_alpha = 1;
    // The target is looked up anew on each step, because it may be gone before the bite.
    if (enemy_record* t = my_target.get()) {
        x = t->x;
        y = t->y;
        // Several steps can fall inside this one frame. The bite raises `hit`, which bars a second
        // one while the flag stays up: at 21.0 it bites, at 21.5 it finds the flag. A foe with
        // iframes left through the whole window is not bitten.
        if (image_index >= dragon_bite_frame && image_index < dragon_bite_frame + 1 && t->iframes <= 0 && !t->hit) {
            t->my_health -= t->is_boss ? dragon_bite_boss : dragon_bite;
            t->hit = true;
        }
    }
    ends_after(*this, 32);
}

void effect_recall_swords::on_create() {
    life = 100;
    effect_sound(random_sword_swing(), 8, 1, true);
    motion_set(270, 0);
}

void effect_recall_swords::on_step() {
    // The fall set by the last running step has to be taken away here, or the blade would keep
    // that speed during the pause.
    if (global.game_paused) {
        motion_set(270, 0);
        return;
    }
    if (life <= 0) {
        engine::instance_destroy(*this);
        return;
    }
    // A hundred steps of 10 px make a fall of about 1000 px; run_rain_swords starts it 300 px
    // above the hero.
    motion_set(270, sword_fall);
    life -= 1;
}

void effect_light_player::on_create() {
    image_alpha = 0.1;
    flicker = 2;
    target_alpha = 0.2;
    life = 600;
    if (const player_record* p = room_hero()) {
        x = p->x;
        y = p->y;
    }
}

void effect_light_player::on_step() {
    if (!global.game_paused) {
        if (life <= 0) {
            engine::instance_destroy(*this);
            return;
        }
        life -= 1;
        flicker -= 1;
        // The first new target comes on the second running step, as flicker starts at 2, and later
        // ones every `frequency` steps.
        if (flicker <= 0) {
            target_alpha = engine::random_range(0.2, brightest);
            flicker = frequency;
        }
        // Covers a tenth of the remaining way per step, so the glow never jumps: from 0.1 towards
        // 0.2 the first step gives 0.11.
        image_alpha += (target_alpha - image_alpha) * 0.1;
    }
    if (const player_record* p = room_hero()) {
        x = p->x;
        y = p->y;
    }
}

void effect_light_player::on_draw() {
    // Drawn at half size and without rotation whatever the object's own scale and angle are;
    // image_alpha alone carries the flicker.
    engine::draw_sprite_ext(sprite_index, image_index, x, y, 0.5, 0.5, 0, engine::make_colour_rgb(255, 160, 64),
                            image_alpha);
}

void effect_lightning_bolt_player::on_step() {
    if (global.game_paused) {
        motion_set(direction, 0);
        return;
    }
    if (life <= 0) {
        engine::instance_destroy(*this);
        return;
    }
    // Whatever is neither "left" nor "right" flies up, so a misspelt `dir` does as well.
    motion_set(dir == "left" ? 180 : dir == "right" ? 0 : 90, bolt_speed);
    life -= 1;
}

}  // namespace game
