// Path text rules and the host-name mapping: pure functions, no tree needed.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>
#include <utility>

#include "platform/dos/dos.h"

using namespace dos;

TEST(DosPaths, FilePartAndPathPart) {
    struct Case {
        const char* path;
        const char* drawer;
        const char* file;
    };
    const Case cases[] = {
        {"Work:a/b", "Work:a", "b"},   {"Work:b", "Work:", "b"},     {"file.txt", "", "file.txt"},
        {"Work:", "Work:", ""},         {"a/b/c", "a/b", "c"},        {"a/b/", "a/b", ""},
        {"/x", "/", "x"},               {"a//b", "a//", "b"},         {"Work:/x", "Work:/", "x"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        std::string p = c.path;
        EXPECT_STREQ(FilePart(p.c_str()), c.file) << c.path;
        EXPECT_EQ(p.substr(0, static_cast<size_t>(PathPart(p.c_str()) - p.c_str())), c.drawer) << c.path;
    }
}

TEST(DosPaths, AddPart) {
    struct Case {
        const char* dir;
        const char* file;
        const char* result;
    };
    const Case cases[] = {
        {"Work:", "x", "Work:x"},          {"Work:a", "x", "Work:a/x"},       {"Work:a/", "x", "Work:a/x"},
        {"Work:a", "Other:y", "Other:y"},  {"", "x", "x"},                    {"Work:a/b", "/c", "Work:a/c"},
        {"Work:a/b", "//c", "Work:c"},     {"Work:a", "", "Work:a"},          {"a", "/c", "c"},
        {"Work:", "/c", "Work:/c"},        {"ENV:", "OVx_IconPath", "ENV:OVx_IconPath"},
        {"Work:a/b/", "/c", "Work:a/c"},   {"Work:a/b", "/", "Work:a"},       {"/", "/c", "//c"},
        {"Work:a//", "/c", "Work:a///c"},
    };
    for (const Case& c : cases) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%s", c.dir);
        ASSERT_TRUE(AddPart(buf, c.file, sizeof buf)) << c.dir << " + " << c.file;
        EXPECT_STREQ(buf, c.result) << c.dir << " + " << c.file;
    }
    char small[8] = "Work:";
    EXPECT_FALSE(AddPart(small, "toolong", sizeof small));
    EXPECT_STREQ(small, "Work:");  // unchanged
    // A result that fills the buffer to its last byte fits; one byte more does
    // not, and says why.
    const std::pair<const char*, bool> fits[] = {{"ab", true}, {"abc", false}, {"Oth:abc", true}, {"Oth:abcd", false}};
    for (const auto& [file, fit] : fits) {
        char exact[8] = "Work:";
        SetIoErr(0);
        EXPECT_EQ(AddPart(exact, file, sizeof exact), fit ? TRUE : FALSE) << file;
        EXPECT_EQ(IoErr(), fit ? 0 : ERROR_LINE_TOO_LONG) << file;
        EXPECT_EQ(std::strlen(exact), fit ? 7u : 5u) << file;
    }
}

TEST(DosPaths, SplitNameWalksWords) {
    const char* text = "$VER: tool  1.3";
    char buf[5];
    std::vector<std::string> words;
    WORD pos = 0;
    do {
        pos = SplitName(text, ' ', buf, pos, sizeof buf);
        words.push_back(buf);
    } while (pos != -1);
    EXPECT_EQ(words, (std::vector<std::string>{"$VER", "tool", "", "1.3"}));
    // A word longer than the buffer is cut, never overrun, and the walk goes on.
    pos = SplitName("abcdefgh ij", ' ', buf, 0, sizeof buf);
    EXPECT_STREQ(buf, "abcd");
    EXPECT_EQ(pos, 9);
    // Nothing to walk, nowhere to put it or a place before the start ends the walk.
    EXPECT_EQ(SplitName(nullptr, ' ', buf, 0, sizeof buf), -1);
    EXPECT_EQ(SplitName("a b", ' ', nullptr, 0, sizeof buf), -1);
    EXPECT_EQ(SplitName("a b", ' ', buf, 0, 0), -1);
    EXPECT_EQ(SplitName("a b", ' ', buf, -1, sizeof buf), -1);
    // A cut word keeps whole characters; a start past the end gives nothing.
    EXPECT_EQ(SplitName("caf\xC3\xA9x y", ' ', buf, 0, sizeof buf), 7);
    EXPECT_STREQ(buf, "caf");
    EXPECT_EQ(SplitName("ab", ' ', buf, 10, sizeof buf), -1);
    EXPECT_STREQ(buf, "");
    EXPECT_EQ(SplitName("a:b", ':', buf, 2, sizeof buf), -1);
    EXPECT_STREQ(buf, "b");
}

TEST(DosPaths, HostNamesRoundTrip) {
    struct Case {
        std::string host;
        std::string amiga;
    };
    const Case cases[] = {
        {"plain.txt", "plain.txt"},
        {"a:b", "a\xEF\x80\xA2" "b"},             // ':' shows as U+F022
        {"bad\xFF", "bad\xED\xB3\xBF"},            // 0xFF shows as U+DCFF
        {"\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9"}, // valid UTF-8 stays
        {"\xED\xA0\x80", "\xED\xB3\xAD\xED\xB2\xA0\xED\xB2\x80"},  // an encoded surrogate is bytes
        {"a\xEF\x80\xA2" "b", "a\xED\xB3\xAF\xED\xB2\x80\xED\xB2\xA2" "b"},  // a real U+F022 is bytes
        {"smile\xF0\x9F\x98\x80", "smile\xF0\x9F\x98\x80"},          // four bytes stay
        {"cut\xC3", "cut\xED\xB3\x83"},                                  // a sequence cut short is bytes
        {"\xC0\xAF", "\xED\xB3\x80\xED\xB2\xAF"},                       // so is an overlong one
        {"\xF4\x90\x80\x80", "\xED\xB3\xB4\xED\xB2\x90\xED\xB2\x80\xED\xB2\x80"},  // beyond U+10FFFF
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HostToAmigaName(c.host), c.amiga);
        EXPECT_EQ(AmigaToHostName(HostToAmigaName(c.host)), c.host);
    }
    // Bytes of an Amiga name that are no UTF-8 reach the host as they are.
    for (const char* stray : {"x\xFF", "cut\xC3", "\xED\x41\x42", "\xED\xB3", "a\xEF\x80"})
        EXPECT_EQ(AmigaToHostName(stray), stray);
    EXPECT_EQ(AmigaToHostName("\xEF\x80\xA2x\xEF\x80\xA2"), ":x:");
    EXPECT_TRUE(NameEqualsNoCase("Disk.INFO", "disk.info"));
    EXPECT_TRUE(NameEqualsNoCase("\xC3\x89T\xC3\x89", "\xC3\xA9t\xC3\xA9"));  // ÉTÉ / été
    EXPECT_FALSE(NameEqualsNoCase("abc", "abd"));
    EXPECT_TRUE(NameEqualsNoCase("Caf\xC3\x89s", "cAF\xC3\xA9S"));  // an ASCII start, then more
    EXPECT_FALSE(NameEqualsNoCase("Caf\xC3\x89", "caf\xC3\xA9s"));
    EXPECT_FALSE(NameEqualsNoCase("abc", "ab"));
    EXPECT_TRUE(NameEqualsNoCase("", ""));
}

TEST(DosErrors, FaultTexts) {
    char buf[80];
    EXPECT_EQ(Fault(ERROR_OBJECT_NOT_FOUND, "Copy", buf, sizeof buf), 22);
    EXPECT_STREQ(buf, "Copy: object not found");
    Fault(ERROR_NO_MORE_ENTRIES, nullptr, buf, sizeof buf);
    EXPECT_STREQ(buf, "no more entries in directory");
    Fault(9999, nullptr, buf, sizeof buf);
    EXPECT_STREQ(buf, "Error code 9999");
    char tiny[8];
    Fault(ERROR_DELETE_PROTECTED, nullptr, tiny, sizeof tiny);
    EXPECT_STREQ(tiny, "object ");
    EXPECT_EQ(ErrorFromErrno(ENOENT), ERROR_OBJECT_NOT_FOUND);
    EXPECT_EQ(ErrorFromErrno(EEXIST), ERROR_OBJECT_EXISTS);
    EXPECT_EQ(ErrorFromErrno(ENOTEMPTY), ERROR_DIRECTORY_NOT_EMPTY);
    EXPECT_EQ(ErrorFromErrno(ENOSPC), ERROR_DISK_FULL);
    EXPECT_EQ(ErrorFromErrno(EROFS), ERROR_DISK_WRITE_PROTECTED);
}

// A fault line is cut to the buffer on a character boundary, a header adds
// ": ", and code 0 leaves an empty text; an error set from errno is the one
// IoErr reads back.
TEST(DosErrors, FaultLinesFitTheirBuffer) {
    char buf[80];
    std::memset(buf, 'x', sizeof buf);
    EXPECT_EQ(Fault(0, "Copy", buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "");
    EXPECT_EQ(Fault(ERROR_DISK_FULL, "", buf, sizeof buf), 12);
    EXPECT_STREQ(buf, "disk is full");
    EXPECT_EQ(Fault(ERROR_DISK_FULL, nullptr, buf, 0), 0);
    EXPECT_EQ(Fault(ERROR_DISK_FULL, "Caf\xC3\xA9", buf, 5), 4);  // é would not fit whole
    EXPECT_STREQ(buf, "Caf:");
    EXPECT_EQ(Fault(ERROR_DISK_FULL, "Caf\xC3\xA9", buf, 6), 5);
    EXPECT_STREQ(buf, "Caf\xC3\xA9");
    EXPECT_EQ(Fault(ERROR_DISK_FULL, "Copy", buf, 8), 7);
    EXPECT_STREQ(buf, "Copy: d");
    EXPECT_EQ(Fault(-7, nullptr, buf, sizeof buf), 13);
    EXPECT_STREQ(buf, "Error code -7");
    const std::pair<LONG, const char*> texts[] = {
        {ERROR_OBJECT_IN_USE, "object is in use"},
        {ERROR_PATH_TOO_LONG, "path is too long"},
        {ERROR_BREAK, "***Break"},
        {ERROR_CONNECTION_LOST, "the connection to the server was lost"},
        {ERROR_NO_DISK, "no disk in drive"},
    };
    for (const auto& [code, text] : texts) EXPECT_STREQ(FaultText(code), text) << code;
    EXPECT_EQ(FaultText(0), nullptr);
    EXPECT_EQ(FaultText(9999), nullptr);
    EXPECT_EQ(SetIoErrFromErrno(ENOSPC), ERROR_DISK_FULL);
    EXPECT_EQ(IoErr(), ERROR_DISK_FULL);
    EXPECT_EQ(SetIoErr(ERROR_BREAK), ERROR_DISK_FULL);
    EXPECT_EQ(IoErr(), ERROR_BREAK);
}

// Each host failure reads as a failure with its reason; one that falls to the
// wrong reason or to success tells the user nothing true.
TEST(DosErrors, HostFailuresKeepTheirReasons) {
    const std::pair<int, LONG> cases[] = {
        {ENOENT, ERROR_OBJECT_NOT_FOUND},        {ENOTDIR, ERROR_OBJECT_WRONG_TYPE},
        {EISDIR, ERROR_OBJECT_WRONG_TYPE},       {EEXIST, ERROR_OBJECT_EXISTS},
        {ENOTEMPTY, ERROR_DIRECTORY_NOT_EMPTY},  {EACCES, ERROR_READ_PROTECTED},
        {EPERM, ERROR_READ_PROTECTED},           {EROFS, ERROR_DISK_WRITE_PROTECTED},
        {ENOSPC, ERROR_DISK_FULL},               {EDQUOT, ERROR_DISK_FULL},
        {EBUSY, ERROR_OBJECT_IN_USE},            {ETXTBSY, ERROR_OBJECT_IN_USE},
        {EAGAIN, ERROR_OBJECT_IN_USE},           {EXDEV, ERROR_RENAME_ACROSS_DEVICES},
        {ENOMEM, ERROR_NO_FREE_STORE},           {EMFILE, ERROR_NO_FREE_STORE},
        {ENFILE, ERROR_NO_FREE_STORE},           {ENAMETOOLONG, ERROR_PATH_TOO_LONG},
        {EINVAL, ERROR_INVALID_COMPONENT_NAME},  {EILSEQ, ERROR_INVALID_COMPONENT_NAME},
        {ELOOP, ERROR_TOO_MANY_LEVELS},          {EBADF, ERROR_INVALID_LOCK},
        {EFBIG, ERROR_OBJECT_TOO_LARGE},         {EOVERFLOW, ERROR_OBJECT_TOO_LARGE},
        {ESPIPE, ERROR_SEEK_ERROR},              {ENXIO, ERROR_DEVICE_NOT_MOUNTED},
        {ENODEV, ERROR_DEVICE_NOT_MOUNTED},      {ESTALE, ERROR_DEVICE_NOT_MOUNTED},
        {ENOTCONN, ERROR_DEVICE_NOT_MOUNTED},    {EHOSTDOWN, ERROR_DEVICE_NOT_MOUNTED},
        {ENOMEDIUM, ERROR_NO_DISK},              {EMEDIUMTYPE, ERROR_NOT_A_DOS_DISK},
        {EIO, ERROR_DISK_NOT_VALIDATED},         {EUCLEAN, ERROR_DISK_NOT_VALIDATED},
        {ENOSYS, ERROR_NOT_IMPLEMENTED},         {ENOTSUP, ERROR_NOT_IMPLEMENTED},
        {E2BIG, ERROR_LINE_TOO_LONG},            {ENOEXEC, ERROR_NOT_EXECUTABLE},
        {EINTR, ERROR_BREAK},                    {ENODATA, ERROR_OBJECT_NOT_FOUND},
        {EPROTO, ERROR_ACTION_NOT_KNOWN},
    };
    for (const auto& [err, code] : cases) EXPECT_EQ(ErrorFromErrno(err), code) << std::strerror(err);
    EXPECT_EQ(ErrorFromErrno(0), 0);
    for (int err = 1; err < 134; ++err) {
        const LONG code = ErrorFromErrno(err);
        EXPECT_NE(code, 0) << std::strerror(err);
        EXPECT_NE(FaultText(code), nullptr) << std::strerror(err);
    }
}

TEST(DosDates, StampsAndSeconds) {
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    timespec ts{252460800 + 13474L * 86400 + 800 * 60 + 53, 320000000};
    struct DateStamp ds = DateStampFromUnix(ts);
    EXPECT_EQ(ds.ds_Days, 13474);
    EXPECT_EQ(ds.ds_Minute, 800);
    EXPECT_EQ(ds.ds_Tick, 53 * 50 + 16);
    EXPECT_EQ(DateStampToSeconds(&ds), 13474u * 86400 + 800 * 60 + 53);
    timespec back = UnixFromDateStamp(ds);
    EXPECT_EQ(back.tv_sec, ts.tv_sec);
    struct DateStamp now;
    DateStamp(&now);
    EXPECT_GT(now.ds_Days, 17000);
    ::setenv("TZ", "CET-1", 1);  // local time is one hour ahead
    ::tzset();
    struct DateStamp local = DateStampFromUnix(ts);
    EXPECT_EQ(local.ds_Minute, 860);
    EXPECT_EQ(UnixFromDateStamp(local).tv_sec, ts.tv_sec);
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    // Whole seconds come back as a stamp of days, minutes and ticks.
    const std::pair<ULONG, struct DateStamp> seconds[] = {
        {0, {0, 0, 0}},
        {59, {0, 0, 59 * 50}},
        {86399, {0, 1439, 59 * 50}},
        {86400 + 61, {1, 1, 50}},
        {13474u * 86400 + 800 * 60 + 53, {13474, 800, 53 * 50}},
    };
    for (const auto& [secs, want] : seconds) {
        struct DateStamp got {-1, -1, -1};
        EXPECT_EQ(SecondsToDateStamp(secs, &got), &got);
        EXPECT_EQ(got.ds_Days, want.ds_Days) << secs;
        EXPECT_EQ(got.ds_Minute, want.ds_Minute) << secs;
        EXPECT_EQ(got.ds_Tick, want.ds_Tick) << secs;
        EXPECT_EQ(DateStampToSeconds(&got), secs);
    }
    EXPECT_EQ(DateStampToSeconds(nullptr), 0u);
    // A host time before 1978 is the first day; ticks carry the fraction back.
    struct DateStamp early = DateStampFromUnix(timespec{100000, 0});
    EXPECT_EQ(early.ds_Days, 0);
    EXPECT_EQ(early.ds_Minute, 0);
    EXPECT_EQ(early.ds_Tick, 0);
    EXPECT_EQ(UnixFromDateStamp(ds).tv_nsec, 320000000);
    struct DateStamp epoch = DateStampFromUnix(timespec{AMIGA_EPOCH_OFFSET, 0});
    EXPECT_EQ(epoch.ds_Days, 0);
    EXPECT_EQ(UnixFromDateStamp(epoch).tv_sec, AMIGA_EPOCH_OFFSET);
    auto start = std::chrono::steady_clock::now();
    Delay(10);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
}

// Names are one whatever the case of their ASCII and Latin-1 letters, and
// only those: the key a name folds to agrees with the comparison.
TEST(DosPaths, NamesFoldOnlyTheirLetters) {
    struct Case {
        const char* a;
        const char* b;
        bool same;
    };
    const Case cases[] = {
        {"A", "a", true},
        {"Z", "z", true},
        {"@", "`", false},                   // the characters around the letters
        {"[", "{", false},
        {"\xC3\x80", "\xC3\xA0", true},      // À à
        {"\xC3\x9E", "\xC3\xBE", true},      // Þ þ
        {"\xC3\x97", "\xC3\xB7", false},     // × ÷
        {"\xC3\x9F", "\xC3\xBF", false},     // ß ÿ
        {"\xC2\xBF", "\xC3\x9F", false},     // ¿ ß
        {"x\xC3\x89", "X\xC3\xA9", true},
        {"\xC3\x89t\xC3\xA9", "\xC3\xA9T\xC3\x89", true},
        {"\xC3\x89tat", "\xC3\xA9tab", false},
        {"name", "names", false},
        {"\xC3\xA9", "\xC3\xA9" "e", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_EQ(NameEqualsNoCase(c.a, c.b), c.same);
        EXPECT_EQ(NameEqualsNoCase(c.b, c.a), c.same);
        EXPECT_EQ(FoldedName(c.a) == FoldedName(c.b), c.same);
    }
    EXPECT_EQ(FoldedName("Disk.INFO"), "disk.info");
    EXPECT_EQ(FoldedName("\xC3\x89T\xC3\x89"), "\xC3\xA9t\xC3\xA9");
    EXPECT_EQ(FoldedName(""), "");
    EXPECT_EQ(FoldedName("\xF0\x9F\x98\x80" "AB\xC3\x89"), "\xF0\x9F\x98\x80" "ab\xC3\xA9");  // four bytes, then letters
    EXPECT_EQ(FoldedName("\xE2\x82\xACX"), "\xE2\x82\xACx");
}
