#pragma once
// SDL's key and controller codes to the codes the game stores: Windows virtual-key numbers for
// keys, 32769..32784 for pad buttons. Plain ints here so the tables can be tested without SDL.
namespace engine::sdl {

// The virtual key of a key event, or 0 for a key the game has no code for. Letters follow the
// keyboard layout (the key that types "a" is 65); every other key goes by its position on a
// US keyboard, so punctuation keys keep one code whatever the layout.
int vk_from_sdl(int scancode, int keycode);

// The generic code a left/right modifier also holds (shift 16, control 17, alt 18), else 0.
int vk_generic_of(int vk);

// SDL_GameControllerButton to the game's button number, or 0 when the game has none for it.
int pad_button_from_sdl(int sdl_button);

// Triggers become shoulder buttons past a threshold; the gap keeps a resting finger from
// flickering the button.
// SDL's own names for its codes ("Keypad 1", "F3", "a", "dpup"), for tests and tools; -1 when
// SDL has no such name.
int sdl_scancode_named(const char* name);
int sdl_keycode_named(const char* name);
int sdl_pad_button_named(const char* name);

constexpr double trigger_press = 0.5, trigger_release = 0.4;

}  // namespace engine::sdl
