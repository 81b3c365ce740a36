#pragma once
// The heads-up display and the overlay's shared drawing habits: texts with a coloured shadow
// one pixel right and down, and the full-screen darkening. The draw functions the camera calls
// are declared in overlay_hooks.hpp; this header holds what the HUD, banners, death screen and
// warp menu share, and what tests check them against.
#include <string_view>

#include "engine/instance.hpp"

namespace game {

class camera;

// Sprite names of the overlay's pictures.
inline constexpr std::string_view sprite_swordbar = "swordbar";       // health: frame = health 0..3
inline constexpr std::string_view sprite_swordmana = "swordmana";     // mana notches: frame 0..5
inline constexpr std::string_view sprite_bossbar = "bossbar";
inline constexpr std::string_view sprite_bosshealth = "bosshealth";   // one width per health point
inline constexpr std::string_view sprite_area_names = "area_names";   // frame = area_id
inline constexpr std::string_view sprite_announcements = "announcements";  // frames 1..12
inline constexpr std::string_view sprite_luma_mask = "luma_mask";     // three masks
inline constexpr std::string_view sprite_luma_ramp = "luma_ramp";     // glow, fire
inline constexpr std::string_view sprite_pause_background = "pause_background";

// Shadow colours of overlay texts.
inline constexpr engine::colour shadow_navy = 0x800000;     // RGB 0, 0, 128
inline constexpr engine::colour shadow_orange = 0x40A0FF;   // RGB 255, 160, 64
inline constexpr engine::colour shadow_red = 0x0000FF;      // RGB 255, 0, 0
inline constexpr engine::colour highlight_yellow = 0x00FFFF;

// Draws `text` twice: in `shadow` at +1, +1, then in white, with the current font, alignment
// and alpha. A wrap width below 0 does not wrap. An empty text draws nothing.
// Night over the world, under the overlay: the night's backdrops and ground alone differ too
// little from the day's, so the whole picture is dimmed toward a deep blue.
inline constexpr engine::colour night_veil_colour = 0x280C08;   // RGB 8, 12, 40
inline constexpr double night_veil_alpha = 0.45;

void draw_shadowed_text(double x, double y, std::string_view text, engine::colour shadow, double sep = -1,
                        double wrap = -1);
// The full-screen black picture at `alpha` over the overlay (nothing at 0 or less).
void draw_black_screen(double alpha);
// A sprite of the manifest by name, or no_sprite.
int overlay_sprite(std::string_view name);

// The experience counter's one step toward `xp_bank` (of the frames `xp_life` lasts).
double xp_counter_step(double current, double bank);

}  // namespace game
