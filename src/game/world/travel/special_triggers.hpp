#pragma once
// The triggers that are more than a row: doors with a condition or an extra effect, triggers
// that choose their target by story state, the Pedlar's Pass resets and the ending's triggers.
// Each class is named as its trigger.
#include "game/world/travel/triggers.hpp"

namespace game {

struct player_record;

// ---- doors ----

// Opens the palace shortcut for good before the hand-over.
class mc_am_10_6 : public trigger_door {
public:
    REDCAPE_OBJECT(mc_am_10_6, trigger_door)

protected:
    void act() override;
};

// Closed while a boss fight runs; shows itself.
class mc_f_4_5 : public trigger_door {
public:
    REDCAPE_OBJECT(mc_f_4_5, trigger_door)

protected:
    bool prompt_allowed() override;
    double prompt_rise() const override { return 72; }
    void draw_own_image() override;
};

// A door that a gate row shows: it reads the row two frames after its creation, once.
class gate_door : public trigger_door {
public:
    REDCAPE_OBJECT(gate_door, trigger_door)
    bool is_visible = false;
    REDCAPE_FIELDS(is_visible)
    void on_create() override;
    void on_alarm(int n) override;
    void on_step() override;

protected:
    virtual int gate_row() const { return -1; }
    double prompt_rise() const override { return 72; }
    void draw_own_image() override;
};
class mc_pr_5_7 : public gate_door {
public:
    REDCAPE_OBJECT(mc_pr_5_7, gate_door)

protected:
    int gate_row() const override;
};
class mc_pr_5_8 : public gate_door {
public:
    REDCAPE_OBJECT(mc_pr_5_8, gate_door)

protected:
    int gate_row() const override;
};

// The house door; once the last foe of the story is gone it becomes the lay-to-rest spot.
class mc_nv_5_4 : public trigger_door {
public:
    REDCAPE_OBJECT(mc_nv_5_4, trigger_door)
    void on_create() override;
};
inline constexpr double final_rest_x = 736, final_rest_y = 296;

// ---- triggers on contact ----

// Touched by the hero in a frame: `fire` runs with him, after the collision phase.
class special_touch : public map_trigger {
public:
    REDCAPE_OBJECT(special_touch, map_trigger)
    void on_end_step() override;

protected:
    bool needs_row() const override { return false; }
    virtual void fire(player_record& hero) {}
};

// The two-way Pedlar's Pass triggers: the normal room before the change, its rain version after.
class pedlar_two_way : public special_touch {
public:
    REDCAPE_OBJECT(pedlar_two_way, special_touch)

protected:
    struct route {
        int normal, rain;
        double x, y;
    };
    virtual route way() const { return {}; }
    void fire(player_record& hero) override;
};
#define REDCAPE_PEDLAR_TRIGGER(cls)                                    \
    class cls : public pedlar_two_way {                                \
    public:                                                            \
        REDCAPE_OBJECT(cls, pedlar_two_way)                            \
                                                                       \
    protected:                                                         \
        route way() const override;                                    \
    };
REDCAPE_PEDLAR_TRIGGER(mc_pp_2_3)
REDCAPE_PEDLAR_TRIGGER(mc_pp_3_4_u)
REDCAPE_PEDLAR_TRIGGER(mc_pp_3_4_d)
REDCAPE_PEDLAR_TRIGGER(mc_pp_4_3_u)
REDCAPE_PEDLAR_TRIGGER(mc_pp_4_3_d)
REDCAPE_PEDLAR_TRIGGER(mc_pp_5_4)
#undef REDCAPE_PEDLAR_TRIGGER

// Into room 5 of the pass: the Pigman's version while he lives, the other after; the rain
// version after the change.
class mc_pp_4_5 : public special_touch {
public:
    REDCAPE_OBJECT(mc_pp_4_5, special_touch)
    static int target();

protected:
    void fire(player_record& hero) override;
};

// The fall from the Hollow Mountains: through the narration room until the fall is told.
class mc_hollows_9_sb_0 : public special_touch {
public:
    REDCAPE_OBJECT(mc_hollows_9_sb_0, special_touch)
    static constexpr double arrival_x = 820, arrival_y = 500;

protected:
    void fire(player_record& hero) override;
};

// Goblin Mountain: the sixth room once the Tempest has spoken, else the fifth.
class mc_gm_4_5_6 : public special_touch {
public:
    REDCAPE_OBJECT(mc_gm_4_5_6, special_touch)

protected:
    void fire(player_record& hero) override;
};

// The Pedlar's Pass resets: the rain story, whose end changes the room; they fire once.
class pedlar_reset : public special_touch {
public:
    REDCAPE_OBJECT(pedlar_reset, special_touch)

protected:
    virtual double arrival_y() const { return 0; }
    void fire(player_record& hero) override;
};
class mc_pp_5_reset_up : public pedlar_reset {
public:
    REDCAPE_OBJECT(mc_pp_5_reset_up, pedlar_reset)

protected:
    double arrival_y() const override { return 459; }
};
class mc_pp_5_reset_down : public pedlar_reset {
public:
    REDCAPE_OBJECT(mc_pp_5_reset_down, pedlar_reset)

protected:
    double arrival_y() const override { return 747; }
};
inline constexpr double pedlar_reset_x = 2240;

// The ending from the caverns, at the ending room's default spawn.
class mc_ac_5_outro : public special_touch {
public:
    REDCAPE_OBJECT(mc_ac_5_outro, special_touch)

protected:
    void fire(player_record& hero) override;
};

// The ending without a fade: the room changes at the end of this frame.
class mc_outro : public special_touch {
public:
    REDCAPE_OBJECT(mc_outro, special_touch)

protected:
    void fire(player_record& hero) override;
};

}  // namespace game
