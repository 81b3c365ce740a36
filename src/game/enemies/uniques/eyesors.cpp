// The eyesors of the Graves of Giants and of Glutton's Field: one being, met twice.
#include "engine/queries.hpp"
#include "engine/runtime.hpp"
#include "game/enemies/uniques/unique_foes.hpp"
#include "game/enemies/uniques/unique_rules.hpp"
#include "game/game_state/game_state.hpp"
#include "game/game_state/journal.hpp"
#include "game/game_state/save.hpp"
#include "game/player/hitboxes.hpp"
#include "game/player/player_record.hpp"
#include "game/story_front_end/narration.hpp"

namespace game {
namespace {

constexpr int eatstherats_after_eyesor = 5;

}  // namespace

// A blow on the second eyesor met (the other's row is false) tells the story that ends it.
// The blow still lands through the parent's handler; the hitbox goes only after that handler
// is done with it, and blows that land while the story runs start no second one.
template <unique_id Own, unique_id Other, narration_story_id Story, int Page>
void unique_eyesor<Own, Other, Story, Page>::struck(hitbox_player& h) {
    const bool other_gone = !global.uniques_grid[Other].present;
    if (other_gone && !engine::instance_exists<narration>()) {
        if (player_record* hero = room_hero()) hero->iframes = 200;
        start_narration(Story, 0, 0);
    }
    hit_by_sword(h);
    if (other_gone && h.alive()) engine::instance_destroy(h);
}

template <unique_id Own, unique_id Other, narration_story_id Story, int Page>
void unique_eyesor<Own, Other, Story, Page>::on_create() {
    present_with_kind(*this, alive, global.uniques_grid[Own].present, kind_eyesor);
}

template <unique_id Own, unique_id Other, narration_story_id Story, int Page>
void unique_eyesor<Own, Other, Story, Page>::on_step() {
    // The defeat, on its death frame: the hero is spared the last blow and the game saved.
    if (in_death_window(*this, 7.5, 8.5)) {
        global.uniques_grid[Own].present = false;
        if (player_record* hero = room_hero()) hero->iframes = 60;
        add_narrative_page(Page);
        savegame();
    }
    roster_step(*this, foe_motion::walks);
    eyesor_ambience(*this);
}

template <unique_id Own, unique_id Other, narration_story_id Story, int Page>
void unique_eyesor<Own, Other, Story, Page>::on_destroy() {
    eyesor_ambience_stop();
}

template class unique_eyesor<unique_eyesor_graves, unique_eyesor_glutton, story_eyesor_graves, 25>;
template class unique_eyesor<unique_eyesor_glutton, unique_eyesor_graves, story_eyesor_glutton, 26>;

void eyesor_graves::collisions(engine::collision_table<eyesor_graves>& t) { t.on<hitbox_player>(&eyesor_graves::struck); }

void eyesor_glutton::collisions(engine::collision_table<eyesor_glutton>& t) {
    t.on<hitbox_player>(&eyesor_glutton::struck);
}
void eyesor_glutton::on_destroy() {
    unique_eyesor::on_destroy();
    int& eatstherats = global.npc_grid[npc_id_eatstherats].phase;
    if (eatstherats == 3 || eatstherats == 4) eatstherats = eatstherats_after_eyesor;
}

}  // namespace game
