// xadunfile through SystemTags, with the command lines the program runs.
#include <gtest/gtest.h>

#include <archive_entry.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <csignal>
#include <fstream>
#include <sstream>

#include "command_fixture.h"
#include "platform/dos/cmdline.h"

namespace commands_test {
namespace {

// Drives the xadunfile command through its info and extract forms and checks return codes, listing
// columns and what ends up on disk. The fixture writes one small Zip archive into home_; tests add
// archives of their own, run the tool with Run or Output and then look at the host files below
// home_. readListing and isListingDate take a listing apart by column, and RunWithFileSizeLimit
// starts the tool directly so that a resource limit applies to it alone. In the extraction tests
// 10 answers a refused or failed request, while members merely skipped can still leave 0.
const std::string kTool = "\"PROGDIR:Tools/xadunfile\"";

class XadunfileTest : public CommandTest {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        // The listing test depends on the order and sizes here: five entries, with the 3000 equal
        // letters there to compress well and the empty file there to give a size of 0.
        WriteArchive(home_ / "t.zip", "zip",
                     {{"docs/", "", true}, {"docs/readme.txt", "read me"}, {"docs/sub/deep.txt", "deep"},
                      {"top.txt", std::string(3000, 'a')}, {"empty.txt", ""}});
    }
};

TEST_F(XadunfileTest, InfoNamesTheKindOfArchiveOrSaysUnknown) {
    WriteArchive(home_ / "t.tar.gz", "tar.gz", {{"a.txt", "a"}});
    WriteArchive(home_ / "notes.txt.gz", "gz", {{"data", "compressed text"}});
    WriteLhaArchive(home_ / "t.lha", {{"a.txt", "a"}});
    std::ofstream(home_ / "plain.txt") << "just some words\n";
    // A Zip file behind a program that unpacks it, and a start of a Zip
    // member with nothing after it: reading from the start tells neither.
    {
        std::ifstream zip(home_ / "t.zip", std::ios::binary);
        std::ofstream(home_ / "sfx.exe", std::ios::binary) << std::string(4096, '\x7f') << zip.rdbuf();
    }
    // Only the four signature bytes are genuine; a kind judged from the signature alone would
    // wrongly answer Zip.
    std::ofstream(home_ / "cut.zip", std::ios::binary) << "PK\x03\x04 and no more";
    struct Case {
        const char* file;
        const char* firstLine;
        LONG rc;
    };
    // The first line is compared with its line end where there is one, so the entries with \n
    // demand it, and the unknown ones fail if the tool adds it.
    const Case cases[] = {
        {"t.zip", "ClientName: Zip\n", 0},
        {"t.tar.gz", "ClientName: Tar\n", 0},
        {"notes.txt.gz", "ClientName: GZip\n", 0},
        {"t.lha", "ClientName: LhA\n", 0},
        {"sfx.exe", "ClientName: Zip\n", 0},
        {"plain.txt", ": filetype is unknown", 10},  // no line end: the program compares the whole line
        {"cut.zip", ": filetype is unknown", 10},
        {"missing.zip", nullptr, 20},  // what it says goes to the error stream
    };
    for (const Case& c : cases) {
        LONG rc;
        std::string out = Output(kTool + " " + dos::QuoteArgument(std::string("Home:") + c.file) + " info", &rc);
        EXPECT_EQ(rc, c.rc) << c.file;
        if (c.firstLine) {
            // Keeps the line end in the compared text: for "ClientName: Zip\nmore" end is 15 and
            // 16 characters are taken; without a line end the whole output is compared.
            size_t end = out.find('\n');
            EXPECT_EQ(out.substr(0, end == std::string::npos ? out.size() : end + 1), c.firstLine) << c.file;
        }
    }
}

// Reads the listing as the archive browser does: column starts from the
// header's words, the member path from column 65.
struct Row {
    std::string size, packed, ratio, date, protection, path;
    bool drawer;
};

// Skips everything up to the header line, then turns each following line into a row, so a footer
// or separator would be counted too. Without a header the stream is already used up and the result
// is empty.
std::vector<Row> readListing(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line) && line.find("Size     ") == std::string::npos) {
    }
    // Searches from the right, so the last occurrence of a word in the header counts; a missing
    // word gives column 0.
    auto col = [&](const char* word) { size_t p = line.rfind(word); return p == std::string::npos ? 0 : p; };
    size_t c = col("CrndSize"), r = col("Ratio"), d = col("Date"), p = col("Protection");
    auto strip = [](std::string s) { std::erase(s, ' '); return s; };
    std::vector<Row> rows;
    while (std::getline(in, line)) {
        // substr throws when its start lies beyond the end of the string, so short lines are
        // padded until column 65, where the path starts, exists.
        line.resize(std::max<size_t>(line.size(), 66), ' ');
        // Size and packed size stop one column before the next heading, which leaves out the
        // separating blank. The date takes 18 characters, the length of "19.Jun.19 13:05:42", and
        // the eight protection letters start 8 columns after the beginning of their heading.
        rows.push_back({strip(line.substr(0, c - 1)), strip(line.substr(c, r - c - 1)), strip(line.substr(r, 6)),
                        line.substr(d, 18), line.substr(p + 8, 8), line.substr(65),
                        line.find("<drawer>") != std::string::npos});
        // Removes the padding added above; a member name that really ends in blanks would lose
        // them as well.
        while (!rows.back().path.empty() && rows.back().path.back() == ' ')
            rows.back().path.pop_back();
    }
    return rows;
}

// "19.Jun.19 13:05:42": the form the browser parses, "%d.%b.%y %H:%M:%S".
bool isListingDate(const std::string& text, const std::string& month) {
    // A d stands for a digit and an M for a month letter, which the next check has already
    // compared; the rest, including the year 19, must match literally.
    const std::string shape = "dd.MMM.19 dd:dd:dd";
    // The length is tested first, so substr(3, 3) is reached only with 18 characters and cannot
    // throw.
    if (text.size() != shape.size() || text.substr(3, 3) != month)
        return false;
    for (size_t i = 0; i < shape.size(); ++i)
        if (shape[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(text[i])) : shape[i] != 'M' && shape[i] != text[i])
            return false;
    return true;
}

TEST_F(XadunfileTest, ListingColumnsAreWhereTheBrowserReadsThem) {
    LONG rc;
    std::string out = Output(kTool + " \"Home:t.zip\" info showprot", &rc);
    ASSERT_EQ(rc, 0) << out;
    EXPECT_TRUE(out.starts_with("ClientName: Zip\n"));
    std::vector<Row> rows = readListing(out);
    // Must stop the test on failure, because the rows are then indexed directly, in the order the
    // fixture stored them.
    ASSERT_EQ(rows.size(), 5u) << out;
    // The member is stored as "docs/"; the listing drops the slash and marks the drawer by a word
    // of its own.
    EXPECT_EQ(rows[0].path, "docs");
    EXPECT_TRUE(rows[0].drawer);
    EXPECT_EQ(rows[1].path, "docs/readme.txt");
    // "read me" has 7 characters.
    EXPECT_EQ(rows[1].size, "7");
    EXPECT_EQ(rows[1].protection, "----rw-d");
    EXPECT_TRUE(isListingDate(rows[1].date, "Jun") || isListingDate(rows[1].date, "Jul")) << rows[1].date;
    EXPECT_FALSE(rows[1].drawer);
    EXPECT_EQ(rows[3].path, "top.txt");
    EXPECT_EQ(rows[3].size, "3000");
    EXPECT_LT(std::stoul(rows[3].packed), 3000u);  // compressed
    EXPECT_TRUE(rows[3].ratio.ends_with("%"));
    EXPECT_EQ(rows[4].size, "0");
}

TEST_F(XadunfileTest, ExtractsWithTheProgramsCommandForms) {
    struct Case {
        const char* words;
        std::vector<const char*> present;  // below Home:out (T: for the double-click form)
        std::vector<const char*> absent;
    };
    // notree drops the drawers of a member's path, so docs/readme.txt lands as T:readme.txt and no
    // T:docs may appear. A name without a drawer, in another case, still finds the file inside
    // docs. The pattern docs/#? reaches docs/sub/deep.txt, so #? matches across a slash.
    const Case cases[] = {
        {"dest \"Home:out\" quiet overwrite", {"out/docs/readme.txt", "out/docs/sub/deep.txt", "out/top.txt"}, {}},
        {"dest T: file \"docs/readme.txt\" quiet overwrite notree", {"T:readme.txt"}, {"T:docs"}},
        {"dest \"Home:out\" file \"README.txt\" quiet overwrite notree", {"out/readme.txt"}, {"out/docs"}},
        {"dest \"Home:out\" file \"docs/#?\" quiet overwrite", {"out/docs/readme.txt", "out/docs/sub/deep.txt"},
         {"out/top.txt"}},
    };
    for (const Case& c : cases) {
        // Starts each case from nothing, otherwise files left by the case before could satisfy
        // present or break absent.
        fs::remove_all(home_ / "out");
        fs::remove_all(Host("T:"));
        fs::create_directories(Host("T:"));
        std::string line = kTool + " from \"Home:t.zip\" " + c.words;
        ASSERT_EQ(Run(line), 0) << line;
        for (const char* p : c.present) {
            // Names with the T: prefix are looked up on the host behind that assign, with the two
            // prefix characters cut off; the others lie below home_.
            fs::path host = std::string(p).starts_with("T:") ? Host("T:") / (p + 2) : home_ / p;
            EXPECT_TRUE(fs::exists(host)) << line << ": " << p;
        }
        for (const char* p : c.absent) {
            fs::path host = std::string(p).starts_with("T:") ? Host("T:") / (p + 2) : home_ / p;
            EXPECT_FALSE(fs::exists(host)) << line << ": " << p;
        }
    }
    // Looks at what the last case left in out, so that case has to go on extracting
    // docs/readme.txt.
    EXPECT_EQ(ReadFile(home_ / "out/docs/readme.txt"), "read me");
    // A pattern that matches no member is an error, and so is a word the tool does not know.
    EXPECT_EQ(Run(kTool + " from \"Home:t.zip\" dest \"Home:out\" file \"nothing#?\" quiet"), 10);
    EXPECT_EQ(Run(kTool + " from \"Home:t.zip\" dest \"Home:out\" bogus"), 10);
}

// The program names a selected file by its whole path; on this host one
// archive can hold names that differ only in case, and the same name in
// several drawers. Only what no member spells exactly is matched loosely.
TEST_F(XadunfileTest, APlainMemberPathTakesTheMemberSpeltSoAlone) {
    // Gives every member different contents, because with notree several of them would land under
    // the same file name and only the data tells which one was taken.
    WriteArchive(home_ / "case.zip", "zip",
                 {{"same.txt", "root"}, {"a/same.txt", "a lower"}, {"a/Same.txt", "a upper"}, {"b/same.txt", "b"}});
    struct Case {
        const char* member;
        std::vector<std::pair<const char*, const char*>> written;  // name below Home:out, contents
    };
    // "same.txt" exists exactly at the root, so a/same.txt and b/same.txt stay out of it.
    // "A/SAME.TXT" has no exact match, and the looser comparison then takes both spellings in
    // drawer a, but not b/same.txt, whose drawer differs.
    const Case cases[] = {
        {"same.txt", {{"same.txt", "root"}}},
        {"a/same.txt", {{"same.txt", "a lower"}}},
        {"a/Same.txt", {{"Same.txt", "a upper"}}},
        {"A/SAME.TXT", {{"same.txt", "a lower"}, {"Same.txt", "a upper"}}},  // no such spelling: any case
    };
    for (const Case& c : cases) {
        fs::remove_all(home_ / "out");
        fs::create_directories(home_ / "out");
        const std::string line = kTool + " from \"Home:case.zip\" dest \"Home:out/\" file \"" + c.member +
                                 "\" quiet overwrite notree";
        ASSERT_EQ(Run(line), 0) << line;
        // Counting the files catches members written in addition to the expected ones, which
        // reading the expected files alone would miss.
        size_t files = 0;
        for ([[maybe_unused]] const auto& e : fs::directory_iterator(home_ / "out")) ++files;
        EXPECT_EQ(files, c.written.size()) << c.member;
        for (const auto& [name, data] : c.written) EXPECT_EQ(ReadFile(home_ / "out" / name), data) << c.member;
    }
}

TEST_F(XadunfileTest, ExistingFilesAreReplacedOnlyWithOverwrite) {
    fs::create_directories(home_ / "out");
    std::ofstream(home_ / "out/top.txt") << "mine";
    // Asked on NIL:, which gives no answer: the file stays.
    EXPECT_EQ(Run(kTool + " from \"Home:t.zip\" dest \"Home:out\" file \"top.txt\""), 0);
    EXPECT_EQ(ReadFile(home_ / "out/top.txt"), "mine");
    // With quiet the result is the same, and a file left alone is not counted as a failure: the
    // code stays 0.
    EXPECT_EQ(Run(kTool + " from \"Home:t.zip\" dest \"Home:out\" file \"top.txt\" quiet"), 0);
    EXPECT_EQ(ReadFile(home_ / "out/top.txt"), "mine");
    EXPECT_EQ(Run(kTool + " from \"Home:t.zip\" dest \"Home:out\" file \"top.txt\" quiet overwrite"), 0);
    EXPECT_EQ(ReadFile(home_ / "out/top.txt"), std::string(3000, 'a'));
}

// Runs the tool itself with a file size limit that stands in for a full
// disk: writes past it fail as they would with no room left.
int RunWithFileSizeLimit(const std::vector<std::string>& words, rlim_t limit) {
    // The limit is set in a child, since a lowered hard limit could not be raised again by an
    // ordinary user and would stay on the test process.
    pid_t child = fork();
    if (child == 0) {
        // The default action of SIGXFSZ ends the process. An ignored signal stays ignored across
        // execv, so the tool sees a failed write with EFBIG instead.
        std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit low {limit, limit};
        setrlimit(RLIMIT_FSIZE, &low);
        // The pointers refer to the strings in words, which stay alive until execv replaces the
        // process; the list must end in a null pointer.
        std::vector<char*> argv;
        for (const std::string& w : words) argv.push_back(const_cast<char*>(w.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached only if execv fails. _exit leaves without flushing buffers or running exit
        // handlers copied from the test process.
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A tool ended by a signal gives -1, which no exit code can equal, as those run from 0 to 255.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A disk that fills up while a member replaces a file: the file the user
// had stays as it was, with no half-written copy beside it.
TEST_F(XadunfileTest, AReplacementThatCannotBeWrittenWholeKeepsTheOldFile) {
    // Unpacks to 200000 bytes against a limit of 50000, so the write breaks off part of the way.
    // The archive itself is written here, outside the limit.
    WriteArchive(home_ / "big.zip", "zip", {{"big.txt", std::string(200000, 'n')}});
    fs::create_directories(home_ / "out");
    std::ofstream(home_ / "out/big.txt") << "mine";
    int rc = RunWithFileSizeLimit({PROGRAM_DRAWER "/Tools/xadunfile", "from", (home_ / "big.zip").string(), "dest",
                                   (home_ / "out").string(), "quiet", "overwrite"},
                                  50000);
    EXPECT_EQ(rc, 10);
    // Compared inside EXPECT_TRUE so that a failure prints the size and not up to 200000 letters.
    EXPECT_TRUE(ReadFile(home_ / "out/big.txt") == "mine") << fs::file_size(home_ / "out/big.txt") << " bytes";
    for (const auto& e : fs::directory_iterator(home_ / "out"))
        EXPECT_EQ(e.path().filename(), "big.txt");
}

// Each member refused for its path is named with the reason in the list
// the program shows; the rest is written.
TEST_F(XadunfileTest, MembersThatLeaveTheDestinationAreRefusedAndNamed) {
    WriteArchive(home_ / "evil.zip", "zip",
                 {{"ok.txt", "fine"}, {"../escape.txt", "bad"}, {"docs/../../up.txt", "bad"}, {"/abs.txt", "bad"}});
    // The last field of a member is the target of a hard link. same.txt points at a member beside
    // it and has to work; passwd climbs out with .. and root names an absolute path.
    WriteArchive(home_ / "links.tar", "tar",
                 {{"ok.txt", "fine"},
                  {"same.txt", "", false, 0, "", 0, 0, "ok.txt"},
                  {"passwd", "", false, 0, "", 0, 0, "../../etc/passwd"},
                  {"root", "", false, 0, "", 0, 0, "/etc/passwd"},
                  {"dir/../../x", "bad"}});
    // The destination lies one drawer down, so ../escape.txt, if it were followed, would appear as
    // deep/escape.txt within the test's own home.
    fs::create_directories(home_ / "deep/out");
    const fs::path list = home_ / "left-out.txt";
    ::setenv("ORVANE_LEFT_OUT", list.c_str(), 1);
    EXPECT_EQ(Run(kTool + " from \"Home:evil.zip\" dest \"Home:deep/out\" quiet overwrite"), 10);
    EXPECT_EQ(ReadFile(list), "../escape.txt: path leaves the destination, not extracted\n"
                              "docs/../../up.txt: path leaves the destination, not extracted\n"
                              "/abs.txt: path leaves the destination, not extracted\n");
    // Clears the list between the runs, so that the second comparison sees the lines of links.tar
    // alone.
    fs::remove(list);
    EXPECT_EQ(Run(kTool + " from \"Home:links.tar\" dest \"Home:deep/out\" quiet overwrite"), 10);
    ::unsetenv("ORVANE_LEFT_OUT");
    EXPECT_EQ(ReadFile(list), "passwd: hard link to a path outside the destination, not extracted\n"
                              "root: hard link to a path outside the destination, not extracted\n"
                              "dir/../../x: path leaves the destination, not extracted\n");
    EXPECT_TRUE(fs::exists(home_ / "deep/out/ok.txt"));
    EXPECT_EQ(ReadFile(home_ / "deep/out/same.txt"), "fine");
    // symlink_status does not follow links; a plain exists would report a dangling link as absent
    // and hide that it had been written.
    for (const char* name : {"passwd", "root"})
        EXPECT_FALSE(fs::exists(fs::symlink_status(home_ / "deep/out" / name))) << name;
    EXPECT_FALSE(fs::exists(home_ / "deep/escape.txt"));
    EXPECT_FALSE(fs::exists(home_ / "up.txt"));
    EXPECT_FALSE(fs::exists(home_ / "x"));
    EXPECT_FALSE(fs::exists("/abs.txt"));
    // An absolute name is refused outright, not written below the destination with its slash
    // removed.
    EXPECT_FALSE(fs::exists(home_ / "deep/out/abs.txt"));
}

// A tar made by root elsewhere, unpacked by root here: only what cannot
// reach outside the destination or the system's devices is written, with
// this user as owner and no set-id bits; the rest is named in the list.
TEST_F(XadunfileTest, OnlyFilesDrawersAndLinksThatStayInsideAreWritten) {
    // Link targets count from the drawer holding the link. From docs, ../docs/./readme.txt goes up
    // to the destination and back in, so it stays inside; ../../outside goes one level too far.
    // back/../../x would come to x inside the destination if only its text were read, but back is
    // itself a link, and .. after a link starts from where that link leads; it is refused.
    WriteArchive(home_ / "sys.tar", "tar",
                 {{"docs/", "", true},
                  {"docs/readme.txt", "read me"},
                  {"null", "", false, AE_IFCHR},
                  {"pipe", "", false, AE_IFIFO},
                  {"docs/back", "", false, AE_IFLNK, "../docs/./readme.txt"},
                  {"docs/outside", "", false, AE_IFLNK, "/tmp/outside"},
                  {"docs/climb", "", false, AE_IFLNK, "../../outside"},
                  {"docs/through", "", false, AE_IFLNK, "back/../../x"},
                  {"setid", "#!/bin/sh\n", false, 0, "", 06755},
                  {"theirs.txt", "x", false, 0, "", 0644, 4242}});
    const fs::path list = home_ / "left-out.txt";
    ::setenv("ORVANE_LEFT_OUT", list.c_str(), 1);
    const LONG rc = Run(kTool + " from \"Home:sys.tar\" dest \"Home:out\" quiet overwrite");
    ::unsetenv("ORVANE_LEFT_OUT");
    // Entries left out for their type or link target do not turn the run into a failure, unlike
    // the members with escaping paths in the test above, which give 10.
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(ReadFile(home_ / "out/docs/back"), "read me");
    // The link is stored with its target as written in the archive, not tidied to readme.txt.
    EXPECT_EQ(fs::read_symlink(home_ / "out/docs/back"), "../docs/./readme.txt");
    for (const char* name : {"null", "pipe", "docs/outside", "docs/climb", "docs/through"})
        EXPECT_FALSE(fs::exists(fs::symlink_status(home_ / "out" / name))) << name;
    struct stat st {};
    ASSERT_EQ(::stat((home_ / "out/setid").c_str(), &st), 0);
    // The mask 07777 includes the set-id and sticky bits: 06755 stored has to come out as 0755.
    EXPECT_EQ(st.st_mode & 07777, 0755u);
    ASSERT_EQ(::stat((home_ / "out/theirs.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, ::getuid());
    EXPECT_EQ(ReadFile(list), "null: neither file, drawer nor link, not extracted\n"
                              "pipe: neither file, drawer nor link, not extracted\n"
                              "docs/outside: link leads outside the destination, not extracted\n"
                              "docs/climb: link leads outside the destination, not extracted\n"
                              "docs/through: link leads outside the destination, not extracted\n");
}

// An ordinary user's tar: the archive's modes less the umask, never a
// set-id or sticky bit; a drawer that is there already keeps its own.
TEST_F(XadunfileTest, ModesAreTheArchivesLessTheUmaskWithoutSetIdOrStickyBits) {
    struct Case {
        const char* name;
        bool drawer;
        unsigned stored, under022, under077;
    };
    // Take 01777: without the sticky bit it is 0777, and a umask of 022 leaves 0755, one of 077
    // leaves 0700. 0640 has no bits in 022 and stays 0640, but becomes 0600 under 077.
    const Case cases[] = {
        {"shared.txt", false, 01777, 0755, 0700}, {"open", true, 0777, 0755, 0700},
        {"setid", false, 06755, 0755, 0700},      {"setgid", true, 03777, 0755, 0700},
        {"private.txt", false, 0600, 0600, 0600}, {"group.txt", false, 0640, 0640, 0600},
        {"readonly", true, 0500, 0500, 0500},
    };
    std::vector<Member> members;
    for (const Case& c : cases)
        members.push_back({std::string(c.name) + (c.drawer ? "/" : ""), "", c.drawer, 0, "", c.stored});
    // This drawer already exists at the destination when the tool runs, so the 0777 stored here
    // must have no effect.
    members.push_back({"mine/", "", true, 0, "", 0777});
    WriteArchive(home_ / "modes.tar", "tar", members);
    // umask returns the previous mask, kept for the end of the test. With 0 in force the test's
    // own drawers are created without a mask of their own.
    const mode_t old = ::umask(0);
    for (const mode_t mask : {mode_t(022), mode_t(077)}) {
        fs::remove_all(home_ / "out");
        // The drawer is given 0710, a mode that the archive's 0777 cannot yield under either mask
        // (0755 or 0700), so a changed mode would show.
        fs::create_directories(home_ / "out/mine");
        ::chmod((home_ / "out/mine").c_str(), 0710);
        ::umask(mask);
        // The tool inherits the umask of this process, which is therefore set just around the
        // call.
        EXPECT_EQ(Run(kTool + " from \"Home:modes.tar\" dest \"Home:out\" quiet overwrite"), 0) << mask;
        ::umask(0);
        for (const Case& c : cases) {
            struct stat st {};
            ASSERT_EQ(::stat((home_ / "out" / c.name).c_str(), &st), 0) << c.name;
            EXPECT_EQ(st.st_mode & 07777, mask == 022 ? c.under022 : c.under077) << c.name << " umask " << mask;
        }
        struct stat st {};
        ASSERT_EQ(::stat((home_ / "out/mine").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0710u) << "umask " << mask;
        ::chmod((home_ / "out/readonly").c_str(), 0700);
    }
    ::umask(old);
}

TEST_F(XadunfileTest, PasswordWithBlanksAndLatin1LhaNames) {
    WriteArchive(home_ / "secret.zip", "zip", {{"s.txt", "hidden"}}, "two words");
    // The shorter password must fail; otherwise the success below would not show that the quoted
    // words arrive as one argument.
    EXPECT_NE(Run(kTool + " from \"Home:secret.zip\" dest \"Home:out\" quiet overwrite password \"two\""), 0);
    EXPECT_EQ(Run(kTool + " from \"Home:secret.zip\" dest \"Home:out\" quiet overwrite password \"two words\""), 0);
    EXPECT_EQ(ReadFile(home_ / "out/s.txt"), "hidden");

    // The name is stored with the single Latin-1 byte E9; both the listing and the host file must
    // carry the UTF-8 pair C3 A9.
    WriteLhaArchive(home_ / "amiga.lha", {{"caf\xE9.txt", "latin"}});
    EXPECT_NE(Output(kTool + " \"Home:amiga.lha\" info showprot").find("caf\xC3\xA9.txt"), std::string::npos);
    EXPECT_EQ(Run(kTool + " from \"Home:amiga.lha\" dest \"Home:out\" quiet overwrite"), 0);
    EXPECT_EQ(ReadFile(home_ / "out/caf\xC3\xA9.txt"), "latin");
}

}  // namespace
}  // namespace commands_test
