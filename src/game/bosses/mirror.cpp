/*
 * Settles the blows the mirror takes and what its removal leaves behind, while mirror_step moves
 * it. A sword blow is either turned by the guard, which heals it and readies a riposte, or goes on
 * through rage, sound, poise and health to the shared aftermath. A dash takes much the same route
 * but ignores the guard. Both handlers return at once while iframes last or when health is gone,
 * so the iframes a parry grants also shut out the blows that follow it.
 */
#include "game/bosses/mirror.hpp"

#include <algorithm>

#include "engine/audio.hpp"
#include "engine/queries.hpp"
#include "engine/runtime.hpp"
#include "game/enemies/effects/effect_parent.hpp"
#include "game/enemies/effects/visual_effects.hpp"
#include "game/enemies/enemy_step.hpp"
#include "game/enemies/roster/roster.hpp"
#include "game/game_state/game_state.hpp"
#include "game/game_state/journal.hpp"
#include "game/game_state/save.hpp"
#include "game/player/hitboxes.hpp"
#include "game/player/player_record.hpp"
#include "game/world/gates/barriers.hpp"
#include "game/world/travel/named_fields.hpp"

namespace game {
namespace {

constexpr int hit_stop = 9;
constexpr int mirror_plunge_iframes = 100;
constexpr int mirror_page = 82;
constexpr double parry_spark_offset = 12;

}  // namespace

void mirror::boss_movement() { mirror_step(*this); }

// Its own rule: exactly 1 a counted blow, a blow on the first frames of its guard turned and
// healed, and no aggression spread.
void mirror::struck_by_sword(hitbox_player& h) {
    if (my_health <= 0 || iframes != 0) return;
    player_record* hero = room_hero();
    const bool plunging = hero && hero->my_state == player_plunge;
    if (my_animation == guard_animation && !plunging && image_index <= guard_parries_until) {
        // The outer test matters as well as the cap: without it, health already above the maximum
        // would be pulled down to it.
        if (my_health < my_health_max) my_health = std::min(my_health_max, my_health + 1);
        pattern = riposte_pattern;
        effect_sound("parry_sound", 12);
        const double side = my_direction == "right" ? parry_spark_offset : -parry_spark_offset;
        engine::instance_create_layer<effect_parry>(x + side, y - parry_spark_offset, layer_effects);
        iframes = parry_iframes;
        // The turned blow's hitbox goes at once, and the return skips the damage below.
        engine::instance_destroy(h);
        return;
    }
    boss_grow_rage(hero);
    global.hit_pause = hit_stop;
    if (plunging) iframes = mirror_plunge_iframes;
    boss_hit_sound();
    if (h.life < 2 && my_health > 0 && !hit) {
        // Rage speeds up only the wear on parry_health; health still falls by exactly 1.
        if (parry_health > 0) parry_health -= hero ? hero->rage_multiplier : 1;
        if (poise > 0) poise -= 1;
        my_health -= 1;
        global.cam_shake_life += 3;
        // Poise is tested after its loss, so a blow that takes it from 1 to 0 already staggers; a
        // plunge staggers at any poise.
        boss_stagger_or_spend(*this, h, poise <= 0 || plunging);
    }
    boss_hit_aftermath(*this, hero, h, plunging);
}

// The dash costs exactly 1 too, staggers while the hero still dashes, stops nothing and wakes it.
void mirror::struck_by_dash(hitbox_swordash& h) {
    if (my_health <= 0 || iframes != 0) return;
    player_record* hero = room_hero();
    engine::for_each<enemy_record>([](enemy_record& o) { o.aggressive = true; });
    boss_grow_rage(hero);
    boss_hit_sound();
    if (h.life < 2 && my_health > 0 && !hit) {
        if (poise > 0) poise -= 1;
        my_health -= 1;
        boss_stagger_or_spend(*this, h, poise <= 0 || (hero && hero->my_state == player_sword_dash));
    }
    boss_hit_aftermath(*this, hero, h, hero && hero->my_state == player_plunge);
    if (!aware) {
        steps_until_aware = 0;
        aware = true;
    }
}

void mirror::on_destroy() {
    const unique_id row_id = row().unique;
    if (global.mirror_fight && my_health <= 0) {
        // Cleared first, so that savegame runs with the row already marked as gone.
        global.uniques_grid[row_id].present = false;
        savegame();
    }
    // Read before the common removal, whose handling of the music could change the answer.
    const bool track_on = my_music >= 0 && engine::audio_is_playing(my_music);
    boss_frame::on_destroy();
    destroy_every<mirrorwall>();
    if (track_on) {
        add_narrative_page(mirror_page);
        global.uniques_grid[row_id].present = false;
    }
}

}  // namespace game
