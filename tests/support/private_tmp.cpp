// Every test program keeps its temporary files in a folder of its own, made at start-up under
// the temporary folder it was given and removed at exit: test programs run side by side (ctest
// in parallel, several checkouts on one machine) never share a save area or a fixture file.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

struct private_tmp {
    std::filesystem::path dir;
    private_tmp() {
        std::error_code ec;
        const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
        if (ec) return;
        dir = base / ("redcape-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir, ec);
        std::filesystem::create_directories(dir, ec);
        if (ec) return;
        ::setenv("TMPDIR", dir.c_str(), 1);
    }
    ~private_tmp() {
        std::error_code ec;
        if (!dir.empty()) std::filesystem::remove_all(dir, ec);
    }
};

const private_tmp tmp;

}  // namespace
