// A stand-in registered program: registers "Orvane" (no dock icon when
// started with "noicon"), prints its pid, then prints every application
// message as "<type> <text>" until quit (100).
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/application/application.h"
#include "platform/exec/exec.h"

using namespace application;

int main(int argc, char** argv) {
    const bool noIcon = argc > 1 && std::string(argv[1]) == "noicon";
    const ULONG appID = RegisterApplication("Orvane", {{REGAPP_NoIcon, noIcon}});
    if (!appID) return 20;
    exec::MsgPort* AppLibPort = nullptr;
    GetApplicationAttrs(appID, {{APPATTR_Port, IPTR(&AppLibPort)}});
    std::printf("%d %d\n", static_cast<int>(::getpid()), ApplicationHasDockIcon(appID) ? 1 : 0);
    std::fflush(stdout);
    for (bool done = false; !done;) {
        exec::Wait(1u << AppLibPort->mp_SigBit);
        while (auto* m = reinterpret_cast<ApplicationMsg*>(exec::GetMsg(AppLibPort))) {
            std::string line = std::to_string(m->type);
            if (m->type == APPLIBMT_OpenDoc) line += std::string(" ") + reinterpret_cast<ApplicationOpenPrintDocMsg*>(m)->fileName;
            std::printf("%s\n", line.c_str());
            std::fflush(stdout);
            done = m->type == APPLIBMT_Quit;
            exec::ReplyMsg(&m->msg);
        }
    }
    UnregisterApplication(appID);
    return 0;
}
