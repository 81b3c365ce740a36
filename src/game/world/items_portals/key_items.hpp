#pragma once
// The key items that lie in the world: each hovers with a slow bob, shows the interact glyph
// while the hero is near, and on the press tells what was found in the sign box, marks the
// item held, applies its story effects, saves and vanishes for good.
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "engine/instance.hpp"
#include "game/game_state/ids.hpp"
#include "game/world/items_portals/items_portals_sprites.hpp"

namespace game {

enum key_item_kind : int {
    key_crown,
    key_cowl,
    key_dungeon_key,
    key_valley_key,
    key_portal_key,
    key_item_kind_count,
};

// A story phase a pickup sets (not raises) on a character.
struct npc_phase_write {
    int npc;
    int phase;
};

struct key_item_row {
    std::string_view object;            // the class name
    int item;                           // `item_id`
    int sprite;
    std::string_view message;           // the sign box's text
    std::optional<int> absent_while;    // a `uniques_grid` row that keeps it away while true
    bool crown = false;                 // sets `have_crown`
    std::optional<npc_phase_write> npc;
    std::optional<int> page;            // `narrative_page_id`
    std::optional<int> gate;            // `gate_id`
    std::string_view achievement;       // requested after the save; empty for none
};
// Every write comes before the save, so the save holds the item, its flags and its page.
inline constexpr key_item_row key_item_rows[] = {
    {.object = "crown", .item = item_gurmathens_crown, .sprite = items_portals_sprite::crown, .message = "I found the crown of King Gurmathen. Undead creatures weren't a problem anymore.", .absent_while = unique_gurmathen, .crown = true, .achievement = "ACHIEVEMENT_CROWN"},
    {.object = "cowl", .item = item_purple_cowl, .sprite = items_portals_sprite::cowl, .message = "I retrieved the assassin's cowl. It should be proof enough for Koltedaz.", .npc = npc_phase_write{npc_id_koltedaz, 2}, .page = 36},
    {.object = "dungeon_key", .item = item_dungeon_key, .sprite = items_portals_sprite::dungeon_key, .message = "I found the key to the castle dungeon.", .npc = npc_phase_write{npc_id_forsaken_cultist, 3}, .page = 39, .gate = gate_castle_dungeon},
    {.object = "valley_key", .item = item_weathered_key, .sprite = items_portals_sprite::valley_key, .message = "I retrieved the key that opens the ancient gate in Northern Valley.", .page = 61, .gate = gate_valley_ancient},
    {.object = "portal_key", .item = item_portal_key, .sprite = items_portals_sprite::portal_key, .message = "I found the key of the Faded Tower portal.", .page = 83},
};
static_assert(std::size(key_item_rows) == key_item_kind_count);

class key_item : public engine::instance {
public:
    REDCAPE_OBJECT(key_item, engine::instance)
    int dir = 1;                  // 1 while the drift is pushed upward, 0 while downward
    double yoff = 0;              // the drift, px per frame
    bool show_prompt = false;
    int s1 = -1, s2 = -1, s3 = -1, s4 = -1;   // glyphs handed to the sign box
    double scale = 1;
    std::string my_string;
    REDCAPE_FIELDS(dir, yoff, show_prompt, s1, s2, s3, s4, scale, my_string)

    void on_create() override;
    void on_step() override;   // also while paused: the bob goes on, and the press alone decides
    void on_draw() override;
    const key_item_row& row() const { return key_item_rows[kind()]; }

protected:
    virtual key_item_kind kind() const = 0;

private:
    void drift();
    void take();
};
inline constexpr double key_item_reach = 32;
inline constexpr double key_item_glyph_rise = 32;
inline constexpr double key_item_drift_step = 0.01, key_item_drift_limit = 0.3;

#define REDCAPE_KEY_ITEM(name)                                                \
    class name : public key_item {                                            \
    public:                                                                   \
        REDCAPE_OBJECT(name, key_item)                                        \
        name() { sprite_index = key_item_rows[key_##name].sprite; }           \
                                                                              \
    protected:                                                                \
        key_item_kind kind() const override { return key_##name; }            \
    };
REDCAPE_KEY_ITEM(crown)
REDCAPE_KEY_ITEM(cowl)
REDCAPE_KEY_ITEM(dungeon_key)
REDCAPE_KEY_ITEM(valley_key)
REDCAPE_KEY_ITEM(portal_key)
#undef REDCAPE_KEY_ITEM

}  // namespace game
