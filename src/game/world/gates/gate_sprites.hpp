#pragma once
// The sprites of the gates, doors, levers and arena walls, by number; data/sprites.json holds
// them. Gates, doors and walls stand on their origin at the bottom centre, so a mirrored arch
// stays where it was placed; the illusory walls are sized in the map editor from the corner.
namespace game::gate_sprite {

inline constexpr int sealed_gate = 6200;     // 64 x 128, the closed arch
inline constexpr int gate_front = 6201;      // 64 x 128, the open arch's front half, no mask
inline constexpr int gate_back = 6202;       // 64 x 128, its back half, no mask
inline constexpr int rubble = 6203;          // 96 x 96
inline constexpr int barrier = 6204;         // 32 x 128, never drawn
inline constexpr int portcullis = 6205;      // 64 x 128
inline constexpr int illusory_wall = 6206;   // 32 x 32 from the corner, never drawn
inline constexpr int candle = 6207;          // 16 x 32, unlit
inline constexpr int torch_3 = 6208;         // 16 x 32, 4 frames: the lit candle
inline constexpr int gate_door = 6209;       // 64 x 64
inline constexpr int dungeon_gate = 6210;    // 64 x 96
inline constexpr int rope = 6211;            // 32 x 64 around its origin, never drawn
inline constexpr int vortex = 6212;          // 96 x 96, 9 frames
inline constexpr int forcewall = 6213;       // 32 x 128, 9 frames
inline constexpr int mirrorwall = 6214;      // 32 x 128, 9 frames
inline constexpr int gankwall = 6215;        // 32 x 128, 6 frames
inline constexpr int lever = 6216;           // 32 x 32, 3 frames

}  // namespace game::gate_sprite
