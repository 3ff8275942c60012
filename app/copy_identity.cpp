// Copy numbers: the first free public port name "Orvane_<n>.port" is found
// and taken while task switching is forbidden, so two copies starting at
// once never share a number.
#include "app/copy_identity.h"

#include <cstdio>
#include <cstring>

#include "app/app_services.h"
#include "platform/exec/semaphores.h"
#include "support/catalog.h"
#include "support/requesters.h"

char ProgramName[128] = "";
char RequesterTitle[100] = "Orvane";
workbench::WBStartup* wbmsg = nullptr;
workbench::WBArg* wbarg = nullptr;
exec::Task* ThisProcess = nullptr;
exec::Task* ThisTask = nullptr;
LONG PortNumber = 1;
char PortBuffer[50] = "";
exec::MsgPort* port = nullptr;
char PubScreenID[140] = "";
char AppIconName[128] = "";
char ARexxPortBuffer[50] = "";

namespace {

// The loop in TakeCopyNumber looks up what PortBuffer holds, so this must run after each change of
// PortNumber; number 7 gives "Orvane_7.port".
void BuildPortName() {
    std::snprintf(PortBuffer, sizeof PortBuffer, "Orvane_%lu.port", static_cast<unsigned long>(PortNumber));
}

// Needs PortBuffer already built: cutting the five characters of ".port" from "Orvane_12.port"
// (14) keeps 9, "Orvane_12", for screen and AppIcon, while ARexx gets "ORVANE.12".
void DeriveNames() {
    size_t keep = std::strlen(PortBuffer) - std::strlen(".port");
    std::snprintf(PubScreenID, sizeof PubScreenID, "%.*s", static_cast<int>(keep), PortBuffer);
    std::snprintf(AppIconName, sizeof AppIconName, "%.*s", static_cast<int>(sizeof AppIconName - 1), PubScreenID);
    std::snprintf(ARexxPortBuffer, sizeof ARexxPortBuffer, "ORVANE.%lu", static_cast<unsigned long>(PortNumber));
}

}  // namespace

CopyNumber TakeCopyNumber() {
    exec::Forbid();
    PortNumber = 1;
    BuildPortName();
    while (exec::FindPort(PortBuffer)) {
        // The number is raised before the test, so with all 50 taken it reaches 51 and leaves;
        // this exit needs its own Permit.
        if (++PortNumber > LONG(MAX_COPIES)) {
            exec::Permit();
            return CopyNumber::AllTaken;
        }
        BuildPortName();
    }
    port = exec::CreateMsgPort();
    if (port) {
        // PortBuffer must not change while the port is public, or the port would change its name
        // in the system list.
        port->mp_Node.ln_Name = PortBuffer;  // the port refers to the buffer
        exec::AddPort(port);
    }
    exec::Permit();
    // Tested only after Permit, because the requester waits for the user.
    if (!port) {
        Vek_EasyRequest(nullptr, nullptr, RequesterTitle, 3, 0, Vek_LocaleString(2), Vek_LocaleString(31), "Orvane",
                        static_cast<unsigned long>(PortNumber));
        return CopyNumber::PortFailed;
    }
    DeriveNames();
    return CopyNumber::Taken;
}

// The port leaves the public list before its memory is freed, and the null pointer makes a second
// call do nothing.
void FreePublicPort() {
    if (!port) return;
    exec::RemPort(port);
    exec::DeleteMsgPort(port);
    port = nullptr;
}
