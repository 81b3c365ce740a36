// The hero's sword on a boss: the enemy parent's rule with the blow divided by the boss's
// divisor, and the switches of the registry (the full rule's spread of aggression, crown bonus
// and sneak rule; the guard meter; the block feedback; the spark).
#include <array>

#include "engine/queries.hpp"
#include "engine/random.hpp"
#include "engine/runtime.hpp"
#include "game/bosses/boss_frame.hpp"
#include "game/enemies/effects/effect_parent.hpp"
#include "game/enemies/effects/hit_sparks.hpp"
#include "game/enemies/effects/visual_effects.hpp"
#include "game/enemies/roster/roster.hpp"
#include "game/game_state/game_state.hpp"
#include "game/player/effects.hpp"
#include "game/player/player_record.hpp"

namespace game {
namespace {

constexpr int hit_stop = 9;
constexpr int aerial_capability = 30;
constexpr int parry_frame_of_block = 25;
constexpr double crown_extra = 3;

const engine::class_info& spark_class(boss_hit_effect e) {
    switch (e) {
        case boss_hit_effect::white: return effect_hit_white::static_class();
        case boss_hit_effect::sand: return effect_hit_sand::static_class();
        case boss_hit_effect::red: break;
    }
    return effect_hit_red::static_class();
}

// The spark and shield sound of a blow the boss's shield stopped; the Magus, Pituthax and the
// witch give no hit-stop for it.
void block_feedback(boss_frame& b, player_record* hero) {
    if (b.row().blocks != boss_block::while_shielded_no_hit_stop) global.hit_pause = hit_stop;
    if (hero && !hero->grounded) hero->aerial_capability_steps = aerial_capability;
    effect_sound("block", 7, 0.45);
    const double side = b.my_direction == "right" ? 20 : -20;
    if (auto* spark = engine::instance_create_layer<effect_parry>(b.x + side, b.y, layer_effects))
        spark->image_index = parry_frame_of_block;
}

}  // namespace

void boss_hit_sound() {
    static constexpr std::array<const char*, 3> sounds = {"hit_0", "hit_1", "hit_2"};
    effect_sound(sounds[engine::irandom(2)], 5, 0.6, true);
}

void boss_grow_rage(player_record* hero) {
    if (!hero || !hero->have_rage) return;
    // The gain grows with each blow: from a `rage_additive` of 0, three blows add 1, 2 and 3, so 6
    // in all.
    hero->rage_build += hero->rage_additive + 1;
    hero->rage_additive += 1;
}

void boss_stagger_or_spend(boss_frame& b, engine::instance& blow, bool stagger) {
    // A staggering blow is left in the room, and `hit` keeps it from counting again while it is
    // set; a blow that does not stagger is destroyed instead.
    if (stagger) {
        b.hit = true;
        b.knockback = blow.x < b.x ? 2 : -2;
    } else {
        engine::instance_destroy(blow);
    }
}

void boss_hit_aftermath(boss_frame& b, player_record* hero, const engine::instance& blow, bool plunging) {
    const boss_row& r = b.row();
    if (b.my_health == 0 && b.my_state != enemy_dying) global.cam_shake_life += 2;
    if (engine::instance* s = engine::instance_create_layer(b.x, b.y + r.hit_effect_dy, layer_effects, spark_class(r.hit_effect)))
        spark_point_from(*s, hero ? hero->x : blow.x, hero ? hero->y : blow.y);
    if (hero && !hero->grounded && !plunging) hero->aerial_capability_steps = aerial_capability;
}

void boss_frame::struck(hitbox_player& h) {
    const boss_row& r = row();
    const bool full = r.rules == sword_rules::full;
    player_record* hero = room_hero();
    const bool plunging = hero && hero->my_state == player_plunge;
    if (my_health > 0 && iframes == 0 && !hidden && !can_block) {
        if (full) engine::for_each<enemy_record>([](enemy_record& o) { o.aggressive = true; });
        boss_grow_rage(hero);
        global.hit_pause = hit_stop;
        // Set after the outer test and not looked at by the inner one, so the plunge that starts
        // these iframes still counts.
        if (plunging) iframes = r.plunge_iframes;
        boss_hit_sound();
        // Rage, hit-stop, sound and spark do not depend on this test: a blow with a `life` of 2 or
        // more, or one on a boss already `hit`, brings them but takes no health.
        if (h.life < 2 && my_health > 0 && !hit) {
            if (parried) {
                // This bonus is not divided: with a base of 10 and player level 5 a parried boss
                // loses 15 besides the blow itself, and the shake ends at 7 + 3 = 10.
                my_health -= r.parried_base + global.player_level;
                global.cam_shake_life = 7;
            }
            if (r.guard_meter && parry_health > 0) parry_health -= hero ? hero->rage_multiplier : 1;
            if (poise > 0) poise -= 1;
            const double dealt = boss_sword_damage(r, phase, global.ng_cycle, h.my_damage);
            my_health -= dealt;
            // An undead boss loses the blow twice and 3 more: 10 dealt removes 23.
            if (full && undead && global.have_crown) my_health -= dealt + crown_extra;
            global.cam_shake_life += 3;
            // Poise has already dropped here, so a blow that finds it at 1 brings it to 0 and
            // staggers; a plunge staggers at any poise.
            boss_stagger_or_spend(*this, h, poise <= 0 || plunging);
        }
        boss_hit_aftermath(*this, hero, h, plunging);
    }
    // `new_blow` is asked last, so a blow is put to it only while the shield is up.
    if (r.blocks != boss_block::never && blocking(*this) && blocked_.new_blow(h.id())) block_feedback(*this, hero);
    // Caught unaware, whether or not the blow got through.
    if (full && !aware) {
        // Taken whole, on top of the blow: with divisor 1 and a cost of 10, a blow of 10 removes
        // 20. Setting `aware` below keeps the next blow from being charged again.
        my_health -= r.sneak_cost;
        steps_until_aware = 0;
        aware = true;
    }
}

}  // namespace game
