#pragma once
// Rest points: the checkpoint shrine, the camp, the camp without a picture and the tower. Each
// heals the hero, makes the room the respawn room and saves; the checkpoint also unlocks and
// opens the warp list, the camp turns day into night and back by entering the room again.
#include "engine/instance.hpp"

namespace game {

struct player_record;

// Column 0 of the checkpoint row whose room is the current room; elsewhere nothing.
void save_the_room();
// Full health and full mana, carried mana too.
void heal_hero(player_record& hero);
inline constexpr double full_health = 3;
inline constexpr double full_mana = 100;

class checkpoint : public engine::instance {
public:
    REDCAPE_OBJECT(checkpoint, engine::instance)
    bool active = false;          // the hero is within reach; drives the animation
    bool draw_interact = false;
    bool has_saved = false;       // this visit's heal and save are done
    REDCAPE_FIELDS(active, draw_interact, has_saved)
    checkpoint();
    void on_create() override;
    void on_step() override;
    void on_end_step() override;  // the touch, after the collision phase
    void on_animation_end() override;
    void on_draw() override;
};
inline constexpr double checkpoint_reach = 32;      // at most
inline constexpr double checkpoint_glyph_rise = 40;
inline constexpr int warp_list_screen = 4;          // the camera's `pause_screen` of the warp list
inline constexpr int warp_open_guard = 10;          // frames from opening until the warp list takes a key
// The animation: opening 0 to 9, a loop 9 to 19, closing to 28.
inline constexpr double checkpoint_loop_from = 9, checkpoint_loop_end = 19, checkpoint_last = 28;

class camp : public engine::instance {
public:
    REDCAPE_OBJECT(camp, engine::instance)
    bool show_prompt = false;
    REDCAPE_FIELDS(show_prompt)
    camp();
    void on_create() override;
    void on_step() override;
    void on_draw() override;

protected:
    virtual double reach() const { return 16; }
    virtual bool armed() const { return true; }
    void rest();
    void draw_prompt();
};
inline constexpr double camp_glyph_rise = 64;
inline constexpr double camp_text_rise = 90;

// A camp without a picture: wider reach, unarmed for its first 20 frames.
class camp_invisible : public camp {
public:
    REDCAPE_OBJECT(camp_invisible, camp)
    bool active = false;
    REDCAPE_FIELDS(active)
    camp_invisible();
    void on_create() override;
    void on_alarm(int n) override;
    void on_draw() override;

protected:
    double reach() const override { return 64; }
    bool armed() const override { return active; }
};
inline constexpr int camp_invisible_arming = 20;

// Heals and saves once per visit within 40 px; no prompt, no warp entry.
class tower : public engine::instance {
public:
    REDCAPE_OBJECT(tower, engine::instance)
    bool has_saved = false;
    REDCAPE_FIELDS(has_saved)
    tower();
    void on_create() override;
    void on_step() override;
    void on_draw() override {}
};
inline constexpr double tower_reach = 40;   // at most

}  // namespace game
