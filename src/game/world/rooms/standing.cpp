#include "game/world/rooms/standing.hpp"

#include <memory>
#include <string>

#include "engine/instance.hpp"
#include "game/enemies/enemy.hpp"
#include "game/enemies/enemy_kinds.hpp"
#include "game/enemies/uniques/worm.hpp"
#include "game/enemy_animation/animation_tables.hpp"
#include "game/npcs/npc_characters.hpp"
#include "game/npcs/npc_record.hpp"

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

}  // namespace game
