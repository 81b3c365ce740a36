/*
 * Exercises the engine's file layer on a real directory: resolving names inside the save area,
 * zero-terminated text files, atomic writes, copying and deleting. Each test points the engine at
 * its own temporary directory, calls the engine functions and then looks at the disk directly to
 * confirm what was or was not left there. Write failures are provoked with a process-wide byte
 * allowance, which the fixture switches off again after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/files.hpp"

namespace fs = std::filesystem;

namespace {

// Each test gets an empty save area of its own.
class files_test : public ::testing::Test {
protected:
    fs::path dir;
    // The path is built from the suite and test names, so tests do not share files, and it is
    // cleared first in case an earlier run stopped before its clean-up. The save directory itself
    // is not created, which lets a test watch the first write do that.
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() / "redcape_tests" / info->test_suite_name() / info->name();
        fs::remove_all(dir);
        engine::set_save_dir(dir / "save");
    }
    void TearDown() override {
        // The allowance belongs to the process, not the fixture. A test that stops early would
        // otherwise make later writes fail.
        engine::debug_fail_writes_after(std::nullopt);
        fs::remove_all(dir);
    }
    static std::string contents(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Counts whatever is in the save directory, so a stray temporary shows up whatever its name.
    // The directory must exist, or the iterator throws.
    int entries() const {
        int n = 0;
        for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir / "save")) ++n;
        return n;
    }
};

TEST_F(files_test, save_path_takes_plain_names_only) {
    EXPECT_EQ(engine::save_path("save"), dir / "save" / "save");
    EXPECT_EQ(engine::save_path("options.ini"), dir / "save" / "options.ini");
    // Anything with a separator of either kind is refused, as are the empty name and the two dot
    // names. An empty path is the sign of refusal, and each of the other functions must then fail
    // instead of touching the disk.
    for (const char* bad : {"", ".", "..", "../x", "a/b", "/etc/passwd", "a\\b"}) {
        SCOPED_TRACE(bad);
        EXPECT_TRUE(engine::save_path(bad).empty());
        EXPECT_FALSE(engine::write_text_zero(bad, "x"));
        EXPECT_FALSE(engine::read_text_zero(bad));
        EXPECT_FALSE(engine::file_exists(bad));
        EXPECT_FALSE(engine::file_delete(bad));
        EXPECT_FALSE(engine::file_copy("save", bad));
    }
    EXPECT_FALSE(fs::exists(dir / "x"));
}

TEST_F(files_test, text_zero_round_trip_creates_the_save_area) {
    EXPECT_FALSE(fs::exists(dir / "save"));
    EXPECT_FALSE(engine::read_text_zero("save"));
    ASSERT_TRUE(engine::write_text_zero("save", "hello world"));
    // Eleven characters and the closing zero make 12 bytes. The explicit length is needed because
    // a plain literal would stop at the zero.
    EXPECT_EQ(contents(dir / "save" / "save"), std::string("hello world\0", 12));
    EXPECT_EQ(engine::read_text_zero("save"), "hello world");
    EXPECT_TRUE(engine::file_exists("save"));
}

TEST_F(files_test, read_text_zero_ignores_bytes_after_the_zero) {
    fs::create_directories(dir / "save");
    // The length of 13 takes in both embedded zeros; reading must stop at the first.
    std::ofstream(dir / "save" / "save", std::ios::binary) << std::string("abc\0junk\0more", 13);
    EXPECT_EQ(engine::read_text_zero("save"), "abc");
    std::ofstream(dir / "save" / "plain", std::ios::binary) << "no zero at all";
    EXPECT_EQ(engine::read_text_zero("plain"), "no zero at all");
}

TEST_F(files_test, failed_write_keeps_the_old_file_and_no_temporary) {
    ASSERT_TRUE(engine::write_text_zero("save", "old contents"));
    // Four bytes are allowed, fewer than the new text or the copy needs, so both fail part-way.
    // The three bytes written later fit, although the failures came before them.
    engine::debug_fail_writes_after(4);
    EXPECT_FALSE(engine::write_text_zero("save", "new contents that are longer"));
    EXPECT_FALSE(engine::file_copy("save", "copy"));
    EXPECT_EQ(engine::read_text_zero("save"), "old contents");
    EXPECT_FALSE(engine::file_exists("copy"));
    EXPECT_EQ(entries(), 1) << "a temporary file was left behind";

    // A write that fits in the allowance still succeeds.
    EXPECT_TRUE(engine::write_file_atomic(dir / "save" / "tiny", "abc"));
    engine::debug_fail_writes_after(std::nullopt);
    EXPECT_TRUE(engine::write_text_zero("save", "new"));
    EXPECT_EQ(engine::read_text_zero("save"), "new");
}

TEST_F(files_test, write_over_a_directory_fails_safely) {
    fs::create_directories(dir / "save" / "busy");
    // A directory cannot be replaced by a file, so the write fails at a late step. The entry count
    // shows that nothing extra stays behind.
    EXPECT_FALSE(engine::write_text_zero("busy", "x"));
    EXPECT_TRUE(fs::is_directory(dir / "save" / "busy"));
    EXPECT_FALSE(engine::read_text_zero("busy"));
    EXPECT_EQ(entries(), 1);
}

TEST_F(files_test, copy_and_delete) {
    ASSERT_TRUE(engine::write_text_zero("save", "data"));
    ASSERT_TRUE(engine::write_text_zero("save.bak", "older"));
    // Copying replaces an existing destination, while a missing source creates none.
    EXPECT_TRUE(engine::file_copy("save", "save.bak"));
    EXPECT_EQ(engine::read_text_zero("save.bak"), "data");
    EXPECT_FALSE(engine::file_copy("missing", "other"));
    EXPECT_FALSE(engine::file_exists("other"));

    EXPECT_TRUE(engine::file_delete("save"));
    EXPECT_FALSE(engine::file_exists("save"));
    EXPECT_TRUE(engine::file_delete("save")) << "already gone counts as deleted";
}

TEST_F(files_test, read_file_of_missing_path) {
    EXPECT_FALSE(engine::read_file(dir / "nothing"));
    EXPECT_FALSE(engine::read_file({}));
    EXPECT_FALSE(engine::write_file_atomic({}, "x"));
}

}  // namespace
