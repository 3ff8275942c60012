// The rows of the Language page by the catalogs present, and the row chosen
// for the language in use.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "prefswindow/language_rows.h"

namespace {

// Reduces the rows to their language names in row order, so one comparison covers both which rows
// exist and where they stand.
std::vector<std::string> Languages(const std::vector<LanguageRow>& rows) {
    std::vector<std::string> names;
    for (const LanguageRow& row : rows) names.push_back(row.language);
    return names;
}

// Stands in for the file check. The set is captured by copy, because the returned function
// outlives the argument it was made from.
auto Present(std::set<std::string> languages) {
    return [languages](const char* path) {
        for (const std::string& l : languages)
            if (path == "PROGDIR:Catalogs/" + l + "/orvane.catalog") return true;
        return false;
    };
}

TEST(LanguageRows, DefaultAndEnglishAlwaysTheOthersByTheirCatalogInAFixedOrder) {
    EXPECT_EQ(Languages(LanguageRows(Present({}))), (std::vector<std::string>{"", "english"}));
    // A std::set hands its names out alphabetically, so the expected order can only come from
    // LanguageRows itself.
    EXPECT_EQ(Languages(LanguageRows(Present({"greek", "dutch", "italian", "german", "spanish"}))),
              (std::vector<std::string>{"", "english", "spanish", "german", "italian", "dutch", "greek"}));
    const auto withoutDutch = LanguageRows(Present({"greek", "italian", "german", "spanish"}));
    // Rows close up when a catalog is absent: greek is row 6 with all five present and row 5
    // without dutch. A row number therefore has meaning only for the rows it was taken from.
    EXPECT_EQ(LanguageRowOf(withoutDutch, "greek"), 5);
}

TEST(LanguageRows, TheLanguageInUseChoosesItsRowAndAnUnknownOneTheDefault) {
    const auto rows = LanguageRows(Present({"german"}));
    // The language is matched without regard to case.
    EXPECT_EQ(LanguageRowOf(rows, "EnGlIsH"), 1);
    EXPECT_EQ(LanguageRowOf(rows, ""), 0);
    EXPECT_EQ(LanguageRowOf(rows, "german"), 2);
    EXPECT_EQ(LanguageRowOf(rows, "greek"), 0) << "its catalog is missing";
    EXPECT_EQ(LanguageRowOf(rows, nullptr), 0);
}

}  // namespace
