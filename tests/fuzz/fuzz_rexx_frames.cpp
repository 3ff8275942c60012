// The frames another process sends to a public port, on any bytes: the
// listener's frame reader through a real connection, then the ARexx bodies
// of the frames that arrive, answered as the host answers them.
#include <poll.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/exec/exec.h"
#include "platform/exec/publicports.h"
#include "platform/rexx/rexx.h"

using namespace exec;

namespace {

std::string PrivatePortsDir() {
    static std::string dir = (std::filesystem::temp_directory_path() / "orvane-fuzz-ports-XXXXXX").string();
    if (!::mkdtemp(dir.data())) std::abort();
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    });
    ::setenv("ORVANE_PORTS_DIR", (dir + "/ports").c_str(), 1);
    return dir + "/ports";
}

MsgPort* OwnPort() {
    static char name[] = "FUZZ.1";
    MsgPort* port = CreateMsgPort();
    port->mp_Node.ln_Name = name;
    AddPort(port);
    return port;
}

// Answers what arrived as the ARexx host does: a body it cannot read fails.
void AnswerArrived(MsgPort* port) {
    while (Message* message = GetMsg(port)) {
        if (PortFrameMessage* frame = AsPortFrame(message)) {
            std::string command;
            bool wantResult = false;
            rexx::Answer answer;
            if (!rexx::DecodeCommand(frame->pfm_Body, command, wantResult)) answer.rc = 10;
            else if (wantResult) answer.result = command;
            frame->pfm_Reply = rexx::EncodeAnswer(answer);
            rexx::Answer again;
            if (!rexx::DecodeAnswer(frame->pfm_Reply, again) || again.rc != answer.rc) std::abort();
        }
        ReplyMsg(message);
    }
}

int Connect(const std::string& dir) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = dir + "/FUZZ.1.sock";
    if (path.size() >= sizeof address.sun_path) std::abort();
    path.copy(address.sun_path, path.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) std::abort();
    return fd;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string dir = PrivatePortsDir();
    static MsgPort* const port = OwnPort();
    std::string body(reinterpret_cast<const char*>(data), size);
    rexx::Answer answer;
    rexx::DecodeAnswer(body, answer);

    const int fd = Connect(dir);
    (void)::send(fd, data, size, MSG_NOSIGNAL);
    ::shutdown(fd, SHUT_WR);
    // Until the listener closes its end: it read every frame and was answered.
    const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (;;) {
        AnswerArrived(port);
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 5) > 0) {
            char reply[4096];
            if (::recv(fd, reply, sizeof reply, 0) <= 0) break;
        }
        if (std::chrono::steady_clock::now() > guard) std::abort();  // the listener never let go
    }
    ::close(fd);
    AnswerArrived(port);
    return 0;
}
