#include "game/world/rooms/standing.hpp"

#include <cstdio>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/instance.hpp"
#include "engine/queries.hpp"
#include "engine/sprites.hpp"
#include "game/enemies/enemy.hpp"
#include "game/enemies/enemy_kinds.hpp"
#include "game/enemies/uniques/worm.hpp"
#include "game/enemy_animation/animation_tables.hpp"
#include "game/npcs/npc_characters.hpp"
#include "game/npcs/npc_record.hpp"
#include "game/world/terrain/walls.hpp"

namespace game {

namespace {

// A character's class is its row's name behind "npc_".
const npc_character* character_of_class(std::string_view class_name) {
    constexpr std::string_view prefix = "npc_";
    if (!class_name.starts_with(prefix)) return nullptr;
    for (const npc_character& c : npc_characters())
        if (c.name == class_name.substr(prefix.size())) return &c;
    return nullptr;
}

// How far below its origin a class's feet are while it stands; empty for a floating class or
// one without a standing picture. Made once per class: finding it builds an instance.
std::optional<double> feet_below_origin(const engine::class_info& c) {
    static std::unordered_map<const engine::class_info*, std::optional<double>> known;
    if (const auto k = known.find(&c); k != known.end()) return k->second;
    std::optional<double> feet;
    const std::optional<standing_picture> pic = standing_picture_of(c.name);
    if (pic && !pic->floats && pic->sprite >= 0) {
        if (const engine::sprite_info* s = engine::sprites().get(pic->sprite)) feet = s->bbox_bottom - s->origin_y;
        else
            std::fprintf(stderr, "redcape: %s stands in sprite %d, which the manifest lacks; it is made where it "
                                 "is, off its floor\n", c.name.c_str(), pic->sprite);
    }
    return known.emplace(&c, feet).first->second;
}

}  // namespace

std::optional<standing_picture> standing_picture_of(std::string_view class_name) {
    const engine::class_info* c = engine::class_registry::get().find(std::string(class_name));
    if (!c) return std::nullopt;
    const std::unique_ptr<engine::instance> made(c->make ? c->make() : nullptr);
    if (!made) return standing_picture{};
    standing_picture out{made->sprite_index};
    if (const auto* e = dynamic_cast<const enemy*>(made.get())) {
        const int kind = e->created_kind();
        if (const movement_row* m = movement_row_of(kind); m && m->idle != no_animation) out.sprite = m->idle;
        if (const enemy_kind_row* k = enemy_kind_row_of(kind)) out.floats = k->step == kind_step_floating;
    } else if (const auto* w = dynamic_cast<const worm*>(made.get())) {
        out.sprite = w->my_animation;   // its own code, no kind: it waits in its idle picture
    } else if (dynamic_cast<const npc_record*>(made.get())) {
        if (const npc_character* n = character_of_class(class_name); n && n->idle_animation >= 0)
            out.sprite = n->idle_animation;
    }
    // A mask is the box whatever picture shows.
    if (made->mask_index >= 0) out.sprite = made->mask_index;
    return out;
}

bool stand_on_floor(engine::instance& figure) {
    const std::optional<double> feet = feet_below_origin(figure.get_class());
    if (!feet) return false;
    // The highest floor top under the figure's x that is not above its origin.
    double floor = std::numeric_limits<double>::infinity();
    engine::for_each<wall>([&](wall& w) {
        const engine::rect b = w.bbox();
        if (b.left <= figure.x && figure.x < b.right && b.top >= figure.y && b.top < floor) floor = b.top;
    });
    if (floor == std::numeric_limits<double>::infinity()) return false;
    const double from = figure.y;
    figure.y = floor - *feet;
    // Made there, as far as its own step can tell.
    if (figure.ystart == from) figure.ystart = figure.y;
    if (figure.yprevious == from) figure.yprevious = figure.y;
    return true;
}

}  // namespace game
