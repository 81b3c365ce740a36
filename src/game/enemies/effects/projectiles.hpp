#pragma once
// The foes' projectiles: bolts, knives, shuriken, spells and skulls that fly, fall or drift
// on their own once thrown, and the fire bow that looses the fire arrow. The hero's handlers
// apply what a touch does to him; these classes only move, count down and end themselves.
// A creator makes one and then sets `my_parent`, `my_damage` and its heading field.
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "engine/fields.hpp"
#include "engine/instance.hpp"
#include "game/player/effects.hpp"

namespace game {

class wall;

// Sprite numbers in data/sprites.json.
inline constexpr int spr_effect_fire_bolt_h = 7600;
inline constexpr int spr_effect_fire_bolt_homing = 7601;
inline constexpr int spr_effect_fire_bolt_v = 7602;
inline constexpr int spr_effect_lightning_bolt = 7603;
inline constexpr int spr_effect_bolt = 7604;
inline constexpr int spr_effect_goblinspear = 7605;
inline constexpr int spr_effect_throwing_knife = 7606;
inline constexpr int spr_effect_shuriken_h = 7607;
inline constexpr int spr_effect_shuriken_v = 7608;
inline constexpr int spr_effect_shadowbolt = 7609;
inline constexpr int spr_effect_water_bolt = 7610;
inline constexpr int spr_effect_earth_bolt = 7611;
inline constexpr int spr_effect_air_bolt = 7612;
inline constexpr int spr_effect_imp_missile = 7613;
inline constexpr int spr_effect_skull_diag_green = 7614;
inline constexpr int spr_effect_firearrow = 7615;
inline constexpr int spr_effect_puppetball = 7616;
inline constexpr int spr_effect_firebow = 7617;

// ---- the projectile table ---------------------------------------------------------------
enum class projectile_kind : int {
    fire_bolt_h,
    fire_bolt_homing,
    fire_bolt_v,
    lightning_bolt,
    bolt,
    goblinspear,
    throwing_knife,
    shuriken_h,
    shuriken_v,
    shadowbolt,
    water_bolt,
    earth_bolt,
    air_bolt,
    imp_missile,
    skull_diag_green,
    firearrow,
    puppetball,
    count
};

// How the sprite shows the heading: turned to it, mirrored for a heading of 180, facing
// right only for a heading of 0, or mirrored by the sign of `speed_factor`.
enum class projectile_facing : int { rotate, mirror_180, right_when_0, by_factor };
// The check for a twin at creation: none, another one covering the origin, or any overlap.
enum class twin_check : int { none, origin, mask };
// The creation sound, by role.
enum class projectile_sound : int { none, fire, throwing, spear, water, earth, air, imp, skull };

struct projectile_row {
    projectile_kind kind;
    const char* cls;
    int life;                 // start value of the countdown
    double speed;             // px per unpaused step (the steady speed of the special motions)
    projectile_facing facing;
    bool dies_on_walls;       // the vertical shuriken only once it falls
    bool hidden_first;        // transparent until its first step
    twin_check twin;
    projectile_sound sound;
};

// clang-format off
inline constexpr projectile_row projectile_rows[] = {
    {.kind = projectile_kind::fire_bolt_h,      .cls = "effect_fire_bolt_h",      .life = 120, .speed = 6,   .facing = projectile_facing::rotate,       .dies_on_walls = false, .hidden_first = true,  .twin = twin_check::origin, .sound = projectile_sound::fire},
    {.kind = projectile_kind::fire_bolt_homing, .cls = "effect_fire_bolt_homing", .life = 120, .speed = 3,   .facing = projectile_facing::rotate,       .dies_on_walls = false, .hidden_first = true,  .twin = twin_check::mask,   .sound = projectile_sound::fire},
    {.kind = projectile_kind::fire_bolt_v,      .cls = "effect_fire_bolt_v",      .life = 200, .speed = 2,   .facing = projectile_facing::rotate,       .dies_on_walls = false, .hidden_first = false, .twin = twin_check::origin, .sound = projectile_sound::none},
    {.kind = projectile_kind::lightning_bolt,   .cls = "effect_lightning_bolt",   .life = 120, .speed = 6,   .facing = projectile_facing::rotate,       .dies_on_walls = false, .hidden_first = false, .twin = twin_check::none,   .sound = projectile_sound::none},
    {.kind = projectile_kind::bolt,             .cls = "effect_bolt",             .life = 120, .speed = 6,   .facing = projectile_facing::rotate,       .dies_on_walls = true,  .hidden_first = false, .twin = twin_check::none,   .sound = projectile_sound::throwing},
    {.kind = projectile_kind::goblinspear,      .cls = "effect_goblinspear",      .life = 120, .speed = 6,   .facing = projectile_facing::rotate,       .dies_on_walls = true,  .hidden_first = true,  .twin = twin_check::none,   .sound = projectile_sound::spear},
    {.kind = projectile_kind::throwing_knife,   .cls = "effect_throwing_knife",   .life = 120, .speed = 6,   .facing = projectile_facing::rotate,       .dies_on_walls = true,  .hidden_first = false, .twin = twin_check::origin, .sound = projectile_sound::throwing},
    {.kind = projectile_kind::shuriken_h,       .cls = "effect_shuriken_h",       .life = 120, .speed = 6,   .facing = projectile_facing::right_when_0, .dies_on_walls = true,  .hidden_first = false, .twin = twin_check::none,   .sound = projectile_sound::throwing},
    {.kind = projectile_kind::shuriken_v,       .cls = "effect_shuriken_v",       .life = 100, .speed = 6,   .facing = projectile_facing::rotate,       .dies_on_walls = true,  .hidden_first = false, .twin = twin_check::none,   .sound = projectile_sound::none},
    {.kind = projectile_kind::shadowbolt,       .cls = "effect_shadowbolt",       .life = 120, .speed = 4,   .facing = projectile_facing::rotate,       .dies_on_walls = true,  .hidden_first = true,  .twin = twin_check::none,   .sound = projectile_sound::none},
    {.kind = projectile_kind::water_bolt,       .cls = "effect_water_bolt",       .life = 120, .speed = 4,   .facing = projectile_facing::mirror_180,   .dies_on_walls = false, .hidden_first = false, .twin = twin_check::none,   .sound = projectile_sound::water},
    {.kind = projectile_kind::earth_bolt,       .cls = "effect_earth_bolt",       .life = 120, .speed = 4,   .facing = projectile_facing::mirror_180,   .dies_on_walls = false, .hidden_first = false, .twin = twin_check::none,   .sound = projectile_sound::earth},
    {.kind = projectile_kind::air_bolt,         .cls = "effect_air_bolt",         .life = 120, .speed = 3,   .facing = projectile_facing::mirror_180,   .dies_on_walls = false, .hidden_first = false, .twin = twin_check::origin, .sound = projectile_sound::air},
    {.kind = projectile_kind::imp_missile,      .cls = "effect_imp_missile",      .life = 200, .speed = 3,   .facing = projectile_facing::rotate,       .dies_on_walls = false, .hidden_first = true,  .twin = twin_check::none,   .sound = projectile_sound::imp},
    {.kind = projectile_kind::skull_diag_green, .cls = "effect_skull_diag_green", .life = 200, .speed = 5,   .facing = projectile_facing::mirror_180,   .dies_on_walls = true,  .hidden_first = true,  .twin = twin_check::none,   .sound = projectile_sound::skull},
    {.kind = projectile_kind::firearrow,        .cls = "effect_firearrow",        .life = 120, .speed = 6,   .facing = projectile_facing::by_factor,    .dies_on_walls = true,  .hidden_first = true,  .twin = twin_check::none,   .sound = projectile_sound::throwing},
    {.kind = projectile_kind::puppetball,       .cls = "effect_puppetball",       .life = 300, .speed = 0.2, .facing = projectile_facing::rotate,       .dies_on_walls = false, .hidden_first = false, .twin = twin_check::none,   .sound = projectile_sound::none},
};
// clang-format on
static_assert(std::size(projectile_rows) == static_cast<std::size_t>(projectile_kind::count));

const projectile_row& projectile_row_of(projectile_kind k);

// ---- the classes ------------------------------------------------------------------------

// The common part: the countdown, the parent and damage fields, the creation sound, the twin
// check and the straight flight along `heading()`. Children with a motion of their own
// replace the step; those that meet walls differently replace `on_wall`.
class enemy_projectile : public effect_parent {
public:
    REDCAPE_OBJECT(enemy_projectile, effect_parent)
    int life = 0;
    engine::handle<engine::instance> my_parent;
    int my_damage = 1;   // the hero loses one health to any projectile, whatever it holds
    REDCAPE_FIELDS(life, my_parent, my_damage)

    static void collisions(engine::collision_table<enemy_projectile>& t);
    void on_create() override;
    void on_step() override;
    void touch_wall(wall& w);

    const projectile_row& row() const { return projectile_row_of(kind_); }
    bool paused() const;

protected:
    explicit enemy_projectile(projectile_kind k, int sprite);
    // The heading the creator gave, in degrees: `direction` or the class's own field.
    virtual double heading() const = 0;
    // What the class adds to its creation, before the twin check.
    virtual void on_start() {}
    // After the countdown of an unpaused step that the projectile survived.
    virtual void after_countdown() {}
    // Touching a wall, on any step: gone if the class dies on walls.
    virtual void on_wall();
    // The countdown of one unpaused step: down by 1 while above 0, else gone. False if gone.
    bool count_down();
    void show_heading(double h);
    bool removed_as_twin_ = false;

private:
    projectile_kind kind_;
};

// The classes that fly straight along `bolt_dir` differ only in their table row and sprite:
// crossbow bolts, the goblin's spear, the King's Shadow's knife, Magus's shadow bolt and the
// three wisps' bolts.
#define REDCAPE_BOLT_CLASS(cls, kind)                                                         \
    class cls : public enemy_projectile {                                                     \
    public:                                                                                   \
        REDCAPE_OBJECT(cls, enemy_projectile)                                                 \
        int bolt_dir = 0;                                                                     \
        REDCAPE_FIELDS(bolt_dir)                                                              \
        cls() : enemy_projectile(projectile_kind::kind, spr_##cls) {}                         \
                                                                                              \
    protected:                                                                                \
        double heading() const override { return bolt_dir; }                                  \
    };
REDCAPE_BOLT_CLASS(effect_bolt, bolt)
REDCAPE_BOLT_CLASS(effect_goblinspear, goblinspear)
REDCAPE_BOLT_CLASS(effect_throwing_knife, throwing_knife)
REDCAPE_BOLT_CLASS(effect_shadowbolt, shadowbolt)
REDCAPE_BOLT_CLASS(effect_water_bolt, water_bolt)
REDCAPE_BOLT_CLASS(effect_earth_bolt, earth_bolt)
REDCAPE_BOLT_CLASS(effect_air_bolt, air_bolt)
#undef REDCAPE_BOLT_CLASS

// The rogues' thrown star.
class effect_shuriken_h : public enemy_projectile {
public:
    REDCAPE_OBJECT(effect_shuriken_h, enemy_projectile)
    int shur_dir = 0;
    REDCAPE_FIELDS(shur_dir)
    effect_shuriken_h() : enemy_projectile(projectile_kind::shuriken_h, spr_effect_shuriken_h) {}

protected:
    double heading() const override { return shur_dir; }
};

// The chandelier's and the King's fire bolt, along the `direction` its creator gives.
class effect_fire_bolt_h : public enemy_projectile {
public:
    REDCAPE_OBJECT(effect_fire_bolt_h, enemy_projectile)
    effect_fire_bolt_h() : enemy_projectile(projectile_kind::fire_bolt_h, spr_effect_fire_bolt_h) {}
    double heading() const override { return direction; }
};

// The chandelier's homing bolt: pure pursuit of the hero; an explosion when it ends after
// more than ten steps of flight.
class effect_fire_bolt_homing : public enemy_projectile {
public:
    REDCAPE_OBJECT(effect_fire_bolt_homing, enemy_projectile)
    effect_fire_bolt_homing() : enemy_projectile(projectile_kind::fire_bolt_homing, spr_effect_fire_bolt_homing) {}
    double heading() const override { return direction; }
    void on_step() override;
    void on_destroy() override;
};

// The black mage's bolt: aimed once, at creation, along the line to the hero.
class effect_lightning_bolt : public enemy_projectile {
public:
    REDCAPE_OBJECT(effect_lightning_bolt, enemy_projectile)
    effect_lightning_bolt() : enemy_projectile(projectile_kind::lightning_bolt, spr_effect_lightning_bolt) {}
    double heading() const override { return direction; }

protected:
    void on_start() override;
};

// Flereghan's bolt: waits 50 steps, then falls and becomes a fire column on the ground.
class effect_fire_bolt_v : public enemy_projectile {
public:
    REDCAPE_OBJECT(effect_fire_bolt_v, enemy_projectile)
    bool active = false;   // falling
    REDCAPE_FIELDS(active)
    effect_fire_bolt_v() : enemy_projectile(projectile_kind::fire_bolt_v, spr_effect_fire_bolt_v) {}
    double heading() const override { return direction; }
    void on_step() override;

protected:
    void on_start() override;
    void on_wall() override;
};

// The red rogue's star thrown up out of play, dropped from above the hero.
class effect_shuriken_v : public enemy_projectile {
public:
    REDCAPE_OBJECT(effect_shuriken_v, enemy_projectile)
    effect_shuriken_v() : enemy_projectile(projectile_kind::shuriken_v, spr_effect_shuriken_v) {}
    double heading() const override { return direction; }
    void on_step() override;
    bool falling() const { return life <= 0; }

protected:
    void on_start() override;
    void on_wall() override;
};

// The imp's missile; the Puppeteer's launches one follower at mid-life.
class effect_imp_missile : public enemy_projectile {
public:
    REDCAPE_OBJECT(effect_imp_missile, enemy_projectile)
    int clones = 0;          // followers still to launch
    double my_offset = 0;    // x of the launch point, 0 for none
    REDCAPE_FIELDS(clones, my_offset)
    effect_imp_missile() : enemy_projectile(projectile_kind::imp_missile, spr_effect_imp_missile) {}
    double heading() const override { return direction; }
    void on_step() override;

protected:
    void after_countdown() override;
};

// The Necromancer's and Tanasvos's skull: hovers, then dives diagonally away from its side.
class effect_skull_diag_green : public enemy_projectile {
public:
    REDCAPE_OBJECT(effect_skull_diag_green, enemy_projectile)
    std::string my_direction = "right";
    bool active = false;
    int iframes = 20;        // steps during which walls do not affect it
    REDCAPE_FIELDS(my_direction, active, iframes)
    effect_skull_diag_green() : enemy_projectile(projectile_kind::skull_diag_green, spr_effect_skull_diag_green) {}
    double heading() const override { return direction; }
    void on_step() override;

protected:
    void on_start() override;
    void on_wall() override;
};

// The fire bow's arrow: a dragon head comes down on the hero however it ends.
class effect_firearrow : public enemy_projectile {
public:
    REDCAPE_OBJECT(effect_firearrow, enemy_projectile)
    double speed_factor = 0;   // +1 right, -1 left
    REDCAPE_FIELDS(speed_factor)
    effect_firearrow() : enemy_projectile(projectile_kind::firearrow, spr_effect_firearrow) {}
    double heading() const override { return direction; }
    void on_step() override;
    void on_destroy() override;
};

// The Puppeteer's ball: drifts up harmless, homes while active, then fades out.
class effect_puppetball : public enemy_projectile {
public:
    REDCAPE_OBJECT(effect_puppetball, enemy_projectile)
    bool active = false;
    double remember_speed = 0;   // its homing speed, kept across paused steps
    REDCAPE_FIELDS(active, remember_speed)
    effect_puppetball() : enemy_projectile(projectile_kind::puppetball, spr_effect_puppetball) {}
    double heading() const override { return direction; }
    void on_step() override;

protected:
    void on_start() override;
};

// The final boss's bow: stands, looses a fire arrow at its frame 11, and goes after frame 12.
class effect_firebow : public effect_parent {
public:
    REDCAPE_OBJECT(effect_firebow, effect_parent)
    engine::handle<engine::instance> my_parent;
    int my_damage = 1;
    REDCAPE_FIELDS(my_parent, my_damage)
    effect_firebow() { sprite_index = spr_effect_firebow; }
    void on_create() override;
    void on_step() override;
};

}  // namespace game
