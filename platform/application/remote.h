// application.library messages from other processes: a registration's
// port is public as "APPLICATION/<name>/<pid>/<id>" (no "ORVANE." in it, so
// copy scans never count it), and a message crosses as one frame of kind
// FRAME_KIND_APPLICATION whose body is "<type>\n<text>".
#pragma once

#include <cstdlib>
#include <string>

#include "platform/exec/types.h"

namespace application {

constexpr ULONG FRAME_KIND_APPLICATION = 2;

inline std::string ApplicationPortPrefix(const std::string& name) { return "APPLICATION/" + name + "/"; }

// The words the AppMessage command takes for the message types.
struct ApplicationMsgWord {
    const char* word;
    ULONG type;
};
inline constexpr ApplicationMsgWord APPLICATION_MSG_WORDS[] = {
    {"quit", 100},      {"forcequit", 101},   {"hide", 102}, {"unhide", 103},  {"tofront", 104},
    {"openprefs", 200}, {"reloadprefs", 201}, {"new", 300},  {"opendoc", 301},
};

inline std::string EncodeApplicationMsg(ULONG type, const std::string& text) {
    return std::to_string(type) + "\n" + text;
}

inline bool DecodeApplicationMsg(const std::string& body, ULONG& type, std::string& text) {
    const size_t nl = body.find('\n');
    if (nl == 0 || nl == std::string::npos || nl > 10) return false;
    char* end = nullptr;
    const unsigned long value = std::strtoul(body.c_str(), &end, 10);
    if (end != body.c_str() + nl) return false;
    type = static_cast<ULONG>(value);
    text = body.substr(nl + 1);
    return true;
}

}  // namespace application
