/*
 * Builds the surroundings of a preferences test and takes them down again. SetUp works in order of
 * need: the temporary tree, the memory pool, the lists, the record, the file name and then the
 * registration that passes this name on; TearDown starts from the registration and ends with the
 * pool and the tree. The state is mostly global (Prefs, appID, ProgramPrefsFile and the list
 * pointers), so whatever a test changes there must be undone before the next one. The file helpers
 * work directly on the host directory that stands for ENVARC:Orvane, past the code under test. The
 * builders in po give their reference away, so a nested dictionary can be written as one
 * expression.
 */
#include "prefs_fixture.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/app_services.h"
#include "doubles/doubles.h"
#include "listing/global_lists.h"
#include "platform/application/application.h"
#include "platform/dos/dos.h"
#include "platform/intuition/scripted.h"
#include "prefs/prefs_file.h"
#include "prefs/prefs_record.h"
#include "support/memory.h"
#include "tests/common/private_system_tree.h"

namespace fs = std::filesystem;
using namespace application;

namespace {

// Holds the addresses of the global pointers, not the lists, so that SetUp can fill them and
// TearDown can clear them. A list added here is created, emptied and deleted with the others.
GenericList** const kLists[] = {&LocationsList,       &StartupTabsList,         &MasterBookmarksList,
                                &MasterFavoritesList, &ToolbarList,             &UserButtonsList,
                                &ShowComputerColumnsList, &ShowArchiveColumnsList, &ShowDetailsColumnsList,
                                &FTPSitesList};

}  // namespace

void PrefsTest::SetUp() {
    PrivateSystemTreePaths paths;
    MakePrivateSystemTree("prefs", paths);
    tmp_ = paths.tmp;
    envarc_ = paths.envarc;
    // A fatal assertion in the helper returns only from the helper. Without this check SetUp would
    // go on with paths that may be empty, and the next line could then create /Orvane at the root
    // of the host.
    if (HasFatalFailure()) return;
    fs::create_directories(envarc_ + "/Orvane");
    // Fixes locale and language for the test whatever the host has set; the last argument replaces
    // a value already present.
    setenv("ORVANE_LOCALE", "C", 1);
    setenv("ORVANE_LANGUAGES", "", 1);

    ASSERT_TRUE(Vek_MemorySetup(3720, 93000));
    for (GenericList** list : kLists) ASSERT_NE(*list = Vek_CreateGenericList(), nullptr);
    ASSERT_TRUE(DefaultPrefs());
    // Must come before Register, which hands this buffer to the library.
    std::snprintf(ProgramPrefsFile, sizeof ProgramPrefsFile, "%s", PREFS_DEFAULT_FILE);
    Register();
    // Reset after the registration, so that the call counts a test checks start from zero in its
    // body.
    doubles::Reset();
    intuition::ResetScriptedAnswers();
    intuition::EnableScriptedAnswers(true);
}

void PrefsTest::TearDown() {
    UnregisterApplication(appID);
    // Register unregisters any id that is not 0, so an old id left here would be given back a
    // second time in the next test.
    appID = 0;
    FreePrefs();
    for (GenericList** list : kLists) {
        Vek_DeleteGenericList(*list);
        *list = nullptr;
    }
    Vek_MemoryCleanup();
    intuition::ResetScriptedAnswers();
    unsetenv("ORVANE_LOCALE");
    unsetenv("ORVANE_LANGUAGES");
    std::error_code ec;
    // The form with an error code does not throw, so a tree that cannot be removed does not fail
    // the test.
    fs::remove_all(tmp_, ec);
}

void PrefsTest::Register() {
    if (appID) UnregisterApplication(appID);
    appID = RegisterApplication("Orvane", {{REGAPP_PrefsFileName, reinterpret_cast<IPTR>(ProgramPrefsFile)}});
    // A failure here returns only from Register; the calling test goes on unless it checks for it.
    ASSERT_NE(appID, 0u);
}

void PrefsTest::WriteHostFile(const std::string& name, const std::string& text) const {
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // when the next call reads it. Older content is replaced.
    std::ofstream(HostFile(name), std::ios::binary) << text;
}

// A missing file reads as empty text, the same as an empty file. HostFileExists tells the two
// apart.
std::string PrefsTest::ReadHostFile(const std::string& name) const {
    std::ifstream in(HostFile(name), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool PrefsTest::HostFileExists(const std::string& name) const { return fs::exists(HostFile(name)); }

std::vector<std::string> PrefsTest::DrawerEntries() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(envarc_ + "/Orvane")) names.push_back(e.path().filename());
    // Directory iteration has no fixed order; sorting makes the result the same on every host.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> PrefsTest::RequesterBodies() const {
    std::vector<std::string> bodies;
    for (const auto& r : intuition::RecordedRequests()) bodies.push_back(r.body);
    return bodies;
}

void PrefsTest::ClearLists() {
    // Only the entries go. The list objects stay, so the global pointers remain usable for a load
    // that follows.
    for (GenericList** list : kLists) Vek_ClearGenericList(*list);
}

namespace po {

PrefsObject* Num(LONG value) { return PrefsNumber(value); }
PrefsObject* Str(const char* text) { return PrefsString(text); }
PrefsObject* Bool(bool value) { return PrefsBool(value ? TRUE : FALSE); }

PrefsObject* Arr(std::initializer_list<PrefsObject*> items) {
    PrefsObject* array = PrefsArray();
    for (PrefsObject* item : items) {
        // The array has to hold a reference of its own, because the one handed in is released
        // right after. An item must not be used by the caller once it has been passed.
        ArrayAppendObject(array, item);
        PrefsRelease(item);
    }
    return array;
}

// The key comes before the object here, the other way round from DictSetObjectForKey. After the
// call obj may be reached only through the dictionary.
void Put(PrefsObject* dict, const char* key, PrefsObject* obj) {
    DictSetObjectForKey(dict, obj, key);
    PrefsRelease(obj);
}

}  // namespace po
