#pragma once
// The portals: placed objects that carry the hero, with a rising camera shake and a fade to
// white, to a place he cannot walk to. They set the target and the arrival point themselves
// and let the camera's white fade change the room.
#include <iterator>
#include <optional>
#include <string_view>

#include "engine/instance.hpp"
#include "game/game_state/room_ids.hpp"
#include "game/world/items_portals/items_portals_sprites.hpp"

namespace game {

enum portal_kind : int {
    portal_ancient,
    portal_last,
    portal_rift,
    portal_rift_return,
    portal_kind_count,
};

struct portal_row {
    std::string_view object;          // the class name
    int sprite;
    std::string_view closed_message;  // while `prompt` is 0; empty for none
    std::string_view open_message;    // while `prompt` is 1
    double glyph_rise;                // px above the origin
    double message_rise;
    int target;                       // `room_id`
    double arrival_x, arrival_y;
    std::optional<int> page;          // added at departure
};

inline constexpr portal_row portal_rows[] = {
    {.object = "ancient_portal", .sprite = items_portals_sprite::ancient_portal, .closed_message = "You need the Northern Valley key to use this portal.", .open_message = "Once you use the portal, you will not be able to return.", .glyph_rise = 70, .message_rise = 90, .target = room::edge_0, .arrival_x = 832, .arrival_y = 843},
    {.object = "last_portal", .sprite = items_portals_sprite::last_portal, .closed_message = "", .open_message = "Return Home", .glyph_rise = 30, .message_rise = 50, .target = room::northern_valley_5, .arrival_x = 832, .arrival_y = 299},
    {.object = "rift", .sprite = items_portals_sprite::rift, .closed_message = "You need to conquer your hesitation\nin order to see the rift.", .open_message = "Travel to another time.", .glyph_rise = 40, .message_rise = 80, .target = room::gomount_0, .arrival_x = 1480, .arrival_y = 648, .page = 73},
    // Back out of the past at the rift in the valley.
    {.object = "rift_return", .sprite = items_portals_sprite::rift, .closed_message = "", .open_message = "Travel back to your own time.", .glyph_rise = 40, .message_rise = 80, .target = room::northern_valley_2, .arrival_x = 1400, .arrival_y = 731},
};
static_assert(std::size(portal_rows) == portal_kind_count);

class portal : public engine::instance {
public:
    REDCAPE_OBJECT(portal, engine::instance)
    int prompt = 0;               // 1 when usable; decided once, at creation
    bool show_prompt = false;     // near enough for the message and the glyph
    bool activated = false;       // the departure is running
    REDCAPE_FIELDS(prompt, show_prompt, activated)

    void on_create() override;
    void on_step() override;
    void on_draw() override;
    const portal_row& row() const { return portal_rows[kind()]; }

protected:
    virtual portal_kind kind() const = 0;
    virtual bool opens() const = 0;
    virtual void animate() {}

private:
    void approach();
    void depart();
};
inline constexpr double portal_reach = 16;
// The shake and tilt each departure frame adds below their caps; the camera takes 0.2 and 0.08
// back, so the shake passes the departure level about 89 frames after the hero steps in.
inline constexpr double portal_shake_rise = 0.3, portal_shake_cap = 10, portal_shake_departs = 9;
inline constexpr double portal_tilt_rise = 0.2, portal_tilt_cap = 5;

// Opened by the portal key; one way to the World's Edge.
class ancient_portal : public portal {
public:
    REDCAPE_OBJECT(ancient_portal, portal)
    ancient_portal() { sprite_index = portal_rows[portal_ancient].sprite; }

protected:
    portal_kind kind() const override { return portal_ancient; }
    bool opens() const override;
};

// "Return Home": always open; it opens its picture while the hero is near.
class last_portal : public portal {
public:
    REDCAPE_OBJECT(last_portal, portal)
    bool active = false;          // the hero is within reach; drives the animation
    REDCAPE_FIELDS(active)
    last_portal() { sprite_index = portal_rows[portal_last].sprite; }
    void on_animation_end() override;

protected:
    portal_kind kind() const override { return portal_last; }
    bool opens() const override { return true; }
    void animate() override;
};
inline constexpr double last_portal_reach = 32;   // at most
inline constexpr double last_portal_loop_from = 9, last_portal_loop_end = 19;

// The time rift: seen, and usable, only after the big pale man's last talk.
class rift : public portal {
public:
    REDCAPE_OBJECT(rift, portal)
    rift() { sprite_index = portal_rows[portal_rift].sprite; }
    void on_create() override;
    void on_animation_end() override;   // past its last frame, frame 9, as in the step

protected:
    portal_kind kind() const override { return portal_rift; }
    bool opens() const override;
    void animate() override;
};
inline constexpr double rift_loop_from = 5, rift_loop_end = 9;

// The rift's far side, where it set the hero down in the past: always open, it leads him back.
class rift_return : public rift {
public:
    REDCAPE_OBJECT(rift_return, rift)

protected:
    portal_kind kind() const override { return portal_rift_return; }
    bool opens() const override { return true; }
};

}  // namespace game
