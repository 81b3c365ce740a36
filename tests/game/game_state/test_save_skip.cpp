// A save that changes nothing leaves the file alone (the boss latches save in every frame of a
// window), and never at the cost of a change: each case ends with "save" holding the state.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <ostream>

#include "save_fixture.hpp"

namespace {

using game::global;

ino_t inode_of(const std::filesystem::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 ? st.st_ino : 0;
}

struct skip_case {
    const char* name;
    friend void PrintTo(const skip_case& c, std::ostream* os) { *os << c.name; }
    std::function<void(save_test::env&)> between;   // what happens between two saves
    bool rewritten;
    bool deletes = false;
};

struct repeated_save : ::testing::TestWithParam<skip_case> {};

TEST_P(repeated_save, skips_only_what_the_file_already_holds) {
    const skip_case& c = GetParam();
    save_test::env env;
    global.xp_bank = 1;
    game::savegame();
    global.xp_bank = 2;
    game::savegame();   // a backup of the first
    const auto before = env.read_file("save");
    const ino_t inode = inode_of(env.save_dir / "save");
    c.between(env);
    game::savegame();
    const auto after = env.read_file("save");
    ASSERT_TRUE(after);
    EXPECT_EQ(*after, game::save_document(global, global.checkpoint_room == game::room::none
                                                      ? game::room::northern_valley_1
                                                      : global.checkpoint_room) + '\0');
    // A deleted file's inode may be handed out again, so only the content tells there.
    if (env.exists("save.bak") && !c.deletes) EXPECT_EQ(inode_of(env.save_dir / "save") != inode, c.rewritten);
    // As after a real write: the backup is the save that stood before this one.
    if (!c.rewritten) EXPECT_EQ(env.read_file("save.bak"), before);
}

INSTANTIATE_TEST_SUITE_P(
    cases, repeated_save,
    ::testing::Values(
        skip_case{"nothing_changed", [](save_test::env&) {}, false},
        skip_case{"the_state_changed", [](save_test::env&) { global.xp_bank = 3; }, true},
        skip_case{"the_file_was_replaced", [](save_test::env& e) { e.write_file("save", "{}"); }, true},
        skip_case{"the_file_was_deleted", [](save_test::env& e) { std::filesystem::remove(e.save_dir / "save"); }, true, true},
        skip_case{"the_file_lost_its_zero", [](save_test::env& e) {
            auto b = *e.read_file("save");
            b.pop_back();
            e.write_file("save", b);
        }, true}),
    [](const ::testing::TestParamInfo<skip_case>& i) { return std::string(i.param.name); });

TEST(repeated_save_after_failure, a_failed_write_is_tried_again) {
    save_test::env env;
    game::savegame();
    global.xp_bank = 5;
    engine::debug_fail_writes_after(10);
    EXPECT_FALSE(game::savegame_in_room(game::room::northern_valley_1));
    engine::debug_fail_writes_after(std::nullopt);
    game::savegame_in_room(game::room::northern_valley_1);
    EXPECT_EQ(env.read_file("save"), game::save_document(global, game::room::northern_valley_1) + '\0');
}

}  // namespace
