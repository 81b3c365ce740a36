#include "game/npcs/father_tutorial.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/audio.hpp"
#include "engine/queries.hpp"
#include "engine/random.hpp"
#include "engine/runtime.hpp"
#include "game/camera_overlay/signs.hpp"
#include "game/enemies/enemy_record.hpp"
#include "game/game_state/game_state.hpp"
#include "game/npcs/npc_step.hpp"
#include "game/player/hitboxes.hpp"
#include "game/player/player_record.hpp"

namespace game {
namespace {

// The phases (`tutorial_phase`) the talk names; the lessons' own are their rows below.
constexpr int tutorial_greeting = 0;
constexpr int tutorial_spam = 1;
constexpr int tutorial_deflect = 2;
constexpr int tutorial_suppress = 3;
constexpr int tutorial_parry = 4;
constexpr int tutorial_explain = 5;
constexpr int tutorial_last_talk = 6;

// Each phase's lesson, its pop-up and what the next phase starts with.
struct lesson_row {
    int phase = 0;
    int teach = lesson_none;
    bool npc_father_tut::*pop_shown = nullptr;
    engine::instance* (*make_pop)(const npc_father_tut& f) = nullptr;
    int next_pop_steps = 0;        // `steps_till_pop` of the next phase; 0 leaves it
    bool waits = true;             // the swing lesson moves on at once
};

template <class Pop>
engine::instance* make_pop(const npc_father_tut& f) {
    // At the room's origin: the pop-up only opens the sign box.
    return engine::instance_create<Pop>(f, 0, 0);
}

// clang-format off
constexpr std::array<lesson_row, 4> lessons{{
    {.phase = tutorial_spam, .teach = lesson_none, .pop_shown = &npc_father_tut::pop_spam_shown, .make_pop = &make_pop<pop_spam>, .next_pop_steps = 60, .waits = false},
    {.phase = tutorial_deflect, .teach = lesson_deflect, .pop_shown = &npc_father_tut::pop_deflect_shown, .make_pop = &make_pop<pop_deflect>, .next_pop_steps = 100},
    {.phase = tutorial_suppress, .teach = lesson_suppress, .pop_shown = &npc_father_tut::pop_suppress_shown, .make_pop = &make_pop<pop_suppress>, .next_pop_steps = 60},
    {.phase = tutorial_parry, .teach = lesson_parry, .pop_shown = &npc_father_tut::pop_parry_shown, .make_pop = &make_pop<pop_parry>, .next_pop_steps = 0},
}};
// clang-format on

constexpr int later_waits = 60;       // every wait after the first
constexpr int swing_pop_steps = 60;   // the swing pop-up follows the phase-1 talk by this much
constexpr int spam_frames = 10;       // the swing lesson passes above this
constexpr int deflects_needed = 4;    // the deflect lesson passes above this
constexpr double force_reach = father_force_reach;
// Where the lessons he strikes in are taught: the hero this far from him, so that the blow's
// box (20 px ahead of him, 32 wide) covers half of the hero's. The forced talk starts farther
// off than his blows reach.
constexpr double lesson_stand = 30;
// Sword contact in the suppress lesson.
constexpr int sword_hit_stop = 9;
constexpr int plunge_iframes = 80;
constexpr double contact_shake = 3;
constexpr int guard_sounds[] = {34, 8, 74};
constexpr int guard_sound_priority = 5;
constexpr double guard_sound_gain = 0.6;

double gap_to(const npc_record& n, const player_record* hero) {
    return hero ? engine::box_gap(n.bbox(), hero->bbox()) : engine::no_distance;
}

const lesson_row* lesson_of(int phase) {
    for (const lesson_row& l : lessons)
        if (l.phase == phase) return &l;
    return nullptr;
}

bool lesson_passed(npc_father_tut& f) {
    switch (f.npc_phase) {
        case tutorial_spam:
            if (f.has_talked && engine::instance_exists<hitbox_player>()) ++f.spam_gauge;
            return f.spam_gauge > spam_frames;
        case tutorial_deflect: return f.attacks_deflected > deflects_needed;
        case tutorial_suppress: return f.parry_health <= 0;
        case tutorial_parry:
            if (f.parried) f.did_parry = true;
            return f.did_parry;
        default: return false;
    }
}

// The wait counts every frame the lesson holds, conversations too; found at 0 it moves on.
bool waited(npc_father_tut& f) {
    if (f.steps_till_change > 0) {
        --f.steps_till_change;
        return false;
    }
    f.steps_till_change = later_waits;
    return true;
}

void run_lesson(npc_father_tut& f) {
    const lesson_row* l = lesson_of(f.npc_phase);
    if (!l) {
        // The explanation keeps the parry lesson's stance; every other phase teaches nothing.
        if (f.npc_phase != tutorial_explain) f.teach = lesson_none;
        return;
    }
    f.teach = l->teach;
    // The swing pop-up waits for the phase-1 talk; the others for a pause in the talking.
    const bool pop_due = f.steps_till_pop == 0 && (l->phase == tutorial_spam ? f.has_talked : !global.in_dialogue);
    if (pop_due && !(f.*l->pop_shown)) {
        f.*l->pop_shown = true;
        l->make_pop(f);
    }
    if (!lesson_passed(f) || (l->waits && !waited(f))) return;
    // On the instance only: the next save is the end of the explanation.
    f.used_force = false;
    f.npc_phase = l->phase + 1;
    if (l->next_pop_steps > 0) f.steps_till_pop = l->next_pop_steps;
}

bool phase_by_prompt(int phase) {
    return phase == tutorial_spam || phase == tutorial_last_talk || phase == father_tutorial_done;
}
bool phase_forced(int phase) {
    return phase == tutorial_greeting || (phase >= tutorial_deflect && phase <= tutorial_explain);
}

void talk(npc_father_tut& f) {
    player_record* hero = engine::instance_find<player_record>();
    const double gap = gap_to(f, hero);
    // A forced talk that asks him to talk again leaves him where it began, out to the forced
    // reach: the prompt shows that far until he walks off, so he is not left a step short of it.
    if (gap > force_reach) f.asked_back = false;
    const double prompt_reach = f.asked_back ? force_reach : npc_prompt_reach;
    f.show_prompt = hero && f.my_health > 0 && gap <= prompt_reach && !global.in_dialogue &&
                    phase_by_prompt(f.npc_phase);
    if (f.show_prompt && hero->key_interact) {
        if (f.npc_phase == tutorial_spam) {
            f.steps_till_pop = swing_pop_steps;
            f.has_talked = true;
        }
        f.asked_back = false;
        npc_talk_start(f);
    }
    // Not gated on a running conversation: a lesson passed mid-talk starts the next on its end.
    if (gap <= force_reach && !f.used_force && phase_forced(f.npc_phase)) f.force_dialogue = f.used_force = true;
    if (!f.force_dialogue || !hero) return;
    hero->h_speed = 0;
    npc_talk_start(f);
    f.force_dialogue = false;
    f.asked_back = phase_by_prompt(f.npc_phase + 1);
    // The talk before a lesson of his blows leaves the hero where they reach him.
    const lesson_row* l = lesson_of(f.npc_phase);
    if (l && (l->teach == lesson_deflect || l->teach == lesson_parry) && std::abs(hero->x - f.x) > lesson_stand)
        hero->x = f.x + (hero->x < f.x ? -lesson_stand : lesson_stand);
    // Whatever he was doing ends; the camera freezes him a few frames later.
    hero->parry = hero->attack = hero->sword_dash = hero->plunge = false;
    hero->can_jump = hero->can_move = hero->can_cancel = true;
}

void play_guard_sound(int id) {
    const std::int64_t v = engine::audio_play_sound(id, guard_sound_priority, false);
    if (v >= 0) engine::audio_sound_gain(v, global.volume_effects * guard_sound_gain, 0);
}

}  // namespace

void npc_father_tut::collisions(engine::collision_table<npc_father_tut>& t) {
    t.on<hitbox_player>(&npc_father_tut::hit_by_sword);
}

void npc_father_tut::on_create() {
    npc_create_as(*this, npc_id_father_tut);
    if (!alive()) return;
    // A tutorial left unfinished is played again from the greeting; the row is saved with the
    // next conversation's end.
    if (npc_phase < father_tutorial_done) {
        npc_phase = 0;
        global.npc_grid[npc_id_father_tut].phase = 0;
    }
}

void npc_father_tut::on_step() {
    if (global.game_paused) return;
    father_tut_step(*this);
    talk(*this);
}

void father_tut_step(npc_father_tut& f) {
    const player_record* hero = engine::instance_find<player_record>();
    if (f.teach == lesson_deflect || f.teach == lesson_parry) {
        if (f.steps_until_attack > 0 && !global.in_dialogue) --f.steps_until_attack;
    } else {
        f.steps_until_attack = f.steps_until_attack_max;
    }
    if (hero) f.my_direction = hero->x > f.x ? "right" : "left";
    if (f.iframes > 0) --f.iframes;
    npc_flash_cycle(f);
    if (f.steps_till_pop > 0 && !global.in_dialogue) --f.steps_till_pop;
    // The swings themselves, their blows and their end are the drawing's.
    if (f.steps_until_attack == 0 && gap_to(f, hero) <= f.my_range) f.my_state = enemy_attack;
    if (f.parried) f.my_state = enemy_parried;
    run_lesson(f);
}

void npc_father_tut::hit_by_sword(hitbox_player& h) {
    if (teach != lesson_suppress || iframes != 0 || my_health <= 0 || hidden || can_block) return;
    player_record* hero = engine::instance_find<player_record>();
    if (hero && hero->have_rage) {
        hero->rage_build += hero->rage_additive + 1;
        hero->rage_additive += 1;
    }
    global.hit_pause = sword_hit_stop;
    const bool plunging = hero && hero->my_state == player_plunge;
    if (plunging) iframes = plunge_iframes;
    // A clash still ringing takes no further guard.
    const int sound = guard_sounds[engine::irandom(static_cast<int>(std::size(guard_sounds)) - 1)];
    if (!engine::audio_is_playing(sound)) {
        parry_health = std::max(0, parry_health - 1);
        play_guard_sound(sound);
    }
    if (h.life >= 2 || hit) return;
    parry_health = std::max(0, parry_health - 1);
    poise = std::max(0, poise - 1);
    global.cam_shake_life += contact_shake;
    if (poise == 0 || plunging) hit = true;
    else engine::instance_destroy(h);
}

}  // namespace game
