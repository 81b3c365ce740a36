/*
 * Runs four foes that talk as well as fight, each with a story phase held in the NPC table.
 * Creation checks that the foe still belongs in the story, copies its phase, takes its kind and
 * builds its conversation from the two tables below; a foe that fails a check destroys itself,
 * which still runs its destruction handler. Each step runs the ground step first and then, unless
 * the game is paused, the shared talk, which handles the prompt and the forced start. What a talk
 * or a death changes goes into the global tables, and some of these changes are saved at once.
 */
#include "game/enemies/uniques/talking_foes.hpp"

#include <array>

#include "engine/draw.hpp"
#include "engine/queries.hpp"
#include "engine/runtime.hpp"
#include "game/camera_overlay/sign_box.hpp"
#include "game/enemies/effects/effect_parent.hpp"
#include "game/enemies/uniques/unique_rules.hpp"
#include "game/game_state/game_state.hpp"
#include "game/game_state/platform_services.hpp"
#include "game/game_state/room_ids.hpp"
#include "game/game_state/save.hpp"
#include "game/player/hitboxes.hpp"
#include "game/player/player_record.hpp"
#include "game/world/gates/story_openers.hpp"
#include "game/world/items_portals/key_items.hpp"

namespace game {
namespace {

// The references further down pick their talker by index, so the order here must match theirs.
constexpr std::array talkers{
    boss_talker{.kind = kind_minotaur, .name = "minotaur_glutton", .npc_row = npc_id_minotaur_glutton, .text_color = 2570560, .text_sound = {209, 154}, .sound_sum = 1, .pages = {{{1, 68}}}, .forced_near = talk_phase(1), .prompt_needs_unaware = true},
    boss_talker{.kind = kind_cultist_grey, .name = "forsaken_cultist", .npc_row = npc_id_forsaken_cultist, .text_color = 4210752, .text_sound = {2, 206, 32}, .pages = {{{0, 38}}}},
    boss_talker{.kind = kind_kobold, .name = "kobold_lookout", .npc_row = npc_id_kobold_lookout, .text_color = 128, .text_sound = {43, 80, 30}},
    boss_talker{.kind = kind_ogre, .name = "ogre_kobolder", .npc_row = npc_id_ogre_kobolder, .text_color = 32768, .text_sound = {58, 144, 218}, .pages = {{{0, 40}, {2, 43}}}, .forced_near = talk_phase(0) | talk_phase(2)},
};
// Guards the count only; two swapped entries would still pass.
static_assert(talkers.size() == 4);

// One row for each kind and phase. Where `advance` is set the talk leads on to the next phase, as
// from the ogre's 0 to 1 and 2 to 3; the rows without it are a single letter long. Letters stand
// in groups of ten, so the minotaur's phase 1 counts 5 x 10 + 4 = 54 and the ogre's phase 2 counts
// 10 + 1 = 11.
constexpr std::array rows{
    boss_talk_row{.kind = kind_minotaur, .phase = 0, .speakers = "S", .advance = false, .hostile = false},
    boss_talk_row{.kind = kind_minotaur, .phase = 1, .speakers = "SHHHSSHSSH SSSSHHHSHS SSSHSHHHHS SHHHHHHSSH SSSHHSSHHH HHSS", .advance = true, .hostile = false},
    boss_talk_row{.kind = kind_minotaur, .phase = 2, .speakers = "S", .advance = false, .hostile = false},
    boss_talk_row{.kind = kind_cultist_grey, .phase = 0, .speakers = "SSSHSHHSSS SSHSHHSSSS SSSHS", .advance = true, .hostile = true},
    boss_talk_row{.kind = kind_cultist_grey, .phase = 1, .speakers = "S", .advance = false, .hostile = true},
    boss_talk_row{.kind = kind_cultist_grey, .phase = 2, .speakers = "SSSS", .advance = true, .hostile = false},
    boss_talk_row{.kind = kind_cultist_grey, .phase = 3, .speakers = "S", .advance = false, .hostile = false},
    boss_talk_row{.kind = kind_kobold, .phase = 0, .speakers = "SSSHSSSHSS SSH", .advance = true, .hostile = false},
    boss_talk_row{.kind = kind_kobold, .phase = 1, .speakers = "S", .advance = false, .hostile = false},
    boss_talk_row{.kind = kind_ogre, .phase = 0, .speakers = "SSSHSSHSSH SSSHSSSSSH SSSSHHSSHH SHHSH", .advance = true, .hostile = false},
    boss_talk_row{.kind = kind_ogre, .phase = 1, .speakers = "S", .advance = false, .hostile = false},
    boss_talk_row{.kind = kind_ogre, .phase = 2, .speakers = "SSSHHSSSHS S", .advance = true, .hostile = false},
    boss_talk_row{.kind = kind_ogre, .phase = 3, .speakers = "S", .advance = false, .hostile = false},
};

constexpr talk_set foes{.file = "unique_conversations.json", .entry_key = "foe", .noun = "talking foe", .talkers = talkers, .rows = rows};

const boss_talker& minotaur_talk = talkers[0];
const boss_talker& cultist_talk = talkers[1];
const boss_talker& lookout_talk = talkers[2];
const boss_talker& ogre_talk = talkers[3];

constexpr int koltedaz_minotaur_bounty = 8;   // Koltedaz wants the minotaur hunted
constexpr int koltedaz_bounty_closed = 9;
constexpr int minotaur_yields_below = 20;
// One below the yield limit, so a spared minotaur stays under it.
constexpr double minotaur_spared_health = 19;
constexpr int minotaur_spared_iframes = 10;
constexpr int spr_minotaur_death = 329;
constexpr double minotaur_death_hold = 8;     // the frame before its death would remove it
constexpr double minotaur_health = 60;
constexpr double prompt_reach = 50;
constexpr double minotaur_forced_reach = 100;
constexpr double cultist_forced_reach = 60;
constexpr double lookout_forced_reach = 100;
constexpr double ogre_forced_reach = 60;
constexpr int calm_hero_iframes = 200;
constexpr int pierre_waits_for_feather = 1;
constexpr int pierre_has_feather = 2;
constexpr int ogre_feather_phase = 3;
constexpr int ogre_after_durz = 2;
constexpr const char* feather_message =
    "I was given a fragrant feather from the ogre that thought was a kobold. It emitted a pleasant aroma.";

// Story phase, voice and conversations, then the room of each phase (`rooms` of them).
void take_story(enemy& e, const boss_talker& who) {
    e.my_npc_index = who.npc_row;
    // A copy: changing npc_phase on the foe alone leaves the table as it was.
    e.npc_phase = global.npc_grid[who.npc_row].phase;
    e.show_prompt = e.force_dialogue = e.used_force = false;
}
// True when the room is that of the phase; otherwise the foe removes itself.
bool in_phase_room(enemy& e, std::vector<int>& phase_location, int room_id, int rows_filled) {
    // All entries are zeroed and the first `rows_filled` get the room. With 4, phases 0 to 3 may
    // stay in that room, while phase 4 or a negative one removes the foe. `rows_filled` must not
    // exceed boss_phase_rows, as the index is not checked.
    phase_location.assign(boss_phase_rows, 0);
    for (int p = 0; p < rows_filled; ++p) phase_location[static_cast<std::size_t>(p)] = room_id;
    const bool here = e.npc_phase >= 0 && e.npc_phase < rows_filled && engine::rt().room() == room_id;
    if (!here) engine::instance_destroy(e);
    return here;
}

// The talker is among the foes calmed. The hero's 200 iframes cover blows already on their way.
void calm_every_foe() {
    engine::for_each<enemy_record>([](enemy_record& f) {
        f.aware = false;
        f.aggressive = false;
    });
    if (player_record* hero = room_hero()) hero->iframes = calm_hero_iframes;
}

// The shared talk of one step. `calms`: the forced trigger calms the room. `between` runs after
// the trigger and before the forced start; `on_forced` after a forced start.
template <class Between, class OnForced>
void talk(enemy& e, const boss_talker& who, double forced_reach, bool calms, Between between, OnForced on_forced) {
    // used_force is read before and after the trigger. False and then true means the force was
    // used in this very step, so the room is calmed once and not on each later step.
    const bool armed = !e.used_force;
    const bool started = talk_prompt_and_trigger(e, who, prompt_reach, forced_reach);
    if (armed && e.used_force && calms) calm_every_foe();
    // Runs on every unpaused step, whether or not a talk starts.
    between();
    if (talk_forced_start(e, who, started)) on_forced();
}
void talk(enemy& e, const boss_talker& who, double forced_reach, bool calms) {
    talk(e, who, forced_reach, calms, [] {}, [] {});
}

void every_kobold_coward() {
    engine::for_each<enemy_record>([](enemy_record& k) {
        if (k.my_index == kind_kobold) k.coward = true;
    });
}

}  // namespace

const talk_set& talking_foe_set() { return foes; }

// ---- The minotaur ----

void minotaur_glutton::on_create() {
    // The minotaur depends on Koltedaz's phase and not on a row of the uniques table.
    alive = global.npc_grid[npc_id_koltedaz].phase == koltedaz_minotaur_bounty;
    if (!alive) {
        engine::instance_destroy(*this);
        return;
    }
    take_kind(*this, kind_minotaur);
    // In place of the kind's health and its New Game+ bonus.
    my_health = my_health_max = minotaur_health;
    take_story(*this, minotaur_talk);
    // Phases 0 and 1, the fight and the yielding, stay; from 2 on he goes before any talk is
    // built.
    if (npc_phase > 1) {
        engine::instance_destroy(*this);
        return;
    }
    build_talk(*this, foes, minotaur_talk);
}

void minotaur_glutton::on_step() {
    roster_step(*this, foe_motion::walks);
    // At health 20 he fights on; at 19 he yields and phase 0 becomes 1, the one phase in which his
    // talk can be forced. Clearing `aggressive` also makes this branch run once.
    if (my_health < minotaur_yields_below && aggressive) {
        aggressive = false;
        // Only this instance knows: leaving before the talk brings it back to fight.
        if (npc_phase == 0) npc_phase = 1;
    }
    // Repeated after each shared step, because that step may make him notice the hero again, and
    // because iframes renewed to 10 on every step cannot run out. It stands before the pause
    // check, so it holds while the game is paused too.
    if (npc_phase > 0) {
        aggressive = aware = false;
        iframes = minotaur_spared_iframes;
    }
    // Its death never reaches the frame that would remove it.
    if (my_animation == spr_minotaur_death && image_index > minotaur_death_hold) image_index = minotaur_death_hold;
    if (global.game_paused) return;
    // The bounty closes when the forced talk starts, not when it ends. With Koltedaz at 9 the test
    // in on_create fails, so the minotaur does not return after this save.
    talk(*this, minotaur_talk, minotaur_forced_reach, false, [] {}, [] {
        global.npc_grid[npc_id_koltedaz].phase = koltedaz_bounty_closed;
        savegame();
        achievement("ACHIEVEMENT_MINOTAUR");
    });
}

void minotaur_glutton::on_end_step() {
    enemy::on_end_step();
    // Puts back what blows took during the frame, after the parent's end step. `alive` leaves out
    // a minotaur that creation turned away.
    if (alive && npc_phase > 0) my_health = minotaur_spared_health;
}

// ---- The cultist ----

void forsaken_cultist::collisions(engine::collision_table<forsaken_cultist>& t) {
    t.on<hitbox_player>(&forsaken_cultist::hit_then_block);
}

void forsaken_cultist::on_create() {
    // Cleared first, because on_destroy reads both flags after each early removal below.
    load_narration = load_item = false;
    alive = global.uniques_grid[unique_forsaken_cultist].present;
    if (!alive) {
        // Dead, but his key never picked up: it lies in his cave still, or gate 17 would stay
        // shut for good.
        load_item = engine::rt().room() == room::swallower_9 && !global.inventory_grid[item_dungeon_key].held;
        engine::instance_destroy(*this);
        return;
    }
    take_story(*this, cultist_talk);
    take_kind(*this, kind_cultist_grey);
    aggressive = false;
    my_direction = "left";
    build_talk(*this, foes, cultist_talk);
    // A cultist outside his room is already destroyed here with load_item still false, so no key
    // falls there.
    if (!in_phase_room(*this, phase_location, room::swallower_9, 4)) return;
    // From now on the key falls whenever he is removed, while the narration needs his death as
    // well.
    load_item = true;
    // His first talk moves phase 0 to 1, so a cultist who has had that talk is hostile from the
    // start when met again.
    if (npc_phase == 1) aggressive = true;
}

void forsaken_cultist::on_step() {
    // Stands before the shared step, so that the flag is already set if that step removes him and
    // on_destroy runs.
    if (my_health <= 0 && image_index > 10) {
        global.uniques_grid[unique_forsaken_cultist].present = false;
        load_narration = true;
    }
    roster_step(*this, foe_motion::walks);
    if (!global.game_paused) talk(*this, cultist_talk, cultist_forced_reach, false);
}

void forsaken_cultist::on_destroy() {
    if (load_item) engine::instance_create<dungeon_key>(*this, x, y + 10);
    if (load_narration) start_narration(story_forsaken_cultist, 0, 0);
}

// ---- The kobolds' home ----

namespace {

void draw_prompt(const enemy& e) {
    // The prompt flag may still be set when a foe turns aggressive; the second test hides the
    // glyph then.
    if (e.show_prompt && !e.aggressive)
        engine::draw_sprite_ext(interact_prompt_glyph(), 0, e.x, e.y - 48, 1, 1, 0, engine::colours::white, 1);
}

}  // namespace

void kobold_lookout::on_create() {
    alive = global.uniques_grid[unique_kobold_lookout].present;
    is_alpha = true;
    if (!alive) {
        engine::instance_destroy(*this);
        return;
    }
    take_story(*this, lookout_talk);
    take_kind(*this, kind_kobold);
    // Set again because take_kind fills the record and could clear it; the first setting covers
    // the early return.
    is_alpha = true;
    aggressive = false;
    my_direction = "right";
    build_talk(*this, foes, lookout_talk);
    // The result is not needed, as nothing follows; a lookout in the wrong room or phase has been
    // destroyed by then.
    in_phase_room(*this, phase_location, room::swallower_10, 4);
}

void kobold_lookout::on_step() {
    // Has no frame test, unlike the ogre's: the row is cleared on the first step at zero health
    // and reaches the file with a later save.
    if (my_health <= 0) global.uniques_grid[unique_kobold_lookout].present = false;
    roster_step(*this, foe_motion::walks);
    if (!global.game_paused) talk(*this, lookout_talk, lookout_forced_reach, true);
}

// Runs at every removal, so a lookout found dead at creation also makes the kobolds present at
// that moment cowards.
void kobold_lookout::on_destroy() { every_kobold_coward(); }

void kobold_lookout::on_draw() {
    enemy_draw(*this);
    draw_prompt(*this);
}

void ogre_kobolder::on_create() {
    alive = global.uniques_grid[unique_ogre_kobolder].present;
    if (!alive) {
        engine::instance_destroy(*this);
        return;
    }
    take_story(*this, ogre_talk);
    // Durz-Gak fell before they met: the first talk and its reminder have nothing to ask.
    if (!global.uniques_grid[unique_durz].present && npc_phase < ogre_after_durz) npc_phase = ogre_after_durz;
    // Taken from the phase, so the feather is given once. Created at phase 3 the ogre counts it as
    // given; created at 2 it does not, and the step hands it over when the talk moves the phase to
    // 3.
    gave_feather = npc_phase >= ogre_feather_phase;
    // The delay lets the room's kobolds come into being before on_alarm calms them.
    alarm[0] = 10;
    take_kind(*this, kind_ogre);
    aggressive = false;
    my_direction = "right";
    build_talk(*this, foes, ogre_talk);
    in_phase_room(*this, phase_location, room::swallower_10, 4);
}

void ogre_kobolder::on_alarm(int n) {
    if (n != 0) return;
    // Happens once, as the alarm is not set again, and reaches only the kobolds that exist then.
    engine::for_each<enemy_record>([](enemy_record& k) {
        if (k.my_index == kind_kobold) k.aggressive = false;
    });
}

void ogre_kobolder::on_step() {
    if (my_health <= 0 && image_index > 10) global.uniques_grid[unique_ogre_kobolder].present = false;
    roster_step(*this, foe_motion::walks);
    if (global.game_paused) return;
    // Phase 1 follows the first talk, and that is when the ogre opens the way. The check runs on
    // each step, so a game loaded at phase 1 with the gate still shut opens it too; the gate's own
    // flag keeps it from saving again.
    talk(*this, ogre_talk, ogre_forced_reach, true, [this] {
        if (npc_phase == 1 && !global.gates_grid[opened_gate(opener_ogre)].open) {
            global.gates_grid[opened_gate(opener_ogre)].open = true;
            savegame();
        }
    }, [] {});
    if (npc_phase == ogre_feather_phase && !gave_feather) {
        // Set before the gift, so later steps at phase 3 do not append the feather to item_list a
        // second time.
        gave_feather = true;
        sign_box_open(feather_message);
        global.inventory_grid[item_fragrant_feather].held = true;
        global.item_list.push_back(item_fragrant_feather);
        // Pierre moves only from 1 to 2; in any other phase his story is left alone.
        if (global.npc_grid[npc_id_pierre].phase == pierre_waits_for_feather)
            global.npc_grid[npc_id_pierre].phase = pierre_has_feather;
        // Last, so that the file holds the feather, the list and Pierre's phase together.
        savegame();
    }
}

// As with the lookout, this runs at every removal and not only at the ogre's death.
void ogre_kobolder::on_destroy() { every_kobold_coward(); }

void ogre_kobolder::on_draw() {
    enemy_draw(*this);
    draw_prompt(*this);
}

}  // namespace game
