// Every test process gets a ports directory of its own, so that public
// ports of parallel tests, and of program copies the user runs, never meet.
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace {

const bool privatePorts = [] {
    if (std::getenv("ORVANE_PORTS_DIR")) return false;
    char tmpl[] = "/tmp/orv-test-ports-XXXXXX";
    if (!::mkdtemp(tmpl)) return false;
    static const std::string dir = tmpl;
    ::setenv("ORVANE_PORTS_DIR", dir.c_str(), 1);
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    });
    return true;
}();

}  // namespace
