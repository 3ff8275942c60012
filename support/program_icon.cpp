// Finding the program's own tool icon, for its AppIcon and tool types.
#include "app/app_services.h"
#include "platform/dos/locks.h"
#include "platform/icon/icon.h"
#include "support/images.h"

namespace {

// The icon of name in the current directory when it is a tool's; any
// other icon is freed so the search can go on.
icon::DiskObject* ToolIcon(CONST_STRPTR name) {
    if (!name || !*name) return nullptr;
    icon::DiskObject* dob = icon::GetDiskObject(name);
    if (dob && dob->do_Type != icon::WBTOOL) {
        icon::FreeDiskObject(dob);
        dob = nullptr;
    }
    return dob;
}

// The name of the icon the Workbench started us by; nullptr from a Shell.
CONST_STRPTR StartIconName() {
    if (!wbmsg || wbmsg->sm_NumArgs < 1 || !wbmsg->sm_ArgList) return nullptr;
    CONST_STRPTR name = wbmsg->sm_ArgList[0].wa_Name;
    return name && *name ? name : nullptr;
}

icon::DiskObject* StartIcon(CONST_STRPTR programName) {
    CONST_STRPTR name = StartIconName();
    if (!name) return nullptr;
    if (icon::DiskObject* dob = ToolIcon(name)) return dob;
    BPTR progDir = dos::Lock("PROGDIR:", dos::SHARED_LOCK);
    if (!progDir) return nullptr;
    BPTR old = dos::CurrentDir(progDir);
    icon::DiskObject* dob = ToolIcon(name);
    if (!dob) dob = ToolIcon(programName);
    dos::CurrentDir(old);
    dos::UnLock(progDir);
    return dob;
}

}  // namespace

icon::DiskObject* Vek_GetProgramIcon(CONST_STRPTR programName, CONST_STRPTR programDir) {
    if (icon::DiskObject* dob = StartIcon(programName)) return dob;
    if (icon::DiskObject* dob = ToolIcon(programName)) return dob;
    return ToolIcon(programDir);
}
