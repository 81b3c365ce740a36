#pragma once
// Readable signs and what else opens the sign box in the world: `sign_parent` with its plain
// signs, the father's note, his grave and the old oak's resin, the father's tutorial pop-ups
// and the map pickup. Props of other subsystems that read like signs derive from `sign_parent`.
#include <string>

#include "engine/fields.hpp"
#include "engine/instance.hpp"

namespace game {

struct player_record;

inline constexpr int spr_sign = 3502;          // frame 0 a sign board, frame 1 the father's note
inline constexpr int spr_sign_grave = 3503;
inline constexpr int spr_sign_resin = 3504;
inline constexpr int spr_map_pickup = 3505;
inline constexpr double sign_reach = 32;        // prompt distance, box to box
inline constexpr double sign_prompt_rise = 48;  // the prompt glyph above the sign

class sign_parent : public engine::instance {
public:
    REDCAPE_OBJECT(sign_parent, engine::instance)
    bool show_prompt = false;
    int s1 = -1, s2 = -1, s3 = -1, s4 = -1;   // prompt glyphs the box shows; -1 none
    double scale = 1;                          // 2 for a sign that names controls
    std::string my_string;
    REDCAPE_FIELDS(show_prompt, s1, s2, s3, s4, scale, my_string)

    sign_parent() {
        sprite_index = spr_sign;
        image_speed = 0;
    }
    void on_step() override;
    void on_draw() override;

protected:
    // The hero within reach of this sign's box, or null.
    player_record* hero_in_reach() const;
    // The text and up to four glyphs; a sign naming a control shows it at twice its size.
    void set_text(std::string text, int g1 = -1, int g2 = -1, int g3 = -1, int g4 = -1);
    void open_box() const;
};

// The plain signs: only their text and glyphs, chosen at creation for the device connected then.
#define REDCAPE_PLAIN_SIGN(name)                         \
    class name : public sign_parent {                    \
    public:                                              \
        REDCAPE_OBJECT(name, sign_parent)                \
        void on_create() override;                       \
    };
REDCAPE_PLAIN_SIGN(sign_tut_move)
REDCAPE_PLAIN_SIGN(sign_tut_jump)
REDCAPE_PLAIN_SIGN(sign_tut_dodge)
REDCAPE_PLAIN_SIGN(sign_tut_clip)
REDCAPE_PLAIN_SIGN(sign_tut_combat)
REDCAPE_PLAIN_SIGN(sign_tut_up_attack)
REDCAPE_PLAIN_SIGN(sign_tut_plunge)
REDCAPE_PLAIN_SIGN(sign_tut_dash)
REDCAPE_PLAIN_SIGN(sign_tut_suppress)
REDCAPE_PLAIN_SIGN(sign_tut_guard)
REDCAPE_PLAIN_SIGN(sign_tut_static)
REDCAPE_PLAIN_SIGN(sign_tut_mother_blessing)
REDCAPE_PLAIN_SIGN(sign_tut_recalls)
REDCAPE_PLAIN_SIGN(sign_tut_binds)
REDCAPE_PLAIN_SIGN(sign_tut_camps)
REDCAPE_PLAIN_SIGN(sign_lore_hollows_1)
REDCAPE_PLAIN_SIGN(sign_lore_hollows_2)
REDCAPE_PLAIN_SIGN(sign_lore_hollows_3)
#undef REDCAPE_PLAIN_SIGN

// The father's note: its text follows the tutorial's phase; it cannot be read from below.
class sign_father_0 : public sign_parent {
public:
    REDCAPE_OBJECT(sign_father_0, sign_parent)
    sign_father_0() { image_index = 1; }
    void on_create() override;
    void on_step() override;
};

// The father's grave: read once, it tells the story of his sword.
class sign_grave : public sign_parent {
public:
    REDCAPE_OBJECT(sign_grave, sign_parent)
    sign_grave() { sprite_index = spr_sign_grave; }
    void on_step() override;
};

// The old oak's resin: it grants the wall cling and tells the oak's story.
class sign_resin : public sign_parent {
public:
    REDCAPE_OBJECT(sign_resin, sign_parent)
    sign_resin() { sprite_index = spr_sign_resin; }
    void on_step() override;
};

// The father's tutorial pop-ups: each opens the box at its creation and goes at the next
// interact press in play.
class pop_parent : public sign_parent {
public:
    REDCAPE_OBJECT(pop_parent, sign_parent)
    pop_parent() { visible = true; sprite_index = -1; }
    void on_step() override {}
    void on_draw() override;

protected:
    void pop(std::string text, int control);
};
#define REDCAPE_POP_UP(name)                             \
    class name : public pop_parent {                     \
    public:                                              \
        REDCAPE_OBJECT(name, pop_parent)                 \
        void on_create() override;                       \
    };
REDCAPE_POP_UP(pop_spam)
REDCAPE_POP_UP(pop_deflect)
REDCAPE_POP_UP(pop_suppress)
REDCAPE_POP_UP(pop_parry)
#undef REDCAPE_POP_UP

// The map of the Great Woods: it lies in the world while the goblin merchant's phase is 3 to
// 5 and the map is not held, bobbing up and down.
class map : public engine::instance {
public:
    REDCAPE_OBJECT(map, engine::instance)
    bool show_prompt = false;
    int float_steps = 0;           // vertical speed in hundredths of a px per step
    int float_direction = -1;      // -1 falling toward -0.3, +1 rising toward 0.3
    std::string my_string;
    REDCAPE_FIELDS(show_prompt, float_steps, float_direction, my_string)

    map() {
        sprite_index = spr_map_pickup;
        image_speed = 0;
    }
    void on_create() override;
    void on_step() override;
    void on_draw() override;
};

}  // namespace game
