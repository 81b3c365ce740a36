/*
 * Runs the stalker that attacks the knight and four fighters that can turn a sword blow back. An
 * invisible trigger puts the stalker in the room at the hero's touch and removes itself; the
 * stalker takes the knight's blows under a rule of their own and clears its row in the uniques
 * table when it is beaten. The four fighters pass the hero's blows to one shared function, which
 * finds the fighter's row by kind and then ignores, deflects or lands the blow.
 */
#include "game/enemies/uniques/other_uniques.hpp"

#include "engine/runtime.hpp"
#include "game/bosses/boss_deflect.hpp"
#include "game/enemies/hitboxes.hpp"
#include "game/enemies/uniques/unique_rules.hpp"
#include "game/game_state/game_state.hpp"
#include "game/game_state/ids.hpp"
#include "game/player/hitboxes.hpp"
#include "game/player/player_record.hpp"
#include "game/world/travel/world_sprites.hpp"
#include "game/world/rooms/standing.hpp"

namespace game {
namespace {

constexpr double stalker_health = 30;
constexpr int strike_pattern = 1;   // the shieldbearer's strike

constexpr deflect_row deflect_rows[] = {
    {.kind = kind_hunter, .animation = 702, .after = 3, .before = 6, .hero_iframes = 0, .parried_adds_level = true, .crown = crown_bonus::none},
    {.kind = kind_satyr, .animation = 1316, .after = 4, .before = 7, .hero_iframes = 10, .parried_adds_level = false, .crown = crown_bonus::none},
    {.kind = kind_wraith, .animation = 45, .after = 4, .before = 12, .hero_iframes = 0, .parried_adds_level = false, .crown = crown_bonus::flat_10},
    {.kind = kind_goblinshield, .animation = 292, .after = 0, .before = 3, .hero_iframes = 0, .parried_adds_level = true, .crown = crown_bonus::none},
};

// Null for a kind without a row, and deflecting_sword_hit then drops the blow, so a new deflecting
// fighter needs a row in the table to be hurt through it.
const deflect_row* deflect_row_of(enemy_kind k) {
    for (const deflect_row& r : deflect_rows)
        if (r.kind == k) return &r;
    return nullptr;
}

// The knight's blow: no fury, no plunge, no aerial help, no crown, no sneak; a plain parried
// bonus and meter cost. Only the stalker takes it.
constexpr sword_rule pierre_rule{.spreads_aggression = false, .builds_fury = false, .from_hero = false,
                                 .parried_adds_level = false, .crown = crown_bonus::none, .sneak = false};

// False when there is no hero record, so a missing hero does not remove the stalker.
bool hero_dead() {
    const player_record* hero = room_hero();
    return hero && hero->my_health <= 0;
}

}  // namespace

// ---- the knight's stalker ----

stalkerspawn_pierre::stalkerspawn_pierre() {
    sprite_index = world_sprite::trigger;
    visible = false;
}

void stalkerspawn_pierre::collisions(engine::collision_table<stalkerspawn_pierre>& t) {
    t.on<player_record>(&stalkerspawn_pierre::touch_hero);
}

void stalkerspawn_pierre::on_create() {
    alive = global.uniques_grid[unique_stalker_pierre].present;
    if (!alive) engine::instance_destroy(*this);
}

void stalkerspawn_pierre::touch_hero(player_record&) {
    // The base class is named because this class's own `alive` field hides the method. The field
    // says whether the trigger was wanted at creation, the method whether the instance still
    // exists.
    if (!engine::instance::alive()) return;   // one touch, one stalker
    if (auto* s = engine::instance_create_layer<stalker_pierre>(stalker_pierre_x, stalker_pierre_y, layer_enemies))
        stand_on_floor(*s);
    engine::instance_destroy(*this);
}

void stalker_pierre::collisions(engine::collision_table<stalker_pierre>& t) {
    t.on<hitbox_pierre>(&stalker_pierre::struck_by_pierre);
}

void stalker_pierre::on_create() {
    // The 30 replaces the kind's health, so it is set after the kind is taken, and only on a
    // stalker that stays.
    if (present_with_kind(*this, alive, global.uniques_grid[unique_stalker_pierre].present, kind_stalker))
        my_health = stalker_health;
}

void stalker_pierre::on_step() {
    // The defeat counts only while the hero lives; the row reaches the file with the next save.
    const player_record* hero = room_hero();
    // Counts on frames above 6 up to and including 7: 6.5 clears the row, 6 and 7.2 do not. It
    // stands before the shared step and before the removal for a dead hero.
    if (my_health <= 0 && image_index > 6 && image_index <= 7 && hero && hero->my_health > 0)
        global.uniques_grid[unique_stalker_pierre].present = false;
    roster_step(*this, foe_motion::walks);
    horror_ambience(*this);
    // With the hero dead it goes and the row stands: the trigger is there again next time.
    if (hero_dead()) engine::instance_destroy(*this);
}

void stalker_pierre::on_destroy() { horror_ambience_stop(); }

void stalker_pierre::struck_by_pierre(hitbox_pierre& h) {
    enemy_take_sword(*this, h, h.life, h.my_damage, pierre_rule, h.my_parent.get());
}

// ---- the deflecting fighters ----

void deflecting_sword_hit(enemy& e, hitbox_player& h) {
    const deflect_row* r = deflect_row_of(e.my_index);
    if (!r) return;
    // A dead, invulnerable, hidden or blocking fighter neither deflects nor takes damage here.
    if (e.my_health <= 0 || e.iframes != 0 || e.hidden || e.can_block) return;
    // Both bounds are excluded. The hunter holds its stance at frame 3.2 or 5.9 but not at 3 or 6;
    // the goblin's row starts at 0, so a blow on frame 0 exactly still lands.
    const bool stance = e.my_animation == r->animation && e.image_index > r->after && e.image_index < r->before;
    // When deflect_blow answers false the blow goes on and lands like one outside the stance.
    if (stance && deflect_blow(e, h, 10, -10)) {
        // Only the satyr's row gives frames, 10 of them; with 0 the hero's own iframes are left as
        // they are.
        if (player_record* hero = room_hero(); hero && r->hero_iframes > 0) hero->iframes = r->hero_iframes;
        return;
    }
    const sword_rule rule{.spreads_aggression = false, .builds_fury = true, .from_hero = true,
                          .parried_adds_level = r->parried_adds_level, .crown = r->crown, .sneak = false};
    enemy_take_sword(e, h, h.life, h.my_damage, rule);
}

void hunter::collisions(engine::collision_table<hunter>& t) { t.on<hitbox_player>(&hunter::struck_or_deflected); }
void hunter::on_end_step() {
    charging_foe_end_step(*this);
    enemy_leave_room(*this);
}

void satyr::collisions(engine::collision_table<satyr>& t) { t.on<hitbox_player>(&satyr::struck_or_deflected); }
void wraith::collisions(engine::collision_table<wraith>& t) { t.on<hitbox_player>(&wraith::struck_or_deflected); }

void goblinshield::collisions(engine::collision_table<goblinshield>& t) {
    t.on<hitbox_player>(&goblinshield::struck_or_deflected);
}
void goblinshield::on_step() {
    roster_foe::on_step();
    // Set after the shared step, so the strike replaces whatever pattern that step left, and again
    // on each step while the hero is parried.
    if (const player_record* hero = room_hero(); hero && hero->my_state == player_parried) pattern = strike_pattern;
}

}  // namespace game
