/*
 * Feeds the input model keys, pad buttons, axes, text and mouse events, directly or through parsed
 * scripts, and checks what it reports as held, pressed and released. begin_frame opens a frame: it
 * drops the press and release edges of the frame before, while held state carries over. A script
 * is parsed into events sorted by frame, and feed hands the model those that are due. The frame
 * loops therefore call begin_frame before feed, or the edges just fed would be wiped before they
 * could be read.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/input.hpp"

namespace {

using engine::gp::face1;
using engine::gp::padr;
namespace vk = engine::vk;

TEST(input_model, key_edges_across_frames) {
    engine::input_model in;
    // nokey and anykey ask about the whole keyboard, so a fresh model answers true and false.
    EXPECT_TRUE(in.key(vk::nokey));
    EXPECT_FALSE(in.key(vk::anykey));

    in.begin_frame();
    in.key_down(vk::left);
    EXPECT_TRUE(in.key(vk::left));
    EXPECT_TRUE(in.key_pressed(vk::left));
    EXPECT_TRUE(in.key(vk::anykey));
    EXPECT_FALSE(in.key(vk::nokey));
    EXPECT_TRUE(in.key_pressed(vk::anykey));

    in.begin_frame();
    in.key_down(vk::left);   // the held key repeats: no second press
    EXPECT_TRUE(in.key(vk::left));
    EXPECT_FALSE(in.key_pressed(vk::left));
    EXPECT_FALSE(in.key_pressed(vk::anykey));

    in.begin_frame();
    in.key_up(vk::left);
    EXPECT_FALSE(in.key(vk::left));
    EXPECT_TRUE(in.key_released(vk::left));
    EXPECT_TRUE(in.key_released(vk::anykey));
    EXPECT_TRUE(in.key(vk::nokey));

    in.begin_frame();
    EXPECT_FALSE(in.key_released(vk::left));
    EXPECT_FALSE(in.key_released(vk::anykey));

    // Down and up inside one frame still counts as a press.
    in.begin_frame();
    // Edges are recorded as the events arrive, not by comparing held state between frames; a
    // comparison would see the key up at both ends and lose the tap.
    in.key_down(vk::space);
    in.key_up(vk::space);
    EXPECT_TRUE(in.key_pressed(vk::space));
    EXPECT_TRUE(in.key_released(vk::space));
    EXPECT_FALSE(in.key(vk::space));
}

TEST(input_model, last_key_text_and_bad_codes) {
    engine::input_model in;
    in.key_down(vk::enter);
    in.key_down(vk::f3);
    in.key_up(vk::f3);
    EXPECT_EQ(in.last_key(), vk::f3);
    // Enter has been down since the start of the test, so this is a repeat. The release of f3 did
    // not change last_key either.
    in.key_down(vk::enter);   // still held: not a new key
    EXPECT_EQ(in.last_key(), vk::f3);

    in.text_input("ab");
    // Text gathers within the frame, and the two bytes of one UTF-8 character go through
    // unchanged, so the result is four bytes long.
    in.text_input("\xc3\xa9");
    EXPECT_EQ(in.typed_text(), "ab\xc3\xa9");

    in.begin_frame();
    // -1 and 256 lie just outside the key range 0..255, and face1 is a pad code, which the
    // keyboard calls must turn away as well.
    for (const int bad : {-1, 256, 100000, face1}) {
        SCOPED_TRACE(bad);
        in.key_down(bad);
        EXPECT_FALSE(in.key(bad));
        EXPECT_FALSE(in.key_pressed(bad));
        in.key_up(bad);
        EXPECT_FALSE(in.key_released(bad));
    }
    // The reverse case: a keyboard code given to the pad calls, and the codes just below and just
    // above face1..padr.
    for (const int bad : {-1, vk::left, face1 - 1, padr + 1}) {
        SCOPED_TRACE(bad);
        in.pad_button(bad, true);
        EXPECT_FALSE(in.pad_check(bad));
        EXPECT_FALSE(in.pad_pressed(bad));
    }
    EXPECT_EQ(in.last_key(), vk::f3);
    EXPECT_FALSE(in.key_pressed(vk::anykey));

    // Enter is still held here. release_all lifts it and also leaves a release edge, so code
    // waiting for key_released is not left hanging.
    in.release_all();
    EXPECT_TRUE(in.key_released(vk::enter));
    EXPECT_TRUE(in.key(vk::nokey));
}

TEST(input_model, query_codes_are_not_keys) {
    engine::input_model in;
    // If these two codes were stored like ordinary keys, anykey would read as held with no real
    // key down, and last_key would return a code that no key has.
    in.key_down(vk::anykey);
    in.key_down(vk::nokey);
    EXPECT_TRUE(in.key(vk::nokey));
    EXPECT_FALSE(in.key(vk::anykey));
    EXPECT_EQ(in.last_key(), 0);
}

TEST(input_model, pad_buttons_and_disconnect) {
    engine::input_model in;
    in.pad_connect(true);
    in.pad_button(face1, true);
    in.pad_button(padr, true);
    EXPECT_TRUE(in.pad_check(face1));
    EXPECT_TRUE(in.pad_pressed(padr));
    EXPECT_FALSE(in.key(vk::anykey)) << "pad buttons are not keys";
    in.pad_axis(0, 0.7);

    in.begin_frame();
    in.pad_button(face1, true);
    EXPECT_FALSE(in.pad_pressed(face1));
    // Disconnecting while buttons are held lets them go with release edges and sets the axis back
    // from 0.7 to 0; otherwise they would stay held with no pad to release them.
    in.pad_connect(false);
    EXPECT_FALSE(in.pad_connected());
    EXPECT_FALSE(in.pad_check(face1));
    EXPECT_FALSE(in.pad_check(padr));
    EXPECT_TRUE(in.pad_released(face1));
    EXPECT_TRUE(in.pad_released(padr));
    EXPECT_EQ(in.pad_axis_value(0), 0);
}

TEST(input_model, axes_clamp_and_dead_zone) {
    engine::input_model in;
    // A magnitude below the dead zone reads as 0, while one equal to it passes unscaled: 0.19
    // gives 0 and -0.2 stays -0.2. Beyond -1..1 the value is clamped, so 5 gives 1. An axis can be
    // named by its index 0..3 or by its gp constant.
    in.set_deadzone(0.2);
    in.pad_axis(engine::gp::axislh, 0.19);
    in.pad_axis(1, -0.2);
    in.pad_axis(engine::gp::axisrh, 5);
    in.pad_axis(3, -1e9);
    in.pad_axis(4, 1);   // no such axis
    EXPECT_EQ(in.pad_axis_value(0), 0);
    EXPECT_EQ(in.pad_axis_value(engine::gp::axislv), -0.2);
    EXPECT_EQ(in.pad_axis_value(2), 1);
    EXPECT_EQ(in.pad_axis_value(engine::gp::axisrv), -1);
    EXPECT_EQ(in.pad_axis_value(4), 0);
    EXPECT_EQ(in.pad_axis_value(-1), 0);
}

TEST(input_script, parses_and_feeds_by_frame) {
    engine::input_script s;
    std::string err;
    // The nine lines hold a comment, a blank line, a carriage return and frames out of order.
    // Seven events remain, sorted by frame: connect, down 37, text, axis, up 37, down 32769,
    // disconnect.
    ASSERT_TRUE(s.parse("# warm-up\n"
                        "\n"
                        "3 up 37   # let go\r\n"
                        "1 down 37\n"
                        "3 down 32769\n"
                        "0 pad connect\n"
                        "2 axis 32785 -0.5\n"
                        "1 text hello # world\n"
                        "5 pad disconnect\n",
                        "walk.txt", err))
        << err;
    ASSERT_EQ(s.events.size(), 7u);
    EXPECT_EQ(s.events[0].what, engine::input_event::kind::pad_connect);
    // A # begins a comment after a key code but belongs to the text after a text event.
    EXPECT_EQ(s.events[2].text, "hello # world");
    EXPECT_EQ(s.events[4].what, engine::input_event::kind::up) << "same-frame events keep file order";

    engine::input_model in;
    for (long frame = 0; frame <= 5; ++frame) {
        in.begin_frame();
        s.feed(frame, in);
        switch (frame) {
        case 0: EXPECT_TRUE(in.pad_connected()); break;
        case 1:
            EXPECT_TRUE(in.key_pressed(vk::left));
            EXPECT_EQ(in.typed_text(), "hello # world");
            break;
        case 2: EXPECT_EQ(in.pad_axis_value(0), -0.5); break;
        case 3:
            EXPECT_TRUE(in.key_released(vk::left));
            // A down event with a code from 32769 up goes to the pad and not to the keyboard.
            EXPECT_TRUE(in.pad_pressed(face1));
            break;
        case 5: EXPECT_FALSE(in.pad_check(face1)); break;
        }
    }
}

TEST(input_script, feed_catches_up_on_skipped_frames) {
    engine::input_script s;
    std::string err;
    ASSERT_TRUE(s.parse("1 down 65\n2 down 66\n4 down 67\n", "s", err));
    engine::input_model in;
    // Frames 1 and 2 were never fed. feed delivers whatever is due up to the given frame, so 65
    // and 66 arrive late instead of being lost, and 67 waits for frame 4.
    s.feed(3, in);
    EXPECT_TRUE(in.key(65));
    EXPECT_TRUE(in.key(66));
    EXPECT_FALSE(in.key(67));
    s.feed(3, in);
    s.feed(4, in);
    EXPECT_TRUE(in.key(67));
}

TEST(input_script, errors_name_the_line) {
    const struct {
        const char* line;
        const char* error;
    } cases[] = {
        {"x down 37", "demo.txt:2: bad frame number 'x'"},
        {"-1 down 37", "demo.txt:2: negative frame -1"},
        {"1 jump 37", "demo.txt:2: unknown event 'jump'"},
        {"1", "demo.txt:2: missing event after frame 1"},
        {"1 down", "demo.txt:2: missing key code after down"},
        {"1 down 3.5", "demo.txt:2: bad key code '3.5'"},
        {"1 down 256", "demo.txt:2: key code 256 is outside 0..255 and 32769..32784"},
        {"1 up 32785", "demo.txt:2: key code 32785 is outside 0..255 and 32769..32784"},
        {"1 down -1", "demo.txt:2: key code -1 is outside 0..255 and 32769..32784"},
        {"1 down 37 38", "demo.txt:2: unexpected '38' at end of line"},
        {"1 pad", "demo.txt:2: pad takes connect or disconnect, not ''"},
        {"1 pad on", "demo.txt:2: pad takes connect or disconnect, not 'on'"},
        {"1 axis 9 0.5", "demo.txt:2: bad axis number '9'"},
        {"1 axis 0 fast", "demo.txt:2: bad axis value 'fast'"},
        {"1 axis 0", "demo.txt:2: axis takes an axis number and a value"},
        {"99999999999999999999 down 1", "demo.txt:2: bad frame number '99999999999999999999'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        engine::input_script s;
        std::string err;
        EXPECT_FALSE(s.parse("0 down 13\n" + std::string(c.line) + "\n5 up 13\n", "demo.txt", err));
        EXPECT_EQ(err, c.error);
        // A failed parse keeps nothing, not even the good first line, so a caller cannot replay
        // half a script.
        EXPECT_TRUE(s.events.empty());
    }
}

}  // namespace

namespace {

TEST(mouse, buttons_press_hold_release_and_scripts_drive_them) {
    engine::input_model m;
    engine::input_script s;
    std::string error;
    // Down on frame 1 and up on frame 3 give pressed on 1, held on 1 and 2, and released on 3.
    ASSERT_TRUE(s.parse("0 mouse move 120.5 40\n1 mouse down 1\n3 mouse up 1\n", "mouse.txt", error)) << error;
    for (long f = 0; f < 4; ++f) {
        m.begin_frame();
        s.feed(f, m);
        EXPECT_EQ(m.mouse_pressed(engine::mb::left), f == 1) << f;
        EXPECT_EQ(m.mouse_check(engine::mb::left), f == 1 || f == 2) << f;
        EXPECT_EQ(m.mouse_released(engine::mb::left), f == 3) << f;
    }
    // The position set on frame 0 stays until another move, fraction included.
    EXPECT_EQ(m.mouse_x(), 120.5);
    EXPECT_EQ(m.mouse_y(), 40);
    EXPECT_FALSE(m.mouse_check(0));   // out of range: never held
    EXPECT_FALSE(m.mouse_check(9));
    // A button number out of range, a move with one coordinate and an unknown mouse event.
    for (const char* bad : {"0 mouse down 4\n", "0 mouse move 1\n", "0 mouse wheel 1\n"}) {
        engine::input_script b;
        EXPECT_FALSE(b.parse(bad, "bad.txt", error)) << bad;
        EXPECT_EQ(error.rfind("bad.txt:1: ", 0), 0u) << error;
    }
}

}  // namespace
