#pragma once
// The figures of the prologue cutscenes: the still father, the procession of hunters and
// assassins that the prologue camera sets walking, and the dragon that crosses the first room
// once its story is told. None reads input, tests the pause or talks.
#include "engine/fields.hpp"
#include "game/world/traps_props/actor.hpp"

namespace game {

class c_father : public engine::instance {
public:
    REDCAPE_OBJECT(c_father, engine::instance)
    int my_animation = 0;
    REDCAPE_FIELDS(my_animation)
    void on_create() override;
};

// A figure of the procession: idle until activated, then it walks right and, past the end of
// the road, leaves; one time in two a fresh figure of its kind sets out from its start.
class procession_figure : public actor {
public:
    REDCAPE_OBJECT(procession_figure, actor)
    double origin_x = 0, origin_y = 0;
    REDCAPE_FIELDS(origin_x, origin_y)
    void on_create() override;
    void on_step() override;
};

class c_hunter : public procession_figure {
public:
    REDCAPE_OBJECT(c_hunter, procession_figure)
    c_hunter();
};

class c_assassin : public procession_figure {
public:
    REDCAPE_OBJECT(c_assassin, procession_figure)
    c_assassin();
};

class c_dragon : public engine::instance {
public:
    REDCAPE_OBJECT(c_dragon, engine::instance)
    c_dragon();
    void on_create() override;
    void on_step() override;
};

inline constexpr int father_idle_animation = 591;
inline constexpr double procession_speed = 2;
inline constexpr double procession_end_x = 2300;
inline constexpr double dragon_speed = 4;
inline constexpr int procession_start_frames = 6;   // a figure starts on frame 0 to 5

}  // namespace game
