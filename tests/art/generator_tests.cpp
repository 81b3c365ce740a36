// The art generator as the build runs it: it fails loudly when it cannot draw words, writes
// whole files only and removes the pictures of sprites no longer in the manifest.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

// The macro must expand to a string literal, as it is joined to the path by placing the two side
// by side.
const std::string fixture = REDCAPE_SOURCE_DIR "/tests/fixtures/art/generator/sprites.json";

// A status of -1 means the generator could not be started or did not exit normally, so it matches
// neither 0 nor 1.
struct run_result {
    int status = -1;
    std::string output;   // stdout and stderr together
};

run_result run_generator(const std::string& args) {
    // The line goes through the shell unquoted, so paths in it must hold no spaces. The
    // redirection is needed because popen reads only stdout.
    const std::string command = std::string(REDCAPE_ART_GENERATOR) + " --sprites " + fixture + " --jobs 2 " + args + " 2>&1";
    run_result r;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return r;
    std::array<char, 512> buf{};
    while (std::fgets(buf.data(), buf.size(), p)) r.output += buf.data();
    // The output is read to its end first, so the child cannot stall on a full pipe; pclose then
    // waits for it and returns the raw wait status.
    const int raw = pclose(p);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

// Empties the folder left by an earlier run, so each test needs a name of its own.
fs::path scratch(const std::string& name) {
    const fs::path dir = fs::path(REDCAPE_ART_SCRATCH) / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

TEST(art_generator, without_its_faces_fails_naming_the_face_and_writes_nothing) {
    const fs::path out = scratch("no_faces");
    const run_result r = run_generator("--out " + out.string() + " --fonts " + (out / "no_such_fonts").string());
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find((out / "no_such_fonts" / "DejaVu").string()), std::string::npos) << r.output;
    // Neither the stamp nor a picture may appear after a failed run.
    EXPECT_FALSE(fs::exists(out / "art" / ".stamp"));
    EXPECT_FALSE(fs::exists(out / "art" / "glyph_key_escape.png"));
}

TEST(art_generator, removes_stale_pictures_and_leaves_no_half_files) {
    const fs::path out = scratch("stale");
    fs::create_directories(out / "art");
    std::ofstream(out / "art" / "spr_gone.png") << "a sprite the manifest no longer has";
    std::ofstream(out / "art" / "notes.txt") << "not a picture";
    std::ofstream(out / "art" / "area_names.png.tmp-1") << "half a picture from a run cut short";
    const run_result r = run_generator("--out " + out.string());
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_FALSE(fs::exists(out / "art" / "spr_gone.png"));
    EXPECT_TRUE(fs::exists(out / "art" / "notes.txt"));
    for (const char* name : {"glyph_key_escape.png", "area_names.png", "spr_effect_lightning_strike.png", ".stamp"})
        EXPECT_TRUE(fs::exists(out / "art" / name)) << name;
    // Covers both the leftover planted above and temporary files of this run.
    for (const auto& e : fs::directory_iterator(out / "art"))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
}

TEST(art_generator, refuses_a_folder_it_cannot_write) {
    const fs::path out = scratch("unwritable");
    // A plain file in the folder's place blocks it whatever rights the user has, where permission
    // bits would not stop root.
    std::ofstream(out / "art") << "a file where the folder should be";
    const run_result r = run_generator("--out " + out.string());
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find((out / "art").string()), std::string::npos) << r.output;
}

}  // namespace
