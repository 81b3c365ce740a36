/*
 * Works out which boxes in a room can be shut, from the objects placed in it and from the walls
 * its bosses raise. One pass over the layers looks each object up in the class registry, adds a
 * box if the class is a lock, then adds the arena walls of the boss rows that name the object. A
 * box comes from the placed size or, failing that, from the class's sprite. What cannot be
 * resolved becomes a line in the caller's fault list and the pass goes on, so the registry and the
 * sprite manifest must be filled beforehand.
 */
#include "game/world/rooms/locks.hpp"

#include <memory>

#include "engine/instance.hpp"
#include "engine/sprites.hpp"
#include "game/bosses/boss_registry.hpp"
#include "game/world/terrain/walls.hpp"

namespace game {

namespace {

// What the hero stands on and rides is terrain, not a lock.
bool is_lock_class(const engine::class_info& c) {
    // A lock has to be solid, which here means descending from wall or realwall. Foes, signs and
    // other placed things that descend from neither stop here.
    if (!c.is_a(wall::static_class()) && !c.is_a(realwall::static_class())) return false;
    // This compares exact names, not descent: a gate derived from wall is still a lock although
    // wall itself is not. A new kind of plain terrain or platform derived from either base has to
    // be added to this list, or each piece placed in a room counts as a lock.
    for (const char* terrain : {"wall", "wall_thin", "slope", "realwall", "platform_falling", "platform_horizontal"})
        if (c.name == terrain) return false;
    return true;
}

// The box of an unsized object of the class at (x, y): its sprite's box about its origin.
bool sprite_box(const engine::class_info& c, double x, double y, double yscale, lock_box& out,
                std::vector<std::string>& faults) {
    // The sprite index is read from an instance, so one is made just for this and freed when the
    // function returns. A class without a factory gives null here and ends in the fault below.
    const std::unique_ptr<engine::instance> made(c.make ? c.make() : nullptr);
    const engine::sprite_info* sp = made ? engine::sprites().get(made->sprite_index) : nullptr;
    // One fault covers three cases: no factory, a factory that returned nothing, and a sprite
    // index the manifest does not know. The output box is left untouched, so callers may use it
    // only when the result is true.
    if (!sp) {
        faults.push_back(c.name + ": no sprite in the manifest for its box");
        return false;
    }
    // The sprite's box is measured from its own corner, so the origin is subtracted to place it
    // around (x, y). Only the height is scaled, and it stretches about the origin: with y 600,
    // origin 16, box 0 to 32 and scale 2, it runs from 568 to 632.
    out = {c.name, x + sp->bbox_left - sp->origin_x, y + (sp->bbox_top - sp->origin_y) * yscale,
           x + sp->bbox_right - sp->origin_x, y + (sp->bbox_bottom - sp->origin_y) * yscale};
    return true;
}

}  // namespace

// Faults are appended and the list is never cleared here, so one list can gather the faults of
// several rooms. Boxes come out in layer and object order, and two objects on the same spot give
// two boxes.
std::vector<lock_box> locks_of(const engine::room_data& room, std::vector<std::string>& faults) {
    std::vector<lock_box> out;
    const engine::class_registry& reg = engine::class_registry::get();
    for (const engine::layer_data& l : room.layers)
        for (const engine::placed_object& o : l.objects) {
            const engine::class_info* c = reg.find(o.class_name);
            // Skipping the object here also skips its boss lookup, so a boss whose class is
            // unregistered adds a fault but no arena walls.
            if (!c) {
                faults.push_back(room.name + ": no class " + o.class_name);
                continue;
            }
            if (is_lock_class(*c)) {
                lock_box b;
                // Both sides must be above zero for the placed size to count, and (x, y) is then
                // the top left corner: 64 by 160 at (1300, 600) gives 1300 to 1364 and 600 to 760.
                // Otherwise the sprite's box is used at its natural height.
                if (o.width > 0 && o.height > 0) out.push_back({c->name, o.x, o.y, o.x + o.width, o.y + o.height});
                else if (sprite_box(*c, o.x, o.y, 1, b, faults)) out.push_back(b);
            }
            // A boss raises its arena's walls where its row says, at its first aware frame.
            for (const boss_row& r : boss_rows()) {
                // Matching is by class name and does not depend on the lock test above, since a
                // boss need not be solid itself. The loop does not stop at a match, so several
                // rows for one boss would each add their walls.
                if (r.object != o.class_name) continue;
                const engine::class_info* w = arena_wall_class(r.walls);
                // A row without a wall class adds nothing and is not reported as a fault.
                if (!w) continue;
                for (int k = 0; k < r.wall_count; ++k) {
                    lock_box b;
                    // Each wall is judged separately, and the row's vertical scale stretches its
                    // sprite to the height used in that arena. A missing sprite is reported once
                    // for each wall of the row.
                    if (sprite_box(*w, r.wall_at[k].x, r.wall_at[k].y, r.wall_yscale, b, faults)) out.push_back(b);
                }
            }
        }
    return out;
}

}  // namespace game
