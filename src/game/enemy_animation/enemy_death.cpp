/*
 * Runs an enemy's death frame by frame. `enemy_draw_dying` stops the foe and looks its kind up in
 * a constant table: a kind with a row goes through `ordinary_death`, any other to the boss death.
 * The first dying frame switches to the row's animation; later ones compare the animation position
 * with the row's windows for sounds, smoke and extras, until passing the end destroys the enemy.
 * Progress lives only in the enemy's `my_animation` and `image_index`, so the step has to run in
 * each dying frame.
 */
#include "game/enemy_animation/enemy_death.hpp"

#include <array>
#include <iostream>
#include <set>
#include <string>
#include <unordered_map>

#include "engine/audio.hpp"
#include "engine/queries.hpp"
#include "engine/runtime.hpp"
#include "game/enemies/drops.hpp"
#include "game/enemies/effects/poofs.hpp"
#include "game/enemies/effects/visual_effects.hpp"
#include "game/enemies/enemy.hpp"
#include "game/enemies/hitboxes.hpp"
#include "game/game_state/game_state.hpp"
#include "game/game_state/ids.hpp"
#include "game/world/travel/named_fields.hpp"
#include "game/world/rooms/standing.hpp"

namespace game {
namespace {

using namespace death_notation;

constexpr death_smoke single = death_smoke::single;
using enum death_extra;

// One row per kind with the ordinary death. Windows are the position tests the step makes.
constexpr death_row rows[] = {
    {.kind = kind_skeleton, .animation = 584, .sound = named("skeleton_death"), .sound_window = between(2, 4), .smoke = at(11), .end = 12},
    {.kind = kind_cultist_green, .animation = 940, .sound = named("cultist_death"), .sound_window = between(5, 7), .smoke = between(8.5, 9.5), .end = 12},
    {.kind = kind_mage_black, .animation = 89, .sound = named("mage_death"), .sound_window = between(6, 8), .smoke = between(11.5, 12.5), .end = 15},
    {.kind = kind_croc, .animation = 61, .entry_sound = number(110), .sound = named("croc_fall"), .sound_window = between(7.5, 8.5), .smoke = between(9.5, 10.5), .end = 11},
    {.kind = kind_cultist_green_x, .animation = 1440, .sound = named("croc_fall"), .sound_window = between(7, 9), .smoke = between(9.5, 10.5), .end = 12},
    {.kind = kind_rogue_red, .animation = 1075, .sound = named("croc_fall"), .sound_window = between(9.5, 10.5), .smoke = between(13.5, 14.5), .end = 15},
    {.kind = kind_ogre, .animation = 1207, .entry_sound = number(95), .sound = named("ogre_death"), .sound_window = between(7.5, 8.5), .smoke = between(9.5, 10.5), .end = 11},
    {.kind = kind_kobold, .animation = 943, .entry_sound = named("mage_death"), .smoke = between(5.5, 6.5), .end = 8, .extra = alpha_kobold},
    {.kind = kind_skullworm, .animation = 213, .end = 9, .sinking = 0.2, .red_glow = true, .extra = explosion},
    {.kind = kind_minotaur, .animation = 329, .entry_sound = number(209), .end = 12, .rewards = false, .extra = burst},
    {.kind = kind_mage_blue, .animation = 371, .sound = named("mage_death"), .sound_window = between(6, 8), .smoke = between(11.5, 12.5), .end = 15, .extra = spell_reset_illusion},
    {.kind = kind_flereghan_slime, .animation = 692, .sound = named("mage_death"), .sound_window = between(6, 8), .end = 37, .rewards = false, .extra = rebirth},
    {.kind = kind_wisp_earth, .animation = 1022, .smoke = between(3.5, 4.5), .smoke_form = single, .end = 7, .sinking = 0.2},
    {.kind = kind_eyesor, .animation = 142, .sound = named("eyesor_death"), .sound_window = between(1.5, 2.5), .end = 9},
    {.kind = kind_stalker, .animation = 370, .sound = named("cultist_death"), .sound_window = between(3.5, 4.5), .smoke = between(6.5, 7.5), .end = 8},
    {.kind = kind_wraith, .animation = 380, .sound = named("wraith_death"), .sound_window = between(2.5, 3.5), .end = 15},
    {.kind = kind_chandelier, .animation = 586, .sound = number(31), .sound_window = between(0.5, 1.5), .end = 12, .sinking = 0.2, .red_glow = true},
    {.kind = kind_foogler, .animation = 366, .entry_sound = number(113), .sound = named("croc_fall"), .sound_window = between(5.5, 6.5), .smoke = between(10.5, 11.5), .end = 12},
    {.kind = kind_wisp_water, .animation = 1154, .smoke = between(3.5, 4.5), .smoke_form = single, .end = 7, .sinking = 0.2},
    {.kind = kind_rogue_purple, .animation = 1191, .sound = named("croc_fall"), .sound_window = between(9.5, 10.5), .smoke = between(13.5, 14.5), .end = 15},
    {.kind = kind_cultist_grey, .animation = 813, .sound = named("cultist_death"), .sound_window = between(5, 7), .smoke = between(8.5, 9.5), .end = 13, .extra = story_phase},
    {.kind = kind_wolf_brown, .animation = 175, .entry_sound = number(23), .sound = named("croc_fall"), .sound_window = between(3.5, 4.5), .smoke = between(6.5, 7.5), .end = 8},
    {.kind = kind_wolf_black, .animation = 64, .entry_sound = number(23), .sound = named("croc_fall"), .sound_window = between(3.5, 4.5), .smoke = between(6.5, 7.5), .end = 8},
    {.kind = kind_imp, .animation = 847, .smoke = between(3, 5), .smoke_form = single, .end = 9, .sinking = 0.3},
    {.kind = kind_ghoul, .animation = 881, .entry_sound = number(11), .sound = named("mage_death"), .sound_window = between(3.5, 4.5), .smoke = between(6.5, 8), .end = 8},
    {.kind = kind_slug, .animation = 713, .entry_sound = named("eyesor_death"), .smoke = between(5.5, 6.5), .end = 8},
    {.kind = kind_zombie_green, .animation = 255, .sound = named("cultist_hit"), .sound_window = between(2, 4), .smoke = at(7), .end = 9},
    {.kind = kind_militia_blue, .animation = 1182, .sound = named("militia_death"), .sound_window = below(2), .sound_2 = named("cultist_death"), .sound_window_2 = between(9, 10.5), .smoke = between(12.5, 13.5), .end = 15},
    {.kind = kind_crossbow_blue, .animation = 1104, .sound = named("militia_death"), .sound_window = below(2), .smoke = between(12.5, 13.5), .end = 15},
    {.kind = kind_satyr, .animation = 1442, .sound = named("cultist_hit"), .sound_window = below(2), .sound_2 = named("satyr_death", 25), .sound_window_2 = from_until(4, 5), .smoke = between(8.5, 9.5), .end = 10},
    {.kind = kind_wisp_air, .animation = 738, .smoke = between(3.5, 4.5), .smoke_form = single, .end = 7, .sinking = 0.2},
    {.kind = kind_knight_red, .animation = 453, .sound = named("militia_death"), .sound_window = below(2), .sound_2 = named("cultist_death"), .sound_window_2 = between(8, 9.5), .smoke = between(12.5, 13.5), .end = 15},
    {.kind = kind_beatler, .animation = 653, .entry_sound = number(122), .sound = named("croc_fall"), .sound_window = between(4.5, 5.5), .smoke = between(6, 7.5), .end = 10},
    // The hunter dies in the bounty hunter's death animation.
    {.kind = kind_hunter, .animation = 123, .sound = named("cultist_death"), .sound_window = between(2, 4), .smoke = between(6.5, 7.5), .end = 9},
    {.kind = kind_froster, .animation = 1287, .sound = named("froster_death"), .sound_window = between(2.5, 3.5), .end = 15, .extra = parting_burst},
    {.kind = kind_mage_red, .animation = 661, .sound = named("mage_death"), .sound_window = between(6, 8), .smoke = between(11.5, 12.5), .end = 15, .extra = spell_reset},
    {.kind = kind_goblinaxe, .animation = 1329, .entry_sound = named("mage_death"), .smoke = between(8.5, 9.5), .end = 12},
    {.kind = kind_goblinspear, .animation = 339, .entry_sound = named("mage_death"), .smoke = between(8.5, 9.5), .end = 13},
    {.kind = kind_goblinassassin, .animation = 408, .entry_sound = named("mage_death"), .smoke = between(8.5, 9.5), .end = 12},
    {.kind = kind_goblinshield, .animation = 1180, .entry_sound = named("mage_death"), .smoke = between(8.5, 9.5), .end = 12},
};
// Written out by hand so that adding or dropping a row fails to compile until this count is
// changed too.
constexpr int ordinary_death_kinds = 40;
static_assert(std::size(rows) == ordinary_death_kinds, "one row per kind with the ordinary death");

// Kind -> row + 1 (0: no ordinary death), so the per-frame dispatch is one load.
constexpr auto row_by_kind = [] {
    // The braces zero every slot, so a kind without a row reads 0. The first row is stored as 1
    // and the fortieth as 40; an unsigned char leaves room for 255 rows.
    std::array<unsigned char, enemy_kind_count> by{};
    for (std::size_t i = 0; i < std::size(rows); ++i) by[rows[i].kind] = static_cast<unsigned char>(i + 1);
    return by;
}();
// Strictly rising kinds also rule out duplicates. Without this check a second row for a kind would
// silently replace the first in `row_by_kind`.
static_assert([] {
    for (std::size_t i = 1; i < std::size(rows); ++i)
        if (rows[i - 1].kind >= rows[i].kind) return false;
    return true;
}(), "rows in kind order, each kind once");

// Says once per name what a death could not do, so a missing class or sound is never silent.
void report_missing(const std::string& what) {
    // The set lasts for the whole run, and `insert` reports true only for new text. A failure that
    // recurs in each frame of a window therefore prints a single line.
    static std::set<std::string> said;
    if (said.insert(what).second) std::cerr << "redcape: " << what << "\n";
}

// Classes a test puts in place of the named ones (`set_death_stand_in`).
std::unordered_map<std::string, const engine::class_info*>& stand_ins() {
    // A local static is built at first use, so it is ready even if a caller runs during static
    // initialization.
    static std::unordered_map<std::string, const engine::class_info*> by_name;
    return by_name;
}

// The demon is created by its registered name, so the foes' deaths need not know the boss's
// class (a missing class is reported by the lookup); a test's stand-in takes its place.
engine::instance* create_named_on(std::string_view cls, double px, double py, int layer_id) {
    const auto& s = stand_ins();
    const auto it = s.empty() ? s.end() : s.find(std::string(cls));
    const engine::class_info* c = it != s.end() ? it->second : class_named(cls);
    if (!c) return nullptr;
    // A class can be registered and still have no maker; that is reported here, and the caller
    // gets null just as for an unknown name.
    if (!c->make) {
        report_missing("a death creates '" + std::string(cls) + "', which cannot be made");
        return nullptr;
    }
    return engine::rt().create(*c, px, py, layer_id);
}
void make_explosion(const enemy& e) { engine::instance_create_layer<effect_explosion>(e.x, e.y, effects_layer); }

void turn_every_kobold_coward() {
    // Every foe of the kobold kind, whatever its object (the lookout too), the dying one included.
    engine::for_each<enemy_record>([](enemy_record& k) {
        if (k.my_index == kind_kobold) k.coward = true;
    });
}

// Kind-specific work that comes before the entry test, every dying frame.
void before_entry(enemy& e, const death_row& r) {
    // Positive y points down, so the body sinks by this much per dying frame, the entry frame
    // included: 0.2 lowers it 1 px in five frames. Rows that leave it out are meant to stay put.
    e.y += r.sinking;
    if (r.red_glow) {
        e.flash_color = 255;
        // The glow builds up by 0.01 a frame on top of whatever alpha the foe already had, so
        // fifty frames add 0.5.
        e.flash_alpha += 0.01;
    }
    switch (r.extra) {
        // Falls through on purpose: this kind clears its illusion and then its shield as well.
        case spell_reset_illusion: e.illusion_duration = 0; [[fallthrough]];
        case spell_reset: e.shield_duration = 0; break;
        case rebirth:
            // Set again in each dying frame, so the count cannot run out before the rebirth.
            e.iframes = 10;
            e.illusion_duration = 0;
            e.shield_duration = 0;
            break;
        default: break;
    }
}

// Kind-specific windows of the later frames, before the end window.
void extra_windows(enemy& e, const death_row& r, double p) {
    switch (r.extra) {
        case explosion:
            // An exact test, unlike the ranges below: it holds only in a frame whose position is
            // precisely 8, so the animation's speed has to land on that value.
            if (p == 8) {
                // No striker: the blast hurts the hero and the other foes alike.
                make_enemy_hitbox<hitbox_explosion>(e, e.x, e.y, nullptr, 1);
                make_explosion(e);
            }
            break;
        case burst:
            if (p == 11) make_explosion(e);
            break;
        case parting_burst:
            // The window is half open and 0.2 wide, so at 0.2 positions per frame it catches one
            // frame: from 8.9 the next is 9.1, which fires, then 9.3, which does not. A slower
            // animation would make several hitboxes.
            if (p >= 9 && p < 9.2) {
                // Below 10 at once, so it hurts from its first frame; no striker.
                make_enemy_hitbox<hitbox_mage>(e, e.x, e.y, nullptr, 1)->life = 2;
            }
            break;
        case story_phase:
            // Applies only to a foe that is also a talking character with a nonzero index; others
            // of this kind die without touching any dialogue. The assignments give the same result
            // if several frames fall in the window.
            if (p > 10 && p < 12 && e.is_npc && e.my_npc_index != 0) {
                e.npc_phase = boss_talk_defeated;
                e.force_dialogue = false;
                e.used_force = false;
            }
            break;
        default: break;
    }
}

void end_of_death(enemy& e, const death_row& r) {
    e.image_speed = 0;
    // Only the alpha's death frightens the rest; an ordinary kobold ends without this effect.
    if (r.extra == alpha_kobold && e.is_alpha) turn_every_kobold_coward();
    // The demon begins its fight from its own creation handler, where the slime stood, on the
    // slime's floor by its own feet: it is a larger figure than the slime.
    if (r.extra == rebirth)
        if (engine::instance* demon = create_named_on(rebirth_class, e.x, e.y, e.layer)) stand_on_floor(*demon);
    // Comes last because the steps above still read the enemy's position, layer and flags.
    engine::instance_destroy(e);
}

// One dying frame of a table-driven death. The order matters: per-frame work, then entry, then the
// windows, and the end test last, so that a frame which passes the end can still fire its windows.
void ordinary_death(enemy& e, const death_row& r) {
    before_entry(e, r);
    // The animation number doubles as the "already entered" flag. If something else changed it
    // during the death, this branch would run again, restarting the animation and dropping the
    // rewards a second time.
    if (e.my_animation != r.animation) {
        e.image_index = 0;
        e.my_animation = r.animation;
        if (!r.entry_sound.none()) enemy_death_sound(r.entry_sound);
        if (r.rewards) enemy_drop_rewards(e);
        // The windows wait for the next frame, so they never see a position left over from the
        // previous animation.
        return;
    }
    const double p = e.image_index;
    // Called in each frame after entry while the experience system is on, unlike the rewards
    // above, which are given at entry.
    if (r.rewards && global.xp_system) enemy_drop_xp_mote(e);
    // A window can span several frames; `enemy_death_sound` ignores the call while the sound is
    // still playing, so it does not stack.
    if (r.sound_window.holds(p)) enemy_death_sound(r.sound);
    if (r.sound_window_2.holds(p)) enemy_death_sound(r.sound_2);
    // Smoke has no such guard: each frame inside the window makes new puffs, so widening a window
    // or slowing the animation thickens the cloud.
    if (r.smoke.holds(p)) enemy_death_smoke(e, r.smoke_form);
    extra_windows(e, r, p);
    // Strictly past the end: with an end of 12, position 12 still draws and 12.2 finishes the
    // death.
    if (p > r.end) end_of_death(e, r);
}

}  // namespace

const death_row* death_row_of(int kind) {
    // The range test has to precede the lookup, since the array is indexed directly. Callers get
    // null both for a number outside the kinds and for a kind without a row.
    if (kind < 0 || kind >= enemy_kind_count) return nullptr;
    const int k = row_by_kind[static_cast<std::size_t>(kind)];
    return k ? &rows[k - 1] : nullptr;
}

std::span<const death_row> death_rows() { return rows; }

void set_death_stand_in(std::string_view name, const engine::class_info* cls) {
    if (cls) stand_ins()[std::string(name)] = cls;
    else stand_ins().erase(std::string(name));
}

// Repeated in each dying frame, so movement or an attack begun elsewhere does not carry on through
// the death.
void enemy_dying_head(enemy_record& e) {
    e.h_speed = 0;
    e.can_jump = e.can_move = e.can_cancel = false;
    e.attack = e.hit = false;
}

void enemy_draw_dying(enemy& e) {
    enemy_dying_head(e);
    if (const death_row* r = death_row_of(e.my_index)) ordinary_death(e, *r);
    else enemy_boss_death(e);
}

void enemy_death_smoke(enemy_record& e, death_smoke form) {
    // Smoke rises from the feet, not from the origin. The double form puts two different puffs 24
    // px to either side, 48 px apart.
    const double b = e.bbox_bottom();
    if (form == death_smoke::single) {
        engine::instance_create_layer<effect_poof_0>(e.x, b, effects_layer);
        return;
    }
    engine::instance_create_layer<effect_poof_0>(e.x - 24, b, effects_layer);
    engine::instance_create_layer<effect_poof_1>(e.x + 24, b, effects_layer);
}

void enemy_death_sound(const death_sound& s, double gain) {
    // A name wins over a number; the number is used only when the name is empty.
    const engine::sound_id id = s.name.empty() ? s.number : engine::sounds().find(s.name);
    if (id == engine::no_sound || !engine::sounds().get(id)) {
        report_missing("a death plays sound '" + (s.name.empty() ? std::to_string(s.number) : std::string(s.name)) +
                       "', which the sound manifest lacks");
        return;
    }
    // This is what lets a window call in several frames yet sound once. It checks the sound
    // itself, not the enemy, so two foes dying together share one playback.
    if (engine::audio_is_playing(id)) return;
    const std::int64_t v = engine::audio_play_sound(id, s.priority, false);
    // A negative handle means nothing started, so there is no gain to set. Otherwise the effects
    // volume scales the caller's gain: 0.5 times 0.8 plays at 0.4.
    if (v >= 0) engine::audio_sound_gain(v, global.volume_effects * gain, 0);
}

}  // namespace game
