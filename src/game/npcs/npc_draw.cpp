/*
 * Draws a character and, unless the game is paused, also runs its state: npc_draw shows the
 * current sprite first, then play_state hands my_state to one handler. Handlers pick an animation
 * through play, which restarts image_index, and time turns, blows, recovery and removal by how far
 * image_index has run. Their sprites and frame windows come from constant tables looked up by
 * my_npc_index. The chosen my_animation is copied to sprite_index near the end, so the body shows
 * it from the next draw, and a state set by a handler is acted on in the next unpaused frame.
 */
#include "game/npcs/npc_draw.hpp"

#include <array>
#include <cstdio>
#include <set>

#include "engine/audio.hpp"
#include "engine/draw.hpp"
#include "engine/queries.hpp"
#include "engine/random.hpp"
#include "engine/runtime.hpp"
#include "engine/sprites.hpp"
#include "game/camera_overlay/post_process.hpp"
#include "game/camera_overlay/sign_box.hpp"
#include "game/enemies/effects/poofs.hpp"
#include "game/enemies/enemy_record.hpp"
#include "game/enemies/hitboxes.hpp"
#include "game/enemy_animation/enemy_draw.hpp"
#include "game/game_state/game_state.hpp"
#include "game/npcs/npc_characters.hpp"
#include "game/npcs/npc_record.hpp"
#include "game/player/player_record.hpp"

namespace game {
namespace {

constexpr engine::colour white = 16777215;
constexpr double blow_ahead = 20;
constexpr double prompt_rise = 48;
constexpr int attack_sounds[] = {13, 188, 217};
constexpr int father_sounds[] = {123, 91, 147, 211, 14, 84};
constexpr double stun_blur = 0.1;
constexpr double father_dy = 10;

// clang-format off
constexpr std::array sprite_rows{
    npc_sprites{.id = npc_id_pirkle, .idle = 946, .walk = 31, .falling = 618, .hit = 244, .hit_recovers = 3, .parried = 916, .dying = 656, .smoke_from = 7.5, .smoke_to = 8.5, .dying_ends = 9, .cry = "mage_death"},
    npc_sprites{.id = npc_id_bigman, .idle = 1397, .walk = 1568, .hit = 1397, .hit_recovers = 2},
    npc_sprites{.id = npc_id_eatstherats, .idle = 1441, .walk = 1428, .falling = 1306, .hit = 151, .hit_recovers = 2, .parried = 1378, .dying = 710, .smoke_from = 10.5, .smoke_to = 11.5, .dying_ends = 12, .cry = "mage_death"},
    npc_sprites{.id = npc_id_pierre, .idle = 834, .walk = 164, .hit = 63, .hit_recovers = 3, .parried = 823, .dying = 274, .smoke_from = 5.5, .smoke_to = 6.5, .dying_ends = 8, .cry = "mage_death"},
    npc_sprites{.id = npc_id_fox, .idle = 1463, .walk = 540, .falling = 1399, .hit = 811, .hit_recovers = 4, .parried = 312, .dying = 348, .smoke_from = 6.5, .smoke_to = 7.5, .dying_ends = 8, .cry = "mage_death"},
    npc_sprites{.id = npc_id_koltedaz, .idle = 215, .walk = 923, .falling = 166, .hit = 1324, .hit_recovers = 3, .parried = 1015, .dying = 1209, .smoke_from = 7.5, .smoke_to = 8.5, .dying_ends = 9, .cry = "ogre_death"},
    npc_sprites{.id = npc_id_kapendice, .idle = 1141, .walk = 674, .falling = 1065, .hit = 1515, .hit_recovers = 3, .parried = 1514, .dying = 1505, .smoke_from = 12.5, .smoke_to = 14, .dying_ends = 15, .cry = "mage_death", .falling_stops = true},
    npc_sprites{.id = npc_id_messenger, .idle = 56},
    npc_sprites{.id = npc_id_voolts, .idle = 1221, .walk = 945, .falling = 1418, .hit = 1170, .hit_recovers = 3, .parried = 642, .dying = 885, .smoke_from = 12.5, .smoke_to = 14, .dying_ends = 15, .cry = "mage_death", .falling_stops = true},
    npc_sprites{.id = npc_id_eli, .idle = 762, .walk = 235, .falling = 1253, .hit = 760, .hit_recovers = 3, .parried = 800, .dying = 860, .smoke_from = 12.5, .smoke_to = 14, .dying_ends = 15, .cry = "mage_death", .falling_stops = true},
    npc_sprites{.id = npc_id_father_tut, .idle = 591, .hit = 464, .hit_recovers = 2, .parried = 1404},
    npc_sprites{.id = npc_id_puppeteer, .idle = 1438, .walk = 271},
    npc_sprites{.id = npc_id_tempest, .idle = 189},
};
static_assert(sprite_rows.size() == 13, "every character but the two of the memory scene");

constexpr std::array attack_rows{
    npc_attack{.id = npc_id_pirkle, .sprite = 241, .turn_from = 2, .turn_to = 3, .strike_from = 3.5, .strike_to = 4.5, .hitbox = &hitbox_flat::static_class, .dy = 0, .ends_after = 5},
    npc_attack{.id = npc_id_eatstherats, .sprite = 362, .turn_from = 2, .turn_to = 3, .strike_from = 3.5, .strike_to = 4.5, .hitbox = &hitbox_cultist::static_class, .dy = 0, .ends_after = 6},
    npc_attack{.id = npc_id_pierre, .sprite = 1534, .turn_from = 2, .turn_to = 3, .strike_from = 5, .exact_strike = true, .hitbox = &hitbox_pierre::static_class, .dy = 0, .ends_after = 13},
    npc_attack{.id = npc_id_fox, .sprite = 913, .turn_from = 1, .turn_to = 3, .strike_from = 3.5, .strike_to = 4.5, .hitbox = &hitbox_flat::static_class, .dy = 0, .ends_after = 6},
    npc_attack{.id = npc_id_koltedaz, .sprite = 199, .turn_from = 2, .turn_to = 3, .strike_from = 5.5, .strike_to = 6.5, .hitbox = &hitbox_flat::static_class, .dy = 0, .ends_after = 8},
    npc_attack{.id = npc_id_kapendice, .sprite = 439, .turn_from = 1, .turn_to = 3, .strike_from = 4, .strike_to = 5.5, .hitbox = &hitbox_flat::static_class, .dy = -10, .ends_after = 7},
    npc_attack{.id = npc_id_voolts, .sprite = 742, .turn_from = 1, .turn_to = 3, .strike_from = 4, .strike_to = 5.5, .hitbox = &hitbox_flat::static_class, .dy = -10, .ends_after = 7},
    npc_attack{.id = npc_id_eli, .sprite = 9, .turn_from = 1, .turn_to = 3, .strike_from = 4, .strike_to = 5.5, .hitbox = &hitbox_flat::static_class, .dy = -10, .ends_after = 7},
};
static_assert(attack_rows.size() == 8, "the characters with an attack of their own; the father swings");

// combo_step keeps `next` after an attack ends, so attacks alternate: from step 0 the first is
// swing 0 alone, the second runs swing 1 straight into swing 2, and the third starts at 0 again.
constexpr std::array father_swings{
    npc_swing{.sprite = 262, .turn_below = 5, .strike_from = 5, .strike_to = 6.5, .ends_after = 9, .next = 1, .ends_attack = true},
    npc_swing{.sprite = 19, .turn_below = 6, .strike_from = 6, .strike_to = 7.5, .ends_after = 11, .next = 2, .ends_attack = false},
    npc_swing{.sprite = 819, .turn_below = 5, .strike_from = 5, .strike_to = 6.5, .ends_after = 9, .next = 0, .ends_attack = true},
};
// clang-format on

// The fox's first idle is the one her creation shows (the character table's); the drawing row
// holds the one she idles on from her second phase on.
int idle_sprite(const npc_record& n, const npc_sprites& s) {
    if (n.my_npc_index != npc_id_fox || n.npc_phase != 0) return s.idle;
    const npc_character* c = find_npc_character(npc_id_fox);
    return c ? c->idle_animation : s.idle;
}

template <class Row, std::size_t N>
const Row* row_of(const std::array<Row, N>& rows, int id) {
    for (const Row& r : rows)
        if (r.id == id) return &r;
    return nullptr;
}

// Both ends are excluded: with 3.5 to 4.5, frame 4 is inside and 4.5 is not.
bool inside(double v, double from, double to) { return v > from && v < to; }

// Starts `sprite` unless it plays already; returns whether it was playing (its windows apply).
bool play(npc_record& n, int sprite, double first_frame = 0) {
    // A negative sprite stands for a missing animation: nothing changes, and false keeps callers
    // out of their frame windows.
    if (sprite < 0) return false;
    if (n.my_animation == sprite) return true;
    n.image_index = first_frame;
    n.my_animation = sprite;
    return false;
}

// The frame counter passed `at` in this frame's advance: a fractional speed may step over the
// whole frame, and an equality test would miss the blow.
bool crossed(const npc_record& n, double at) {
    const auto* s = engine::sprites().get(n.sprite_index);
    // The step is image_speed times the sprite's own speed. At 0.2 a frame, index 5.1 came from
    // 4.9 and passes 5, while the next, 5.3, came from 5.1 and does not, so the blow falls once.
    const double advance = n.image_speed * (s ? s->speed : 1);
    return n.image_index >= at && n.image_index - advance < at;
}

void face_point(npc_record& n, double px) { n.my_direction = px < n.x ? "left" : "right"; }

// The attack turns toward the hero; the knight toward his target while it lives.
void face_foe(npc_record& n) {
    if (n.my_npc_index == npc_id_pierre) {
        if (n.my_target)
            if (engine::instance* t = engine::target::of_class(*n.my_target).resolve()) face_point(n, t->x);
        // Without a living target he keeps his present direction and does not fall back on the
        // hero.
        return;
    }
    if (const player_record* h = engine::instance_find<player_record>()) face_point(n, h->x);
}

void play_sound(int id, int priority, double gain) {
    // A sound still playing is not started again, so a strike window lasting several frames does
    // not pile up copies of the same one.
    if (!engine::sounds().get(id) || engine::audio_is_playing(id)) return;
    const std::int64_t v = engine::audio_play_sound(id, priority, false);
    if (v >= 0) engine::audio_sound_gain(v, global.volume_effects * gain, 0);
}

template <std::size_t N>
void strike_sound(const int (&from)[N]) {
    play_sound(from[engine::irandom(static_cast<int>(N) - 1)], 20, 0.8);
}

// Places the hitbox 20 ahead of the character on the character's layer; a negative dy raises it.
// cls has to be a kind of enemy_hitbox, since the cast does not check it.
void strike(npc_record& n, const engine::class_info& cls, double dy, double damage) {
    const double x = n.my_direction == "left" ? n.x - blow_ahead : n.x + blow_ahead;
    auto* h = static_cast<enemy_hitbox*>(engine::rt().create(cls, x, n.y + dy, n.layer));
    if (!h) return;
    h->my_parent = engine::handle<engine::instance>(&n);
    h->my_damage = damage;
}

// Both the row attacks and the father's swings finish here. Movement and cancelling come back, and
// the wait before the next attack is reset to its maximum.
void end_attack(npc_record& n) {
    n.poise = 0;
    n.can_move = n.can_cancel = true;
    n.attack = false;
    n.steps_until_attack = n.steps_until_attack_max;
    n.my_state = enemy_idle;
}

// Speed is taken before the knockback shrinks: a knockback of 2 moves at 2, 1.5, 1 and 0.5 over
// four frames, then 0. A negative one approaches 0 from the other side.
void push_back_slowing(npc_record& n) {
    n.h_speed = n.knockback;
    if (n.knockback > 0) n.knockback -= 0.5;
    else if (n.knockback < 0) n.knockback += 0.5;
}

void father_attack(npc_record& n) {
    const npc_swing& s = father_swings[static_cast<std::size_t>(n.combo_step) % father_swings.size()];
    if (!play(n, s.sprite)) return;
    if (n.image_index < s.turn_below) face_foe(n);
    // The father's hitbox carries no damage of its own, unlike the 1 of the other attacks, and
    // sits 10 below his position.
    if (inside(n.image_index, s.strike_from, s.strike_to)) {
        strike_sound(father_sounds);
        strike(n, hitbox_father::static_class(), father_dy, 0);
    }
    if (n.image_index <= s.ends_after) return;
    n.combo_step = s.next;
    if (s.ends_attack) end_attack(n);
    else play(n, father_swings[static_cast<std::size_t>(s.next)].sprite);
}

void attack_state(npc_record& n) {
    n.h_speed = 0;
    n.can_move = n.can_cancel = false;
    // Checked before the lookup because the father has no row in attack_rows.
    if (n.my_npc_index == npc_id_father_tut) return father_attack(n);
    const npc_attack* a = row_of(attack_rows, n.my_npc_index);
    if (!a) return;   // stands in the attack; no character without a row attacks
    if (n.my_animation != a->sprite) {
        // Starting at frame 3 skips the turning window, which closes at 3 in every row, so the
        // character has to turn to the foe here. The flag is used up by this one attack.
        if (n.roll_catch) {
            face_foe(n);
            play(n, a->sprite, 3);
            n.roll_catch = false;
        } else {
            play(n, a->sprite);
        }
        return;
    }
    if (inside(n.image_index, a->turn_from, a->turn_to)) face_foe(n);
    // A window gives a hitbox on each unpaused frame inside it; the exact form gives one.
    const bool strikes = a->exact_strike ? crossed(n, a->strike_from) : inside(n.image_index, a->strike_from, a->strike_to);
    if (strikes) {
        strike_sound(attack_sounds);
        strike(n, a->hitbox(), a->dy, 1);
    }
    if (n.image_index > a->ends_after) end_attack(n);
}

void hit_state(npc_record& n, const npc_sprites* s) {
    // A hit that lands during a stun clears its count, so a later stun starts from 0.
    n.parried_duration = 0;
    n.poise = n.poise_max;
    push_back_slowing(n);
    n.can_move = n.can_cancel = false;
    n.attack = false;
    if (!s || !play(n, s->hit)) return;
    // Recovery waits for the animation to run past its row's frame: 3 for pirkle, 2 for the
    // father. Until then movement stays locked.
    if (n.image_index > s->hit_recovers) {
        n.can_move = n.can_cancel = true;
        n.hit = false;
        n.my_state = enemy_idle;
        n.h_speed = 0;
    }
}

void parried_state(npc_record& n, const npc_sprites* s) {
    n.poise = 0;
    push_back_slowing(n);
    n.can_move = n.can_cancel = false;
    n.attack = false;
    n.steps_until_attack = n.steps_until_attack_max;
    if (n.parried_duration == 1 || n.parried_duration == 2) activate_radial_blur(stun_blur);
    // The stun is timed by its counter rather than by the animation, so a character without a
    // parried sprite still comes out of it.
    if (s) play(n, s->parried);
    // The stun's own count: 81 unpaused frames with the usual maximum of 80.
    if (n.parried_duration < n.parried_duration_max) {
        ++n.parried_duration;
    } else {
        n.parried = false;
        n.my_state = enemy_idle;
        n.parried_duration = 0;
    }
}

void dying_state(npc_record& n, const npc_sprites* s) {
    n.h_speed = 0;
    n.can_move = n.can_cancel = n.attack = n.hit = false;
    if (!s || s->dying < 0) return;   // stays on screen in its last animation
    // The cry belongs to the frame on which the dying animation starts, so it is asked for once.
    if (!play(n, s->dying)) {
        if (s->cry) {
            const engine::sound_id cry = engine::sounds().find(s->cry);
            if (cry != engine::no_sound) play_sound(cry, 25, 1);
        }
        return;
    }
    if (inside(n.image_index, s->smoke_from, s->smoke_to)) {
        engine::instance_create_layer<effect_poof_0>(n.x - 24, n.bbox_bottom(), "Instances_Effects");
        engine::instance_create_layer<effect_poof_1>(n.x + 24, n.bbox_bottom(), "Instances_Effects");
    }
    if (n.image_index > s->dying_ends) {
        n.image_speed = 0;
        engine::instance_destroy(n);
    }
}

void movement_state(npc_record& n, const npc_sprites* s) {
    if (!s) return;
    int wanted = -1;
    switch (n.my_state) {
        case enemy_idle: wanted = idle_sprite(n, *s); break;
        case enemy_walk: wanted = s->walk; break;
        case enemy_falling: wanted = s->falling; break;
        default: break;
    }
    if (wanted < 0) return;
    // Idle starts on a random frame so that characters side by side do not breathe in step.
    const bool was = play(n, wanted, n.my_state == enemy_idle ? engine::irandom(3) : 0);
    // With falling_stops the fall freezes on frame 2: whenever the counter runs past it, it is set
    // back, until the state changes.
    if (was && n.my_state == enemy_falling && s->falling_stops && n.image_index > 2) n.image_index = 2;
}

// One handler runs a frame, chosen by the state at its start; one that sets enemy_idle leaves the
// idle animation to the next unpaused frame.
void play_state(npc_record& n) {
    const npc_sprites* s = row_of(sprite_rows, n.my_npc_index);
    switch (n.my_state) {
        case enemy_idle:
        case enemy_walk:
        case enemy_falling: movement_state(n, s); break;
        case enemy_attack: attack_state(n); break;
        case enemy_hit: hit_state(n, s); break;
        case enemy_parried: parried_state(n, s); break;
        case enemy_dying: dying_state(n, s); break;
        default: break;
    }
}

}  // namespace

std::span<const npc_sprites> npc_sprite_rows() { return sprite_rows; }
std::span<const npc_attack> npc_attack_rows() { return attack_rows; }
std::span<const npc_swing> npc_father_swings() { return father_swings; }

void npc_draw(npc_record& n) {
    engine::draw_sprite_ext(n.sprite_index, n.image_index, n.x, n.y, n.image_xscale, n.image_yscale, n.image_angle,
                            n.image_blend, n.image_alpha);
    if (!global.game_paused) {
        // Set before the state runs, because pausing left it at 0 and dying_state may stop it
        // again.
        n.image_speed = 1;
        play_state(n);
        if (n.show_prompt)
            engine::draw_sprite_ext(interact_prompt_glyph(), 0, n.x, n.y - prompt_rise, 1, 1, 0, white, 1);
    } else {
        n.image_alpha = 1;
        n.image_speed = 0;
    }
    // A dying character keeps the facing it had; otherwise the scale mirrors the sprite for left.
    if (n.my_state != enemy_dying) n.image_xscale = n.my_direction == "left" ? -1 : 1;
    // The switch comes after the state has run, so crossed still reads the speed of the sprite
    // whose frames were counted.
    if (n.my_animation >= 0) n.sprite_index = n.my_animation;
    if (n.flash_alpha > 0) draw_sprite_flash(n, n.flash_color, n.flash_alpha);
}

}  // namespace game
