#pragma once
// A headless room for the bosses: the foes' room with the hero well to the left, the bosses made
// as a room places them, and a boss sprite long enough for the death latches' frames. The
// probes replace a boss's draw step by a stand-in death animation that removes the boss once
// its index passes `removal_after`, as the death sequence does, and count the latch's frames.
#include <string>

#include "engine/queries.hpp"
#include "game/bosses/boss_frame.hpp"
#include "game/bosses/dragon.hpp"
#include "game/bosses/flereghan.hpp"
#include "game/bosses/golems.hpp"
#include "game/bosses/gurmathen_durz_reaper.hpp"
#include "game/bosses/pigman.hpp"
#include "game/bosses/wolfman.hpp"
#include "game/player/hitboxes.hpp"
#include "../enemies/foe_fixture.hpp"

namespace boss_test {

constexpr int spr_test_boss = 9310;
constexpr int boss_frames = 30;
constexpr double boss_half_height = 40;   // the origin is the middle, so the sight line clears the floor

// A boss of the registry row `Id` with nothing of its own: the frame alone, for the rows whose
// classes come later.
template <game::boss_id Id>
class frame_only : public game::boss_frame {
public:
    frame_only() : boss_frame(Id) {}
};
class pigman_frame : public frame_only<game::boss_pigman> {
public:
    REDCAPE_OBJECT(pigman_frame, game::enemy)
};
class dragon_frame : public frame_only<game::boss_dragon> {
public:
    REDCAPE_OBJECT(dragon_frame, game::enemy)
};
class deathblade_frame : public frame_only<game::boss_deathblade> {
public:
    REDCAPE_OBJECT(deathblade_frame, game::enemy)
};

template <class Boss>
class latch_probe : public Boss {
public:
    static inline int latch_count = 0;
    static inline int destroyed = 0;
    double removal_after = 8;
    double speed = 0.5;
    void on_draw() override {
        this->image_speed = speed;
        if (this->my_health <= 0 && this->image_index > removal_after) engine::instance_destroy(*this);
    }
    void on_destroy() override {
        Boss::on_destroy();
        ++destroyed;
    }

protected:
    void boss_at_latch() override { ++latch_count; }
};
class gurmathen_probe : public latch_probe<game::gurmathen> {
public:
    REDCAPE_OBJECT(gurmathen_probe, game::gurmathen)
};
class durz_probe : public latch_probe<game::durz> {
public:
    REDCAPE_OBJECT(durz_probe, game::durz)
};
class reaper_probe : public latch_probe<game::reaper> {
public:
    REDCAPE_OBJECT(reaper_probe, game::reaper)
};

struct boss_world : foe_test::foe_world {
    boss_world() {
        test::add_box_sprite(spr_test_boss, "spr_test_boss", 40, 80, 20, boss_half_height, boss_frames, 1);
        gurmathen_probe::latch_count = durz_probe::latch_count = reaper_probe::latch_count = 0;
        gurmathen_probe::destroyed = durz_probe::destroyed = reaper_probe::destroyed = 0;
        for (int page = 0; page < game::narrative_page_count; ++page)
            game::global.narrative_reference_array[page] = "page " + std::to_string(page);
    }

    // A boss standing on the floor. Null when it removed itself at creation.
    template <class B>
    B* boss(double x = 800) {
        B* b = make<B>(x, foe_test::floor_top - boss_half_height);
        if (!static_cast<engine::instance*>(b)->alive()) return nullptr;   // the frame's `alive` hides it
        b->sprite_index = spr_test_boss;
        b->my_animation = spr_test_boss;
        return b;
    }

    // A sword blow over the boss, seen by it at `life` on the next frame.
    game::hitbox_sword_1* blow(const engine::instance& at, double damage, int life = 1) {
        auto* h = make<game::hitbox_sword_1>(at.x - 5, at.y - 20, "Instances_Player");
        h->life = life + 1;   // its step counts down once before the contact
        h->my_damage = damage;
        return h;
    }

    static bool holds_page(int page) {
        for (const std::string& t : game::global.narrative_array)
            if (t == game::global.narrative_reference_array[page]) return true;
        return false;
    }
};

}  // namespace boss_test
