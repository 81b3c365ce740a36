// Synthesises every sound of the manifest into <out>/<name>.wav, to its length, and writes
// <out>/index.txt last, so the index stands for a complete folder. Sounds whose row names a file
// of their own are left to that file. Files of sounds no longer in the manifest are removed.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio.hpp"
#include "engine/files.hpp"
#include "sound/recipes.hpp"
#include "sound/wav.hpp"

namespace fs = std::filesystem;

namespace {

// An effect, and any value outside the three cases, leaves the switch and reaches the final
// return. Without a default label, a compiler that checks enum switches can point out a kind added
// later.
sound::kind kind_of(engine::sound_kind k) {
    switch (k) {
        case engine::sound_kind::music: return sound::kind::music;
        case engine::sound_kind::ambience: return sound::kind::ambience;
        case engine::sound_kind::effect: break;
    }
    return sound::kind::effect;
}

// Exit code 2 marks a bad command line, while failures during the run exit with 1; returning the
// code lets main write `return usage()`.
int usage() {
    std::fputs("usage: redcape_sound_generator --manifest data/sounds.json --out DIR [--jobs N] [--only NAME]\n", stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string manifest_path, out_dir, only;
    // hardware_concurrency() may report 0 when the count is unknown, so the lower bound keeps one
    // job; 16 cores give 3. An explicit --jobs may go above 3, and text that atoi reads as 0
    // becomes 1.
    unsigned jobs = std::clamp(std::thread::hardware_concurrency(), 1u, 3u);
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Each option takes a value, so this one test covers every `argv[++i]` below: a trailing
        // `--out` ends here before its name is looked at.
        if (i + 1 >= argc) return usage();
        if (a == "--manifest") manifest_path = argv[++i];
        else if (a == "--out") out_dir = argv[++i];
        else if (a == "--only") only = argv[++i];
        else if (a == "--jobs") jobs = static_cast<unsigned>(std::max(1, std::atoi(argv[++i])));
        else return usage();
    }
    if (manifest_path.empty() || out_dir.empty()) return usage();

    engine::sound_manifest manifest;
    std::string error;
    if (!manifest.load_file(manifest_path, error)) {
        std::fprintf(stderr, "redcape_sound_generator: %s\n", error.c_str());
        return 1;
    }
    std::error_code ec;
    fs::create_directories(out_dir, ec);
    if (ec) {
        std::fprintf(stderr, "redcape_sound_generator: %s: %s\n", out_dir.c_str(), ec.message().c_str());
        return 1;
    }

    std::vector<const engine::sound_info*> todo;
    for (const engine::sound_info& s : manifest.all())
        if (s.file.empty() && (only.empty() || s.name == only)) todo.push_back(&s);
    // An empty list is an error only with --only; a manifest with nothing to render carries on and
    // gets an index holding just its header line.
    if (!only.empty() && todo.empty()) {
        std::fprintf(stderr, "redcape_sound_generator: %s: no sound of that name without a file of its own\n",
                     only.c_str());
        return 1;
    }

    // The longest first: the threads then finish together instead of one rendering the last
    // long loop alone.
    std::vector<std::size_t> order(todo.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return todo[a]->length > todo[b]->length; });
    const auto started = std::chrono::steady_clock::now();
    struct result {
        std::size_t samples = 0, bytes = 0;
        int rate = 0;
        bool stood_in = false, written = false;
    };
    // Sized before any thread starts and never resized: each worker writes only the slots of the
    // indices it drew, so no lock is needed.
    std::vector<result> results(todo.size());
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        // The atomic increment hands each position to exactly one worker; a worker stops at its
        // first position past the end.
        for (std::size_t k; (k = next++) < todo.size();) {
            const std::size_t i = order[k];
            const engine::sound_info& s = *todo[i];
            const sound::rendered r = sound::render_sound(s.name, kind_of(s.kind), s.length);
            const std::string bytes = sound::wav_bytes(r.samples, r.rate);
            results[i] = {r.samples.size(), bytes.size(), r.rate, r.used == nullptr,
                          engine::write_file_atomic(fs::path(out_dir) / (s.name + ".wav"), bytes)};
        }
    };
    std::vector<std::thread> pool;
    // Counting starts at 1 because the main thread works too: 3 jobs and 2 sounds start one extra
    // thread, and an empty list starts none.
    for (unsigned t = 1; t < std::min<std::size_t>(jobs, todo.size()); ++t) pool.emplace_back(work);
    work();
    // The results may be read only after every join, which also makes the workers' plain writes
    // visible here.
    for (std::thread& t : pool) t.join();

    bool ok = true;
    std::size_t total = 0;
    std::string index = "# name rate samples: written by redcape_sound_generator from " + manifest_path + "\n";
    for (std::size_t i = 0; i < todo.size(); ++i) {
        const result& r = results[i];
        // A failed write is noted and the loop goes on, so one run reports every file that failed.
        if (!r.written) {
            std::fprintf(stderr, "redcape_sound_generator: %s/%s.wav: cannot write the file\n", out_dir.c_str(),
                         todo[i]->name.c_str());
            ok = false;
        }
        if (r.stood_in)
            std::fprintf(stderr, "redcape_sound_generator: %s: no recipe names this sound; a plain %s stands in\n",
                         todo[i]->name.c_str(), std::string(engine::sound_kind_name(todo[i]->kind)).c_str());
        total += r.bytes;
        index += todo[i]->name + " " + std::to_string(r.rate) + " " + std::to_string(r.samples) + "\n";
    }
    // Leaving here skips the cleanup and the index, so the lines gathered for failed sounds are
    // never written out.
    if (!ok) return 1;

    if (only.empty()) {
        std::set<std::string> keep;
        for (const engine::sound_info* s : todo) keep.insert(s->name + ".wav");
        std::vector<fs::path> stale;   // gathered first: the folder is not changed while it is read
        for (const fs::directory_entry& e : fs::directory_iterator(out_dir, ec))
            if (e.path().extension() == ".wav" && !keep.count(e.path().filename().string())) stale.push_back(e.path());
        for (const fs::path& p : stale) fs::remove(p, ec);
        if (!engine::write_file_atomic(fs::path(out_dir) / "index.txt", index)) {
            std::fprintf(stderr, "redcape_sound_generator: %s/index.txt: cannot write the file\n", out_dir.c_str());
            return 1;
        }
    }
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("redcape_sound_generator: %zu sounds, %.1f MB, in %.2f s\n", todo.size(), total / 1e6, secs);
    return 0;
}
