// The hero's class: creation, the binding reload, the end step and the draw handler's
// recolour around the draw step.
#include "game/player/player.hpp"

#include "engine/audio.hpp"
#include "engine/draw.hpp"
#include "engine/queries.hpp"
#include "engine/runtime.hpp"
#include "game/camera_overlay/camera_record.hpp"
#include "game/enemies/effects/bombs.hpp"
#include "game/enemies/effects/fire_spells.hpp"
#include "game/enemies/effects/lightning_spells.hpp"
#include "game/enemies/effects/projectiles.hpp"
#include "game/enemies/effects/visual_effects.hpp"
#include "game/enemies/enemy.hpp"
#include "game/enemies/hitboxes.hpp"
#include "game/game_state/game_state.hpp"
#include "game/player/player_damage.hpp"
#include "game/player/player_projectiles.hpp"
#include "game/world/terrain/walls.hpp"
#include "game/world/traps_props/hazards.hpp"
#include "game/world/traps_props/traps.hpp"

namespace game {

REDCAPE_RECORD_OF(player_record, player)

player::player() {
    sprite_index = anim_idle;
    mask_index = spr_player_mask;
}

void player::on_create() {
    player_create(*this);
    // Last, so that a camera reading the hero in its own creation finds every field set.
    player_make_camera(*this);
}

// Each class's own rule where it has one, else its nearest parent's, never two.
void player::collisions(engine::collision_table<player>& t) {
    t.on<hitbox_enemy_melee>(&player::hit_by<hitbox_enemy_melee>);
    t.on<hitbox_enemy_air>(&player::hit_by<hitbox_enemy_air>);
    t.on<hitbox_father>(&player::hit_by<hitbox_father>);
    t.on<hitbox_explosion>(&player::hit_by<hitbox_explosion>);
    t.on<hitbox_unblockable>(&player::hit_by<hitbox_unblockable>);
    t.on<hitbox_vomit>(&player::hit_by<hitbox_vomit>);
    t.on<hitbox_spikes>(&player::hit_by<hitbox_spikes>);
    t.on<trap_spinner_v>(&player::hit_by<trap_spinner_v>);
    t.on<fire_static>(&player::hit_by<fire_static>);
    t.on<effect_tornado_flame>(&player::hit_by<effect_tornado_flame>);
    t.on<enemy_projectile>(&player::hit_by<enemy_projectile>);
    t.on<effect_puppetball>(&player::hit_by<effect_puppetball>);
    t.on<effect_rock>(&player::hit_by<effect_rock>);
    t.on<trap_arrow>(&player::hit_by<trap_arrow>);
    t.on<effect_levitation>(&player::hit_by<effect_levitation>);
    t.on<effect_tornado_confuse>(&player::hit_by<effect_tornado_confuse>);
    t.on<effect_goblinboom>(&player::hit_by<effect_goblinboom>);
    t.on<effect_lightning_pigman_h>(&player::hit_by<effect_lightning_pigman_h>);
    t.on<effect_lightning_pigman_v>(&player::hit_by<effect_lightning_pigman_v>);
    t.on<enemy>(&player::hit_by<enemy>);
}

void player::on_alarm(int n) {
    if (n == 0) player_reload_bindings(*this);
}

void player::on_step() { player_step(*this); }

void player::on_end_step() { player_end_step(*this); }

void player::on_draw() {
    const bool recolour = magic_charge_steps > 0 && color_replace >= 0;
    if (recolour) {
        engine::shader_set(color_replace);
        engine::shader_set_uniform_f(u_range, 1.0f);
        engine::shader_set_uniform_f(u_colorMatch, float(color::ratio(colorMatch_sword.red)),
                                     float(color::ratio(colorMatch_sword.green)),
                                     float(color::ratio(colorMatch_sword.blue)));
        engine::shader_set_uniform_f(u_colorReplace, float(color::ratio(colorReplace_sword.red)),
                                     float(color::ratio(colorReplace_sword.green)),
                                     float(color::ratio(colorReplace_sword.blue)));
    }
    player_draw(*this);
    if (recolour) engine::shader_reset();
}

void player_create(player& p) {
    global.control = true;
    // The record's other fields start at their initialisers; these come from the game state.
    p.my_health = global.player_health;
    p.my_mana = global.player_mana;
    p.my_recall = global.player_recall;
    p.my_direction = global.player_direction;
    p.rage_status = global.rage_active;
    p.rage_build = global.rage_modifier;

    p.text_color = engine::make_colour_rgb(0, 0, 128);
    p.text_sound = {engine::sounds().find(snd_hero_voice_0), engine::sounds().find(snd_hero_voice_1)};
    p.sound_sum = 1;

    const auto& ab = global.abilities_grid;
    p.have_wallslide = ab[ability_wallslide].owned;
    p.have_plunge = ab[ability_plunge].owned;
    p.have_aerial_dodge = ab[ability_aerial_dodge].owned;
    p.have_aerial_jump = ab[ability_aerial_jump].owned;
    p.have_rage = ab[ability_rage].owned;
    p.have_sword_dash = ab[ability_sword_dash].owned;

    p.colorMatch_sword = {248, 248, 248};
    p.colorReplace_sword = {100, 200, 255};
    p.color_replace = engine::shader_find("color_replace");

    player_copy_bindings(p);
    p.key_left = p.key_right = p.key_up = p.key_down = 0;
    p.key_jump = p.key_dodge = p.key_attack = p.key_guard = p.key_recall = p.key_interact = 0;
    p.key_attack_down = 0;
}

void player_make_camera(player& p) {
    // Through the camera's record, so that the hero does not depend on the camera's code.
    if (!engine::instance_exists<camera_record>())
        engine::instance_create_layer(p.x, p.y, "Instances_Controllers", camera_record::static_class());
}

namespace {
// The direction keys and both bindings of every action; the gamepad's directions differ
// between the two callers.
void copy_key_and_action_bindings(player& p) {
    const auto& g = global.controls_grid;
    p.input_left = g[control_left].key;
    p.input_right = g[control_right].key;
    p.input_up = g[control_up].key;
    p.input_down = g[control_down].key;
    p.input_jump = g[control_jump].key;
    p.input_jump_gp = g[control_jump].pad;
    p.input_parry = g[control_guard].key;
    p.input_parry_gp = g[control_guard].pad;
    p.input_attack = g[control_attack].key;
    p.input_attack_gp = g[control_attack].pad;
    p.input_dodge = g[control_dodge].key;
    p.input_dodge_gp = g[control_dodge].pad;
    p.input_recall = g[control_recall].key;
    p.input_recall_gp = g[control_recall].pad;
    p.input_interact = g[control_interact].key;
    p.input_interact_gp = g[control_interact].pad;
}
}  // namespace

void player_copy_bindings(player& p) {
    copy_key_and_action_bindings(p);
    const auto& g = global.controls_grid;
    p.input_left_gp = g[control_left].pad;
    p.input_right_gp = g[control_right].pad;
    p.input_up_gp = g[control_up].pad;
    p.input_down_gp = g[control_down].pad;
}

void player_reload_bindings(player& p) {
    // What the pause book can rebind: every keyboard key, and the gamepad buttons of the
    // actions (the gamepad's directions are fixed to the d-pad).
    copy_key_and_action_bindings(p);
}

void player_end_step(player& p) {
    // Push-out. Hanging, the box is tested where it is; otherwise it is raised so that its
    // origin stands at its top edge, and only walls beside and above the upper body push him.
    const double test_y = p.my_state == player_ledge_grab ? p.y : p.bbox_top();
    if (engine::place_meeting<wall>(p, p.x + 1, test_y)) p.x -= 1;
    if (engine::place_meeting<wall>(p, p.x - 1, test_y)) p.x += 1;

    if (engine::collision_point<realwall>(p.x + p.h_speed, p.y)) p.x -= p.h_speed;

    if (global.in_dialogue) {
        p.h_speed = 0;
        p.my_state = player_idle;
        p.my_animation = anim_idle;
    }

    if (global.player_mana > p.max_mana) global.player_mana = p.max_mana;
    if (p.my_mana > p.max_mana) p.my_mana = p.max_mana;
}

}  // namespace game
