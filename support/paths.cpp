/*
 * Takes path text apart and joins it by looking at ':', '/' and '.'. Results go into the caller's
 * buffers, which must have the full fixed sizes, since only Vek_GetDeviceRoot is told a size.
 * Vek_GetParent builds on Vek_SplitFilename, and Vek_LinkTargetPath on Vek_JoinFilename.
 */
#include "support/paths.h"

#include <cstring>

#include "platform/dos/paths.h"
#include "platform/utility/strings.h"
#include "support/bounded_copy.h"

void Vek_SplitFilename(CONST_STRPTR path, STRPTR drawer, STRPTR file) {
    drawer[0] = '\0';
    file[0] = '\0';
    CONST_STRPTR filePart = dos::FilePart(path);
    // Equal texts mean that there is no drawer: "readme" goes to file whole.
    if (utility::Stricmp(filePart, path) == 0) {
        BoundedCopy(file, path, VEK_NAME_SIZE);
        return;
    }
    // PathPart stops at the '/' before the last name but after a ':'. "Work:a/b" gives 6
    // characters, "Work:a"; "Work:b" gives 5, "Work:".
    size_t drawerLength = size_t(dos::PathPart(path) - path);
    BoundedCopyN(drawer, VEK_PATH_SIZE, path, drawerLength);
    BoundedCopy(file, filePart, VEK_NAME_SIZE);
}

BOOL Vek_JoinFilename(STRPTR destination, CONST_STRPTR drawer, CONST_STRPTR file) {
    BoundedCopy(destination, drawer, VEK_PATH_SIZE);
    return dos::AddPart(destination, file, VEK_PATH_SIZE);
}

BOOL Vek_LinkTargetPath(STRPTR destination, CONST_STRPTR drawer, CONST_STRPTR target) {
    if (!target) target = "";
    if (std::strchr(target, ':')) {
        BoundedCopy(destination, target, VEK_PATH_SIZE);
        return std::strlen(target) < VEK_PATH_SIZE;
    }
    return Vek_JoinFilename(destination, drawer, target);
}

BOOL Vek_IsDeviceRoot(CONST_STRPTR path) {
    size_t length = std::strlen(path);
    return length > 0 && path[length - 1] == ':' ? TRUE : FALSE;
}

BOOL Vek_GetDeviceRoot(CONST_STRPTR path, STRPTR destination, ULONG size) {
    if (size == 0) return FALSE;
    const char* colon = std::strchr(path, ':');
    if (!colon) {
        BoundedCopy(destination, path, size);
        return FALSE;
    }
    size_t rootLength = size_t(colon - path) + 1;
    // One byte is kept for the terminator: "Work:" has 5 characters and needs a size of at least
    // 6.
    if (rootLength > size - 1) {
        // A cut root would name another volume.
        destination[0] = '\0';
        return FALSE;
    }
    std::memcpy(destination, path, rootLength);
    destination[rootLength] = '\0';
    return TRUE;
}

BOOL Vek_RemoveDeviceRoot(CONST_STRPTR path, STRPTR destination) {
    destination[0] = '\0';
    const char* colon = std::strchr(path, ':');
    if (!colon || !colon[1]) return FALSE;
    BoundedCopy(destination, colon + 1, VEK_NAME_SIZE);
    return TRUE;
}

// The two buffers must differ, as Vek_SplitFilename empties destination before it reads path.
void Vek_GetParent(STRPTR path, STRPTR destination) {
    size_t length = std::strlen(path);
    // "Work:a/b/" becomes "Work:a/b" and so gives "Work:a"; with the '/' left on, the file part
    // would be empty and the result the same drawer again.
    if (length > 0 && path[length - 1] == '/') path[length - 1] = '\0';
    char file[VEK_NAME_SIZE];
    Vek_SplitFilename(path, destination, file);
}

BOOL Vek_IsInfoFile(CONST_STRPTR name) {
    const char* dot = std::strrchr(name, '.');
    return dot && utility::Stricmp(dot, ".info") == 0 ? TRUE : FALSE;
}

BOOL Vek_GetFileExtension(CONST_STRPTR name, STRPTR destination) {
    const char* dot = std::strrchr(name, '.');
    if (!dot) {
        destination[0] = '\0';
        return FALSE;
    }
    BoundedCopy(destination, dot, VEK_NAME_SIZE);
    return TRUE;
}

BOOL Vek_GetFileNoExtension(CONST_STRPTR name, STRPTR destination) {
    const char* dot = std::strrchr(name, '.');
    // "archive.tar.gz" gives "archive.tar"; a name that starts with its only dot gives an empty
    // text and still TRUE.
    BoundedCopyN(destination, VEK_NAME_SIZE, name, dot ? size_t(dot - name) : std::strlen(name));
    return dot ? TRUE : FALSE;
}
