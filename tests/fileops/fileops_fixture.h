// The drawer tests' private machine for the file operations: the data
// volume ("data:", DH1:) holds the drawer Fix, and Home: lies on the system
// volume ("Root:", DH0:), so moves between them copy and delete. Helpers
// write and read host files.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fileops/clipboard.h"
#include "fileops/copy_item.h"
#include "fileops/fileops_globals.h"
#include "fileops/progress_window.h"
#include "listing/drawers/drawer_fixture.h"
#include "listing/list_release.h"
#include "listing/lookup.h"
#include "listing/records.h"
#include "platform/gadgets/listbrowser.h"
#include "platform/dos/dos.h"
#include "platform/dos/safe_replace.h"
#include "support/infodata_class.h"

class FileopsTree : public DrawerTest {
protected:
    void SetUp() override {
        DrawerTest::SetUp();
        ResetFileopsGlobals();
        ProgressCloseDelayMs = 0;
        CopyItemRead = &dos::Read;
        CopyItemSync = &dos::SyncFile;
        std::filesystem::create_directories(HomeHost("w"));
        if (!InfoDataClass) {
            ASSERT_TRUE(InfoData_Init());
        }
        ASSERT_TRUE(CCP_CreateClipboard());
        ClipExists = 0;
    }
    void TearDown() override {
        CopyItemRead = &dos::Read;
        CopyItemSync = &dos::SyncFile;
        ProgressWindowClose();
        CCP_EmptyClipboardList();
        FreeNavigationList();  // rows a test had rebuilt
        // Protected test files must not outlive the test.
        std::error_code ignored;
        for (auto& e : std::filesystem::recursive_directory_iterator(tmp_, ignored))
            if (!e.is_symlink())
                std::filesystem::permissions(e.path(), std::filesystem::perms::owner_all,
                                             std::filesystem::perm_options::add, ignored);
        DrawerTest::TearDown();
    }

    // Host paths: below data:Fix, and below Home:w.
    std::string Fix(const std::string& rel) const { return Host("Fix/" + rel); }
    std::string HomeHost(const std::string& rel) const { return root_ + "/home/user/" + rel; }

    static void Write(const std::string& host, const std::string& data) {
        std::filesystem::create_directories(std::filesystem::path(host).parent_path());
        std::ofstream(host, std::ios::binary) << data;
    }
    static std::string Read(const std::string& host) {
        std::ifstream in(host, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static bool Exists(const std::string& host) {
        std::error_code ignored;
        return std::filesystem::symlink_status(host, ignored).type() != std::filesystem::file_type::not_found;
    }
    // Names in a host drawer, sorted.
    static std::vector<std::string> Names(const std::string& host) {
        std::vector<std::string> names;
        for (auto& e : std::filesystem::directory_iterator(host)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Selects the rows of the named records of the shown list.
    void SelectRows(const std::vector<const char*>& names) {
        for (exec::Node* row : Rows()) {
            auto* record = reinterpret_cast<struct ContentNode*>(RowRecord(row));
            bool wanted = false;
            for (const char* name : names) wanted = wanted || std::string(record->cn_Name) == name;
            gadgets::SetListBrowserNodeAttrs(row, gadgets::LBNA_Selected, wanted ? TRUE : FALSE, utility::TAG_END);
        }
    }
    // The host file of the clipboard unit.
    static std::string UnitFile() {
        std::string host;
        dos::AmigaToHostPath("RAM:", host);
        return host + "/Clipboards/42";
    }
    static std::string Pattern(size_t size, unsigned seed = 1) {
        std::string s(size, '\0');
        unsigned x = seed;
        for (auto& c : s) c = static_cast<char>((x = x * 1103515245u + 12345u) >> 16);
        return s;
    }
};
