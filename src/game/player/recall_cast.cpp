// The recalls' effect at the moment of the cast: the lasting powers start their timers on the
// hero, each recall shows itself, and the grips and heads go to the foes around him.
#include <cmath>

#include "engine/queries.hpp"
#include "engine/random.hpp"
#include "engine/runtime.hpp"
#include "game/enemies/effects/shields.hpp"
#include "game/enemies/enemy_record.hpp"
#include "game/game_state/game_state.hpp"
#include "game/player/effects.hpp"
#include "game/player/player.hpp"
#include "game/player/player_fx.hpp"
#include "game/player/recall_cast.hpp"
#include "game/player/recall_effects.hpp"
#include "game/player/recall_powers.hpp"
#include "game/world/room_controller/particles.hpp"

namespace game {
namespace {

// A hand under each grounded foe within reach, which stops it at once.
void hands_of_doom_grip(const player& p) {
    engine::for_each<enemy_record>([&](enemy_record& e) {
        // The gap is taken between the two boxes, not their centres, and a foe at exactly
        // recall_reach is still gripped. Airborne foes are passed over, since the hand is placed
        // at the bottom of the foe's box.
        if (!e.grounded || recall_gap(p, e) > recall_reach) return;
        // Stops the foe in the step of the cast; after that the hand holds it from its own step
        // for as long as their boxes overlap.
        e.h_speed = 0;
        engine::instance_create_layer<effect_recall_hands>(e.x, e.bbox_bottom(), effects_layer);
    });
}

void dragons_embrace_heads(const player& p) {
    engine::for_each<enemy_record>([&](enemy_record& e) {
        if (recall_gap(p, e) > recall_reach) return;
        // Without my_target a head plays its frames where it was made and bites nothing, so the
        // link is set as soon as there is a head to hold it.
        if (auto* head = engine::instance_create_layer<effect_recall_dragonhead>(e.x, e.y, effects_layer))
            head->my_target = &e;
    });
}

}  // namespace

void player_recall_take_effect(player& p) {
    switch (global.player_recall) {
    case mothers_blessing:
        engine::instance_create_layer<effect_recall_heal>(p.x, p.y, effects_layer);
        break;
    case hands_of_doom:
        hands_of_doom_grip(p);
        break;
    case demons_inferno:
        engine::instance_create_layer<effect_light_player>(p.x, p.y, effects_layer);
        // run_demons_inferno stops this sound once the counter set below has run down to 0.
        player_sound(snd_recall_fire, 6, 1, false, true);
        p.recall_fire_steps = recall_fire_length;
        break;
    case thunders_call:
        // The bolt stands 8 px to the side away from his image_xscale: at x 100 a positive scale
        // puts it at 92, a negative one at 108.
        engine::instance_create_layer<effect_recall_lightning_player>(p.image_xscale > 0 ? p.x - 8 : p.x + 8,
                                                                      p.y - 28, effects_layer);
        global.thunder = true;
        p.recall_lightning_steps = recall_lightning_length;
        break;
    case ethereal_ride:
        engine::instance_create_layer<effect_recall_vortex>(p.x, p.y, effects_layer);
        p.recall_vortex_steps = recall_vortex_length;
        break;
    case dragons_embrace:
        dragons_embrace_heads(p);
        break;
    case magic_shield:
        // The bubble's life and the hero's shield_duration start from the same length, so the two
        // counts must be changed together.
        if (auto* s = engine::instance_create_layer<effect_magic_shield>(p.x, p.y, effects_layer)) {
            s->life = recall_shield_length;
            s->my_parent = &p;
        }
        p.shield_duration = recall_shield_length;
        break;
    case magic_sword:
        player_sound("magic_woosh_0", 6, 1, false);
        emit_mana_sparks(p.bbox(), 100);
        // This counter is run down by timers in player_states.cpp, not by player_recall_powers.
        p.magic_charge_steps = recall_magic_sword_length;
        break;
    case shadow_image:
        engine::instance_create_layer<effect_stalkerspawn>(p.x, p.y, effects_layer);
        p.recall_clone_steps = recall_clone_length;
        break;
    case rain_swords:
        p.recall_swords_steps = recall_swords_length;
        break;
    default:
        break;
    }
}

}  // namespace game
