// Objects on disk: examining, metadata, protection, renames, files and variables.
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <tuple>

#include "common/returns_in_time.h"
#include "dos_tree.h"
#include "platform/dos/delete_run.h"
#include "platform/dos/mount_points.h"
#include "platform/dos/safe_replace.h"

using namespace dos;
namespace fs = std::filesystem;

namespace {

// Asks for one object by name, with no field mask. The caller owns the result and must hand it to
// FreeDosObject with DOS_EXAMINEDATA. A null result leaves the reason in IoErr. Several tests use
// it as the yardstick for what a drawer scan or a changed mark should show.
ExamineData* Examine(const char* name) { return ExamineObjectTags({{EX_StringNameInput, name}}); }

}  // namespace

// Puts a file, a drawer and four kinds of link in one drawer, then examines them by name. The
// links are written with host calls, so the expected link texts show the translation from host
// paths to Amiga ones.
TEST_F(DosTree, ExamineFilesDrawersAndLinks) {
    WriteHost("data/d/file.txt", "hello");
    fs::create_directories(Host("data/d/sub"));
    fs::create_symlink("file.txt", Host("data/d/tofile"));
    fs::create_symlink("../d/sub", Host("data/d/todir"));
    fs::create_symlink("gone", Host("data/d/dangling"));
    fs::create_symlink(Host("media/user/STICK"), Host("data/d/abs"));

    // The size depends on the type: a file gives its bytes, a drawer -1 and a soft link 0,
    // whatever the size of its target.
    struct Case {
        const char* name;
        ULONG type;
        QUAD size;
        const char* link;
    };
    // A leading slash means the parent drawer in an Amiga path, so the host's "../d/sub" is shown
    // as "/d/sub". The absolute host path of the mounted stick becomes its volume name, "My
    // Stick:". A dangling link still examines well, because its target is not needed.
    const Case cases[] = {
        {"DH1:d/file.txt", FSO_TYPE_FILE, 5, ""},
        {"DH1:d/sub", FSO_TYPE_DIRECTORY, -1, ""},
        {"DH1:d/tofile", FSO_TYPE_SOFTLINK | FSOF_LINK, 0, "file.txt"},
        {"DH1:d/todir", FSO_TYPE_SOFTLINK | FSOF_LINK, 0, "/d/sub"},
        {"DH1:d/dangling", FSO_TYPE_SOFTLINK | FSOF_LINK, 0, "gone"},
        {"DH1:d/abs", FSO_TYPE_SOFTLINK | FSOF_LINK, 0, "My Stick:"},
    };
    for (const Case& c : cases) {
        ExamineData* d = Examine(c.name);
        ASSERT_NE(d, nullptr) << c.name << " " << IoErr();
        EXPECT_EQ(d->Type, c.type) << c.name;
        EXPECT_EQ(d->FileSize, c.size) << c.name;
        EXPECT_STREQ(d->Link, c.link) << c.name;
        EXPECT_STREQ(d->Name, FilePart(c.name)) << c.name;
        FreeDosObject(DOS_EXAMINEDATA, d);
    }
    // A link's target is examined through the link path.
    ExamineData* target = Examine("DH1:d/todir/");
    // The slash at the end is what makes the path go through the link. The same name without it
    // gave the link itself in the table above.
    ASSERT_NE(target, nullptr);
    FreeDosObject(DOS_EXAMINEDATA, target);
    BPTR viaLink = Lock("DH1:d/todir", SHARED_LOCK);
    EXPECT_EQ(Name(viaLink), "data:d/sub") << "a lock is on the link's target";
    UnLock(viaLink);
    // Examining this link by name worked, but a lock needs the target, and "gone" does not exist.
    EXPECT_EQ(Lock("DH1:d/dangling", SHARED_LOCK), ZERO);
    EXPECT_EQ(IoErr(), ERROR_OBJECT_NOT_FOUND);

    ExamineData* root = Examine("USB0:");
    ASSERT_NE(root, nullptr);
    // The root answers with its volume's label, not with the device name it was asked by.
    EXPECT_STREQ(root->Name, "My Stick");
    FreeDosObject(DOS_EXAMINEDATA, root);
}

// Reads a whole drawer, then checks how the scan ends, how a host name with a colon is shown, and
// what happens when the thing named is a file or has vanished.
TEST_F(DosTree, DirectoryScanEndsWith232) {
    WriteHost("data/d/a", "1");
    WriteHost("data/d/b:c", "2");
    fs::create_directories(Host("data/d/sub"));
    DirContext* ctx = ObtainDirContextTags({{EX_StringNameInput, "DH1:d"}, {EX_DataFields, EXF_ALL}});
    ASSERT_NE(ctx, nullptr);
    std::set<std::string> names;
    while (ExamineData* d = ExamineDir(ctx)) names.insert(d->Name);
    // The null that ends the loop does not say why it came; this code tells a finished scan from a
    // failed one. It is read before the context is released, so that no later call can change it.
    EXPECT_EQ(IoErr(), ERROR_NO_MORE_ENTRIES);
    ReleaseDirContext(ctx);
    EXPECT_EQ(names, (std::set<std::string>{"a", "b\xEF\x80\xA2" "c", "sub"}));
    // The name as shown acts on the host object.
    std::string shown = "DH1:d/b\xEF\x80\xA2" "c";
    ExamineData* d = Examine(shown.c_str());
    ASSERT_NE(d, nullptr);
    // One byte is the length of "2", the text written to the host's "b:c".
    EXPECT_EQ(d->FileSize, 1);
    FreeDosObject(DOS_EXAMINEDATA, d);

    EXPECT_EQ(ObtainDirContextTags({{EX_StringNameInput, "DH1:d/a"}}), nullptr);
    EXPECT_EQ(IoErr(), ERROR_OBJECT_WRONG_TYPE);
    // A drawer taken away by another program under a lock on it is told gone.
    BPTR sub = Lock("DH1:d/sub", SHARED_LOCK);
    ASSERT_NE(sub, ZERO);
    fs::remove_all(Host("data/d/sub"));
    EXPECT_EQ(ObtainDirContextTags({{EX_FileLockInput, sub}}), nullptr);
    EXPECT_EQ(IoErr(), ERROR_OBJECT_NOT_FOUND);
    // The lock stays the caller's to release even though its drawer is gone.
    UnLock(sub);
}

// Sets marks through the Amiga calls, adds unrelated host attributes to two files, and expects a
// full scan to give back just the marks that were set.
TEST_F(DosTree, DirectoryScanCarriesProtectionAndFilenotes) {
    struct Case {
        const char* name;
        ULONG protection;
        const char* comment;
        const char* otherAttr;  // an attribute that is not ours
    };
    // The last row has an attribute whose name resembles one for protection but is longer. It must
    // not be read as a mark: the file keeps FIBF_EXECUTE and an empty filenote.
    const Case cases[] = {
        {"plain", 0, "", nullptr},
        {"marked", FIBF_ARCHIVE | FIBF_SCRIPT, "", nullptr},
        {"noted", 0, "A note", nullptr},
        {"both", FIBF_PURE | FIBF_DELETE | FIBF_WRITE, "Both kept", "user.other"},
        {"foreign", FIBF_EXECUTE, "", "user.amiga.protectionx"},
    };
    for (const Case& c : cases) {
        WriteHost(std::string("data/m/") + c.name, "x");
        const std::string amiga = std::string("DH1:m/") + c.name;
        ASSERT_TRUE(SetProtection(amiga.c_str(), c.protection));
        ASSERT_TRUE(SetComment(amiga.c_str(), c.comment));
        if (c.otherAttr) {
            // Set after the protection and the filenote, so the foreign attribute sits beside
            // marks already in place. It is one byte long, and the flag 0 lets the call create it.
            ASSERT_EQ(::setxattr(Host(std::string("data/m/") + c.name).c_str(), c.otherAttr, "7", 1, 0), 0);
        }
    }
    DirContext* ctx = ObtainDirContextTags({{EX_StringNameInput, "DH1:m"}, {EX_DataFields, EXF_ALL}});
    ASSERT_NE(ctx, nullptr);
    // Counts the entries that matched a row. The checks sit inside the loop, so without this count
    // a scan that lost an entry would still pass.
    int seen = 0;
    while (ExamineData* d = ExamineDir(ctx)) {
        for (const Case& c : cases) {
            if (std::string(d->Name) != c.name) continue;
            ++seen;
            // The low eight bits are the ones the table sets. Higher bits carry the rights of
            // group and others, which depend on how the host created the file.
            EXPECT_EQ(d->Protection & 0xFF, c.protection) << c.name;
            EXPECT_STREQ(d->Comment, c.comment) << c.name;
            // The size includes the closing zero: "A note" has 6 characters and gives 7, and an
            // empty filenote gives 1.
            EXPECT_EQ(d->CommentSize, std::strlen(c.comment) + 1) << c.name;
        }
    }
    ReleaseDirContext(ctx);
    EXPECT_EQ(seen, int(std::size(cases)));
}

// A read of names gives names, types and link targets alone; the rest of one
// entry comes on asking, the same as a full read gives it.
TEST_F(DosTree, DirectoryScanOfNamesReadsTheRestOnAsking) {
    WriteHost("data/n/file", "hello");
    ASSERT_TRUE(SetComment("DH1:n/file", "A note"));
    ASSERT_TRUE(SetProtection("DH1:n/file", FIBF_ARCHIVE));
    fs::create_directories(Host("data/n/sub"));
    fs::create_symlink("file", Host("data/n/link"));
    // A full examine of the same file, kept through the scan so that the facts completed later can
    // be compared with it.
    ExamineData* whole = Examine("DH1:n/file");
    ASSERT_NE(whole, nullptr);

    DirContext* ctx = ObtainDirContextTags({{EX_StringNameInput, "DH1:n"}, {EX_DataFields, EXF_NAME | EXF_TYPE | EXF_LINK}});
    ASSERT_NE(ctx, nullptr);
    std::set<std::string> seen;
    while (ExamineData* d = ExamineDir(ctx)) {
        const std::string name = d->Name;
        seen.insert(name);
        if (name == "sub") {
            EXPECT_EQ(d->Type, FSO_TYPE_DIRECTORY);
        }
        if (name == "link") {
            EXPECT_EQ(d->Type, FSO_TYPE_SOFTLINK | FSOF_LINK);
            EXPECT_STREQ(d->Link, "file");
        }
        if (name != "file") continue;
        EXPECT_EQ(d->Type, FSO_TYPE_FILE);
        // Here -1 stands for a size that was not asked for, although the file holds 5 bytes.
        EXPECT_EQ(d->FileSize, -1) << "not read";
        EXPECT_STREQ(d->Comment, "") << "not read";
        ExamineData* more = ExamineDirFields(ctx, EXF_ALL);
        // The missing facts are filled into the entry already given, so d and more are one object.
        // The scan's context owns it, and it is not freed on its own.
        ASSERT_EQ(more, d) << "the same entry, completed";
        EXPECT_STREQ(more->Name, "file");
        EXPECT_EQ(more->FileSize, 5);
        EXPECT_STREQ(more->Comment, "A note");
        EXPECT_EQ(more->Protection, whole->Protection);
        EXPECT_EQ(DateStampToSeconds(&more->Date), DateStampToSeconds(&whole->Date));
    }
    EXPECT_EQ(IoErr(), ERROR_NO_MORE_ENTRIES);
    ReleaseDirContext(ctx);
    FreeDosObject(DOS_EXAMINEDATA, whole);
    // Comparing the whole set catches an entry that never came; the checks in the loop would
    // simply not have run for it.
    EXPECT_EQ(seen, (std::set<std::string>{"file", "sub", "link"}));
}

// A drawer larger than one batch of entries read ahead: each entry comes
// once, with its own facts (the same as examining it alone gives), whichever
// thread read them; the caller reads only the first batch itself.
TEST_F(DosTree, LargeDrawerReadGivesEachEntryItsOwnFacts) {
    constexpr int kFiles = 9000;
    fs::create_directories(Host("data/big/sub"));
    // Lengths run from 0 to 250 and start again: f250 has 250 bytes and f251 has none. Neighbours
    // therefore differ in size, and a fact given to the wrong entry shows. Files 251 apart share a
    // length, and there the comparison of ObjectID tells them apart.
    for (int i = 0; i < kFiles; ++i) WriteHost("data/big/f" + std::to_string(i), std::string(size_t(i % 251), 'x'));
    ASSERT_TRUE(SetComment("DH1:big/f4321", "Noted"));
    ASSERT_TRUE(SetProtection("DH1:big/f8765", FIBF_ARCHIVE | FIBF_SCRIPT));
    fs::create_symlink("f7", Host("data/big/link"));

    // Left after its first entry, while the next batch is read ahead.
    DirContext* left = ObtainDirContextTags({{EX_StringNameInput, "DH1:big"}, {EX_DataFields, EXF_ALL}});
    ASSERT_NE(left, nullptr);
    EXPECT_NE(ExamineDir(left), nullptr);
    // Released after a single entry. The release has to cope with a batch that may still be on its
    // way.
    ReleaseDirContext(left);

    DirContext* ctx = ObtainDirContextTags({{EX_StringNameInput, "DH1:big"}, {EX_DataFields, EXF_ALL}});
    ASSERT_NE(ctx, nullptr);
    std::set<std::string> seen;
    int differing = 0;
    // Taken once the context is open, and subtracted later, so names read for the abandoned scan
    // above do not count against this one.
    const ULONG namesBefore = DirNamesReadHere();
    while (ExamineData* d = ExamineDir(ctx)) {
        // The insert reports false for a name already in the set, which is how an entry given
        // twice is noticed.
        EXPECT_TRUE(seen.insert(d->Name).second) << d->Name << " given twice";
        const std::string path = std::string("DH1:big/") + d->Name;
        ExamineData* alone = Examine(path.c_str());
        ASSERT_NE(alone, nullptr) << path;
        const bool same = d->Type == alone->Type && d->FileSize == alone->FileSize &&
                          d->Protection == alone->Protection && std::strcmp(d->Comment, alone->Comment) == 0 &&
                          std::strcmp(d->Link, alone->Link) == 0 && d->ObjectID == alone->ObjectID;
        // Reports the first four mismatches by name and just counts the rest, so one systematic
        // error does not flood the log with thousands of lines. The count must still end at zero.
        if (!same && ++differing < 5) ADD_FAILURE() << path << " has the facts of another entry";
        FreeDosObject(DOS_EXAMINEDATA, alone);
    }
    EXPECT_EQ(IoErr(), ERROR_NO_MORE_ENTRIES);
    // Of 9002 names at most 1024 may be read on the calling thread; the rest must have come from
    // reading ahead.
    EXPECT_LE(DirNamesReadHere() - namesBefore, 1024u) << "names the caller read itself, not read ahead";
    EXPECT_EQ(ExamineDir(ctx), nullptr) << "an ended read stays ended";
    ReleaseDirContext(ctx);
    EXPECT_EQ(differing, 0);
    // The 9000 files plus the drawer "sub" and the link make 9002 entries.
    EXPECT_EQ(seen.size(), size_t(kFiles + 2));
    EXPECT_TRUE(seen.count("sub") && seen.count("link") && seen.count("f0") && seen.count("f8999"));
}

// Mode 0300 lets the owner enter and write the drawer but not list it. The scan must be refused
// when the context is asked for, rather than look like an empty drawer.
TEST_F(DosTree, UnreadableDrawerIsRefused) {
    fs::create_directories(Host("data/closed"));
    WriteHost("data/closed/x", "1");
    ::chmod(Host("data/closed").c_str(), 0300);
    EXPECT_EQ(ObtainDirContextTags({{EX_StringNameInput, "DH1:closed"}}), nullptr);
    EXPECT_EQ(IoErr(), ERROR_READ_PROTECTED);
    ::chmod(Host("data/closed").c_str(), 0700);
    // The refused scan left the drawer's contents as they were.
    EXPECT_EQ(ReadHost("data/closed/x"), "1");
}

// A drawer met in a read is read by its name there: as by its path, but a
// link in the drawer's place is not followed and a closed drawer is refused.
TEST_F(DosTree, ADrawerIsReadByItsNameInTheDrawerAbove) {
    WriteHost("data/up/open/inside", "1");
    WriteHost("data/up/closed/x", "1");
    fs::create_symlink("open", Host("data/up/link"));
    ::chmod(Host("data/up/closed").c_str(), 0300);
    DirContext* up = ObtainDirContextTags({{EX_StringNameInput, "DH1:up"}, {EX_DataFields, EXF_NAME}});
    ASSERT_NE(up, nullptr);
    // Holds one answer per entry: the names found inside it, or the error that refused it. A
    // single comparison at the end then covers missing and unexpected entries too.
    std::map<std::string, std::string> answers;
    while (ExamineData* entry = ExamineDir(up)) {
        const std::string name = entry->Name;
        // Takes no name: it goes into the entry that the latest ExamineDir on the upper context
        // gave, so it must come before the next step of the outer loop.
        DirContext* below = ObtainDirEntryContext(up, EXF_NAME);
        if (!below) {
            // The error is noted at once, since the next ExamineDir may replace it.
            answers[name] = "error " + std::to_string(IoErr());
            continue;
        }
        for (ExamineData* e = ExamineDir(below); e; e = ExamineDir(below)) answers[name] += e->Name;
        ReleaseDirContext(below);
    }
    ReleaseDirContext(up);
    ::chmod(Host("data/up/closed").c_str(), 0700);
    // "link" points to "open", so following it would have given "inside". The wrong-type error
    // shows that the entry itself was looked at.
    EXPECT_EQ(answers, (std::map<std::string, std::string>{{"open", "inside"},
                                                           {"closed", "error " + std::to_string(ERROR_READ_PROTECTED)},
                                                           {"link", "error " + std::to_string(ERROR_OBJECT_WRONG_TYPE)}}));
}

// Writes protection words and filenotes and reads them back through Examine, including the longest
// filenote allowed and its removal.
TEST_F(DosTree, ProtectionBitsAndFilenotesRoundTrip) {
    WriteHost("data/f", "x");
    // The bits for read, write, execute and delete forbid when set, while archive, script, pure
    // and hold are plain marks. The rows mix both kinds, so an inversion of the wrong bits would
    // show.
    const ULONG cases[] = {0, FIBF_ARCHIVE, FIBF_HOLD | FIBF_SCRIPT | FIBF_PURE, FIBF_WRITE | FIBF_DELETE,
                           FIBF_EXECUTE, FIBF_READ | FIBF_ARCHIVE};
    for (ULONG bits : cases) {
        ASSERT_TRUE(SetProtection("DH1:f", bits)) << bits << " " << IoErr();
        ExamineData* d = Examine("DH1:f");
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->Protection & 0xFF, bits);
        FreeDosObject(DOS_EXAMINEDATA, d);
    }
    ASSERT_TRUE(SetProtection("DH1:f", 0));
    struct stat st {};
    ::stat(Host("data/f").c_str(), &st);
    // A word of 0 forbids nothing, so the owner has read, write and execute on the host.
    EXPECT_EQ(st.st_mode & S_IRWXU, static_cast<mode_t>(S_IRWXU));

    // A filenote may have up to 79 characters. With "x" added it has 80 and is refused, and the
    // old one must survive.
    const std::string note79(79, 'n');
    ASSERT_TRUE(SetComment("DH1:f", "Downloaded from the net"));
    ExamineData* d = Examine("DH1:f");
    EXPECT_STREQ(d->Comment, "Downloaded from the net");
    // The text has 23 characters, and the closing zero makes 24.
    EXPECT_EQ(d->CommentSize, 24u);
    FreeDosObject(DOS_EXAMINEDATA, d);
    ASSERT_TRUE(SetComment("DH1:f", note79.c_str()));
    EXPECT_FALSE(SetComment("DH1:f", (note79 + "x").c_str()));
    EXPECT_EQ(IoErr(), ERROR_COMMENT_TOO_BIG);
    d = Examine("DH1:f");
    EXPECT_EQ(std::string(d->Comment), note79) << "a refused filenote changes nothing";
    FreeDosObject(DOS_EXAMINEDATA, d);
    ASSERT_TRUE(SetComment("DH1:f", ""));
    d = Examine("DH1:f");
    EXPECT_STREQ(d->Comment, "");
    // After removal the filenote is an empty string, not a null pointer, so its size is 1 for the
    // closing zero.
    EXPECT_EQ(d->CommentSize, 1u);
    FreeDosObject(DOS_EXAMINEDATA, d);
}

// The process files refuse any change of mode, whoever asks, and keep no
// extended attributes: the refusal must reach the caller.
TEST_F(DosTree, AModeChangeTheHostRefusesIsReported) {
    fs::create_directories(Host("data"));
    fs::create_symlink("/proc/self/comm", Host("data/comm"));
    // The name is a link, and the change is meant for its target, the process file. That is how
    // the host's refusal comes about.
    EXPECT_FALSE(SetProtection("DH1:comm", FIBF_WRITE));
    EXPECT_EQ(IoErr(), ERROR_WRITE_PROTECTED);
}

// The word read from an object gives the whole mode back, of a file and a
// drawer alike; a word of the owner's bits alone leaves the rest as it is.
TEST_F(DosTree, TheGroupsAndOthersRightsComeBackWithTheWordRead) {
    WriteHost("data/f", "x");
    fs::create_directories(Host("data/dr"));
    const struct {
        const char* name;
        const char* path;
        mode_t mode;
    } cases[] = {{"DH1:f", "data/f", 0600}, {"DH1:f", "data/f", 0640}, {"DH1:f", "data/f", 0754},
                 {"DH1:dr", "data/dr", 0700}, {"DH1:dr", "data/dr", 0751}, {"DH1:dr", "data/dr", 0777}};
    for (const auto& c : cases) {
        ASSERT_EQ(::chmod(Host(c.path).c_str(), c.mode), 0);
        ExamineData* d = Examine(c.name);
        ASSERT_NE(d, nullptr);
        const ULONG word = d->Protection;
        FreeDosObject(DOS_EXAMINEDATA, d);
        // Moves the mode away before the word is written back. None of the six modes is 0755, so a
        // SetProtection that did nothing would fail the next check.
        ASSERT_EQ(::chmod(Host(c.path).c_str(), 0755), 0);
        ASSERT_TRUE(SetProtection(c.name, word)) << IoErr();
        struct stat st {};
        ASSERT_EQ(::stat(Host(c.path).c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, c.mode) << c.name << " " << std::oct << c.mode;
        // The owner's bits alone: the group and others keep theirs.
        ASSERT_TRUE(SetProtection(c.name, word & 0xFF)) << IoErr();
        ASSERT_EQ(::stat(Host(c.path).c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, c.mode) << c.name << " " << std::oct << c.mode;
        // This word forbids the owner to write and leaves read and execute allowed, hence 0500
        // below. Group and others keep their part: 0754 becomes 0554, and 0600 becomes 0500.
        ASSERT_TRUE(SetProtection(c.name, FIBF_WRITE));
        ASSERT_EQ(::stat(Host(c.path).c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, (c.mode & 077) | 0500) << c.name << " " << std::oct << c.mode;
    }
}

// Tries to destroy a file under one protection bit at a time, then under an open file and a lock,
// reading the contents from the host to see that a refusal came before any damage.
TEST_F(DosTree, DeleteAndWriteProtectionAreEnforced) {
    WriteHost("data/keep", "precious");
    ASSERT_TRUE(SetProtection("DH1:keep", FIBF_DELETE));
    EXPECT_FALSE(DeleteFile("DH1:keep"));
    EXPECT_EQ(IoErr(), ERROR_DELETE_PROTECTED);
    // MODE_NEWFILE throws away the old contents, so it counts as a deletion and the delete bit
    // alone is enough to refuse it.
    EXPECT_EQ(Open("DH1:keep", MODE_NEWFILE), ZERO);
    EXPECT_EQ(IoErr(), ERROR_DELETE_PROTECTED);
    EXPECT_EQ(ReadHost("data/keep"), "precious");

    // The new word replaces the old one. Deletion is allowed again, and the error now names the
    // write protection.
    ASSERT_TRUE(SetProtection("DH1:keep", FIBF_WRITE));
    EXPECT_EQ(Open("DH1:keep", MODE_NEWFILE), ZERO);
    EXPECT_EQ(IoErr(), ERROR_WRITE_PROTECTED);
    BPTR fh = Open("DH1:keep", MODE_OLDFILE);
    ASSERT_NE(fh, ZERO) << "a write-protected file can still be read";
    // Opening succeeded because reading is allowed; the protection is enforced at the write, which
    // returns -1.
    EXPECT_EQ(Write(fh, "x", 1), -1);
    EXPECT_EQ(IoErr(), ERROR_WRITE_PROTECTED);
    EXPECT_TRUE(Close(fh));
    EXPECT_EQ(ReadHost("data/keep"), "precious");

    ASSERT_TRUE(SetProtection("DH1:keep", 0));
    // The file is held twice, by the open handle and by the lock. Each hold alone must keep the
    // file from being deleted, so they are given up one at a time with a try after each.
    fh = Open("DH1:keep", MODE_OLDFILE);
    BPTR lock = Lock("DH1:keep", SHARED_LOCK);
    EXPECT_FALSE(DeleteFile("DH1:keep")) << "open and locked";
    EXPECT_EQ(IoErr(), ERROR_OBJECT_IN_USE);
    Close(fh);
    EXPECT_FALSE(DeleteFile("DH1:keep")) << "still locked";
    UnLock(lock);
    EXPECT_TRUE(DeleteFile("DH1:keep"));
    WriteHost("data/full/x", "1");
    EXPECT_FALSE(DeleteFile("DH1:full"));
    EXPECT_EQ(IoErr(), ERROR_DIRECTORY_NOT_EMPTY);
}

// A run by names in open drawers answers each entry as DeleteFile would,
// and finds a drawer again after it went down another.
TEST_F(DosTree, ADeleteRunAnswersAsDeleteFileDoes) {
    WriteHost("data/t/a/x", "1");
    WriteHost("data/t/a/p", "protected");
    WriteHost("data/t/b/Mixed", "2");
    WriteHost("data/t/b/open", "3");
    WriteHost("data/t/keep", "k");
    fs::create_symlink("keep", Host("data/t/link"));
    ASSERT_TRUE(SetProtection("DH1:t/a/p", FIBF_DELETE));
    ASSERT_TRUE(SetProtection("DH1:t/keep", FIBF_DELETE));
    // This handle makes "open" an object in use until it is closed before the second round.
    BPTR fh = Open("DH1:t/b/open", MODE_OLDFILE);
    ASSERT_NE(fh, ZERO);
    struct Step {
        const char* name;
        bool deleted;
        LONG error;
    };
    // The order sends the run from drawer a to b, back to a and then to the drawer above them.
    // "DH1:t/a" still holds "p" when it is tried, so it is refused as not empty.
    const Step steps[] = {
        {"DH1:t/a/x", true, 0},
        {"DH1:t/a/p", false, ERROR_DELETE_PROTECTED},
        {"DH1:t/b/mixed", true, 0},  // spelt in another case
        {"DH1:t/b/open", false, ERROR_OBJECT_IN_USE},
        {"DH1:t/a", false, ERROR_DIRECTORY_NOT_EMPTY},
        {"DH1:t/link", true, 0},  // the link, whatever its target's protection
        {"DH1:t/gone", false, ERROR_OBJECT_NOT_FOUND},
    };
    DeleteRun* run = ObtainDeleteRun();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        EXPECT_EQ(DeleteInRun(run, step.name) != FALSE, step.deleted);
        if (!step.deleted) {
            // The error is compared for refused steps alone; the 0 in the other rows is a filler.
            EXPECT_EQ(IoErr(), step.error);
        }
    }
    Close(fh);
    ASSERT_TRUE(SetProtection("DH1:t/a/p", 0));
    // The file p must go before its drawer a, which can be deleted only once it is empty.
    for (const char* name : {"DH1:t/a/p", "DH1:t/b/open", "DH1:t/a"}) EXPECT_TRUE(DeleteInRun(run, name)) << name;
    BPTR lock = Lock("DH1:t/b", SHARED_LOCK);  // a locked drawer, with no file held anywhere
    ASSERT_NE(lock, ZERO);
    // Both files in b are gone by now, so the lock is the one thing left that can refuse this.
    EXPECT_FALSE(DeleteInRun(run, "DH1:t/b"));
    EXPECT_EQ(IoErr(), ERROR_OBJECT_IN_USE);
    UnLock(lock);
    EXPECT_TRUE(DeleteInRun(run, "DH1:t/b"));
    ReleaseDeleteRun(run);
    EXPECT_EQ(ReadHost("data/t/keep"), "k");
    std::set<std::string> left;
    for (const auto& e : fs::directory_iterator(Host("data/t"))) left.insert(e.path().filename().string());
    // The link was deleted while the file it pointed to stayed, delete protection and all.
    EXPECT_EQ(left, std::set<std::string>{"keep"});
}

// A begun delete answers as DeleteFile does: at once where its checks
// refuse it or its name is spelt otherwise, by its end where its unlink ran.
TEST_F(DosTree, ABegunDeleteEndsAsDeleteFileDoes) {
    for (const char* f : {"x", "p", "Mixed", "open", "busy", "Late"}) WriteHost(std::string("data/t/") + f, f);
    ASSERT_TRUE(SetProtection("DH1:t/p", FIBF_DELETE));
    BPTR fh = Open("DH1:t/open", MODE_OLDFILE);
    ASSERT_NE(fh, ZERO);
    // The two hooks are shared by the whole program. Their old values are kept here and put back
    // after the run is released, so that later tests unlink as usual.
    const auto atOnce = UnlinksAtOnce;
    const auto unlink = RunUnlink;
    UnlinksAtOnce = [](dev_t) { return 4u; };
    // Stands in for the host's unlink: "busy" fails with EBUSY without being touched, and other
    // names are really removed. The result is 0 or an errno value, the form that FinishDeleteInRun
    // takes below.
    RunUnlink = [](int dirFd, const char* name) {
        return std::string(name) == "busy" ? EBUSY : ::unlinkat(dirFd, name, 0) == 0 ? 0 : errno;
    };
    struct Step {
        const char* name;
        Begun begun;
        LONG error;
    };
    // Running means that the checks passed and the unlink was handed over, which says nothing yet
    // about its success: "busy" starts like "x" and fails later. The other rows are settled when
    // they begin.
    const Step steps[] = {
        {"DH1:t/x", Begun::Running, 0},
        {"DH1:t/p", Begun::Failed, ERROR_DELETE_PROTECTED},
        {"DH1:t/mixed", Begun::Deleted, 0},  // spelt in another case: looked up whole
        {"DH1:t/open", Begun::Failed, ERROR_OBJECT_IN_USE},
        {"DH1:t/gone", Begun::Failed, ERROR_OBJECT_NOT_FOUND},
        {"DH1:t/busy", Begun::Running, 0},
    };
    DeleteRun* run = ObtainDeleteRun();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // The name's own pointer serves as the tag that comes back with the ended delete. It
        // points to a string literal, so it is still valid when the results are collected.
        EXPECT_EQ(BeginDeleteInRun(run, step.name, const_cast<char*>(step.name)), step.begun);
        if (step.begun == Begun::Failed) {
            EXPECT_EQ(IoErr(), step.error);
        }
    }
    const std::vector<EndedDelete> ended = EndedInRun(run, true);
    // Two steps were Running, x and busy, so two ends are due. Deletes that were answered at once
    // do not appear here.
    ASSERT_EQ(ended.size(), 2u);
    EXPECT_STREQ(static_cast<const char*>(ended[0].tag), "DH1:t/x");
    EXPECT_EQ(ended[0].hostError, 0);
    EXPECT_STREQ(static_cast<const char*>(ended[1].tag), "DH1:t/busy");
    // Turns the host's error into the Amiga one: EBUSY becomes ERROR_OBJECT_IN_USE, as for a file
    // held open.
    EXPECT_FALSE(FinishDeleteInRun("DH1:t/busy", ended[1].hostError));
    EXPECT_EQ(IoErr(), ERROR_OBJECT_IN_USE);
    // Gone from under its name when it ran: another spelling is looked for.
    EXPECT_TRUE(FinishDeleteInRun("DH1:t/late", ENOENT));
    ReleaseDeleteRun(run);
    UnlinksAtOnce = atOnce;
    RunUnlink = unlink;
    Close(fh);
    std::set<std::string> left;
    for (const auto& e : fs::directory_iterator(Host("data/t"))) left.insert(e.path().filename().string());
    // "busy" stayed through the pretended failure, "open" through its handle and "p" through its
    // protection. "Late" is gone because the finish with ENOENT found it under its other spelling.
    EXPECT_EQ(left, (std::set<std::string>{"busy", "open", "p"}));
}

// Renames onto a taken name, a change of case, a second entry of the same object and a path with
// "..". What was refused must leave both names and their contents alone.
TEST_F(DosTree, RenameNeverReplaces) {
    WriteHost("data/a", "first");
    WriteHost("data/b", "second");
    EXPECT_FALSE(Rename("DH1:a", "DH1:b"));
    EXPECT_EQ(IoErr(), ERROR_OBJECT_EXISTS);
    EXPECT_EQ(ReadHost("data/a"), "first");
    EXPECT_EQ(ReadHost("data/b"), "second");

    // Names are matched without regard to case, so the new name finds the old file itself. That
    // must not count as a name already taken.
    ASSERT_TRUE(Rename("DH1:a", "DH1:A")) << "a change of case only";
    EXPECT_EQ(ReadHost("data/A"), "first");
    EXPECT_FALSE(fs::exists(Host("data/a")));
    WriteHost("data/x", "x");
    // Two host entries for one object look like a change of case if just the object is compared.
    // The host's rename does nothing and reports success when both names are the same file, so
    // this has to be recognised beforehand.
    fs::create_hard_link(Host("data/x"), Host("data/X"));
    EXPECT_FALSE(Rename("DH1:x", "DH1:X")) << "another entry of the same object";
    EXPECT_EQ(IoErr(), ERROR_OBJECT_EXISTS);
    EXPECT_TRUE(fs::exists(Host("data/x")));
    fs::create_directories(Host("data/sub"));
    EXPECT_FALSE(Rename("DH1:A", "DH1:sub/../c"));  // ".." is no name here
    EXPECT_EQ(IoErr(), ERROR_INVALID_COMPONENT_NAME);
    ASSERT_TRUE(Rename("DH1:A", "DH1:sub/c"));
    EXPECT_EQ(ReadHost("data/sub/c"), "first");
}

// Many drawers are counted by several threads together, few by one: both
// count every object once, enter no link and fail on a missing drawer.
TEST_F(DosTree, ObjectsInsideAreCountedOnceWhateverTheDrawers) {
    // A drawer count on either side of the switch between one thread and several; both go through
    // the same checks.
    for (int drawers : {3, 40}) {
        const std::string top = "data/count" + std::to_string(drawers);
        WriteHost(top + "/loose", "x");
        fs::create_directories(Host(top + "/tree"));
        for (int i = 0; i < drawers; ++i) {
            const std::string d = top + "/tree/d" + std::to_string(i);
            WriteHost(d + "/a", "a");
            WriteHost(d + "/deep/b", "b");
        }
        fs::create_symlink(Host(top + "/tree"), Host(top + "/link"));
        const std::string name = "DH1:count" + std::to_string(drawers);
        // Each of the numbered drawers adds four objects: itself, a, deep and b. The loose file,
        // the tree drawer and the link add three more, so 3 drawers give 15 and 40 give 163.
        // Entering the link would count the tree twice.
        EXPECT_EQ(CountObjectsInside(name.c_str()), 3 + 4 * drawers) << drawers << " drawers";
    }
    EXPECT_EQ(CountObjectsInside("DH1:nothing-here"), -1);
    // Opened before a move, counted after it wherever the drawer went.
    DrawerToCount moved("DH1:count3/tree");
    ASSERT_TRUE(Rename("DH1:count3/tree", "DH1:count3/moved"));
    // The tree drawer itself is not counted: three drawers of four objects make 12.
    EXPECT_EQ(moved.Count(), 12);
    DrawerToCount missing("DH1:nothing-here");
    // Making the object for a missing drawer does not report anything by itself; the failure comes
    // out as -1 from Count, with the reason in IoErr.
    EXPECT_EQ(missing.Count(), -1);
    EXPECT_EQ(IoErr(), ERROR_OBJECT_NOT_FOUND);
}

// Makes drawers, soft links and hard links through the Amiga calls and checks on the host what was
// really written.
TEST_F(DosTree, LinksAndDrawers) {
    BPTR dir = CreateDir("DH1:new");
    ASSERT_NE(dir, ZERO);
    // CreateDir returns a lock on the new drawer, which the caller must give up.
    UnLock(dir);
    EXPECT_EQ(CreateDir("DH1:new"), ZERO);
    EXPECT_EQ(IoErr(), ERROR_OBJECT_EXISTS);
    WriteHost("data/new/f", "x");
    // The second argument depends on the kind of link: the address of a path for a soft link, a
    // lock for a hard one. Both travel as an IPTR.
    ASSERT_TRUE(MakeLink("DH1:soft", reinterpret_cast<IPTR>("new/f"), LINK_SOFT));
    EXPECT_EQ(fs::read_symlink(Host("data/soft")), "new/f");
    ASSERT_TRUE(MakeLink("DH1:new/up", reinterpret_cast<IPTR>("/soft"), LINK_SOFT));
    // The Amiga parent slash is stored as "..", so host programs can follow the link as well.
    EXPECT_EQ(fs::read_symlink(Host("data/new/up")), "../soft");
    BPTR f = Lock("DH1:new/f", SHARED_LOCK);
    ASSERT_TRUE(MakeLink("DH1:hard", f, LINK_HARD));
    EXPECT_EQ(fs::hard_link_count(Host("data/hard")), 2u);
    UnLock(f);
    BPTR d = Lock("DH1:new", SHARED_LOCK);
    // Hard links are for files alone; a lock on a drawer is refused by its type.
    EXPECT_FALSE(MakeLink("DH1:hardDir", d, LINK_HARD));
    EXPECT_EQ(IoErr(), ERROR_OBJECT_WRONG_TYPE);
    UnLock(d);
    // A link in a drawer that is not there is refused, and nothing is made.
    EXPECT_FALSE(MakeLink("DH1:none/soft", reinterpret_cast<IPTR>("f"), LINK_SOFT));
    EXPECT_EQ(IoErr(), ERROR_DIR_NOT_FOUND);
    EXPECT_FALSE(MakeLink("NOSUCHVOLUME:soft", reinterpret_cast<IPTR>("f"), LINK_SOFT));
    EXPECT_FALSE(fs::exists(Host("data/none")));
}

// Sets a date and reads it back. The time zone is fixed to UTC first, so the result does not
// depend on where the test runs.
TEST_F(DosTree, FileDates) {
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    WriteHost("data/f", "x");
    // Days since 1 January 1978, minutes since midnight and ticks of a fiftieth of a second. 800
    // minutes is 13:20, and 2666 ticks are 53.32 seconds.
    struct DateStamp ds{13474, 800, 2666};
    ASSERT_TRUE(SetDate("DH1:f", &ds));
    ExamineData* d = Examine("DH1:f");
    EXPECT_EQ(d->Date.ds_Days, 13474);
    EXPECT_EQ(d->Date.ds_Minute, 800);
    // Ticks come back exactly, so the part below a second has to reach the host's file time too.
    EXPECT_EQ(d->Date.ds_Tick, 2666);
    // Whole seconds alone remain here: 2666 / 50 gives 53, and the 16 ticks left over are dropped.
    EXPECT_EQ(DateStampToSeconds(&d->Date), 13474u * 86400 + 800 * 60 + 53);
    FreeDosObject(DOS_EXAMINEDATA, d);
}

// Writes a small text, then reads it by line, by position and by block through one handle, where
// the position has to stay right between the different calls.
TEST_F(DosTree, FilesReadWriteSeekAndLines) {
    BPTR fh = Open("DH1:text", MODE_NEWFILE);
    ASSERT_NE(fh, ZERO);
    // The two lines take 5 and 4 bytes, and the 7 printed next bring the file to 16. The positions
    // checked below follow from these numbers.
    EXPECT_EQ(FPuts(fh, "one\r\ntwo\n"), 0);
    EXPECT_EQ(FPrintf(fh, "%s %d", "three", 3), 7);
    ASSERT_TRUE(Close(fh));

    fh = Open("DH1:TEXT", MODE_OLDFILE);
    ASSERT_NE(fh, ZERO);
    FReadLineData line;
    std::vector<std::string> lines;
    while (FReadLine(fh, &line) > 0) lines.push_back(line.frld_Line);
    // The line end is taken off, whether it is a carriage return with a line feed or a line feed
    // alone. The last line is given even though nothing ends it.
    EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "three 3"}));
    // Seek returns the position before the move. Reading the lines had reached the end at 16, and
    // the handle now stands at 5, the start of "two".
    EXPECT_EQ(Seek(fh, 5, OFFSET_BEGINNING), 16);
    char buf[16];
    // Unlike FReadLine, FGets keeps the line feed. It takes 4 bytes, which moves the position from
    // 5 to 9.
    EXPECT_STREQ(FGets(fh, buf, sizeof buf), "two\n");
    EXPECT_EQ(GetFilePosition(fh), 9);
    EXPECT_EQ(Read(fh, buf, 5), 5);
    EXPECT_EQ(std::string(buf, 5), "three");
    // 100 lies past the end at 16 and is refused, where the host's own lseek would allow it.
    EXPECT_EQ(Seek(fh, 100, OFFSET_BEGINNING), -1);
    EXPECT_EQ(IoErr(), ERROR_SEEK_ERROR);
    EXPECT_EQ(GetFileSize(fh), 16);
    ASSERT_TRUE(Close(fh));

    BPTR nil = Open("NIL:", MODE_OLDFILE);
    ASSERT_NE(nil, ZERO);
    // NIL: is at its end from the start, and takes whatever is written to it.
    EXPECT_EQ(Read(nil, buf, sizeof buf), 0);
    EXPECT_EQ(Write(nil, "gone", 4), 4);
    EXPECT_TRUE(Close(nil));

    EXPECT_EQ(Open("DH1:missing", MODE_OLDFILE), ZERO);
    EXPECT_EQ(IoErr(), ERROR_OBJECT_NOT_FOUND);
    // MODE_READWRITE creates a file that is missing, while MODE_OLDFILE refused one just above.
    fh = Open("DH1:rw", MODE_READWRITE);
    ASSERT_NE(fh, ZERO);
    EXPECT_EQ(Write(fh, "abc", 3), 3);
    ASSERT_TRUE(Close(fh));
    EXPECT_EQ(ReadHost("data/rw"), "abc");
}

// Each shown name acts on the file it shows, never on its look-alike.
TEST_F(DosTree, ColonAndItsStandInNameDifferentFiles) {
    WriteHost("data/x:y", "colon");
    WriteHost("data/x\xEF\x80\xA2y", "stand-in");
    std::set<std::string> shown;
    for (const char* host : {"x:y", "x\xEF\x80\xA2y"}) shown.insert(HostToAmigaName(host));
    // Both host names must be shown differently. If they fell together, one of the two files could
    // not be reached.
    ASSERT_EQ(shown.size(), 2u);
    for (const std::string& name : shown) {
        BPTR fh = Open(("DH1:" + name).c_str(), MODE_OLDFILE);
        ASSERT_NE(fh, ZERO) << name;
        Close(fh);
    }
    ASSERT_TRUE(DeleteFile(("DH1:" + HostToAmigaName("x\xEF\x80\xA2y")).c_str()));
    EXPECT_EQ(ReadHost("data/x:y"), "colon");
    EXPECT_FALSE(fs::exists(Host("data/x\xEF\x80\xA2y")));
}

// Reading a pipe would wait for a writer forever, a socket or device never ends.
TEST_F(DosTree, PipesSocketsAndDeviceNodesAreNoFiles) {
    ASSERT_EQ(::mkfifo(Host("data/fifo").c_str(), 0644), 0);
    fs::create_symlink("fifo", Host("data/link-to-fifo"));
    fs::create_symlink("/dev/null", Host("data/device"));
    int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::string socketPath = Host("data/socket");
    // The address has a fixed array for the path. The strict comparison leaves room for the
    // closing zero that strcpy writes.
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, socketPath.c_str());
    // Binding is what creates the socket's entry in the drawer.
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    for (const char* name : {"DH1:fifo", "DH1:link-to-fifo", "DH1:device", "DH1:socket"})
        for (LONG mode : {MODE_OLDFILE, MODE_READWRITE, MODE_NEWFILE}) {
            SCOPED_TRACE(std::string(name) + " mode " + std::to_string(mode));
            // The open runs under a time limit, since the host would block on a pipe with no other
            // end. The error is read inside the same call as the open.
            EXPECT_TRUE(ReturnsInTime([&] { return Open(name, mode) == ZERO && IoErr() == ERROR_OBJECT_WRONG_TYPE; }));
        }
    // They are shown for what they are, examined by name or in a drawer read.
    const std::pair<std::string, ULONG> kinds[] = {
        {"fifo", FSO_TYPE_PIPE}, {"socket", FSO_TYPE_SOCKET}, {"link-to-fifo", FSO_TYPE_SOFTLINK | FSOF_LINK}};
    for (const auto& [name, type] : kinds) {
        ExamineData* d = Examine(("DH1:" + name).c_str());
        ASSERT_NE(d, nullptr) << name;
        EXPECT_EQ(d->Type, type) << name;
        // Pipes and sockets have no size to tell and give -1. The link to the pipe is examined as
        // a link and gives 0.
        EXPECT_EQ(d->FileSize, type == FSO_TYPE_PIPE || type == FSO_TYPE_SOCKET ? -1 : 0) << name;
        FreeDosObject(DOS_EXAMINEDATA, d);
    }
    std::map<std::string, ULONG> read;
    DirContext* ctx = ObtainDirContextTags({{EX_StringNameInput, "DH1:"}, {EX_DataFields, EXF_NAME | EXF_TYPE}});
    ASSERT_NE(ctx, nullptr);
    while (ExamineData* d = ExamineDir(ctx)) read[d->Name] = d->Type;
    ReleaseDirContext(ctx);
    for (const auto& [name, type] : kinds) EXPECT_EQ(read[name], type) << name << " in a drawer read";
    ::close(sock);
    // The pipe is still there, so opening it with MODE_NEWFILE did not replace it with a plain
    // file.
    EXPECT_TRUE(fs::is_fifo(Host("data/fifo")));
}

// An exclusive lock keeps others out: no open, and above all no truncation.
TEST_F(DosTree, ExclusiveLockRefusesOpen) {
    WriteHost("data/held", "keep me");
    BPTR lock = Lock("DH1:held", EXCLUSIVE_LOCK);
    ASSERT_NE(lock, ZERO);
    for (LONG mode : {MODE_OLDFILE, MODE_READWRITE, MODE_NEWFILE}) {
        SCOPED_TRACE(mode);
        EXPECT_EQ(Open("DH1:held", mode), ZERO);
        EXPECT_EQ(IoErr(), ERROR_OBJECT_IN_USE);
    }
    // The refused MODE_NEWFILE came last, and the contents show that the lock was checked before
    // anything was cut off.
    EXPECT_EQ(ReadHost("data/held"), "keep me");
    UnLock(lock);
    BPTR fh = Open("DH1:held", MODE_NEWFILE);
    ASSERT_NE(fh, ZERO);
    // It works the other way round too: a file open as new cannot be locked exclusively until it
    // is closed.
    EXPECT_EQ(Lock("DH1:held", EXCLUSIVE_LOCK), ZERO);
    EXPECT_EQ(IoErr(), ERROR_OBJECT_IN_USE);
    Close(fh);
    EXPECT_EQ(ReadHost("data/held"), "");
    lock = Lock("DH1:held", EXCLUSIVE_LOCK);
    EXPECT_NE(lock, ZERO);
    UnLock(lock);
}

// Sets, reads and deletes variables, global and local, with a saved copy in the archive drawer on
// the host.
TEST_F(DosTree, EnvironmentVariables) {
    ASSERT_TRUE(SetVar("ENV:OVx_IconPath", "SYS:Icons", -1, GVF_GLOBAL_ONLY | GVF_SAVE_VAR));
    char buf[64];
    // The name was set with the ENV: prefix and is found without it. The result is the length
    // without the closing zero, 9 for "SYS:Icons".
    EXPECT_EQ(GetVar("OVx_IconPath", buf, sizeof buf, GVF_GLOBAL_ONLY), 9);
    EXPECT_STREQ(buf, "SYS:Icons");
    EXPECT_EQ(ReadHost("home/user/.local/share/orvane/System/Prefs/Env-Archive/OVx_IconPath"), "SYS:Icons");
    // A slash in the name puts the variable in a drawer below ENV:. The next line finds it in
    // another case.
    ASSERT_TRUE(SetVar("Orvane/Sub", "v", -1, GVF_GLOBAL_ONLY));
    EXPECT_EQ(GetVar("orvane/sub", buf, sizeof buf, 0), 1);
    EXPECT_EQ(GetVar("Language", buf, sizeof buf, 0), 7);
    EXPECT_STREQ(buf, "english");
    ASSERT_TRUE(SetVar("Local", "mine", -1, 0));
    // A variable set without flags is local, so a search limited to global ones does not find it.
    EXPECT_EQ(GetVar("Local", buf, sizeof buf, GVF_GLOBAL_ONLY), -1);
    // Three bytes hold two characters and the closing zero. The value is cut to "mi", and the
    // result is the 2 characters stored, not the full 4.
    EXPECT_EQ(GetVar("Local", buf, 3, 0), 2);
    EXPECT_STREQ(buf, "mi");
    ASSERT_TRUE(DeleteVar("OVx_IconPath", GVF_GLOBAL_ONLY | GVF_SAVE_VAR));
    EXPECT_EQ(GetVar("OVx_IconPath", buf, sizeof buf, 0), -1);
    EXPECT_EQ(IoErr(), ERROR_OBJECT_NOT_FOUND);
}

// A variable name never leaves ENV: or ENVARC:.
TEST_F(DosTree, VariableNamesStayInsideEnv) {
    WriteHost("run/user/orvane/outside", "x");
    char buf[16];
    // A leading or doubled slash climbs to the parent in an Amiga path, and "." and ".." would do
    // their work on the host. A name ending in a slash has an empty last part. The last row would
    // enter a file and come back.
    for (const char* name : {"/escape", "//escape", "ENV:/escape", "a//escape", "escape/", "../escape", "a/../../escape", "./escape",
                             "outside/.."}) {
        SCOPED_TRACE(name);
        for (ULONG flags : {ULONG(GVF_GLOBAL_ONLY), ULONG(GVF_GLOBAL_ONLY | GVF_SAVE_VAR)}) {
            EXPECT_FALSE(SetVar(name, "v", -1, flags));
            EXPECT_EQ(IoErr(), ERROR_INVALID_COMPONENT_NAME);
            EXPECT_FALSE(DeleteVar(name, flags));
        }
        EXPECT_EQ(GetVar(name, buf, sizeof buf, GVF_GLOBAL_ONLY), -1);
    }
    std::set<std::string> left;
    // Walks the whole temporary tree, so a file made in the wrong place is found wherever it
    // landed.
    for (const auto& entry : fs::recursive_directory_iterator(tmp_)) left.insert(entry.path().filename().string());
    EXPECT_EQ(left.count("escape"), 0u);
    EXPECT_EQ(ReadHost("run/user/orvane/outside"), "x");
}

// An object is examined by its name, a lock on it or a file open on it, with
// every fact the host keeps of it.
TEST_F(DosTree, ExamineTellsEveryFactWhicheverWayTheObjectIsNamed) {
    WriteHost("data/e/file.txt", "hello");
    // A second host name for the file, which is why the link count below is 2.
    ASSERT_EQ(::link(Host("data/e/file.txt").c_str(), Host("data/e/second").c_str()), 0);
    // Leaves the time of access alone and sets the time of change to 40 days and 90 seconds after
    // the Amiga epoch.
    const timespec times[2] = {{0, UTIME_OMIT}, {AMIGA_EPOCH_OFFSET + 40L * 86400 + 90, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, Host("data/e/file.txt").c_str(), times, 0), 0);
    ASSERT_TRUE(SetComment("DH1:e/file.txt", "greeting"));
    struct stat st {};
    ASSERT_EQ(::stat(Host("data/e/file.txt").c_str(), &st), 0);
    const struct DateStamp stamp = DateStampFromUnix(st.st_mtim);
    // The bound is 39 and not 40 because local time may lie behind UTC, which moves 90 seconds
    // past midnight back into the day before.
    ASSERT_GE(stamp.ds_Days, 39);

    BPTR lock = Lock("DH1:e/file.txt", SHARED_LOCK);
    BPTR file = Open("DH1:e/file.txt", MODE_OLDFILE);
    ExamineData* byName = Examine("DH1:e/file.txt");
    ExamineData* byLock = ExamineObjectTags({{EX_FileLockInput, lock}});
    ExamineData* byFile = ExamineObjectTags({{EX_FileHandleInput, file}});
    for (ExamineData* d : {byName, byLock, byFile}) {
        ASSERT_NE(d, nullptr);
        EXPECT_STREQ(d->Name, "file.txt");
        // Sizes count the closing zero: "file.txt" and "greeting" both have 8 characters and give
        // 9, and the empty link text gives 1.
        EXPECT_EQ(d->NameSize, 9u);
        EXPECT_EQ(d->Type, FSO_TYPE_FILE);
        EXPECT_EQ(d->FileSize, 5);
        EXPECT_EQ(d->RefCount, 2u);
        EXPECT_EQ(d->ObjectID, st.st_ino);
        EXPECT_EQ(d->OwnerUID, st.st_uid);
        EXPECT_EQ(d->OwnerGID, st.st_gid);
        EXPECT_EQ(DateStampToSeconds(&d->Date), DateStampToSeconds(&stamp));
        EXPECT_STREQ(d->Comment, "greeting");
        EXPECT_EQ(d->CommentSize, 9u);
        EXPECT_STREQ(d->Link, "");
        EXPECT_EQ(d->LinkSize, 1u);
    }
    for (ExamineData* d : {byName, byLock, byFile}) FreeDosObject(DOS_EXAMINEDATA, d);
    UnLock(lock);
    Close(file);

    BPTR drawer = Lock("DH1:e", SHARED_LOCK);
    BPTR old = CurrentDir(drawer);
    // A ZERO lock stands for the current drawer, so this needs the CurrentDir call before it.
    ExamineData* here = ExamineObjectTags({{EX_FileLockInput, ZERO}});
    ASSERT_NE(here, nullptr);
    EXPECT_STREQ(here->Name, "e");
    EXPECT_EQ(here->Type, FSO_TYPE_DIRECTORY);
    FreeDosObject(DOS_EXAMINEDATA, here);
    // The old drawer is put back before the lock is released; otherwise the current drawer would
    // rest on a lock that is gone.
    CurrentDir(old);
    UnLock(drawer);

    // A number that was never handed out as a lock or handle must be recognised as such and
    // answered with an error.
    EXPECT_EQ(ExamineObjectTags({{EX_FileLockInput, 12345}}), nullptr);
    EXPECT_EQ(IoErr(), ERROR_INVALID_LOCK);
    EXPECT_EQ(ExamineObjectTags({{EX_FileHandleInput, 12345}}), nullptr);
    EXPECT_EQ(IoErr(), ERROR_INVALID_LOCK);
    EXPECT_EQ(ExamineObjectTags({{EX_DataFields, EXF_ALL}}), nullptr);
    EXPECT_EQ(IoErr(), ERROR_REQUIRED_ARG_MISSING);
    EXPECT_EQ(ExamineObjectTags({{EX_StringNameInput, 0}}), nullptr);
    EXPECT_EQ(IoErr(), ERROR_REQUIRED_ARG_MISSING);
    EXPECT_EQ(Examine("DH1:e/missing"), nullptr);
    EXPECT_EQ(IoErr(), ERROR_OBJECT_NOT_FOUND);
}

// A drawer read of names alone leaves the other facts out until they are
// asked for; an entry is opened or read into by its name in the drawer,
// never through a link, and only a file opens as one.
TEST_F(DosTree, ADrawerEntryIsOpenedByItsNameInTheDrawerRead) {
    WriteHost("data/r/file", "content");
    fs::create_directories(Host("data/r/sub/inner"));
    fs::create_symlink("file", Host("data/r/link"));
    DirContext* ctx = ObtainDirContextTags({{EX_StringNameInput, "DH1:r"}, {EX_DataFields, EXF_NAME | EXF_TYPE}});
    ASSERT_NE(ctx, nullptr);
    // The calls on an entry work on the one given last. Before the first ExamineDir there is none,
    // and they fail with a missing argument.
    EXPECT_EQ(ExamineDirFields(ctx, EXF_SIZE), nullptr) << "no entry given yet";
    EXPECT_EQ(IoErr(), ERROR_REQUIRED_ARG_MISSING);
    EXPECT_EQ(OpenDirEntry(ctx), ZERO);
    EXPECT_EQ(IoErr(), ERROR_REQUIRED_ARG_MISSING);
    EXPECT_EQ(ObtainDirEntryContext(ctx, EXF_ALL), nullptr);
    EXPECT_FALSE(IsDirEntryMountPoint(ctx));
    EXPECT_EQ(IoErr(), ERROR_REQUIRED_ARG_MISSING);
    UQUAD device = 0, inode = 0;
    ASSERT_TRUE(DirContextIdentity(ctx, &device, &inode));
    struct stat st {};
    ASSERT_EQ(::stat(Host("data/r").c_str(), &st), 0);
    EXPECT_EQ(device, UQUAD(st.st_dev));
    EXPECT_EQ(inode, UQUAD(st.st_ino));

    int seen = 0;
    while (ExamineData* d = ExamineDir(ctx)) {
        const std::string name = d->Name;
        SCOPED_TRACE(name);
        ++seen;
        EXPECT_EQ(d->FileSize, -1) << "not read with the names";
        // False can mean "no mount point" or "could not tell". Clearing the error first lets the
        // check after the call show which it was.
        SetIoErr(0);
        EXPECT_FALSE(IsDirEntryMountPoint(ctx));
        EXPECT_EQ(IoErr(), 0) << "a plain answer, no failure";
        if (name == "file") {
            EXPECT_EQ(d->Type, FSO_TYPE_FILE);
            ExamineData* more = ExamineDirFields(ctx, EXF_SIZE | EXF_DATE);
            ASSERT_NE(more, nullptr);
            EXPECT_EQ(more->FileSize, 7);
            EXPECT_GT(more->Date.ds_Days, 0);
            BPTR fh = OpenDirEntry(ctx);
            ASSERT_NE(fh, ZERO);
            char buf[16] = {};
            // The buffer starts zeroed and is longer than the 7 bytes read, so it can be compared
            // as a string.
            EXPECT_EQ(Read(fh, buf, sizeof buf), 7);
            EXPECT_STREQ(buf, "content");
            EXPECT_EQ(Write(fh, "x", 1), -1) << "opened to be read only";
            Close(fh);
            EXPECT_EQ(ObtainDirEntryContext(ctx, EXF_ALL), nullptr);
            EXPECT_EQ(IoErr(), ERROR_OBJECT_WRONG_TYPE);
        } else if (name == "sub") {
            EXPECT_EQ(d->Type, FSO_TYPE_DIRECTORY);
            EXPECT_EQ(OpenDirEntry(ctx), ZERO);
            EXPECT_EQ(IoErr(), ERROR_OBJECT_WRONG_TYPE);
            // A context of its own, released here, while the outer read goes on from where it
            // stood.
            DirContext* inner = ObtainDirEntryContext(ctx, EXF_ALL);
            ASSERT_NE(inner, nullptr);
            ExamineData* e = ExamineDir(inner);
            ASSERT_NE(e, nullptr);
            EXPECT_STREQ(e->Name, "inner");
            EXPECT_EQ(ExamineDir(inner), nullptr);
            EXPECT_EQ(IoErr(), ERROR_NO_MORE_ENTRIES);
            ReleaseDirContext(inner);
        } else {
            EXPECT_EQ(name, "link");
            EXPECT_EQ(d->Type, FSO_TYPE_SOFTLINK | FSOF_LINK);
            EXPECT_EQ(OpenDirEntry(ctx), ZERO) << "a link is not followed";
            EXPECT_EQ(ObtainDirEntryContext(ctx, EXF_ALL), nullptr);
            // The link's text was not among the fields of this read and is fetched for this one
            // entry.
            ExamineData* more = ExamineDirFields(ctx, EXF_LINK);
            ASSERT_NE(more, nullptr);
            EXPECT_STREQ(more->Link, "file");
        }
    }
    EXPECT_EQ(seen, 3);
    EXPECT_EQ(IoErr(), ERROR_NO_MORE_ENTRIES);
    EXPECT_EQ(ExamineDir(ctx), nullptr);
    ReleaseDirContext(ctx);
    EXPECT_EQ(ExamineDir(nullptr), nullptr);
    EXPECT_EQ(IoErr(), ERROR_REQUIRED_ARG_MISSING);
    EXPECT_FALSE(DirContextIdentity(nullptr, &device, &inode));

    EXPECT_FALSE(IsMountPoint("DH1:r/sub"));
    EXPECT_FALSE(IsMountPoint("DH1:r/link"));
    // The same false as for the two names above, but with an error, because there is nothing to
    // examine.
    EXPECT_FALSE(IsMountPoint("DH1:r/missing"));
    EXPECT_EQ(IoErr(), ERROR_OBJECT_NOT_FOUND);
}

// An entry of a drawer read opens only as a file would by its name: not
// while another holds it alone, nor when it may not be read.
TEST_F(DosTree, ADrawerEntryOpensOnlyWhereItsNameWould) {
    WriteHost("data/r/held", "1");
    WriteHost("data/r/unreadable", "2");
    WriteHost("data/r/plain", "3");
    ASSERT_TRUE(SetProtection("DH1:r/unreadable", FIBF_READ));
    BPTR held = Lock("DH1:r/held", EXCLUSIVE_LOCK);
    ASSERT_NE(held, ZERO);
    // The error expected for each file, where 0 means that the entry opens.
    const std::map<std::string, LONG> refusals = {
        {"held", ERROR_OBJECT_IN_USE}, {"unreadable", ERROR_READ_PROTECTED}, {"plain", 0}};
    DirContext* ctx = ObtainDirContextTags({{EX_StringNameInput, "DH1:r"}, {EX_DataFields, EXF_NAME}});
    ASSERT_NE(ctx, nullptr);
    int seen = 0;
    while (ExamineData* d = ExamineDir(ctx)) {
        const std::string name = d->Name;
        ++seen;
        // A value no row expects, so the check below proves that OpenDirEntry set the error
        // itself, to 0 on success as well.
        SetIoErr(-1);
        BPTR fh = OpenDirEntry(ctx);
        EXPECT_EQ(fh != ZERO, refusals.at(name) == 0) << name;
        EXPECT_EQ(IoErr(), refusals.at(name)) << name;
        if (fh) {
            // Just the plain file gets here. Its handle must count as a hold, the same as one
            // opened by name.
            EXPECT_EQ(Lock("DH1:r/plain", EXCLUSIVE_LOCK), ZERO) << "the open entry is held";
            Close(fh);
        }
    }
    EXPECT_EQ(seen, 3);
    ReleaseDirContext(ctx);
    UnLock(held);
}

// A new drawer comes locked to its maker; a private one is the owner's alone
// until its protection is set, and the drawer bits a copy keeps are added to
// a drawer without taking any away.
TEST_F(DosTree, NewDrawersAndTheirModeBits) {
    // With this mask an ordinary drawer made with full rights ends at 0755. The private one has to
    // be 0700 because it was made so, not because of the mask.
    const mode_t oldMask = ::umask(022);
    BPTR made = CreateDir("DH1:open");
    ASSERT_NE(made, ZERO);
    EXPECT_EQ(Lock("DH1:open", SHARED_LOCK), ZERO) << "held by its maker";
    EXPECT_EQ(IoErr(), ERROR_OBJECT_IN_USE);
    UnLock(made);
    BPTR mine = CreatePrivateDir("DH1:mine");
    ASSERT_NE(mine, ZERO);
    UnLock(mine);
    ::umask(oldMask);
    EXPECT_EQ(fs::status(Host("data/open")).permissions() & fs::perms::all, fs::perms(0755));
    EXPECT_EQ(fs::status(Host("data/mine")).permissions() & fs::perms::all, fs::perms(0700));
    EXPECT_EQ(CreatePrivateDir("DH1:mine"), ZERO);
    EXPECT_EQ(IoErr(), ERROR_OBJECT_EXISTS);
    EXPECT_EQ(CreateDir("DH1:nowhere/new"), ZERO);

    EXPECT_EQ(DrawerModeBits("DH1:open"), 0u);
    // S_IWOTH is a right and not one of the drawer bits, so it is left out: the mode stays 0755
    // and S_ISVTX alone is added.
    ASSERT_TRUE(AddDrawerModeBits("DH1:open", S_ISVTX | S_IWOTH));
    EXPECT_EQ(DrawerModeBits("DH1:open"), ULONG(S_ISVTX)) << "only the drawer bits are taken";
    EXPECT_EQ(fs::status(Host("data/open")).permissions() & fs::perms::all, fs::perms(0755));
    ASSERT_TRUE(AddDrawerModeBits("DH1:open", S_ISGID));
    EXPECT_EQ(DrawerModeBits("DH1:open"), ULONG(S_ISVTX | S_ISGID)) << "what it had stays";
    ASSERT_TRUE(AddDrawerModeBits("DH1:open", 0));
    EXPECT_EQ(DrawerModeBits("DH1:open"), ULONG(S_ISVTX | S_ISGID));

    WriteHost("data/file", "x");
    // 0 is also the answer for a drawer without such bits, as above, so the error is what marks
    // this as a failure.
    EXPECT_EQ(DrawerModeBits("DH1:file"), 0u);
    EXPECT_EQ(IoErr(), ERROR_OBJECT_WRONG_TYPE);
    EXPECT_FALSE(AddDrawerModeBits("DH1:file", S_ISVTX));
    EXPECT_EQ(IoErr(), ERROR_OBJECT_WRONG_TYPE);
    EXPECT_FALSE(AddDrawerModeBits("DH1:missing", S_ISVTX));
    EXPECT_EQ(IoErr(), ERROR_OBJECT_NOT_FOUND);
}

// Metadata calls on what is not there, or without what they need, change
// nothing and say why; a link is deleted itself, whatever protects its target.
TEST_F(DosTree, MetadataCallsRefuseWithTheirReason) {
    struct DateStamp ds {100, 0, 0};
    // There is no DH1:f in this test. The missing argument is reported, not the missing file, so
    // the arguments are checked first.
    EXPECT_FALSE(SetDate("DH1:f", nullptr));
    EXPECT_EQ(IoErr(), ERROR_REQUIRED_ARG_MISSING);
    EXPECT_FALSE(SetDate("DH1:missing", &ds));
    EXPECT_EQ(IoErr(), ERROR_OBJECT_NOT_FOUND);
    EXPECT_FALSE(SetFileDate("DH1:missing", &ds));
    EXPECT_FALSE(SetComment("DH1:missing", "note"));
    EXPECT_EQ(IoErr(), ERROR_OBJECT_NOT_FOUND);
    EXPECT_FALSE(SetProtection("DH1:missing", 0));
    EXPECT_EQ(IoErr(), ERROR_OBJECT_NOT_FOUND);
    EXPECT_FALSE(DeleteFile("DH1:missing"));
    EXPECT_EQ(IoErr(), ERROR_OBJECT_NOT_FOUND);

    WriteHost("data/kept", "x");
    EXPECT_TRUE(SetComment("DH1:kept", "")) << "no filenote to take away is no failure";
    EXPECT_EQ(IoErr(), 0);
    // The protection is on the target, and the link to it must still be deletable.
    ASSERT_TRUE(SetProtection("DH1:kept", FIBF_DELETE));
    ASSERT_TRUE(MakeLink("DH1:pointer", reinterpret_cast<IPTR>("kept"), LINK_SOFT));
    EXPECT_TRUE(DeleteFile("DH1:pointer"));
    EXPECT_FALSE(fs::is_symlink(Host("data/pointer")));
    EXPECT_EQ(ReadHost("data/kept"), "x");

    EXPECT_FALSE(MakeLink("DH1:empty", reinterpret_cast<IPTR>(""), LINK_SOFT));
    EXPECT_EQ(IoErr(), ERROR_REQUIRED_ARG_MISSING);
    EXPECT_FALSE(MakeLink("DH1:none", 0, LINK_SOFT));
    EXPECT_FALSE(MakeLink("DH1:stale", 12345, LINK_HARD));
    EXPECT_EQ(IoErr(), ERROR_INVALID_LOCK);
    ASSERT_TRUE(MakeLink("DH1:far", reinterpret_cast<IPTR>("USB0:x"), LINK_SOFT));
    // A soft link to another volume is stored as an absolute host path, since the host knows
    // nothing of volume names.
    EXPECT_EQ(fs::read_symlink(Host("data/far")), fs::path(Host("media/user/STICK/x")));
    EXPECT_FALSE(MakeLink("DH1:far", reinterpret_cast<IPTR>("kept"), LINK_SOFT));
    EXPECT_EQ(IoErr(), ERROR_OBJECT_EXISTS);
    // exists follows links and would miss a dangling one, so the name is also tested as a link.
    EXPECT_FALSE(fs::exists(Host("data/empty")) || fs::is_symlink(Host("data/empty")));

    EXPECT_FALSE(Rename("DH1:missing", "DH1:other"));
    EXPECT_EQ(IoErr(), ERROR_OBJECT_NOT_FOUND);
    // The target name exists, but it is the object itself, so this counts as done and not as a
    // clash.
    EXPECT_TRUE(Rename("DH1:kept", "DH1:kept")) << "its own name";
    EXPECT_EQ(ReadHost("data/kept"), "x");
}

// A drawer read keeps to the facts asked for: protection without filenotes,
// filenotes without protection.
TEST_F(DosTree, ADrawerReadGivesOnlyTheMarksAskedFor) {
    WriteHost("data/f/noted", "x");
    ASSERT_TRUE(SetComment("DH1:f/noted", "A note"));
    ASSERT_TRUE(SetProtection("DH1:f/noted", FIBF_ARCHIVE | FIBF_WRITE));
    // The fields asked for, the protection expected and the filenote expected. Marks left out of
    // the request read as 0 or an empty text, though the file carries both.
    const std::tuple<ULONG, ULONG, const char*> reads[] = {
        {EXF_NAME | EXF_PROTECTION, FIBF_ARCHIVE | FIBF_WRITE, ""},
        {EXF_NAME | EXF_COMMENT, 0, "A note"},
        {EXF_ALL, FIBF_ARCHIVE | FIBF_WRITE, "A note"},
    };
    for (const auto& [fields, protection, comment] : reads) {
        DirContext* ctx = ObtainDirContextTags({{EX_StringNameInput, "DH1:f"}, {EX_DataFields, fields}});
        ASSERT_NE(ctx, nullptr);
        // The drawer holds one file, so the first entry is the one marked above.
        ExamineData* d = ExamineDir(ctx);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->Protection & 0xFF, protection) << fields;
        EXPECT_STREQ(d->Comment, comment) << fields;
        ReleaseDirContext(ctx);
    }
}
