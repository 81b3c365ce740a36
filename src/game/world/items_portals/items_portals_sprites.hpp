#pragma once
// The sprites of the key items, portals and sensors, by number; data/sprites.json holds them.
namespace game::items_portals_sprite {

inline constexpr int crown = 6400;               // 24 x 24, origin at the centre
inline constexpr int cowl = 6401;
inline constexpr int dungeon_key = 6402;
inline constexpr int valley_key = 6403;
inline constexpr int portal_key = 6404;
inline constexpr int ancient_portal = 6410;      // 64 x 96, origin at the bottom centre
inline constexpr int last_portal = 6411;         // 29 frames: opening 0-9, loop 9-19, closing to 28
inline constexpr int rift = 6412;                // 10 frames: opening 0-5, loop 5-9
inline constexpr int sensor_resin = 6420;        // 32 x 32, origin at the corner, sized in the room
inline constexpr int sensor_roll_intro = 6421;

}  // namespace game::items_portals_sprite
