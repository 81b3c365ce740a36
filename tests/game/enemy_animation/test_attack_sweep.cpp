// Every kind's every attack, played in a small room with the hero in reach: it ends within
// the length of its animations, and every window its stages declare holds at least once.
// New kinds join by their row in the schedule table.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/sprites.hpp"
#include "sweep_fixture.hpp"

namespace {

using namespace game::sched;

// Case names by kind number.
constexpr const char* kind_names[] = {
    "skeleton", "worm", "cultist_green", "mage_black", "gurmathen", "croc", "cultist_green_x", "rogue_red",
    "ogre", "kobold", "skullworm", "minotaur", "mage_blue", "flereghan_slime", "flereghan", "wisp_earth",
    "pigman", "kind_17", "eyesor", "stalker", "magus", "wraith", "chandelier", "necro",
    "foogler", "wisp_water", "rogue_purple", "cultist_grey", "cultist_grey_npc", "ogre_passive", "durz",
    "wolf_brown", "bounty_hunter", "wolf_black", "imp", "ghoul", "puppeteer", "slug", "zombie_green",
    "deathblade", "militia_blue", "crossbow_blue", "captain", "golem_vanguard", "golem_defender", "satyr",
    "wisp_air", "wolfman", "knight_red", "beatler", "dragon", "kings_shadow", "king", "tanasvos", "reaper",
    "hunter", "pituthax", "mirror", "froster", "mage_red", "mother", "goblinaxe", "goblinspear",
    "goblinassassin", "goblinshield",
};
static_assert(std::size(kind_names) == game::enemy_kind_count);

struct sweep_case {
    game::enemy_kind kind;
    int pattern;
    bool roll_catch;
    std::string name;
};
void PrintTo(const sweep_case& c, std::ostream* os) { *os << c.name; }

// The pattern a roll catch ahead of the pattern choice forces, else none (the chosen one plays).
int forced_pattern(const kind_attacks& k) {
    for (const action& a : k.catch_first_does)
        if (a.what == act::pattern) return static_cast<int>(a.value);
    return any_pattern;
}

std::vector<sweep_case> all_cases() {
    std::vector<sweep_case> cases;
    const auto all = all_attack_schedules();
    for (std::size_t k = 0; k < all.size(); ++k) {
        if (!all[k]) continue;
        const auto kind = static_cast<game::enemy_kind>(k);
        const std::string name = kind_names[k];
        int last = any_pattern - 1;
        for (const attack_stage& s : all[k]->stages) {
            if (s.pattern == last) continue;
            last = s.pattern;
            cases.push_back({kind, s.pattern, false,
                             s.pattern == any_pattern ? name + "_attack" : name + "_pattern_" + std::to_string(s.pattern)});
        }
        if (!all[k]->roll_catch_stages.empty() || all[k]->catch_first)
            cases.push_back({kind, all[k]->stages.front().pattern, true, name + "_roll_catch"});
    }
    return cases;
}

// The stages of one pattern.
void add_pattern(const kind_attacks& k, int pattern, std::vector<const attack_stage*>& out) {
    for (const attack_stage& s : k.stages)
        if (s.pattern == pattern) out.push_back(&s);
}

// The stages a case starts with: the roll catch's own, or the pattern's.
std::vector<const attack_stage*> stages_of(const sweep_case& c) {
    const kind_attacks& k = *attack_schedule_of(c.kind);
    std::vector<const attack_stage*> out;
    if (c.roll_catch && !k.roll_catch_stages.empty()) {
        for (const attack_stage& s : k.roll_catch_stages) out.push_back(&s);
        return out;
    }
    const int forced = c.roll_catch ? forced_pattern(k) : any_pattern;
    add_pattern(k, forced != any_pattern ? forced : c.pattern, out);
    return out;
}

// Each stage at most once through its animation, plus its entry call.
int frames_allowed(const attack_stage& s) {
    const engine::sprite_info* info = engine::sprites().get(s.animation);
    EXPECT_NE(info, nullptr) << "animation " << s.animation;
    return info ? static_cast<int>(info->frames / info->speed) + 1 : 0;
}

bool ends_the_attack(const window_row& r) {
    return std::any_of(r.does.begin(), r.does.end(),
                       [](const action& a) { return a.what == act::end || a.what == act::end_combo_reset; });
}

// Stages a plain start cannot reach, each played by its kind's own tests: the knight's charge
// needs a close strike first and the hero on its ground, and counts frames, not images; the
// King's second chain goes past its middle on one draw in two. The Puppeteer's shield hands
// its frame to the missile past the missile's cast, whose rows the missile's own case plays.
bool rows_reached_by_own_tests(const sweep_case& c) {
    if (c.kind == game::kind_puppeteer && c.pattern == 4 && !c.roll_catch) return true;
    if (c.kind == game::kind_king && c.pattern == 5) return true;
    // The Witch's shield hands over to the slash past its cast frame: the slash's rows never hold.
    if (c.kind == game::kind_mother && c.pattern == 6 && !c.roll_catch) return true;
    return c.kind == game::kind_knight_red && c.pattern == 3 && !c.roll_catch;
}

// What a plain start lacks and the fight gives: the reach the foe step sets by pattern, and
// the arena wall that stops a charge. Returns the frames the set-up adds to the attack.
int fight_set_up(const sweep_case& c, sweep_test::attack_room& room) {
    // The Pigman's chain of swings goes on while the hero stays within the reach of its pattern.
    if (c.kind == game::kind_pigman) room.e->my_range = 60;
    // So does the Vanguard's combination.
    if (c.kind == game::kind_golem_vanguard) room.e->my_range = 60;
    // The Wolfman's charge counts calls, not images: it stands for 100 and runs for up to 60.
    if (c.kind == game::kind_wolfman && c.pattern == 5 && !c.roll_catch) return 160;
    // Deathblade's combination goes on within 35 px; his vanishes last up to 120 frames.
    if (c.kind == game::kind_deathblade) {
        room.e->my_range = 35;
        return c.pattern == 2 || c.pattern == 6 ? 130 : 0;
    }
    // The captain's runs go on while the hero stays 50 px or more away: he waits far off.
    if (c.kind == game::kind_captain && (c.pattern == 2 || c.pattern == 4 || c.pattern == 5) && !c.roll_catch) {
        room.hero_at_gap(400);
        return 0;
    }
    // The double crouches three times over only at a hero lying at 0 health.
    if (c.kind == game::kind_mirror && c.pattern == 7) room.hero->my_health = 0;
    if (c.kind != game::kind_durz) return 0;
    room.e->my_range = 50;
    const int charge = 6;
    if (c.pattern != charge && !c.roll_catch) return 0;
    // A wall 60 px beyond the hero: the charge runs past him and stops beside him.
    auto* w = room.make<game::wall>(room.hero->bbox().right - 60 - 32, sweep_test::attack_room::foe_y - 64,
                                    "Instances_Walls");
    w->image_yscale = 88.0 / 32;
    const int run_frames = 20;
    return room.e->charge_steps + run_frames;
}

class AttackSweep : public ::testing::TestWithParam<sweep_case> {};

TEST_P(AttackSweep, EndsInTimeAndEveryWindowHolds) {
    const sweep_case& c = GetParam();
    sweep_test::attack_room room(c.kind);
    std::vector<const attack_stage*> stages = stages_of(c);
    ASSERT_FALSE(stages.empty());
    // A roll catch ahead of the pattern choice takes a call of its own.
    int bound = 10 + fight_set_up(c, room);
    for (const attack_stage* s : stages) bound += frames_allowed(*s);
    // A pattern may hand the attack over to another once its work is done (the mages' shield
    // to the close strike): the stages handed to play on, and the pattern left never ends.
    std::set<int> patterns, handed_over;
    for (const attack_stage* s : stages) patterns.insert(s->pattern);
    room.start_attack(c.pattern, 0, c.roll_catch);
    int frames = 0, pattern = room.e->pattern;
    while (room.e->attack && frames < bound) {
        room.step();
        ++frames;
        // Deathblade's own step counts his vanish down; the sweep plays the draw step alone.
        if (c.kind == game::kind_deathblade && room.e->invisibility_steps > 0) --room.e->invisibility_steps;
        if (!room.e->attack || room.e->pattern == pattern) continue;
        if (patterns.count(pattern)) handed_over.insert(pattern);
        pattern = room.e->pattern;
        if (!patterns.insert(pattern).second) continue;
        const std::size_t had = stages.size();
        add_pattern(*attack_schedule_of(c.kind), pattern, stages);
        for (std::size_t i = had; i < stages.size(); ++i) bound += frames_allowed(*stages[i]);
    }
    EXPECT_FALSE(room.e->attack) << "still attacking after " << bound << " frames";
    EXPECT_EQ(room.e->my_state, game::enemy_idle);
    EXPECT_FALSE(room.e->roll_catch);
    EXPECT_LE(frames, bound);
    if (rows_reached_by_own_tests(c)) return;
    for (const attack_stage* s : stages)
        for (std::size_t i = 0; i < s->rows.size(); ++i) {
            if (handed_over.count(s->pattern) && ends_the_attack(s->rows[i]))
                EXPECT_FALSE(room.row_fired(*s, i))
                    << "animation " << s->animation << " row " << i << " ended a pattern handed over";
            else
                EXPECT_TRUE(room.row_fired(*s, i)) << "animation " << s->animation << " row " << i << " never held";
        }
}

INSTANTIATE_TEST_SUITE_P(kinds, AttackSweep, ::testing::ValuesIn(all_cases()),
                         [](const ::testing::TestParamInfo<sweep_case>& i) { return i.param.name; });

}  // namespace
