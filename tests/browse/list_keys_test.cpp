// The names a tab path, a list kind or a repository title give the special
// lists, and the label a tab takes from its path.
#include <gtest/gtest.h>

#include <string>

#include "browse/list_keys.h"
#include "browse/tabs.h"
#include "browse_fixture.h"
#include "listing/records.h"

namespace {

// Checks, one table per function, how paths, kinds and titles are turned into list keys and tab
// labels. Results pass through Text, which turns a null pointer into "(none)", because a
// std::string must not be built from null. The tables can thus state "no key" as plain text, and
// strings are compared by content rather than by pointer.
std::string Text(CONST_STRPTR text) { return text ? text : "(none)"; }

class ListKeys : public BrowseTest {};

TEST_F(ListKeys, EachSpecialListKindHasItsKeyAndOtherKindsNone) {
    // The two repositories have no key here, since their kind alone does not tell the recent index
    // from the full one; the title decides that in the next test. The value just below
    // LBL_BOOKMARKS tries the lower edge.
    const struct {
        LONG kind;
        const char* key;
    } cases[] = {
        {LBL_BOOKMARKS, "Bookmarks"}, {LBL_FAVORITES, "Favorites"}, {LBL_WORKBENCH, "Workbench"},
        {LBL_COMPUTER, "Computer"},   {LBL_ASSIGNS, "Assigns"},     {LBL_FTPSITES, "FTPSites"},
        {LBL_BOOKMARKS - 1, "(none)"}, {LBL_OS4DEPOT, "(none)"},    {LBL_AMINET, "(none)"},
        {LBL_CONTENT, "(none)"},       {LBL_SEARCH, "(none)"},      {LBL_ARCHIVE, "(none)"},
    };
    for (const auto& c : cases) EXPECT_EQ(Text(NavigationKeyOfKind(c.kind)), c.key) << c.kind;
}

TEST_F(ListKeys, ARepositoryTitleNamesItsRecentOrFullIndex) {
    // Only the recent title of the kind's own repository, in any case, gives the recent key; the
    // other titles tried give the full one. So "Aminet Recent" asked for LBL_OS4DEPOT gives
    // "OS4DepotFull".
    const struct {
        LONG kind;
        const char* title;
        const char* key;
    } cases[] = {
        {LBL_OS4DEPOT, "OS4Depot Recent", "OS4DepotRecent"}, {LBL_OS4DEPOT, "os4depot recent", "OS4DepotRecent"},
        {LBL_OS4DEPOT, "OS4Depot Full", "OS4DepotFull"},     {LBL_OS4DEPOT, "Aminet Recent", "OS4DepotFull"},
        {LBL_AMINET, "Aminet Recent", "AminetRecent"},       {LBL_AMINET, "AMINET RECENT", "AminetRecent"},
        {LBL_AMINET, "Aminet Full", "AminetFull"},           {LBL_AMINET, "OS4Depot Recent", "AminetFull"},
    };
    for (const auto& c : cases) EXPECT_EQ(Text(RepositoryKeyOfTitle(c.kind, c.title)), c.key) << c.title;
}

TEST_F(ListKeys, ATabPathNamesAListByKeyOrTitleInAnyCaseAndOtherwiseADrawer) {
    // The whole path must match: "Computers" and "Work:Bookmarks" contain a list's name but give
    // no key, nor does the bare "Aminet". An empty path stands for the Computer list.
    const struct {
        const char* path;
        const char* key;
    } cases[] = {
        {"", "Computer"},
        {"Bookmarks", "Bookmarks"},
        {"favorites", "Favorites"},
        {"WORKBENCH", "Workbench"},
        {"Computer", "Computer"},
        {"Assigns", "Assigns"},
        {"FTP Sites", "FTPSites"},
        {"ftp sites", "FTPSites"},
        {"OS4Depot Recent", "OS4DepotRecent"},
        {"OS4Depot Full", "OS4DepotFull"},
        {"Aminet Recent", "AminetRecent"},
        {"aminet full", "AminetFull"},
        {"Work:", "(none)"},
        {"Work:Bookmarks", "(none)"},
        {"Aminet", "(none)"},
        {"Computers", "(none)"},
    };
    for (const auto& c : cases) EXPECT_EQ(Text(ListKeyOfPath(c.path)), c.key) << c.path;
}

TEST_F(ListKeys, ATabIsLabelledByTheLastPartOfItsPathOrTheVolumeItself) {
    // The label is what follows the last slash or colon. "Work:" has nothing after its colon, so
    // it is kept whole, and a path with neither is its own label.
    const struct {
        const char* path;
        const char* label;
    } cases[] = {
        {"Work:Projects/Notes", "Notes"},
        {"Work:Projects", "Projects"},
        {"Work:", "Work:"},
        {"Notes", "Notes"},
    };
    for (const auto& c : cases) EXPECT_EQ(Text(TabLabelOfPath(c.path)), c.label) << c.path;
}

}  // namespace
