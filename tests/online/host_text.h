// What a file named by an Amiga path holds on the host, "<missing>" when it
// is not there.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include "platform/dos/namespace.h"

inline std::string HostText(const char* amigaPath) {
    std::string host;
    if (!dos::AmigaToHostPath(amigaPath, host)) return "<missing>";
    std::ifstream in(host);
    if (!in) return "<missing>";
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
