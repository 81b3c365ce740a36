#pragma once
// The hero: the one `player` in a playable room. His fields are in his record
// (player_record.hpp), which other subsystems read and write typed. His step reads the
// controls, moves him and chooses his state (player_input, player_movement, player_ledges,
// player_actions, player_states, player_death); his draw step plays the state's animation
// (player_draw).
#include <string>

#include "game/enemies/effects/block_memory.hpp"
#include "game/player/player_record.hpp"

namespace game {

// The hero's collision mask: every animation shares its box, so his box never changes with
// the picture. 20 by 38 px; the origin lies 6 px below the top and 32 px above the feet, so
// that the box moved down until the origin is 16 px below the feet clears any thin floor.
inline constexpr int spr_player_mask = 116;

// Names of the hero's sounds in the sound manifest. Missing sounds are simply not played.
inline constexpr const char* snd_water_splash = "water_splash";
inline constexpr const char* snd_recall_fire = "recall_fire";
inline constexpr const char* snd_hero_voice_0 = "hero_voice_0";
inline constexpr const char* snd_hero_voice_1 = "hero_voice_1";

class player : public player_record {
public:
    REDCAPE_OBJECT(player, actor)

    player();
    void on_create() override;
    void on_alarm(int n) override;
    void on_step() override;
    void on_end_step() override;
    void on_draw() override;
    // The damage model: one handler per class of harmful thing (player_damage.hpp).
    static void collisions(engine::collision_table<player>& t);
    template <class Blow>
    void hit_by(Blow& blow);
    block_memory blocked;   // the blows he has blocked, each shown once
};

// Creation: fills the record from the game state's carried values, the abilities table and
// the controls table. The creation handler runs it, then `player_make_camera`.
void player_create(player& p);
// Creates the room's camera at the hero when the camera class exists and no camera does.
void player_make_camera(player& p);
// Copies every binding (creation) or the rebindable ones (the pause book's reload, alarm 0).
void player_copy_bindings(player& p);
void player_reload_bindings(player& p);

// The step, in its order: input (1-3), movement (4-19), ledges (20-21), actions (22-27),
// states, timers and resources (28-34), death (35). Only the death rule runs while paused.
void player_step(player& p);
void player_read_directions(player& p);                // 2
void player_read_buttons(player& p);                   // 3
void player_move_and_collide(player& p);               // 4-19
void player_ledge_rules(player& p);                    // 20-21
void player_action_requests(player& p);                // 22-27
void player_states_and_resources(player& p);           // 28-34
void player_choose_state(player& p);                   // 34
void player_death_rule(player& p);                     // 35

// End step, every frame: wall push-out, `realwall` stop, dialogue freeze, mana cap.
void player_end_step(player& p);

// The draw step: the state's animation and the frame rules of movement, maneuvers, ledges,
// held poses, the swings and their blows, the guard and parry, and the recall cast.
void player_draw(player& p);

// The focus and zoom codes that choosing a state gives the camera.
struct state_framing {
    int focus;
    int zoom;
};
state_framing player_state_framing(player_state s);

// The death screen's sentence, drawn anew (the generator reseeded) by each camera at creation.
std::string generate_death_text();

}  // namespace game
