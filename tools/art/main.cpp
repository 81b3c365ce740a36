// Draws every sprite of the manifest into <out>/art/<name>.png, a strip of its frames.
// Run by the build; see tools/CMakeLists.txt. --only and --art-dir serve the tests' reference
// pictures: tests/fixtures/art/README.md says how to remake them.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "catalogue.hpp"
#include "engine/files.hpp"
#include "engine/sprites.hpp"
#include "png_io.hpp"
#include "text.hpp"

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: redcape_art_generator --sprites FILE (--out DIR | --art-dir DIR) [--only a,b,...] [--jobs N] [--list]\n"
                 "                             [--fonts DIR]\n"
                 "  --out DIR      writes DIR/art/<sprite>.png and DIR/art/.stamp\n"
                 "  --art-dir DIR  writes DIR/<sprite>.png\n"
                 "  --only LIST    draws only the named sprites\n"
                 "  --list         prints what each sprite is drawn as and draws nothing\n"
                 "  --sheet FILE   also writes one picture of all drawn strips, enlarged, to look at\n"
                 "  --scale N      the sheet's enlargement (3)\n"
                 "  --fonts DIR    the folder of the DejaVu faces (/usr/share/fonts/truetype/dejavu)\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string sprites_path, out_dir, art_dir;
    std::set<std::string> only;
    unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
    bool list = false;
    std::string sheet_path;
    int scale = 3;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--sprites") sprites_path = value();
        else if (a == "--out") out_dir = value();
        else if (a == "--art-dir") art_dir = value();
        else if (a == "--jobs") jobs = static_cast<unsigned>(std::max(1, std::atoi(value().c_str())));
        else if (a == "--list") list = true;
        else if (a == "--sheet") sheet_path = value();
        else if (a == "--scale") scale = std::max(1, std::atoi(value().c_str()));
        else if (a == "--fonts") art::set_font_dir(value());
        else if (a == "--only") {
            std::stringstream ss(value());
            for (std::string n; std::getline(ss, n, ',');)
                if (!n.empty()) only.insert(n);
        } else {
            std::fprintf(stderr, "redcape_art_generator: unknown switch %s\n", a.c_str());
            return usage();
        }
    }
    if (sprites_path.empty() || (out_dir.empty() && art_dir.empty() && !list)) return usage();

    engine::sprite_manifest manifest;
    std::string error;
    if (!manifest.load_file(sprites_path, error)) {
        std::fprintf(stderr, "redcape_art_generator: %s\n", error.c_str());
        return 1;
    }
    std::vector<const engine::sprite_info*> todo;
    for (const engine::sprite_info& s : manifest.all())
        if (only.empty() || only.count(s.name)) todo.push_back(&s);
    for (const std::string& n : only)
        if (manifest.find(n) == engine::no_sprite) {
            std::fprintf(stderr, "redcape_art_generator: %s: no sprite %s\n", sprites_path.c_str(), n.c_str());
            return 1;
        }

    if (list) {
        for (const engine::sprite_info* s : todo) std::printf("%s\t%s\n", s->name.c_str(), art::source_name(art::plan_for(*s).what));
        return 0;
    }

    // The area titles and banners are words: without the faces they would be drawn blank.
    if (!art::faces_ready(error)) {
        std::fprintf(stderr, "redcape_art_generator: a face cannot be opened: %s\n", error.c_str());
        return 1;
    }

    const std::filesystem::path dir = art_dir.empty() ? std::filesystem::path(out_dir) / "art" : std::filesystem::path(art_dir);
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "redcape_art_generator: %s: %s\n", dir.string().c_str(), ec.message().c_str());
        return 1;
    }

    const auto start = std::chrono::steady_clock::now();
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    std::mutex report;
    std::vector<std::string> stand_ins, written;
    std::vector<std::pair<std::size_t, art::canvas>> drawn;
    auto work = [&] {
        for (std::size_t i = next++; i < todo.size(); i = next++) {
            const engine::sprite_info& s = *todo[i];
            const art::sprite_plan plan = art::plan_for(s);
            if (plan.what == art::source::game || plan.what == art::source::painted) continue;
            const art::canvas strip = art::draw_strip(s, plan);
            std::string err;
            const std::string path = (dir / (s.name + ".png")).string();
            const bool ok = art::write_png(path, strip.width(), strip.height(), strip.rgba8(), err);
            std::lock_guard lock(report);
            if (!ok) {
                std::fprintf(stderr, "redcape_art_generator: %s\n", err.c_str());
                failed = true;
            }
            written.push_back(s.name + ".png");
            if (!sheet_path.empty()) drawn.emplace_back(i, strip);
            if (plan.what == art::source::unknown) stand_ins.push_back(s.name);
        }
    };
    std::vector<std::thread> pool;
    for (unsigned j = 1; j < jobs; ++j) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();
    if (const std::string text = art::first_text_failure(); !text.empty()) {
        std::fprintf(stderr, "redcape_art_generator: words could not be drawn: %s\n", text.c_str());
        failed = true;
    }
    if (failed) return 1;

    if (!stand_ins.empty()) {
        std::fprintf(stderr, "redcape_art_generator: no drawing of their own, drawn as grey stand-ins:");
        for (const std::string& n : stand_ins) std::fprintf(stderr, " %s", n.c_str());
        std::fprintf(stderr, "\n");
    }
    if (only.empty() && art_dir.empty()) {
        // Pictures of sprites no longer in the manifest would still be found by name: remove them.
        const std::set<std::string> keep(written.begin(), written.end());
        std::vector<std::filesystem::path> stale;   // gathered first: the folder is not changed while it is read
        for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
            const std::string file = e.path().filename().string();
            // A picture no sprite has, or what a cut-short run left half-written beside one.
            if ((e.path().extension() == ".png" && !keep.count(file)) || file.find(".png.tmp-") != std::string::npos) stale.push_back(e.path());
        }
        if (ec) {
            std::fprintf(stderr, "redcape_art_generator: %s: %s\n", dir.string().c_str(), ec.message().c_str());
            return 1;
        }
        for (const std::filesystem::path& p : stale)
            if (!std::filesystem::remove(p, ec) && ec) {
                std::fprintf(stderr, "redcape_art_generator: %s: cannot be removed: %s\n", p.string().c_str(), ec.message().c_str());
                return 1;
            }
        // Written last, so it stands for a complete folder.
        if (!engine::write_file_atomic(dir / ".stamp", std::to_string(written.size()) + " pictures\n")) {
            std::fprintf(stderr, "redcape_art_generator: %s: cannot be written\n", (dir / ".stamp").string().c_str());
            return 1;
        }
    }
    if (!sheet_path.empty() && !drawn.empty()) {
        std::sort(drawn.begin(), drawn.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        int w = 0, h = 0;
        for (const auto& d : drawn) {
            w = std::max(w, d.second.width() * scale);
            h += d.second.height() * scale + 4;
        }
        w = std::min(w, 4096);
        art::canvas sheet(w, h);
        int y = 0;
        for (const auto& d : drawn) {
            const art::canvas& c = d.second;
            for (int yy = 0; yy < c.height() * scale; ++yy)
                for (int xx = 0; xx < std::min(w, c.width() * scale); ++xx) {
                    const bool check = ((xx / 8) + (yy / 8)) % 2;
                    sheet.set(xx, y + yy, check ? art::rgb(70, 76, 84) : art::rgb(96, 102, 110));
                    sheet.blend(xx, y + yy, c.at(xx / scale, yy / scale), 1);
                }
            y += c.height() * scale + 4;
        }
        std::string err;
        if (!art::write_png(sheet_path, sheet.width(), sheet.height(), sheet.rgba8(), err)) {
            std::fprintf(stderr, "redcape_art_generator: %s\n", err.c_str());
            return 1;
        }
    }
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("redcape_art_generator: %zu pictures in %.2f s\n", written.size(), secs);
    return 0;
}
