// Platform services: rumble, the banner request, achievements through the store, and the store's
// callback object that lives across rooms.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/input.hpp"
#include "engine/queries.hpp"
#include "engine/runtime.hpp"
#include "game/camera_overlay/camera_record.hpp"
#include "game/game_state/platform_services.hpp"
#include "save_fixture.hpp"

namespace {

using game::global;

// A store that answers as told and counts what it is asked.
class counting_store final : public game::achievement_store {
public:
    // The index is the place in the readiness chain: 0 for initialised, 1 for user_logged_on, 2
    // for stats_received. A new store answers yes to all three, so a test only switches off the
    // answer it is about.
    std::array<bool, 3> ready{true, true, true};
    // Calls are counted per name. An entry in marked also makes is_achieved answer true, so a mark
    // shows up in the next query as it would in a real store.
    std::map<std::string, int> queried, marked;
    int readiness_asked = 0, pumps = 0;

    bool initialised() override { return ask(0); }
    bool user_logged_on() override { return ask(1); }
    bool stats_received() override { return ask(2); }
    bool is_achieved(std::string_view name) override {
        ++queried[std::string(name)];
        // Looked up with count and not with [], which would insert a zero entry and spoil the
        // later checks that marked is empty.
        return marked.count(std::string(name)) > 0;
    }
    void mark_achieved(std::string_view name) override { ++marked[std::string(name)]; }
    void run_callbacks() override { ++pumps; }

private:
    // Counts before answering, so a refusal is counted too; the tests read from the total how far
    // the chain was followed.
    bool ask(int k) {
        ++readiness_asked;
        return ready[static_cast<std::size_t>(k)];
    }
};

// A stand-in for the camera: its record without the camera's handlers.
class banner_probe : public game::camera_record {
public:
    REDCAPE_OBJECT(banner_probe, game::camera_record)
};

class services : public ::testing::Test {
protected:
    save_test::env env;
    counting_store store;
    // Only a pointer to the member is handed over. TearDown has to take it back before the fixture
    // is destroyed, or the game would keep a pointer to a dead store.
    void SetUp() override { game::set_achievement_store(&store); }
    void TearDown() override { game::set_achievement_store(nullptr); }
};

// The second start renews the full time. Left to the first start alone, the rumble would end in
// step 9 of the loop, since 5 + 9 = 14.
TEST_F(services, two_parries_5_frames_apart_rumble_until_14_steps_after_the_second) {
    game::vibration_start();
    EXPECT_EQ(engine::input().rumble_left(), 0.3);
    EXPECT_EQ(engine::input().rumble_right(), 0.3);
    for (int s = 0; s < 5; ++s) game::vibration_step();
    game::vibration_start();
    for (int s = 1; s <= 14; ++s) {
        // Checked before the step, so the fourteenth check still sees 0.3 and the step after it
        // turns both motors off.
        EXPECT_EQ(engine::input().rumble_left(), 0.3) << "step " << s;
        game::vibration_step();
    }
    EXPECT_EQ(engine::input().rumble_left(), 0);
    EXPECT_EQ(engine::input().rumble_right(), 0);
    EXPECT_EQ(global.vibration_life, 0);
    // One step more than needed: the life has to rest at 0 and not run on below it.
    game::vibration_step();
    EXPECT_EQ(global.vibration_life, 0);
}

// The first award leaves its name in marked, so the second one asks, hears that it is achieved and
// stops there: 2 queries, 1 mark.
TEST_F(services, a_second_award_queries_again_but_does_not_mark) {
    game::achievement("ACHIEVEMENT_DRAGON");
    game::achievement("ACHIEVEMENT_DRAGON");
    EXPECT_TRUE(global.steam_api);
    EXPECT_EQ(store.queried["ACHIEVEMENT_DRAGON"], 2);
    EXPECT_EQ(store.marked["ACHIEVEMENT_DRAGON"], 1);
}

TEST_F(services, an_unready_store_skips_the_award_and_the_next_call_asks_again) {
    for (int failing = 0; failing < 3; ++failing) {
        // Assigning a new value resets answers and counters but keeps the address, so the pointer
        // installed in SetUp stays valid.
        store = counting_store{};
        store.ready[static_cast<std::size_t>(failing)] = false;
        // Set to true beforehand, so that the false below must come from this call and not from
        // the round before.
        global.steam_api = true;
        game::achievement("ACHIEVEMENT_KING");
        EXPECT_FALSE(global.steam_api) << failing;
        EXPECT_TRUE(store.queried.empty()) << failing;
        EXPECT_TRUE(store.marked.empty()) << failing;
    }
    store = counting_store{};
    store.ready[0] = false;
    game::achievement("ACHIEVEMENT_KING");
    EXPECT_EQ(store.readiness_asked, 1) << "the later queries wait for the first";
    // Once the first answers, the second and the third are both asked, whatever the second says.
    store = counting_store{};
    store.ready[1] = false;
    game::achievement("ACHIEVEMENT_KING");
    EXPECT_EQ(store.readiness_asked, 3);
    EXPECT_FALSE(global.steam_api);
    store = counting_store{};
    store.ready[0] = true;
    // The flag is still false from the call above, yet the award goes through: a refusal is not
    // remembered, readiness is asked anew.
    game::achievement("ACHIEVEMENT_KING");
    EXPECT_EQ(store.marked["ACHIEVEMENT_KING"], 1);
}

TEST_F(services, the_local_store_keeps_awards_in_the_save_area) {
    // With no store installed, awards go to the local one, which writes achievements.json.
    game::set_achievement_store(nullptr);
    game::achievement("ACHIEVEMENT_CROWN");
    game::achievement("ACHIEVEMENT_WOLF");
    game::achievement("ACHIEVEMENT_WOLF");
    game::achievement("NOT_AN_ACHIEVEMENT");
    EXPECT_TRUE(global.steam_api);
    const auto doc = nlohmann::json::parse(*env.read_file("achievements.json"));
    // The repeated name is held once and the unknown name is not held.
    EXPECT_EQ(doc["achieved"], nlohmann::json::array({"ACHIEVEMENT_CROWN", "ACHIEVEMENT_WOLF"}));
    game::achievement_store& local = game::local_achievement_store();
    EXPECT_TRUE(local.is_achieved("ACHIEVEMENT_CROWN"));
    EXPECT_FALSE(local.is_achieved("ACHIEVEMENT_KING"));
    EXPECT_FALSE(local.is_achieved("NOT_AN_ACHIEVEMENT"));

    // A broken file counts as no awards and is rewritten whole by the next one.
    for (const char* bytes : {"", "{\"achieved\": 5}", "[\"ACHIEVEMENT_KING\"]", "{\"achieved\": [1, \"ACHIEVEMENT_", "\xff"}) {
        // The store must read the file on each query: the award of the previous round would
        // otherwise still count here. The texts are an empty file, a wrong type, a bare list that
        // does name the award, a cut-off text and a byte that is not UTF-8.
        env.write_file("achievements.json", bytes);
        EXPECT_FALSE(local.is_achieved("ACHIEVEMENT_KING")) << bytes;
        game::achievement("ACHIEVEMENT_KING");
        EXPECT_TRUE(local.is_achieved("ACHIEVEMENT_KING")) << bytes;
    }
}

TEST_F(services, the_callback_object_pumps_every_frame_in_every_room) {
    engine::rooms().add(env.room(960, "services_room_a"));
    engine::rooms().add(env.room(961, "services_room_b"));
    env.runtime.start_room(960);
    engine::instance_create_layer<game::steam_controller>(0, 0, "Instances_Controllers");
    env.step(3);
    // One pump per step. The two steps after the room change bring the total to 5, so the step
    // that changes rooms is not lost.
    EXPECT_EQ(store.pumps, 3);
    engine::room_goto(961);
    env.step(2);
    EXPECT_EQ(env.runtime.room(), 961);
    EXPECT_EQ(engine::instance_number<game::steam_controller>(), 1);
    EXPECT_EQ(store.pumps, 5);

    // Made again by mistake: the second one removes itself.
    engine::instance_create_layer<game::steam_controller>(0, 0, "Instances_Controllers");
    // Checked before any step runs, so the second object is already gone when its creation
    // returns. The next step then adds one pump, from 5 to 6, not two.
    EXPECT_EQ(engine::instance_number<game::steam_controller>(), 1);
    env.step();
    EXPECT_EQ(store.pumps, 6);
}

TEST_F(services, a_banner_request_reaches_the_camera_by_its_field) {
    env.enter(env.room());
    auto* cam = env.make<banner_probe>(0, 0, "Instances_Controllers");
    game::announce(2);
    // The probe shares nothing with a full camera but the record type, so the request has to find
    // its target through that type.
    EXPECT_TRUE(cam->need_announcement);
    EXPECT_EQ(global.current_announcement, 2);

    // Without a camera the picture is still chosen; a second request changes it.
    engine::instance_destroy(*cam);
    game::announce(6);
    EXPECT_EQ(global.current_announcement, 6);
}

}  // namespace
