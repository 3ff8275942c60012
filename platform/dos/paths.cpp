#include "platform/dos/paths.h"

#include <cstring>
#include <string>

#include "platform/dos/errors.h"

namespace dos {

STRPTR FilePart(CONST_STRPTR path) {
    if (!path) return nullptr;
    const char* part = path;
    for (const char* p = path; *p; ++p)
        if (*p == '/' || *p == ':') part = p + 1;
    return const_cast<STRPTR>(part);
}

STRPTR PathPart(CONST_STRPTR path) {
    if (!path) return nullptr;
    const char* end = FilePart(path);
    // Drop the one '/' that separates the file from its drawer, but keep a
    // slash that stands for a parent ("/x", "a//b") or follows a ':'.
    if (end > path && end[-1] == '/' && end - 1 > path && end[-2] != '/' && end[-2] != ':') --end;
    return const_cast<STRPTR>(end);
}

namespace {

// A plain name behind a drawer (no ':', no leading '/'), joined in place:
// a walk joins every entry of a tree, and most are plain names.
BOOL AppendPlainName(STRPTR dir, CONST_STRPTR file, ULONG size) {
    const size_t dirLength = std::strlen(dir);
    const size_t fileLength = std::strlen(file);
    const bool slash = dirLength > 0 && dir[dirLength - 1] != ':' && dir[dirLength - 1] != '/' && fileLength > 0;
    const size_t length = dirLength + (slash ? 1 : 0) + fileLength;
    if (length + 1 > size) {
        SetIoErr(ERROR_LINE_TOO_LONG);
        return FALSE;
    }
    std::memmove(dir + length - fileLength, file, fileLength);  // file may lie in dir
    if (slash) dir[dirLength] = '/';
    dir[length] = '\0';
    return TRUE;
}

}  // namespace

BOOL AddPart(STRPTR dir, CONST_STRPTR file, ULONG size) {
    if (!dir || !file) return FALSE;
    if (file[0] != '/' && !std::strchr(file, ':')) return AppendPlainName(dir, file, size);
    std::string result;
    if (std::strchr(file, ':')) {
        result = file;
    } else {
        result = dir;
        const char* f = file;
        while (*f == '/') {
            // Step to the parent when the path has a last component to drop.
            std::string trimmed = result;
            if (!trimmed.empty() && trimmed.back() == '/' && trimmed.size() > 1 &&
                trimmed[trimmed.size() - 2] != '/' && trimmed[trimmed.size() - 2] != ':')
                trimmed.pop_back();
            const char* fp = FilePart(trimmed.c_str());
            if (*fp) {
                trimmed.resize(static_cast<size_t>(PathPart(trimmed.c_str()) - trimmed.c_str()));
                result = trimmed;
                ++f;
                continue;
            }
            break;  // a root, an empty path or only parent slashes: keep them literal
        }
        if (!result.empty() && result.back() != ':' && result.back() != '/' && *f && *f != '/')
            result += '/';
        result += f;
    }
    if (result.size() + 1 > size) {
        SetIoErr(ERROR_LINE_TOO_LONG);
        return FALSE;
    }
    std::memcpy(dir, result.c_str(), result.size() + 1);
    return TRUE;
}

WORD SplitName(CONST_STRPTR name, UBYTE separator, STRPTR buf, WORD oldpos, LONG size) {
    if (!name || !buf || size <= 0 || oldpos < 0) return -1;
    size_t len = std::strlen(name);
    size_t pos = static_cast<size_t>(oldpos);
    if (pos > len) pos = len;
    size_t end = pos;
    while (end < len && static_cast<UBYTE>(name[end]) != separator) ++end;
    size_t n = end - pos;
    size_t room = static_cast<size_t>(size) - 1;
    if (n > room) {
        n = room;
        while (n > 0 && (static_cast<unsigned char>(name[pos + n]) & 0xC0) == 0x80) --n;
    }
    std::memcpy(buf, name + pos, n);
    buf[n] = '\0';
    if (end >= len) return -1;
    return static_cast<WORD>(end + 1);
}

}  // namespace dos
