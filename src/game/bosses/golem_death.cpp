/*
 * Plays out a golem's death from its death row, with sound and smoke falling in their own frame
 * windows, and spots the frame in which a boss death begins.
 */
#include "game/bosses/golem_death.hpp"

#include "engine/queries.hpp"
#include "game/enemies/enemy.hpp"
#include "game/enemy_animation/enemy_death.hpp"

namespace game {

void golem_finish_plain_death(enemy& e) {
    e.sprite_index = e.my_animation;
    e.engine::instance::on_draw();
    const boss_death_row* r = boss_death_row_of(e);
    // Without a row the golem is still drawn, but it is not removed here.
    if (!r) return;
    const double p = e.image_index;
    if (r->sound_window.holds(p)) enemy_death_sound(r->sound);
    if (r->smoke.holds(p)) enemy_death_smoke(e, death_smoke::pair);
    if (p > r->end) {
        e.image_speed = 0;
        engine::instance_destroy(e);
    }
}

bool golem_boss_death_began_unawarded(const enemy& e, int before) {
    const boss_death_row* r = boss_death_row_of(e);
    return r && r->achievement.empty() && before != e.my_animation && e.my_animation == r->animation;
}

}  // namespace game
