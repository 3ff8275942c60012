/*
 * Classifies host objects for the desktop, by icon first and by file mode second, and tells which
 * names it does not show.
 */
#include <sys/stat.h>
#include <unistd.h>

#include "platform/dos/dos.h"
#include "platform/icon/icon.h"
#include "platform/workbench/objects_internal.h"

namespace workbench::detail {

UWORD ObjectType(const std::string& amigaName, const std::string& hostPath) {
    LONG saved = dos::IoErr();
    if (icon::DiskObject* dob = icon::GetDiskObject(amigaName.c_str())) {
        UWORD type = dob->do_Type;
        icon::FreeDiskObject(dob);
        return type;
    }
    // A missing icon is normal, so its error is not left for the caller to find.
    dos::SetIoErr(saved);
    struct stat st;
    // stat follows links: a link to a directory counts as a drawer, and a dangling one yields 0.
    if (::stat(hostPath.c_str(), &st) != 0) return 0;
    if (S_ISDIR(st.st_mode)) return icon::WBDRAWER;
    if (!S_ISREG(st.st_mode)) return 0;
    return ::access(hostPath.c_str(), X_OK) == 0 ? icon::WBTOOL : icon::WBPROJECT;
}

bool SkippedOnDesktop(const std::string& leaf) {
    if (leaf.empty() || leaf[0] == '.') return true;
    if (leaf.size() < 5) return false;
    std::string tail = leaf.substr(leaf.size() - 5);
    for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return tail == ".info";
}

}  // namespace workbench::detail
