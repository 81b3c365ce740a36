// The foes' projectiles. Every step the heading is shown (turned or mirrored) and a hidden
// projectile made opaque, paused or not; only unpaused steps move it and count its life down,
// so a pause of any length changes neither how far nor how long it flies.
#include "game/enemies/effects/projectiles.hpp"

#include <cmath>

#include "engine/queries.hpp"
#include "engine/random.hpp"
#include "engine/runtime.hpp"
#include "game/enemies/effects/fire_spells.hpp"
#include "game/enemies/effects/visual_effects.hpp"
#include "game/game_state/game_state.hpp"
#include "game/player/player_fx.hpp"
#include "game/player/player_record.hpp"
#include "game/world/terrain/walls.hpp"

namespace game {

// ---- the common part --------------------------------------------------------------------

namespace {

// One sound of the role at the effects volume.
void play_role(projectile_sound role) {
    static constexpr const char* fire[] = {"fire"};
    static constexpr const char* throwing[] = {"throw_0", "throw_1"};
    static constexpr const char* spear[] = {"spear_0", "spear_1", "spear_2"};
    static constexpr const char* water[] = {"water_bolt"};
    static constexpr const char* earth[] = {"earth_bolt"};
    static constexpr const char* air[] = {"air_bolt"};
    static constexpr const char* imp[] = {"imp_missile"};
    static constexpr const char* skull[] = {"skull_green"};
    // irandom includes its upper bound, so three names draw 0, 1 or 2 and a single name is always
    // index 0.
    auto pick = [](const auto& names, double factor = 1) {
        const int n = static_cast<int>(std::size(names));
        player_sound(names[engine::irandom(n - 1)], 5, factor, false);
    };
    switch (role) {
        case projectile_sound::none: break;
        case projectile_sound::fire: pick(fire); break;
        case projectile_sound::throwing: pick(throwing); break;
        case projectile_sound::spear: pick(spear); break;
        case projectile_sound::water: pick(water); break;
        case projectile_sound::earth: pick(earth); break;
        case projectile_sound::air: pick(air); break;
        case projectile_sound::imp: pick(imp, 0.5); break;
        case projectile_sound::skull: pick(skull); break;
    }
}

bool frame_is(const engine::instance& i, double n) { return std::abs(i.image_index - n) < 1e-6; }

}  // namespace

// The kind's number is the index, so the rows must stand in the enum's order; nothing here checks
// the range.
const projectile_row& projectile_row_of(projectile_kind k) { return projectile_rows[static_cast<int>(k)]; }

enemy_projectile::enemy_projectile(projectile_kind k, int sprite) : kind_(k) { sprite_index = sprite; }

void enemy_projectile::collisions(engine::collision_table<enemy_projectile>& t) {
    t.on<wall>(&enemy_projectile::touch_wall);
}

bool enemy_projectile::paused() const { return global.game_paused; }

void enemy_projectile::on_create() {
    const projectile_row& r = row();
    life = r.life;
    my_parent = this;
    my_damage = 1;
    if (r.hidden_first) image_alpha = 0;
    play_role(r.sound);
    on_start();
    // An attack window spanning two steps launches one projectile.
    bool twin = false;
    if (r.twin == twin_check::origin) {
        // Twins are of the same class. Here the other's box must hold this one's origin; the mask
        // test below is wider, since two boxes may overlap with the origin outside. Returning
        // false ends the walk at the first match.
        engine::rt().each(get_class(), [&](engine::instance& o) {
            if (&o != this && o.bbox().contains(x, y)) twin = true;
            return !twin;
        });
    } else if (r.twin == twin_check::mask) {
        const engine::rect mine = bbox();
        engine::rt().each(get_class(), [&](engine::instance& o) {
            if (&o != this && o.bbox().overlaps(mine)) twin = true;
            return !twin;
        });
    }
    if (twin) {
        // Set before the destroy, because effect_fire_bolt_homing::on_destroy reads it to leave
        // out its explosion.
        removed_as_twin_ = true;
        engine::instance_destroy(*this);
    }
}

// The two mirror rules differ for headings other than 0 and 180: at 90, mirror_180 gives 1 and
// right_when_0 gives -1. The compares are exact.
void enemy_projectile::show_heading(double h) {
    switch (row().facing) {
        case projectile_facing::rotate: image_angle = h; break;
        case projectile_facing::mirror_180: image_xscale = h == 180 ? -1 : 1; break;
        case projectile_facing::right_when_0: image_xscale = h == 0 ? 1 : -1; break;
        case projectile_facing::by_factor: break;
    }
}

// True while the projectile lives on; after false it has been destroyed and the caller must do
// nothing more with it. A life of 2 gives two true steps and ends on the third.
bool enemy_projectile::count_down() {
    if (life > 0) {
        --life;
        return true;
    }
    engine::instance_destroy(*this);
    return false;
}

void enemy_projectile::on_step() {
    const double h = heading();
    show_heading(h);
    image_alpha = 1;
    if (paused()) {
        // The heading is passed along with speed 0 so that the direction outlasts the pause.
        motion_set(h, 0);
        return;
    }
    motion_set(h, row().speed);
    if (count_down()) after_countdown();
}

void enemy_projectile::touch_wall(wall&) { on_wall(); }

void enemy_projectile::on_wall() {
    if (row().dies_on_walls) engine::instance_destroy(*this);
}

// ---- the classes with rules of their own ----------------------------------------------

void effect_fire_bolt_homing::on_step() {
    // Without a hero it keeps its last heading.
    if (const player_record* p = room_hero()) direction = heading_to(x, y, p->x, p->y);
    // Steering comes before the base step's pause test, so a paused bolt still turns towards the
    // hero but does not move.
    enemy_projectile::on_step();
}

void effect_fire_bolt_homing::on_destroy() {
    // More than ten steps of flight; a twin that removed itself at creation leaves nothing.
    if (!removed_as_twin_ && life < 110) engine::instance_create_layer<effect_explosion>(x, y, effects_layer);
}

// Aimed once, at creation, rather than at each step like the homing bolt.
void effect_lightning_bolt::on_start() {
    if (const player_record* p = room_hero()) direction = heading_to(x, y, p->x, p->y);
}

void effect_fire_bolt_v::on_start() { motion_set(270, 0); }

void effect_fire_bolt_v::on_step() {
    show_heading(270);
    if (paused()) {
        motion_set(270, 0);
        return;
    }
    if (!count_down()) return;
    // The bolt hangs still until its count falls to exactly 150, then drops with its sound. The
    // row's life must be above 150, as the count is lowered before this test.
    if (!active && life == 150) {
        active = true;
        play_role(projectile_sound::fire);
    }
    motion_set(270, active ? row().speed : 0);
}

void effect_fire_bolt_v::on_wall() {
    engine::instance_create_layer<effect_fire_column>(x, y + 4, effects_layer);
    engine::instance_destroy(*this);
}

void effect_shuriken_v::on_start() { motion_set(90, 10); }

// Runs on its life count: above 50 it rises, at 50 it is taken out of play to (0, 0), at 1 it is
// set 100 px above the hero, and from 0 it falls. The count stops at 0 and does not destroy it; a
// wall or the room's bottom does.
void effect_shuriken_v::on_step() {
    if (paused()) {
        // Out of play nothing sets the speed again: after a pause it waits there unmoving.
        motion_set(direction, 0);
        return;
    }
    if (life > 0) --life;
    if (life > 50) motion_set(90, 10);
    if (life == 50) {
        x = 0;
        y = 0;
    }
    if (life == 1) {
        if (const player_record* p = room_hero()) {
            x = p->x;
            y = p->y - 100;
        }
    }
    if (life <= 0) motion_set(270, row().speed);
    // With no ground below it would fall for ever: it goes once it has left the room below.
    if (falling() && bbox_top() >= engine::rt().room_height()) engine::instance_destroy(*this);
}

// On the way up it passes through walls.
void effect_shuriken_v::on_wall() {
    if (falling()) engine::instance_destroy(*this);
}

void effect_imp_missile::on_step() {
    if (my_offset != 0 && life == 198) x = my_offset;
    enemy_projectile::on_step();
}

void effect_imp_missile::after_countdown() {
    // With `clones` at 2, this imp makes one carrying 1 when it has 100 steps left, and that one
    // makes a last carrying 0. The new imp starts at the offset and the hero's height.
    if (life != 100 || clones <= 0) return;
    const player_record* p = room_hero();
    auto* f = engine::instance_create<effect_imp_missile>(*this, my_offset, p ? p->y : y);
    f->direction = direction;
    f->motion_set(direction, row().speed);
    f->my_parent = my_parent;
    f->clones = clones - 1;
    clones = 0;
}

void effect_skull_diag_green::on_start() {
    iframes = 20;
    engine::instance_create_layer<effect_explosion_green>(x, y, effects_layer);
    const player_record* p = room_hero();
    my_direction = p && p->x < x ? "left" : "right";
    active = false;
}

void effect_skull_diag_green::on_step() {
    if (paused()) {
        motion_set(direction, 0);
        return;
    }
    image_alpha = 1;
    if (!count_down()) return;
    // Hangs still until 159 steps are left, then goes down at 45 degrees, 315 to the right and 225
    // to the left.
    if (life < 160) active = true;
    if (iframes > 0) --iframes;
    const bool right = my_direction == "right";
    image_xscale = right ? 1 : -1;
    motion_set(right ? 315 : 225, active ? row().speed : 0);
}

void effect_skull_diag_green::on_wall() {
    // For its first 20 counted steps walls do not end it, so it can be made touching one.
    if (iframes > 0) return;
    engine::instance_create_layer<effect_explosion_green>(x, y, effects_layer);
    engine::instance_destroy(*this);
}

void effect_firearrow::on_step() {
    // The factor is both side and speed: -1 flies left at the row's speed. While it is 0 the old
    // scale stays, as a scale of 0 would leave nothing to see.
    if (speed_factor != 0) image_xscale = speed_factor;
    image_alpha = 1;
    vspeed = 0;
    if (paused()) {
        hspeed = 0;
        return;
    }
    hspeed = row().speed * speed_factor;
    count_down();
}

void effect_firearrow::on_destroy() {
    // However it ends, deflected included, the head still comes down on the hero.
    const player_record* p = room_hero();
    auto* head = engine::instance_create_layer<effect_dragonhead>(p ? p->x : x, p ? p->y : y, effects_layer);
    head->my_damage = 1;
    head->my_parent = my_parent.get();
}

void effect_puppetball::on_start() {
    active = false;
    remember_speed = 0;
    motion_set(engine::irandom_range(45, 135), row().speed);
}

void effect_puppetball::on_step() {
    if (paused()) {
        motion_set(direction, 0);
        return;
    }
    // Without the test for life above 0, the fade below, which clears `active`, would be undone on
    // the next step.
    if (!active && life > 0 && life < 200) active = true;
    if (active) {
        double s = remember_speed;
        // From 0 the speed gains 0.05 a step and levels off near 2 after about 40 steps.
        if (s < 2) s += 0.05;
        remember_speed = s;
        const player_record* p = room_hero();
        motion_set(p ? heading_to(x, y, p->x, p->y) : direction, s);
    } else if (speed == 0) {
        // Resumes its drift after a pause.
        motion_set(direction, row().speed);
    }
    if (life > 0) {
        --life;
        // Frames past 7 are kept for the fade, so the animation loops short while life lasts.
        if (image_index > 7) image_index = 0;
        return;
    }
    // Its life spent, it homes on until its animation passes frame 7, then fades out still.
    if (image_index > 15) {
        engine::instance_destroy(*this);
    } else if (image_index > 7) {
        active = false;
        remember_speed = 0;
        motion_set(direction, 0);
    }
}

void effect_firebow::on_create() {
    my_parent = this;
    my_damage = 1;
    const player_record* p = engine::instance_find<player_record>();
    image_xscale = p && x > p->x ? -1 : 1;
    player_sound("fire", 5, 1, true);
}

void effect_firebow::on_step() {
    if (global.game_paused) return;
    // The pause test above keeps a pause held on this frame from launching an arrow at every step.
    if (frame_is(*this, 11)) {
        auto* a = engine::instance_create<effect_firearrow>(*this, x, y - 10);
        a->my_parent = my_parent;
        a->my_damage = my_damage;
        // The bow's side, -1 or 1, becomes the arrow's speed factor, so it flies the way the bow
        // faces.
        a->speed_factor = image_xscale;
    }
    if (image_index > 12) engine::instance_destroy(*this);
}

}  // namespace game
