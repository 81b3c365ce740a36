// The self-drawn narration of the narration room: its own stories and ends, the forced skip at
// frame 100, drawing without a box, and no save ever.
#include <filesystem>

#include "engine/draw.hpp"
#include "engine/queries.hpp"
#include "game/game_state/game_state.hpp"
#include "game/game_state/room_ids.hpp"
#include "game/story_front_end/narration_nocamera.hpp"
#include "game/story_front_end/narration_stories.hpp"
#include "support/world.hpp"

namespace {

using game::global;

// Fixture for one telling in its own room. The tests that loop over stories build a fresh one per
// case, so no case inherits the state, room or save folder of the one before.
struct narration_room : test::world {
    narration_room() {
        // Draw state and the global game state outlive a single test, so both are put back before
        // any room is entered.
        engine::draw_reset();
        global = game::game_state{};
        engine::rooms().add(room(game::room::narration_room, "narration_room", 960, 540));
        // The rooms the stories below end in, registered up front so that a room change has
        // somewhere to land.
        for (int id : {game::story_ending_room, game::young_world_room, game::room::sponger_bluff_0,
                       game::room::astray_caverns_1})
            engine::rooms().add(room(id, "after_" + std::to_string(id), 2000, 1000));
        enter(*engine::rooms().by_id(game::room::narration_room));
    }
    // The story id goes in first because the object reads it while it is being created; setting it
    // afterwards would be too late.
    game::narration_nocamera* tell(int story) {
        global.narration_story = story;
        return make<game::narration_nocamera>(0, 0, "Instances_Controllers");
    }
    // Only schedules the key: down on this frame, up on the next. A step must follow before the
    // narration can react.
    void tap(int key) {
        press(key, now());
        release(key, now() + 1);
    }
    // Waits up to 800 frames for the line to become skippable, then presses once. False means it
    // never did, and no key was sent.
    bool pass_line(game::narration_nocamera& n) {
        for (int k = 0; k < 800 && !n.can_skip; ++k) step();
        if (!n.can_skip) return false;
        tap('A');
        step();
        return true;
    }
    // Passes lines until the room changes or the object is gone.
    bool pass_all(game::narration_nocamera& n) {
        // The last press can destroy the narration, so the handle is asked first on each pass and
        // n is touched only while it still exists.
        const engine::handle<engine::instance> h(&n);
        for (int k = 0; k < 40; ++k) {
            // A change that is merely pending counts as the end too, so a caller that wants the
            // new room must step once more.
            if (!engine::instance_exists(h) || runtime.room_change_pending() ||
                runtime.room() != game::room::narration_room)
                return true;
            if (!pass_line(n)) return false;
        }
        return false;
    }
    static void shorten(game::narration_nocamera& n) {
        // Assigning a one-letter string trips a false -Wrestrict in GCC 12; a count does not.
        for (auto& l : n.narration_grid) l.text.assign(1, 'x');
    }
};

TEST(narration_nocamera, each_story_ends_where_it_should) {
    struct end_case {
        int story;
        int room;
        double px, py;
    };
    // The narration starts with the hero at 700, 300. The blue mage's story hands that point on,
    // while the pit fall and the young world replace it with their own.
    const end_case cases[] = {
        {game::story_pit_fall, game::room::sponger_bluff_0, 820, 500},
        {game::story_mage_blue, game::room::astray_caverns_1, 700, 300},   // carried, unlike the box
        {game::story_young_world, game::young_world_room, 364, 747},
        {game::story_ending, game::story_ending_room, 0, 0},
    };
    for (const end_case& c : cases) {
        narration_room w;
        // The ending is expected to arrive at 0, 0, so it starts there; the 55, 66 written below
        // would still show up if the point were read late.
        global.player_x = c.story == game::story_ending ? 0 : 700;
        global.player_y = c.story == game::story_ending ? 0 : 300;
        game::narration_nocamera* n = w.tell(c.story);
        // No frame has run yet, so the fall is marked during creation.
        if (c.story == game::story_pit_fall) EXPECT_TRUE(global.hollows_fall);
        // What the room's earlier objects leave in the arrival point later does not count.
        global.player_x = 55;
        global.player_y = 66;
        w.shorten(*n);
        ASSERT_TRUE(w.pass_all(*n)) << c.story;
        // Lets a room change that is still pending happen before the room and the arrival point
        // are read.
        w.step();
        EXPECT_EQ(w.runtime.room(), c.room) << c.story;
        EXPECT_EQ(global.player_x, c.px) << c.story;
        EXPECT_EQ(global.player_y, c.py) << c.story;
        EXPECT_FALSE(global.room_transition) << c.story;
        EXPECT_FALSE(global.white_transition) << c.story;
    }
}

TEST(narration_nocamera, the_forced_skip_falls_on_the_line_showing_at_frame_100) {
    narration_room w;
    game::narration_nocamera* n = w.tell(game::story_ending);
    // Two letters type out quickly, leaving plenty of frames before 100 for an early press on the
    // second line.
    n->narration_grid[0].text = "Ab";
    n->narration_grid[1].text = std::string(200, 'z');   // far from typed out by frame 100
    w.tap('A');
    w.step();
    EXPECT_EQ(n->text_step, 0);   // still typing
    ASSERT_TRUE(w.pass_line(*n));
    ASSERT_EQ(n->text_step, 1);
    // Guards the premise: the next press has to come before the forced skip, or its being ignored
    // would prove nothing.
    ASSERT_LT(w.now(), 90);
    w.tap('A');
    w.step();
    EXPECT_EQ(n->text_step, 1);
    while (w.now() < 101) w.step();
    // With 200 letters still typing, only the forced skip can have set this.
    EXPECT_TRUE(n->can_skip);
    w.tap('A');
    w.step();
    EXPECT_EQ(n->text_step, 2);
    // The skip served one line only; the third has to type out before it can be passed.
    EXPECT_FALSE(n->can_skip);
}

TEST(narration_nocamera, draws_the_line_itself_hanging_from_the_centre) {
    narration_room w;
    game::narration_nocamera* n = w.tell(game::story_ending);
    n->narration_grid[0].text = "Hm";
    w.step(20);
    const auto& cmds = w.platform.last_frame.commands;
    int texts = 0;
    for (const auto& c : cmds) {
        if (c.what == engine::draw_command::kind::sprite) ADD_FAILURE() << "no picture behind the line";
        if (c.what != engine::draw_command::kind::text) continue;
        // The count doubles as the drawing order: the first text is the shadow at 271, the second
        // the white face at 270, half the room's height of 540, drawn over it.
        ++texts;
        EXPECT_EQ(c.text, "Hm");
        EXPECT_EQ(c.h, engine::halign::center);
        EXPECT_EQ(c.v, engine::valign::top);
        EXPECT_EQ(c.y1, texts == 1 ? 271 : 270);
        EXPECT_EQ(c.col, texts == 1 ? game::listener_text_color : engine::colours::white);
    }
    EXPECT_EQ(texts, 2);   // shadow and face
}

TEST(narration_nocamera, the_demon_story_opens_the_way_but_never_saves) {
    narration_room w;
    game::narration_nocamera* n = w.tell(game::story_flereghan);
    w.shorten(*n);
    const engine::handle<engine::instance> h(n);
    ASSERT_TRUE(w.pass_all(*n));
    // pass_all is also true for a room change, so the object itself is checked here.
    EXPECT_FALSE(engine::instance_exists(h));
    EXPECT_TRUE(global.gates_grid[game::gate_magic_flames].open);
    EXPECT_TRUE(global.gates_grid[game::gate_caverns_rope].open);
    EXPECT_FALSE(std::filesystem::exists(w.save_dir / "save"));
}

// Ids it holds no row for (the cutscene's crimson capes among them, whose removal would move a
// cutscene on): gone at its creation, nothing drawn, the world and the room unchanged.
TEST(narration_nocamera, a_story_it_does_not_hold_ends_at_its_creation) {
    for (const int story : {int{game::story_king}, int{game::story_crimson_capes}, int{game::story_none}}) {
        narration_room w;
        global.control = false;
        // The object is already gone when tell returns, so its pointer goes straight into a handle
        // and is never followed.
        const engine::handle<engine::instance> h(w.tell(story));
        EXPECT_FALSE(engine::instance_exists(h)) << story;
        // One frame gives a wrongly requested room change or a stray line of text the chance to
        // show.
        w.step();
        for (const auto& c : engine::frame_draws().commands)
            EXPECT_NE(c.what, engine::draw_command::kind::text) << story;
        EXPECT_EQ(w.runtime.room(), game::room::narration_room) << story;
        EXPECT_FALSE(std::filesystem::exists(w.save_dir / "save")) << story;
    }
}

}  // namespace
