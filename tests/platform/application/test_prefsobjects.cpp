/*
 * Exercises preference objects in memory and as XML files: reference counts, typed getters, key
 * order, reading and writing. Tests without files build objects or parse a buffer; those on
 * PrefsFiles write through a name such as ENVARC: in a private tree and then look at the host file
 * behind it. SampleDict supplies the nested value used by the getter, round trip, replacement and
 * mask tests. A created object carries one reference, which the creator gives back once a
 * container holds its own. The umask defined here stands in for the C library's, so its calls can
 * be counted.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>

#include "app_tree.h"
#include "platform/application/prefsobjects.h"

using namespace application;
namespace fs = std::filesystem;

// Counts the calls that change the process-wide file mask, which other
// threads creating files at the same moment would feel.
std::atomic<int> umaskCalls{0};
// With C linkage and the library's own signature, this definition is the one the test program's
// calls reach. The system call still does the work, so the mask really changes and the previous
// one is returned as usual.
extern "C" mode_t umask(mode_t mask) {
    ++umaskCalls;
    return static_cast<mode_t>(::syscall(SYS_umask, mask));
}

namespace {

// The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
// before the caller goes on to read it.
void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, not an error.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A dictionary holding every kind, nested, in a fixed order.
PrefsObject* SampleDict() {
    PrefsObject* d = PrefsDictionary();
    // Uses up the caller's reference: the dictionary takes its own in the set, so after the
    // release it is the sole owner and releasing the dictionary frees the value too.
    auto put = [&](const char* key, PrefsObject* obj) {
        DictSetObjectForKey(d, obj, key);
        PrefsRelease(obj);
    };
    put("NavigationWidth", PrefsNumber(20));
    // The smallest 32-bit value. It is written as a subtraction because 2147483648 does not fit an
    // int, so negating it would not be an int expression.
    put("Negative", PrefsNumber(-2147483647 - 1));
    put("ShowHidden", PrefsBool(TRUE));
    // Deliberately a number and not a bool: the bool getter has to accept it, and a round trip
    // through a file has to bring it back as a number.
    put("IconifyAppIcon", PrefsNumber(1));
    // Markup characters, quotes and a letter outside ASCII, which the XML writer has to escape or
    // carry through unchanged.
    put("TextFont", PrefsString("DejaVu Sans.font <&> \"quoted\" ü"));
    put("Empty", PrefsString(""));
    // This value and the next would lose characters if the reader trimmed text or dropped strings
    // made up of blanks.
    put("Blanks", PrefsString("  "));
    put("Lines", PrefsString(" two\nlines "));
    // Builds three pairs: {0, ""}, {1, "Work:Some drawer"} and {2, ""}. The number equals the
    // position, which lets a walk over the list check its order.
    PrefsObject* list = PrefsArray();
    for (int i = 0; i < 3; ++i) {
        PrefsObject* entry = PrefsArray();
        PrefsObject* a = PrefsNumber(i);
        PrefsObject* b = PrefsString(i == 1 ? "Work:Some drawer" : "");
        ArrayAppendObject(entry, a);
        ArrayAppendObject(entry, b);
        PrefsRelease(a);
        PrefsRelease(b);
        ArrayAppendObject(list, entry);
        PrefsRelease(entry);
    }
    put("Locations", list);
    PrefsObject* inner = PrefsDictionary();
    PrefsObject* f = PrefsBool(FALSE);
    DictSetObjectForKey(inner, f, "Off");
    PrefsRelease(f);
    put("Inner", inner);
    return d;
}

}  // namespace

// A getter falls back to the caller's default both for an absent key and for a value of the wrong
// kind, but an empty string is a real value and is returned as such.
TEST(PrefsObjects, TypedGettersAndDefaults) {
    PrefsObject* d = SampleDict();
    EXPECT_EQ(DictGetIntegerForKey(d, "NavigationWidth", 7), 20);
    EXPECT_EQ(DictGetIntegerForKey(d, "Missing", 7), 7);
    EXPECT_EQ(DictGetIntegerForKey(d, "TextFont", 7), 7);  // wrong kind gives the default
    EXPECT_TRUE(DictGetBoolForKey(d, "ShowHidden", FALSE));
    EXPECT_TRUE(DictGetBoolForKey(d, "IconifyAppIcon", FALSE));  // number 1 reads as a bool
    EXPECT_FALSE(DictGetBoolForKey(d, "Missing", FALSE));
    EXPECT_STREQ(DictGetStringForKey(d, "Empty", "def"), "");
    EXPECT_STREQ(DictGetStringForKey(d, "Missing", "def"), "def");
    EXPECT_STREQ(DictGetStringForKey(d, "NavigationWidth", "def"), "def");

    // Starts at a value that is not ALPOERR_NONE, so the first check proves that a successful call
    // writes the code as well. The length is counted in bytes, as std::string does, so the ü
    // counts as two.
    LONG err = -1;
    PrefsObject* s = DictGetObjectForKey(d, "TextFont");
    EXPECT_EQ(PrefsStringLength(s, &err), LONG(std::string("DejaVu Sans.font <&> \"quoted\" ü").size()));
    EXPECT_EQ(err, ALPOERR_NONE);
    PrefsNumberValue(s, &err);
    EXPECT_EQ(err, ALPOERR_WRONG_KIND);
    PrefsStringText(nullptr, &err);
    EXPECT_EQ(err, ALPOERR_NULL_OBJECT);

    PrefsObject* list = DictGetObjectForKey(d, "Locations");
    EXPECT_EQ(ArrayCount(list), 3);
    // The cursor has to start at 0; ArrayNextObject moves it on by itself and gives null after the
    // last entry, which ends the loop.
    LONG cursor = 0, seen = 0;
    while (PrefsObject* entry = ArrayNextObject(list, &cursor)) {
        EXPECT_EQ(PrefsNumberValue(ArrayObjectAt(entry, 0), nullptr), seen);
        ++seen;
    }
    EXPECT_EQ(seen, 3);
    // With three entries the valid positions are 0 to 2. One past the end and a negative position
    // both give null.
    EXPECT_EQ(ArrayObjectAt(list, 3), nullptr);
    EXPECT_EQ(ArrayObjectAt(list, -1), nullptr);
    PrefsRelease(d);
}

// The keys go in as b, a, c, an order that sorting would change. Replacing the middle one must
// leave it at position 1 and the count at 3.
TEST(PrefsObjects, SetReplacesInPlaceAndKeepsOrder) {
    PrefsObject* d = PrefsDictionary();
    for (const char* key : {"b", "a", "c"}) {
        PrefsObject* n = PrefsNumber(1);
        DictSetObjectForKey(d, n, key);
        PrefsRelease(n);
    }
    PrefsObject* n = PrefsNumber(9);
    DictSetObjectForKey(d, n, "a");
    // One reference is the test's own and the other belongs to the dictionary, which shows that
    // setting a value retains it.
    EXPECT_EQ(PrefsBaseObject(n, ALPOBJ_RefCount), 2u);
    PrefsRelease(n);
    ASSERT_EQ(DictCount(d), 3u);
    EXPECT_STREQ(DictKeyAt(d, 0), "b");
    EXPECT_STREQ(DictKeyAt(d, 1), "a");
    EXPECT_EQ(DictGetIntegerForKey(d, "a", 0), 9);
    // Resetting drops the entries but not the dictionary itself, so it can still be counted and
    // must still be released.
    DictReset(d);
    EXPECT_EQ(DictCount(d), 0u);
    PrefsRelease(d);
}

// Removing a key keeps every other key where it was and findable, and a
// key set again after its removal goes to the end.
TEST(PrefsObjects, RemoveKeepsTheOtherKeysInOrderAndFound) {
    PrefsObject* d = PrefsDictionary();
    for (int i = 0; i < 6; ++i) {
        PrefsObject* n = PrefsNumber(i);
        DictSetObjectForKey(d, n, ("k" + std::to_string(i)).c_str());
        PrefsRelease(n);
    }
    // Taking out k1 moves k2, k3 and k5 to lower positions, so a lookup that remembers positions
    // has to follow the move. The second removal of k4 finds nothing and says so, and k1 returns
    // at the end with the value 11.
    EXPECT_TRUE(DictRemoveObjectForKey(d, "k1"));
    EXPECT_TRUE(DictRemoveObjectForKey(d, "k4"));
    EXPECT_FALSE(DictRemoveObjectForKey(d, "k4"));
    PrefsObject* again = PrefsNumber(11);
    DictSetObjectForKey(d, again, "k1");
    PrefsRelease(again);
    const char* order[] = {"k0", "k2", "k3", "k5", "k1"};
    const LONG values[] = {0, 2, 3, 5, 11};
    ASSERT_EQ(DictCount(d), 5u);
    for (ULONG i = 0; i < 5; ++i) {
        EXPECT_STREQ(DictKeyAt(d, i), order[i]);
        EXPECT_EQ(DictGetIntegerForKey(d, order[i], -1), values[i]) << order[i];
    }
    EXPECT_EQ(DictGetObjectForKey(d, "k4"), nullptr);
    PrefsRelease(d);
}

// The array's count goes 1 when made, 2 in the dictionary, 1 after the creator's release, 2 after
// the retain, 1 when the dictionary goes, and 0 at the last line. Counting its entries before that
// last release is therefore still allowed.
TEST(PrefsObjects, ReferencesKeepSharedObjectsAlive) {
    PrefsObject* d = PrefsDictionary();
    PrefsObject* a = PrefsArray();
    DictSetObjectForKey(d, a, "x");
    PrefsBaseObject(a, ALPOBJ_Release);      // the creator's reference
    PrefsObject* same = DictGetObjectForKey(d, "x");
    PrefsRetain(same);                      // a reader keeps it past the dictionary
    PrefsRelease(d);
    EXPECT_EQ(ArrayCount(same), 0);
    PrefsRelease(same);
}

using PrefsFiles = AppTree;

// The text is checked in the host file first, then read into a separate dictionary, so an error
// made alike in writing and reading cannot hide the expected element names.
TEST_F(PrefsFiles, RoundTripKeepsEveryKindAndOrder) {
    PrefsObject* d = SampleDict();
    const char* file = "ENVARC:Orvane.xml";
    ASSERT_EQ(WritePrefs(d, file), 0);
    std::string text = ReadText(envarc_ + "/Orvane.xml");
    EXPECT_NE(text.find("<pobjects version=\"1.0\">"), std::string::npos);
    EXPECT_NE(text.find("<key>IconifyAppIcon</key>"), std::string::npos);

    PrefsObject* back = PrefsDictionary();
    ASSERT_EQ(ReadPrefs(back, file), 0);
    EXPECT_TRUE(PrefsEqual(d, back));
    // The bool getter would accept either kind here, so the kind itself is checked: the 1 must not
    // come back as a bool.
    EXPECT_EQ(PrefsKindOf(DictGetObjectForKey(back, "IconifyAppIcon")), ULONG(PREFS_NUMBER));
    PrefsRelease(back);
    PrefsRelease(d);
}

// A value read as unsigned is written back with the digits it was read with.
TEST_F(PrefsFiles, AnUnsignedNumberIsWrittenAsItWasRead) {
    // 4294967295 and -1 are the same 32 bits, 0xFFFFFFFF, so the stored bits alone cannot tell
    // which digits to write. The object has to remember how it was read.
    const char* xml = "<pobjects version=\"1.0\"><dict><key>Big</key><integer>4294967295</integer>"
                      "<key>Small</key><integer>-1</integer></dict></pobjects>";
    PrefsObject* d = PrefsDictionary();
    ASSERT_EQ(ReadPrefsFromMemory(d, xml, strlen(xml)), 0);
    ASSERT_EQ(WritePrefs(d, "ENVARC:Orvane.xml"), 0);
    const std::string text = ReadText(envarc_ + "/Orvane.xml");
    // The expected text also fixes the layout: the value stands on a line of its own, indented by
    // four blanks.
    EXPECT_NE(text.find("<key>Big</key>\n    <integer>4294967295</integer>"), std::string::npos) << text;
    EXPECT_NE(text.find("<key>Small</key>\n    <integer>-1</integer>"), std::string::npos) << text;
    PrefsRelease(d);
}

// Reading skips what it does not know without losing its place. The date drops the key Unknown but
// E after it is still found, the stray element has no key and is passed over, and foo leaves the
// array with two entries. Blanks around 42 are accepted and 0x10 is read as 16, while 12abc is
// refused as a whole and not cut to 12.
TEST(PrefsXml, HandWrittenFileIsReadTolerantly) {
    const char* xml = R"(<?xml version="1.0"?>
<!-- written by hand -->
<pobjects version="1.0">
  <comment>ignored</comment>
  <dict>
    <key>A</key><integer> 42 </integer>
    <key>B</key><bool>1</bool>
    <key>C</key><bool>0</bool>
    <key>D</key><bool>TRUE</bool>
    <key>Unknown</key><date>2020-01-01</date>
    <key>E</key><string>after unknown</string>
    <stray>no key before me</stray>
    <key>Hex</key><integer>0x10</integer>
    <key>Bad</key><integer>12abc</integer>
    <key>Big</key><integer>4294967295</integer>
    <key>L</key><array><integer>1</integer><foo/><string>x</string></array>
  </dict>
</pobjects>)";
    PrefsObject* d = PrefsDictionary();
    ASSERT_EQ(ReadPrefsFromMemory(d, xml, strlen(xml)), 0);
    EXPECT_EQ(DictGetIntegerForKey(d, "A", 0), 42);
    EXPECT_TRUE(DictGetBoolForKey(d, "B", FALSE));
    EXPECT_FALSE(DictGetBoolForKey(d, "C", TRUE));
    EXPECT_TRUE(DictGetBoolForKey(d, "D", FALSE));
    EXPECT_EQ(DictGetObjectForKey(d, "Unknown"), nullptr);
    EXPECT_STREQ(DictGetStringForKey(d, "E", ""), "after unknown");
    EXPECT_EQ(DictGetIntegerForKey(d, "Hex", 0), 16);
    EXPECT_EQ(DictGetIntegerForKey(d, "Bad", -5), -5);      // missing key: caller's default
    EXPECT_EQ(DictGetIntegerForKey(d, "Big", 0), -1);       // 32 bits kept
    EXPECT_EQ(ArrayCount(DictGetObjectForKey(d, "L")), 2);
    EXPECT_EQ(DictGetIntegerForKey(d, "Missing", 3), 3);
    PrefsRelease(d);
}

// The Stale key is there to be lost: a read that fails must leave an empty dictionary, not the
// values it held before.
TEST_F(PrefsFiles, MissingAndMalformedFilesAreToldApart) {
    PrefsObject* d = PrefsDictionary();
    PrefsObject* n = PrefsNumber(1);
    DictSetObjectForKey(d, n, "Stale");
    PrefsRelease(n);

    EXPECT_EQ(ReadPrefs(d, "Home:none.xml"), PREFS_ERROR_NOT_FOUND);
    // An unknown volume keeps its own DOS error, so it can be told from a file missing on a volume
    // that exists.
    EXPECT_EQ(ReadPrefs(d, "NOSUCHVOLUME:none.xml"), dos::ERROR_DEVICE_NOT_MOUNTED);
    EXPECT_EQ(DictCount(d), 0u);

    struct Case { const char* name; const char* text; };
    // The plist case is well-formed XML and must be refused for the name of its root. The empty
    // file does exist, so it counts as malformed and not as missing.
    const Case bad[] = {
        {"truncated", "<pobjects version=\"1.0\"><dict><key>A</key><integer>1</int"},
        {"not xml", "this is not xml at all"},
        {"wrong root", "<plist><dict/></plist>"},
        {"empty", ""},
    };
    for (const Case& c : bad) {
        WriteText(home_ + "/" + c.name + ".xml", c.text);
        EXPECT_EQ(ReadPrefs(d, ("Home:" + std::string(c.name) + ".xml").c_str()), PREFS_ERROR_MALFORMED) << c.name;
        EXPECT_EQ(DictCount(d), 0u) << c.name;
    }
    // A drawer in place of the file is neither missing nor malformed.
    EXPECT_NE(ReadPrefs(d, "Home:"), 0);
    // The two checks together ask for an error other than "not found", without fixing which one.
    EXPECT_NE(ReadPrefs(d, "Home:"), PREFS_ERROR_NOT_FOUND);

    // A root element with nothing in it is a valid file without settings, so the read succeeds
    // where the zero-byte file above fails.
    WriteText(home_ + "/emptydoc.xml", "<pobjects version=\"1.0\"/>");
    EXPECT_EQ(ReadPrefs(d, "Home:emptydoc.xml"), 0);
    PrefsRelease(d);
}

TEST_F(PrefsFiles, WriteReplacesThroughATemporaryFile) {
    fs::create_directory(home_ + "/Orvane");
    std::string file = home_ + "/Orvane/Orvane.xml";
    WriteText(file, "old contents");
    // Under a umask of 022 a new file would get 0644, so finding 0640 after the write shows that
    // the replacement took over the old file's mode.
    chmod(file.c_str(), 0640);
    PrefsObject* d = SampleDict();
    ASSERT_EQ(WritePrefs(d, "Home:Orvane/Orvane.xml"), 0);
    struct stat st {};
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    size_t files = 0;
    for (auto& e : fs::directory_iterator(home_ + "/Orvane")) { (void)e; ++files; }
    EXPECT_EQ(files, 1u);  // no temporary file left behind

    // A write-protected dictionary is not replaced.
    ASSERT_TRUE(dos::SetProtection("Home:Orvane/Orvane.xml", dos::FIBF_WRITE));
    // In Amiga protection bits a set FIBF_WRITE forbids writing, so the call above protects the
    // file and the 0 further down lifts that again. The contents are kept here to show that the
    // refused write changed nothing.
    std::string before = ReadText(file);
    EXPECT_EQ(WritePrefs(d, "Home:Orvane/Orvane.xml"), dos::ERROR_WRITE_PROTECTED);
    EXPECT_EQ(ReadText(file), before);
    ASSERT_TRUE(dos::SetProtection("Home:Orvane/Orvane.xml", 0));

    // A drawer that does not exist: an error, nothing written.
    EXPECT_EQ(WritePrefs(d, "Home:nodir/Orvane.xml"), PREFS_ERROR_NOT_FOUND);
    // The failed write must not create the absent drawer as a side effect either.
    EXPECT_FALSE(fs::exists(home_ + "/nodir"));
    PrefsRelease(d);
}

// Carriage returns, bytes that are not UTF-8 (a host name's), encoded
// surrogates (how such names show), control characters and backslashes all
// load back as they were, and the file stays valid UTF-8.
TEST_F(PrefsFiles, EveryTextSurvivesAndTheFileIsValidUtf8) {
    // The bytes ED B3 BF spell U+DCFF, a lone surrogate, which strict UTF-8 does not allow any
    // more than the single FF. The texts with backslashes look like escapes themselves, so a
    // reader that mistook them for its own would change them.
    const std::string texts[] = {
        "line\r\nnext\rlast", "bad\xFF byte", "shown\xED\xB3\xBF" "name", "tab\tbell\x07", "back\\slash \\41",
        "\xC3\xA9t\xC3\xA9", "\\FF not an escape",
    };
    PrefsObject* d = PrefsDictionary();
    for (const std::string& t : texts) {
        PrefsObject* str = PrefsString(t.c_str());
        // The count is taken before the insertion, so the keys become k0, k1 and so on, and
        // position i in the dictionary matches texts[i] in the comparison below.
        DictSetObjectForKey(d, str, ("k" + std::to_string(DictCount(d))).c_str());
        PrefsRelease(str);
    }
    ASSERT_EQ(WritePrefs(d, "ENVARC:texts.xml"), 0);
    std::string file = ReadText(envarc_ + "/texts.xml");
    // Debian's interpreter where it is: a version manager's stand-in on the
    // path takes a second or more to start.
    const std::string python = ::access("/usr/bin/python3", X_OK) == 0 ? "/usr/bin/python3" : "python3";
    // Python's strict decoder raises an error on a bad byte or an encoded surrogate, which ends
    // the process with a status other than 0. That status comes back through pclose.
    FILE* check = popen((python + " -c \"import sys; open(sys.argv[1], 'rb').read().decode('utf-8')\" '" + envarc_ +
                         "/texts.xml' 2>/dev/null").c_str(), "r");
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(pclose(check), 0) << "not valid UTF-8:\n" << file;
    // An XML parser turns a bare carriage return into a line feed, so one written as it is would
    // not come back.
    EXPECT_EQ(file.find('\r'), std::string::npos);
    PrefsObject* back = PrefsDictionary();
    ASSERT_EQ(ReadPrefs(back, "ENVARC:texts.xml"), 0);
    for (ULONG i = 0; i < DictCount(d); ++i)
        EXPECT_EQ(std::string(DictGetStringForKey(back, DictKeyAt(d, i), "")), texts[i]) << i;
    PrefsRelease(back);
    PrefsRelease(d);
}

// The counter is reset just before the write and read straight after it, because the test's own
// umask calls further down are counted too.
TEST_F(PrefsFiles, ReplacingLeavesTheFileMaskAlone) {
    PrefsObject* d = SampleDict();
    umaskCalls = 0;
    ASSERT_EQ(WritePrefs(d, "Home:new.xml"), 0);
    EXPECT_EQ(umaskCalls, 0);
    // umask has no form that merely asks, so the mask is set to learn the old value and put back
    // at once. With a mask of 022 the expected mode is 0666 & ~022 = 0644.
    mode_t mask = umask(022);
    umask(mask);
    struct stat st {};
    ASSERT_EQ(stat((home_ + "/new.xml").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0666u & ~mask) << "a new file gets the usual mode";
    PrefsRelease(d);
}

// A reader that called itself for each level without a limit could run out of stack on 5000
// arrays. The test asks for a return value of 0 and a release that works, and leaves open how many
// levels are kept.
TEST(PrefsXml, DeepNestingIsBoundedNotFatal) {
    std::string xml = "<pobjects version=\"1.0\"><dict><key>k</key>";
    const int depth = 5000;
    for (int i = 0; i < depth; ++i) xml += "<array>";
    for (int i = 0; i < depth; ++i) xml += "</array>";
    xml += "</dict></pobjects>";
    PrefsObject* d = PrefsDictionary();
    EXPECT_EQ(ReadPrefsFromMemory(d, xml.data(), xml.size()), 0);
    PrefsRelease(d);
}

// A file of hundreds of thousands of keys (a damaged or hostile one, or a
// later version's) is read, written and read back whole, each key found;
// looked up one by one from the start, this would not end within the
// test's time.
TEST_F(PrefsFiles, AFileOfManyKeysIsReadAndWrittenWhole) {
    constexpr int kKeys = 500000;
    std::string xml = "<pobjects version=\"1.0\"><dict>";
    for (int i = 0; i < kKeys; ++i)
        xml += "<key>Key" + std::to_string(i) + "</key><integer>" + std::to_string(i) + "</integer>";
    // Key7 is set a second time, now as a string. That must replace the first value, so the count
    // stays at 500000 and the key stays at position 7.
    xml += "<key>Key7</key><string>set again</string></dict></pobjects>";
    PrefsObject* d = PrefsDictionary();
    ASSERT_EQ(ReadPrefsFromMemory(d, xml.data(), xml.size()), 0);
    ASSERT_EQ(DictCount(d), ULONG(kKeys));
    EXPECT_STREQ(DictGetStringForKey(d, "Key7", ""), "set again");
    EXPECT_STREQ(DictKeyAt(d, 7), "Key7");
    ASSERT_EQ(WritePrefs(d, "ENVARC:Many.xml"), 0);
    PrefsObject* back = PrefsDictionary();
    ASSERT_EQ(ReadPrefs(back, "ENVARC:Many.xml"), 0);
    EXPECT_TRUE(PrefsEqual(d, back));
    // Samples 51 keys, from 0 in steps of 9973 up to 498650. Key7 is not among them; its value is
    // now a string, so the integer getter would give -1.
    for (int i = 0; i < kKeys; i += 9973)
        EXPECT_EQ(DictGetIntegerForKey(back, ("Key" + std::to_string(i)).c_str(), -1), i);
    PrefsRelease(back);
    PrefsRelease(d);
}
