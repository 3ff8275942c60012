// Copying, cutting and pasting as a user does it from a script: a drawer of
// files copied to another drawer, files moved between two tabs, and names
// that meet names already there, answered "keep both" and "replace".
#include <algorithm>

#include "e2e/file_trees.h"
#include "e2e/program_session.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

// A drawer of files of every kind of size, with a drawer inside.
const Tree kSource = {
    {"empty", ""},
    {"letter.txt", "Dear reader,\n"},
    {"noise.bin", Noise(300 * 1024 + 7, 1)},
    {"Inner", "<drawer>"},
    {"Inner/deeper.dat", Noise(4099, 2)},
};

class Paste : public ProgramSession {
  protected:
    void SetUp() override {
        ProgramSession::SetUp();
        WriteTree(home_ + "/Src", kSource);
        fs::create_directories(home_ + "/Dest");
    }
    // The requesters asked that name a file (or a drawer) met in its destination.
    size_t FileConflictsAsked(const std::string& name, const char* kind = "File") {
        const std::string log = Log(), asked = std::string(kind) + " already exists in destination.\n" + name + "\t";
        size_t count = 0;
        for (size_t at = log.find(asked); at != std::string::npos; at = log.find(asked, at + 1)) ++count;
        return count;
    }
};

TEST_F(Paste, ADrawerCopiedIntoAnotherArrivesByteForByte) {
    StartCopy({"Home:"});
    EXPECT_EQ(Ask("ORVANE.1", {"SELECTDRAWER NAME=Src", "GETNUMENTRIESSELECTED", "COPY", "CHANGEPATH PATH=Home:Dest",
                               "PASTE", "GETNUMENTRIES"}),
              (Lines{"0 <>", "0 <1>", "0 <>", "0 <>", "0 <>", "0 <1>"}));
    EXPECT_EQ(ReadTree(home_ + "/Dest/Src"), kSource);
    EXPECT_EQ(ReadTree(home_ + "/Src"), kSource);  // a copy leaves its source alone

    // The clipboard still holds the copy: it pastes again, elsewhere.
    fs::create_directories(home_ + "/Other");
    EXPECT_EQ(Ask1("PASTETO PATH=Home:Other"), "0 <>");
    EXPECT_EQ(ReadTree(home_ + "/Other/Src"), kSource);
    EXPECT_EQ(Log(), "");  // nothing met a name already there
    Ask1("QUIT");
    EXPECT_EQ(WaitForExit(1), 0);
}

TEST_F(Paste, FilesCutInOneTabArePastedWholeInTheOther) {
    StartCopy({"Home:Src"});
    EXPECT_EQ(Ask("ORVANE.1", {"OPENNEWTAB PATH=Home:Dest", "GETCURRENTPATH", "SWITCHTAB NUM=1", "GETCURRENTPATH",
                               "PATTERN PATTERN=#?.(txt|bin)", "GETNUMFILESSELECTED", "CUT", "SWITCHTAB NUM=2",
                               "PASTE", "GETNUMFILES", "SWITCHTAB NUM=1", "GETNUMFILES"}),
              (Lines{"0 <>", "0 <Home:Dest>", "0 <>", "0 <Home:Src>", "0 <>", "0 <2>", "0 <>", "0 <>", "0 <>",
                     "0 <2>", "0 <>", "0 <1>"}));
    Tree moved = {{"letter.txt", kSource.at("letter.txt")}, {"noise.bin", kSource.at("noise.bin")}};
    EXPECT_EQ(ReadTree(home_ + "/Dest"), moved);
    Tree left = kSource;
    for (const auto& [name, content] : moved) left.erase(name);
    EXPECT_EQ(ReadTree(home_ + "/Src"), left);

    // A cut is pasted once: what it moved is no longer on the clipboard.
    EXPECT_EQ(Ask1("PASTETO PATH=Home:"), "0 <>");
    EXPECT_FALSE(fs::exists(home_ + "/letter.txt"));
    EXPECT_EQ(ReadTree(home_ + "/Dest"), moved);
}

TEST_F(Paste, ANameMetIsKeptBesideThenReplacedAsAnswered) {
    std::ofstream(home_ + "/Dest/letter.txt") << "the old letter";
    QueueAnswers({"10", "5"});  // keep both, then replace
    StartCopy({"Home:Src"});
    EXPECT_EQ(Ask("ORVANE.1", {"SELECTFILE NAME=letter.txt", "COPY", "PASTETO PATH=Home:Dest"}), Lines(3, "0 <>"));
    EXPECT_EQ(FileConflictsAsked("letter.txt"), 1u) << Log();
    EXPECT_EQ(ReadTree(home_ + "/Dest"),
              (Tree{{"letter.txt", "the old letter"}, {"letter-Copy.txt", kSource.at("letter.txt")}}));

    EXPECT_EQ(Ask1("PASTETO PATH=Home:Dest"), "0 <>");
    EXPECT_EQ(FileConflictsAsked("letter.txt"), 2u) << Log();
    EXPECT_EQ(ReadTree(home_ + "/Dest"),
              (Tree{{"letter.txt", kSource.at("letter.txt")}, {"letter-Copy.txt", kSource.at("letter.txt")}}));
    EXPECT_EQ(ReadTree(home_ + "/Src"), kSource);
    EXPECT_EQ(Log().find("UNANSWERED"), std::string::npos) << Log();
}

TEST_F(Paste, ARenameAnswerAndAnAnswerForAllRemainingConflicts) {
    const Tree old = {{"empty", "not empty"}, {"letter.txt", "the old letter"}, {"noise.bin", "older noise"}};
    WriteTree(home_ + "/Dest", old);
    // Renamed; then "do for all remaining conflicts" ticked and keep-both.
    QueueAnswers({"text:rename:note.txt", "text:forall", "10"});
    StartCopy({"Home:Src"});
    EXPECT_EQ(Ask("ORVANE.1", {"SELECTFILE NAME=letter.txt", "COPY", "PASTETO PATH=Home:Dest"}), Lines(3, "0 <>"));
    Tree expected = old;
    expected["note.txt"] = kSource.at("letter.txt");
    EXPECT_EQ(ReadTree(home_ + "/Dest"), expected);

    EXPECT_EQ(Ask("ORVANE.1", {"PATTERN PATTERN=(empty|letter.txt|noise.bin)", "GETNUMFILESSELECTED", "COPY",
                               "PASTETO PATH=Home:Dest"}),
              (Lines{"0 <>", "0 <3>", "0 <>", "0 <>"}));
    expected["empty-Copy"] = "";
    expected["letter-Copy.txt"] = kSource.at("letter.txt");
    expected["noise-Copy.bin"] = kSource.at("noise.bin");
    EXPECT_EQ(ReadTree(home_ + "/Dest"), expected);
    // Only the first conflict of the second paste asked (taking two answers).
    EXPECT_EQ(FileConflictsAsked("letter.txt"), 1u) << Log();
    EXPECT_EQ(FileConflictsAsked("noise.bin"), 0u) << Log();
    EXPECT_EQ(Log().find("UNANSWERED"), std::string::npos) << Log();
}

TEST_F(Paste, AMovedDrawerMergesAndACancelledMoveLosesNothing) {
    const Tree there = {{"deeper.dat", "the old data"}, {"mine.txt", "mine"}};
    WriteTree(home_ + "/Dest/Inner", there);
    QueueAnswers({"5", "cancel", "5", "10"});  // merge, cancel; merge, keep both
    StartCopy({"Home:Src"});
    EXPECT_EQ(Ask("ORVANE.1", {"SELECTDRAWER NAME=Inner", "CUT", "PASTETO PATH=Home:Dest"}), Lines(3, "0 <>"));
    EXPECT_EQ(FileConflictsAsked("Inner", "Drawer"), 1u) << Log();
    EXPECT_EQ(FileConflictsAsked("deeper.dat"), 1u) << Log();
    EXPECT_EQ(ReadTree(home_ + "/Src"), kSource);
    EXPECT_EQ(ReadTree(home_ + "/Dest/Inner"), there);

    // Nothing was moved, so the cut is still there to paste.
    EXPECT_EQ(Ask1("PASTETO PATH=Home:Dest"), "0 <>");
    EXPECT_EQ(FileConflictsAsked("Inner", "Drawer"), 2u) << Log();
    Tree merged = there;
    merged["deeper-Copy.dat"] = kSource.at("Inner/deeper.dat");
    EXPECT_EQ(ReadTree(home_ + "/Dest/Inner"), merged);
    EXPECT_FALSE(fs::exists(home_ + "/Src/Inner")) << "a drawer emptied by the move goes";
    EXPECT_EQ(Log().find("UNANSWERED"), std::string::npos) << Log();
}

// A drawer copied below itself, or moved into itself, is refused with a
// message each time and stays as it was.
TEST_F(Paste, ADrawerIntoItselfIsRefusedAndLeftWhole) {
    QueueAnswers({"0", "0"});
    StartCopy({"Home:"});
    EXPECT_EQ(Ask("ORVANE.1", {"SELECTDRAWER NAME=Src", "COPY", "PASTETO PATH=Home:Src/Inner", "CUT",
                               "PASTETO PATH=Home:Src"}),
              Lines(5, "0 <>"));
    EXPECT_EQ(ReadTree(home_ + "/Src"), kSource);
    const std::string log = Log();
    EXPECT_EQ(std::count(log.begin(), log.end(), '\t') / 4, 2) << log;  // two requesters, five fields each
    EXPECT_EQ(log.find("UNANSWERED"), std::string::npos) << log;
}

// The destination drawer itself in the selection is refused, and Continue
// pastes every other entry of the selection, those after it too.
TEST_F(Paste, ContinueAfterTheDestinationItselfPastesTheRestOfTheSelection) {
    const Tree others = {{"Alpha", "<drawer>"}, {"Alpha/a", "a"}, {"Zed", "<drawer>"},
                         {"Zed/z", "z"},        {"a.txt", "first"}, {"z.txt", "last"}};
    WriteTree(home_ + "/Work", others);
    fs::create_directories(home_ + "/Work/Dest");
    QueueAnswers({"0"});  // the refusal's only button, Continue
    StartCopy({"Home:Work"});
    EXPECT_EQ(Ask("ORVANE.1", {"SELECTALL", "GETNUMENTRIESSELECTED", "COPY", "PASTETO PATH=Home:Work/Dest"}),
              (Lines{"0 <>", "0 <5>", "0 <>", "0 <>"}));
    EXPECT_EQ(ReadTree(home_ + "/Work/Dest"), others);
    const std::string log = Log();
    EXPECT_EQ(std::count(log.begin(), log.end(), '\t') / 4, 1) << log;  // the one refusal
    EXPECT_EQ(log.find("UNANSWERED"), std::string::npos) << log;
}

// Names that differ only in case are two files here: copied and moved, both
// arrive with their own bytes, and only the very name met is asked about.
TEST_F(Paste, NamesThatDifferOnlyInCaseBothArrive) {
    const Tree cases = {{"Case.txt", "upper"}, {"case.txt", "lower"}};
    WriteTree(home_ + "/Cases", cases);
    WriteTree(home_ + "/Other", {{"Case.txt", "there before"}});
    QueueAnswers({"5"});  // replace Other's Case.txt
    StartCopy({"Home:Cases"});
    EXPECT_EQ(Ask("ORVANE.1", {"SELECTALL", "GETNUMFILESSELECTED", "COPY", "PASTETO PATH=Home:Dest"}),
              (Lines{"0 <>", "0 <2>", "0 <>", "0 <>"}));
    EXPECT_EQ(ReadTree(home_ + "/Dest"), cases);
    EXPECT_EQ(Log(), "");

    EXPECT_EQ(Ask("ORVANE.1", {"SELECTALL", "CUT", "PASTETO PATH=Home:Other"}), Lines(3, "0 <>"));
    EXPECT_EQ(ReadTree(home_ + "/Other"), cases);
    EXPECT_EQ(ReadTree(home_ + "/Cases"), Tree{});
    EXPECT_EQ(FileConflictsAsked("Case.txt"), 1u) << Log();
    EXPECT_EQ(FileConflictsAsked("case.txt"), 0u) << Log();
    EXPECT_EQ(Log().find("UNANSWERED"), std::string::npos) << Log();
}

// The clipboard is shared by every running copy: what one copies, another
// pastes, and a name it meets is asked about by the copy that pastes.
TEST_F(Paste, TwoCopiesShareTheClipboard) {
    std::ofstream(home_ + "/Dest/noise.bin") << "older noise";
    QueueAnswers({"5"});  // replace
    StartCopy({"Home:Src"});
    StartCopy({"Home:Dest"});
    EXPECT_EQ(Ask("ORVANE.1", {"PATTERN PATTERN=#?.(txt|bin)", "CUT"}), Lines(2, "0 <>"));
    EXPECT_EQ(Ask("ORVANE.2", {"GETCURRENTPATH", "PASTE", "GETNUMFILES"}),
              (Lines{"0 <Home:Dest>", "0 <>", "0 <2>"}));
    EXPECT_EQ(FileConflictsAsked("noise.bin"), 1u) << Log();
    EXPECT_EQ(ReadTree(home_ + "/Dest"),
              (Tree{{"letter.txt", kSource.at("letter.txt")}, {"noise.bin", kSource.at("noise.bin")}}));
    EXPECT_FALSE(fs::exists(home_ + "/Src/letter.txt"));
    EXPECT_FALSE(fs::exists(home_ + "/Src/noise.bin"));
    // The first copy's listing follows the move once the drawer's change
    // reaches it.
    std::string files;
    for (int i = 0; i < 1200 && (files = Ask1("GETNUMFILES")) != "0 <1>"; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(files, "0 <1>");
}

// Two copies paste one cut at the same moment: each file is moved once, and
// every file ends whole in one place.
TEST_F(Paste, OneCutPastedByTwoCopiesAtOnceMovesEachFileOnce) {
    Tree many;
    for (int i = 0; i < 40; ++i) many["f" + std::to_string(i)] = Noise(20000 + i, 10 + i);
    WriteTree(home_ + "/Many", many);
    fs::create_directories(home_ + "/Other");
    // The copy that comes second may find a source already moved: its
    // message is answered with the last button (Abort), which ends its paste.
    QueueAnswers(Lines(80, "0"));
    StartCopy({"Home:Many"});
    StartCopy({"Home:Dest"});
    EXPECT_EQ(Ask("ORVANE.1", {"SELECTALL", "CUT"}), Lines(2, "0 <>"));
    auto script = [&](const std::string& host, const std::string& destination) {
        const std::string path = tmp_ + "/" + host + ".rexx";
        std::ofstream(path) << "address '" << host << "' 'PASTETO PATH=" << destination << "'\nsay rc\n";
        return path;
    };
    {
        orv_test::RunningProgram one(std::string(TOOLS_DRAWER) + "/rx", {script("ORVANE.1", "Home:Dest")});
        orv_test::RunningProgram two(std::string(TOOLS_DRAWER) + "/rx", {script("ORVANE.2", "Home:Other")});
        EXPECT_EQ(one.ReadAll(), "0\n");
        EXPECT_EQ(two.ReadAll(), "0\n");
        one.Wait();
        two.Wait();
    }
    Tree landed = ReadTree(home_ + "/Dest");

    for (const auto& [name, content] : ReadTree(home_ + "/Other"))
        EXPECT_TRUE(landed.emplace(name, content).second) << name << " landed twice";
    for (const auto& [name, content] : ReadTree(home_ + "/Many"))
        EXPECT_TRUE(landed.emplace(name, content).second) << name << " moved and left behind";
    EXPECT_EQ(landed, many);
}

// Private data stays private in its copy: a file and a drawer pasted have
// their sources' modes, the group's and others' rights included.
TEST_F(Paste, APrivateFileAndDrawerKeepTheirModes) {
    WriteTree(home_ + "/Mine", {{"secret", "mine alone"}, {"Keys", "<drawer>"}, {"Keys/key", "a key"}});
    const std::pair<const char*, fs::perms> modes[] = {{"secret", fs::perms(0600)}, {"Keys/key", fs::perms(0600)},
                                                       {"Keys", fs::perms(0700)}};
    for (const auto& [name, mode] : modes) fs::permissions(home_ + "/Mine/" + name, mode);
    StartCopy({"Home:Mine"});
    EXPECT_EQ(Ask("ORVANE.1", {"SELECTALL", "COPY", "PASTETO PATH=Home:Dest"}), Lines(3, "0 <>"));
    for (const auto& [name, mode] : modes)
        EXPECT_EQ(fs::status(home_ + "/Dest/" + name).permissions(), mode) << name;
    EXPECT_EQ(Log(), "");
}

// The links inside a copied drawer are not made again, wherever they point;
// a moved drawer keeps them all.
TEST_F(Paste, ACopiedDrawerArrivesWithoutItsLinksAndAMovedOneKeepsThem) {
    WriteTree(home_ + "/Untrusted", {{"readme", "read me"}});
    const Tree links = {{"abs", "-> /etc/passwd"}, {"dot", "-> ."}, {"rel", "-> readme"}};
    for (const auto& [name, link] : links) fs::create_symlink(link.substr(3), home_ + "/Untrusted/" + name);
    fs::create_directories(home_ + "/Other/Untrusted");
    QueueAnswers({"5"});  // merge into the drawer there: the move goes entry by entry
    StartCopy({"Home:"});
    EXPECT_EQ(Ask("ORVANE.1", {"SELECTDRAWER NAME=Untrusted", "COPY", "PASTETO PATH=Home:Dest"}), Lines(3, "0 <>"));
    EXPECT_EQ(ReadTree(home_ + "/Dest"), (Tree{{"Untrusted", "<drawer>"}, {"Untrusted/readme", "read me"}}));

    EXPECT_EQ(Ask("ORVANE.1", {"SELECTNONE", "SELECTDRAWER NAME=Untrusted", "CUT", "PASTETO PATH=Home:Other"}),
              Lines(4, "0 <>"));
    Tree moved = links;
    moved["readme"] = "read me";
    EXPECT_EQ(ReadTree(home_ + "/Other/Untrusted"), moved);
    EXPECT_FALSE(fs::exists(home_ + "/Untrusted"));
    EXPECT_EQ(FileConflictsAsked("Untrusted", "Drawer"), 1u) << Log();
    EXPECT_EQ(Log().find("UNANSWERED"), std::string::npos) << Log();
}

}  // namespace
}  // namespace e2e
