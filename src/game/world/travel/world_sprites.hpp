#pragma once
// The sprites of the world's own objects, by number; data/sprites.json holds them. A placed
// object takes its size from its map rectangle against the sprite's size, so every class that
// is sized in the map editor has one.
namespace game::world_sprite {

inline constexpr int trigger = 5001;          // 32 x 32, origin at the corner: touch triggers
inline constexpr int door = 5002;             // 32 x 64, origin at the corner: doors
inline constexpr int checkpoint = 5003;       // 48 x 64, origin at the centre, 29 frames
inline constexpr int camp = 5004;             // 48 x 24, origin at the bottom centre
inline constexpr int camp_invisible = 5005;   // 48 x 24, as the camp, never drawn
inline constexpr int tower = 5006;            // 32 x 64, origin at the bottom centre
inline constexpr int final_rest = 5007;       // 48 x 64, origin at the centre

}  // namespace game::world_sprite
