#pragma once
// The two readable props of the Prezeton errand: the dead merchant's body and her cart. Reading
// either opens the sign box, and moves the village's story on the way the brothers' rows tell.
#include <string>

#include "game/camera_overlay/signs.hpp"

namespace game {

inline constexpr int spr_merchant_prezeton = 9600;
inline constexpr int spr_cart_prezeton = 9601;
inline constexpr int merchant_prezeton_frame = 11;   // the body lies still in this frame
inline constexpr double merchant_prezeton_reach = 32;
inline constexpr double cart_prezeton_reach = 16;

// The merchant's body: present while Kapendice's row is 0, 1 or 3. Read at 0 it moves her row
// to 2, at 1 to 4, both with page 50; at 3 it only shows its text.
class merchant_prezeton : public sign_parent {
public:
    REDCAPE_OBJECT(merchant_prezeton, sign_parent)
    merchant_prezeton() { sprite_index = spr_merchant_prezeton; }
    void on_create() override;
    void on_step() override;
    void on_draw() override;
};

// The merchant's cart: present while Eli's row is 1. Read then, it adds page 52, sends the
// village on to the hunt and brings the pack's leader into its den. It draws only its prompt:
// the cart itself is the room's art.
class cart_prezeton : public sign_parent {
public:
    REDCAPE_OBJECT(cart_prezeton, sign_parent)
    cart_prezeton() { sprite_index = spr_cart_prezeton; }
    void on_create() override;
    void on_step() override;
    void on_draw() override;
};

// The props' words from <data>/text/prezeton_props.json, read once per data folder; a file
// that cannot be read leaves a marked stand-in text and is reported once.
const std::string& prezeton_prop_text(const std::string& prop);
// The message of the last failed read, "" after a good one; reads first if needed.
const std::string& prezeton_prop_texts_error();

}  // namespace game
