// A namespace of its own in a temporary drawer, for the benchmarks that only
// need RAM: to put their files in.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/dos/namespace.h"

// The host drawer of RAM: in `ramHost`; FALSE when the namespace cannot be made.
inline bool StartRamBenchSystem(const std::string& tmp, std::string& ramHost) {
    dos::HostConfig config;
    for (const char* d : {"System", "skeleton", "home", "prog"}) std::filesystem::create_directories(tmp + "/" + d);
    std::ofstream(tmp + "/mountinfo").close();
    config.systemDir = tmp + "/System";
    config.skeletonDir = tmp + "/skeleton";
    config.runtimeDir = tmp + "/run";
    config.homeDir = tmp + "/home";
    config.progDir = tmp + "/prog";
    config.mountInfo = tmp + "/mountinfo";
    config.sysBlockDir = tmp + "/noblock";
    config.labelDir = tmp + "/nolabels";
    return dos::InitNamespace(config) && dos::AmigaToHostPath("RAM:", ramHost);
}
