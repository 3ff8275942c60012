// A private system tree for fuzzers that need Amiga names: made once in its
// own temporary drawer and removed when the fuzzer exits, so nothing a
// fuzzer writes is left behind or shared with another run.
#pragma once

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "common/private_tree_config.h"
#include "platform/dos/dos.h"

// The host path of the tree's home drawer (Home:); exits the fuzzer when the
// tree cannot be made.
inline const std::string& FuzzPrivateHome() {
    static const std::string home = [] {
        namespace fs = std::filesystem;
        static std::string top = (fs::temp_directory_path() / "orvane-fuzz-XXXXXX").string();
        if (!::mkdtemp(top.data())) std::abort();
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(top, ignored);
        });
        const dos::HostConfig config = PrivateTreeConfig(top);
        if (!dos::InitNamespace(config)) std::abort();
        return config.homeDir;
    }();
    return home;
}
