// A runtime directory of this test process alone, made anew and removed at
// exit: one named by the process number could hold the names of an earlier
// process of the same number.
#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace orv_test {

inline void UsePrivateRuntimeDir(const char* prefix) {
    static std::string* dir = nullptr;  // never destroyed: the removal at exit reads it
    std::string pattern = std::string("/tmp/") + prefix + "-XXXXXX";
    dir = new std::string(::mkdtemp(pattern.data()));
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(*dir, ignored);
    });
    ::setenv("ORVANE_RUNTIME_DIR", dir->c_str(), 1);
}

}  // namespace orv_test
