#include "game/npcs/puppeteer.hpp"

#include "engine/audio.hpp"
#include "engine/queries.hpp"
#include "engine/runtime.hpp"
#include "game/camera_overlay/camera_record.hpp"
#include "game/enemies/effects/effect_parent.hpp"
#include "game/enemies/effects/shields.hpp"
#include "game/enemies/enemy_record.hpp"
#include "game/game_state/game_state.hpp"
#include "game/game_state/save.hpp"
#include "game/player/player_record.hpp"

namespace game {

void npc_puppeteer::on_create() {
    npc_create_as(*this, npc_id_puppeteer);
    started = active = false;
    // Once seen walking off he is never present again.
    if (alive() && global.showed_puppeteer) engine::instance_destroy(*this);
}

void npc_puppeteer::on_step() {
    // He is pushed right only on an unpaused frame of the walk that asked for it last frame.
    const bool pushed = active && !global.game_paused && h_speed > 0;
    const double x_before = x;
    npc_step_with_forced_first_talk(*this, puppeteer_force_reach);
    // The departure runs while the game is paused as well: the hero stays held.
    if (!started && global.npc_grid[npc_id_puppeteer].phase == 1) start_walk();
    if (!active) return;
    // A wall or a step too high in his way would hold the hero for good: he leaves from there.
    if (pushed && x <= x_before) {
        leave();
        return;
    }
    walk();
}

void npc_puppeteer::start_walk() {
    active = started = true;
    if (auto* s = engine::instance_create_layer<effect_magic_shield>(x, bbox_bottom(), effects_layer)) {
        s->my_parent = this;
        s->life = puppeteer_shield_life;
    }
}

void npc_puppeteer::walk() {
    // His bubble is a silent one.
    engine::for_each<effect_magic_shield>([](effect_magic_shield& s) {
        if (s.my_sound >= 0 && engine::audio_is_playing(s.my_sound)) engine::audio_stop_sound(s.my_sound);
        s.my_sound = -1;
    });
    player_record* hero = engine::instance_find<player_record>();
    camera_record* cam = engine::instance_find<camera_record>();
    global.control = false;
    if (hero) {
        hero->h_speed = 0;
        hero->my_state = player_idle;
        hero->can_move = false;
    }
    if (cam) cam->following = engine::target::of(this);
    h_speed = puppeteer_walk_speed;
    my_state = enemy_walk;
    my_direction = "right";
    if (x > puppeteer_free_hero_x) {
        global.control = true;
        if (cam) cam->following = engine::target::of_class<player_record>();
        if (hero) hero->can_move = true;
    }
    if (x > puppeteer_gone_x) leave();
}

void npc_puppeteer::leave() {
    if (player_record* hero = engine::instance_find<player_record>()) hero->can_move = true;
    if (camera_record* cam = engine::instance_find<camera_record>())
        cam->following = engine::target::of_class<player_record>();
    global.control = true;
    engine::for_each<effect_magic_shield>([](effect_magic_shield& s) { engine::instance_destroy(s); });
    global.showed_puppeteer = true;
    active = false;
    engine::instance_destroy(*this);
    savegame();
}

}  // namespace game
