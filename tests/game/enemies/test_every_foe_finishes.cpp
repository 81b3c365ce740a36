// Every foe of the roster, the story-bound ones and the bosses, in the room that places it, with
// the real hero standing still on its floor: each of its attack patterns reaches him within a
// bounded time, every attack ends, no attack plays one of its animations twice before its end,
// and the hero who stands beside it and swings hurts it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/queries.hpp"
#include "engine/sprites.hpp"
#include "engine/tiled.hpp"
#include "game/bosses/boss_registry.hpp"
#include "game/bosses/golems.hpp"
#include "game/bosses/puppeteer.hpp"
#include "game/enemies/enemy_record.hpp"
#include "game/enemies/enemy_step_parts.hpp"
#include "game/enemies/uniques/unique_foes.hpp"
#include "game/game_state/game_state.hpp"
#include "game/game_state/ids.hpp"
#include "game/player/player.hpp"
#include "game/world/terrain/collision.hpp"
#include "game/world/terrain/walls.hpp"
#include "game/world/travel/named_fields.hpp"
#include "support/game_world.hpp"

namespace {

using game::global;

constexpr int own_choice = -1;   // the foe draws its patterns itself
constexpr int every = -1;        // a known case of every pattern

// Bounds: frames for one pattern to reach the still hero, for one attack to end, and for the
// swinging hero to hurt the foe.
constexpr int strike_bound = 900;
constexpr int attack_bound = 600;
constexpr int swing_bound = 600;
constexpr double hero_gap = 50;   // px from the foe's origin to the still hero's
constexpr double swing_gap = 4;   // px between the swinging hero's box and the foe's
constexpr int max_pattern = 10;   // the highest pattern a boss's pools hold

struct foe_case {
    const char* name;
    const char* room;
    const char* cls;
    void (*story)() = nullptr;   // what brings it, over a fresh game with every foe waiting
    void (*arrange)() = nullptr;  // what wakes it once the room stands
    void (*before_first_phase)() = nullptr;   // what brings it in reach before a pattern of phase 1
};
void PrintTo(const foe_case& c, std::ostream* os) { *os << c.name; }

class every_foe : public test::game_world, public ::testing::WithParamInterface<foe_case> {
protected:
    engine::handle<game::enemy_record> foe;
    engine::handle<game::player> hero;
    double stand_x = 0, stand_y = 0;
    struct fault {
        int played;   // the pattern of the attack at fault
        std::string text;
    };
    std::vector<fault> faults;   // attacks that last too long or start a picture over

    void enter_case(const foe_case& c) {
        global = game::game_state{};
        game::initialize();
        global.ideal_width = 960;
        global.ideal_height = 540;
        for (auto& row : global.uniques_grid) row.present = true;
        if (c.story) c.story();
        engine::room_data r;
        std::string error;
        ASSERT_TRUE(engine::load_tiled_room_file(std::string(REDCAPE_SOURCE_DIR "/data/rooms/") + c.room + ".tmj", r,
                                                 error))
            << error;
        global.player_x = global.player_y = 0;
        enter(r);
        global.room_transition = false;
        step(2);
        engine::instance* found = game::first_of_class(c.cls);
        ASSERT_NE(found, nullptr) << c.cls << " is not in " << c.room;
        foe = engine::handle<game::enemy_record>(found->as<game::enemy_record>());
        ASSERT_TRUE(foe);
        hero = engine::handle<game::player>(engine::instance_find<game::player>());
        ASSERT_TRUE(hero);
        if (c.arrange) c.arrange();
        step(30);   // its standing picture shows, its floor under it
        ASSERT_TRUE(foe);
        ASSERT_TRUE(find_stand()) << "no floor beside it for the hero at (" << foe->x << ", " << foe->y << ")";
    }
    // The hero's place: `hero_gap` px to one side of the foe, on the floor it stands on, with
    // that floor running on under the way between them (a floater's floor is the one below it).
    bool find_stand() {
        const double feet_below = hero->bbox_bottom() - hero->y;
        for (const double side : {-1.0, 1.0}) {
            const double x = foe->x + side * hero_gap;
            double y = foe->bbox_bottom() - feet_below - 64;
            if (game::collision(*hero.get(), x, y)) y += 64;
            for (int k = 0; k < 640 && !game::collision(*hero.get(), x, y + 1); ++k) y += 1;
            if (!game::collision(*hero.get(), x, y + 1) || game::collision(*hero.get(), x, y)) continue;
            bool floor_on = true;
            for (double bx = foe->x; floor_on && side * (x - bx) > 0; bx += side * 4)
                floor_on = engine::collision_rectangle<game::wall>(bx - 1, y + feet_below, bx + 1, y + feet_below + 4) ||
                           game::collision(*hero.get(), bx, y + 4);
            if (!floor_on) continue;
            stand_x = x;
            stand_y = y;
            put_hero();
            return true;
        }
        return false;
    }
    void put_hero() {
        hero->x = stand_x;
        hero->y = stand_y;
        hero->h_speed = hero->v_speed = 0;
        hero->my_health = hero->max_health;
    }
    // Health at the threshold of `phase`: the boss's phase follows its health.
    void wear_down_to(int phase) {
        for (const game::boss_row& r : game::boss_rows())
            if (r.kind == foe->my_index && r.phase_count >= phase - 1) {
                foe->my_health = std::min(foe->my_health, r.thresholds[phase - 2]);
                return;
            }
        ADD_FAILURE() << "no threshold of phase " << phase << " for kind " << foe->my_index;
    }
    // The attack under way plays to its end, the hero kept on his place.
    void let_attack_end() {
        for (int k = 0; k < attack_bound && foe && foe->attack; ++k) {
            put_hero();
            step();
        }
    }
    void tap(int code) {
        press(code, now());
        release(code, now() + 1);
    }
    void wake() {
        foe->aware = true;
        foe->aggressive = true;
        foe->steps_until_aware = 0;
    }

    // One attack is followed from its start to its end: it ends within `attack_bound` frames
    // and none of its animations starts a second time.
    struct attack_watch {
        int frames = 0, animation = -1;
        double index = 0;
        std::map<int, int> starts;
    };
    attack_watch watch;
    void follow_attack() {
        if (!foe) return;
        if (!foe->attack) {
            watch = {};
            return;
        }
        if (++watch.frames == attack_bound)
            faults.push_back({foe->pattern, "an attack of pattern " + std::to_string(foe->pattern) + " lasts past " +
                                          std::to_string(attack_bound) + " frames"});
        if (foe->my_state == game::enemy_attack) {
            const int a = foe->my_animation;
            // A start from its first frame: shown anew, or wrapped past its end. A jump back
            // to a later frame (a second cut on the same frames) or a picture played backward
            // is no start.
            const bool from_start = foe->image_index < 1 && (a != watch.animation || foe->image_index < watch.index - 1);
            if (from_start) {
                if (++watch.starts[a] == 2) {
                    const engine::sprite_info* s = engine::sprites().get(a);
                    std::ostringstream out;
                    out << "pattern " << foe->pattern << " plays animation " << a << " ("
                        << (s ? s->name : "no picture") << ", " << (s ? s->frames : 0) << " frames) again before the "
                        << "attack ends, the last time from " << watch.index;
                    faults.push_back({foe->pattern, out.str()});
                }
            }
            watch.animation = a;
            watch.index = foe->image_index;
        } else {
            watch.animation = -1;
        }
    }

    // Steps with the foe held to `pattern` (`own_choice`: none) until the still hero is hurt by
    // an attack of that pattern or what it made: the attack of the pattern before is let end.
    bool strikes_with(int pattern) {
        put_hero();
        const double health = hero->my_health;
        bool begun = pattern == own_choice;
        for (int k = 0; k < strike_bound; ++k) {
            if (!foe) return false;
            wake();
            if (pattern != own_choice && !foe->attack) {
                foe->pattern = pattern;
                foe->steps_till_pattern = 30;   // no draw of its own in between
            }
            // A boss that blinks or charges across its arena is met where it stands after.
            if (foe->is_boss && !foe->attack && std::abs(foe->x - stand_x) > 2 * hero_gap) find_stand();
            hero->x = stand_x;   // he stands: no knockback or slide takes him off his place
            if (global.in_dialogue && k % 10 == 0) tap(key(game::control_guard));   // a talk it forces goes by
            step();
            follow_attack();
            if (!foe) return false;
            if (foe->attack && foe->pattern == pattern) begun = true;
            const bool struck = hero && (hero->my_health < health || hero->my_state == game::player_hit);
            if (struck && !begun) {
                put_hero();
                hero->iframes = 0;
                continue;
            }
            // Struck: hurt, or thrown into his hit reaction by a blow that takes no health.
            if (struck) {
                put_hero();
                hero->iframes = 0;
                return true;
            }
        }
        return false;
    }
};

// What a foe's own rules keep from a check, and why: a pattern that cannot reach a hero who
// stands still, a foe his standing blows cannot hurt, or a pattern whose picture runs over
// before the pattern ends because the pattern counts its own frames (the picture's frame count
// and the pattern's frame numbers disagree, and the pattern holds). Pattern 0 is every pattern.
enum class spared { strike, hurt, replay };
struct known_case {
    const char* foe;
    spared what;
    int pattern;
    const char* why;
};
// A blow made where the still hero stands, of a kind that a touch in its first frames uses up.
constexpr const char* fresh_blow =
    "its blow is a `hitbox_mage` made where the hero stands: touched in its first 10 frames it is used up without "
    "harm, so it hurts only a hero who steps in late";
// clang-format off
const known_case known_cases[] = {
    {"cultist_green", spared::hurt, every, "its shield guards its front and opens only while its own blow is out, which strikes the standing hero first"},
    {"cultist_grey", spared::hurt, every, "its shield guards its front and opens only while its own blow is out, which strikes the standing hero first"},
    {"forsaken_cultist", spared::hurt, every, "its shield guards its front and opens only while its own blow is out, which strikes the standing hero first"},
    {"knight_red", spared::hurt, every, "its shield guards its front and opens only while its thrust is out, which strikes the standing hero first"},
    {"crossbow_blue", spared::hurt, every, "it backs away from a hero within 50 px"},
    {"goblinspear", spared::hurt, every, "it backs away from a hero within 50 px"},
    {"goblinshield", spared::strike, 2, "a parry stance: it strikes back only at a blow it parries"},
    {"goblinassassin", spared::hurt, every, "its coward ticker sends it off by turns, and it closes only to lunge, which strikes the standing hero first"},
    {"mage_black_hollows_0", spared::strike, 1, "its object holds it to its lightning bolt (pattern 2) in every end step"},
    {"knight_red", spared::replay, 3, "the charge counts 130 frames of wind-up and rush while its picture of 8 frames (32 frames) loops"},
    {"big_bad_wolf", spared::strike, every, "a coward along the fields' stretch: it runs ahead of the hero until the stretch ends"},
    {"flereghan_slime", spared::strike, every, "the slime flees the hero; Flereghan fights once it dies"},
    {"dragon", spared::hurt, every, "its passes fly along the arena's flight line, out of a standing hero's reach"},
    {"durz", spared::replay, 6, "the charge runs until it meets a wall while its picture of 6 frames loops, its blows falling in the picture's windows"},
    {"wolfman", spared::replay, 5, "the charge counts its own frames while its picture of 8 frames (32 frames) loops"},
    {"deathblade", spared::replay, 6, "unseen for 60 frames while his vanishing picture of 8 frames at a quarter speed (32 frames) runs on"},
    {"deathblade", spared::replay, 2, "unseen for 60 frames while his vanishing picture of 8 frames at a quarter speed (32 frames) runs on"},
    {"dragon", spared::replay, 5, "a pass flies 200 steps while its flying picture of 8 frames (32 frames) loops"},
    {"dragon", spared::replay, 6, "a pass flies 200 steps while its flying picture of 8 frames (32 frames) loops"},
    {"dragon", spared::replay, 7, "a pass flies 200 steps while its flying picture of 8 frames (32 frames) loops"},
    {"gurmathen", spared::strike, 3, "a dodge: 60 frames unhurtable, no blow"},
    {"reaper", spared::strike, 3, fresh_blow},   // the red slaughter
    {"reaper", spared::strike, 7, fresh_blow},   // the thunder strike
    {"necro", spared::strike, 1, fresh_blow},   // the red slaughter
    {"tanasvos", spared::strike, 1, fresh_blow},   // the red slaughter
    {"tanasvos", spared::strike, 6, fresh_blow},   // the green fire shield
    {"pituthax", spared::strike, 5, "the shield and its orbs: without the Magus's fire columns it has no blow"},
    {"king", spared::strike, 3, "the parry stance makes no blow: it parries his swings"},
    {"king", spared::strike, 4, "a sidestep to a random side, unhurtable, no blow"},
    {"ninja", spared::strike, 3, "a sidestep to a random side, unhurtable, no blow"},
    {"ninja", spared::strike, 5, fresh_blow},   // the strike
    {"ninja", spared::strike, 6, fresh_blow},   // the burst, three of them
    {"ninja", spared::strike, 7, fresh_blow},   // the trap it lays backing away
    {"deathblade", spared::strike, 3, "a leap: no blow of its own, the next pattern strikes"},
};
// clang-format on

const known_case* known(const std::string& foe, spared what, int pattern) {
    for (const known_case& k : known_cases)
        if (foe == k.foe && k.what == what && (k.pattern == every || k.pattern == pattern)) return &k;
    return nullptr;
}

TEST_P(every_foe, each_pattern_reaches_a_still_hero_ends_and_the_swinging_hero_hurts_it) {
    const foe_case& c = GetParam();
    enter_case(c);
    if (HasFatalFailure()) return;
    // The foe is held to each of its patterns in turn; a boss drawing from pools by phase is
    // held to each in the first phase that draws it, worn down to that phase.
    struct held {
        int pattern, phase;
    };
    std::vector<held> patterns;
    const double full_health = foe->my_health;
    const auto kind = static_cast<game::enemy_kind>(foe->my_index);
    if (foe->is_boss && game::has_pool_by_phase(kind)) {
        for (int phase = 1; phase <= 4; ++phase)
            for (int p = 0; p <= max_pattern; ++p)
                if (game::first_phase_drawing(kind, p) == phase) patterns.push_back({p, phase});
    } else if (foe->has_pattern && foe->pattern_sum > 1) {
        for (int p = 1; p <= foe->pattern_sum; ++p) patterns.push_back({p, 0});
    } else {
        patterns.push_back({own_choice, 0});
    }
    for (const auto [p, phase] : patterns) {
        if (phase > 1) wear_down_to(phase);
        if (phase == 1 && c.before_first_phase) {
            let_attack_end();
            c.before_first_phase();
        }
        const bool struck = strikes_with(p);
        if (!foe) break;
        if (const known_case* k = known(c.name, spared::strike, p))
            EXPECT_FALSE(struck) << "pattern " << p << " now reaches the still hero: drop its known case (" << k->why << ")";
        else
            EXPECT_TRUE(struck) << "pattern " << p << " never reaches the still hero";
    }
    for (const fault& f : faults)
        if (!known(c.name, spared::replay, f.played)) ADD_FAILURE() << f.text;
    ASSERT_TRUE(foe) << "gone before the hero swings";

    // A boss's last held attack is let end (a charge may run to the arena's wall), and the hero
    // stands beside it, a step from its box, facing it, and swings, at its first phase.
    if (foe->is_boss) let_attack_end();
    ASSERT_TRUE(foe) << "gone before the hero swings";
    foe->my_health = full_health;
    const double health = foe->my_health;
    put_hero();
    const bool left_of_it = hero->x < foe->x;
    stand_x += left_of_it ? foe->bbox_left() - swing_gap - hero->bbox_right() : foe->bbox_right() + swing_gap - hero->bbox_left();
    put_hero();
    hero->my_direction = left_of_it ? "right" : "left";
    bool hurt = false;
    for (int k = 0; k < swing_bound && foe && !hurt; ++k) {
        wake();
        hero->my_health = hero->max_health;
        hero->x = stand_x;
        if (k % 12 == 0) tap(key(game::control_attack));
        step();
        hurt = !foe || foe->my_health < health;
    }
    if (const known_case* k = known(c.name, spared::hurt, 0))
        EXPECT_FALSE(hurt) << "the hero's blows now hurt it: drop its known case (" << k->why << ")";
    else
        EXPECT_TRUE(hurt) << "the hero's blows never hurt it";
}

// clang-format off
const foe_case ordinary_kinds[] = {
    {"skeleton", "graves_giants_1", "skeleton"},
    {"ghoul", "astray_caverns_1", "ghoul"},
    {"skullworm", "astray_caverns_0", "skullworm"},
    {"kobold", "hollows_3", "kobold"},
    {"ogre", "astray_caverns_2", "ogre"},
    {"rogue_red", "sponger_bluff_3", "rogue_red"},
    {"rogue_purple", "castle_10", "rogue_purple"},
    {"stalker", "amvrossos_15", "stalker"},
    {"croc", "sponger_bluff_1", "croc"},
    {"slug", "hollows_5", "slug"},
    {"imp", "hollows_2", "imp"},
    {"cultist_green", "hollows_4", "cultist_green"},
    {"cultist_green_x", "hollows_4", "cultist_green_x"},
    {"cultist_grey", "church_0", "cultist_grey"},
    {"wisp_earth", "hollows_4", "wisp_earth"},
    {"wisp_water", "astray_caverns_2", "wisp_water"},
    {"wisp_air", "edge_1", "wisp_air"},
    {"mage_blue", "astray_caverns_4", "mage_blue"},
    {"mage_black", "elarisad_1", "mage_black"},
    {"mage_red", "castle_10", "mage_red"},
    {"froster", "church_1", "froster"},
    {"foogler", "farm_1", "foogler"},
    {"zombie_green", "farm_1", "zombie_green"},
    {"beatler", "farm_0", "beatler"},
    {"wolf_black", "farm_0", "wolf_black"},
    {"wolf_brown", "glutton_field_0", "wolf_brown"},
    {"minotaur", "glutton_field_1", "minotaur"},
    {"goblinaxe", "gomount_0", "goblinaxe"},
    {"goblinspear", "gomount_1", "goblinspear"},
    {"goblinshield", "gomount_4", "goblinshield"},
    {"goblinassassin", "gomount_6", "goblinassassin"},
    {"militia_blue", "amvrossos_0", "militia_blue"},
    {"crossbow_blue", "amvrossos_1", "crossbow_blue"},
    {"knight_red", "amvrossos_13", "knight_red"},
    {"chandelier", "astray_caverns_3", "chandelier"},
    {"eyesor", "church_8", "eyesor"},
    {"wraith", "graves_giants_8", "wraith"},
    {"satyr", "pointer_2", "satyr"},
    {"hunter", "pointer_6", "hunter"},
};
// Koltedaz's bounties bring three of them. The kobolds' friend the ogre and their lookout only
// talk, and the skeleton of the hollows is a green cultist once made: none of them is here.
template <int phase>
void koltedaz_at() { global.npc_grid[game::npc_id_koltedaz].phase = phase; }
const foe_case story_foes[] = {
    {"assassin_spongers", "sponger_bluff_8", "assassin_spongers"},
    {"assassin_swallowers", "swallower_5", "assassin_swallowers", &koltedaz_at<1>},
    {"big_bad_wolf", "prezeton_11", "big_bad_wolf"},
    {"eyesor_glutton", "glutton_field_8", "eyesor_glutton"},
    {"eyesor_graves", "graves_giants_9", "eyesor_graves"},
    {"forsaken_cultist", "swallower_9", "forsaken_cultist", [] { global.npc_grid[game::npc_id_forsaken_cultist].phase = 1; }},
    {"mage_black_elarisad", "elarisad_10", "mage_black_elarisad", &koltedaz_at<5>},
    {"mage_black_hollows_0", "hollows_3", "mage_black_hollows_0"},
    {"mage_blue_caverns", "astray_caverns_0", "mage_blue_caverns"},
    {"minotaur_glutton", "glutton_field_4", "minotaur_glutton", &koltedaz_at<8>},
};
template <int npc, int phase = game::boss_talk_fighting>
void fighting() { global.npc_grid[npc].phase = phase; }
// The Defender sleeps until the Vanguard is worn down: it wakes as the Vanguard falls, so that
// the blows the still hero takes are its own.
void vanguard_worn_down() {
    engine::instance* v = game::first_of_class("golem1");
    if (!v) return;
    if (auto* d = engine::instance_find<game::golem2>()) d->active = true;
    engine::instance_destroy(*v);
}
// The Puppeteer floats over the arena while his two lackeys live; the hero who slays them
// brings him down to the floor until he calls them again.
void lackeys_slain() { game::destroy_every(game::mage_blue_puppeteer::static_class()); }
const foe_case bosses[] = {
    {"gurmathen", "hollows_6", "gurmathen", &fighting<game::npc_id_gurmathen>},
    {"durz", "swallower_12", "durz", &fighting<game::npc_id_durz>},
    {"reaper", "church_4", "reaper", &fighting<game::npc_id_reaper>},
    {"pigman", "pedlar_pass_55", "pigman", [] { global.pedlar_change = true; }},
    {"wolfman", "pointer_4", "wolfman"},
    {"flereghan_slime", "astray_caverns_10", "flereghan_slime"},
    {"dragon", "mergont_7", "dragon", [] { global.npc_grid[game::npc_id_pierre].phase = 3; }},
    {"necro", "graves_giants_11", "necro", &fighting<game::npc_id_necro>},
    {"tanasvos", "edge_11", "tanasvos", &fighting<game::npc_id_tanasvos>},
    {"magus", "faded_7", "magus", &fighting<game::npc_id_magus>},
    {"pituthax", "gomount_11", "pituthax", &fighting<game::npc_id_pituthax>},
    {"puppeteer", "amvrossos_10", "puppeteer", &fighting<game::npc_id_puppeteer, game::puppeteer::talk_fighting>,
     nullptr, &lackeys_slain},
    {"king", "castle_12", "king", &fighting<game::npc_id_king>},
    {"ninja", "castle_11", "ninja", &fighting<game::npc_id_ninja>},
    {"deathblade", "swallower_13", "deathblade",
     [] {
         global.world_night = true;
         fighting<game::npc_id_deathblade>();
     }},
    {"captain", "gomount_2", "captain", &fighting<game::npc_id_captain>},
    {"hunter_boss", "hollows_9", "hunter_boss"},
    {"golem1", "mistower_6", "golem1"},
    {"golem2", "mistower_6", "golem2", nullptr, &vanguard_worn_down},
    {"mirror", "gomount_10", "mirror", &fighting<game::npc_id_mirror>},
};
// clang-format on

auto case_name = [](const ::testing::TestParamInfo<foe_case>& i) { return std::string(i.param.name); };
INSTANTIATE_TEST_SUITE_P(ordinary_kinds, every_foe, ::testing::ValuesIn(ordinary_kinds), case_name);
INSTANTIATE_TEST_SUITE_P(story_foes, every_foe, ::testing::ValuesIn(story_foes), case_name);
INSTANTIATE_TEST_SUITE_P(bosses, every_foe, ::testing::ValuesIn(bosses), case_name);

}  // namespace
