#pragma once
// The NPC record: the fields of every talking story character. `npc_create` fills them from the
// character table; the NPC step, the NPC drawing, the dialogue box and the characters' own
// objects read and write them typed (`engine::instance_find<npc_record>()`). NPCs are not foes:
// no operation on every enemy reaches them. The body and combat fields carry the same names and
// meanings as the foe record's, so the motion shared with the foes' steps (enemies/body_motion.hpp)
// and the knight's step work on either. Depends only on the engine and the conversation row type.
#include <string>
#include <vector>

#include "engine/fields.hpp"
#include "engine/instance.hpp"
#include "engine/queries.hpp"
#include "game/npcs/npc_dialogue.hpp"

namespace game {

// `phase_location` row: the room the character stands in during that phase. An unfilled row
// holds `no_phase_room`, which matches no room (the file's 0 would name a real room).
inline constexpr int no_phase_room = -1;
struct npc_location_row {
    int room = no_phase_room;   // 0: room_id
    REDCAPE_ROW_FIELDS(room)
};
using npc_location_table = std::vector<npc_location_row>;

struct npc_record : engine::instance {
    REDCAPE_RECORD(engine::instance)

    // Identity and story (set by the parent's creation before the build).
    int my_npc_index = 0;                  // the character's row of `npc_grid`
    int npc_phase = 0;                     // its story phase; read once at creation
    bool show_prompt = false;              // the interact prompt is offered
    bool force_dialogue = false;           // a forced conversation start is due
    bool used_force = false;               // the forced start has been used (once per instance)

    // Body and combat: the NPC step and drawing work on these (numbers of `enemy_state` and
    // `enemy_behavior`).
    double my_health = 1;
    bool aggressive = false;               // from the hostile column after each conversation
    bool is_boss = false;
    int my_state = 0;
    int my_animation = -1;                 // the sprite being played
    std::string my_direction = "right";
    bool attack = false, hit = false, parried = false;
    bool aware = false;
    int steps_until_aware_max = 30;
    double steps_until_aware = 30;
    bool can_move = true, can_cancel = true, can_jump = false;
    bool has_jump = true;
    bool just_jumped = false;
    double h_speed = 0, v_speed = 0;
    double grv = 0.15;
    double max_speed = 2;
    bool grounded = true;
    int my_default = 0;
    int my_behavior = 0;
    bool return_to_default = true;
    double my_range = 10;
    int steps_until_attack_max = 20;
    int steps_until_attack = 20;
    double knockback = 0;
    int poise_max = 5;
    int poise = 5;
    int iframes = 0;
    int parry_health_max = 2;
    int parry_health = 2;
    int parried_duration = 0;
    int parried_duration_max = 80;
    bool roll_catch = false;
    bool hidden = false;
    bool can_block = false;
    double flash_alpha = 0;
    engine::colour flash_color = 16777215;   // white
    int flash_alarm = 1;
    bool has_pattern = false;
    bool stationary = false;
    double awareness_range = 200;
    bool can_teleport = false;
    bool coward = false;
    int combo_step = 0;                    // the tutorial father's swing
    int attacks_deflected = 0;             // the tutorial father's swings the hero deflected
    // The knight's foe: the class whose first instance he fights, or none.
    const engine::class_info* my_target = nullptr;

    // Talk.
    int write_journal = 0;                 // narrative page offered at each conversation start; 0 none
    int phase_sum = 10;                    // rows of both tables
    bool can_add_phase = false;            // the ended conversation advances the phase
    engine::colour text_color = 16777215;  // BGR shadow colour of its lines
    std::vector<int> text_sound;           // voice sounds, in the character's order
    int sound_sum = 0;                     // highest index of `text_sound` that may be picked
    npc_dialogue_table npc_dialogue;       // one row per phase
    npc_location_table phase_location;     // one row per phase

    REDCAPE_FIELDS(my_npc_index, npc_phase, show_prompt, force_dialogue, used_force, my_health, aggressive, is_boss,
                   my_state, my_animation, my_direction, attack, hit, parried, aware, steps_until_aware_max,
                   steps_until_aware, can_move, can_cancel, can_jump, has_jump, just_jumped, h_speed, v_speed, grv,
                   max_speed, grounded, my_default, my_behavior, return_to_default, my_range, steps_until_attack_max,
                   steps_until_attack, knockback, poise_max, poise, iframes, parry_health_max, parry_health,
                   parried_duration, parried_duration_max, roll_catch, hidden, can_block, flash_alpha, flash_color,
                   flash_alarm, has_pattern, stationary, awareness_range, can_teleport, coward, combo_step,
                   attacks_deflected,
                   write_journal, phase_sum, can_add_phase, text_color, text_sound, sound_sum, npc_dialogue,
                   phase_location)
};

// The first live character bound to row `id` of the table; null when none is in the room.
inline npc_record* npc_in_room(int id) {
    npc_record* out = nullptr;
    engine::for_each<npc_record>([&](npc_record& n) {
        if (!out && n.my_npc_index == id) out = &n;
    });
    return out;
}

}  // namespace game
