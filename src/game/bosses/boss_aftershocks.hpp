#pragma once
// The two aftershock particle types a slamming boss owns for its life: made at its creation,
// freed at its removal, and emitted by its attacks from the foe fields that hold them.
namespace game {

class boss_frame;

// Makes both types and sets `have_particles`.
void make_aftershocks(boss_frame& b);
// Frees both when it made them; true if it did.
bool free_aftershocks(boss_frame& b);

}  // namespace game
