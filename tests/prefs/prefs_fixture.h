// A private system for each test of the preferences store: a temporary
// tree with ENVARC:Orvane, the memory pool, the ten persisted lists, a
// defaulted record, the copy registered with the application library, and
// requesters answered from the script.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/application/prefsobjects.h"

class PrefsTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Host path of a file in ENVARC:Orvane/.
    std::string HostFile(const std::string& name) const { return envarc_ + "/Orvane/" + name; }
    void WriteHostFile(const std::string& name, const std::string& text) const;
    std::string ReadHostFile(const std::string& name) const;
    bool HostFileExists(const std::string& name) const;
    std::vector<std::string> DrawerEntries() const;

    // Registers the copy again for the current ProgramPrefsFile.
    void Register();
    // Bodies of the requesters shown since SetUp.
    std::vector<std::string> RequesterBodies() const;
    // Empties the ten lists.
    void ClearLists();

    std::string tmp_, envarc_;
};

// Building dictionaries in tests: each helper hands over its reference.
namespace po {
application::PrefsObject* Num(LONG value);
application::PrefsObject* Str(const char* text);
application::PrefsObject* Bool(bool value);
application::PrefsObject* Arr(std::initializer_list<application::PrefsObject*> items);
// Sets obj under key and releases it.
void Put(application::PrefsObject* dict, const char* key, application::PrefsObject* obj);
}  // namespace po
