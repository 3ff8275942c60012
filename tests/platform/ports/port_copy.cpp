// A stand-in program copy for the tests: takes its number the way the
// program's entry does (Forbid, lowest free "Orvane_%lu.port", AddPort,
// Permit), prints it, then serves frames until told to quit or killed.
// Frames: "DUMP" answers every body received so far, one a line; "FDS"
// the number of descriptors it has open; "QUIT"
// ends; anything else is recorded (and answered "ok" when asked).
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/exec/exec.h"

using namespace exec;

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "--ports-dir") {
        std::printf("%s\n", PublicPortsDir().c_str());
        return 0;
    }
    char portName[50];
    ULONG number = 1;
    Forbid();
    std::snprintf(portName, sizeof portName, "Orvane_%lu.port", static_cast<unsigned long>(number));
    while (FindPort(portName)) {
        if (++number > 50) {
            Permit();
            return 0;
        }
        std::snprintf(portName, sizeof portName, "Orvane_%lu.port", static_cast<unsigned long>(number));
    }
    MsgPort* port = CreateMsgPort();
    port->mp_Node.ln_Name = portName;
    AddPort(port);
    Permit();
    std::printf("%lu\n", static_cast<unsigned long>(number));
    std::fflush(stdout);

    std::vector<std::string> received;
    for (bool running = true; running;) {
        Wait(1u << port->mp_SigBit);
        while (Message* m = GetMsg(port)) {
            PortFrameMessage* frame = AsPortFrame(m);
            if (!frame) continue;
            if (frame->pfm_Body == "QUIT") {
                running = false;
            } else if (frame->pfm_Body == "FDS") {
                std::error_code ec;
                size_t open = 0;
                for (auto it = std::filesystem::directory_iterator("/proc/self/fd", ec);
                     !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
                    ++open;
                frame->pfm_Reply = std::to_string(open);
            } else if (frame->pfm_Body == "DUMP") {
                for (const auto& r : received) frame->pfm_Reply += r + "\n";
            } else {
                received.push_back(frame->pfm_Body);
                frame->pfm_Reply = "ok";
            }
            ReplyMsg(m);
        }
    }
    RemPort(port);
    DeleteMsgPort(port);
    return 0;
}
