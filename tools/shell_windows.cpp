// Shell windows: one as Workbench opens it, and one whose current drawer is
// a given drawer with the Shell icon's window, stack and start-up script.
#include <string>

#include "app/app_services.h"
#include "platform/dos/dos.h"
#include "platform/icon/icon.h"
#include "platform/workbench/control.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "support/requesters.h"
#include "tools/shell_windows.h"
#include "tools/tools_services.h"
#include "window/window_services.h"

// These stay empty until GetShellTooltypes finds a value for them.
char ShellWindowArg[128] = "";
char ShellStackArg[10] = "";
char ShellFromArg[128] = "";

namespace {

constexpr ULONG kErrorImage = 3;
constexpr LONG MSG_CANNOT_EXECUTE = 724;
constexpr char kShell[] = "SYS:System/Shell", kCli[] = "SYS:System/CLI";

struct ShellToolType {
    CONST_STRPTR name;
    char* value;
    size_t size;
};
// Each row ties a tool type to its buffer and that buffer's size, so a stack text is cut to 9
// characters.
const ShellToolType kShellToolTypes[] = {
    {"WINDOW", ShellWindowArg, sizeof ShellWindowArg},
    {"STACK", ShellStackArg, sizeof ShellStackArg},
    {"FROM", ShellFromArg, sizeof ShellFromArg},
};

// A terminal that cannot be started is said, not passed over in silence.
void CheckStarted(BOOL started) {
    if (!started)
        Vek_EasyRequest(Objects[OID_WINDOW], nullptr, RequesterTitle, kErrorImage, 0, "%s", Vek_LocaleString(32),
                        Vek_LocaleString(MSG_CANNOT_EXECUTE));
}

}  // namespace

// A missing icon, or a tool type the icon lacks, leaves the old text in place. The values lie
// inside the icon, so they are copied before it is freed.
void GetShellTooltypes() {
    icon::DiskObject* shell = icon::GetDiskObject(kShell);
    if (!shell) return;
    for (const ShellToolType& t : kShellToolTypes)
        if (CONST_STRPTR value = icon::FindToolType(shell->do_ToolTypes, t.name)) BoundedCopy(t.value, value, t.size);
    icon::FreeDiskObject(shell);
}

void OpenNewShellWindow() { CheckStarted(workbench::OpenWorkbenchObject(kShell)); }

// A path that cannot be locked opens nothing. With only a stack of 8192 known, the arguments read
// "WINDOW= STACK=8192 FROM=".
void OpenNewShellWindowHere(CONST_STRPTR path) {
    BPTR drawer = dos::Lock(path, dos::SHARED_LOCK);
    if (!drawer) return;
    // The Shell is started while the given drawer is current. The previous drawer must be back
    // before the lock is released, as a current drawer's lock has to stay valid.
    const BPTR previous = dos::SetCurrentDir(drawer);
    const std::string arguments = std::string("WINDOW=") + ShellWindowArg + " STACK=" + ShellStackArg +
                                  " FROM=" + ShellFromArg;
    const BOOL started = workbench::OpenWorkbenchObject(kCli, {{workbench::WBOPENA_ArgName, arguments.c_str()}});
    dos::SetCurrentDir(previous);
    dos::UnLock(drawer);
    // The message waits until the program's own drawer is restored.
    CheckStarted(started);
}
