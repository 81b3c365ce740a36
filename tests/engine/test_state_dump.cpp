// The state dump as bug reports and outside checks read it: each instance's box, the voices playing.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/sound_helpers.hpp"
#include "engine/state_dump.hpp"
#include "support/world.hpp"

namespace {

// The sprite and the first sound can both use 7201 because they go into separate tables, one
// through add_box_sprite and one through sounds().
constexpr int spr_dump_body = 7201;
constexpr engine::sound_id snd_dump_hum = 7201, snd_dump_tick = 7202;

// Walks right two pixels a frame, so its box must follow it.
class dump_mover : public engine::instance {
public:
    REDCAPE_OBJECT(dump_mover, engine::instance)
    dump_mover() {
        sprite_index = spr_dump_body;
        hspeed = 2;
    }
};

class state_dump : public ::testing::Test {
protected:
    test::world w;
    void SetUp() override {
        // The 16 by 32 sprite has its origin at (8, 32), so an instance's box runs 8 pixels to
        // each side of x and 32 pixels up from y.
        test::add_box_sprite(spr_dump_body, "dump_body", 16, 32, 8, 32);   // origin at the feet
        auto& m = engine::sounds();
        m.clear();
        // A length of 5 frames is short enough to wrap during a test, while 100 frames keep the
        // tick playing through all 7 steps.
        m.add(test::sound("snd_dump_hum", snd_dump_hum, 5, engine::sound_kind::ambience));
        m.add(test::sound("snd_dump_tick", snd_dump_tick, 100, engine::sound_kind::effect));
        w.enter(w.room());
    }
    void TearDown() override {
        // Voices stop first, while the sounds they play are still in the table.
        engine::audio().stop_all();
        engine::sounds().clear();
    }
    nlohmann::json dump() const { return nlohmann::json::parse(engine::dump_state(w.runtime)); }
    // The pointer leads into d, so d must outlive it: bind the dump to a variable before searching
    // it. Null means no instance has that id.
    const nlohmann::json* find_instance(const nlohmann::json& d, std::int64_t id) const {
        for (const auto& one : d["instances"])
            if (one["id"] == id) return &one;
        return nullptr;
    }
};

TEST_F(state_dump, instance_box_follows_sprite_scale_and_position) {
    auto* m = w.make<dump_mover>(100, 200);
    m->image_xscale = -1;   // facing left: the box mirrors about the origin
    w.step(3);
    // Three steps of 2 pixels from 100.
    ASSERT_EQ(m->x, 106);
    const auto d = dump();
    const auto* one = find_instance(d, m->id());
    ASSERT_NE(one, nullptr);
    EXPECT_EQ((*one)["x"], 106);
    // With the origin in the middle of the width, the mirrored box still spans 106 - 8 to 106 + 8;
    // the top is 200 - 32.
    EXPECT_EQ((*one)["bbox_left"], 98);
    EXPECT_EQ((*one)["bbox_right"], 114);
    EXPECT_EQ((*one)["bbox_top"], 168);
    EXPECT_EQ((*one)["bbox_bottom"], 200);
    EXPECT_EQ((*one)["bbox_left"], m->bbox_left()) << "the dump shows the box collisions use";
    EXPECT_EQ((*one)["bbox_bottom"], m->bbox_bottom());
}

TEST_F(state_dump, lists_playing_voices_with_sound_kind_gain_loop_and_position) {
    const auto hum = engine::audio_play_sound(snd_dump_hum, 0, true);
    engine::audio_sound_gain(hum, 0.5, 0);
    engine::audio_play_sound(snd_dump_tick, 0, false);
    w.step(3);
    auto d = dump();
    ASSERT_TRUE(d["audio"]["voices"].is_array());
    ASSERT_EQ(d["audio"]["voices"].size(), 2u);
    // The hum started first, and the list is expected in starting order.
    const auto& looped = d["audio"]["voices"][0];
    EXPECT_EQ(looped["name"], "snd_dump_hum");
    EXPECT_EQ(looped["number"], snd_dump_hum);
    EXPECT_EQ(looped["kind"], "ambience");
    EXPECT_EQ(looped["gain"], 0.5);
    EXPECT_EQ(looped["looping"], true);
    EXPECT_EQ(looped["position"], 3);
    const auto& once = d["audio"]["voices"][1];
    EXPECT_EQ(once["name"], "snd_dump_tick");
    EXPECT_EQ(once["kind"], "effect");
    EXPECT_EQ(once["gain"], 1);
    EXPECT_EQ(once["looping"], false);

    // The looped voice wraps at its length of 5 frames: 3 + 4 = 7 is 2 into its second pass.
    w.step(4);
    // This assignment replaces the tree that looped and once refer into, so neither may be read
    // after it.
    d = dump();
    ASSERT_EQ(d["audio"]["voices"].size(), 2u);
    EXPECT_EQ(d["audio"]["voices"][0]["position"], 2);
    EXPECT_EQ(d["audio"]["voices"][1]["position"], 7);

    engine::audio_stop_all();
    EXPECT_TRUE(dump()["audio"]["voices"].empty()) << "silence is an empty list, not a missing key";
}

}  // namespace
