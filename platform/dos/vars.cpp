/*
 * Stores, reads and deletes variables in two places: a map in memory keyed by the calling task,
 * and files below ENV:, with an optional second copy below ENVARC:. Names are checked before
 * either place is touched. GetVar looks in the task's map first and falls back to the file, while
 * SetVar and DeleteVar work on the map unless GVF_GLOBAL_ONLY is given. One mutex guards the maps
 * of all tasks and is not held during file access.
 */
#include "platform/dos/vars.h"

#include <cstring>
#include <map>
#include <mutex>
#include <string>

#include "platform/dos/errors.h"
#include "platform/dos/files.h"
#include "platform/dos/hostnames.h"
#include "platform/dos/internal.h"
#include "platform/dos/locks.h"
#include "platform/dos/objects.h"
#include "platform/dos/paths.h"
#include "platform/exec/exec.h"

namespace dos {

using namespace detail;

namespace {

struct LocalVars {
    std::mutex mutex;
    std::map<exec::Task*, std::map<std::string, std::string>> byTask;
};

// Allocated once and never destroyed, so code that runs during static destruction can still use
// it.
LocalVars& Locals() {
    static LocalVars* v = new LocalVars;
    return *v;
}

// The variable's name below ENV: ("ENV:a/b" and "a/b" are the same).
std::string Relative(const std::string& name) {
    if (name.size() >= 4 && NameEqualsNoCase(name.substr(0, 4), "ENV:")) return name.substr(4);
    return name;
}

// Only names inside ENV: count: an empty part or a leading '/' would climb
// out of it, as ".." would on the host.
bool ValidName(CONST_STRPTR name) {
    if (!name || !*name) return false;
    std::string rel = Relative(name);
    // The prefix is stripped only once, so "RAM:x" and "ENV:ENV:x" both fail here.
    if (rel.find(':') != std::string::npos) return false;
    size_t start = 0;
    for (;;) {
        size_t end = rel.find('/', start);
        std::string part = rel.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // "a//b", "a/" and a bare "ENV:" each yield an empty part.
        if (part.empty() || part == "." || part == "..") return false;
        if (end == std::string::npos) return true;
        start = end + 1;
    }
}

// Folds only ASCII A-Z, independent of the locale, so "Path" and "PATH" share one local entry.
std::string Key(const std::string& name) {
    std::string k;
    for (char c : name) k += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    return k;
}

bool ReadFile(const std::string& path, std::string& out) {
    BPTR fh = Open(path.c_str(), MODE_OLDFILE);
    if (!fh) return false;
    char buf[4096];
    LONG n;
    out.clear();
    while ((n = Read(fh, buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
    Close(fh);
    // Zero is the end of the file; a negative count is a read error, and out may then hold part of
    // the value.
    return n == 0;
}

// Writes a variable file, making the drawers of a name such as "a/b".
bool WriteFile(const std::string& root, const std::string& rel, const std::string& value) {
    size_t pos = 0;
    // For "a/b/c" this locks or creates "a", then "a/b"; the last part is left for Open.
    while ((pos = rel.find('/', pos)) != std::string::npos) {
        std::string dir = root + rel.substr(0, pos);
        BPTR lock = Lock(dir.c_str(), SHARED_LOCK);
        if (!lock) lock = CreateDir(dir.c_str());
        if (!lock) return false;
        UnLock(lock);
        ++pos;
    }
    std::string path = root + rel;
    BPTR fh = Open(path.c_str(), MODE_NEWFILE);
    if (!fh) return false;
    bool ok = Write(fh, value.data(), static_cast<LONG>(value.size())) == static_cast<LONG>(value.size());
    // Close comes first so that the handle is released even after a short write.
    return Close(fh) && ok;
}

}  // namespace

LONG GetVar(CONST_STRPTR name, STRPTR buffer, LONG size, ULONG flags) {
    if (!ValidName(name) || !buffer || size <= 0) return SetIoErr(ERROR_REQUIRED_ARG_MISSING), -1;
    std::string value;
    bool found = false;
    if (!(flags & GVF_GLOBAL_ONLY)) {
        LocalVars& lv = Locals();
        std::lock_guard guard(lv.mutex);
        auto& vars = lv.byTask[exec::FindTask(nullptr)];
        auto it = vars.find(Key(name));
        if (it != vars.end()) value = it->second, found = true;
    }
    if (!found && !(flags & GVF_LOCAL_ONLY)) found = ReadFile("ENV:" + Relative(name), value);
    if (!found) return SetIoErr(ERROR_OBJECT_NOT_FOUND), -1;
    if (!(flags & GVF_BINARY_VAR)) value = value.substr(0, value.find('\n'));
    // With size 5 and the value "abcdefg", room is 4: "abcd" and a NUL are stored, 4 is returned
    // and IoErr becomes 7.
    size_t room = static_cast<size_t>(size) - ((flags & GVF_DONT_NULL_TERM) ? 0 : 1);
    size_t n = std::min(value.size(), room);
    std::memcpy(buffer, value.data(), n);
    if (!(flags & GVF_DONT_NULL_TERM)) buffer[n] = '\0';
    SetIoErr(static_cast<LONG>(value.size()));  // the full length, as callers may ask
    return static_cast<LONG>(n);
}

BOOL SetVar(CONST_STRPTR name, CONST_STRPTR buffer, LONG size, ULONG flags) {
    if (!ValidName(name)) return Fail(ERROR_INVALID_COMPONENT_NAME);
    if (!buffer) return DeleteVar(name, flags);
    // A size of zero or more is taken as given, so the value may contain NUL bytes.
    std::string value(buffer, size < 0 ? std::strlen(buffer) : static_cast<size_t>(size));
    if (!(flags & GVF_GLOBAL_ONLY)) {
        LocalVars& lv = Locals();
        std::lock_guard guard(lv.mutex);
        lv.byTask[exec::FindTask(nullptr)][Key(name)] = value;
        return TRUE;
    }
    std::string rel = Relative(name);
    if (!WriteFile("ENV:", rel, value)) return FALSE;
    // When this second write fails, the ENV: file already written stays.
    if ((flags & GVF_SAVE_VAR) && !WriteFile("ENVARC:", rel, value)) return FALSE;
    SetIoErr(0);
    return TRUE;
}

BOOL DeleteVar(CONST_STRPTR name, ULONG flags) {
    if (!ValidName(name)) return Fail(ERROR_INVALID_COMPONENT_NAME);
    if (!(flags & GVF_GLOBAL_ONLY)) {
        LocalVars& lv = Locals();
        std::lock_guard guard(lv.mutex);
        // A local miss fails here without trying the file.
        return lv.byTask[exec::FindTask(nullptr)].erase(Key(name)) ? TRUE : Fail(ERROR_OBJECT_NOT_FOUND);
    }
    std::string rel = Relative(name);
    BOOL ok = DeleteFile(("ENV:" + rel).c_str());
    if (flags & GVF_SAVE_VAR) {
        BOOL archived = DeleteFile(("ENVARC:" + rel).c_str());
        // Removing either copy counts as success.
        ok = ok || archived;
    }
    return ok;
}

}  // namespace dos
