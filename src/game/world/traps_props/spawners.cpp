#include "game/world/traps_props/spawners.hpp"

#include "engine/queries.hpp"
#include "engine/random.hpp"
#include "engine/runtime.hpp"
#include "game/enemies/effects/bombs.hpp"
#include "game/enemies/effects/effect_parent.hpp"
#include "game/enemies/effects/visual_effects.hpp"
#include "game/enemies/roster/plain_foes.hpp"
#include "game/game_state/game_state.hpp"
#include "game/player/player_record.hpp"

namespace game {

namespace {
void arm_rock_spawner(rock_spawner& s) { s.alarm[0] = engine::irandom_range(100, 200); }
}  // namespace

void rock_spawner::on_create() { arm_rock_spawner(*this); }

void rock_spawner::on_alarm(int n) {
    if (n != 0) return;
    // A drop that falls due in a pause waits for its end: left unarmed, the spawner would
    // drop nothing for the rest of the visit.
    if (global.game_paused) {
        alarm[0] = 1;
        return;
    }
    engine::instance_create_layer<effect_rock>(x + engine::irandom_range(-100, 100), y, effects_layer);
    arm_rock_spawner(*this);
}

void rock_spawner_pigman::on_step() {
    if (global.game_paused) return;
    if (life > 0) {
        life -= 1;
        global.cam_shake_life = 3;
        global.cam_yoffset = -80;
        if (life % 60 == 0) {
            const player_record* hero = room_hero();
            // The rock places itself over the hero; without one it falls where it is made.
            engine::instance_create_layer<effect_rock>(hero ? hero->x : x, hero ? hero->y - 400 : y, effects_layer);
        }
    }
    if (life <= 0) engine::instance_destroy(*this);
}

rock_spawner_pigman& start_pigman_rockfall(int layer) {
    if (rock_spawner_pigman* running = engine::instance_find<rock_spawner_pigman>()) {
        running->life = rock_spawner_pigman::full_life;
        return *running;
    }
    return *engine::rt().create<rock_spawner_pigman>(0, 0, layer);
}

void stalker_spawner::on_step() {
    const player_record* hero = room_hero();
    if (!hero || global.game_paused || !hero->grounded || !engine::place_meeting<player_record>(*this, x, y)) return;
    if (engine::irandom(200) != 0) return;
    const double sx = hero->x, sy = bbox_bottom() - 27;
    engine::instance_create_layer<effect_stalkerspawn>(sx, sy, effects_layer);
    engine::instance_create_layer<stalker>(sx, sy, "Instances_Enemies");
    if (engine::irandom(10) != 0) engine::instance_destroy(*this);
}

}  // namespace game
