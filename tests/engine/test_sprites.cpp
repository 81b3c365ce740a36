/*
 * Exercises the sprite manifest loader through its public calls: text or a file goes in, and
 * sprites come back out by number or by name. The tests share one valid manifest, and the error
 * cases wrap small JSON fragments into manifests of their own. Rejected input is judged by the
 * error text and by the manifest's contents, which a failed load must leave as they were. The last
 * test feeds damaged copies of the valid manifest through the same load call and accepts either
 * outcome, as long as a failure names its source.
 */
#include "engine/sprites.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

namespace {

using engine::mask_kind;
using engine::sprite_manifest;

// The numbers 5, 0, 900 and 12 are neither sorted nor contiguous, so a lookup that confused a
// sprite's number with its position in the array would fail. spr_wall gives only the required
// keys, which makes it the source for the default values. The fuzz test damages copies of this
// same text.
const std::string good_manifest = R"({"sprites": [
  {"name": "spr_player_idle", "number": 5, "frames": 8, "width": 64, "height": 64, "origin": [32, 64],
   "bbox": [24, 16, 40, 64], "speed": 0.25, "image": "sprites/player_idle.png"},
  {"name": "spr_wall", "number": 0, "width": 32, "height": 16},
  {"name": "spr_ghost", "number": 900, "width": 10, "height": 20, "mask": "none", "speed": 0},
  {"name": "spr_orb", "number": 12, "width": 8, "height": 8, "mask": "full", "speed": 2, "origin": [4.5, -3]}
]})";

TEST(Sprites, DyadicSpeeds) {
    struct row {
        double speed;
        bool ok;
    };
    // Fractions stop at 1/16: 1/32 is exact in binary and still refused, and so is 1.5, because
    // above 1 only whole numbers pass. Zero is accepted, while negative, NaN and infinite speeds
    // are not.
    const row rows[] = {
        {1, true},       {0.5, true},      {0.25, true},  {0.125, true},
        {0.0625, true},  {2, true},        {3, true},     {0, true},
        {0.3, false},    {1.0 / 3, false}, {0.2, false},  {-1, false},
        {1.0 / 32, false}, {1.5, false},   {std::nan(""), false},
        {std::numeric_limits<double>::infinity(), false},
    };
    for (const row& r : rows) EXPECT_EQ(engine::is_dyadic_speed(r.speed), r.ok) << r.speed;
}

TEST(Sprites, LoadsFieldsAndDefaults) {
    sprite_manifest m;
    std::string error;
    ASSERT_TRUE(m.load_text(good_manifest, "data/sprites.json", error)) << error;
    ASSERT_EQ(m.all().size(), 4u);

    const auto* p = m.get(5);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->name, "spr_player_idle");
    EXPECT_EQ(p->frames, 8);
    EXPECT_EQ(p->width, 64);
    EXPECT_EQ(p->origin_x, 32);
    EXPECT_EQ(p->origin_y, 64);
    EXPECT_EQ(p->mask, mask_kind::box);
    // Right and bottom may equal the image size: 64 is accepted here for a height of 64, whereas
    // the error table refuses a right edge of 5 on a width of 4.
    EXPECT_EQ(p->bbox_left, 24);
    EXPECT_EQ(p->bbox_top, 16);
    EXPECT_EQ(p->bbox_right, 40);
    EXPECT_EQ(p->bbox_bottom, 64);
    EXPECT_EQ(p->speed, 0.25);
    EXPECT_EQ(p->image, "sprites/player_idle.png");

    // Without a bbox the box is the whole image; frames and speed are 1, the origin 0.
    const auto* w = m.get(m.find("spr_wall"));
    ASSERT_NE(w, nullptr);
    // Zero is a legal sprite number, so a result of find has to be compared with no_sprite and not
    // tested for truth.
    EXPECT_EQ(w->number, 0);
    EXPECT_EQ(w->frames, 1);
    EXPECT_EQ(w->speed, 1);
    EXPECT_EQ(w->origin_x, 0);
    EXPECT_EQ(w->mask, mask_kind::box);
    EXPECT_EQ(w->bbox_left, 0);
    EXPECT_EQ(w->bbox_right, 32);
    EXPECT_EQ(w->bbox_bottom, 16);
    EXPECT_TRUE(w->image.empty());

    EXPECT_EQ(m.get(900)->mask, mask_kind::none);
    EXPECT_EQ(m.get(900)->speed, 0);
    EXPECT_EQ(m.get(12)->mask, mask_kind::full);
    EXPECT_EQ(m.get(12)->origin_x, 4.5);
    EXPECT_EQ(m.get(12)->origin_y, -3);

    // 6 falls in a gap between used numbers, and -1 is outside the legal range; both must give
    // null and not a neighbouring sprite.
    EXPECT_EQ(m.get(6), nullptr);
    EXPECT_EQ(m.get(-1), nullptr);
    EXPECT_EQ(m.find("spr_missing"), engine::no_sprite);
}

// The argument is pasted between the array brackets unchecked, so it may be a non-object such as
// 3, or two objects joined by a comma.
std::string manifest_with(const std::string& sprite) { return R"({"sprites": [)" + sprite + "]}"; }

TEST(Sprites, ErrorsNameTheFileAndTheSprite) {
    struct broken {
        std::string text;
        std::string message;   // all of it after "data/sprites.json: "
    };
    // A sprite without a usable name is reported by its position counted from 1, hence "sprite
    // #1"; once the name is known, the message quotes it. Elements inside an array count from 0,
    // so the string "4" in third place is reported as "bbox"[2].
    const broken cases[] = {
        {"{", "not valid JSON"},
        {"[]", "expected an object with a \"sprites\" array"},
        {R"({"sprites": {}})", "expected an object with a \"sprites\" array"},
        {manifest_with("3"), "sprite #1: is number, expected an object"},
        {manifest_with(R"({"number": 1, "width": 1, "height": 1})"), "sprite #1: \"name\" must be a non-empty string"},
        {manifest_with(R"({"name": "spr_x", "number": 1, "width": 4, "height": 4, "speed": 0.3})"),
         "sprite 'spr_x': speed 0.3 is not 1, 1/2, 1/4, 1/8, 1/16 or a whole number"},
        {manifest_with(R"({"name": "spr_x", "number": 1, "width": 4, "height": 4, "speed": -2})"),
         "sprite 'spr_x': speed -2 is not 1, 1/2, 1/4, 1/8, 1/16 or a whole number"},
        {manifest_with(R"({"name": "spr_x", "number": 1, "width": 4, "height": 4, "speed": "fast"})"),
         "sprite 'spr_x': \"speed\" is string, expected a number"},
        {manifest_with(R"({"name": "spr_x", "width": 4, "height": 4})"), "sprite 'spr_x': missing \"number\""},
        {manifest_with(R"({"name": "spr_x", "number": -1, "width": 4, "height": 4})"),
         "sprite 'spr_x': \"number\" is -1, expected 0 to 2147483647"},
        {manifest_with(R"({"name": "spr_x", "number": 1.5, "width": 4, "height": 4})"),
         "sprite 'spr_x': \"number\" is 1.5, expected an integer"},
        {manifest_with(R"({"name": "spr_x", "number": 1, "frames": 0, "width": 4, "height": 4})"),
         "sprite 'spr_x': \"frames\" is 0, expected 1 to 2147483647"},
        {manifest_with(R"({"name": "spr_x", "number": 1, "width": 0, "height": 4})"),
         "sprite 'spr_x': \"width\" is 0, expected 1 to 2147483647"},
        {manifest_with(R"({"name": "spr_x", "number": 1, "width": 4})"), "sprite 'spr_x': missing \"height\""},
        {manifest_with(R"({"name": "spr_x", "number": 1, "width": 4, "height": 4, "origin": [1]})"),
         "sprite 'spr_x': \"origin\" must be an array of 2 numbers"},
        {manifest_with(R"({"name": "spr_x", "number": 1, "width": 4, "height": 4, "bbox": [3, 0, 3, 4]})"),
         "sprite 'spr_x': bbox [3, 0, 3, 4] needs left < right and top < bottom"},
        {manifest_with(R"({"name": "spr_x", "number": 1, "width": 4, "height": 4, "bbox": [0, 0, 5, 4]})"),
         "sprite 'spr_x': bbox lies outside the 4 by 4 image"},
        {manifest_with(R"({"name": "spr_x", "number": 1, "width": 4, "height": 4, "bbox": [0, 0, "4", 4]})"),
         "sprite 'spr_x': \"bbox\"[2] is string, expected a number"},
        {manifest_with(R"({"name": "spr_x", "number": 1, "width": 4, "height": 4, "mask": "round"})"),
         "sprite 'spr_x': \"mask\" must be \"box\", \"full\" or \"none\""},
        {manifest_with(R"({"name": "spr_x", "number": 1, "width": 4, "height": 4, "mask": "full", "bbox": [0, 0, 1, 1]})"),
         "sprite 'spr_x': a \"bbox\" needs mask \"box\", not \"full\""},
        {manifest_with(R"({"name": "spr_x", "number": 1, "width": 4, "height": 4, "image": 7})"),
         "sprite 'spr_x': \"image\" must be a string"},
        {manifest_with(R"({"name": "spr_x", "number": 1, "width": 4, "height": 4, "frame": 3})"),
         "sprite 'spr_x': unknown key \"frame\""},
        {manifest_with(R"({"name": "spr_x", "number": 1, "width": 4, "height": 4},
                          {"name": "spr_x", "number": 2, "width": 4, "height": 4})"),
         "sprite 'spr_x': the name is used twice"},
        {manifest_with(R"({"name": "spr_x", "number": 1, "width": 4, "height": 4},
                          {"name": "spr_y", "number": 1, "width": 4, "height": 4})"),
         "sprite 'spr_y': number 1 is also sprite 'spr_x'"},
    };
    // Each case gets a fresh manifest, so the emptiness check below also covers the duplicate
    // cases, where the first sprite is valid by itself and must still not be kept.
    for (const broken& c : cases) {
        sprite_manifest m;
        std::string error;
        EXPECT_FALSE(m.load_text(c.text, "data/sprites.json", error)) << c.text;
        // For malformed JSON only the start of the message is fixed, and further detail may follow
        // it. rfind with position 0 can match only at the very beginning, so it acts as a prefix
        // test.
        if (c.message == "not valid JSON")
            EXPECT_EQ(error.rfind("data/sprites.json: not valid JSON", 0), 0u) << error;
        else
            EXPECT_EQ(error, "data/sprites.json: " + c.message);
        EXPECT_TRUE(m.all().empty());
    }
}

TEST(Sprites, AFailedLoadKeepsWhatTheManifestHad) {
    sprite_manifest m;
    std::string error;
    ASSERT_TRUE(m.load_text(good_manifest, "a.json", error)) << error;
    // The first sprite is valid and the second fails on speed 0.75, so storing sprites while still
    // reading the array would leave spr_new behind.
    EXPECT_FALSE(m.load_text(manifest_with(R"({"name": "spr_new", "number": 1, "width": 4, "height": 4},
                                              {"name": "spr_bad", "number": 2, "width": 4, "height": 4, "speed": 0.75})"),
                             "b.json", error));
    EXPECT_EQ(m.all().size(), 4u);
    EXPECT_EQ(m.find("spr_new"), engine::no_sprite);
    ASSERT_NE(m.get(5), nullptr);
    EXPECT_EQ(m.get(5)->name, "spr_player_idle");

    EXPECT_FALSE(m.load_file("/nonexistent/sprites.json", error));
    // The string still held the b.json message before this call; exact equality shows that a new
    // failure replaces the old text and does not append to it.
    EXPECT_EQ(error, "/nonexistent/sprites.json: the file cannot be read");
    EXPECT_EQ(m.all().size(), 4u);

    // A good load replaces everything.
    ASSERT_TRUE(m.load_text(manifest_with(R"({"name": "spr_only", "number": 3, "width": 4, "height": 4})"), "c.json", error));
    EXPECT_EQ(m.all().size(), 1u);
    EXPECT_EQ(m.get(5), nullptr);
}

TEST(Sprites, AddReplacesBySameNumberOrName) {
    sprite_manifest m;
    engine::sprite_info a;
    a.name = "spr_a";
    a.number = 1;
    engine::sprite_info b = a;
    b.name = "spr_b";
    b.number = 2;
    m.add(a);
    m.add(b);
    engine::sprite_info a2 = a;
    a2.name = "spr_a2";
    // The number matches but the name differs, so the old name has to disappear from lookup along
    // with the old sprite.
    m.add(a2);   // number 1 again
    EXPECT_EQ(m.get(1)->name, "spr_a2");
    EXPECT_EQ(m.find("spr_a"), engine::no_sprite);
    engine::sprite_info b2 = b;
    b2.number = 7;
    // The reverse case: spr_b moves from number 2 to 7, and number 2 must become free. Two sprites
    // remain, spr_a2 at 1 and spr_b at 7.
    m.add(b2);   // name spr_b again
    EXPECT_EQ(m.get(2), nullptr);
    EXPECT_EQ(m.find("spr_b"), 7);
    EXPECT_EQ(m.all().size(), 2u);
    m.clear();
    EXPECT_TRUE(m.all().empty());
    EXPECT_EQ(m.get(7), nullptr);

    // Equal addresses show that repeated calls return the same object.
    EXPECT_EQ(&engine::sprites(), &engine::sprites());
}

TEST(Sprites, FuzzedManifestsNeverCrash) {
    std::mt19937 rng(77);   // fixed: the same cases every run
    sprite_manifest m;
    std::string error;
    // One manifest serves all inputs, so loads also run on top of whatever an earlier success left
    // there. A failing ASSERT leaves only this lambda, and the loops carry on.
    auto check = [&](const std::string& text) {
        if (!m.load_text(text, "fuzz.json", error)) {
            ASSERT_EQ(error.rfind("fuzz.json: ", 0), 0u) << error;
        }
    };
    // Tries every proper prefix, from the empty text up to the manifest lacking its last
    // character.
    for (std::size_t cut = 0; cut < good_manifest.size(); ++cut) check(good_manifest.substr(0, cut));
    for (int i = 0; i < 3000; ++i) {
        // Starting from an intact copy keeps damage from piling up, so each text differs from the
        // valid one in at most three bytes.
        std::string text = good_manifest;
        const int flips = 1 + static_cast<int>(rng() % 3);
        for (int f = 0; f < flips; ++f) {
            const std::size_t at = rng() % text.size();
            // About a third of the edits write one of 20 characters common in JSON, which tends to
            // disturb structure or numbers. The rest flip a single bit: flipping bit 1 turns '5'
            // into '7', while flipping bit 7 makes a byte outside ASCII.
            if (rng() % 3 == 0)
                text[at] = "0123456789-.e\"[]{},:"[rng() % 20];
            else
                text[at] = static_cast<char>(text[at] ^ (1u << (rng() % 8)));
        }
        check(text);
    }
}

}  // namespace
