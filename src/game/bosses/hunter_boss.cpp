#include "game/bosses/hunter_boss.hpp"

#include "game/bosses/boss_deflect.hpp"
#include "game/enemies/effects/effect_parent.hpp"
#include "game/game_state/game_state.hpp"
#include "game/game_state/journal.hpp"
#include "game/game_state/save.hpp"
#include "game/player/player_record.hpp"
#include "game/world/gates/story_openers.hpp"

namespace game {

void hunter_boss::sword_dash_lesson() {
    if (player_record* hero = room_hero()) {
        hero->sword_dash = true;
        hero->my_state = player_sword_dash;
        hero->iframes = trick_hero_iframes;
    }
    global.abilities_grid[given_ability(opener_hunter)].owned = true;
    global.mana_rank = true;
    add_ability_page(ability_page_lightning);
    did_the_trick = true;
}

// The lesson comes with the first blow that counts once his health is below 15, before the
// blow takes its damage; the blow then lands as any other.
void hunter_boss::struck_or_deflected(hitbox_player& h) {
    const bool guard = my_animation == guard_animation && image_index > guard_from && image_index < guard_until;
    if (guard && deflect_blow(*this, h, 10, -10)) return;
    const bool counts = my_health > 0 && iframes == 0 && !hidden && !can_block && h.life < 2 && !hit;
    if (counts && my_health < trick_below && !did_the_trick) sword_dash_lesson();
    struck(h);
}

// A paused frame bleeds nothing: the pause book, a sign or the hit-stop would let him die
// while the world stands still.
void hunter_boss::boss_step() {
    if (global.game_paused) return;
    if (did_the_trick && my_health < trick_below) my_health -= bleed;
}

void hunter_boss::on_draw_end() {
    if (!global.game_paused) image_alpha = 1;
}

void hunter_boss::boss_destroyed() {
    if (!load_narration) return;
    if (player_record* hero = room_hero()) hero->have_sword_dash = true;
    global.abilities_grid[given_ability(opener_hunter)].owned = true;
    savegame();
}

}  // namespace game
