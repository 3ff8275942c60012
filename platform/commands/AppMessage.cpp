// AppMessage: sends an application message to running registered programs,
// as the desktop does.
//   AppMessage <application>[/<pid>] <message> [file]
// <application> is the registered name ("Orvane"): every registration of
// that name gets the message, or only the one of process <pid>. <message>
// is quit, forcequit, hide, unhide, tofront, openprefs, reloadprefs, new,
// opendoc (with the file) or a message number.
// Return codes: 0 sent, 10 bad arguments, 20 no such application running.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/application/remote.h"
#include "platform/exec/publicports.h"

namespace {

constexpr int kOk = 0, kError = 10, kFail = 20;

bool MessageType(const std::string& word, ULONG& type) {
    for (const auto& w : application::APPLICATION_MSG_WORDS) {
        if (strcasecmp(w.word, word.c_str()) == 0) {
            type = w.type;
            return true;
        }
    }
    char* end = nullptr;
    const unsigned long number = std::strtoul(word.c_str(), &end, 10);
    if (word.empty() || *end) return false;
    type = static_cast<ULONG>(number);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    ULONG type = 0;
    if (argc < 3 || argc > 4 || !MessageType(argv[2], type)) {
        std::fputs("Usage: AppMessage <application>[/<pid>] <message> [file]\n", stderr);
        return kError;
    }
    if (type == 301 && argc != 4) {
        std::fputs("AppMessage: opendoc needs a file\n", stderr);
        return kError;
    }
    // "Name/pid" names one process's registrations, "Name" all of them.
    const std::string target = argv[1];
    const size_t slash = target.find('/');
    const std::string prefix = slash == std::string::npos
                                   ? application::ApplicationPortPrefix(target)
                                   : application::ApplicationPortPrefix(target.substr(0, slash)) +
                                         target.substr(slash + 1) + "/";
    const std::string body = application::EncodeApplicationMsg(type, argc == 4 ? argv[3] : "");
    int sent = 0;
    for (const std::string& port : exec::PublicPortNames()) {
        if (port.compare(0, prefix.size(), prefix) != 0) continue;
        if (exec::SendPortFrame(port, application::FRAME_KIND_APPLICATION, body) == exec::PortSend::Delivered) ++sent;
    }
    if (sent == 0) {
        std::fprintf(stderr, "AppMessage: %s is not running\n", target.c_str());
        return kFail;
    }
    return kOk;
}
