/*
 * Checks the INI reader and writer, first as plain objects and then through the global open, read,
 * write and close calls. The object tests go from values to text and back, and feed in malformed
 * text to see what is skipped. The global tests show that changes stay in memory until ini_close,
 * which writes the file only if something really changed. They need a save directory, so their
 * fixture gives each test its own.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <filesystem>
#include <limits>

#include "engine/files.hpp"
#include "engine/ini.hpp"

namespace fs = std::filesystem;

namespace {

// Builds k0, k1 and so on, so that a key's number is its index in the table of values.
std::string key(std::size_t i) {
    std::string k = "k";
    k += std::to_string(i);
    return k;
}

TEST(ini_file, numbers_read_back_bit_identical) {
    // Includes the awkward ends of the range: negative zero, the smallest denormal and the largest
    // finite double.
    const double values[] = {0, -0.0, 1, -3, 0.1, 1.0 / 3, 1e-7, 2.5e300, 123456789.125,
                             std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::max()};
    engine::ini_file out;
    for (std::size_t i = 0; i < std::size(values); ++i) out.write_real("N", key(i), values[i]);
    engine::ini_file in;
    in.parse(out.serialise());
    for (std::size_t i = 0; i < std::size(values); ++i) {
        SCOPED_TRACE(values[i]);
        // Compared as bits because == treats 0 and -0.0 as equal. The default of 99 is not in the
        // table, so a key that failed to read back would show up.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(in.read_real("N", key(i), 99)),
                  std::bit_cast<std::uint64_t>(values[i]));
    }
    // Shortest form: whole numbers carry no fraction.
    EXPECT_NE(out.serialise().find("k2=1\n"), std::string::npos);
    // Key k4 holds 0.1, which must come out as typed and not as a long run of digits.
    EXPECT_NE(out.serialise().find("k4=0.1\n"), std::string::npos);
}

TEST(ini_file, strings_are_quoted_and_keep_their_spaces) {
    engine::ini_file out;
    out.write_string("Player", "name", "  two words  ");
    out.write_string("Player", "empty", "");
    out.write_string("Player", "quote", "say \"hi\"");
    out.write_string("Player", "lines", "a\nb");
    // Inner quotes are written without escaping, which works because reading strips only the outer
    // pair. A line break would split the entry in two, so it is stored as a space.
    EXPECT_EQ(out.serialise(),
              "[Player]\nname=\"  two words  \"\nempty=\"\"\nquote=\"say \"hi\"\"\nlines=\"a b\"\n");
    engine::ini_file in;
    in.parse(out.serialise());
    EXPECT_EQ(in.read_string("Player", "name", "?"), "  two words  ");
    EXPECT_EQ(in.read_string("Player", "empty", "?"), "");
    EXPECT_EQ(in.read_string("Player", "quote", "?"), "say \"hi\"");
    EXPECT_EQ(in.read_string("Player", "missing", "fallback"), "fallback");
}

TEST(ini_file, hand_written_and_malformed_text) {
    engine::ini_file f;
    // Spaces around section names, keys and values are dropped, and lines with no key or no equals
    // sign are skipped. An entry before the first section is lost, and so is one that follows a
    // section header with no closing bracket.
    f.parse("; comment\r\n"
            "# another\r\n"
            "orphan=1\r\n"
            "  [ Controls ]  \r\n"
            "  jump = 32 \r\n"
            "quoted=\" 0.5 \"\r\n"
            "exp=1e3\r\n"
            "plus=+2\r\n"
            "half=0.5x\r\n"
            "inf=inf\r\n"
            "huge=1e999\r\n"
            "=no key\r\n"
            "garbage line\r\n"
            "\x01\xff\r\n"
            "jump=33\r\n"
            "[Broken\r\n"
            "lost=7\r\n"
            "[controls]\n"
            "jump=1");
    EXPECT_EQ(f.read_real("Controls", "jump", -1), 33) << "a repeated key: the later line wins";
    EXPECT_EQ(f.read_real("controls", "jump", -1), 1) << "names are case-sensitive";
    EXPECT_EQ(f.read_real("Controls", "Jump", -1), -1);
    EXPECT_EQ(f.read_real("Controls", "quoted", -1), 0.5);
    EXPECT_EQ(f.read_real("Controls", "exp", -1), 1000);
    EXPECT_EQ(f.read_real("Controls", "plus", -1), 2);
    // A value must be a finite number from end to end: "0.5x" has trailing text, "inf" is not
    // accepted and 1e999 is too large for a double. Each gives the default, though the raw text
    // can still be read as a string, as the next check shows.
    for (const char* key : {"half", "inf", "huge", "lost", "orphan"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(f.read_real("Controls", key, -1), -1);
    }
    EXPECT_EQ(f.read_string("Controls", "half", ""), "0.5x");
    EXPECT_FALSE(f.has("", "orphan"));
    // Parsing does not count as a change, even with a repeated key and skipped lines. Otherwise
    // just opening a file would cause it to be rewritten.
    EXPECT_FALSE(f.changed());
}

TEST(ini_file, changed_only_by_real_changes) {
    engine::ini_file f;
    f.parse("[A]\nx=1\ns=\"v\"\n");
    // Writing the value already there, or removing a key that is not there, must leave the file
    // unchanged. Only the removal of an existing key sets the flag.
    f.write_real("A", "x", 1);
    f.write_string("A", "s", "v");
    f.remove_key("A", "missing");
    EXPECT_FALSE(f.changed());
    f.remove_key("A", "x");
    EXPECT_TRUE(f.changed());
    EXPECT_FALSE(f.has("A", "x"));
    EXPECT_EQ(f.serialise(), "[A]\ns=\"v\"\n");
}

class ini_global_test : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() / "redcape_tests" / info->test_suite_name() / info->name();
        fs::remove_all(dir);
        engine::set_save_dir(dir);
    }
    // Closing comes first because it may still write a file. Done the other way round, that file
    // would appear after the clean-up and stay behind.
    void TearDown() override {
        engine::ini_close();
        fs::remove_all(dir);
    }
};

TEST_F(ini_global_test, missing_file_reads_as_empty_and_writes_on_close) {
    // Opening a missing file is not an error; reads give their defaults and has-key checks say no.
    // The file is opened a second time below, so the values must really have come back from disk.
    engine::ini_open("options.ini");
    EXPECT_FALSE(engine::ini_key_exists("Audio", "music"));
    EXPECT_EQ(engine::ini_read_real("Audio", "music", 0.8), 0.8);
    EXPECT_EQ(engine::ini_read_string("Audio", "name", "x"), "x");
    engine::ini_write_real("Audio", "music", 0.1);
    engine::ini_write_string("Player", "name", "Sir Knight");
    EXPECT_FALSE(fs::exists(dir / "options.ini")) << "nothing is written before close";
    engine::ini_close();

    EXPECT_EQ(engine::read_file(dir / "options.ini"), "[Audio]\nmusic=0.1\n[Player]\nname=\"Sir Knight\"\n");
    engine::ini_open("options.ini");
    EXPECT_TRUE(engine::ini_key_exists("Audio", "music"));
    EXPECT_EQ(engine::ini_read_real("Audio", "music", 0), 0.1);
    EXPECT_EQ(engine::ini_read_string("Player", "name", ""), "Sir Knight");
    engine::ini_close();
}

TEST_F(ini_global_test, unchanged_file_is_not_rewritten) {
    // The comment line and the spaces around the equals sign would be lost in a rewrite, so
    // identical text afterwards proves that the file was not written.
    ASSERT_TRUE(engine::write_file_atomic(dir / "options.ini", "; kept as typed\n[A]\nx = 1\n"));
    engine::ini_open("options.ini");
    engine::ini_write_real("A", "x", 1);
    engine::ini_close();
    EXPECT_EQ(engine::read_file(dir / "options.ini"), "; kept as typed\n[A]\nx = 1\n");
}

TEST_F(ini_global_test, without_an_open_file) {
    EXPECT_EQ(engine::ini_read_real("A", "x", 5), 5);
    EXPECT_EQ(engine::ini_read_string("A", "x", "s"), "s");
    EXPECT_FALSE(engine::ini_key_exists("A", "x"));
    // With nothing open, the write is dropped and the close has nothing to save, so not even the
    // directory is created.
    engine::ini_write_real("A", "x", 1);
    engine::ini_close();
    EXPECT_FALSE(fs::exists(dir));

    // A name outside the save area opens as empty and writes nothing.
    engine::ini_open("../escape.ini");
    // The value can be read back while the file is open, but closing drops it, since the name has
    // no valid place to be written to.
    engine::ini_write_real("A", "x", 1);
    EXPECT_EQ(engine::ini_read_real("A", "x", 0), 1);
    engine::ini_close();
    EXPECT_FALSE(fs::exists(dir.parent_path() / "escape.ini"));
}

}  // namespace
