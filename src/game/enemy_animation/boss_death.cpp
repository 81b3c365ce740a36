// The boss deaths: the template of the sixteen plain ones (the demon's own order among them),
// and the held deaths of the five that talk after their defeat.
#include <array>
#include <cmath>

#include "engine/audio.hpp"
#include "engine/queries.hpp"
#include "engine/random.hpp"
#include "game/camera_overlay/camera_record.hpp"
#include "game/camera_overlay/post_process.hpp"
#include "game/enemies/drops.hpp"
#include "game/enemies/effects/bombs.hpp"
#include "game/enemies/effects/effect_parent.hpp"
#include "game/enemies/effects/poofs.hpp"
#include "game/enemies/effects/visual_effects.hpp"
#include "game/enemies/enemy.hpp"
#include "game/enemy_animation/draw_states.hpp"
#include "game/enemy_animation/enemy_death.hpp"
#include "game/game_state/game_state.hpp"
#include "game/game_state/ids.hpp"
#include "game/game_state/journal.hpp"
#include "game/game_state/platform_services.hpp"
#include "game/player/player_record.hpp"
#include "game/player/recall_effects.hpp"
#include "game/world/traps_props/spawners.hpp"

namespace game {
namespace {

using namespace death_notation;
using enum boss_extra;
using boss_camera::countdown;
using boss_motes::a;

constexpr boss_smoke no_smoke = boss_smoke::none, triple = boss_smoke::triple;
constexpr int experience_banner = 6;
constexpr int talking_hero_iframes = 500;
constexpr double dragon_floor = 675;

// One row per boss with the plain boss death, in kind order; the dragon has one per form.
constexpr boss_death_row boss_rows[] = {
    {.kind = kind_gurmathen, .animation = 67, .achievement = "ACHIEVEMENT_GURMATHEN", .recall = 1, .banner = 2, .sound = named("skeleton_death"), .sound_window = between(2, 4), .smoke = between(6.5, 7.5), .end = 8, .extra = experience_system},
    {.kind = kind_flereghan, .animation = 603, .achievement = "ACHIEVEMENT_DEMON", .recall = 2, .banner = 1, .motes = a, .sound = named("skeleton_death"), .sound_window = between(8, 10), .smoke = between(19.5, 20.5), .end = 22},
    {.kind = kind_pigman, .animation = 1427, .achievement = "ACHIEVEMENT_PIGMAN", .recall = 3, .motes = a, .sound = named("pigman_hit"), .sound_window = between(2, 4), .smoke = between(12.5, 13.5), .smoke_form = triple, .end = 15, .extra = rockfall_ends},
    {.kind = kind_magus, .animation = 518, .achievement = "ACHIEVEMENT_MAGUS", .recall = 6, .banner = 5, .hero_iframes = 500, .motes = a, .sound = named("mage_death"), .sound_window = at(7), .smoke = between(11.5, 12.5), .end = 18},
    {.kind = kind_durz, .animation = 551, .banner = 7, .sound = named("ogre_death"), .sound_window = between(2, 4), .smoke = between(7.5, 8.5), .end = 9, .guard = true},
    {.kind = kind_bounty_hunter, .animation = 123, .banner = 8, .sound = named("cultist_death"), .sound_window = between(2, 4), .smoke = between(6.5, 7.5), .end = 9},
    {.kind = kind_puppeteer, .animation = 117, .achievement = "ACHIEVEMENT_PUPPETEER", .recall = 7, .banner = 5, .sound = named("skeleton_death"), .sound_window = between(2, 4), .smoke = between(7.5, 8.5), .end = 11},
    {.kind = kind_captain, .animation = 1465, .banner = 9, .sound = named("militia_death"), .sound_window = between(1, 3), .sound_2 = named("mage_death"), .sound_window_2 = between(6, 8), .smoke = between(9, 10), .end = 12, .guard = true},
    {.kind = kind_golem_vanguard, .animation = 1456, .achievement = "ACHIEVEMENT_GOLEMS", .banner = 10, .sound = named("golem_death"), .sound_window = between(3.5, 4.5), .smoke = between(9, 10), .end = 12, .guard = true, .extra = golem},
    {.kind = kind_golem_defender, .animation = 1005, .achievement = "ACHIEVEMENT_GOLEMS", .banner = 10, .sound = named("golem_death"), .sound_window = between(0.5, 1.5), .smoke = between(6, 7), .end = 10, .guard = true, .extra = golem},
    {.kind = kind_wolfman, .animation = 538, .motes = a, .sound = named("wolf_death"), .sound_window = between(2, 4), .smoke = between(6, 7), .smoke_form = triple, .end = 8, .guard = true},
    {.kind = kind_dragon, .animation = 281, .achievement = "ACHIEVEMENT_DRAGON", .recall = 5, .banner = 2, .smoke = between(8, 10), .end = 13, .guard = true, .extra = sinks_to_floor, .flying = true},
    {.kind = kind_dragon, .animation = 849, .achievement = "ACHIEVEMENT_DRAGON", .recall = 5, .banner = 2, .smoke = between(6, 7), .end = 9, .guard = true},
    {.kind = kind_kings_shadow, .animation = 1462, .recall = 9, .sound = named("militia_death"), .sound_window = between(2, 4), .smoke = between(10.5, 12.5), .end = 14, .guard = true},
    {.kind = kind_reaper, .animation = 1071, .achievement = "ACHIEVEMENT_REAPER", .banner = 12, .hero_iframes = 500, .camera = countdown, .motes = a, .sound = named("wraith_death"), .sound_window = from_until(12, 13), .smoke_form = no_smoke, .end = 19, .guard = true},
    {.kind = kind_pituthax, .animation = 518, .recall = 5, .hero_iframes = 500, .motes = a, .sound = named("mage_death"), .sound_window = at(7), .smoke_form = no_smoke, .end = 18, .guard = true, .extra = portal},
    {.kind = kind_mother, .animation = 1099, .achievement = "ACHIEVEMENT_MOTHER", .banner = 5, .hero_iframes = 500, .camera = countdown, .motes = a, .sound = named("mage_death"), .sound_window = at(11), .smoke = between(12, 13), .end = 19, .guard = true, .extra = hero_idle},
};
static_assert(std::size(boss_rows) == 17, "sixteen bosses, the dragon with a row per form");

// The demon counts down in its first death animation, which runs on, then plays its row's.
constexpr int demon_countdown_animation = 307;
constexpr int demon_hero_iframes = 450;

// The five that talk after their defeat.
constexpr talking_death_row talking_rows[] = {
    {.kind = kind_necro, .animation = 106, .achievement = "ACHIEVEMENT_NECRO", .recall = 4, .sound = named("mage_death"), .sound_window = at(7), .smoke = between(10.5, 11.5), .hold = talk_hold::frozen, .end = 13},
    {.kind = kind_deathblade, .animation = 136, .achievement = "ACHIEVEMENT_DEATHBLADE", .recall = 8, .opaque = true, .sound = named("mage_death"), .sound_window = between(4, 6), .smoke = between(8.5, 9.5), .hold = talk_hold::at_image, .hold_at = 3, .end = 11},
    {.kind = kind_king, .animation = 778, .achievement = "ACHIEVEMENT_KING", .banner = 11, .opaque = true, .sound = named("mage_death"), .sound_window = between(9, 11), .smoke = between(10.5, 11.5), .hold = talk_hold::at_image, .hold_at = 5, .end = 14},
    {.kind = kind_tanasvos, .animation = 106, .sound = named("mage_death"), .sound_window = at(7), .smoke = between(10.5, 11.5), .hold = talk_hold::by_phase, .end = 13},
    {.kind = kind_mirror, .animation = 1250, .opaque = true, .hold = talk_hold::counter},
};
static_assert(std::size(talking_rows) == 5, "five bosses talk after their defeat");

// The King's fall before his last death: no rewards, no countdown.
constexpr int king_fall = 1412;
constexpr double king_fall_end = 16;
constexpr int king_fall_hero_iframes = 200;
constexpr int tanasvos_second_fight = 4;

template <class Row, std::size_t n>
constexpr auto index_by_kind(const Row (&rows)[n]) {
    std::array<unsigned char, enemy_kind_count> by{};
    for (std::size_t i = 0; i < n; ++i)
        if (!by[rows[i].kind]) by[rows[i].kind] = static_cast<unsigned char>(i + 1);
    return by;
}
constexpr auto boss_row_by_kind = index_by_kind(boss_rows);
constexpr auto talking_row_by_kind = index_by_kind(talking_rows);
static_assert([] {
    for (std::size_t i = 1; i < std::size(boss_rows); ++i)
        if (boss_rows[i - 1].kind > boss_rows[i].kind) return false;
    for (std::size_t i = 1; i < std::size(talking_rows); ++i)
        if (talking_rows[i - 1].kind >= talking_rows[i].kind) return false;
    return true;
}(), "rows in kind order");

// ---- what every boss death does ----

void camera_follows(const engine::instance* who) {
    camera_record* c = engine::instance_find<camera_record>();
    if (!c) return;
    c->following = who ? engine::target::of(who) : engine::target::of_class<player_record>();
}
void camera_back_to_hero() { camera_follows(nullptr); }

void explode_over(const enemy& e) {
    const engine::rect b = e.bbox();
    const double px = engine::irandom_range(static_cast<int>(std::ceil(b.left)), static_cast<int>(std::floor(b.right)));
    const double py = engine::irandom_range(static_cast<int>(std::ceil(b.top)), static_cast<int>(std::floor(b.bottom)));
    engine::instance_create_layer<effect_explosion>(px, py, effects_layer);
    activate_radial_blur(0.01);
}

// One step of the countdown: a mote, the camera held on the boss when the form says so, the
// decrement with its explosion, and the hero kept in his pose.
void countdown_step(enemy& e, bool mote, bool hold_camera, player_state pose) {
    if (mote) enemy_drop_xp_mote(e);
    if (hold_camera) {
        e.used_force = false;
        camera_follows(&e);
    }
    e.death_sequence -= 1;
    if (boss_explosion_at(e.death_sequence)) explode_over(e);
    if (player_record* h = room_hero()) h->my_state = pose;
}

void hero_iframes(int n) {
    if (player_record* h = room_hero()) h->iframes = n;
}

bool sound_playing(const death_sound& s) {
    const engine::sound_id id = s.name.empty() ? s.number : engine::sounds().find(s.name);
    return id != engine::no_sound && engine::audio_is_playing(id);
}

void boss_smoke_at(enemy& e, boss_smoke form) {
    if (form == boss_smoke::none) return;
    enemy_death_smoke(e, death_smoke::pair);
    if (form == triple) engine::instance_create_layer<effect_poof_0>(e.x, e.bbox_bottom() - 10, effects_layer);
}

// The sound and smoke windows, and the extras that go with them.
void boss_windows(enemy& e, const boss_death_row& r, double p) {
    if (r.extra == sinks_to_floor) {
        if (p > 3 && p < 8 && e.y < dragon_floor) e.y += (dragon_floor - e.y) / 10;
        if (p > 8 && p < 10) e.y = dragon_floor;
    }
    if (r.sound_window.holds(p)) {
        if (r.extra == portal && !sound_playing(r.sound))
            engine::instance_create_layer<effect_portal_pituthax>(e.x, e.y, "Instances_Walls");
        enemy_death_sound(r.sound);
    }
    if (r.sound_window_2.holds(p)) enemy_death_sound(r.sound_2);
    if (r.smoke.holds(p)) boss_smoke_at(e, r.smoke_form);
}

// The boss goes: the camera and the controls come back, the guard stance for those that
// give it, and the boss object's removal handler closes the fight.
void boss_leaves(enemy& e, bool guard) {
    e.image_speed = 0;
    camera_back_to_hero();
    global.control = true;
    if (guard)
        if (player_record* h = room_hero()) h->guard = true;
    engine::instance_destroy(e);
}

void end_rockfall() {
    engine::for_each<rock_spawner_pigman>([](rock_spawner_pigman& s) { engine::instance_destroy(s); });
    engine::for_each<effect_rock>([](effect_rock& r) { engine::instance_destroy(r); });
}

// ---- the template ----

void boss_entry(enemy& e, const boss_death_row& r) {
    if (!r.achievement.empty()) achievement(r.achievement);
    if (r.camera == boss_camera::entry) camera_follows(&e);
    global.control = false;
    e.image_index = 0;
    e.my_animation = r.animation;
    hero_iframes(r.hero_iframes);
    if (r.recall) add_recall_page(r.recall);
    if (r.extra == rockfall_ends) end_rockfall();
    if (r.banner) announce(r.banner);
    // The first boss brings the experience system with him, and always pays into it.
    if (r.extra == experience_system && !global.xp_system) {
        global.xp_system = true;
        announce(experience_banner);
    }
    enemy_drop_rewards(e);
}

void boss_later_frame(enemy& e, const boss_death_row& r) {
    const bool motes_b = r.motes == boss_motes::b;
    if (motes_b && global.xp_system) enemy_drop_xp_mote(e);
    if (e.death_sequence > 0) {
        e.image_speed = 0;
        countdown_step(e, motes_b || global.xp_system, r.camera == countdown, r.extra == hero_idle ? player_idle : player_cheer);
    }
    const double p = e.image_index;
    boss_windows(e, r, p);
    if (p > r.end) boss_leaves(e, r.guard);
}

// The first golem of the pair to fall leaves the other to close the fight; both at once, the
// vanguard closes it. Leaving it is for good: the one that yielded never closes the fight too
// when the other falls during its short death.
void choose_final_golem(enemy& e) {
    if (e.yielded_final) return;
    if (e.my_index == kind_golem_vanguard) {
        enemy_record* d = first_enemy_of_kind(kind_golem_defender);
        if (d && d->my_health > 0) d->is_final = true;
        else e.is_final = true;
    } else if (enemy_record* v = first_enemy_of_kind(kind_golem_vanguard); v && v->my_health > 0) {
        v->is_final = true;
    }
    if (!e.is_final) e.yielded_final = true;
}

// A golem that is not the last: its orbs, its sound and smoke, and it is gone.
void plain_golem_death(enemy& e, const boss_death_row& r) {
    if (e.my_animation != r.animation) {
        e.image_index = 0;
        e.my_animation = r.animation;
        enemy_drop_orbs(e);
        return;
    }
    const double p = e.image_index;
    boss_windows(e, r, p);
    if (p > r.end) {
        e.image_speed = 0;
        engine::instance_destroy(e);
    }
}

void boss_template(enemy& e, const boss_death_row& r) {
    if (r.extra == golem) {
        choose_final_golem(e);
        if (!e.is_final) {
            plain_golem_death(e, r);
            return;
        }
    }
    if (e.my_animation != r.animation) boss_entry(e, r);
    else boss_later_frame(e, r);
}

// The demon counts from its first dying frame, keeps the camera and the hero every frame, and
// its first animation runs on through the countdown.
void demon_death(enemy& e, const boss_death_row& r) {
    camera_follows(&e);
    hero_iframes(demon_hero_iframes);
    global.control = false;
    if (e.death_sequence == boss_countdown) {
        achievement(r.achievement);
        add_recall_page(r.recall);
        announce(r.banner);
        enemy_drop_rewards(e);
    }
    if (e.death_sequence > 0) countdown_step(e, global.xp_system, false, player_cheer);
    if (e.death_sequence > 0) {
        e.my_animation = demon_countdown_animation;
        return;
    }
    if (e.my_animation != r.animation) {
        e.image_index = 0;
        e.my_animation = r.animation;
        return;
    }
    const double p = e.image_index;
    boss_windows(e, r, p);
    if (p > r.end) boss_leaves(e, r.guard);
}

// ---- the talking bosses ----

// The hold: the fight's track fades and the boss object takes up the after-fight talk.
void move_to_defeated(enemy& e) {
    if (e.npc_phase != boss_talk_fighting) return;
    if (e.my_music >= 0 && engine::audio_is_playing(e.my_music)) engine::audio_sound_gain(e.my_music, 0, 6000);
    e.npc_phase = boss_talk_defeated;
}

void talking_entry(enemy& e, const talking_death_row& r) {
    if (!r.achievement.empty()) achievement(r.achievement);
    global.control = false;
    e.image_index = 0;
    e.my_animation = r.animation;
    hero_iframes(talking_hero_iframes);
    if (r.recall) add_recall_page(r.recall);
    if (r.banner) announce(r.banner);
    enemy_drop_rewards(e);
}

// The countdown of a talking boss; true once it is over.
bool talking_countdown(enemy& e, const talking_death_row& r) {
    if (r.opaque) e.image_alpha = 1;
    if (e.death_sequence > 0) {
        e.image_speed = 0;
        countdown_step(e, global.xp_system, true, player_cheer);
    }
    return e.death_sequence <= 0;
}

void talking_after_countdown(enemy& e, const talking_death_row& r) {
    const double p = e.image_index;
    if (r.sound_window.holds(p)) enemy_death_sound(r.sound);
    if (r.smoke.holds(p)) enemy_death_smoke(e, death_smoke::pair);
    switch (r.hold) {
        case talk_hold::frozen:
            if (p > r.end) {
                e.image_speed = 0;
                move_to_defeated(e);
            }
            return;
        case talk_hold::at_image:
            // It stands on the image from its arrival until the talk is over and the phase has moved on.
            if (p >= r.hold_at && p < r.hold_at + 1 && e.npc_phase < boss_talk_departed) {
                e.image_index = r.hold_at;
                move_to_defeated(e);
            }
            if (global.in_dialogue) e.image_index = r.hold_at;
            if (p > r.end) {
                e.image_speed = 0;
                engine::instance_destroy(e);
            }
            return;
        case talk_hold::by_phase:
            if (p <= r.end) return;
            if (e.npc_phase == boss_talk_fighting || e.npc_phase == boss_talk_defeated) {
                e.image_speed = 0;
                move_to_defeated(e);
            } else if (e.npc_phase == tanasvos_second_fight) {
                // The controls stay with the scene that follows.
                camera_back_to_hero();
                engine::instance_destroy(e);
            }
            return;
        case talk_hold::counter:
            move_to_defeated(e);
            if (e.npc_phase == boss_talk_departed) {
                engine::instance_create_layer<effect_recall_vortex>(e.x, e.y, effects_layer);
                camera_back_to_hero();
                global.control = true;
                engine::instance_destroy(e);
            }
            return;
    }
}

void talking_death(enemy& e, const talking_death_row& r) {
    if (r.kind == kind_king && e.death_step == 0) {
        if (e.my_animation != king_fall) {
            global.control = false;
            e.image_index = 0;
            e.my_animation = king_fall;
            hero_iframes(king_fall_hero_iframes);
            return;
        }
        if (e.image_index <= king_fall_end) return;
        e.death_step = 1;
    }
    // The mirror's death animation is its idle too: its entry is marked, not seen.
    const bool entered = r.hold == talk_hold::counter ? e.death_entered : e.my_animation == r.animation;
    if (!entered) {
        e.death_entered = true;
        talking_entry(e, r);
        return;
    }
    if (talking_countdown(e, r)) talking_after_countdown(e, r);
}

}  // namespace

const boss_death_row* boss_death_row_of(const enemy_record& e) {
    if (e.my_index < 0 || e.my_index >= enemy_kind_count) return nullptr;
    const int k = boss_row_by_kind[static_cast<std::size_t>(e.my_index)];
    if (!k) return nullptr;
    const boss_death_row* r = &boss_rows[k - 1];
    // The dragon's rows follow each other, the air form first.
    if (r->kind == kind_dragon && !e.flying) ++r;
    return r;
}

std::span<const boss_death_row> boss_death_rows() { return boss_rows; }

const talking_death_row* talking_death_row_of(int kind) {
    if (kind < 0 || kind >= enemy_kind_count) return nullptr;
    const int k = talking_row_by_kind[static_cast<std::size_t>(kind)];
    return k ? &talking_rows[k - 1] : nullptr;
}

std::span<const talking_death_row> talking_death_rows() { return talking_rows; }

bool enemy_boss_death(enemy& e) {
    if (const boss_death_row* r = boss_death_row_of(e)) {
        if (r->kind == kind_flereghan) demon_death(e, *r);
        else boss_template(e, *r);
        return true;
    }
    if (const talking_death_row* r = talking_death_row_of(e.my_index)) {
        talking_death(e, *r);
        return true;
    }
    return false;
}

}  // namespace game
