// Finding the other copies by their ARexx hosts and telling all of them at
// once. A copy that ends between the walk and the send is skipped: the
// quiet send looks its port up again.
#include <strings.h>

#include <cstdlib>

#include "app/app_services.h"
#include "app/copies.h"
#include "fileops/fileops_services.h"
#include "platform/exec/publicports.h"

namespace {

constexpr char kCopyMark[] = "ORVANE.";
constexpr size_t kExaminedName = 128;

bool IsCopyHost(const std::string& name) {
    const std::string examined = name.substr(0, kExaminedName);
    for (size_t at = 0; at + sizeof kCopyMark - 1 <= examined.size(); ++at)
        if (strncasecmp(examined.c_str() + at, kCopyMark, sizeof kCopyMark - 1) == 0) return true;
    return false;
}

void SendToOthers(CONST_STRPTR command) {
    for (const std::string& host : CopyHosts()) {
        const LONG number = CopyNumberOfPort(host);
        if (number && number != PortNumber) SendARexxMessage(host.c_str(), command, TRUE);
    }
}

}  // namespace

LONG CopyNumberOfPort(const std::string& portName) {
    if (!IsCopyHost(portName)) return 0;
    const std::string digits = portName.substr(portName.rfind('.') + 1);
    if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) return 0;
    return std::atol(digits.c_str());
}

std::vector<std::string> CopyHosts() {
    std::vector<std::string> hosts;
    for (const std::string& name : exec::PublicPortNames())
        if (IsCopyHost(name)) hosts.push_back(name);
    return hosts;
}

LONG HowManyPortsOpen() { return static_cast<LONG>(CopyHosts().size()); }

void PasteStatusAllWindows() { SendToOthers(ClipExists ? "PASTESTATUS CE=1" : "PASTESTATUS CE=0"); }
void ReloadPrefsAllWindows() { SendToOthers("LOADPREFS"); }
void LockAllWindows() { SendToOthers("LOCKGUI"); }
void UnlockAllWindows() { SendToOthers("UNLOCKGUI"); }
