// The attack state: one runner plays every kind's schedule.
#include <cstdio>
#include <set>
#include <utility>

#include "game/enemies/enemy.hpp"
#include "game/enemy_animation/attack_schedules.hpp"
#include "game/enemy_animation/draw_states.hpp"

namespace game {
namespace {

using sched::attack_stage;
using sched::run_context;

sched::row_watcher watching;

// A kind that reaches its attack without a schedule is told once, not every frame.
void report_missing(int kind, int pattern) {
    static std::set<std::pair<int, int>> reported;
    if (!reported.insert({kind, pattern}).second) return;
    std::fprintf(stderr, "enemy_draw: kind %d has no attack schedule for pattern %d; the attack ends at once\n", kind,
                 pattern);
}

bool has_pattern(std::span<const attack_stage> stages, int pattern) {
    for (const attack_stage& s : stages)
        if (s.pattern == sched::any_pattern || s.pattern == pattern) return true;
    return false;
}

void run_stage(enemy& e, const attack_stage& s, const run_context& ctx) {
    sched::run_actions(e, s.every_call, ctx);
    if (e.my_animation != s.animation) {
        double start = s.start_frame;
        if (s.roll_catch == sched::roll_catch_form::at_entry && e.roll_catch) {
            enemy_face_hero(e);
            start = s.roll_catch_frame;
            e.roll_catch = false;
        } else if (s.roll_catch == sched::roll_catch_form::cleared) {
            e.roll_catch = false;
        }
        if (!s.keeps_position) e.image_index = start;
        e.my_animation = s.animation;
        sched::run_actions(e, s.on_entry, ctx);
        if (!s.windows_on_entry) return;
    }
    for (std::size_t i = 0; i < s.rows.size(); ++i) {
        const sched::window_row& r = s.rows[i];
        if (!r.when.holds(e.image_index)) continue;
        if (watching) watching(e, s, i);
        if (!r.also || r.also(e)) sched::run_actions(e, r.does, ctx);
    }
}

// The stages of one pattern in `combo_step` order: a stage that moves `combo_step` on lets the
// next one run in the same call. Returns whether any stage ran.
bool run_cascade(enemy& e, std::span<const attack_stage> stages, int pattern, const run_context& ctx) {
    bool ran = false;
    for (const attack_stage& s : stages) {
        if (s.pattern != sched::any_pattern && s.pattern != pattern) continue;
        if (s.combo_step != e.combo_step) continue;
        run_stage(e, s, ctx);
        ran = true;
    }
    return ran;
}

// Every attack reaches an end: a pattern without a schedule plays pattern 1, and a
// `combo_step` that names no stage starts the pattern over from its first stage.
void run_stages(enemy& e, std::span<const attack_stage> stages, const run_context& ctx) {
    if (!has_pattern(stages, e.pattern)) {
        if (!has_pattern(stages, 1)) {
            report_missing(e.my_index, e.pattern);
            enemy_end_attack(e, true);
            if (ctx.roll_catch_schedule) e.roll_catch = false;
            return;
        }
        e.pattern = 1;
    }
    if (run_cascade(e, stages, e.pattern, ctx)) return;
    e.combo_step = 0;
    if (!run_cascade(e, stages, e.pattern, ctx)) {
        report_missing(e.my_index, e.pattern);
        enemy_end_attack(e, true);
    }
}

}  // namespace

namespace sched {
scoped_row_watcher::scoped_row_watcher(row_watcher w) : before_(std::move(watching)) { watching = std::move(w); }
scoped_row_watcher::~scoped_row_watcher() { watching = std::move(before_); }
}  // namespace sched

void enemy_attack_state(enemy& e) {
    // A speed a window sets lasts into the next frame's movement only.
    e.h_speed = 0;
    e.can_jump = false;
    e.can_move = false;
    e.can_cancel = false;

    const sched::kind_attacks* k = sched::attack_schedule_of(e.my_index);
    if (!k) {
        report_missing(e.my_index, e.pattern);
        enemy_end_attack(e, true);
        return;
    }
    if (k->before && !k->before(e)) return;
    if (e.roll_catch && k->catch_first) {
        sched::run_actions(e, k->catch_first_does, {});
        e.roll_catch = false;
        return;
    }
    if (e.roll_catch && !k->roll_catch_stages.empty() && (!k->roll_catch_when || k->roll_catch_when(e))) {
        if (k->roll_catch_faces_hero) enemy_face_hero(e);
        run_stages(e, k->roll_catch_stages, {.roll_catch_schedule = true});
        return;
    }
    run_stages(e, k->stages, {});
}

}  // namespace game
