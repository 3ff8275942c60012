#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/icon/icon.h"
#include "platform/workbench/control.h"
#include "platform/workbench/desktop.h"
#include "platform/workbench/launch_internal.h"

namespace workbench {

namespace {

constexpr LONG kNameSize = 1100;  // a 1024-byte path and room for its cut rules

std::string nameFromLock(BPTR lock) {
    char buf[kNameSize];
    return dos::NameFromLock(lock, buf, sizeof buf) ? buf : "";
}

std::string joined(const std::string& dir, CONST_STRPTR name) {
    char buf[kNameSize];
    std::snprintf(buf, sizeof buf, "%s", dir.c_str());
    return dos::AddPart(buf, name, sizeof buf) ? buf : "";
}

// The program's current directory on the host; empty to keep the process's.
std::string currentDirHost() {
    std::string amiga = nameFromLock(dos::GetCurrentDir()), host;
    if (!amiga.empty() && dos::AmigaToHostPath(amiga.c_str(), host)) return host;
    return "";
}

// The WBOPENA_ entries as program arguments; the first drawer becomes cwd.
BOOL collectArgs(const utility::TagItem* tags, std::vector<std::string>& args, std::string& cwd) {
    std::string dir, hostDir;
    bool dirUnused = false;
    const utility::TagItem* state = tags;
    while (const utility::TagItem* t = utility::NextTagItem(&state)) {
        if (t->ti_Tag == WBOPENA_ArgLock) {
            if (dirUnused) args.push_back(hostDir);
            dir = nameFromLock(static_cast<BPTR>(t->ti_Data));
            if (dir.empty() || !dos::AmigaToHostPath(dir.c_str(), hostDir)) return FALSE;
            if (cwd.empty()) cwd = hostDir;
            dirUnused = true;
        } else if (t->ti_Tag == WBOPENA_ArgName && t->ti_Data) {
            auto* text = reinterpret_cast<CONST_STRPTR>(t->ti_Data);
            std::string amiga = dir.empty() ? text : joined(dir, text), host;
            if (amiga.empty()) {
                dos::SetIoErr(dos::ERROR_LINE_TOO_LONG);  // drawer and name together are too long a path
                return FALSE;
            }
            LONG saved = dos::IoErr();
            if (dos::AmigaToHostPath(amiga.c_str(), host)) args.push_back(host);
            else args.push_back(text), dos::SetIoErr(saved);  // not a name: a text for the program
            dirUnused = false;
        }
    }
    if (dirUnused) args.push_back(hostDir);
    return TRUE;
}

// A tool's host program: an Amiga name of an executable, else a command
// the host command table knows.
bool toolProgram(CONST_STRPTR tool, std::string& host) {
    LONG saved = dos::IoErr();
    if (dos::AmigaToHostPath(tool, host) && ::access(host.c_str(), X_OK) == 0) {
        struct stat st;
        if (::stat(host.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return true;
    }
    dos::SetIoErr(saved);
    dos::ResolvedCommand cmd;
    if (!dos::ResolveCommand(tool, cmd)) return false;
    host = cmd.hostProgram;
    return true;
}

std::vector<std::string> withFront(std::vector<std::string> front, const std::vector<std::string>& rest) {
    front.insert(front.end(), rest.begin(), rest.end());
    return front;
}

// A project through its icon: its default tool with the project first.
// -1 when the icon names no tool.
LONG openProject(CONST_STRPTR name, const std::string& hostProject, const std::vector<std::string>& args,
                 const std::string& cwd) {
    icon::DiskObject* dob = icon::GetDiskObject(name);
    if (!dob) return -1;
    std::string tool = dob->do_Type == icon::WBPROJECT && dob->do_DefaultTool ? dob->do_DefaultTool : "";
    icon::FreeDiskObject(dob);
    if (tool.empty()) return -1;
    std::string program;
    if (!toolProgram(tool.c_str(), program)) return FALSE;
    return detail::RunWBRun(withFront({program, hostProject}, args), cwd);
}

BOOL openDrawer(CONST_STRPTR name, const std::string& host, const std::string& cwd) {
    BPTR lock = dos::Lock(name, dos::SHARED_LOCK);
    std::string full = lock ? nameFromLock(lock) : "";
    dos::UnLock(lock);
    if (full.empty()) return FALSE;
    if (!detail::RunWBRun({host}, cwd)) return FALSE;
    if (full.find_first_of("\r\n") != std::string::npos) return TRUE;  // shown, but no line can hold it
    return ChangeDesktopState([&](DesktopState& s) -> BOOL {
        for (const std::string& w : s.windows)
            if (w == full) return TRUE;
        s.windows.push_back(full);
        return TRUE;
    });
}

BOOL openExisting(CONST_STRPTR name, const std::string& host, const std::vector<std::string>& args,
                  const std::string& cwd) {
    struct stat st;
    if (::stat(host.c_str(), &st) != 0) return dos::SetIoErrFromErrno(errno), FALSE;
    if (S_ISDIR(st.st_mode)) return openDrawer(name, host, cwd);
    if (S_ISREG(st.st_mode) && ::access(host.c_str(), X_OK) == 0)
        return detail::RunWBRun(withFront({host}, args), cwd);
    LONG r = openProject(name, host, args, cwd);
    if (r >= 0) return r;
    if (!args.empty()) {
        dos::SetIoErr(dos::ERROR_OBJECT_WRONG_TYPE);  // only programs take arguments
        return FALSE;
    }
    return detail::RunWBRun({host}, cwd);
}

}  // namespace

BOOL OpenWorkbenchObjectA(CONST_STRPTR name, const utility::TagItem* tags) {
    if (!name || !*name) {
        dos::SetIoErr(dos::ERROR_REQUIRED_ARG_MISSING);
        return FALSE;
    }
    std::vector<std::string> args;
    std::string cwd;
    if (!collectArgs(tags, args, cwd)) return FALSE;
    if (cwd.empty()) cwd = currentDirHost();

    std::string host;
    if (dos::AmigaToHostPath(name, host)) return openExisting(name, host, args, cwd);
    LONG notFound = dos::IoErr();
    // An icon without an object of its own stands for the project it names.
    std::string dirHost, dir(name, dos::PathPart(name) - name);
    if (dos::AmigaToHostPath(dir.empty() ? "" : dir.c_str(), dirHost)) {
        LONG r = openProject(name, dirHost + "/" + dos::FilePart(name), args, cwd);
        if (r >= 0) return r;
    }
    // A command name, as a Shell would find it, or a system program the
    // host command table stands in for.
    std::string program;
    if (toolProgram(name, program))
        return detail::RunWBRun(withFront({program}, args), cwd);
    dos::SetIoErr(notFound);
    return FALSE;
}

BOOL OpenWorkbenchObject(CONST_STRPTR name, std::initializer_list<utility::TagArg> tags) {
    std::vector<utility::TagItem> list;
    for (const utility::TagArg& a : tags) list.push_back({a.tag, a.data});
    list.push_back({utility::TAG_END, 0});
    return OpenWorkbenchObjectA(name, list.data());
}

BOOL CloseWorkbenchObjectA(CONST_STRPTR name, const utility::TagItem*) {
    if (!name || !*name) {
        dos::SetIoErr(dos::ERROR_REQUIRED_ARG_MISSING);
        return FALSE;
    }
    std::string full = name;
    if (BPTR lock = dos::Lock(name, dos::SHARED_LOCK)) {
        full = nameFromLock(lock);
        dos::UnLock(lock);
    }
    return ChangeDesktopState([&](DesktopState& s) -> BOOL {
        std::erase(s.windows, full);
        return TRUE;
    });
}

BOOL CloseWorkbenchObject(CONST_STRPTR name, std::initializer_list<utility::TagArg> tags) {
    std::vector<utility::TagItem> list;
    for (const utility::TagArg& a : tags) list.push_back({a.tag, a.data});
    list.push_back({utility::TAG_END, 0});
    return CloseWorkbenchObjectA(name, list.data());
}

}  // namespace workbench
