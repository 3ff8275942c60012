/*
 * Keeps the full path of the preferences dictionary in use in one global buffer, and its bare name
 * in a small file between runs. At start-up the stored name is read, checked and joined to the
 * drawer; the default path takes over when that yields nothing that exists. A name the user picks
 * passes the same check, but is not stored until SaveWhichPrefs runs.
 */
#include "prefs/prefs_file.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/dos/files.h"
#include "support/bounded_copy.h"
#include "support/file_facts.h"
#include "support/paths.h"

char ProgramPrefsFile[256] = "";

namespace {

// The drawer's 13 characters, a slash, 127 of name and the final zero take 142 bytes, so an
// accepted name is not cut in the 256-byte buffer.
constexpr size_t kMaxNameLength = 127;

void SetToName(CONST_STRPTR fileName) {
    std::snprintf(ProgramPrefsFile, sizeof ProgramPrefsFile, "%s/%s", PREFS_DRAWER, fileName);
}

}  // namespace

// A name that leads out of the drawer, or names the drawer itself, could
// make a save overwrite any file the user can write.
BOOL IsBarePrefsFileName(CONST_STRPTR fileName) {
    if (!fileName || !*fileName) return FALSE;
    if (std::strlen(fileName) > kMaxNameLength) return FALSE;
    if (std::strpbrk(fileName, "/:")) return FALSE;
    if (std::strstr(fileName, "..")) return FALSE;
    for (const char* p = fileName; *p; ++p)
        if (static_cast<unsigned char>(*p) < 0x20) return FALSE;
    return TRUE;
}

BOOL SetProgramPrefsFile(CONST_STRPTR fileName) {
    if (!IsBarePrefsFileName(fileName)) {
        BoundedCopy(ProgramPrefsFile, PREFS_DEFAULT_FILE, sizeof ProgramPrefsFile);
        return FALSE;
    }
    SetToName(fileName);
    return TRUE;
}

void SaveWhichPrefs() {
    BPTR file = dos::Open(PREFS_WHICH_FILE, dos::MODE_NEWFILE);
    if (!file) return;
    char drawer[VEK_PATH_SIZE];
    char name[VEK_NAME_SIZE];
    Vek_SplitFilename(ProgramPrefsFile, drawer, name);
    dos::Write(file, name, LONG(std::strlen(name)));
    dos::Close(file);
}

void LoadWhichPrefs() {
    if (!Vek_IsFileOrDrawer(PREFS_WHICH_FILE)) return;
    BPTR file = dos::Open(PREFS_WHICH_FILE, dos::MODE_OLDFILE);
    if (!file) return;
    dos::FReadLineData line;
    while (dos::FReadLine(file, &line) > 0) {
        std::string name(line.frld_Line, line.frld_LineLength);
        // A line ended by CR LF would otherwise fail the control character test.
        if (!name.empty() && name.back() == '\r') name.pop_back();
        if (name.empty()) continue;
        // Only the first named line counts, valid or not.
        if (IsBarePrefsFileName(name.c_str())) SetToName(name.c_str());
        break;
    }
    dos::Close(file);
}

void ChooseProgramPrefsFile() {
    // LoadWhichPrefs leaves the buffer alone when it accepts no name, so a buffer still empty
    // afterwards means there was none.
    ProgramPrefsFile[0] = '\0';
    LoadWhichPrefs();
    if (!ProgramPrefsFile[0] || !Vek_IsFileOrDrawer(ProgramPrefsFile))
        BoundedCopy(ProgramPrefsFile, PREFS_DEFAULT_FILE, sizeof ProgramPrefsFile);
}
