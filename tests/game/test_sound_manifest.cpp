// The committed sound manifest: it loads, every sound the game looks up by name is there with
// the kind it is played as, the sounds the game refers to by number carry those numbers, and
// the lengths that rules wait on keep those rules sensible.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/audio.hpp"
#include "game/world/room_controller/room_setup.hpp"

namespace {

using engine::sound_kind;

// Gives every test the same manifest, read from the source tree's data folder on the first call
// and kept for the rest of the run. The tests only read it, so their order does not matter.
const engine::sound_manifest& manifest() {
    static const engine::sound_manifest m = [] {
        engine::sound_manifest loaded;
        std::string error;
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and this
        // lambda must return the manifest. A failed load is therefore reported once, in whichever
        // test calls first, and the later tests go on with whatever was loaded.
        EXPECT_TRUE(loaded.load_file(REDCAPE_SOURCE_DIR "/data/sounds.json", error)) << error;
        return loaded;
    }();
    return m;
}

// Words for the failure messages, since the enum itself would not print readably. The switch has
// no default, so a compiler that warns about unhandled enumerators can point here when a kind is
// added.
const char* kind_name(sound_kind k) {
    switch (k) {
        case sound_kind::effect: return "effect";
        case sound_kind::music: return "music";
        case sound_kind::ambience: return "ambience";
    }
    // Reached only by a value outside the three kinds; it keeps the function returning a printable
    // string.
    return "?";
}

// The comparison is strict, so it rejects duplicates as well as disorder: 18, 19, 26 passes, while
// 18, 18, 26 fails at the second 18. The emptiness check comes first because the loop would pass
// on an empty list without comparing anything.
TEST(sound_manifest_file, loads_sorted_by_number) {
    const auto& all = manifest().all();
    ASSERT_FALSE(all.empty());
    // Starts at 1 so that each entry has a predecessor; a failure names the later sound of the
    // pair.
    for (std::size_t i = 1; i < all.size(); ++i)
        EXPECT_LT(all[i - 1].number, all[i].number) << all[i].name << " is out of order";
}

// One expectation for a sound reached by name. The number is left out on purpose of the check:
// these sounds may be renumbered freely unless they also have a row in the fixed table below.
struct named {
    std::string_view name;
    sound_kind kind;
};

// Every name the game's code looks a sound up by, with the kind it uses the sound as.
constexpr named looked_up[] = {
    // the music tracks whose gain follows the music volume
    {"music_pressure", sound_kind::music}, {"music_home", sound_kind::music}, {"music_reflexes", sound_kind::music},
    {"music_slow_burn", sound_kind::music}, {"music_hatred", sound_kind::music}, {"music_gurmathen", sound_kind::music},
    {"music_pigman", sound_kind::music}, {"music_flereghan", sound_kind::music}, {"music_magus", sound_kind::music},
    {"music_necro", sound_kind::music}, {"music_durz", sound_kind::music}, {"music_hunter", sound_kind::music},
    {"music_deathblade", sound_kind::music}, {"music_captain", sound_kind::music}, {"music_golems", sound_kind::music},
    {"music_puppeteer", sound_kind::music}, {"music_dragon", sound_kind::music}, {"music_king", sound_kind::music},
    {"music_reaper", sound_kind::music}, {"music_res", sound_kind::music}, {"music_title", sound_kind::music},
    // the ambience loops whose gain follows the effects volume
    {"amb_astray_caverns", sound_kind::ambience}, {"amb_country_night_0", sound_kind::ambience},
    {"amb_elarisad_0", sound_kind::ambience}, {"amb_glutton_field", sound_kind::ambience},
    {"amb_graves_giants", sound_kind::ambience}, {"amb_horror_0", sound_kind::ambience},
    {"amb_house_dark_0", sound_kind::ambience}, {"amb_mountains_0", sound_kind::ambience},
    {"amb_nv_0", sound_kind::ambience}, {"amb_palace_0", sound_kind::ambience},
    {"amb_pedlar_pass_0", sound_kind::ambience}, {"amb_pedlar_pass_1", sound_kind::ambience},
    {"amb_rain", sound_kind::ambience}, {"amb_sponger", sound_kind::ambience},
    {"amb_swallower_0", sound_kind::ambience}, {"amb_swallower_1", sound_kind::ambience},
    {"amb_thunder", sound_kind::ambience}, {"amb_mergont_day", sound_kind::ambience},
    {"amb_mergont_night", sound_kind::ambience}, {"amb_castle", sound_kind::ambience},
    {"amb_edge_day", sound_kind::ambience}, {"amb_edge_night", sound_kind::ambience},
    {"amb_gm_day", sound_kind::ambience}, {"amb_gm_night", sound_kind::ambience},
    // menus and the hero
    {"cursor_sound", sound_kind::effect}, {"select", sound_kind::effect}, {"cheer", sound_kind::effect},
    {"water_splash", sound_kind::effect}, {"recall_fire", sound_kind::effect}, {"magic_woosh_0", sound_kind::effect},
    {"mage_black_sound", sound_kind::effect}, {"hero_voice_0", sound_kind::effect},
    {"hero_voice_1", sound_kind::effect}, {"sword_swing_0", sound_kind::effect}, {"sword_swing_1", sound_kind::effect},
    {"sword_swing_2", sound_kind::effect}, {"sword_swing_3", sound_kind::effect},
    {"magic_swing_0", sound_kind::effect}, {"magic_swing_1", sound_kind::effect},
    {"magic_swing_2", sound_kind::effect}, {"sword_dash_sound", sound_kind::effect},
    {"plunge_sound", sound_kind::effect}, {"parry_sound", sound_kind::effect},
    {"footstep_ground", sound_kind::effect}, {"footstep_water", sound_kind::effect},
    {"footstep_grass", sound_kind::effect}, {"footstep_wood", sound_kind::effect},
    {"footstep_stone", sound_kind::effect}, {"footstep_carpet", sound_kind::effect},
};

TEST(sound_manifest_file, holds_every_name_the_code_looks_up) {
    for (const named& n : looked_up) {
        // Goes from name to number to entry, and relies on get answering null when the name is not
        // in the manifest.
        const engine::sound_info* s = manifest().get(manifest().find(n.name));
        if (!s) {
            // Records the failure and moves on, so one run lists every missing name and the null
            // entry is never read.
            ADD_FAILURE() << n.name << " is missing";
            continue;
        }
        // The kind matters as much as the name: music and ambience follow different volume
        // settings, so a track stored under the wrong kind would be found and still fail here.
        EXPECT_EQ(s->kind, n.kind) << n.name << " is " << kind_name(s->kind) << ", played as " << kind_name(n.kind);
    }
}

// The room set-up starts its ambience by number: every label must name a looped ambience.
TEST(sound_manifest_file, every_room_ambience_label_is_an_ambience) {
    // Labels count from 1, and the bound 26 is written by hand: a new label needs it raised, and a
    // row added to the fixed table. Only presence and kind are checked here; which sound sits on a
    // number is the next test's matter.
    for (int label = 1; label <= 26; ++label) {
        const engine::sound_info* s = manifest().get(game::ambience_sound(label));
        if (!s) {
            ADD_FAILURE() << "A" << label << " (sound " << game::ambience_sound(label) << ") is missing";
            continue;
        }
        EXPECT_EQ(s->kind, sound_kind::ambience) << "A" << label << " " << s->name;
    }
}

// One expectation for a sound reached by number, the reverse of the lookup above: the number is
// the key, and the name is what must be found there.
struct numbered {
    int number;
    std::string_view name;
    sound_kind kind;
};

// Sounds the game refers to by number: their numbers are fixed, so the names the code uses
// for them must land on those numbers.
constexpr numbered fixed[] = {
    // the room ambiences A1 to A26
    {55, "amb_house_dark_0", sound_kind::ambience}, {92, "amb_nv_0", sound_kind::ambience},
    {192, "amb_rain", sound_kind::ambience}, {178, "amb_country_night_0", sound_kind::ambience},
    {200, "amb_mountains_0", sound_kind::ambience}, {78, "amb_astray_caverns", sound_kind::ambience},
    {148, "amb_sponger", sound_kind::ambience}, {18, "amb_pedlar_pass_0", sound_kind::ambience},
    {42, "amb_pedlar_pass_1", sound_kind::ambience}, {51, "amb_graves_giants", sound_kind::ambience},
    {169, "amb_glutton_field", sound_kind::ambience}, {82, "amb_swallower_0", sound_kind::ambience},
    {67, "amb_swallower_1", sound_kind::ambience}, {133, "amb_elarisad_0", sound_kind::ambience},
    {129, "amb_palace_0", sound_kind::ambience}, {222, "amb_dust_hall", sound_kind::ambience},
    {77, "amb_pointer_day", sound_kind::ambience}, {87, "amb_pointer_night", sound_kind::ambience},
    {46, "amb_mergont_day", sound_kind::ambience}, {183, "amb_mergont_night", sound_kind::ambience},
    {210, "amb_castle", sound_kind::ambience}, {164, "amb_castle_keep", sound_kind::ambience},
    {161, "amb_edge_day", sound_kind::ambience}, {116, "amb_edge_night", sound_kind::ambience},
    {166, "amb_gm_day", sound_kind::ambience}, {26, "amb_gm_night", sound_kind::ambience},
    // the bosses' fight tracks
    {94, "music_gurmathen", sound_kind::music}, {134, "music_durz", sound_kind::music},
    {152, "music_reaper", sound_kind::music}, {216, "music_pigman", sound_kind::music},
    {71, "music_flereghan", sound_kind::music}, {140, "music_dragon", sound_kind::music},
    {98, "music_necro", sound_kind::music}, {118, "music_witch", sound_kind::music},
    {126, "music_magus", sound_kind::music}, {176, "music_puppeteer", sound_kind::music},
    {153, "music_king", sound_kind::music}, {19, "music_deathblade", sound_kind::music},
    {10, "music_captain", sound_kind::music}, {215, "music_hunter", sound_kind::music},
    {49, "music_golems", sound_kind::music}, {73, "music_mirror", sound_kind::music},
    // the hero: victory cheer, voice, swings; the hit, strike, block and deflect sounds
    {149, "cheer", sound_kind::effect}, {158, "hero_voice_0", sound_kind::effect},
    {121, "hero_voice_1", sound_kind::effect}, {175, "sword_swing_0", sound_kind::effect},
    {70, "sword_swing_1", sound_kind::effect}, {194, "sword_swing_2", sound_kind::effect},
    {6, "sword_swing_3", sound_kind::effect}, {34, "hit_0", sound_kind::effect}, {8, "hit_1", sound_kind::effect},
    {74, "hit_2", sound_kind::effect}, {123, "strike_0", sound_kind::effect}, {91, "strike_1", sound_kind::effect},
    {147, "strike_2", sound_kind::effect}, {97, "block", sound_kind::effect}, {41, "shield_block", sound_kind::effect},
    {4, "deflect", sound_kind::effect}, {11, "skeleton_cry", sound_kind::effect},
    {24, "eff_magic_shield", sound_kind::effect}, {102, "fire", sound_kind::effect},
};

// Catches a renumbered manifest. If 34 came to hold another effect, the lookup would still succeed
// and the kind would still match; only the name comparison with "hit_0" would fail.
TEST(sound_manifest_file, fixed_numbers_carry_their_sounds) {
    for (const numbered& n : fixed) {
        const engine::sound_info* s = manifest().get(n.number);
        if (!s) {
            ADD_FAILURE() << "sound " << n.number << " (" << n.name << ") is missing";
            continue;
        }
        EXPECT_EQ(s->name, n.name) << "sound " << n.number;
        EXPECT_EQ(s->kind, n.kind) << n.name;
    }
}

// A range of lengths in frames, both ends allowed, with the reason printed when a sound falls
// outside it. A rule that needs only a minimum takes a very large upper end, as "fadeout" does.
struct length_rule {
    std::string_view name;
    int at_least, at_most;
    const char* why;
};

// Rules that start a sound only while it is silent depend on how long it lasts.
constexpr length_rule length_rules[] = {
    {"amb_thunder", 1, 419, "rain asks for thunder every 420 to 600 frames; each request must sound"},
    {"fadeout", 99, 100000, "the luma fade restarts it while above 0.6 (99 frames); it should play once"},
    {"hero_voice_0", 8, 20, "the typewriter skips a character's voice while it still plays"},
    {"necro_voice_0", 8, 20, "the typewriter skips a character's voice while it still plays"},
};

// For thunder, the shortest gap between requests is 420 frames, so a sound of 419 has ended when
// the next request comes, while a longer one could still be playing and swallow it. Changing a
// timing in the game means changing its row here too.
TEST(sound_manifest_file, lengths_suit_the_rules_that_wait_on_them) {
    for (const length_rule& r : length_rules) {
        const engine::sound_info* s = manifest().get(manifest().find(r.name));
        if (!s) {
            ADD_FAILURE() << r.name << " is missing";
            continue;
        }
        // The two ends are checked separately, so the failure shows whether the sound is too short
        // or too long.
        EXPECT_GE(s->length, r.at_least) << r.name << ": " << r.why;
        EXPECT_LE(s->length, r.at_most) << r.name << ": " << r.why;
    }
}

}  // namespace
