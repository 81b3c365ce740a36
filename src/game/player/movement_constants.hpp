#pragma once
// The numbers of the hero's step that bound where he can go: his step reads them, and the
// world's reachability proof derives its bounds from them, so the two never drift apart.
//
// They are one list, so that what is keyed on all of them (the proofs the room generator keeps
// between runs) cannot leave one out: each row is its type, its name, its value.
#define REDCAPE_MOTION_NUMBERS(X)                                                                       \
    X(double, jump_speed, 4.1)         /* a ground jump's take-off, px a frame upward */               \
    X(double, aerial_jump_speed, 7)    /* the aerial jump's */                                         \
    X(double, gravity, 0.15)           /* px a frame, added each frame */                              \
    X(double, slash_gravity, 0.1)      /* the same while he slashes in the air (either air swing) */   \
    X(double, plunge_gravity, 0.5)     /* the same through the plunge */                               \
    X(double, fall_cap, 7)             /* the fastest he falls */                                      \
    X(double, cling_slide, 1)          /* his fall down a wall face he clings to, px a frame */        \
    X(double, air_factor, 0.66)        /* his pace in the air, of the ground's */                      \
    X(double, run_speed, 4)            /* his top speed on the ground */                               \
    X(int, aerial_dash_steps, 20)      /* the aerial dash's frames */                                  \
    X(double, aerial_dash_pace, 4)     /* its pace, of his top speed */                                \
    X(double, aerial_dash_lift, 5)     /* its take-off, px a frame upward */                           \
    X(double, sword_dash_pace, 12)     /* px a frame through the sword dash's window */                \
    X(int, sword_dash_window, 3)       /* its frames: the strip's 4 to 6 at half speed */              \
    X(double, half_width, 10)          /* his box about his origin (the mask sprite): 20 wide, */      \
    X(double, body_height, 38)         /* 38 tall, */                                                  \
    X(double, feet_below_origin, 32)   /* the feet 32 px below it */

namespace game::motion {

#define REDCAPE_MOTION_NUMBER(type, name, value) inline constexpr type name = value;
REDCAPE_MOTION_NUMBERS(REDCAPE_MOTION_NUMBER)
#undef REDCAPE_MOTION_NUMBER

// Every number above, in the list's order.
#define REDCAPE_MOTION_LISTED(type, name, value) double(name),
inline constexpr double every_number[] = {REDCAPE_MOTION_NUMBERS(REDCAPE_MOTION_LISTED)};
#undef REDCAPE_MOTION_LISTED

// How high a take-off at `speed` lifts his feet, frame by frame as the step moves him: the
// take-off's frame moves him by its whole speed, and `fall` is added before each move after it.
constexpr double rise_of(double speed, double fall = gravity) {
    double v = -speed, y = 0;
    for (int t = 0; t < 600 && v < 0; ++t) {
        y += v;
        v += fall;
    }
    return -y;
}

}  // namespace game::motion
