#include "game/bosses/golems.hpp"

#include "engine/audio.hpp"
#include "engine/draw.hpp"
#include "engine/particles.hpp"
#include "engine/queries.hpp"
#include "engine/random.hpp"
#include "engine/window.hpp"
#include "game/camera_overlay/hud.hpp"
#include "game/enemies/effects/effect_parent.hpp"
#include "game/enemies/roster/roster.hpp"
#include "game/enemies/enemy_step.hpp"
#include "game/bosses/boss_aftershocks.hpp"
#include "game/bosses/boss_deflect.hpp"
#include "game/enemy_animation/enemy_draw.hpp"
#include "game/game_state/game_state.hpp"
#include "game/game_state/platform_services.hpp"
#include "game/player/effects.hpp"
#include "game/player/player_record.hpp"
#include "game/world/gates/barriers.hpp"
#include "game/world/travel/named_fields.hpp"

namespace game {
namespace {

constexpr double track_fade_out_ms = 5000;
constexpr double dragon_wall_yscale = 2;

}  // namespace

// ---- Pigman ----

void pigman::boss_created() { make_aftershocks(*this); }

void pigman::boss_destroyed() { free_aftershocks(*this); }

// ---- Wolfman ----

// A paused frame heals nothing, so the hit-stop of a blow gives no health back.
void wolfman::boss_step() {
    if (global.game_paused) return;
    if (my_health < my_health_max && my_health > regeneration_floor) my_health += regeneration;
    if (my_health > my_health_max) my_health = my_health_max;
}

// ---- Flereghan ----

// The demon breaks off anything, a stagger too, to meet the hero's leap: paused or not.
void flereghan::boss_step() {
    const player_record* hero = engine::instance_find<player_record>();
    if (!hero || hero->my_state != player_aerial_jump) return;
    combo_step = 0;
    poise = 0;
    can_jump = can_move = can_cancel = true;
    hit = false;
    my_state = enemy_idle;
    steps_until_attack = 0;
    attack = true;
    pattern = answer_pattern;
}

// ---- dragon ----

void dragon::boss_movement() { dragon_step(*this); }

// Its arena is tall: every wall in the room, not only its own two, stands twice as high.
void dragon::boss_step() {
    if (!spawned_columns || walls_stretched) return;
    walls_stretched = true;
    engine::for_each<forcewall>([](forcewall& w) { w.image_yscale = dragon_wall_yscale; });
}

// ---- golems ----

void golem::boss_created() { active = false; }

void golem::boss_at_latch() { load_narration = true; }

void golem::boss_step() {
    if (auto* hero = engine::instance_find<player_record>()) hero->grab = false;
}

// The kind faces left; the Vanguard stands facing its partner across the arena.
void golem1::boss_created() {
    golem::boss_created();
    my_direction = "right";
}

void golem1::boss_step() {
    if (aware) active = true;
    golem::boss_step();
}

// It sleeps until then, so the track is the Vanguard's alone: its own removal fades it all the same.
void golem2::boss_created() {
    golem::boss_created();
    my_music = -1;
}

void golem2::boss_movement() {
    if (active) {
        enemy_step(*this);
        return;
    }
    image_speed = 0;
    iframes = sleep_iframes;
    aware = false;
}

void golem2::boss_step() {
    if (!active)
        if (const enemy_record* v = first_enemy_of_kind(kind_golem_vanguard); v && v->my_health < wakes_below)
            active = true;
    golem::boss_step();
}

// Its wind-up turns a blow back on the hero, unless he comes down on it from above.
void golem2::struck_or_deflected(hitbox_player& h) {
    const bool guarding = my_animation == guard_animation && image_index >= guard_from && image_index < guard_until;
    if (guarding && deflect_blow(*this, h, 20, -20)) return;
    struck(h);
}

void golem::on_draw() {
    enemy_draw(*this);
    if (my_state != enemy_dying && my_index == kind_golem_defender && !active) image_speed = 0;
}

void golem::on_gui() {
    if (!active) return;
    const double h = engine::display_get_gui_height();
    engine::draw_set_halign(engine::halign::center);
    engine::draw_text(engine::display_get_gui_width() / 2.0, h - 70 - bar_rise(), std::string(row().bar_name));
    engine::draw_set_halign(engine::halign::left);
    engine::draw_sprite(overlay_sprite(sprite_bossbar), 0, bar_x, h - 50 - bar_rise());
    engine::draw_sprite_ext(overlay_sprite(sprite_bosshealth), 0, bar_x + 5, h - 48 - bar_rise(), my_health, 1, 0,
                            engine::colours::white, 1);
}

// Only the last golem ends the fight: the other leaves the walls, the track and `boss` alone.
void golem::on_destroy() {
    if (!is_final) return;
    boss_frame::on_destroy();
    if (my_music < 0) engine::audio_sound_gain(row().music, 0, track_fade_out_ms);
    destroy_every<gankwall>();
}

}  // namespace game
