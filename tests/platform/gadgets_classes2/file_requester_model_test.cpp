// The file requester's model over a private system tree: drawers listed
// through dos with the pattern, Parent up to the volume list, paths typed
// with assigns, and answers in Amiga form.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "gui_env.h"
#include "platform/asl/file_requester_model.h"
#include "platform/dos/doslist.h"
#include "platform/dos/errors.h"
#include "platform/dos/locks.h"
#include "tests/common/private_system_tree.h"

using namespace asl::detail;
namespace fs = std::filesystem;

namespace {

// Drives a FileRequesterModel without a window, over a tree where Home:Docs holds three files, an
// icon and an empty drawer Sub, and the assign Docs: names that drawer. The tests build a model
// from Settings, move it with calls such as Parent, Open, Enter and ShowVolumes, then compare its
// drawer, error and rows. A drawer may still be read after such a call returns, so Rows and RowOf
// finish the read before they look at the entries.
class FileRequesterModelTest : public PrivateSystemTree {
protected:
    FileRequesterModelTest() : PrivateSystemTree("aslmodel") {}
    void SetUp() override {
        // The base fixture is set up before anything is made under home_ or locked through Home:.
        PrivateSystemTree::SetUp();
        const std::string docs = home_ + "/Docs";
        fs::create_directories(docs + "/Sub");
        // Each temporary stream closes at the end of its statement, so the files are on disk
        // before a test lists them. The upper case in c.TXT checks that a pattern matches without
        // regard to case.
        for (const char* name : {"a.txt", "a.txt.info", "b.doc", "c.TXT"}) std::ofstream(docs + "/" + name) << name;
        // The lock is not freed here, since a successful AssignLock takes it over, as on AmigaDOS.
        ASSERT_TRUE(dos::AssignLock("Docs", dos::Lock("Home:Docs", dos::SHARED_LOCK)));
    }
    // The rows as shown once the drawer is read, drawers with a slash,
    // volumes and assigns with their kind.
    static std::vector<std::string> Rows(FileRequesterModel& m) {
        // Without this the entries could be only the batches that have arrived so far.
        m.FinishRead();
        std::vector<std::string> rows;
        for (const RequesterEntry& e : m.Entries()) {
            // A plain file gets no suffix. Volume and assign names already end in a colon, so a
            // row reads "Home: (assign)".
            const char* kind = e.kind == EntryKind::Drawer ? "/" : e.kind == EntryKind::Volume ? " (volume)"
                               : e.kind == EntryKind::Assign ? " (assign)" : "";
            rows.push_back(e.name + kind);
        }
        return rows;
    }
    // Finds a row by its bare name, without the suffix Rows adds. A miss fails the test but does
    // not stop it, and the caller goes on with an index one past the last row.
    static size_t RowOf(FileRequesterModel& m, const std::string& name) {
        m.FinishRead();
        for (size_t i = 0; i < m.Entries().size(); ++i) {
            if (m.Entries()[i].name == name) return i;
        }
        ADD_FAILURE() << name << " is not shown";
        return m.Entries().size();
    }
};

TEST_F(FileRequesterModelTest, ListsTheDrawerThroughThePattern) {
    // The expected rows show that drawers come first and are not held to the pattern: "#?.txt"
    // matches a.txt and c.TXT, yet Sub stays. An empty pattern hides nothing, and drawersOnly
    // drops files that "#?" would let through.
    struct {
        const char* pattern;
        bool doPatterns, rejectIcons, drawersOnly;
        std::vector<std::string> rows;
    } cases[] = {
        {"#?.txt", true, true, false, {"Sub/", "a.txt", "c.TXT"}},
        {"", true, false, false, {"Sub/", "a.txt", "a.txt.info", "b.doc", "c.TXT"}},
        // The pattern counts only where the requester offers one.
        {"#?.txt", false, true, false, {"Sub/", "a.txt", "b.doc", "c.TXT"}},
        {"#?", true, true, true, {"Sub/"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        Settings s;
        s.initialDrawer = "Home:Docs";
        s.pattern = c.pattern;
        s.doPatterns = c.doPatterns;
        s.rejectIcons = c.rejectIcons;
        s.drawersOnly = c.drawersOnly;
        FileRequesterModel m(s);
        EXPECT_EQ(m.Drawer(), "Home:Docs");
        EXPECT_EQ(Rows(m), c.rows);
        EXPECT_EQ(m.Error(), 0);
    }
    Settings s;
    s.initialDrawer = "Home:Docs";
    s.doPatterns = true;
    FileRequesterModel m(s);
    m.FinishRead();
    // No pattern was set, yet with doPatterns on the model reports "#?", which matches every name.
    EXPECT_EQ(m.Pattern(), "#?");
    // The new pattern applies to the drawer already open, with no need to enter it again.
    ASSERT_TRUE(m.SetPattern("(b|c)#?"));
    EXPECT_EQ(Rows(m), (std::vector<std::string>{"Sub/", "b.doc", "c.TXT"}));
    EXPECT_FALSE(m.SetPattern("(unclosed"));
    EXPECT_EQ(m.Pattern(), "(b|c)#?") << "a malformed pattern changes nothing";
}

TEST_F(FileRequesterModelTest, ParentClimbsToTheVolumeList) {
    Settings s;
    s.initialDrawer = "Home:Docs/Sub";
    FileRequesterModel m(s);
    // Home: stands for Root:home, so the step up from its root leaves the assign and lands in the
    // volume Root:.
    const char* climbed[] = {"Home:Docs", "Home:", "Root:"};
    for (const char* drawer : climbed) {
        m.Parent();
        EXPECT_EQ(m.Drawer(), drawer);
        EXPECT_FALSE(m.ShowsVolumes());
    }
    m.Parent();  // from a volume's root
    ASSERT_TRUE(m.ShowsVolumes());
    const std::vector<std::string> rows = Rows(m);
    // The FTP handler's root is offered with the volumes, before the assigns.
    const std::vector<std::string> volumes = {"FTPMount: (volume)", "RAM Disk: (volume)", "Root: (volume)"};
    // The volumes come first and in name order, so the first three rows are compared exactly. The
    // assigns are only looked up, which allows for others among them.
    EXPECT_EQ(std::vector<std::string>(rows.begin(), rows.begin() + 3), volumes);
    for (const char* row : {"Docs: (assign)", "Home: (assign)", "SYS: (assign)"})
        EXPECT_NE(std::find(rows.begin(), rows.end(), row), rows.end()) << row;
    m.Parent();
    EXPECT_TRUE(m.ShowsVolumes()) << "nothing is above the volumes";

    Settings first;
    first.showVolumes = true;
    EXPECT_TRUE(FileRequesterModel(first).ShowsVolumes()) << "asked to open on the volumes";

    // The row number is good only for the list now shown, so it is looked up right before Open
    // uses it.
    ASSERT_TRUE(m.Open(RowOf(m, "FTPMount:")));
    EXPECT_EQ(m.Drawer(), "FTPMount:");
    m.FinishRead();
    EXPECT_EQ(m.Error(), 0);
    m.Parent();
    EXPECT_TRUE(m.ShowsVolumes()) << "the FTP handler's root has the volume list above it";

    ASSERT_TRUE(m.Open(RowOf(m, "Docs:")));
    EXPECT_EQ(m.Drawer(), "Docs:");
    EXPECT_EQ(Rows(m).front(), "Sub/");
    m.Parent();  // an assign's root: the drawer above, by the assign that names it
    // Docs: is Root:home/Docs, and the drawer above it, Root:home, is exactly what Home: names, so
    // the answer is "Home:" and not "Root:home".
    EXPECT_EQ(m.Drawer(), "Home:");
}

TEST_F(FileRequesterModelTest, TypedDrawersAndPathsKeepTheirAssigns) {
    // No initial drawer: the program's current drawer.
    const BPTR old = dos::CurrentDir(dos::Lock("Docs:Sub", dos::SHARED_LOCK));
    Settings s;
    FileRequesterModel m(s);
    // The model took the drawer's name when it was built, so the old directory can come back now.
    // CurrentDir returns the lock on Docs:Sub, which is then freed.
    dos::UnLock(dos::CurrentDir(old));
    // The name comes from a lock, which knows nothing of the assign it was reached by, so it is
    // spelled from the volume.
    EXPECT_EQ(m.Drawer(), "Root:home/Docs/Sub");

    EXPECT_TRUE(m.Enter("Docs:"));
    // Icons are not rejected here, so a.txt.info counts: Sub and four files.
    EXPECT_EQ(Rows(m).size(), 5u);
    // A name without a colon is joined to the drawer shown, and its closing slash is dropped:
    // "Docs:" and "Sub/" give "Docs:Sub".
    EXPECT_TRUE(m.Enter("Sub/"));
    EXPECT_EQ(m.Drawer(), "Docs:Sub");
    EXPECT_TRUE(m.Enter("/"));
    EXPECT_EQ(m.Drawer(), "Docs:");
    EXPECT_FALSE(m.Enter("Docs:Nowhere"));
    EXPECT_EQ(m.Error(), dos::ERROR_OBJECT_NOT_FOUND);
    EXPECT_EQ(m.Drawer(), "Docs:Nowhere") << "the drawer field keeps what was typed";
    EXPECT_TRUE(m.Entries().empty());
    EXPECT_FALSE(m.Reading());
    EXPECT_FALSE(m.Enter("Docs:a.txt"));
    EXPECT_EQ(m.Error(), dos::ERROR_OBJECT_WRONG_TYPE) << "a file is no drawer to list";
    ASSERT_TRUE(m.Enter("docs:"));  // names are found without regard to case

    // What the file field leads into when Return is pressed in it.
    EXPECT_EQ(m.DrawerTypedAsFile("Sub"), "docs:Sub");
    EXPECT_EQ(m.DrawerTypedAsFile("SYS:"), "SYS:");
    EXPECT_EQ(m.DrawerTypedAsFile("a.txt"), "");
    EXPECT_EQ(m.DrawerTypedAsFile("new.txt"), "");
}

TEST_F(FileRequesterModelTest, AnswersInAmigaForm) {
    // The typed text is split at its last part, so on Docs: "Sub/new.txt" gives drawer Docs:Sub
    // and file new.txt, which need not exist. Selected files take the place of the text, but a
    // selected drawer alone does not: "b.doc" stands beside Sub. With drawersOnly the selected
    // drawer is itself the answer.
    struct {
        const char* fileText;
        std::vector<const char*> rows;
        bool multiSelect, drawersOnly;
        const char* drawer;
        std::vector<std::string> files;
    } cases[] = {
        {"a.txt", {}, false, false, "Docs:", {"a.txt"}},
        {"Sub/new.txt", {}, false, false, "Docs:Sub", {"new.txt"}},
        {"SYS:S/x.rexx", {}, false, false, "SYS:S", {"x.rexx"}},
        {"", {}, false, false, "Docs:", {}},
        {"b.doc", {"a.txt", "c.TXT"}, true, false, "Docs:", {"a.txt", "c.TXT"}},
        {"b.doc", {"Sub"}, true, false, "Docs:", {"b.doc"}},
        {"", {"Sub"}, false, true, "Docs:Sub", {}},
        {"", {}, false, true, "Docs:", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fileText);
        Settings s;
        s.initialDrawer = "Docs:";
        s.rejectIcons = true;
        s.multiSelect = c.multiSelect;
        s.drawersOnly = c.drawersOnly;
        FileRequesterModel m(s);
        std::vector<size_t> rows;
        for (const char* name : c.rows) rows.push_back(RowOf(m, name));
        FileChoice answer;
        ASSERT_TRUE(m.Answer(c.fileText, rows, answer));
        EXPECT_EQ(answer.drawer, c.drawer);
        EXPECT_EQ(answer.files, c.files);
    }
    // A drawer chosen from the volume list.
    Settings s;
    s.initialDrawer = "Docs:";
    s.drawersOnly = true;
    FileRequesterModel m(s);
    m.ShowVolumes();
    FileChoice answer;
    // The volume's name replaces Docs:, the drawer open before, and is not joined to it.
    ASSERT_TRUE(m.Answer("", {RowOf(m, "RAM Disk:")}, answer));
    EXPECT_EQ(answer.drawer, "RAM Disk:");
}

// A large drawer is read aside: its rows arrive in batches, each merged in
// order, and moving on mid-read drops what the old drawer still delivers.
TEST_F(FileRequesterModelTest, LargeDrawerArrivesInOrderAndMovingOnCancelsIt) {
    constexpr int kFiles = 20000;
    const std::string big = home_ + "/Big";
    fs::create_directories(big + "/zdrawer");
    // The files are made from f19999 down to f0, against the order expected of the rows.
    for (int i = kFiles; i-- > 0;) std::ofstream(big + "/f" + std::to_string(i));
    Settings s;
    s.initialDrawer = "Home:Big";
    FileRequesterModel m(s);
    while (m.Reading()) m.TakeArrived();
    // The loop above takes batches as they come instead of calling FinishRead, so the merging is
    // put to the test. The extra row is zdrawer.
    ASSERT_EQ(m.Entries().size(), size_t(kFiles + 1));
    // By name alone zdrawer would come last, after every f name.
    EXPECT_EQ(m.Entries().front().name, "zdrawer") << "drawers first";
    // The order is by characters, not by number: f10 comes before f2.
    EXPECT_TRUE(std::is_sorted(m.Entries().begin() + 1, m.Entries().end(),
                               [](const RequesterEntry& a, const RequesterEntry& b) { return a.name < b.name; }));

    ASSERT_TRUE(m.Enter("Home:Big"));
    EXPECT_TRUE(m.Reading());
    ASSERT_TRUE(m.Enter("Docs:Sub"));
    // Docs:Sub is empty, so any row here would have come from Big.
    EXPECT_TRUE(Rows(m).empty()) << "nothing of the drawer left behind";
    ASSERT_TRUE(m.Enter("Home:Big"));
    m.ShowVolumes();
    EXPECT_FALSE(m.Reading());
    const std::vector<std::string> volumes = Rows(m);
    EXPECT_EQ(std::count(volumes.begin(), volumes.end(), "zdrawer/"), 0);
}

}  // namespace
