#include "sound/recipes.hpp"

#include <cctype>
#include <cmath>

#include "sound/render.hpp"
#include "sound/synth.hpp"

namespace sound {

namespace {

using namespace render;
using enum instrument;

// The other builders start here, directly or through one another. A setting that none of them
// assigns keeps whatever default the recipe type gives it.
recipe named(std::string_view pattern, render_fn fn) {
    recipe r;
    r.pattern = pattern;
    r.render = fn;
    return r;
}
// level_db is an offset in decibels from the usual loudness of the kind, not a loudness of its
// own. render_sound applies it when it normalises, so the renderer need not allow for it: a blow
// with 2 ends up aimed 2 dB above a plain effect.
recipe fx(std::string_view pattern, render_fn fn, shape s, double level_db = 0) {
    recipe r = named(pattern, fn);
    r.fx = s;
    r.level_db = level_db;
    return r;
}
// An effect the game plays looped: no fades at its ends.
recipe seamless(recipe r) {
    // The recipe comes in by value, so the flag is set on a copy and the wrapper can go round any
    // builder's result. render_sound reads the flag and skips the fades, which would otherwise be
    // heard as a dip each time the loop comes round.
    r.seamless = true;
    return r;
}
// Fixes the renderer to hum. A looped effect that needs another renderer wraps fx in seamless
// itself, as the cheer does with crowd.
recipe looped(std::string_view pattern, shape s, double level_db) { return seamless(fx(pattern, render::hum, s, level_db)); }
// Fills the music settings and leaves the effect shape at its default, so the music renderer has
// to take what it needs from r.music. No level offset is set here either; a tune's loudness comes
// from its kind.
recipe piece(std::string_view pattern, style s) {
    recipe r = named(pattern, render::music);
    r.music = s;
    return r;
}
// The counterpart of piece for ambience: the layers go in r.amb. A layer left out of the braces
// keeps its default.
recipe place(std::string_view pattern, layers l) {
    recipe r = named(pattern, render::ambience);
    r.amb = l;
    return r;
}

// Speakers in conversation: a short syllable at each one's pitch.
shape talk(double pitch, double rough = 0, double breath = 0.15, double bright = 0.5) {
    // Both ends of the pitch are the same, so a syllable has no glide of its own. Breath is traded
    // against tone: talk(80, 0.5, 0.2, 0.2) gives tone 0.8, rough 0.5 and bright 0.2. Keep breath
    // between 0 and 1 so that tone stays in that range too.
    return {.f0 = pitch, .f1 = pitch, .bright = bright, .tone = 1 - breath, .rough = rough};
}
// Beasts and foes: pitch from f0 towards f1, peaking at `peak`.
shape beast(double f0, double f1, double rough, double bright, double tone = 0.7, double peak = 0.25) {
    // The pitch may also rise, as wolfman_howl does from 330 to 420. The arguments are all plain
    // doubles, so the compiler won't catch a swapped pair: the order is rough, bright, tone, peak,
    // while talk takes breath between rough and bright.
    return {.f0 = f0, .f1 = f1, .bright = bright, .tone = tone, .rough = rough, .peak_at = peak};
}
// The third argument is q here, not roughness as in beast, and peak comes before tone. So
// swish(1200, 4000, 2.0, 0.3, 0.4) means q 2.0, peak_at 0.3 and tone 0.4. With tone left out it is
// 0. A sweep may fall as well as rise: mirror_dash goes from 1500 down to 500.
shape swish(double f0, double f1, double q, double peak = 0.3, double tone = 0) {
    return {.f0 = f0, .f1 = f1, .q = q, .tone = tone, .peak_at = peak};
}

// Specific names first; families after; the kinds' broad patterns last.
std::vector<recipe> build_table() {
    // Order matters wherever two patterns fit one name. croc_hiss is a whoosh only because it
    // stands above croc_*, which would make it a creature's cry, and music_* must stay below the
    // named tunes or it would take them all. Within the braces, fields must be named in the order
    // their struct declares them, and those left out take their defaults. A bare * must not be
    // added here: it would match every name, and recipe_for could no longer report an unknown one.
    return {
        // Blades, staves and throws through the air.
        fx("sword_swing_*", whoosh, swish(900, 2600, 2.2, 0.35)),
        fx("sword_dash_sound", whoosh, swish(600, 3000, 1.0, 0.25)),
        fx("cultist_swing", whoosh, swish(700, 1800, 1.3)),
        fx("staff_swing", whoosh, swish(450, 1200, 1.6, 0.4)),
        fx("minotaur_swing_*", whoosh, swish(300, 900, 1.4, 0.4)),
        fx("spectre_slash_*", whoosh, swish(1200, 4000, 2.0, 0.3, 0.4)),
        fx("magic_swing_*", whoosh, swish(800, 2400, 2.5, 0.35, 0.6)),
        fx("magic_whoosh", whoosh, swish(500, 2000, 2.0, 0.4, 0.5)),
        fx("magic_woosh_*", whoosh, swish(400, 1600, 2.0, 0.4, 0.5)),
        fx("woosh_heavy_*", whoosh, swish(250, 900, 1.0, 0.4)),
        fx("mirror_dash", whoosh, swish(1500, 500, 2.0, 0.2, 0.6)),
        fx("froster_dash", whoosh, swish(2500, 900, 1.5, 0.2, 0.3)),
        fx("leap", whoosh, swish(400, 1300, 1.0, 0.3)),
        fx("throw_*", whoosh, swish(700, 1500, 1.5, 0.3)),
        fx("magus_throw", whoosh, swish(600, 1800, 2.0, 0.3, 0.5)),
        fx("croc_hiss", whoosh, swish(4500, 3800, 0.7, 0.15)),
        fx("plunge_sound", plunge, swish(2400, 500, 1.2, 0.6)),
        // Blows landing: a little louder than the swings before them, as a hit is heard over its whoosh.
        // The heaviest settle near 55-60 Hz, not lower: below 40 Hz almost no speaker plays.
        fx("hit_*", impact, {.f0 = 160, .f1 = 60, .bright = 0.5, .rough = 0.2, .decay = 0.08}, 2),
        fx("strike_*", impact, {.f0 = 200, .f1 = 70, .bright = 0.7, .rough = 0.3, .decay = 0.07}, 2),
        fx("slash", impact, {.f0 = 300, .f1 = 120, .bright = 0.9, .rough = 0.5, .decay = 0.06}, 2),
        fx("claw_*", impact, {.f0 = 260, .f1 = 120, .bright = 0.85, .rough = 0.8, .decay = 0.06}, 2),
        fx("spear_*", impact, {.f0 = 220, .f1 = 100, .bright = 0.8, .rough = 0.2, .decay = 0.06}, 2),
        fx("captain_thrust_*", impact, {.f0 = 240, .f1 = 110, .bright = 0.8, .rough = 0.2, .decay = 0.05}, 2),
        fx("slug_strike", impact, {.f0 = 140, .f1 = 60, .bright = 0.2, .rough = 0.6, .decay = 0.07}, 2),
        fx("slam", impact, {.f0 = 125, .f1 = 60, .bright = 0.4, .rough = 0.3, .decay = 0.18}, 2),
        fx("pigman_pound", impact, {.f0 = 115, .f1 = 58, .bright = 0.35, .rough = 0.4, .decay = 0.2}, 2),
        fx("fle_stomp", impact, {.f0 = 105, .f1 = 56, .bright = 0.3, .rough = 0.3, .decay = 0.2}, 2),
        fx("golem_lunge", impact, {.f0 = 100, .f1 = 55, .bright = 0.25, .rough = 0.7, .decay = 0.2}, 2),
        fx("red_slaughter_step", impact, {.f0 = 130, .f1 = 50, .bright = 0.5, .rough = 0.5, .decay = 0.1}, 2),
        // Steel on steel, and the shield.
        fx("deflect", clang, {.f0 = 820, .bright = 0.8, .decay = 0.25}),
        fx("parry_sound", clang, {.f0 = 1050, .bright = 0.9, .decay = 0.3}),
        fx("riposte_sound", clang, {.f0 = 700, .bright = 0.85, .rough = 0.5, .decay = 0.35}),
        fx("block", clang, {.f0 = 420, .bright = 0.4, .rough = 0.8, .decay = 0.12}),
        fx("shield_block", clang, {.f0 = 360, .bright = 0.45, .rough = 0.9, .decay = 0.15}),
        fx("trap_step_sound", clang, {.f0 = 300, .bright = 0.3, .rough = 0.6, .decay = 0.08}, -3),
        // Steps, by what is underfoot. Even the dull ones, earth and carpet, thud above 250 Hz: a
        // laptop plays nothing lower.
        fx("footstep_stone", step, {.f0 = 360, .f1 = 300, .noise_hz = 2500, .q = 1.2, .tone = 0.3, .decay = 0.025}, -9),
        fx("footstep_wood", step, {.f0 = 252, .f1 = 210, .noise_hz = 900, .q = 2.5, .tone = 0.9, .decay = 0.04}, -9),
        fx("footstep_grass", step, {.f0 = 180, .f1 = 150, .noise_hz = 4500, .q = 0.7, .tone = 0.1, .decay = 0.05}, -11),
        fx("footstep_ground", step, {.f0 = 280, .f1 = 225, .noise_hz = 850, .q = 0.7, .tone = 0.4, .decay = 0.04}, -9),
        fx("footstep_carpet", step, {.f0 = 260, .f1 = 215, .noise_hz = 600, .q = 0.7, .tone = 0.35, .decay = 0.03}, -11),
        fx("footstep_water", step, {.f0 = 180, .f1 = 150, .noise_hz = 1800, .q = 0.8, .count = 4, .tone = 0.2, .decay = 0.05}, -9),
        // Voices in conversation, one pitch and colour per speaker.
        fx("hero_voice_*", speech, talk(150), -5),
        fx("father_voice_*", speech, talk(105, 0.1, 0.2, 0.35), -5),
        fx("fox_voice_*", speech, talk(320, 0, 0.1, 0.9), -5),
        fx("brothers_voice_*", speech, talk(125, 0.05), -5),
        fx("captain_voice_*", speech, talk(115, 0.1, 0.1, 0.4), -5),
        fx("cultist_voice_*", speech, talk(135, 0.3, 0.35, 0.4), -5),
        fx("durz_voice_*", speech, talk(80, 0.5, 0.2, 0.2), -5),
        fx("eatstherats_voice_*", speech, talk(200, 0.2, 0.3, 0.7), -5),
        fx("gurmathen_voice_*", speech, talk(95, 0.3, 0.25, 0.3), -5),
        fx("kings_shadow_voice_*", speech, talk(70, 0.4, 0.5, 0.2), -5),
        fx("magus_voice_*", speech, talk(140, 0.1, 0.3, 0.6), -5),
        fx("messenger_voice_*", speech, talk(175), -5),
        fx("minotaur_voice_*", speech, talk(68, 0.6, 0.2, 0.15), -5),
        fx("necro_voice_*", speech, talk(100, 0.2, 0.55, 0.35), -5),
        fx("pirkle_voice_*", speech, talk(240, 0, 0.1, 0.8), -5),
        // Cries, roars and deaths of the foes.
        fx("wolf_cry", creature, beast(600, 380, 0.1, 0.8, 0.8, 0.2)),
        fx("wolf_yelp", creature, beast(1000, 700, 0.0, 0.9, 0.85, 0.1)),
        fx("wolf_growl", creature, beast(110, 95, 0.9, 0.4, 0.5, 0.3)),
        fx("wolf_death", creature, beast(700, 250, 0.2, 0.8, 0.8, 0.15)),
        fx("wolfman_howl", creature, beast(330, 420, 0.15, 0.6, 0.85, 0.5)),
        fx("ogre_*", creature, beast(95, 70, 0.6, 0.25, 0.65, 0.3)),
        fx("minotaur_cry_*", creature, beast(85, 60, 0.7, 0.2, 0.6, 0.3)),
        fx("dragon_roar", creature, beast(65, 45, 0.8, 0.2, 0.4, 0.35)),
        fx("recall_dragon", creature, beast(75, 50, 0.7, 0.25, 0.45, 0.4)),
        fx("durz_roar", creature, beast(80, 55, 0.8, 0.25, 0.5, 0.3)),
        fx("beatler_*", creature, beast(420, 260, 1.0, 0.9, 0.5, 0.2)),
        fx("beast_grunt", creature, beast(120, 90, 0.5, 0.3, 0.6, 0.2)),
        fx("pigman_snort", creature, beast(140, 110, 0.7, 0.4, 0.25, 0.15)),
        fx("pigman_hit", creature, beast(220, 120, 0.5, 0.45, 0.6, 0.1)),
        fx("croc_*", creature, beast(140, 80, 0.7, 0.35, 0.45, 0.2)),
        fx("zombie_cry_*", creature, beast(120, 85, 0.6, 0.35, 0.5, 0.45)),
        fx("skeleton_*", rattle, {.lo_hz = 900, .hi_hz = 1800, .bright = 0.6, .tone = 0.5, .peak_at = 0.1}),
        fx("cultist_hit", creature, beast(240, 150, 0.3, 0.5, 0.7, 0.1)),
        fx("cultist_death", creature, beast(220, 90, 0.3, 0.5, 0.7, 0.15)),
        fx("militia_death", creature, beast(190, 80, 0.3, 0.5, 0.7, 0.15)),
        fx("mage_death", creature, beast(230, 100, 0.2, 0.55, 0.6, 0.15)),
        fx("satyr_death", creature, beast(300, 150, 0.5, 0.65, 0.6, 0.15)),
        fx("foogler_death", creature, beast(380, 140, 0.6, 0.75, 0.6, 0.15)),
        fx("eyesor_death", creature, beast(500, 120, 0.4, 0.8, 0.5, 0.1)),
        fx("froster_death", creature, beast(450, 150, 0.2, 0.9, 0.4, 0.1)),
        fx("golem_death", rumble, {.f0 = 55, .f1 = 38.5, .noise_hz = 180, .tone = 0.6, .rough = 0.9, .peak_at = 0.1}),
        fx("wraith_death", creature, beast(400, 100, 0.3, 0.7, 0.3, 0.2)),
        fx("flereghan_cry", creature, beast(160, 110, 0.6, 0.4, 0.55, 0.3)),
        fx("rogue_shout_*", creature, beast(190, 150, 0.2, 0.5, 0.8, 0.2)),
        seamless(fx("cheer", crowd, {.lo_hz = 160, .hi_hz = 340, .count = 24})),
        // Fire, blasts and falling things.
        fx("explosion_*", boom, {.f0 = 90, .f1 = 35, .bright = 0.7, .rough = 0.6, .decay = 0.3}),
        fx("ground_burst", boom, {.f0 = 80, .f1 = 35, .bright = 0.4, .rough = 0.8, .decay = 0.2}),
        fx("debris", boom, {.f0 = 70, .f1 = 40, .count = 5, .bright = 0.5, .rough = 1, .decay = 0.25}),
        fx("chandelier_crash", boom, {.f0 = 110, .f1 = 50, .count = 24, .bright = 0.8, .rough = 0.7, .decay = 0.3}),
        fx("divspear_impact", boom, {.f0 = 120, .f1 = 45, .count = 7, .bright = 0.9, .rough = 0.4, .decay = 0.2}),
        fx("energy_burst", boom, {.f0 = 140, .f1 = 50, .bright = 0.9, .rough = 0.2, .decay = 0.25}),
        fx("eff_energy_blast", boom, {.f0 = 160, .f1 = 60, .bright = 1.0, .rough = 0.2, .decay = 0.2}),
        fx("eff_meteors", boom, {.f0 = 70, .f1 = 30, .bright = 0.6, .rough = 0.9, .decay = 0.35}),
        fx("fire", fire, {.noise_hz = 700, .rough = 1, .peak_at = 0.2}),
        fx("fle_flames", fire, {.noise_hz = 900, .rough = 0.8, .peak_at = 0.3}),
        fx("recall_fire", fire, {.noise_hz = 600, .rough = 1, .peak_at = 0.4}),
        // Lightning.
        fx("magic_lightning", lightning, {.body = 0.55, .decay = 0.15}),
        fx("lightning_arrow_create", zap, {.lo_hz = 200, .hi_hz = 900, .tone = 0.6, .rough = 0.6, .peak_at = 0.3}),
        fx("lightning_arrow_strike", lightning, {.body = 0.55, .decay = 0.2}),
        fx("raijinrelease", lightning, {.body = 0.55, .decay = 0.18}),
        // Ice.
        fx("eff_ice_spear_spawn", chime, {.f0 = 1400, .f1 = 2800, .count = 5, .bright = 0.8, .peak_at = 0.5, .decay = 0.12}),
        fx("eff_ice_spear_hit", chime, {.f0 = 2600, .f1 = 1800, .count = 6, .bright = 0.9, .rough = 0.8, .peak_at = 0.3, .decay = 0.06}),
        // Water, air and earth.
        fx("water_bolt", splash, {.f0 = 2500, .f1 = 700, .q = 1.5, .count = 6, .peak_at = 0.3}),
        fx("water_splash", splash, {.f0 = 3500, .f1 = 500, .q = 0.9, .count = 10, .peak_at = 0.1}),
        fx("air_bolt", whoosh, swish(1500, 600, 3.0, 0.3, 0.3)),
        fx("tornado", whoosh, swish(300, 900, 4.0, 0.5, 0.2)),
        fx("earth_bolt", rumble, {.f0 = 70, .f1 = 49, .noise_hz = 300, .tone = 0.5, .rough = 0.8, .peak_at = 0.2}),
        fx("hand_rise", rumble, {.f0 = 60, .f1 = 42, .noise_hz = 220, .tone = 0.4, .rough = 1, .peak_at = 0.6}),
        // Gathering power.
        fx("energy_charge", charge, {.f0 = 110, .f1 = 440, .bright = 0.8, .tone = 0.8, .peak_at = 0.85}),
        fx("eff_focus", charge, {.f0 = 220, .f1 = 660, .bright = 0.5, .tone = 0.7, .peak_at = 0.8}),
        fx("durz_charge", charge, {.f0 = 70, .f1 = 210, .bright = 0.6, .tone = 0.7, .peak_at = 0.8}),
        fx("lightning_arrow_charge", charge, {.f0 = 300, .f1 = 1200, .bright = 1, .tone = 0.6, .peak_at = 0.9}),
        fx("divspear_call", charge, {.f0 = 260, .f1 = 520, .bright = 0.7, .tone = 0.9, .peak_at = 0.7}),
        fx("red_slaughter_create", charge, {.f0 = 90, .f1 = 180, .bright = 0.9, .tone = 0.7, .peak_at = 0.6}),
        fx("raijinspawn", charge, {.f0 = 150, .f1 = 900, .bright = 1, .tone = 0.5, .peak_at = 0.8}),
        // Steady hums the game loops.
        looped("shield_hum", {.f0 = 220, .wobble_hz = 3, .bright = 0.6, .rough = 0.5}, -8),
        looped("spin_hum", {.f0 = 180, .wobble_hz = 6, .bright = 0.8, .rough = 0.8}, -8),
        looped("obelisk_hum", {.f0 = 110, .wobble_hz = 0.5, .bright = 0.5, .rough = 0.3}, -8),
        looped("eff_magic_shield", {.f0 = 330, .wobble_hz = 4, .bright = 0.7, .rough = 0.4}, -8),
        // Spells in flight.
        fx("skull_green", spell, {.f0 = 300, .f1 = 180, .wobble_hz = 9, .tone = 0.6, .rough = 0.3, .peak_at = 0.2}),
        fx("imp_missile", spell, {.f0 = 600, .f1 = 900, .wobble_hz = 14, .tone = 0.6, .rough = 0.4, .peak_at = 0.2}),
        fx("slug_spit", splash, {.f0 = 900, .f1 = 300, .q = 1.5, .count = 5, .peak_at = 0.15}),
        fx("mage_black_sound", spell, {.f0 = 120, .f1 = 70, .wobble_hz = 7, .tone = 0.5, .rough = 0.6, .peak_at = 0.3}),
        fx("eyesor_spell", spell, {.f0 = 500, .f1 = 1000, .wobble_hz = 12, .tone = 0.7, .rough = 0.2, .peak_at = 0.5}),
        fx("eyesor_attack", spell, {.f0 = 900, .f1 = 300, .wobble_hz = 20, .tone = 0.7, .rough = 0.5, .peak_at = 0.15}),
        fx("confusion", spell, {.f0 = 400, .f1 = 300, .wobble_hz = 6, .tone = 0.8, .rough = 0.1, .peak_at = 0.4}),
        // Pickups, menus and the screen's transitions.
        fx("cursor_sound", blips, {.f0 = 1320, .f1 = 1320, .count = 1, .bright = 0.5, .decay = 0.04}, -6),
        fx("select", blips, {.f0 = 880, .f1 = 1320, .count = 2, .bright = 0.5, .decay = 0.06}, -6),
        fx("mana", blips, {.f0 = 1200, .f1 = 2400, .count = 5, .bright = 0.1, .decay = 0.05}, -6),
        fx("recall_heal", chime, {.f0 = 523, .f1 = 1568, .count = 6, .bright = 0.4, .peak_at = 0.5, .decay = 0.35}),
        fx("book_sound", rustle, {.noise_hz = 4000, .q = 0.8}, -6),
        fx("title_sound", chord, {.f0 = 110, .bright = 0.3, .major = false, .peak_at = 0.3}),
        fx("fadein", chord, {.f0 = 146.8, .bright = 0.2, .major = true, .peak_at = 0.9}, -6),
        fx("fadeout", chord, {.f0 = 130.8, .bright = 0.2, .major = false, .peak_at = 0.1}, -6),

        // Music: the title, home, the resurrection and the credits calm; the fights driven, each
        // boss with a band of its own.
        piece("music_title", {.bpm = 80, .root = 57, .scale = mode::minor, .lead = flute, .second = strings, .drive = 0.2, .dark = 0.2}),
        piece("music_home", {.bpm = 72, .root = 60, .scale = mode::major, .lead = flute, .second = bell, .drive = 0.1}),
        piece("music_credits", {.bpm = 88, .root = 55, .scale = mode::major, .lead = brass, .second = flute, .drums = groove::halftime, .drive = 0.3, .progression = 1}),
        piece("music_res", {.bpm = 66, .root = 62, .scale = mode::dorian, .lead = bell, .second = strings, .drums = groove::heartbeat, .drive = 0.1, .dark = 0.5, .progression = 3}),
        piece("music_slow_burn", {.bpm = 92, .root = 52, .scale = mode::minor, .lead = reed, .second = strings, .drums = groove::halftime, .drive = 0.5, .dark = 0.3, .progression = 3}),
        piece("music_pressure", {.bpm = 138, .root = 53, .scale = mode::minor, .lead = brass, .second = reed, .drums = groove::rock, .drive = 0.9, .progression = 2}),
        piece("music_reflexes", {.bpm = 150, .root = 55, .scale = mode::minor, .lead = reed, .second = flute, .drums = groove::rock, .drive = 0.9, .progression = 1}),
        piece("music_hatred", {.bpm = 126, .root = 50, .scale = mode::phrygian, .lead = brass, .second = strings, .drums = groove::march, .drive = 0.8, .dark = 0.4, .progression = 3}),
        piece("music_reaper", {.bpm = 112, .root = 49, .scale = mode::harmonic, .lead = reed, .second = bell, .drums = groove::tribal, .drive = 0.6, .dark = 0.4, .progression = 2}),
        piece("music_necro", {.bpm = 104, .root = 51, .scale = mode::harmonic, .lead = reed, .second = bell, .drums = groove::heartbeat, .drive = 0.6, .dark = 0.6}),
        piece("music_witch", {.bpm = 132, .root = 54, .scale = mode::harmonic, .meter = 3, .lead = flute, .second = reed, .drums = groove::waltz, .drive = 0.7, .dark = 0.5, .progression = 1}),
        piece("music_king", {.bpm = 116, .root = 48, .scale = mode::minor, .lead = brass, .second = strings, .drums = groove::march, .drive = 0.7, .dark = 0.5, .progression = 3}),
        piece("music_gurmathen", {.bpm = 124, .root = 50, .scale = mode::dorian, .lead = reed, .second = brass, .drums = groove::rock, .drive = 0.7, .progression = 1}),
        piece("music_pigman", {.bpm = 132, .root = 52, .scale = mode::phrygian, .lead = brass, .second = reed, .drums = groove::tribal, .drive = 0.8, .progression = 2}),
        piece("music_flereghan", {.bpm = 128, .root = 57, .scale = mode::harmonic, .lead = brass, .second = flute, .drums = groove::gallop, .drive = 0.8, .progression = 0}),
        piece("music_magus", {.bpm = 118, .root = 59, .scale = mode::dorian, .lead = bell, .second = reed, .drums = groove::halftime, .drive = 0.6, .dark = 0.3, .progression = 3}),
        piece("music_durz", {.bpm = 100, .root = 48, .scale = mode::phrygian, .lead = brass, .second = strings, .drums = groove::tribal, .drive = 0.6, .dark = 0.4, .progression = 2}),
        piece("music_hunter", {.bpm = 140, .root = 50, .scale = mode::minor, .lead = flute, .second = brass, .drums = groove::gallop, .drive = 0.8, .progression = 1}),
        piece("music_deathblade", {.bpm = 146, .root = 52, .scale = mode::harmonic, .lead = reed, .second = strings, .drums = groove::rock, .drive = 0.9, .dark = 0.3, .progression = 0}),
        piece("music_captain", {.bpm = 120, .root = 55, .scale = mode::dorian, .lead = brass, .second = flute, .drums = groove::march, .drive = 0.7, .progression = 0}),
        piece("music_golems", {.bpm = 96, .root = 53, .scale = mode::minor, .lead = bell, .second = brass, .drums = groove::tribal, .drive = 0.5, .dark = 0.3, .progression = 2}),
        piece("music_puppeteer", {.bpm = 138, .root = 59, .scale = mode::harmonic, .meter = 3, .lead = bell, .second = flute, .drums = groove::waltz, .drive = 0.6, .dark = 0.5, .progression = 3}),
        piece("music_dragon", {.bpm = 110, .root = 50, .scale = mode::minor, .lead = brass, .second = strings, .drums = groove::tribal, .drive = 0.8, .dark = 0.2, .progression = 0}),
        piece("music_mirror", {.bpm = 126, .root = 54, .scale = mode::dorian, .lead = reed, .second = bell, .drums = groove::gallop, .drive = 0.7, .progression = 3}),
        piece("music_*", {.bpm = 0}),   // any other fight: tempo, key and band from the name

        // The areas' ambience.
        place("amb_astray_caverns", {.wind = 0.3, .wind_hz = 300, .room = 0.4, .room_hz = 45, .drips = 1.2}),
        place("amb_castle_keep", {.wind = 0.2, .room = 0.6, .room_hz = 50, .fire = 0.4}),
        place("amb_castle", {.wind = 0.5, .wind_hz = 400, .room = 0.4, .fire = 0.3}),
        place("amb_country_night_*", {.wind = 0.3, .wind_hz = 600, .crickets = 2.5}),
        place("amb_dust_hall", {.wind = 0.6, .wind_hz = 700, .room = 0.3, .drone = 0.2}),
        place("amb_edge_day", {.wind = 0.5, .birds = 0.8}),
        place("amb_edge_night", {.wind = 0.5, .crickets = 1.5}),
        place("amb_elarisad_*", {.wind = 0.2, .birds = 1.2, .water = 0.4}),
        place("amb_glutton_field", {.wind = 0.4, .crickets = 0.5, .birds = 0.3, .drone = 0.15}),
        place("amb_gm_day", {.wind = 0.4, .birds = 1.0}),
        place("amb_gm_night", {.wind = 0.35, .crickets = 2}),
        place("amb_graves_giants", {.wind = 0.7, .wind_hz = 350, .drone = 0.4}),
        place("amb_horror_*", {.wind = 0.2, .drips = 0.3, .drone = 0.8}),
        place("amb_house_dark_*", {.wind = 0.2, .wind_hz = 250, .room = 0.4, .drone = 0.4}),
        place("amb_mergont_day", {.wind = 0.3, .birds = 0.8, .water = 0.3}),
        place("amb_mergont_night", {.wind = 0.25, .crickets = 1.5, .water = 0.3}),
        place("amb_mountains_*", {.wind = 1.0, .wind_hz = 800, .birds = 0.15}),
        place("amb_nv_*", {.wind = 0.4, .birds = 0.6, .water = 0.2}),
        place("amb_palace_*", {.room = 0.5, .drone = 0.1, .fire = 0.25}),
        place("amb_pedlar_pass_0", {.wind = 0.8, .wind_hz = 600, .birds = 0.3}),
        place("amb_pedlar_pass_1", {.wind = 0.9, .wind_hz = 500, .crickets = 0.3}),
        place("amb_pointer_day", {.wind = 0.5, .birds = 0.7}),
        place("amb_pointer_night", {.wind = 0.5, .crickets = 1.6}),
        place("amb_rain", {.wind = 0.3, .rain = 1}),
        place("amb_sponger", {.crickets = 0.6, .drone = 0.2, .water = 0.7}),
        place("amb_swallower_*", {.room = 0.5, .room_hz = 40, .drips = 0.8, .drone = 0.4, .water = 0.3}),
        place("amb_thunder", {.rain = 0.2, .thunder = 1}),
    };
}

// What stands in when no pattern names a sound: plain, by kind, and reported by the generator.
const recipe& stand_in(kind k) {
    static const recipe effect = fx("*", blips, {.f0 = 660, .f1 = 440, .count = 2, .decay = 0.08});
    static const recipe tune = piece("*", {.bpm = 0});
    static const recipe air = place("*", {.wind = 0.5});
    // Whatever is neither music nor ambience falls through to the effect.
    return k == kind::music ? tune : k == kind::ambience ? air : effect;
}

}  // namespace

// The table is built on the first call and later calls return the same one. It is never changed
// after that, which is what lets recipe_for hand out pointers to its elements; growing the vector
// later could move them and leave those pointers dangling.
const std::vector<recipe>& recipes() {
    static const std::vector<recipe> table = build_table();
    return table;
}

// The pattern has to cover the whole name, so slash matches slash but not slash_1. A star may
// stand for nothing at all: hit_* matches hit_ as well as hit_3, but not hit. Case counts.
bool name_matches(std::string_view pattern, std::string_view name) {
    // Glob with '*' only: the usual greedy walk with one backtrack point.
    std::size_t p = 0, n = 0, star = std::string_view::npos, mark = 0;
    // The loop runs until the name is used up, not the pattern, so p may reach the pattern's end
    // first. That is why each look at pattern[p] is guarded by a size check.
    while (n < name.size()) {
        // The star is tested before the plain comparison, so a star in the pattern is a wildcard
        // even when the name has a star at the same place.
        if (p < pattern.size() && pattern[p] == '*') {
            // Only the latest star is remembered. Earlier ones have already matched as little as
            // they could, which leaves the most name for the rest, so going back to them could
            // gain nothing. The star starts out matching nothing, with mark at the first character
            // it might take.
            star = p++;
            mark = n;
        } else if (p < pattern.size() && pattern[p] == name[n]) {
            ++p;
            ++n;
        } else if (star != std::string_view::npos) {
            // On a mismatch the last star swallows one more character and the pattern resumes just
            // after it. With *_day against a_b_day, the first underscore fits but b is not d, so
            // mark moves on until the second underscore, where _day fits to the end. Since mark
            // only moves forward, the loop has to finish.
            p = star + 1;
            n = ++mark;
        } else {
            // With no star behind it, nothing can be stretched to absorb the mismatch.
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    // Stars left over at the end can match nothing, so they are skipped first. Anything else left
    // over means the name stopped too soon: hit_* against hit stops at the underscore and fails.
    return p == pattern.size();
}

// Searches by name alone and takes the first match in table order. The kind is not looked at, so a
// name given with the wrong kind still gets the recipe its name asks for. The pointer belongs to
// the table and must not be freed.
const recipe* recipe_for(std::string_view name) {
    for (const recipe& r : recipes())
        if (name_matches(r.pattern, name)) return &r;
    return nullptr;
}

// Half the rate means half the samples for the long tracks, at the price of carrying nothing above
// 11025 Hz. Effects keep the full rate and reach up to 22050 Hz.
int rate_of(kind k) { return k == kind::effect ? 44100 : 22050; }

// Frames are sixtieths of a second and must not be negative, as the result is unsigned. One frame
// is 735 samples at 44100 Hz; at 22050 Hz it is 367.5, which rounds to 368. The product is taken
// in double because in int it would overflow beyond 48695 frames at 44100 Hz.
std::size_t samples_for(int frames, int rate) {
    return static_cast<std::size_t>(std::llround(static_cast<double>(frames) * rate / 60.0));
}

// Gathers what a renderer needs to know about this one sound, as opposed to the recipe, which a
// whole family may share. The seed and the variant both come from the name, so hit_1 and hit_2 use
// the same recipe but can still be told apart.
job make_job(std::string_view name, kind k, int frames) {
    job j;
    j.name = name;
    j.what = k;
    j.frames = frames;
    j.rate = rate_of(k);
    // At least one sample, so that a length of 0 frames doesn't leave an empty buffer for the
    // renderer and the steps after it.
    j.samples = std::max<std::size_t>(1, samples_for(frames, j.rate));
    j.seed = seed_of(name);
    // Walks back from the end over the trailing digits, so that digits ends up as the index of the
    // first of them, or the name's length if there are none. The cast is needed because isdigit is
    // undefined for negative char values.
    std::size_t digits = name.size();
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(name[digits - 1]))) --digits;
    // The digits count as a variant only when an underscore stands right before them:
    // amb_pedlar_pass_1 has one, a name such as hit3 does not. The test for digits above 0 keeps
    // the index in range when the name is empty or all digits.
    if (digits < name.size() && digits > 0 && name[digits - 1] == '_') {
        // Reads the number from left to right, so _12 gives 1 and then 12. It stops taking digits
        // once the value reaches 1000, which keeps a long run of them from overflowing: _12345
        // ends as 1234.
        for (std::size_t i = digits; i < name.size() && j.variant < 1000; ++i) j.variant = j.variant * 10 + (name[i] - '0');
    }
    return j;
}

// The target loudness of each kind, as an rms level and a peak level. Ambience aims 10 dB below
// the effects and music 2 dB below them, so both sit under the action.
level level_of(kind k) {
    switch (k) {
        case kind::music: return {db(-19), db(-1)};
        case kind::ambience: return {db(-27), db(-6)};
        case kind::effect: break;
    }
    // Effects leave the switch to arrive here, and so would a value outside the enum, so every
    // path returns a level.
    return {db(-17), db(-1)};
}

rendered render_sound(std::string_view name, kind k, int frames) {
    const job j = make_job(name, k, frames);
    rendered out;
    out.rate = j.rate;
    out.used = recipe_for(name);
    const recipe& r = out.used ? *out.used : stand_in(k);
    // The renderer is handed silence at full length, so it can add its layers into the buffer, and
    // any stretch it leaves alone stays silent.
    out.samples.assign(j.samples, 0.0f);
    r.render(j, r, out.samples);
    // Holds the result to the length that was asked for, even if a renderer changed it; anything
    // missing is filled with silence.
    out.samples.resize(j.samples, 0.0f);
    // A sound that starts or stops away from zero clicks, so effects played once are eased in and
    // out. The fades come before normalising so that the level is set on the sound as it will be
    // heard. Music and ambience are left unfaded.
    if (k == kind::effect && !r.seamless) fade_ends(out.samples, j.rate, 0.001, 0.006);
    const level l = level_of(k);
    // Multiplying the two gains adds their decibels: footstep_stone, at -9, aims for -17 - 9 = -26
    // dB rms. Only the rms target moves with the recipe's offset; the peak level stays that of the
    // kind.
    normalise(out.samples, l.rms * db(r.level_db), l.peak);
    return out;
}

}  // namespace sound
