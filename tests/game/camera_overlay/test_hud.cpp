// The heads-up display, blindness screen, status warnings, experience counter, boss and mirror
// bars, the area-name and banner reveal, the world message and the notification.
#include <algorithm>
#include <string>
#include <vector>

#include "camera_fixture.hpp"
#include "engine/audio.hpp"
#include "engine/sprites.hpp"
#include "game/camera_overlay/banners.hpp"
#include "game/camera_overlay/hud.hpp"
#include "game/enemies/enemy.hpp"
#include "game/game_state/tables.hpp"

namespace {

using camera_test::env;
using engine::draw_command;
using game::global;

// A foe with health, as a boss or the mirror duel's foe.
class boss_dummy : public game::enemy {
public:
    REDCAPE_OBJECT(boss_dummy, game::enemy)
    boss_dummy() { my_health = 100; }
};

// Loads the shipped sprite and sound manifests into the process-wide ones, so that the helpers
// below can turn a name into the id found in a draw command or a playing sound.
struct hud_env : env {
    hud_env() {
        std::string error;
        EXPECT_TRUE(engine::sprites().load_file(REDCAPE_SOURCE_DIR "/data/sprites.json", error)) << error;
        EXPECT_TRUE(engine::sounds().load_file(REDCAPE_SOURCE_DIR "/data/sounds.json", error)) << error;
        game::build_recall_tables(global);
    }
    // Keeps only commands aimed at the screen itself, in the order they were drawn, so entry 0
    // lies beneath entry 1.
    std::vector<draw_command> overlay(draw_command::kind k) const {
        std::vector<draw_command> out;
        for (const draw_command& c : drawn().commands)
            if (c.target == engine::screen_target && c.what == k) out.push_back(c);
        return out;
    }
    // In a sprite command a holds the sprite id and b the frame, which the tests read from the
    // results.
    std::vector<draw_command> sprites_named(std::string_view name) const {
        const int id = engine::sprites().find(name);
        std::vector<draw_command> out;
        for (const draw_command& c : overlay(draw_command::kind::sprite))
            if (c.a == id) out.push_back(c);
        return out;
    }
    // Matches the whole string. A text with a shadow is drawn twice and therefore gives two
    // results.
    std::vector<draw_command> texts(std::string_view s) const {
        std::vector<draw_command> out;
        for (const draw_command& c : overlay(draw_command::kind::text))
            if (c.text == s) out.push_back(c);
        return out;
    }
    // Position in the frame's draw list of the first overlay command matching `pred`, or -1.
    template <class P>
    long index_of(P pred) const {
        // Counts positions in the full list and not in the filtered one, so two results can be
        // compared: the smaller index was drawn earlier and lies underneath.
        const auto& cs = drawn().commands;
        for (std::size_t i = 0; i < cs.size(); ++i)
            if (cs[i].target == engine::screen_target && pred(cs[i])) return static_cast<long>(i);
        return -1;
    }
    long index_of_sprite(std::string_view name) const {
        const int id = engine::sprites().find(name);
        return index_of([id](const draw_command& c) { return c.what == draw_command::kind::sprite && c.a == id; });
    }
    long index_of_black_rect() const {
        return index_of([](const draw_command& c) {
            return c.what == draw_command::kind::rectangle && c.col == engine::colours::black && c.x2 == 960 &&
                   c.y2 == 540;
        });
    }
    bool playing(std::string_view sound) const { return engine::audio().is_playing(engine::sounds().find(sound)); }
};

// Shadow at +1, +1 in its colour, then the text in white at the point.
void expect_shadowed(const std::vector<draw_command>& t, double x, double y, engine::colour shadow) {
    // A failed ASSERT leaves only this helper and not the test that called it. Callers that go on
    // to index the same list therefore check its size again.
    ASSERT_EQ(t.size(), 2u);
    EXPECT_DOUBLE_EQ(t[0].x1, x + 1);
    EXPECT_DOUBLE_EQ(t[0].y1, y + 1);
    EXPECT_EQ(t[0].col, shadow);
    EXPECT_DOUBLE_EQ(t[1].x1, x);
    EXPECT_DOUBLE_EQ(t[1].y1, y);
    EXPECT_EQ(t[1].col, engine::colours::white);
}

// ---- heads-up display ----

struct hud_case {
    const char* name;
    double health, mana;
    int health_frame, mana_frame;
    double icon_alpha;
};
// GoogleTest finds this by argument type and prints the case's name in failures in place of its
// raw bytes.
void PrintTo(const hud_case& c, std::ostream* os) { *os << c.name; }
class hud_frames : public ::testing::TestWithParam<hud_case> {};

TEST_P(hud_frames, sword_notches_and_recall_icon) {
    const hud_case& k = GetParam();
    hud_env w;
    game::player& p = w.hero();
    w.step();
    p.my_health = k.health;
    p.my_mana = k.mana;
    // The mana goes into the hero and the global copy alike, so the two agree when the display is
    // drawn.
    global.player_mana = k.mana;
    w.step();
    const auto bar = w.sprites_named(game::sprite_swordbar);
    ASSERT_EQ(bar.size(), 1u);
    // The bar's frame number equals the health in the cases below: 0, 2 and 3.
    EXPECT_EQ(bar[0].b, k.health_frame);
    EXPECT_DOUBLE_EQ(bar[0].x1, 10);
    EXPECT_DOUBLE_EQ(bar[0].y1, 10);
    const auto mana = w.sprites_named(game::sprite_swordmana);
    ASSERT_EQ(mana.size(), 1u);
    // The cases fit one notch for each full 20 mana: 40 gives 2, 99 gives 4 and 100 gives 5.
    EXPECT_EQ(mana[0].b, k.mana_frame);
    EXPECT_DOUBLE_EQ(mana[0].x1, 39);
    EXPECT_DOUBLE_EQ(mana[0].y1, 37);
    const auto icon = w.sprites_named("recall_icon_mothers_blessing");
    ASSERT_EQ(icon.size(), 1u);
    EXPECT_DOUBLE_EQ(icon[0].x1, 25);
    EXPECT_DOUBLE_EQ(icon[0].alpha, k.icon_alpha);
}

// The mana of 99 sits one below the full 100 and still leaves the icon dim at 0.3, which pins the
// point where it lights up. The names may hold only letters, digits and underscores, as they
// become part of the test names.
INSTANTIATE_TEST_SUITE_P(cases, hud_frames,
                         ::testing::Values(hud_case{"empty_sword_four_notches_dim_icon", 0, 99, 0, 4, 0.3},
                                           hud_case{"full_mana_lights_the_icon", 3, 100, 3, 5, 1},
                                           hud_case{"two_health_two_notches", 2, 40, 2, 2, 0.3}),
                         [](const ::testing::TestParamInfo<hud_case>& i) { return std::string(i.param.name); });

TEST(hud_blindness, fades_in_and_out_in_20_frames_under_the_hud) {
    hud_env w;
    game::camera& c = w.camera_following(1000, 500);
    w.step();
    // Far longer than the test runs, so the timer cannot run out by itself; setting it to 0
    // further down is what starts the fade-out.
    c.blindness_steps = 1000;
    // After 19 frames the black must not yet be full, and the 20th completes it, so a fade that is
    // too fast fails as well as one that is too slow.
    w.step(19);
    EXPECT_LT(c.blindness_alpha, 1);
    w.step();
    EXPECT_DOUBLE_EQ(c.blindness_alpha, 1);
    // The black lies over the world but under the heads-up display.
    const long black = w.index_of_black_rect(), hud = w.index_of_sprite(game::sprite_swordbar);
    ASSERT_GE(black, 0);
    EXPECT_LT(black, hud);
    c.blindness_steps = 0;
    w.step(20);
    EXPECT_DOUBLE_EQ(c.blindness_alpha, 0);
    w.step();
    EXPECT_EQ(w.index_of_black_rect(), -1);
}

// By night a deep blue veil lies over the whole world, under the heads-up display; by day none.
TEST(hud_night, a_veil_darkens_the_world_by_night_under_the_hud) {
    hud_env w;
    w.camera_following(1000, 500);
    // Finds the veil by its colour alone; its alpha and extent are checked separately once it is
    // found.
    auto veil = [&] {
        return w.index_of([](const draw_command& d) {
            return d.what == draw_command::kind::rectangle && d.col == game::night_veil_colour;
        });
    };
    w.step(2);
    EXPECT_EQ(veil(), -1) << "by day";
    global.world_night = true;
    w.step();
    const long at = veil();
    // The index is cast to an unsigned type below, where -1 would become a huge position, so the
    // test has to stop here if there is no veil.
    ASSERT_GE(at, 0);
    const draw_command& d = w.drawn().commands[static_cast<std::size_t>(at)];
    EXPECT_DOUBLE_EQ(d.alpha, game::night_veil_alpha);
    EXPECT_EQ(d.x1, 0);
    EXPECT_EQ(d.y1, 0);
    // Accepts 959 as well as 960, so the check holds whether or not the far edge is counted as
    // part of the rectangle.
    EXPECT_GE(d.x2, 959);
    EXPECT_GE(d.y2, 539);
    EXPECT_LT(at, w.index_of_sprite(game::sprite_swordbar));
}

// ---- status warnings ----

TEST(hud_status_warnings, each_timer_shows_its_warning_with_a_red_shadow_at_a_third) {
    // A pointer to a member lets one loop drive three different timers of the camera through
    // c.*r.timer.
    struct row {
        int game::camera::*timer;
        const char* text;
    };
    for (const row r : {row{&game::camera::status_steps_confusion, "!CONFUSION!"},
                        row{&game::camera::status_steps_blindness, "!BLINDNESS!"},
                        row{&game::camera::status_steps_paralyzed, "!PARALYZED!"}}) {
        SCOPED_TRACE(r.text);
        // A new environment for each row, so no timer or text from one warning is left over in the
        // next.
        hud_env w;
        game::camera& c = w.camera_following(1000, 500);
        c.*r.timer = 3;
        w.step();
        const auto t = w.texts(r.text);
        expect_shadowed(t, 480, 180, game::shadow_red);
        // The helper above may have failed on the size without ending this test, so t[1] is read
        // only when it exists.
        if (t.size() == 2) {
            EXPECT_EQ(t[1].h, engine::halign::center);
        }
        // The warning is drawn in the first of its three frames; three further steps run the timer
        // out.
        w.step(3);   // counted down by the camera step
        EXPECT_TRUE(w.texts(r.text).empty());
    }
}

// ---- experience counter ----

struct xp_case {
    const char* name;
    double award;
    // How far the shown total still lags behind the bank. An award of 1000 is counted up by 819
    // and one of 203 by 202 in the same 200 frames, so the count runs faster while the gap is
    // wide.
    double short_by;   // after the 200 frames
};
void PrintTo(const xp_case& c, std::ostream* os) { *os << c.name; }
class hud_xp_counter : public ::testing::TestWithParam<xp_case> {};

TEST_P(hud_xp_counter, counts_toward_the_bank_while_its_200_frames_last) {
    const xp_case& k = GetParam();
    hud_env w;
    game::camera& c = w.camera_following(1000, 500);
    // The bank and the shown total start equal, so the gap to close is exactly the award.
    global.xp_bank = global.xp_current = 500;
    w.step();
    // As the experience giver of a dead foe awards it.
    global.xp_bank += k.award;
    global.xp_claimed += k.award;
    c.xp_life = 200;
    w.step();
    const std::string claimed = "+ " + std::to_string(static_cast<int>(k.award));
    expect_shadowed(w.texts(claimed), 940, 440, game::shadow_orange);
    // With the step above this makes 200 frames, the whole of xp_life, and the counter is still
    // fully opaque at the end of them.
    w.step(199);
    EXPECT_DOUBLE_EQ(global.xp_bank - global.xp_current, k.short_by);
    EXPECT_DOUBLE_EQ(c.xp_alpha, 1);
    // Fading, the upper line reads "+ 0"; the lower stays where the count stopped.
    w.step();
    EXPECT_DOUBLE_EQ(global.xp_claimed, 0);
    EXPECT_EQ(w.texts("+ 0").size(), 2u);
    EXPECT_EQ(w.texts(std::to_string(static_cast<int>(global.xp_current))).size(), 2u);
    // The step before was the first of the fade, so these 49 bring it to 50 frames and the alpha
    // to 0.
    w.step(49);
    EXPECT_DOUBLE_EQ(c.xp_alpha, 0);
    EXPECT_TRUE(w.texts("+ 0").empty());
}

INSTANTIATE_TEST_SUITE_P(cases, hud_xp_counter,
                         ::testing::Values(xp_case{"award_1000_stops_181_short", 1000, 181},
                                           xp_case{"gap_of_202_closes", 202, 0},
                                           xp_case{"gap_of_203_does_not", 203, 1}),
                         [](const ::testing::TestParamInfo<xp_case>& i) { return std::string(i.param.name); });

// ---- boss and mirror bars ----

TEST(hud_boss_bar, title_frame_and_fill_by_health_while_the_boss_lives) {
    hud_env w;
    w.camera_following(1000, 500);
    boss_dummy* b = w.make<boss_dummy>(100, 100);
    w.step();
    global.boss = true;
    global.boss_name = "The Warden";
    global.boss_instance = b;
    // Differs from the 100 the dummy starts with, so the fill's xscale of 37 must come from the
    // current health, one unit per point.
    b->my_health = 37;
    w.step();
    const auto title = w.texts("The Warden");
    ASSERT_EQ(title.size(), 1u);
    EXPECT_DOUBLE_EQ(title[0].x1, 480);
    EXPECT_DOUBLE_EQ(title[0].y1, 440);
    const auto frame = w.sprites_named(game::sprite_bossbar);
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_DOUBLE_EQ(frame[0].x1, 274);
    EXPECT_DOUBLE_EQ(frame[0].y1, 490);
    const auto fill = w.sprites_named(game::sprite_bosshealth);
    ASSERT_EQ(fill.size(), 1u);
    EXPECT_DOUBLE_EQ(fill[0].x1, 279);
    EXPECT_DOUBLE_EQ(fill[0].y1, 492);
    EXPECT_DOUBLE_EQ(fill[0].xscale, 37);
    // A boss that is gone draws nothing.
    engine::instance_destroy(*b);
    // The test leaves global.boss and the name set, so the bar has to vanish because the instance
    // is gone.
    w.step();
    EXPECT_TRUE(w.sprites_named(game::sprite_bossbar).empty());
    EXPECT_TRUE(w.texts("The Warden").empty());
}

TEST(hud_boss_bar, the_mirror_duel_shows_the_foes_sword_mirrored_in_the_other_corner) {
    hud_env w;
    w.camera_following(1000, 500);
    boss_dummy* b = w.make<boss_dummy>(100, 100);
    w.step();
    // Only mirror_fight is set and not global.boss, so the foe's sword appears without the boss
    // bar.
    global.mirror_fight = true;
    global.boss_instance = b;
    b->my_health = 2;
    w.step();
    const auto bars = w.sprites_named(game::sprite_swordbar);
    ASSERT_EQ(bars.size(), 2u);   // the hero's, then the foe's
    EXPECT_EQ(bars[1].b, 2);
    // The foe's sword stands 10 from the right edge of the 960-wide screen, as the hero's does
    // from the left; the xscale of -1 flips it to face the other way.
    EXPECT_DOUBLE_EQ(bars[1].x1, 950);
    EXPECT_DOUBLE_EQ(bars[1].y1, 10);
    EXPECT_DOUBLE_EQ(bars[1].xscale, -1);
    EXPECT_TRUE(w.sprites_named(game::sprite_bossbar).empty());
}

// ---- area-name reveal and banner ----

float uniform_before(const hud_env& w, long at, std::string_view name) {
    // Walks back from a draw command to the nearest earlier setting of the named uniform, which is
    // the value in force for that draw. An index of -1 skips the loop and also returns -1.
    const auto& cs = w.drawn().commands;
    for (long i = at; i >= 0; --i)
        if (cs[static_cast<std::size_t>(i)].what == draw_command::kind::uniform_f &&
            cs[static_cast<std::size_t>(i)].text == name)
            return cs[static_cast<std::size_t>(i)].values[0];
    return -1;
}

TEST(hud_area_reveal, one_reveal_lasts_604_frames_through_the_luma_shader) {
    hud_env w;
    game::camera& c = w.camera_following(1000, 500);
    w.step();
    global.current_area = 5;
    c.image_luma = 5;
    c.need_luma = true;
    w.step();   // set-up
    EXPECT_EQ(global.last_area, 5);
    EXPECT_EQ(c.luma_sequence, 1);
    EXPECT_DOUBLE_EQ(c.luma_time, 0);
    // The time rises by 0.004 a frame: 80 frames give 0.32, where the sound starts, and the next
    // 170 add 0.68 to reach 1. Stopping at 79 first shows that the sound does not start early.
    w.step(79);
    EXPECT_FALSE(w.playing("fadein"));
    w.step();   // the 80th frame of the rise: 0.32
    EXPECT_DOUBLE_EQ(c.luma_time, 0.32);
    EXPECT_TRUE(w.playing("fadein"));
    // Drawn through the shader at (W/2, H 2/7), frame = the area, with the fixed settings.
    const long at = w.index_of_sprite(game::sprite_area_names);
    ASSERT_GE(at, 0);
    const draw_command& d = w.drawn().commands[static_cast<std::size_t>(at)];
    EXPECT_EQ(d.b, 5);
    EXPECT_DOUBLE_EQ(d.x1, 480);
    EXPECT_DOUBLE_EQ(d.y1, 540.0 * 2 / 7);
    EXPECT_EQ(d.shader, engine::shader_find(game::luma_shader_name));
    EXPECT_FLOAT_EQ(uniform_before(w, at, "time"), 0.32f);
    EXPECT_FLOAT_EQ(uniform_before(w, at, "rim_size"), 0.3f);
    EXPECT_FLOAT_EQ(uniform_before(w, at, "inverse"), 1.0f);
    EXPECT_FLOAT_EQ(uniform_before(w, at, "no_blend_ratio"), 0.4375f);
    w.step(170);
    EXPECT_DOUBLE_EQ(c.luma_time, 1);
    EXPECT_EQ(c.ramp_tex, game::luma_ramp_glow);
    w.step(2);   // the switch, then the first held frame
    EXPECT_EQ(c.luma_sequence, 2);
    EXPECT_EQ(c.ramp_tex, game::luma_ramp_fire);
    // The frames stepped so far add up to 253: one of set-up, 80 and 170 of the rise, and two
    // around the switch. The remaining 351 complete the 604 of a full reveal.
    const int frames = 1 + 80 + 170 + 2 + w.frames_until(1000, [&] { return !c.need_luma; });
    EXPECT_EQ(frames, game::luma_reveal_frames);
    // Sequence and time return to 0, so the next reveal starts from the beginning.
    EXPECT_EQ(c.luma_sequence, 0);
    EXPECT_DOUBLE_EQ(c.luma_time, 0);
    w.step();
    EXPECT_EQ(w.index_of_sprite(game::sprite_area_names), -1);
}

TEST(hud_area_reveal, a_name_and_a_banner_at_once_share_the_sequence_then_the_other_plays_afresh) {
    hud_env w;
    game::camera& c = w.camera_following(1000, 500);
    w.step();
    global.current_area = 3;
    c.image_luma = 3;
    c.need_luma = true;
    global.current_announcement = 3;
    c.need_announcement = true;
    w.step();
    EXPECT_EQ(w.sprites_named(game::sprite_area_names).size(), 1u);
    ASSERT_EQ(w.sprites_named(game::sprite_announcements).size(), 1u);
    EXPECT_EQ(w.sprites_named(game::sprite_announcements)[0].b, 3);
    // A second announcement during the banner changes only the picture.
    global.current_announcement = 6;
    w.step(100);
    // The new picture is taken up without restarting the sequence; the frame count checked next
    // would come out longer otherwise.
    EXPECT_EQ(c.image_announcement, 6);
    // Two steps a frame: the banner's step ends the shared sequence.
    const int first = 101 + w.frames_until(1000, [&] { return !c.need_announcement; });
    // Name and banner each advance the one shared sequence once a frame, so it runs at double
    // speed and ends after 302 frames in place of 604. Of these, 101 were stepped above.
    EXPECT_EQ(first, game::luma_reveal_frames / 2);
    EXPECT_TRUE(c.need_luma);
    EXPECT_EQ(c.luma_sequence, 0);
    // The name is still waiting when the banner ends, and it now has the sequence to itself, so it
    // takes the full 604 frames.
    EXPECT_EQ(w.frames_until(1000, [&] { return !c.need_luma; }), game::luma_reveal_frames);
    // A later rank-up in the same room shows its banner in full.
    c.need_announcement = true;
    EXPECT_EQ(w.frames_until(1000, [&] { return !c.need_announcement; }), game::luma_reveal_frames);
}

// ---- world message and notification ----

TEST(hud_messages, world_message_and_notification_run_their_frames_even_while_paused) {
    hud_env w;
    w.camera_following(1000, 500);
    w.step();
    global.global_message = "The gate is sealed.";
    global.message_steps = 30;
    global.notification_text = "Narrative Page Added";
    global.notification_life = 120;
    // Longer than the 32 frames this test steps, so the world stays held throughout and the
    // counters below must run in spite of it.
    global.hit_pause = 100;   // the world held still
    w.step();
    const auto msg = w.texts("The gate is sealed.");
    expect_shadowed(msg, 480, 270, game::shadow_navy);
    ASSERT_EQ(msg.size(), 2u);
    EXPECT_DOUBLE_EQ(msg[1].sep, 20);
    // Centred on 480, a wrap width of 600 lets the message reach from 180 to 780.
    EXPECT_DOUBLE_EQ(msg[1].width, 600);
    EXPECT_EQ(msg[1].h, engine::halign::center);
    const auto note = w.texts("Narrative Page Added");
    expect_shadowed(note, 950, 10, game::shadow_navy);
    ASSERT_EQ(note.size(), 2u);
    EXPECT_DOUBLE_EQ(note[1].sep, 16);
    EXPECT_DOUBLE_EQ(note[1].width, 200);
    EXPECT_EQ(note[1].h, engine::halign::right);
    EXPECT_TRUE(global.game_paused);
    EXPECT_EQ(global.message_steps, 29);
    // The 30th frame brings the counter to 0 and still draws the message; the frame after that is
    // the first without it.
    w.step(29);
    EXPECT_EQ(global.message_steps, 0);
    EXPECT_EQ(w.texts("The gate is sealed.").size(), 2u);
    w.step();
    EXPECT_TRUE(w.texts("The gate is sealed.").empty());
    // The notification has lost one frame for each step so far: 1 + 29 + 1 = 31, which leaves 89.
    EXPECT_EQ(global.notification_life, 120 - 31);
    // An empty text still runs its frames and draws nothing.
    global.global_message.clear();
    global.message_steps = 5;
    w.step();
    EXPECT_EQ(global.message_steps, 4);
}

}  // namespace
