// The foes' blows: each class's starting values and lifetime (paused or not), the families the
// hero's handlers tell apart, the spikes that never end, the father's deflect count and the
// creators' placement.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/queries.hpp"
#include "engine/sprites.hpp"
#include "game/enemies/drops.hpp"
#include "game/enemies/effects/hit_sparks.hpp"
#include "game/enemies/hitboxes.hpp"
#include "foe_fixture.hpp"

namespace {

using foe_test::floor_top;
using game::global;

// Notes the `life` of every foe's blow that touches it.
class blow_probe : public engine::instance {
public:
    REDCAPE_OBJECT(blow_probe, engine::instance)
    std::vector<int> lives;
    blow_probe() { sprite_index = foe_test::spr_test_foe; }
    // Rows are given for the families, and the blows derived from them are met through their
    // parent's row: hitbox_skeleton has none of its own. A new blow outside these families needs a
    // row here, or its list of lives stays empty and the test fails.
    static void collisions(engine::collision_table<blow_probe>& t) {
        t.on<game::hitbox_enemy_melee>(&blow_probe::met<game::hitbox_enemy_melee>);
        t.on<game::hitbox_enemy_air>(&blow_probe::met<game::hitbox_enemy_air>);
        t.on<game::hitbox_father>(&blow_probe::met<game::hitbox_father>);
        t.on<game::hitbox_unblockable>(&blow_probe::met<game::hitbox_unblockable>);
        t.on<game::hitbox_explosion>(&blow_probe::met<game::hitbox_explosion>);
        t.on<game::hitbox_vomit>(&blow_probe::met<game::hitbox_vomit>);
        t.on<game::hitbox_pierre>(&blow_probe::met<game::hitbox_pierre>);
    }
    template <class T>
    void met(T& h) {
        lives.push_back(h.life);
    }
};

struct life_case {
    const char* name;
    // A pointer to the class's static_class function lets the table name a class as a plain value,
    // so one test body can create any of them at run time.
    const engine::class_info& (*cls)();
    int life;
    double damage;
    // GoogleTest finds this by argument-dependent lookup and prints the name in failure messages
    // instead of the raw bytes of the struct.
    friend void PrintTo(const life_case& c, std::ostream* os) { *os << c.name; }
};

struct hitbox_lives : ::testing::TestWithParam<life_case> {};

// Made after a frame's collisions (as the draw step makes them), a blow of life L is met on L
// frames, at L-1 down to 0, and is gone on the next step; the pause changes nothing.
TEST_P(hitbox_lives, start_values_and_countdown) {
    const life_case& c = GetParam();
    for (bool paused : {false, true}) {
        foe_test::foe_world w;
        global.game_paused = paused;
        blow_probe* probe = w.make<blow_probe>(800, floor_top);
        // The creator returns a plain instance, so the cast holds only while every class in the
        // table derives from enemy_hitbox.
        auto* h = static_cast<game::enemy_hitbox*>(
            engine::instance_create_layer(800, floor_top - 20, "Instances_Enemies", c.cls()));
        // The handle turns false once the instance is gone. After the steps below only the handle
        // may be asked, since the raw pointer h then points to a removed blow.
        engine::handle<engine::instance> alive = h;
        EXPECT_EQ(h->life, c.life);
        EXPECT_DOUBLE_EQ(h->my_damage, c.damage);
        EXPECT_EQ(h->my_parent.get(), h);
        EXPECT_FALSE(h->visible);
        // One step more than the life is needed to see the removal. A life of 3 is met at 2, 1 and
        // 0 on three frames, and the fourth step takes the blow away.
        w.step(c.life + 1);
        std::vector<int> expected;
        for (int l = c.life - 1; l >= 0; --l) expected.push_back(l);
        EXPECT_EQ(probe->lives, expected) << (paused ? "paused" : "running");
        EXPECT_FALSE(alive);
    }
}

INSTANTIATE_TEST_SUITE_P(
    classes, hitbox_lives,
    ::testing::Values(life_case{"mage", &game::hitbox_mage::static_class, 20, 1},
                      life_case{"skeleton", &game::hitbox_skeleton::static_class, 6, 0},
                      life_case{"cultist", &game::hitbox_cultist::static_class, 3, 0},
                      life_case{"worm", &game::hitbox_worm::static_class, 4, 0},
                      life_case{"spell_small", &game::hitbox_spell_small::static_class, 5, 0},
                      life_case{"flat", &game::hitbox_flat::static_class, game::life_hitbox_flat, 0},
                      life_case{"air", &game::hitbox_enemy_air::static_class, 3, 0},
                      life_case{"air_flat", &game::hitbox_enemy_air_flat::static_class, 3, 0},
                      life_case{"father", &game::hitbox_father::static_class, 2, 0},
                      life_case{"v_unblockable", &game::hitbox_v_unblockable::static_class,
                                game::life_hitbox_unblockable, 0},
                      life_case{"explosion", &game::hitbox_explosion::static_class, game::life_hitbox_explosion, 0},
                      life_case{"vomit", &game::hitbox_vomit::static_class, game::life_hitbox_vomit, 0},
                      life_case{"pierre", &game::hitbox_pierre::static_class, 2, 0}),
    [](const ::testing::TestParamInfo<life_case>& i) { return std::string(i.param.name); });

TEST(hitbox_lives_limits, every_blow_left_to_us_lands_from_its_first_contact) {
    // The first contact sees the life already lowered by one, as the countdown test shows, so the
    // check is on life - 1 and a lifetime of up to 10 passes.
    for (int life : {game::life_hitbox_flat, game::life_hitbox_unblockable, game::life_hitbox_explosion,
                     game::life_hitbox_vomit})
        EXPECT_LE(life - 1, 9);
    EXPECT_GE(game::life_hitbox_explosion - 1, 1);   // an explosion reaches the life at which it hurts foes
}

TEST(hitbox_families, guardable_and_unguardable_never_meet) {
    const auto& melee = game::hitbox_enemy_melee::static_class();
    const auto& air = game::hitbox_enemy_air::static_class();
    // The list holds addresses because class_info is handed out by reference and a braced list
    // cannot hold references. Both parents are checked for each class, since a blow that descended
    // from either would also be met by the handlers written for that family.
    for (const engine::class_info* c :
         {&game::hitbox_unblockable::static_class(), &game::hitbox_v_unblockable::static_class(),
          &game::hitbox_explosion::static_class(), &game::hitbox_vomit::static_class(),
          &game::hitbox_father::static_class(), &game::hitbox_spikes::static_class()}) {
        EXPECT_FALSE(c->is_a(melee)) << c->name;
        EXPECT_FALSE(c->is_a(air)) << c->name;
    }
    EXPECT_TRUE(game::hitbox_flat::static_class().is_a(melee));
    EXPECT_TRUE(game::hitbox_enemy_air_flat::static_class().is_a(air));
    EXPECT_TRUE(game::hitbox_v_unblockable::static_class().is_a(game::hitbox_unblockable::static_class()));
}

TEST(hitbox_spikes_placed, never_run_out) {
    foe_test::foe_world w;
    engine::handle<game::hitbox_spikes> s = w.make<game::hitbox_spikes>(900, floor_top - 8, "Instances_Walls");
    EXPECT_DOUBLE_EQ(s->my_damage, 1);
    EXPECT_EQ(s->my_parent.get(), s.get());
    // The longest life in the table above is 20 in its listed numbers, so 500 steps would long
    // have ended a blow that counted down.
    w.step(500);
    EXPECT_TRUE(s);
}

// The father's blow has a life of 2 and would survive a single step untouched, so its absence
// after one step can only come from the guard. Guard frame 2 ends it and frame 3 no longer does.
TEST(hitbox_father_deflect, only_the_guard_window_ends_the_blow) {
    for (double guard_frame : {2.0, 3.0}) {
        foe_test::foe_world w;
        // The pause freezes the pose but not the blow, which is still met and counted, so
        // image_index stays at the frame under test.
        global.game_paused = true;   // the hero holds his pose
        w.p->my_state = game::player_guard;
        w.p->image_index = guard_frame;
        // Made at the hero's own position, the blow touches him on the very first step.
        engine::handle<game::hitbox_father> h = w.make<game::hitbox_father>(w.p->x, w.p->y, "Instances_Enemies");
        w.step();
        EXPECT_EQ(bool(h), guard_frame >= 3) << guard_frame;
    }
}

TEST(hitbox_creators, strike_lands_ahead_by_facing_with_its_striker) {
    foe_test::foe_world w;
    auto* f = w.foe(game::kind_skeleton, 800);
    f->my_direction = "left";
    // The forward offset is turned by the facing: looking left from x 800, 24 px ahead is 776, and
    // image_xscale becomes -1 to match. The height offset is added as it is. The life is not
    // passed, so it stays at the class's own 6.
    auto* h = game::enemy_strike<game::hitbox_skeleton>(*f, 24, -16, 3);
    EXPECT_DOUBLE_EQ(h->x, 776);
    EXPECT_DOUBLE_EQ(h->y, floor_top - 16);
    EXPECT_DOUBLE_EQ(h->image_xscale, -1);
    EXPECT_EQ(h->my_parent.get(), f);
    EXPECT_DOUBLE_EQ(h->my_damage, 3);
    EXPECT_EQ(h->life, 6);
    EXPECT_EQ(h->layer, f->layer);
    // A spell's blow keeps itself as striker when the spell has none to pass on.
    auto* m = game::make_enemy_hitbox<game::hitbox_mage>(*f, 10, 20, nullptr, 1);
    EXPECT_EQ(m->my_parent.get(), m);
}

// Every frame a rule names exists, and an "after N" rule sees the index pass N before a wrap.
TEST(foe_sprites, rule_frames_are_reached_before_the_animation_wraps) {
    foe_test::foe_world w;
    // One row for each sprite that a rule depends on. highest is the largest frame number a rule
    // names, and passes says that the rule waits for the index to go beyond it rather than to
    // reach it.
    struct rule {
        int number;
        const char* name;
        double highest;   // -1 none
        bool passes;
    };
    const rule rules[] = {
        {game::spr_hitbox_enemy, "spr_hitbox_enemy", -1, false},
        {game::spr_hitbox_enemy_air, "spr_hitbox_enemy_air", -1, false},
        {game::spr_hitbox_enemy_flat, "spr_hitbox_enemy_flat", -1, false},
        {game::spr_hitbox_unblockable, "spr_hitbox_unblockable", -1, false},
        {game::spr_hitbox_explosion, "spr_hitbox_explosion", -1, false},
        {game::spr_hitbox_vomit, "spr_hitbox_vomit", -1, false},
        {game::spr_hitbox_spikes, "spr_hitbox_spikes", -1, false},
        {game::spr_effect_hit_white, "spr_effect_hit_white", 67, true},
        {game::spr_effect_hit_sand, "spr_effect_hit_sand", 40, true},
        {game::spr_manadrop, "spr_manadrop", -1, false},
        {game::spr_xp_mote, "spr_xp_mote", 1, false},   // a still frame, 0 or 1
        {game::spr_ray, "spr_ray", 4, false},           // a still frame, 0 to 4
    };
    for (const rule& r : rules) {
        const engine::sprite_info* s = engine::sprites().get(r.number);
        // This has to stop the test, because the lines below read through the pointer.
        ASSERT_NE(s, nullptr) << r.name;
        EXPECT_EQ(s->name, r.name);
        if (r.highest < 0) continue;
        // The index moves in steps of the sprite's speed, so a rule that waits for an exact frame
        // is met only if that frame is a whole multiple of the speed. A speed of 0 makes fmod give
        // NaN, which fails here as well.
        EXPECT_EQ(std::fmod(r.highest, s->speed), 0) << r.name;
        // For an "after" rule one more step must still fit before the end. With a highest frame of
        // 67 and a speed of 1, the index has to reach 68, so the sprite needs at least 69 frames.
        EXPECT_LT(r.passes ? r.highest + s->speed : r.highest, s->frames) << r.name;
    }
}

}  // namespace
