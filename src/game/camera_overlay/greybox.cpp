#include "game/camera_overlay/greybox.hpp"

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/draw.hpp"
#include "engine/queries.hpp"
#include "engine/runtime.hpp"
#include "game/enemy_animation/animation_tables.hpp"
#include "game/world/travel/triggers.hpp"
#include "game/world/travel/world_sprites.hpp"

namespace game {
namespace {

constexpr double hidden_trigger_alpha = 0.35;
constexpr engine::colour trigger_guide_colour = engine::make_colour_rgb(64, 196, 228);

std::uint32_t name_hash(std::string_view name) {
    std::uint32_t h = 2166136261u;   // FNV-1a
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

// The foes' sprites share their kind's stem ("spr_skeleton_idle", "spr_skeleton_walk"): the
// stems come from the kinds' idle and walk animations.
bool is_foe_sprite(std::string_view name) {
    static std::vector<std::string> stems;
    static std::size_t manifest_size = 0;
    const engine::sprite_manifest& m = engine::sprites();
    if (stems.empty() || manifest_size != m.all().size()) {
        stems.clear();
        manifest_size = m.all().size();
        for (const movement_row& row : movement_table())
            for (int n : {row.idle, row.walk})
                if (const engine::sprite_info* s = n >= 0 ? m.get(n) : nullptr)
                    if (const auto cut = s->name.rfind('_'); cut != std::string::npos && cut > 4)
                        stems.push_back(s->name.substr(0, cut + 1));
    }
    for (const std::string& stem : stems)
        if (name.starts_with(stem)) return true;
    return false;
}

greybox_role role_by_name(std::string_view name) {
    if (name == "spr_wall" || name == "spr_realwall" || name == "spr_rail_horizontal") return greybox_role::wall;
    if (name == "spr_wall_thin" || name == "spr_platform_horizontal") return greybox_role::thin_floor;
    if (name.starts_with("spr_bg_") || name.starts_with("spr_room_test_bg_")) return greybox_role::backdrop;
    if (name == "spr_trigger") return greybox_role::trigger;
    if (name == "spr_door") return greybox_role::door;
    if (name == "spr_checkpoint" || name == "spr_final_rest") return greybox_role::checkpoint;
    if (name == "spr_camp" || name == "spr_camp_invisible") return greybox_role::camp;
    if (name == "spr_tower") return greybox_role::tower;
    if (name == "spr_fire_static" || name == "spr_static_trap" || name == "spr_trap_spinner_v" ||
        name == "spr_hitbox_spikes")
        return greybox_role::hazard;
    if (name.starts_with("spr_player_")) return greybox_role::hero;
    if (is_foe_sprite(name)) return greybox_role::foe;
    return greybox_role::other;
}

// Touch triggers are never drawn in play; until the rooms' art shows where the exits are, the
// game shows the triggers themselves, faintly, before the walls of their layer. It draws them
// as it draws the terrain, so the renderer takes no picture of its own for them.
void draw_hidden_triggers(int layer_id) {
    const engine::sprite_info* s = engine::sprites().get(world_sprite::trigger);
    if (!s || !s->image.empty()) return;
    const engine::colour was_colour = engine::draw_get_colour();
    const double was_alpha = engine::draw_get_alpha();
    engine::draw_set_colour(trigger_guide_colour);
    engine::draw_set_alpha(hidden_trigger_alpha);
    engine::for_each<map_trigger>([&](map_trigger& t) {
        if (t.visible || t.layer != layer_id) return;
        // Rectangles take inclusive corners; boxes end before their right and bottom.
        engine::draw_rectangle(t.bbox_left(), t.bbox_top(), t.bbox_right() - 1, t.bbox_bottom() - 1, false);
    });
    engine::draw_set_colour(was_colour);
    engine::draw_set_alpha(was_alpha);
}

const bool installed = [] {
    engine::set_placeholder_hook(&greybox_look);
    engine::add_layer_draw_hook(&draw_hidden_triggers);
    return true;
}();

}  // namespace

greybox_role greybox_role_of(const engine::sprite_info& sprite, double drawn_w, double drawn_h) {
    // Drawn every frame by the hundred: the role is worked out once per sprite.
    struct known {
        std::string name;
        greybox_role role;
    };
    static std::unordered_map<int, known> roles;
    auto it = roles.find(sprite.number);
    if (it == roles.end() || it->second.name != sprite.name)
        it = roles.insert_or_assign(sprite.number, known{sprite.name, role_by_name(sprite.name)}).first;
    const greybox_role r = it->second.role;
    if (r == greybox_role::wall && drawn_w > drawn_h) return greybox_role::floor;
    return r;
}

bool greybox_look(const engine::sprite_info& sprite, double drawn_w, double drawn_h, engine::placeholder_look& look) {
    static_cast<void>(installed);
    const std::uint32_t h = name_hash(sprite.name);
    switch (greybox_role_of(sprite, drawn_w, drawn_h)) {
        case greybox_role::other: return false;
        case greybox_role::floor: look.fill = engine::make_colour_rgb(124, 110, 92); return true;
        case greybox_role::wall: look.fill = engine::make_colour_rgb(82, 90, 104); return true;
        case greybox_role::thin_floor: look.fill = engine::make_colour_rgb(166, 146, 106); return true;
        // Each backdrop keeps a hue of its own, dim and grey enough to stay behind the play.
        case greybox_role::backdrop: look.fill = engine::colour_from_hsv(h % 360, 0.18, 0.17 + (h >> 9) % 10 / 100.0); return true;
        case greybox_role::hero: look.fill = engine::make_colour_rgb(220, 40, 36); return true;
        // Foes span violet to magenta, apart from the hero's red and the rest points' golds.
        case greybox_role::foe: look.fill = engine::colour_from_hsv(262 + h % 56, 0.6, 0.78 + (h >> 9) % 18 / 100.0); return true;
        case greybox_role::trigger: look.fill = trigger_guide_colour; return true;
        case greybox_role::door: look.fill = engine::make_colour_rgb(52, 120, 220); return true;
        case greybox_role::checkpoint: look.fill = engine::make_colour_rgb(250, 208, 56); return true;
        case greybox_role::camp: look.fill = engine::make_colour_rgb(244, 148, 36); return true;
        case greybox_role::tower: look.fill = engine::make_colour_rgb(250, 232, 150); return true;
        // A warning yellow-green that nothing else in play wears.
        case greybox_role::hazard: look.fill = engine::make_colour_rgb(196, 240, 40); return true;
    }
    return false;
}

}  // namespace game
