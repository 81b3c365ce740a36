/*
 * Holds a fight still while lightning plays on a boss, then hands it back. phase_lightning_strike
 * makes the effect and the first hold; on_step renews the hold on boss and hero at every unpaused
 * step, and on_destroy releases both and returns the camera to the hero. The effect must therefore
 * end through its destroy event, or control stays off.
 */
#include "game/enemies/effects/phase_lightning.hpp"

#include "engine/audio.hpp"
#include "engine/queries.hpp"
#include "engine/runtime.hpp"
#include "game/camera_overlay/camera_record.hpp"
#include "game/game_state/game_state.hpp"
#include "game/player/player_record.hpp"
#include "game/world/traps_props/spawners.hpp"
#include "game/world/travel/named_fields.hpp"

namespace game {
namespace {

void set_hero_free(player_record& p, bool free) {
    p.can_jump = free;
    p.can_move = free;
    p.can_cancel = free;
}

}  // namespace

double phase_lightning_health(enemy_kind kind) {
    for (const phase_lightning_row& r : phase_lightning_bosses)
        if (r.kind == kind) return r.health;
    // No health of zero or more is at or below this, so such a kind does not meet the threshold.
    return -1;
}

effect_phase_lightning* phase_lightning_strike(enemy_record& boss) {
    auto* fx = engine::instance_create_layer<effect_phase_lightning>(boss.x, boss.bbox_bottom(), effects_layer);
    fx->my_parent = &boss;
    // Holds until the effect's first unpaused step, which puts the boss's own maximum in its
    // place.
    boss.steps_until_attack = 200;
    boss.attack = false;
    if (player_record* p = room_hero()) p->iframes = 100;
    global.control = false;
    return fx;
}

void effect_phase_lightning::on_create() {
    // Stands in until phase_lightning_strike sets the boss; the effect is no enemy_record, so the
    // boss part of on_step passes it over.
    my_parent = this;
    motion_set(direction, 0);
    if (auto* cam = engine::instance_find<camera_record>()) cam->following = engine::target::of(this);
    destroy_every<rock_spawner>();
}

void effect_phase_lightning::on_step() {
    if (global.game_paused) return;
    if (image_index > 13.5 && image_index < 14.5) {
        const engine::sound_id thunder = engine::sounds().find("mage_black_sound");
        // The window can last several steps: while the sound still plays, neither it nor the
        // thunder flag is set off again.
        if (thunder == engine::no_sound || !engine::audio_is_playing(thunder)) {
            effect_sound("mage_black_sound", 10);
            global.thunder = true;
        }
    }
    if (engine::instance* parent = my_parent.get()) {
        x = parent->x;
        if (auto* boss = parent->as<enemy_record>()) {
            boss->can_move = false;
            boss->steps_until_attack = boss->steps_until_attack_max;
        }
    }
    global.cam_yoffset = -100;
    global.control = false;
    if (player_record* p = room_hero()) {
        p->h_speed = 0;
        set_hero_free(*p, false);
        p->plunge = false;
        p->my_state = player_idle;
        p->iframes = 30;
    }
    if (image_index > 30) engine::instance_destroy(*this);
}

void effect_phase_lightning::on_destroy() {
    if (engine::instance* parent = my_parent.get())
        if (auto* boss = parent->as<enemy_record>()) boss->can_move = true;
    if (auto* cam = engine::instance_find<camera_record>()) cam->following = engine::target::of_class<player_record>();
    global.control = true;
    if (player_record* p = room_hero()) set_hero_free(*p, true);
}

}  // namespace game
