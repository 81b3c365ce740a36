// redcape: plays the game, or runs it headless for tests, benchmarks and bug reports.
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio.hpp"
#include "engine/draw.hpp"
#include "engine/files.hpp"
#include "engine/headless/headless_platform.hpp"
#include "engine/input.hpp"
#include "engine/random.hpp"
#include "engine/runtime.hpp"
#include "engine/sprites.hpp"
#include "engine/state_dump.hpp"
#include "engine/window.hpp"
#include "game/boot.hpp"
#ifdef REDCAPE_HAVE_SDL
#include "engine/sdl/sdl_platform.hpp"
#endif

namespace {

const char* const usage =
    "usage: redcape [options]\n"
    "  (no options)          play, full screen\n"
    "  --windowed            play in a window\n"
    "  --headless            run without a window or sound\n"
    "  --frames N            with --headless: run N frames, then stop\n"
    "  --room NAME|NUMBER    start in this room from a fresh state\n"
    "  --input FILE          scripted input: '<frame> down|up <code>', '<frame> pad connect|disconnect',\n"
    "                        '<frame> axis <n> <value>', '<frame> text <utf8>',\n"
    "                        '<frame> mouse move <x> <y>', '<frame> mouse down|up <1-3>'; '#' comments\n"
    "  --seed S              seed the random generator\n"
    "  --save-dir DIR        keep the save and settings in DIR\n"
    "  --data-dir DIR        read the game's data from DIR instead of the installed data/\n"
    "  --assets-dir DIR      read the generated pictures and sounds from DIR instead of the build's own\n"
    "  --dump-state FILE     after the last frame, write the state as JSON\n"
    "  --screenshot FILE.png after the last frame, write a picture of it (offscreen rendering)\n"
    "  --help                this text\n";

// The defaults stand for "not given": frames -1 is told apart from an explicit 0, and an empty
// string leaves a path or room unset. A seed has no spare value, since 0 is a valid one, so
// has_seed records it.
struct options {
    bool headless = false, windowed = false, help = false;
    long frames = -1;
    std::string room, input, save_dir, data_dir, assets_dir, dump_state, screenshot;
    bool has_seed = false;
    std::uint64_t seed = 0;
};

// Succeeds only when the number takes up the whole string, so "12" parses while "12x", " 12" and
// an empty string do not. A number too large for T fails through ec.
template <class T>
bool parse_number(std::string_view s, T& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// Stops at the first bad argument with error filled in; o may then be partly set, and main exits
// without using it. A switch given twice keeps its last value.
bool parse_args(int argc, char** argv, options& o, std::string& error) {
    for (int k = 1; k < argc; ++k) {
        const std::string_view a = argv[k];
        // Takes the next argument as the value and moves k past it, so the loop does not read it
        // as a switch. Whatever follows is taken as it stands: "--room --headless" asks for a room
        // called "--headless".
        auto value = [&](std::string& out) {
            if (k + 1 >= argc) {
                error = std::string(a) + " needs a value";
                return false;
            }
            out = argv[++k];
            return true;
        };
        std::string v;
        if (a == "--headless") o.headless = true;
        else if (a == "--windowed") o.windowed = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--frames") {
            if (!value(v)) return false;
            // Zero frames is allowed; a negative count is refused, which keeps -1 free to mean
            // that the switch was absent.
            if (!parse_number(v, o.frames) || o.frames < 0) { error = "--frames: '" + v + "' is not a frame count"; return false; }
        } else if (a == "--seed") {
            if (!value(v)) return false;
            if (!parse_number(v, o.seed)) { error = "--seed: '" + v + "' is not a number"; return false; }
            o.has_seed = true;
        } else if (a == "--room") { if (!value(o.room)) return false; }
        else if (a == "--input") { if (!value(o.input)) return false; }
        else if (a == "--save-dir") { if (!value(o.save_dir)) return false; }
        else if (a == "--data-dir") { if (!value(o.data_dir)) return false; }
        else if (a == "--assets-dir") { if (!value(o.assets_dir)) return false; }
        else if (a == "--dump-state") { if (!value(o.dump_state)) return false; }
        else if (a == "--screenshot") { if (!value(o.screenshot)) return false; }
        else { error = "unknown switch '" + std::string(a) + "' (see --help)"; return false; }
    }
    // A headless run with no --frames plays one frame; left at -1, the loop in main would run
    // none. This is filled in after all switches are read, so their order does not matter.
    if (o.headless && o.frames < 0) o.frames = 1;
    return true;
}

void on_crash(int sig) {
    // Best effort: say where the frame was, then die with the signal.
    if (engine::runtime* r = engine::runtime::current()) {
        const std::string w = r->where();
        std::fprintf(stderr, "redcape: fatal signal %d at %s\n", sig, w.c_str());
    }
    // The default action comes back first, so the raised signal ends the process with its own exit
    // status instead of entering this handler again.
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

// Each of the four parts may be absent, but one that exists must load, and the first failure stops
// the rest. Parts loaded before a failure stay loaded; main exits in that case.
bool load_data(const std::string& dir, std::string& error) {
    namespace fs = std::filesystem;
    // Passing ec picks the overloads that report instead of throwing; a path that cannot be
    // examined then counts as absent.
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        error = dir + ": no data folder there";
        return false;
    }
    const std::string sprites = dir + "/sprites.json";
    if (fs::exists(sprites, ec) && !engine::sprites().load_file(sprites, error)) return false;
    const std::string sounds = dir + "/sounds.json";
    if (fs::exists(sounds, ec) && !engine::sounds().load_file(sounds, error)) return false;
    const std::string fonts = dir + "/fonts.json";
    if (fs::exists(fonts, ec) && !engine::load_fonts(fonts, error)) return false;
    const std::string rooms = dir + "/rooms";
    if (fs::is_directory(rooms, ec) && !engine::rooms().load_folder(rooms, error)) return false;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    options o;
    std::string error;
    if (!parse_args(argc, argv, o, error)) {
        std::fprintf(stderr, "redcape: %s\n", error.c_str());
        return 2;
    }
    if (o.help) {
        std::fputs(usage, stdout);
        return 0;
    }
    std::signal(SIGSEGV, on_crash);
    std::signal(SIGFPE, on_crash);
    std::signal(SIGABRT, on_crash);

    if (o.data_dir.empty()) {
        const char* env = std::getenv("REDCAPE_DATA_DIR");
        // An environment variable that is set but empty counts as unset, so the order is the
        // switch, then a non-empty variable, then the built-in default. The assets folder below
        // follows the same order.
        o.data_dir = env && *env ? env : REDCAPE_DEFAULT_DATA_DIR;
    }
    if (!o.save_dir.empty()) engine::set_save_dir(o.save_dir);
    if (o.assets_dir.empty()) {
        const char* env = std::getenv("REDCAPE_ASSETS_DIR");
        o.assets_dir = env && *env ? env : REDCAPE_DEFAULT_ASSETS_DIR;
    }
    engine::set_generated_dir(o.assets_dir);
    if (!load_data(o.data_dir, error)) {
        std::fprintf(stderr, "redcape: %s\n", error.c_str());
        return 1;
    }
    engine::input_script script;
    if (!o.input.empty()) {
        auto text = engine::read_file(o.input);
        if (!text) {
            std::fprintf(stderr, "redcape: %s: cannot read the input script\n", o.input.c_str());
            return 1;
        }
        if (!script.parse(*text, o.input, error)) {
            std::fprintf(stderr, "redcape: %s\n", error.c_str());
            return 1;
        }
    }
    // Seeding comes before boot, so any random numbers drawn there already follow the seed.
    if (o.has_seed) {
        engine::random_set_seed(o.seed);
        engine::random_set_replayable(true);
    }

    // Declared before the runtime, as the script is: locals are destroyed in reverse order, so
    // both outlive the runtime that is given raw pointers to them.
    std::unique_ptr<engine::platform> platform;
    // A screenshot needs a real renderer even without a window: --headless alone takes the plain
    // headless platform, while --headless with --screenshot takes the SDL one, offscreen.
    const bool need_pictures = !o.headless || !o.screenshot.empty();
    if (need_pictures) {
#ifdef REDCAPE_HAVE_SDL
        engine::sdl_options so;
        so.windowed = o.windowed || o.headless;
        so.offscreen = o.headless;
        so.data_dir = o.data_dir;
        platform = engine::make_sdl_platform(so, error);
        if (!platform) {
            std::fprintf(stderr, "redcape: %s\n", error.c_str());
            return 1;
        }
#else
        std::fprintf(stderr, "redcape: built without the desktop backend: only --headless runs without --screenshot\n");
        return 1;
#endif
    } else {
        platform = std::make_unique<engine::headless_platform>();
    }

    engine::runtime r;
    r.set_platform(platform.get());
    r.set_input_script(&script);
    game::boot_options bo;
    bo.room = o.room;
    bo.data_dir = o.data_dir;
    bo.windowed = o.windowed || o.headless;
    if (!game::boot(r, bo, error)) {
        std::fprintf(stderr, "redcape: %s\n", error.c_str());
        return 1;
    }
    if (o.headless) {
        // The window's quit flag can end the run before the count is reached. With --frames 0 no
        // frame runs, yet a requested dump or screenshot is still attempted below.
        for (long f = 0; f < o.frames && !engine::window().quit; ++f) r.frame();
    } else {
        while (!engine::window().quit) {
            r.frame();
            // Only play is paced; a headless run goes from frame to frame without waiting.
            platform->wait_frame();
        }
    }
    // A failed dump is recorded rather than returned at once, so the screenshot is still tried;
    // either failure makes the exit status 1.
    int status = 0;
    if (!o.dump_state.empty()) {
        if (!engine::write_file_atomic(o.dump_state, engine::dump_state(r))) {
            std::fprintf(stderr, "redcape: %s: cannot write the state dump\n", o.dump_state.c_str());
            status = 1;
        }
    }
    if (!o.screenshot.empty() && !platform->screenshot(o.screenshot, error)) {
        std::fprintf(stderr, "redcape: %s: %s\n", o.screenshot.c_str(), error.c_str());
        status = 1;
    }
    return status;
}
