// The preferences files of Load... and Save as... (prefs_file_choice.h).
#include "prefswindow/prefs_file_choice.h"

#include <strings.h>

#include <cstdio>
#include <string>

#include "prefs/prefs_file.h"
#include "support/bounded_copy.h"
#include "support/file_facts.h"
#include "support/paths.h"

// Turns a bare file name into a path in PREFS_DRAWER and makes the window title from the file in
// use. PrefsFileToLoad starts from the same path and also requires that the file exists.
bool PrefsFileOfChosenName(CONST_STRPTR name, STRPTR path, size_t size) {
    if (!IsBarePrefsFileName(name)) return false;
    const int length = std::snprintf(nullptr, 0, "%s/%s", PREFS_DRAWER, name);
    // The measured length leaves out the closing zero, hence >=: with a size of 256, 255
    // characters still fit.
    if (length < 0 || static_cast<size_t>(length) >= size) return false;
    std::snprintf(path, size, "%s/%s", PREFS_DRAWER, name);
    return true;
}

bool PrefsFileToLoad(CONST_STRPTR name, STRPTR path, size_t size) {
    // Built in a local buffer so that path stays untouched when the file does not exist.
    char candidate[256];
    if (!PrefsFileOfChosenName(name, candidate, sizeof candidate) || !Vek_FileExists(candidate)) return false;
    BoundedCopy(path, candidate, size);
    return true;
}

void PrefsWindowTitle(CONST_STRPTR programName, CONST_STRPTR prefsFile, STRPTR title, size_t size) {
    char drawer[VEK_PATH_SIZE], file[VEK_NAME_SIZE];
    Vek_SplitFilename(prefsFile ? prefsFile : "", drawer, file);
    if (strcasecmp(file, "Orvane.xml") == 0) {
        BoundedCopy(title, programName, size);
        return;
    }
    const std::string joined = std::string(programName) + " - " + file;
    BoundedCopy(title, joined.c_str(), size);  // cut on a character boundary
}
