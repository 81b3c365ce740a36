// The shared pieces of the hero's damage model and the rules of blows, hazards and contact.
// None of the handlers tests `game_paused`: a blow that overlaps him is handled in every frame,
// and the iframes that stop it from hurting twice run down only in unpaused frames.
#include "game/player/player_damage.hpp"

#include "engine/queries.hpp"
#include "engine/random.hpp"
#include "engine/runtime.hpp"
#include "game/enemies/effects/fire_spells.hpp"
#include "game/enemies/enemy.hpp"
#include "game/enemies/hitboxes.hpp"
#include "game/game_state/game_state.hpp"
#include "game/game_state/platform_services.hpp"
#include "game/npcs/npc_record.hpp"
#include "game/player/effects.hpp"
#include "game/player/player_fx.hpp"
#include "game/world/terrain/walls.hpp"
#include "game/world/traps_props/hazards.hpp"

namespace game {
namespace {

constexpr const char* snd_block = "block";
constexpr const char* snd_riposte = "riposte_sound";

constexpr int hit_iframes = 100;
constexpr int guard_iframes = 30;
constexpr int hit_blink_frames = 90;
constexpr int parry_dodge_window = 30;
// A blow this fresh meets a block, not the hero.
constexpr int fresh_blow_life = 10;

// One of the three hurt sounds, unless that one still plays.
void hurt_sound() {
    player_sound(engine::choose({"hit_0", "hit_1", "hit_2"}), 3, 0.8, true);
}

// The flags and timers every hurt and every lethal touch set.
void hurt_reaction(player& p) {
    global.cam_angle_life = 7;
    p.parried = false;
    p.hit = true;
    p.iframes = hit_iframes;
    p.blink_frames = hit_blink_frames;
}

bool fresh_or_shielded(const player& p, int life) { return life >= fresh_blow_life || p.shield_duration > 0; }

// Steps 2.1 to 2.4 of the melee and training rules: rumble, parry, the window of the parry
// dodge (melee only), iframes by the striker's meter, the break's spark and sound, the heal.
void parry_blow(player& p, bool opens_parry_dodge, bool breaks) {
    vibration_start();
    p.parry = true;
    if (opens_parry_dodge) p.parry_capability_steps = parry_dodge_window;
    if (!breaks) {
        p.iframes = guard_iframes;
    } else {
        p.iframes = hit_iframes;
        const double side = p.image_xscale == 1 ? 10 : -10;
        engine::instance_create_layer<effect_player_parry>(p.x + side, p.y - 10, effects_layer);
        player_sound(snd_riposte, 12, 1, true);
    }
    if (p.my_health < p.max_health) p.my_health += 1;
}

}  // namespace

bool player_guards(const player_record& p) { return p.my_state == player_guard && p.image_index < 3; }

bool player_can_be_hit(const player_record& p) { return p.my_health > 0 && !p.hit && p.iframes == 0; }

void player_hurt(player& p, const engine::instance& blow, double health, bool all) {
    global.hit_pause = 10;
    if (all)
        p.my_health = 0;
    else
        p.my_health -= health;
    hurt_reaction(p);
    hurt_sound();
    auto* spark = engine::instance_create_layer<effect_hit_red>(p.x, p.y - 10, effects_layer);
    spark->point_away_from(blow.x, blow.y, p.x, p.y);
    // Upright only for a blow from his left; one from straight above counts as from his right.
    spark->image_yscale = blow.x < p.x ? 1 : -1;
}

void player_block(player& p, const engine::instance& blow, int& blow_life) {
    blow_life = 0;
    if (!p.blocked.new_blow(blow.id())) return;
    player_sound(snd_block, 6, 0.45, false);
    const double side = p.my_direction == "left" ? -20 : 20;
    auto* spark = engine::instance_create_layer<effect_parry>(p.x + side, p.y, effects_layer);
    spark->image_index = 25;
}

striker_meter striker_meter_of(engine::instance* striker) {
    if (!striker) return {};
    if (const auto* e = striker->as<enemy_record>()) return {true, e->parry_health};
    if (const auto* n = striker->as<npc_record>()) return {true, n->parry_health};
    return {};
}

namespace {
// A foe or a story character: both records carry the meter and the stun.
void parry_any_striker(engine::instance& striker) {
    if (auto* e = striker.as<enemy_record>()) parry_striker(*e);
    else if (auto* n = striker.as<npc_record>()) parry_striker(*n);
}
}  // namespace

guard_outcome player_guardable_rule(player& p, guarded_family family, const guardable_blow& b) {
    if (fresh_or_shielded(p, b.life)) {
        player_block(p, b.self, b.life);
        return guard_outcome::blocked;
    }
    if (player_guards(p)) {
        if (family == guarded_family::air) {
            // A deflect without reward: the blow lives on and the 30 iframes outlast it.
            p.iframes = guard_iframes;
            p.parry = true;
            p.parry_capability_steps = parry_dodge_window;
            return guard_outcome::guarded;
        }
        const striker_meter meter = striker_meter_of(b.striker);
        parry_blow(p, family == guarded_family::melee, meter.breaks());
        // Only a striker with a meter is written: the father's guard breaks as a foe's does.
        if (meter.breaks()) parry_any_striker(*b.striker);
        engine::instance_destroy(b.self);
        return meter.breaks() ? guard_outcome::guard_broken : guard_outcome::guarded;
    }
    if (!player_can_be_hit(p)) return guard_outcome::none;
    // The blow is not ended: the 100 iframes stop it from hurting twice.
    player_hurt(p, b.self, b.my_damage);
    return guard_outcome::hurt;
}

void player_plain_rule(player& p, const engine::instance& blow, int life, double my_damage) {
    if (life < fresh_blow_life && player_can_be_hit(p)) player_hurt(p, blow, my_damage);
}

void player_lethal_rule(player& p, bool through_iframes) {
    if (p.hit || (!through_iframes && p.iframes != 0)) return;
    p.my_health = 0;
    hurt_reaction(p);
    hurt_sound();
}

void player_contact_rule(player& p, const enemy_record& e) {
    if (!p.grounded || e.iframes != 0 || !e.aggressive || e.my_health <= 0 || p.my_health <= 0 ||
        p.my_state == player_ledge_grab)
        return;
    const bool pushes = p.iframes == 0 && p.my_state != player_plunge;
    if (engine::place_meeting<wall>(p, p.x, p.y)) p.y -= 1;
    // The last row of his box: his feet.
    const double feet = p.bbox_bottom() - 1;
    if (p.h_speed != 0) {
        // This frame's horizontal step is undone, whichever way he moves.
        if (pushes && !engine::collision_point<wall>(p.x + p.h_speed, feet)) p.x -= p.h_speed;
    } else if (pushes) {
        // Standing still he is not pushed aside; he is only lifted out of a floor he sank into.
        const double away = e.x > p.x ? p.bbox_left() - 1 : p.bbox_right();
        if (!engine::collision_point<wall>(away, feet) && engine::place_meeting<wall>(p, p.x, p.y)) p.y -= 1;
    }
}

namespace {
guardable_blow guardable(enemy_hitbox& h) { return {h, h.life, h.my_damage, h.my_parent.get()}; }
}  // namespace

void player_hit_by(player& p, hitbox_enemy_melee& h) { player_guardable_rule(p, guarded_family::melee, guardable(h)); }
void player_hit_by(player& p, hitbox_enemy_air& h) { player_guardable_rule(p, guarded_family::air, guardable(h)); }
// The deflect counts for the father's lesson here too: this handler may run before the blow's
// own, and a deflected blow ends here.
void player_hit_by(player& p, hitbox_father& h) {
    if (player_guards(p)) father_count_deflect(h);
    player_guardable_rule(p, guarded_family::training, guardable(h));
}
void player_hit_by(player& p, hitbox_explosion& h) { player_plain_rule(p, h, h.life, h.my_damage); }
void player_hit_by(player& p, hitbox_unblockable& h) { player_plain_rule(p, h, h.life, h.my_damage); }
void player_hit_by(player& p, hitbox_spikes&) { player_lethal_rule(p, false); }
void player_hit_by(player& p, trap_spinner_v&) { player_lethal_rule(p, false); }
void player_hit_by(player& p, fire_static&) { player_lethal_rule(p, true); }
void player_hit_by(player& p, effect_tornado_flame& t) {
    if (t.active) player_lethal_rule(p, false);
}
void player_hit_by(player& p, enemy& e) { player_contact_rule(p, e); }

}  // namespace game
