/*
 * Resolves names inside one save directory and does whole-file reads and atomic writes there, and
 * also locates asset files. The save and generated directories are process-wide values held in
 * function-local statics, which setters replace and every later path lookup reads. A plain name
 * goes through save_path, which yields an empty path for a bad one, and each operation turns that
 * into failure before touching the disk. Reads then go through read_file and writes through
 * write_file_atomic, so text saves and copies share the same checks and the same replace-by-rename
 * step.
 */
#include "engine/files.hpp"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace fs = std::filesystem;

namespace {

fs::path default_save_dir() {
    // XDG_DATA_HOME counts only when it is an absolute path; a relative one is ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / "redcape";
    // An empty variable counts as unset, as it does above; with neither usable, the fallback is
    // relative to the working directory.
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local" / "share" / "redcape";
    return fs::path("redcape-save");
}

fs::path& save_dir_storage() {
    // The environment is read once, on first use; later changes to it have no effect.
    static fs::path dir = default_save_dir();
    return dir;
}

std::optional<std::size_t> fail_writes_after;

// Loops until all bytes are out, since write may accept fewer than asked. With the test limit at
// 10 and 25 bytes to write, 10 reach the file and the result is false; a limit of 25 or more
// changes nothing.
bool write_all(int fd, std::string_view bytes) {
    std::size_t budget = bytes.size();
    bool cut_short = false;
    if (fail_writes_after && *fail_writes_after < bytes.size()) {
        budget = *fail_writes_after;
        cut_short = true;
    }
    const char* p = bytes.data();
    while (budget > 0) {
        const ssize_t n = ::write(fd, p, budget);
        if (n < 0) {
            // A signal interrupted the call before anything was written, so the same bytes are
            // tried again.
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        budget -= static_cast<std::size_t>(n);
    }
    return !cut_short;
}

// A renamed file is only durable once its directory entry is; failure here is not fatal.
void sync_directory(const fs::path& dir) {
    // A bare file name has an empty parent path, which stands for the current directory.
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

void set_save_dir(const fs::path& dir) { save_dir_storage() = dir; }

const fs::path& save_dir() { return save_dir_storage(); }

namespace {
fs::path& generated_dir_storage() {
    static fs::path dir;
    return dir;
}
}  // namespace

void set_generated_dir(const fs::path& dir) { generated_dir_storage() = dir; }

const fs::path& generated_dir() { return generated_dir_storage(); }

fs::path asset_file(const std::string& own_file, const fs::path& data_dir, std::string_view kind,
                    const std::string& generated_name) {
    // A row's own file is returned without checking that it exists; only the generated one is
    // checked.
    if (!own_file.empty()) {
        const fs::path own(own_file);
        return own.is_relative() ? data_dir / own : own;
    }
    if (generated_dir().empty()) return {};
    fs::path made = generated_dir() / fs::path(std::string(kind)) / generated_name;
    std::error_code ec;
    return fs::is_regular_file(made, ec) ? made : fs::path{};
}

fs::path save_path(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return {};
    for (const char c : name)
        if (c == '/' || c == '\\' || c == '\0') return {};
    return save_dir() / fs::path(std::string(name));
}

bool file_exists(std::string_view name) {
    const fs::path p = save_path(name);
    if (p.empty()) return false;
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

bool file_delete(std::string_view name) {
    const fs::path p = save_path(name);
    if (p.empty()) return false;
    std::error_code ec;
    // The error is ignored because the check below decides: a file that was never there counts as
    // deleted. symlink_status looks at the link itself, so a dangling link still counts as
    // present.
    fs::remove(p, ec);
    return !fs::exists(fs::symlink_status(p, ec));
}

bool file_copy(std::string_view from, std::string_view to) {
    const fs::path src = save_path(from), dst = save_path(to);
    if (src.empty() || dst.empty()) return false;
    // The source is held whole in memory before the target is replaced, so both names may be the
    // same.
    const auto bytes = read_file(src);
    return bytes && write_file_atomic(dst, *bytes);
}

std::optional<std::string> read_text_zero(std::string_view name) {
    const fs::path p = save_path(name);
    if (p.empty()) return std::nullopt;
    auto bytes = read_file(p);
    if (!bytes) return std::nullopt;
    if (const auto zero = bytes->find('\0'); zero != std::string::npos) bytes->resize(zero);
    return bytes;
}

bool write_text_zero(std::string_view name, std::string_view text) {
    const fs::path p = save_path(name);
    if (p.empty()) return false;
    std::string bytes(text);
    bytes.push_back('\0');
    return write_file_atomic(p, bytes);
}

std::optional<std::string> read_file(const fs::path& path) {
    if (path.empty()) return std::nullopt;
    std::error_code ec;
    // Opening a directory for reading can succeed on POSIX, so anything but a regular file is
    // turned away first.
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return std::nullopt;
    std::string out;
    char buf[64 * 1024];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    // A short read means either end of file or an error, and this must be asked before the stream
    // is closed.
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) return std::nullopt;
    return out;
}

bool write_file_atomic(const fs::path& path, std::string_view bytes) {
    if (path.empty() || !path.has_filename()) return false;
    const fs::path dir = path.parent_path();
    std::error_code ec;
    // A failure here is not checked, as the open below then fails too.
    if (!dir.empty()) fs::create_directories(dir, ec);

    fs::path tmp = path;
    // The temporary name shares the target's directory because rename cannot cross file systems;
    // the process id keeps two processes off the same temporary file.
    tmp += ".tmp-" + std::to_string(::getpid());
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    // Data must be on disk before the rename, or a crash could leave the new name on incomplete
    // contents.
    bool ok = write_all(fd, bytes) && ::fsync(fd) == 0;
    // The close comes first in the expression so that the descriptor is released even after a
    // failed write.
    ok = (::close(fd) == 0) && ok;
    if (ok) ok = ::rename(tmp.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(tmp.c_str());
        return false;
    }
    sync_directory(dir);
    return true;
}

void debug_fail_writes_after(std::optional<std::size_t> bytes) { fail_writes_after = bytes; }

}  // namespace engine
