#pragma once
// What the equipped recall does at the sixth frame of the cast.
namespace game {

class player;

// The lasting powers' timers on the hero (a new cast restarts a running power).
inline constexpr int recall_fire_length = 1000;
inline constexpr int recall_lightning_length = 800;
inline constexpr int recall_vortex_length = 600;
inline constexpr int recall_shield_length = 600;
inline constexpr int recall_magic_sword_length = 500;
inline constexpr int recall_clone_length = 600;
inline constexpr int recall_swords_length = 600;

// The equipped recall (`player_recall`) takes effect. The cast empties the mana afterwards.
void player_recall_take_effect(player& p);

}  // namespace game
