// Reading catalog files from bytes.
#include <gtest/gtest.h>

#include "catalog_builder.h"
#include "platform/locale/catalog_reader.h"

using namespace locale;

// The tests build catalog bytes in memory, mostly with CatalogBuilder, and hand them to
// ReadCatalog, whose result tells whether they were accepted. Accepted catalogs are then checked
// through the fields of CatalogData, while damaged ones only have to give false. With no file on
// disk, a test can alter single bytes first.
TEST(CatalogReader, ReadsVersionLanguageAndTexts) {
    CatalogBuilder b;
    b.strings = {{1, "Abbrechen"}, {2, ""}, {3, "Größe"}, {1502, "abc"}};
    std::string bytes = b.Bytes();
    CatalogData data;
    ASSERT_TRUE(ReadCatalog(bytes.data(), bytes.size(), data));
    EXPECT_EQ(data.version, 2);
    EXPECT_EQ(data.revision, 3);
    EXPECT_EQ(data.language, "german");
    EXPECT_EQ(data.codeSet, 106u);
    EXPECT_EQ(data.strings.at(1), "Abbrechen");
    // An empty text is still a record, of length 1 for its NUL; at() would throw if the reader had
    // dropped it.
    EXPECT_EQ(data.strings.at(2), "");
    EXPECT_EQ(data.strings.at(3), "Größe");
    EXPECT_EQ(data.strings.at(1502), "abc");
}

TEST(CatalogReader, Latin1TextsBecomeUtf8) {
    CatalogBuilder b;
    b.codeSet = 4;
    // The literal is split because e is a hex digit and would otherwise be read as part of the
    // \xDF escape.
    b.strings = {{7, "Gr\xF6\xDF" "e"}};
    std::string bytes = b.Bytes();
    CatalogData data;
    ASSERT_TRUE(ReadCatalog(bytes.data(), bytes.size(), data));
    EXPECT_EQ(data.strings.at(7), "Größe");
}

TEST(CatalogReader, DamagedFilesAreRefused) {
    CatalogBuilder b;
    b.strings = {{1, "Eins"}, {2, "Zwei"}};
    std::string good = b.Bytes();
    std::string lyingRecord = good;
    size_t strs = lyingRecord.find("STRS");
    // Offset 12 skips the STRS id, the chunk size and the record id, 4 bytes each.
    lyingRecord.replace(strs + 12, 4, CatBE32(1000));  // the first text claims 1000 bytes
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"cut short", good.substr(0, good.size() - 5)},
        {"only the header", good.substr(0, 12)},
        {"a record longer than its chunk", lyingRecord},
        {"another FORM type", CatChunk("FORM", "ILBM" + CatChunk("BMHD", "xxxx"))},
        {"not IFF", "just some text, no catalog"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CatalogData data;
        EXPECT_FALSE(ReadCatalog(c.bytes.data(), c.bytes.size(), data));
    }
}

TEST(CatalogReader, VersionStringVariants) {
    struct Case {
        const char* ver;
        int version, revision;
    } cases[] = {
        {"$VER: orvane.catalog 4.12 (1.1.2026)", 4, 12},
        {"$VER: orvane.catalog 7", 7, 0},
        {"no version here", 0, 0},
        {"$VER: orvane.catalog (1.1.2026)", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ver);
        CatalogBuilder b;
        b.version = c.ver;
        std::string bytes = b.Bytes();
        CatalogData data;
        // A missing version does not make the file unreadable: it gives 0 and 0, and the date in
        // brackets must not be taken for 1.1.
        ASSERT_TRUE(ReadCatalog(bytes.data(), bytes.size(), data));
        EXPECT_EQ(data.version, c.version);
        EXPECT_EQ(data.revision, c.revision);
    }
}
