#include "game/bosses/golems.hpp"

#include "engine/audio.hpp"
#include "engine/draw.hpp"
#include "engine/queries.hpp"
#include "engine/window.hpp"
#include "game/camera_overlay/hud.hpp"
#include "game/enemies/roster/roster.hpp"
#include "game/enemies/enemy_step.hpp"
#include "game/bosses/boss_deflect.hpp"
#include "game/enemy_animation/enemy_draw.hpp"
#include "game/player/player_record.hpp"
#include "game/world/gates/barriers.hpp"
#include "game/world/travel/named_fields.hpp"

namespace game {
namespace {

constexpr double track_fade_out_ms = 5000;

}  // namespace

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
