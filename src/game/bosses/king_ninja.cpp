#include "game/bosses/king_ninja.hpp"

#include <algorithm>

#include "engine/runtime.hpp"
#include "game/bosses/boss_deflect.hpp"
#include "game/enemies/effects/effect_parent.hpp"
#include "game/enemies/enemy.hpp"
#include "game/game_state/game_state.hpp"
#include "game/game_state/journal.hpp"
#include "game/game_state/save.hpp"
#include "game/player/player_record.hpp"
#include "game/world/gates/story_openers.hpp"
#include "game/world/terrain/collision.hpp"

namespace game {
namespace {

// The hero stands still and unhurt while the king takes fire, or moves again after it.
void hold_hero(bool held) {
    global.control = !held;
    player_record* hero = room_hero();
    if (!hero) return;
    hero->can_jump = hero->can_move = hero->can_cancel = !held;
    if (!held) return;
    hero->iframes = king::held_hero_iframes;
    hero->h_speed = 0;
    hero->my_state = player_idle;
    hero->attack = false;
}

}  // namespace

// ---- the King ----

// Until the fire has taken him he fights in his first form, whatever his health.
void king::boss_step() {
    if (my_health > transforms_at || !phase_change) phase = 1;
    if (my_health <= transforms_at && !phase_change) transformation_step();
}

// Runs in every frame of it, so a blow during it starts nothing again and the hero keeps
// his full invulnerability when it ends.
void king::transformation_step() {
    transforming = true;
    steps_until_attack = 200;
    attack = false;
    pattern = 0;
    hold_hero(true);
    // He stands while he burns: a walk would replace the animation and start it over, for as
    // long as he had ground to cover to the held hero.
    my_state = enemy_idle;
    h_speed = 0;
    if (my_animation != transformation_animation) {
        my_animation = transformation_animation;
        image_index = 0;
        return;
    }
    if (image_index >= 10 && image_index < 11) effect_sound("fle_flames", 7, 1, true);
    if (image_index <= transformation_end) return;
    phase_change = true;
    phase = 2;
    hold_hero(false);
    combo_step = 0;
    can_move = can_cancel = can_jump = true;
    hit = false;
    my_state = enemy_idle;
    h_speed = 0;
    transforming = false;
}

void king::struck_or_deflected(hitbox_player& h) {
    const bool stance = my_animation == stance_animation && image_index > stance_from && image_index < stance_until;
    if (stance && deflect_blow(*this, h, 10, -10)) return;
    struck(h);
}

void king::boss_destroyed() {
    if (!load_narration) return;
    if (player_record* hero = room_hero()) hero->have_rage = true;
    global.abilities_grid[given_ability(opener_king)].owned = true;
    add_ability_page(ability_page_rage);
    add_narrative_page(rage_page);
    savegame();
}

// ---- the King's Shadow ----

// In place of the parent's: no push from a ceiling, the push as strong as its run, and the
// arena's span kept whatever moved it.
void ninja::on_end_step() {
    enemy_end_step(*this, max_speed, false);
    x = std::clamp(x, arena_left, arena_right);
    enemy_leave_room(*this);
}

}  // namespace game
