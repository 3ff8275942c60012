// OpenCatalog and GetCatalogStr over catalog files in PROGDIR:Catalogs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "catalog_builder.h"
#include "platform/dos/namespace.h"
#include "platform/locale/locale.h"

using namespace locale;
namespace fs = std::filesystem;

namespace {

// Each test works in a fresh temporary directory that stands in for the machine, so the only
// catalogs OpenCatalog can find are those written by Install. The language list is pinned through
// the environment, because the user's own settings would otherwise decide which drawers are tried.
class CatalogTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/orvane-catalog-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        // canonical resolves symbolic links, so the host paths handed to the namespace below are
        // all built on one real directory name.
        tmp_ = fs::canonical(pattern);
        fs::create_directories(tmp_ / "root/prog/Catalogs");
        fs::create_directories(tmp_ / "root/home");
        fs::create_directories(tmp_ / "skeleton");
        std::ofstream(tmp_ / "mountinfo") << "28 1 8:1 / / rw,relatime - ext4 /dev/sda1 rw\n";
        dos::HostConfig config;
        config.systemDir = (tmp_ / "root/home/System").string();
        config.skeletonDir = (tmp_ / "skeleton").string();
        config.runtimeDir = (tmp_ / "root/run").string();
        config.homeDir = (tmp_ / "root/home").string();
        config.progDir = (tmp_ / "root/prog").string();
        config.mountInfo = (tmp_ / "mountinfo").string();
        config.mountRoot = (tmp_ / "root").string();
        ASSERT_TRUE(dos::InitNamespace(config));
        // Both variables have to be set before OpenLocale, which reads them. english stands
        // between the other two on purpose: a search that stops at the built-in language tries
        // german and does not get to spanish.
        setenv("ORVANE_LOCALE", "C", 1);
        setenv("ORVANE_LANGUAGES", "german:english:spanish", 1);
        loc_ = OpenLocale(nullptr);
    }
    void TearDown() override {
        CloseLocale(loc_);
        // The environment belongs to the whole process, so the overrides are removed before
        // another test opens a locale.
        unsetenv("ORVANE_LOCALE");
        unsetenv("ORVANE_LANGUAGES");
        fs::remove_all(tmp_);
    }

    // Creates the drawer when needed and replaces a catalog that is already there, so one test can
    // install several in turn. The temporary stream closes at the end of the statement, so the
    // file is complete before OpenCatalog reads it.
    void Install(const std::string& language, const std::string& bytes) {
        fs::create_directories(tmp_ / "root/prog/Catalogs" / language);
        std::ofstream(tmp_ / "root/prog/Catalogs" / language / "orvane.catalog", std::ios::binary) << bytes;
    }

    // The strings cover the cases of a lookup: 26 is plain, 27 is present but empty, 65 has the
    // same single %s as its English text, and 2 has one conversion where the English has two.
    // Language and version are not set here, so german and 2.3 come from the builder's defaults.
    static CatalogBuilder German() {
        CatalogBuilder b;
        b.strings = {{26, "_Jawohl"}, {27, ""}, {65, "%s\n\nexistiert bereits.  Ersetzen?"}, {2, "Port %s kaputt"}};
        return b;
    }

    fs::path tmp_;
    Locale* loc_ = nullptr;
};

}  // namespace

TEST_F(CatalogTest, LookupWithFallbackToTheBuiltInText) {
    Install("german", German().Bytes());
    Catalog* cat = OpenCatalog(loc_, "orvane.catalog", {{OC_BuiltInLanguage, IPTR("english")}});
    ASSERT_NE(cat, nullptr);
    EXPECT_STREQ(cat->cat_Language, "german");
    EXPECT_EQ(cat->cat_Version, 2);
    EXPECT_EQ(cat->cat_Revision, 3);
    EXPECT_STREQ(GetCatalogStr(cat, 26, "_OK"), "_Jawohl");
    EXPECT_STREQ(GetCatalogStr(cat, 27, "_All"), "");            // present but empty: the caller decides
    EXPECT_STREQ(GetCatalogStr(cat, 28, "_Skip"), "_Skip");      // missing: the built-in text
    EXPECT_STREQ(GetCatalogStr(cat, 65, "%s\n\nalready exists.  Replace it?"), "%s\n\nexistiert bereits.  Ersetzen?");
    // A translation with other conversions than the built-in text is not used.
    EXPECT_STREQ(GetCatalogStr(cat, 2, "Could not create %s_%lu port."), "Could not create %s_%lu port.");
    // Without a catalog the lookup still answers with the built-in text, so a caller can pass on a
    // null result from OpenCatalog.
    EXPECT_STREQ(GetCatalogStr(nullptr, 26, "_OK"), "_OK");
    CloseCatalog(cat);
}

// Empty FVER and LANG chunks and a last string of no bytes are read without
// touching memory that is not there (the sanitizers would tell).
TEST_F(CatalogTest, EmptyChunksAndStrings) {
    // Each string is an id, a length and the bytes. The zero after "_Jawohl" is padding and is not
    // counted in its length of 7. String 27 has length 0 and ends exactly where the chunk ends.
    const std::string strs = CatBE32(26) + CatBE32(7) + std::string("_Jawohl") + '\0' + CatBE32(27) + CatBE32(0);
    Install("german", CatChunk("FORM", "CTLG" + CatChunk("FVER", "") + CatChunk("LANG", "") +
                                           CatChunk("CSET", CatBE32(106) + std::string(28, '\0')) +
                                           CatChunk("STRS", strs)));
    // No version is asked for, so the empty FVER chunk does not stop the catalog from opening.
    Catalog* cat = OpenCatalog(loc_, "orvane.catalog", {});
    ASSERT_NE(cat, nullptr);
    EXPECT_STREQ(cat->cat_Language, "german") << "the drawer names the language";
    EXPECT_STREQ(GetCatalogStr(cat, 26, "_OK"), "_Jawohl");
    EXPECT_STREQ(GetCatalogStr(cat, 27, "_All"), "");
    CloseCatalog(cat);
}

TEST_F(CatalogTest, LanguagesAreTriedInOrderUntilTheBuiltInOne) {
    // Only the language name and the drawer change; the texts stay German, as the test looks at
    // which catalog is opened and not at what it says.
    CatalogBuilder spanish = German();
    spanish.language = "spanish";
    Install("spanish", spanish.Bytes());
    // german has no catalog, then english is the built-in language: spanish is never reached.
    EXPECT_EQ(OpenCatalog(loc_, "orvane.catalog", {}), nullptr);
    // Asked by name, only that language counts.
    Catalog* cat = OpenCatalog(loc_, "orvane.catalog", {{OC_Language, IPTR("spanish")}});
    ASSERT_NE(cat, nullptr);
    EXPECT_STREQ(cat->cat_Language, "spanish");
    CloseCatalog(cat);
    EXPECT_EQ(OpenCatalog(loc_, "orvane.catalog", {{OC_Language, IPTR("english")}}), nullptr);
}

TEST_F(CatalogTest, CatalogsThatCannotServeAreNotOpened) {
    std::string good = German().Bytes();
    CatalogBuilder old = German();
    old.version = "$VER: orvane.catalog 1.9 (1.1.2020)";
    // Empty bytes mean that nothing is installed for the case. Files stay from one case to the
    // next, so the last two cases run with a good catalog in the german drawer and only the
    // requested name is wrong.
    struct Case {
        const char* name;
        std::string bytes;
        ULONG version;
        const char* language;
    } cases[] = {
        {"missing catalog", "", 0, "french"},
        {"older than asked", old.Bytes(), 2, "german"},
        {"truncated file", good.substr(0, good.size() / 2), 0, "german"},
        {"not a catalog", "hello", 0, "german"},
        {"language that leaves the drawer", good, 0, "../german"},
        {"language with capitals", good, 0, "German"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.bytes.empty()) Install("german", c.bytes);
        Catalog* cat = OpenCatalog(loc_, "orvane.catalog",
                                   {{OC_Language, IPTR(c.language)}, {OC_Version, c.version}});
        EXPECT_EQ(cat, nullptr);
        // The expected result is null, so this also requires CloseCatalog to accept null.
        CloseCatalog(cat);
    }
    // Version 0 takes any catalog, and the asked version itself is enough.
    Install("german", old.Bytes());
    // The same 1.9 catalog was refused above when version 2 was asked for. Here 1 is enough, and
    // with no language tag it is found through german, the first preferred language.
    Catalog* cat = OpenCatalog(loc_, "orvane.catalog", {{OC_Version, 1}});
    ASSERT_NE(cat, nullptr);
    CloseCatalog(cat);
    // A catalog name that steps out of its drawer gives null although german/orvane.catalog is
    // installed at this point.
    EXPECT_EQ(OpenCatalog(loc_, "../orvane.catalog", {{OC_Language, IPTR("german")}}), nullptr);
}
