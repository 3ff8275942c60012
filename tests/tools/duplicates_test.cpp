// The duplicate finder: keys per mode (case ignored, the last extension
// dropped, name and size kept apart), hash mode never grouping files of
// different sizes, alternating group flags, and the size and icon options.
#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "doubles/doubles.h"
#include "fileops/others/others_fixture.h"
#include "fileops/progress_window.h"
#include "listing/records.h"
#include "platform/dos/objects.h"
#include "prefs/prefs_record.h"
#include "support/hashes.h"
#include "tools/duplicate_finder.h"
#include "tools/duplicate_reading.h"
#include "tools/search_criteria.h"
#include "tools/tools_services.h"

namespace {

class Duplicates : public ShownDrawerTest {
protected:
    void SetUp() override {
        ShownDrawerTest::SetUp();
        AS_Recursive = 1;
        AS_ExcludeInfoFiles = 1;
        AS_MinSizeSelected = AS_MaxSizeSelected = 0;
        Prefs->DuplicateFileResultsNewTab = 0;
        Prefs->DuplicateFileHashType = 3;
    }
    void TearDown() override {
        LBLocation = LBL_CONTENT;
        ShownDrawerTest::TearDown();
    }
    // "name:group flag" of each result, in list order.
    std::vector<std::string> Find(ULONG mode) {
        DuplicateFileComparisonMode = mode;
        Show({});
        FindDuplicates({"data:Fix/A", "data:Fix/B"});
        std::vector<std::string> out;
        for (auto* n = ContentList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ) {
            const auto* r = reinterpret_cast<const struct ContentNode*>(n);
            out.push_back(std::string(r->cn_Name) + ":" + std::to_string(r->cn_GroupShade));
        }
        return out;
    }
};

TEST_F(Duplicates, KeysOfTheNameModes) {
    Write(Fix("A/ReadMe"), "1");
    Write(Fix("B/readme"), "22");
    Write(Fix("A/a.txt"), "x");
    Write(Fix("B/Sub/a.doc"), "yy");
    Write(Fix("A/a1"), std::string(23, 'q'));
    Write(Fix("B/a12"), std::string(3, 'q'));
    Write(Fix("B/a.tar.gz"), "z");
    Write(Fix("A/x.info"), "i");
    Write(Fix("B/x.info"), "i");
    EXPECT_EQ(Find(0), (std::vector<std::string>{"ReadMe:0", "readme:0"}));
    EXPECT_EQ(Find(1), (std::vector<std::string>{"a.txt:0", "a.doc:0", "ReadMe:1", "readme:1"}));
    Answer(1);  // "No duplicate items found."
    EXPECT_EQ(Find(2), (std::vector<std::string>{}));  // a1 of 23 bytes is not a12 of 3
    EXPECT_EQ(DuplicateKey("a.tar.gz", 0, 1), "a.tar");
}

TEST_F(Duplicates, HashModeGroupsEqualContentsAndAlternatesFlags) {
    for (const char* name : {"A/one", "A/two", "B/three"}) Write(Fix(name), "same text");
    Write(Fix("B/unique"), "other");
    Write(Fix("A/p"), "pair");
    Write(Fix("B/Deep/q"), "pair");
    Write(Fix("B/empty1"), "");
    Write(Fix("A/empty2"), "");
    const auto found = Find(3);
    ASSERT_EQ(found.size(), 7u);
    // Groups by size, then hash: the empty pair, "pair", then "same text";
    // equal files keep the order they were found in.
    EXPECT_EQ(std::vector<std::string>(found.begin(), found.begin() + 2),
              (std::vector<std::string>{"empty2:0", "empty1:0"}));
    EXPECT_EQ(found[2].back(), '1');
    EXPECT_EQ(found[3].back(), '1');
    for (size_t i = 4; i < 7; ++i) EXPECT_EQ(found[i].back(), '0') << found[i];
    EXPECT_EQ(LBLocation, LBL_DUPLICATES);
    EXPECT_EQ(ProgressWindow, nullptr);
    EXPECT_EQ(doubles::CallCount("RinghioMessage"), 1);
}

// A CRC of no bytes is no hash: each empty file is named in a requester
// and left out, and the equal pair is still found.
TEST_F(Duplicates, EmptyFilesHaveNoCrcAndAreReportedByName) {
    Write(Fix("A/empty1"), "");
    Write(Fix("B/empty2"), "");
    Write(Fix("A/p"), "pair");
    Write(Fix("B/q"), "pair");
    for (LONG crc : {0, 1}) {
        SCOPED_TRACE(crc);
        Prefs->DuplicateFileHashType = crc;
        const size_t before = intuition::RecordedRequests().size();
        Answer(1);
        Answer(1);
        EXPECT_EQ(Find(3), (std::vector<std::string>{"p:0", "q:0"}));
        const auto requests = intuition::RecordedRequests();
        std::vector<std::string> named;
        for (size_t i = before; i < requests.size(); ++i)
            if (requests[i].body.find("empty") != std::string::npos) named.push_back(requests[i].body);
        ASSERT_EQ(named.size(), 2u) << ::testing::PrintToString(named);
        EXPECT_NE(named[0].find("Could not"), std::string::npos) << named[0];
    }
}

TEST_F(Duplicates, DifferentSizesNeverShareAGroup) {
    std::vector<DuplicateCandidate> candidates{
        {"a", "a", "p/a", 10, "ABCD"}, {"b", "b", "p/b", 11, "ABCD"}, {"c", "c", "p/c", 10, "abcd"}};
    const auto groups = GroupDuplicates(candidates, 3);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].last - groups[0].first, 2u);
    EXPECT_EQ(candidates[groups[0].first].name, "a");  // equal keys keep their order
    EXPECT_EQ(candidates[groups[0].first + 1].name, "c");
}

TEST_F(Duplicates, SizeLimitsAndNoSubDrawers) {
    Write(Fix("A/small"), "s");
    Write(Fix("B/small"), "s");
    Write(Fix("A/big"), std::string(500, 'b'));
    Write(Fix("B/big"), std::string(500, 'b'));
    Write(Fix("A/Sub/mid"), std::string(50, 'm'));
    Write(Fix("B/mid"), std::string(50, 'm'));
    AS_MinSizeSelected = AS_MaxSizeSelected = 1;
    AS_MinSize = 10;
    AS_MaxSize = 100;
    EXPECT_EQ(Find(0), (std::vector<std::string>{"mid:0", "mid:0"}));
    EXPECT_EQ(ItemsSearched, 6u);  // files outside the limits are counted too
    AS_Recursive = 0;
    Answer(1);  // "No duplicate items found."
    EXPECT_EQ(Find(0), (std::vector<std::string>{}));
}

// Both limits include their own sizes; without sub-drawers a top-level file
// named like a top-level drawer is still one of the top.
TEST_F(Duplicates, FilesOfTheLimitSizesAndTopFilesNamedLikeDrawers) {
    Write(Fix("A/least"), std::string(10, 'l'));
    Write(Fix("B/least"), std::string(10, 'l'));
    Write(Fix("A/most"), std::string(100, 'm'));
    Write(Fix("B/most"), std::string(100, 'm'));
    Write(Fix("A/Sub/inner"), std::string(20, 'i'));
    Write(Fix("A/Sub.txt"), std::string(20, 't'));
    Write(Fix("B/Sub.txt"), std::string(20, 't'));
    AS_MinSizeSelected = AS_MaxSizeSelected = 1;
    AS_MinSize = 10;
    AS_MaxSize = 100;
    AS_Recursive = 0;
    for (ULONG mode : {0u, 3u}) {
        SCOPED_TRACE(mode);
        auto found = Find(mode);
        for (std::string& f : found) f.resize(f.find(':'));
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, (std::vector<std::string>{"Sub.txt", "Sub.txt", "least", "least", "most", "most"}));
    }
}

// The bytes of a file of the size of base, equal to it in its first half
// and different in its second, with the same CRC of the type. A CRC is
// linear in the bits flipped, so of any width + 1 flips some set changes
// no bit of it: that set is found by elimination.
std::string CrcTwin(const std::string& base, LONG type, unsigned width) {
    auto crc = [type](const std::string& bytes) {
        FileDigest digest(type);
        digest.Feed(reinterpret_cast<const UBYTE*>(bytes.data()), bytes.size());
        char text[FileDigest::kTextBytes];
        EXPECT_TRUE(digest.Finish(text));
        return std::stoul(text, nullptr, 16);
    };
    const unsigned long plain = crc(base);
    auto flipAt = [&](unsigned k) { return base.size() / 2 + 1 + k * 53; };
    std::vector<std::pair<unsigned long, uint64_t>> basis;  // (effect, flips) with distinct top bits
    for (unsigned k = 0; k <= width; ++k) {
        std::string flipped = base;
        flipped[flipAt(k)] ^= 1;
        unsigned long effect = crc(flipped) ^ plain;
        uint64_t flips = uint64_t(1) << k;
        for (const auto& [e, f] : basis)
            if ((effect ^ e) < effect) effect ^= e, flips ^= f;
        if (effect == 0) {
            std::string twin = base;
            for (unsigned i = 0; i <= k; ++i)
                if (flips >> i & 1) twin[flipAt(i)] ^= 1;
            EXPECT_EQ(crc(twin), plain);
            return twin;
        }
        basis.emplace_back(effect, flips);
        std::sort(basis.begin(), basis.end(), std::greater<>());
    }
    ADD_FAILURE() << "no set of flips keeps the CRC";
    return base;
}

// Two 8 KiB files with one first half (and, for a CRC, one CRC) are not
// duplicates: deleting one would lose the only copy of the other. A true
// copy still is, and shows the hash of the chosen type.
TEST_F(Duplicates, FilesWithOneFirstHalfOrOneCrcAreComparedWhole) {
    std::string base(8192, '\0');
    for (size_t i = 0; i < base.size(); ++i) base[i] = char(i * 7 + i / 251);
    struct Case {
        LONG hashType;
        size_t hashDigits;
    };
    constexpr Case kCases[] = {{0, 4}, {1, 8}, {2, 32}, {3, 40}, {4, 64}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.hashType);
        Prefs->DuplicateFileHashType = c.hashType;
        Write(Fix("A/original"), base);
        Write(Fix("B/twin"), CrcTwin(base, c.hashType <= 1 ? c.hashType : 1, c.hashType == 0 ? 16 : 32));
        Answer(1);  // "No duplicate items found."
        EXPECT_EQ(Find(3), (std::vector<std::string>{}));
        Write(Fix("B/copy"), base);
        EXPECT_EQ(Find(3), (std::vector<std::string>{"original:0", "copy:0"}));
        for (auto* n = ContentList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ)
            EXPECT_EQ(std::strlen(ContentHash(reinterpret_cast<const struct ContentNode*>(n))), c.hashDigits);
        std::remove(Fix("B/copy").c_str());
    }
}

// Opened drawers are kept to a share of the process's open-file limit, so
// that a low limit still leaves the descriptors every copy is read by.
TEST_F(Duplicates, UnderALowOpenFileLimitEveryCandidateStillOpens) {
    const size_t used = size_t(std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                                             std::filesystem::directory_iterator()));
    const size_t limit = (used + 40) * 4 / 3 + 8, drawers = limit;
    std::vector<DuplicateCandidate> candidates;
    for (size_t i = 0; i < drawers; ++i) {
        const std::string drawer = "A/D" + std::to_string(i);
        Write(Fix(drawer + "/copy"), "same bytes");
        candidates.push_back({"", "copy", "data:Fix/" + drawer + "/copy", 10, "", "", ""});
    }
    const std::vector<char> all(drawers, 1);
    FindHostPaths(candidates, all);
    struct rlimit before {};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &before), 0);
    struct rlimit lowered = before;
    lowered.rlim_cur = limit;
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &lowered), 0);
    size_t read = 0;
    {
        const CandidateDrawers open(candidates, all);
        for (size_t i = 0; i < drawers; ++i) {
            CandidateFile file(candidates[i], open.DrawerOf(i));
            UBYTE bytes[16];
            if (file.IsOpen() && file.Read(bytes, sizeof bytes) == 10) ++read;
        }
    }
    ::setrlimit(RLIMIT_NOFILE, &before);
    EXPECT_EQ(read, drawers);
}

// Hashing that no progress window watches (a caller of its own) has no
// Cancel to see: it runs to its end and keeps the files that share bytes.
TEST_F(Duplicates, HashingWithoutAProgressWindowRunsToItsEnd) {
    // Big enough to be read past the first look for a Cancel.
    for (const char* name : {"A/one", "A/two"}) {
        Write(Fix(name), "");
        std::filesystem::resize_file(Fix(name), 1ULL << 27);  // sparse: no disk taken, still read
    }
    Write(Fix("A/other"), "else text");
    ASSERT_FALSE(ProgressWindowOpen());
    ProgDone = 0;
    std::vector<DuplicateCandidate> candidates;
    ASSERT_TRUE(DuplicateDiscoverFiles("data:Fix/A", candidates));
    ASSERT_EQ(candidates.size(), 3u);
    EXPECT_TRUE(HashDuplicateCandidates(candidates));
    EXPECT_EQ(ProgDone, 0);
    std::map<std::string, std::string> hashes;
    for (const DuplicateCandidate& c : candidates) hashes[c.name] = c.hash;
    ASSERT_EQ(hashes.count("one") + hashes.count("two"), 2u);
    EXPECT_FALSE(hashes["one"].empty());
    EXPECT_EQ(hashes["one"], hashes["two"]);
}

// The note at the end tells how many duplicates were listed, and the list
// takes a new tab when the preference asks for one.
// Each row of the results shows its own file: path and key, size, date,
// protection and filenote, as the file's drawer would.
TEST_F(Duplicates, EachResultShowsTheFactsOfItsOwnFile) {
    Write(Fix("A/one"), "same");
    Write(Fix("B/one"), "same");
    ASSERT_TRUE(dos::SetComment("data:Fix/B/one", "the second"));
    EXPECT_EQ(Find(3), (std::vector<std::string>{"one:0", "one:0"}));
    for (auto* n = ContentList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ) {
        const auto* r = reinterpret_cast<const struct ContentNode*>(n);
        const std::string path = ContentPath(r);
        SCOPED_TRACE(path);
        ASSERT_TRUE(path == "data:Fix/A/one" || path == "data:Fix/B/one");
        EXPECT_EQ(std::string(ContentKey(r)), "[Dup]" + path);
        EXPECT_EQ(r->cn_EntryType, ULONG(ET_FILE));
        EXPECT_EQ(r->cn_Size, 4u);
        EXPECT_STREQ(r->cn_SizeText, "4 B");
        EXPECT_NE(r->cn_Date, 0u);
        EXPECT_NE(r->cn_DateText[0], '\0');
        EXPECT_NE(r->cn_ProtectionText[0], '\0');
        EXPECT_EQ(std::string(r->cn_Comment ? r->cn_Comment : ""), path == "data:Fix/B/one" ? "the second" : "");
    }
}

// A location that cannot be read is told, and what was found before it is
// still listed.
TEST_F(Duplicates, AnUnreadableLocationIsToldAndTheOthersStillCount) {
    for (const char* name : {"A/one", "A/Sub/one"}) Write(Fix(name), "same");
    DuplicateFileComparisonMode = 0;
    Show({});
    Answer(1);  // the message
    FindDuplicates({"data:Fix/A", "data:Fix/missing"});
    const auto requests = intuition::RecordedRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_NE(requests[0].body.find("Error occurred during search."), std::string::npos) << requests[0].body;
    EXPECT_EQ(LBLocation, LBL_DUPLICATES);
    EXPECT_EQ(Vek_GenericListCount(ContentList), 2);
    EXPECT_EQ(ProgressWindow, nullptr);
}

TEST_F(Duplicates, TheNoteCountsTheResultsWhichTakeANewTabWhenAsked) {
    for (const char* name : {"A/one", "B/one", "B/Sub/one"}) Write(Fix(name), "same");
    for (const BOOL newTab : {FALSE, TRUE}) {
        SCOPED_TRACE(newTab);
        doubles::Reset();
        SBLLocation = 99;
        Prefs->DuplicateFileResultsNewTab = newTab;
        const auto found = Find(0);
        Prefs->DuplicateFileResultsNewTab = 0;
        EXPECT_EQ(found.size(), newTab ? found.size() : 3u);  // a new tab's list is that tab's own
        EXPECT_EQ(doubles::CallCount("OpenNewTab"), newTab ? 1 : 0);
        EXPECT_EQ(SBLLocation, newTab ? LBL_DUPLICATES : 99);
        const std::string note = doubles::LastArguments()["RinghioMessage text"];
        EXPECT_NE(note.find('3'), std::string::npos) << note;
    }
}

}  // namespace
