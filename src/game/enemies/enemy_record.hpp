#pragma once
// The enemy record: the fields of every enemy instance. `enemy_create` fills them from the
// kinds table; the steps, the damage handlers, the drops, the enemy animation step and the
// boss objects read and write them. Other subsystems include this header and reach enemies
// typed (`engine::for_each<enemy_record>(...)`); it depends only on the engine and on the
// conversation table's row type, which the NPCs share.
#include <string>
#include <vector>

#include "engine/fields.hpp"
#include "engine/instance.hpp"
#include "game/npcs/npc_dialogue.hpp"

namespace game {

// `my_index`: the kind, the key of the kinds table. 1 is the worm (its own code, no row);
// 17, 28 and 29 are unused and have no row either.
enum enemy_kind : int {
    kind_skeleton = 0,
    kind_worm = 1,
    kind_cultist_green = 2,
    kind_mage_black = 3,
    kind_gurmathen = 4,
    kind_croc = 5,
    kind_cultist_green_x = 6,
    kind_rogue_red = 7,
    kind_ogre = 8,
    kind_kobold = 9,
    kind_skullworm = 10,
    kind_minotaur = 11,
    kind_mage_blue = 12,
    kind_flereghan_slime = 13,
    kind_flereghan = 14,
    kind_wisp_earth = 15,
    kind_pigman = 16,
    kind_eyesor = 18,
    kind_stalker = 19,
    kind_magus = 20,
    kind_wraith = 21,
    kind_chandelier = 22,
    kind_necro = 23,
    kind_foogler = 24,
    kind_wisp_water = 25,
    kind_rogue_purple = 26,
    kind_cultist_grey = 27,
    kind_durz = 30,
    kind_wolf_brown = 31,
    kind_bounty_hunter = 32,
    kind_wolf_black = 33,
    kind_imp = 34,
    kind_ghoul = 35,
    kind_puppeteer = 36,
    kind_slug = 37,
    kind_zombie_green = 38,
    kind_deathblade = 39,
    kind_militia_blue = 40,
    kind_crossbow_blue = 41,
    kind_captain = 42,
    kind_golem_vanguard = 43,
    kind_golem_defender = 44,
    kind_satyr = 45,
    kind_wisp_air = 46,
    kind_wolfman = 47,
    kind_knight_red = 48,
    kind_beatler = 49,
    kind_dragon = 50,
    kind_kings_shadow = 51,
    kind_king = 52,
    kind_tanasvos = 53,
    kind_reaper = 54,
    kind_hunter = 55,
    kind_pituthax = 56,
    kind_mirror = 57,
    kind_froster = 58,
    kind_mage_red = 59,
    kind_mother = 60,
    kind_goblinaxe = 61,
    kind_goblinspear = 62,
    kind_goblinassassin = 63,
    kind_goblinshield = 64,
    enemy_kind_count = 65,
};

// `my_state`. The gaps (5 to 7, 10 to 19) are not enemy states.
enum enemy_state : int {
    enemy_idle = 0,
    enemy_walk = 1,
    enemy_attack = 2,
    enemy_hit = 3,
    enemy_dying = 4,
    enemy_rising = 8,
    enemy_falling = 9,
    enemy_parried = 20,
};

// `my_behavior` and `my_default`; written only by the enemy steps.
enum enemy_behavior : int {
    behavior_hold = 0,
    behavior_chase = 1,
    behavior_attack = 2,
    behavior_flee = 5,
};

// `xp` of a kind whose death gives no experience (the slime form of Flereghan, Tanasvos).
inline constexpr int xp_none = -1;

struct enemy_record : engine::instance {
    REDCAPE_RECORD(engine::instance)

    // Identity and kind.
    enemy_kind my_index = kind_skeleton;   // set by the object before `enemy_create`
    bool is_boss = false;                  // keeps awareness, watchdog, New Game+ through `damage_reduction`
    bool aggressive = true;                // may notice the hero at all; false keeps a talking boss passive
    enemy_state my_state = enemy_idle;
    int my_animation = -1;                 // animation (sprite number) being played; the draw step sets it
    std::string my_direction = "right";    // facing, "left" or "right"

    // Health, damage taken and defence.
    double my_health = 1;                  // fractional damage exists (spells)
    double my_health_max = 1;              // the health it was created with; healing caps at it
    double damage_reduction = 1;           // divisor of the damage of the sources that apply it
    bool undead = false;                   // the crown adds to sword damage
    int iframes = 0;                       // no damage while above 0
    bool hidden = false;                   // cannot be hit at all
    bool can_block = false;                // blocking: guarded handlers deal no damage

    // Stagger, suppression and parry.
    int poise_max = 1;                     // sword hits before a stagger
    int poise = 1;
    int parry_health_max = 1;              // sword hits before the hero's deflect can parry it
    int parry_health = 1;                  // may end at -1 (rage lowers it by 2)
    bool parried = false;                  // stunned by the hero's parry
    int parried_duration = 0;              // frames of the current stun so far
    int parried_duration_max = 80;
    double knockback = 0;                  // ±2 away from the hitter when staggered
    double flash_alpha = 0;                // suppression flash strength, 0..1
    engine::colour flash_color = 16777215; // white; the draw step resets it after drawing
    int flash_alarm = 1;                   // frames to the next flash

    // Movement and physics.
    double h_speed = 0, v_speed = 0;
    double grv = 0.15;                     // gravity per frame of the ground steps
    double max_speed = 1;                  // walking or hovering speed
    bool grounded = true;
    bool can_move = true, can_cancel = true, can_jump = false;
    bool has_jump = false;                 // jumps gaps and walls; uses rising and falling
    bool just_jumped = false;              // its own jump has not landed yet
    bool stationary = false;               // never walks
    bool coward = false;                   // flees instead of closing in
    bool can_teleport = false;             // a blocked way switches it to its teleport pattern
    double origin_x = 0, origin_y = 0;     // the position at creation
    enemy_behavior my_behavior = behavior_hold;
    enemy_behavior my_default = behavior_hold;  // the behaviour while unaware
    bool return_to_default = true;         // kept true by the steps while unaware

    // Awareness.
    bool aware = false;
    double awareness_range = 200;          // half the side of the square it notices in
    int steps_until_aware_max = 20;        // frames of uninterrupted sight to notice the hero
    double steps_until_aware = 20;         // counts down by 1 in sight; forgetting adds 0.1 a frame
    bool sixth_sense = false;              // stays aware through the hero's ethereal ride

    // Attack timing and patterns.
    double my_range = 25;                  // attack distance; per-pattern kinds get it from the step
    int steps_until_attack_max = 30;       // delay before each attack; may go negative in New Game+
    int steps_until_attack = 30;
    bool attack = false, hit = false;      // attacking; staggered
    bool roll_catch = false;               // started against a dodging or airborne hero
    bool has_pattern = false;              // several attack patterns
    int pattern_sum = 0;                   // patterns drawn from 1 to this
    int pattern = 0;                       // the pattern to play next
    int steps_till_pattern = 0;            // frames to the next pattern draw
    int combo_step = 0;                    // step inside a multi-part attack

    // Rewards.
    int xp = xp_none;                      // experience at death; xp_none gives none
    int manadrops = 0;                     // mana orbs at death

    // Boss and kind-specific.
    int death_sequence = 0;                // a boss's drawn-out death, 400 frames
    int debug_timer = 200;                 // an aware boss's stuck-state watchdog
    int shield_duration = 0;               // a caster's magic shield time left
    engine::handle<engine::instance> shield_instance;  // that shield; the caster itself until it casts one
    int save_from_thunder = 60;            // the captain: frames left before its storm bolts strike
    int lackeys = 0;                       // the Puppeteer: its lackey mages still standing
    int steps_till_levitate = 0;           // the Puppeteer: frames until it levitates again
    bool levitated = false;                // the Puppeteer: its levitation is up
    int illusion_duration = 0;             // the blue and red mages' illusion copies
    int invisibility_steps = 0;            // bounty hunter, Deathblade, the King's Shadow
    int charge_steps = 0;                  // timer of the charge attacks
    std::string dodge_dir = "right";       // Gurmathen: the side its dodge runs to, "left" or "right"
    bool can_charge = false;               // the wolfman's charge is available
    bool flying = false;                   // the dragon's air form
    bool is_final = false;                 // the last golem of the pair to fall
    bool yielded_final = false;            // a golem that fell first or made the other last: never last itself
    int part_aftershock_left = -1;         // the slamming bosses' own particle types; -1 while none exist
    int part_aftershock_right = -1;
    int part_charge = -1;                  // the captain's own spark type; -1 while none exists
    int death_step = 0;                    // the King's death stage
    bool death_entered = false;            // the mirror: its death began (its death animation is also its idle)
    bool transforming = false;             // the King's transformation
    int dashes = 0;                        // the mirror duel: dash count
    int slide_ability = 0;                 // the mirror duel: roll cooldown
    int random_jump = 0;                   // the mirror duel: frames to its next hop
    int random_coward = 0;                 // the mirror duel: frames to its next retreat
    int random_crouch = 0;                 // the mirror duel: frames to its next crouch
    bool is_npc = false;                   // its death hands it to its defeat conversation
    // An ally's foe (the knight's stalker): the class whose first instance it fights, or none. A
    // class, not a value, so it is set in code and not by name like the fields listed below.
    const engine::class_info* my_target = nullptr;

    // Set by the objects rather than the kinds table.
    int phase = 0;                         // a boss's fight phase (1 to 4); the pattern pools read it
    bool is_alpha = false;                 // room-set on the kobold family; a dying alpha kobold routs the pack
    int my_music = -1;                     // a boss's music (sound number); its death fades it

    // Talking bosses (the story fields are set before `enemy_create`).
    int my_npc_index = 0;                  // its row of `npc_grid`
    int npc_phase = 0;                     // its story phase
    bool show_prompt = false;              // the talk prompt is offered
    bool force_dialogue = false;           // a forced conversation start is due
    bool used_force = false;               // the forced start has been used (once per instance)
    int write_journal = 0;                 // narrative page added when a conversation starts; 0 none
    int phase_sum = 0;                     // rows of `npc_dialogue` (10 for a talking boss)
    bool can_add_phase = false;            // the ended conversation advances the phase
    engine::colour text_color = 16777215;  // BGR shadow colour of its lines
    std::vector<int> text_sound;           // voice: sound numbers, one per typed character
    int sound_sum = 0;                     // highest index of `text_sound` that may be picked
    npc_dialogue_table npc_dialogue;       // one row per story phase; empty for other kinds

    REDCAPE_FIELDS(my_index, is_boss, aggressive, my_state, my_animation, my_direction, my_health, my_health_max,
                   damage_reduction, undead, iframes, hidden, can_block, poise_max, poise, parry_health_max,
                   parry_health, parried, parried_duration, parried_duration_max, knockback, flash_alpha,
                   flash_color, flash_alarm, h_speed, v_speed, grv, max_speed, grounded, can_move, can_cancel,
                   can_jump, has_jump, just_jumped, stationary, coward, can_teleport, origin_x, origin_y,
                   my_behavior, my_default, return_to_default, aware, awareness_range, steps_until_aware_max,
                   steps_until_aware, sixth_sense, my_range, steps_until_attack_max, steps_until_attack, attack,
                   hit, roll_catch, has_pattern, pattern_sum, pattern, steps_till_pattern, combo_step, xp,
                   manadrops, death_sequence, debug_timer, shield_duration, shield_instance, save_from_thunder,
                   lackeys, steps_till_levitate, levitated,
                   illusion_duration, invisibility_steps, charge_steps, dodge_dir, can_charge, flying, is_final,
                   yielded_final, part_aftershock_left, part_aftershock_right, part_charge, death_step, death_entered,
                   transforming, dashes, slide_ability, random_jump, random_coward, random_crouch, is_npc, phase,
                   is_alpha, my_music, my_npc_index, npc_phase, show_prompt, force_dialogue, used_force,
                   write_journal, phase_sum, can_add_phase, text_color, text_sound, sound_sum, npc_dialogue)
};

// The first live foe of a kind, or null: how effects and foes find the bosses they answer to.
enemy_record* first_enemy_of_kind(enemy_kind kind);

// The worm's reduced record under `enemy_aerial`: only what its two damage handlers and its
// own code use (it has no parry meter, blocking or aggression).
struct enemy_aerial_record : engine::instance {
    REDCAPE_RECORD(engine::instance)
    enemy_kind my_index = kind_worm;
    double my_health = 1;
    int iframes = 0;
    bool hidden = false;                   // true after being hit: it ducks away
    bool hit = false;
    bool aware = false;
    int poise = 1;
    enemy_state my_state = enemy_idle;
    REDCAPE_FIELDS(my_index, my_health, iframes, hidden, hit, aware, poise, my_state)
};

}  // namespace game
