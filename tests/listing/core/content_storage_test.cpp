// What a drawer record owns (path, comment, key text, sound facts): copies have
// their own, every way of freeing a record releases it once (the sanitized
// build reports a leak, a double free or a shared block), and the keys of
// every list kind read as they did when each record held a 1 KB key field;
// paths are kept whole up to the width the path field had and cut there.
#include <cstring>
#include <string>

#include "listing/list_release.h"
#include "listing/records.h"
#include "listing_fixture.h"
#include "platform/exec/exec.h"
#include "support/bounded_copy.h"

namespace {

using ContentStorage = ListingTest;

STRPTR Comment(const char* text) {
    const size_t size = std::strlen(text) + 1;
    auto* comment = static_cast<STRPTR>(exec::AllocVec(ULONG(size), exec::MEMF_CLEAR));
    std::memcpy(comment, text, size);
    return comment;
}

// A search result with everything a record can own.
struct ContentNode* FullRecord(const char* name) {
    struct ContentNode* r = NewContentNode("");
    DefaultContentNode(r);
    SetContentName(r, name);
    SetContentPath(r, (std::string("Work:") + name).c_str());
    SetContentKey(r, (std::string(KEY_SEARCH) + ContentPath(r)).c_str());
    r->cn_Comment = Comment("a note");
    r->cn_CommentSize = 7;
    BoundedCopy(AudioToWrite(r).cn_Title, "Title", sizeof(ContentAudio::cn_Title));
    AudioToWrite(r).cn_Duration = 61000;
    SetContentHash(r, "0123456789abcdef");
    return r;
}

TEST_F(ContentStorage, ACopyOwnsItsOwnOfEverything) {
    struct ContentNode* original = FullRecord("song.mp3");
    struct ContentNode* copy = NewContentNode("");
    CopyContentNode(copy, original);
    EXPECT_NE(copy->cn_PathText, original->cn_PathText);
    EXPECT_NE(copy->cn_Comment, original->cn_Comment);
    EXPECT_NE(copy->cn_KeyText, original->cn_KeyText);
    EXPECT_NE(copy->cn_Audio, original->cn_Audio);
    EXPECT_NE(copy->cn_HashText, original->cn_HashText);
    EXPECT_STREQ(ContentHash(copy), "0123456789abcdef");
    EXPECT_STREQ(ContentPath(copy), "Work:song.mp3");
    EXPECT_STREQ(copy->cn_Comment, "a note");
    EXPECT_STREQ(ContentKey(copy), "[Sea]Work:song.mp3");
    EXPECT_STREQ(AudioOf(copy).cn_Title, "Title");
    EXPECT_EQ(AudioOf(copy).cn_Duration, 61000u);
    EXPECT_EQ(copy->ln_Type, NT_CONTENT_RECORD) << "the copy keeps its own node header";

    BoundedCopy(AudioToWrite(original).cn_Title, "Changed", sizeof(ContentAudio::cn_Title));
    SetContentKey(original, "[Sea]elsewhere");
    SetContentPath(original, "Work:elsewhere");
    EXPECT_STREQ(AudioOf(copy).cn_Title, "Title");
    EXPECT_STREQ(ContentPath(copy), "Work:song.mp3");
    EXPECT_STREQ(ContentKey(copy), "[Sea]Work:song.mp3");

    {
        struct ContentNode onStack = *copy;  // released as it goes out of scope
        EXPECT_STREQ(AudioOf(&onStack).cn_Title, "Title");
        EXPECT_NE(onStack.cn_PathText, copy->cn_PathText);
        onStack = *original;  // what it held is released first
        EXPECT_STREQ(AudioOf(&onStack).cn_Title, "Changed");
        EXPECT_STREQ(ContentPath(&onStack), "Work:elsewhere");
        EXPECT_NE(onStack.cn_PathText, original->cn_PathText);
    }
    CopyContentNode(copy, copy);  // onto itself: nothing happens
    EXPECT_STREQ(copy->cn_Comment, "a note");
    Vek_FreeNode(original);
    Vek_FreeNode(copy);
}

// Every way a record leaves: its list cleared or deleted, one node deleted,
// released by hand first, its defaults given again; none leaks or frees twice.
TEST_F(ContentStorage, EveryWayOfFreeingReleasesOnce) {
    for (int i = 0; i < 3; ++i) Vek_AddGenericListNode(ContentList, FullRecord("a"), GL_ADD_TAIL);
    struct ContentNode* released = FullRecord("b");
    Vek_AddGenericListNode(ContentList, released, GL_ADD_TAIL);
    FreeContentNode(released, TRUE);
    EXPECT_EQ(released->cn_Comment, nullptr);
    ReleaseContentNode(released);
    EXPECT_EQ(released->cn_Audio, nullptr);
    EXPECT_EQ(released->cn_KeyText, nullptr);
    EXPECT_EQ(released->cn_HashText, nullptr);
    EXPECT_EQ(released->cn_PathText, nullptr);
    EXPECT_STREQ(ContentPath(released), "");
    struct ContentNode* again = FullRecord("c");
    DefaultContentNode(again);
    EXPECT_EQ(again->cn_Audio, nullptr);
    EXPECT_STREQ(ContentPath(again), "");
    EXPECT_STREQ(ContentKey(again), "");
    EXPECT_STREQ(ContentHash(again), "");
    Vek_AddGenericListNode(ContentList, again, GL_ADD_TAIL);
    Vek_DeleteGenericListNode(ContentList, Vek_FirstGenericListNode(ContentList));
    Vek_ClearGenericList(ContentList);
    GenericList* other = Vek_CreateGenericList();
    Vek_AddGenericListNode(other, FullRecord("d"), GL_ADD_TAIL);
    Vek_DeleteGenericList(other);
}

// Paths as the builders give them, with the width the path field had: a
// longer one is cut there, before a character it would split.
TEST_F(ContentStorage, PathsAreKeptUpToTheFieldWidth) {
    const std::string longest = "Work:" + std::string(kContentPathWidth - 6, 'p');
    const std::string over = longest + "qqqq";
    const std::string splitAtEnd = "Work:" + std::string(kContentPathWidth - 7, 'p') + "\xC3\xA9";  // é ends at byte 1024
    struct Case {
        const char* what;
        const char* given;
        std::string expected;
    };
    const Case cases[] = {
        {"short", "Work:Docs/Readme", "Work:Docs/Readme"},
        {"none", nullptr, ""},
        {"empty", "", ""},
        {"the longest kept", longest.c_str(), longest},
        {"longer: cut at the field width", over.c_str(), longest},
        {"a character across the cut", splitAtEnd.c_str(), splitAtEnd.substr(0, kContentPathWidth - 2)},
    };
    for (const Case& c : cases) {
        struct ContentNode* r = AddContent("entry");
        SetContentPath(r, "Work:before");
        SetContentPath(r, c.given);
        EXPECT_EQ(ContentPath(r), c.expected) << c.what;
        EXPECT_EQ(r->cn_PathText == nullptr, c.expected.empty()) << c.what << ": an empty path owns nothing";
    }
    ASSERT_EQ(longest.size(), kContentPathWidth - 1);
    struct ContentNode* own = AddContent("own");
    SetContentPath(own, "Work:own/path");
    SetContentPath(own, ContentPath(own));  // its own path given again
    EXPECT_STREQ(ContentPath(own), "Work:own/path");
    SetContentPath(own, ContentPath(own) + 5);
    EXPECT_STREQ(ContentPath(own), "own/path");
    EXPECT_STREQ(ContentPath(nullptr), "");
    struct ContentNode* none = AddContent("none");
    SetContentPath(none, nullptr);
    struct ContentNode copy = *none;
    EXPECT_EQ(copy.cn_PathText, nullptr) << "no path copies as none";
}

// A name lives behind its record while it fits there; a longer one moves to a
// block of its own. Each step reads whole, the old place stays readable for
// rows that still point at it, and copies and keys follow.
TEST_F(ContentStorage, NamesStayWholeThroughRenames) {
    struct ContentNode* r = NewContentNode("report.txt");
    Vek_AddGenericListNode(ContentList, r, GL_ADD_TAIL);
    SetContentKeyToName(r);
    const CONST_STRPTR behind = r->cn_Name;
    const std::string longest(kContentNameWidth - 1, 'n');
    const std::string splitAtEnd = std::string(kContentNameWidth - 2, 's') + "\xC3\xA9";  // é across the cut
    struct Step {
        std::string given;
        std::string shown;
        bool behindRecord;
    };
    const Step steps[] = {
        {"report.txt", "report.txt", true},
        {"notes", "notes", true},  // shorter: written in place
        {"a name far longer than the first one", "a name far longer than the first one", false},
        {"x", "x", false},  // an own block keeps every later name
        {longest + "more", longest, false},
        {splitAtEnd, splitAtEnd.substr(0, kContentNameWidth - 2), false},
        {"", "", false},
    };
    for (const Step& step : steps) {
        SetContentName(r, step.given.c_str());
        EXPECT_EQ(r->cn_Name, step.shown) << step.given;
        EXPECT_EQ(ContentKey(r), step.shown) << "the key follows the name";
        EXPECT_EQ(r->cn_Name == behind, step.behindRecord) << step.given;
        if (!step.behindRecord) {
            EXPECT_STREQ(behind, "notes") << "the old place still reads whole";
        }
    }
    SetContentName(r, "own/name");
    SetContentName(r, r->cn_Name + 4);  // part of its own name
    EXPECT_STREQ(r->cn_Name, "name");

    struct ContentNode copy = *r;
    EXPECT_NE(copy.cn_Name, r->cn_Name) << "a copy has its own name";
    SetContentName(r, "changed");
    EXPECT_STREQ(copy.cn_Name, "name");
    SetContentName(&copy, "a longer name of the copy");
    EXPECT_STREQ(r->cn_Name, "changed");
    struct ContentNode unnamed {};
    EXPECT_STREQ(unnamed.cn_Name, "");
    struct ContentNode copyOfUnnamed = unnamed;
    SetContentName(&copyOfUnnamed, "given later");
    EXPECT_STREQ(copyOfUnnamed.cn_Name, "given later");
    struct ContentNode* emptied = NewContentNode("draft");
    SetContentName(emptied, "a name that needs a block of its own");
    SetContentName(emptied, "");  // the block is kept for later names
    struct ContentNode copyOfEmptied = *emptied;
    SetContentName(emptied, "kept");
    EXPECT_STREQ(copyOfEmptied.cn_Name, "") << "an empty name is not read from the original's block";
    Vek_FreeNode(emptied);
    DefaultContentNode(r);
    EXPECT_STREQ(r->cn_Name, "");
}

TEST_F(ContentStorage, NoSoundFactsReadAsEmpty) {
    struct ContentNode* plain = AddContent("plain.txt");
    EXPECT_EQ(plain->cn_Audio, nullptr);
    EXPECT_STREQ(AudioOf(plain).cn_Title, "");
    EXPECT_STREQ(AudioOf(plain).cn_DurationText, "");
    EXPECT_EQ(AudioOf(plain).cn_BitRate, 0u);
    EXPECT_STREQ(AudioOf(nullptr).cn_Codec, "");
    ContentAudio& facts = AudioToWrite(plain);
    EXPECT_EQ(&facts, plain->cn_Audio);
    EXPECT_EQ(&AudioToWrite(plain), &facts) << "one block per record";
}

// The keys of each kind as their builders set them, with the widths the
// fields had: Workbench items 128 bytes, the others 1024.
TEST_F(ContentStorage, KeysOfEveryListKind) {
    const std::string longName(200, 'n');
    const std::string longPath = "Work:" + std::string(1100, 'p');
    struct Case {
        const char* kind;
        std::string name;
        std::string key;  // "" for none given
        size_t width;
        std::string expected;
        bool followsName;
    };
    const Case cases[] = {
        {"drawer entry", "Readme", "Readme", kContentKeyWidth, "Readme", true},
        {"drawer entry, long name", longName, longName, kContentKeyWidth, longName, false},
        {"Workbench item", "notes.txt", "[WB]notes.txt", 128, "[WB]notes.txt", false},
        {"Workbench item, long", "x", "[WB]" + longName, 128, "[WB]" + longName.substr(0, 123), false},
        {"search result", "a", "[Sea]Work:a", kContentKeyWidth, "[Sea]Work:a", false},
        {"search result, long path", "p", "[Sea]" + longPath, kContentKeyWidth, ("[Sea]" + longPath).substr(0, 1023), false},
        {"duplicate", "b", "[Dup]Work:b", kContentKeyWidth, "[Dup]Work:b", false},
        {"examined object", "c", "", kContentKeyWidth, "", false},
    };
    for (const Case& c : cases) {
        struct ContentNode* r = NewContentNode("");
        DefaultContentNode(r);
        Vek_AddGenericListNode(ContentList, r, GL_ADD_TAIL);
        SetContentName(r, c.name.c_str());
        if (!c.key.empty()) SetContentKey(r, c.key.c_str(), c.width);
        EXPECT_EQ(ContentKey(r), c.expected) << c.kind;
        EXPECT_EQ(r->cn_KeyIsName != 0, c.followsName) << c.kind;
        struct ContentNode copy = *r;
        EXPECT_EQ(ContentKey(&copy), c.expected) << c.kind << " (copy)";
    }
    // A drawer entry renamed in place: the key follows the name.
    struct ContentNode* entry = AddContent("old");
    SetContentName(entry, "new");
    SetContentKeyToName(entry);
    EXPECT_STREQ(ContentKey(entry), "new");
}

}  // namespace
