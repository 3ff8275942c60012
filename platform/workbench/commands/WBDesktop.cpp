// WBDesktop: the desktop side of the leave-out and put-away scripts.
//   WBDesktop LEAVEOUT   puts the icon of the object on the desktop
//   WBDesktop PUTAWAY    takes it off again
// The object is named by the variables OVx_IconPath (its drawer) and
// OVx_IconName (its name) that the program sets before it runs the script;
// when both hold the same text, that text names the object itself (a
// drawer named without a drawer part). Reading them here keeps outside
// names out of every command line.
// Return codes: 0 done, 10 the object is not there (or not left out),
// 20 bad arguments or the desktop state could not be written.
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/dos/dos.h"
#include "platform/workbench/desktop.h"

namespace {

constexpr LONG kSize = 1100;

bool variable(const char* name, std::string& out) {
    char buf[kSize];
    if (dos::GetVar(name, buf, sizeof buf, dos::GVF_GLOBAL_ONLY) < 0) return false;
    out = buf;
    return true;
}

int fail(LONG code, int rc) {
    char text[200];
    dos::Fault(code, "WBDesktop", text, sizeof text);
    std::fprintf(stderr, "%s\n", text);
    return rc;
}

}  // namespace

int main(int argc, char** argv) {
    bool leaveOut = argc == 2 && strcasecmp(argv[1], "LEAVEOUT") == 0;
    bool putAway = argc == 2 && strcasecmp(argv[1], "PUTAWAY") == 0;
    if (!leaveOut && !putAway) {
        std::fputs("Usage: WBDesktop LEAVEOUT|PUTAWAY\n", stderr);
        return dos::RETURN_FAIL;
    }
    std::string drawer, name;
    if (!variable("OVx_IconPath", drawer) || !variable("OVx_IconName", name))
        return fail(dos::ERROR_REQUIRED_ARG_MISSING, dos::RETURN_FAIL);
    std::string object = drawer;
    if (name != drawer) {
        char buf[kSize];
        std::snprintf(buf, sizeof buf, "%s", drawer.c_str());
        if (!dos::AddPart(buf, name.c_str(), sizeof buf)) return fail(dos::ERROR_LINE_TOO_LONG, dos::RETURN_FAIL);
        object = buf;
    }
    if (leaveOut ? workbench::LeaveOut(object.c_str()) : workbench::PutAway(object.c_str())) return dos::RETURN_OK;
    LONG err = dos::IoErr();
    bool missing = err == dos::ERROR_OBJECT_NOT_FOUND || err == dos::ERROR_DIR_NOT_FOUND;
    return fail(err, missing ? dos::RETURN_ERROR : dos::RETURN_FAIL);
}
