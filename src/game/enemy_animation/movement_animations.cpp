#include "engine/random.hpp"
#include "game/enemies/enemy.hpp"
#include "game/enemy_animation/animation_tables.hpp"
#include "game/enemy_animation/draw_states.hpp"

namespace game {
namespace {

// Staying in a state never restarts its animation; coming back to it does.
bool enter(enemy& e, int animation, double frame) {
    if (animation == no_animation || e.my_animation == animation) return false;
    e.image_index = frame;
    e.my_animation = animation;
    return true;
}

}  // namespace

void enemy_movement_state(enemy& e) {
    const movement_row* r = movement_row_of(e.my_index);
    if (!r) return;
    const bool alt = uses_alternate_form(r->form, e);
    switch (e.my_state) {
        case enemy_idle:
            // The transforming king's own object plays his change.
            if (r->form == form_king_phase && !alt && e.transforming) return;
            if (const int a = alt ? r->idle_alt : r->idle; a != no_animation && e.my_animation != a)
                enter(e, a, engine::irandom_range(0, 3));
            return;
        case enemy_walk: enter(e, alt ? r->walk_alt : r->walk, 0); return;
        case enemy_rising: enter(e, r->rising, 0); return;
        case enemy_falling:
            if (r->falling == no_animation || enter(e, r->falling, 0)) return;
            // The tail of the fall repeats for as long as the foe falls.
            if (r->loop_above >= 0 && e.image_index > r->loop_above) e.image_index = r->loop_back;
            return;
        default: return;
    }
}

}  // namespace game
