// The paste engine on temporary trees: conflicts and their sticky answers,
// names for keeping both, drawers pasted into themselves, one object under
// two names, links, moves between volumes and what the clipboard keeps.
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <csignal>
#include <cstring>
#include <functional>
#include <set>

#include "app/app_services.h"
#include "browse/browse_services.h"
#include "browse/tabs.h"
#include "browse/tabs_node.h"
#include "fileops/conflict_requesters.h"
#include "fileops/cut_copy.h"
#include "fileops/keep_both_names.h"
#include "doubles/doubles.h"
#include "fileops/paste.h"
#include "fileops/progress_close.h"
#include "common/file_size_limit.h"
#include "fileops_fixture.h"
#include "main_window_stand_in.h"
#include "listing/device_kinds.h"
#include "platform/dos/replacement_files.h"
#include "platform/intuition/scripted.h"
#include "prefs/prefs_record.h"
#include "support/infodata_class_internal.h"

namespace {

using intuition::QueueScriptedAnswer;
using intuition::ScriptedAnswer;

class PasteTest : public FileopsTree {
protected:
    // Records the named entries of an Amiga drawer as copy or cut records.
    void Clip(const char* drawer, const std::vector<const char*>& names, bool cut) {
        ASSERT_TRUE(Scan(drawer));
        std::strcpy(CurrentPath, drawer);
        SelectRows(names);
        if (cut) CCP_Cut(TRUE, FALSE);
        else CCP_Copy(TRUE, FALSE);
    }
    void PasteInto(const char* drawer) {
        ASSERT_TRUE(Scan(drawer));
        std::strcpy(CurrentPath, drawer);
        CCP_Paste();
    }
    // Pastes into drawer with the real windows answered by tick, called every
    // 30 ms while the paste runs, instead of by scripted answers.
    void PasteDrivenBy(const char* drawer, const std::function<void()>& tick) {
        const bool scripted = intuition::ScriptedAnswersActive();
        intuition::EnableScriptedAnswers(false);
        QTimer driver;
        QObject::connect(&driver, &QTimer::timeout, tick);
        driver.start(30);
        PasteInto(drawer);
        driver.stop();
        intuition::EnableScriptedAnswers(scripted);
    }
    // Sparse: as big as the whole disk of Home:w and more, taking no room.
    void WriteBiggerThanTheDisk(const std::string& host) {
        struct statvfs room {};
        ASSERT_EQ(::statvfs(HomeHost("w").c_str(), &room), 0);
        Write(host, "");
        ASSERT_EQ(::truncate(host.c_str(), off_t(room.f_blocks) * off_t(room.f_frsize) + (off_t(1) << 30)), 0);
    }
    static void Answer(LONG gadget, const std::string& text = "") { QueueScriptedAnswer(ScriptedAnswer{gadget, text}); }
    // The paths of the stored records.
    std::vector<std::string> Stored() {
        std::vector<std::string> out;
        if (CCP_ReadWholeClipboard() != 0) return {"unreadable"};
        for (auto* n = Vek_FirstGenericListNode(ClipboardList); n; n = Vek_NextGenericListNode(ClipboardList))
            out.push_back(static_cast<struct ClipboardNode*>(n)->cl_Path);
        CCP_EmptyClipboardList();
        return out;
    }
    // Opens a new file for target under a temporary name, as where the file
    // system has no unnamed files.
    static BPTR OpenTemporary(const char* target) {
        int (*const unnamed)(const char*, mode_t) = dos::OpenUnnamedFile;
        dos::OpenUnnamedFile = [](const char*, mode_t) { return errno = EOPNOTSUPP, -1; };
        const BPTR file = dos::OpenReplacement(target, FALSE, nullptr);
        dos::OpenUnnamedFile = unnamed;
        return file;
    }
    // The temporary files that a copy killed while writing count new files
    // leaves in drawer (an Amiga path), in the order they were made.
    std::vector<std::string> KilledCopiesLeave(const std::string& drawer, int count) {
        std::string host;
        if (!dos::AmigaToHostPath(drawer.c_str(), host)) return {};
        const std::vector<std::string> before = Names(host);
        const pid_t child = ::fork();
        if (child == 0) {
            for (int i = 0; i < count; ++i) OpenTemporary((drawer + "/new" + std::to_string(i)).c_str());
            ::kill(::getpid(), SIGKILL);
        }
        if (child < 0 || ::waitpid(child, nullptr, 0) != child) return {};
        std::vector<std::string> made;
        for (const std::string& name : Names(host))
            if (!std::binary_search(before.begin(), before.end(), name)) made.push_back(name);
        // Numbered as made: ".OVcopy-<pid>-<n>".
        std::sort(made.begin(), made.end(), [](const std::string& a, const std::string& b) {
            return std::stoul(a.substr(a.rfind('-') + 1)) < std::stoul(b.substr(b.rfind('-') + 1));
        });
        return made;
    }
    static std::vector<std::string> Tree(const std::string& host) {
        std::vector<std::string> out;
        for (auto& e : std::filesystem::recursive_directory_iterator(host))
            out.push_back(std::filesystem::relative(e.path(), host).string() + (e.is_directory() ? "/" : ""));
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST(KeepBothNames, CountUpFromThePlainCopyAndKeepTheExtensionLast) {
    struct Case {
        const char* name;
        BOOL drawer;
        ULONG n;
        const char* expected;
    } cases[] = {
        {"report.txt", FALSE, 1, "report-Copy.txt"}, {"report.txt", FALSE, 2, "report-Copy (2).txt"},
        {"a.tar.gz", FALSE, 3, "a.tar-Copy (3).gz"}, {"README", FALSE, 1, "README-Copy"},
        {"README", FALSE, 2, "README-Copy (2)"},     {"Images", TRUE, 1, "Images-Copy"},
        {"v1.2", TRUE, 2, "v1.2-Copy (2)"},
    };
    for (const Case& c : cases) {
        char out[128];
        ASSERT_TRUE(KeepBothName(c.name, c.drawer, c.n, out)) << c.name;
        EXPECT_STREQ(out, c.expected) << c.name << " " << c.n;
    }
    char out[128];
    EXPECT_FALSE(KeepBothName(std::string(125, 'x').c_str(), FALSE, 1, out));
    // A name of 127 characters with its suffix still fits; 128 do not.
    ASSERT_TRUE(KeepBothName(std::string(122, 'x').c_str(), TRUE, 1, out));
    EXPECT_EQ(std::string(out), std::string(122, 'x') + "-Copy");
    EXPECT_FALSE(KeepBothName(std::string(123, 'x').c_str(), TRUE, 1, out));
    KeepBothExample("photo.jpg", FALSE, out);
    EXPECT_STREQ(out, "Xyz-Copy (x).jpg");
    KeepBothExample("photo.jpg", TRUE, out);
    EXPECT_STREQ(out, "Xyz-Copy (n)");
}

// Each side of a file conflict is shown as what it is: a file may meet a
// drawer of its name, and a program or a picture tells more than its size.
TEST_F(PasteTest, TheFileConflictShowsEachSideAsItIs) {
    Write(Fix("tool"), std::string("\0\1\2\n", 4) + "$VER: tool 1.5 (1.1.2020)\n");
    Write(Fix("pic.png"), std::string("\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00\x00\x03\x08\x02\x00\x00\x00\x36\x88\x49\xd6\x00\x00\x00\x10\x49\x44\x41\x54\x78\x9c\x63\xf8\xcf\xc0\x00\x44\x0c\x28\x14\x00\x44\xd0\x05\xfb\xa4\xcf\xde\x80\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82", 73));
    Write(Fix("plain"), "text");
    std::filesystem::create_directories(Fix("Drawer"));
    const struct Case {
        const char* path;
        const char* detail;
        const char* defaultIcon;
    } cases[] = {
        {"data:Fix/tool", "Version: 1.5", nullptr},
        {"data:Fix/pic.png", "2x3x24 ", nullptr},
        {"data:Fix/Drawer", " ", "def_drawer.info"},
    };
    for (const Case& c : cases) {
        const ConflictSide side = FileConflictSide(c.path, nullptr);
        ASSERT_EQ(side.lines.size(), 3u) << c.path;
        EXPECT_EQ(side.lines[2].substr(0, std::strlen(c.detail)), c.detail) << c.path;
        if (c.defaultIcon) {
            EXPECT_EQ(side.defaultIcon, c.defaultIcon);
        }
    }
    // The pasted entry gives its own texts; its icon still comes from what it is.
    struct DOSNode source {};
    std::strcpy(source.dn_Name, "plain");
    std::strcpy(source.dn_IconName, "def_tool.info");
    source.dn_Size = 4;
    const ConflictSide plain = FileConflictSide("data:Fix/plain", &source);
    EXPECT_NE(plain.lines[0].find("(4 Bytes)"), std::string::npos) << plain.lines[0];
    EXPECT_NE(plain.defaultIcon, "def_tool.info") << "the icon of what it is, not of the record";
}

// The name typed into the requester's own window is the one taken, not the
// one the field was opened with (which is always taken, by the conflict).
TEST_F(PasteTest, TheNameTypedIntoTheConflictWindowIsTheNewName) {
    Write(Fix("Src/report.txt"), "new");
    Write(Fix("report.txt"), "old");
    Clip("data:Fix/Src", {"report.txt"}, false);
    int returns = 0, warnings = 0;
    PasteDrivenBy("data:Fix", [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible() && !modal->findChild<QLineEdit*>()) {
            ++warnings;  // "File already exists.": the typed name was not seen
            modal->close();
            return;
        }
        // The paste's progress window stands beside it and may keep the focus.
        QLineEdit* field = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && !field) field = top->findChild<QLineEdit*>();
        if (!field) return;
        if (returns > 50) {
            field->window()->close();  // never answered: the test fails instead of hanging
            return;
        }
        if (returns++ == 0) {
            field->selectAll();
            QTest::keyClicks(field, "typed.txt");
        }
        QTest::keyClick(field, Qt::Key_Return);
    });
    EXPECT_EQ(warnings, 0);
    EXPECT_EQ(Read(Fix("typed.txt")), "new");
    EXPECT_EQ(Read(Fix("report.txt")), "old");
}

// A warning about the typed name stands over the conflict window it is
// about, not wherever the main window or the screen puts it.
TEST_F(PasteTest, TheRenameWarningStandsOverTheConflictWindow) {
    Write(Fix("Src/report.txt"), "new");
    Write(Fix("report.txt"), "old");
    Clip("data:Fix/Src", {"report.txt"}, false);
    int warnings = 0, returns = 0;
    bool over = false;
    PasteDrivenBy("data:Fix", [&] {
        QWidget* conflict = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && !conflict && top->findChild<QLineEdit*>()) conflict = top;
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible() && modal != conflict && conflict) {
            ++warnings;
            over = modal->parentWidget() && modal->parentWidget()->window() == conflict &&
                   conflict->frameGeometry().contains(modal->frameGeometry().center());
            modal->close();
            conflict->close();  // the question ends the paste
            return;
        }
        if (!conflict) return;
        // The field opens with the pasted name, which is taken by the conflict.
        if (returns++ > 50) {
            conflict->close();
            return;
        }
        QTest::keyClick(conflict->findChild<QLineEdit*>(), Qt::Key_Return);
    });
    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(over);
    EXPECT_EQ(Read(Fix("report.txt")), "old");
}

// The drawer requester's only button keeps its own width in the middle.
TEST_F(PasteTest, TheDrawerConflictsLoneCancelIsNotStretched) {
    std::filesystem::create_directories(Fix("Src/Pics"));
    std::filesystem::create_directories(Fix("Pics"));
    Clip("data:Fix/Src", {"Pics"}, false);
    int cancelWidth = -1, windowWidth = 0;
    PasteDrivenBy("data:Fix", [&] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (!top->isVisible() || !top->findChild<QLineEdit*>()) continue;
            for (QAbstractButton* button : top->findChildren<QAbstractButton*>()) {
                if (button->text().remove('&') != "Cancel" || !button->isVisible()) continue;
                cancelWidth = button->width();
                windowWidth = top->width();
                button->click();
                return;
            }
        }
    });
    ASSERT_GT(cancelWidth, 0);
    EXPECT_LT(cancelWidth * 3, windowWidth);
}

TEST_F(PasteTest, KeepBothWritesBesideTheFileWithItsIconAndCountsUp) {
    Write(Fix("report.txt"), "r");
    Write(Fix("report.txt.info"), "icon");
    Clip("data:Fix", {"report.txt", "report.txt.info"}, false);
    Answer(10);  // keep both, for report.txt; its icon follows it without a question
    PasteInto("data:Fix");
    EXPECT_EQ(Read(Fix("report-Copy.txt")), "r");
    EXPECT_EQ(Read(Fix("report-Copy.txt.info")), "icon");
    Answer(10);
    Answer(10);  // report.txt.info meets its own name this time: the question comes again
    PasteInto("data:Fix");
    EXPECT_EQ(Read(Fix("report-Copy (2).txt")), "r");
    EXPECT_EQ(Names(Fix("")), (std::vector<std::string>{"report-Copy (2).txt", "report-Copy (2).txt.info",
                                                        "report-Copy.txt", "report-Copy.txt.info", "report.txt",
                                                        "report.txt.info"}));
}

TEST_F(PasteTest, MergeWithReplaceForAllOverwritesTheRestWithoutAsking) {
    for (const char* f : {"a", "b", "c"}) Write(Fix(std::string("D/") + f), std::string("new ") + f);
    for (const char* f : {"a", "b"}) Write(HomeHost(std::string("w/D/") + f), "old");
    Clip("data:Fix", {"D"}, false);
    Answer(5);              // merge
    Answer(5, "forall");    // replace a, and every later file
    PasteInto("Home:w");
    EXPECT_EQ(Read(HomeHost("w/D/a")), "new a");
    EXPECT_EQ(Read(HomeHost("w/D/b")), "new b");
    EXPECT_EQ(Read(HomeHost("w/D/c")), "new c");
    EXPECT_EQ(intuition::RecordedRequests().size(), 2u);
}

TEST_F(PasteTest, SkippingADrawerStillPastesItsFilesAndSkipForAllEndsThePaste) {
    Write(Fix("D/new"), "n");
    Write(Fix("E/new"), "n");
    std::filesystem::create_directories(HomeHost("w/D"));
    std::filesystem::create_directories(HomeHost("w/E"));
    Clip("data:Fix", {"D", "E"}, false);
    Answer(7);            // skip D: its files go into the existing D
    Answer(7, "forall");  // skip E for all: the paste ends
    PasteInto("Home:w");
    EXPECT_TRUE(Exists(HomeHost("w/D/new")));
    EXPECT_FALSE(Exists(HomeHost("w/E/new")));
}

TEST_F(PasteTest, KeepBothOnFooLeavesFoobarsEntriesInFoobar) {
    Write(Fix("Foo/f"), "foo");
    Write(Fix("Foobar/g"), "foobar");
    std::filesystem::create_directories(HomeHost("w/Foo"));
    Clip("data:Fix", {"Foo", "Foobar"}, true);
    Answer(9);  // keep both drawers
    PasteInto("Home:w");
    EXPECT_EQ(Tree(HomeHost("w")),
              (std::vector<std::string>{"Foo-Copy/", "Foo-Copy/f", "Foo/", "Foobar/", "Foobar/g"}));
    EXPECT_EQ(Read(HomeHost("w/Foobar/g")), "foobar");
    EXPECT_FALSE(Exists(Fix("Foo")));
    EXPECT_FALSE(Exists(Fix("Foobar")));
    EXPECT_EQ(Stored(), std::vector<std::string>{});
}

// A drawer given a new name at its conflict takes its icon along under that
// name, without a question for the icon.
TEST_F(PasteTest, ADrawerPastedUnderANewNameTakesItsIconAlong) {
    const struct {
        int answer;
        const char* text;
        const char* drawer;
    } cases[] = {{9, "", "Foo-Copy"}, {0, "rename:Bar", "Bar"}};
    for (const auto& c : cases) {
        std::filesystem::remove_all(HomeHost("w"));
        Write(Fix("Foo/f"), "pasted");
        Write(Fix("Foo.info"), "icon");
        Write(HomeHost("w/Foo/old"), "kept");
        Clip("data:Fix", {"Foo", "Foo.info"}, false);
        Answer(c.answer, c.text);
        PasteInto("Home:w");
        const std::string drawer = c.drawer;
        EXPECT_EQ(Tree(HomeHost("w")), (std::vector<std::string>{drawer + ".info", drawer + "/", drawer + "/f", "Foo/",
                                                                 "Foo/old"}))
            << drawer;
        EXPECT_EQ(Read(HomeHost("w/" + drawer + ".info")), "icon");
    }
}

TEST_F(PasteTest, ADrawerRenamedAtItsConflictArrivesWholeUnderTheNewName) {
    Write(Fix("Foo/f"), "pasted");
    Write(Fix("Foo/Sub/g"), "inner");
    Write(HomeHost("w/Foo/old"), "kept");
    Write(HomeHost("w/Foo/Sub/h"), "kept too");
    Clip("data:Fix", {"Foo"}, false);
    Answer(0, "rename:Bar");
    PasteInto("Home:w");
    EXPECT_EQ(Tree(HomeHost("w")), (std::vector<std::string>{"Bar/", "Bar/Sub/", "Bar/Sub/g", "Bar/f", "Foo/",
                                                             "Foo/Sub/", "Foo/Sub/h", "Foo/old"}));
    EXPECT_EQ(Read(HomeHost("w/Bar/f")), "pasted");
    EXPECT_TRUE(Exists(Fix("Foo/f"))) << "a copy leaves the source";
}

TEST_F(PasteTest, ADrawerIsNeverPastedIntoItselfOrBelowItself) {
    Write(Fix("Top/Sub/f"), "f");
    for (bool cut : {false, true}) {
        Clip("data:Fix", {"Top"}, cut);
        for (const char* into : {"data:Fix/Top", "data:Fix/Top/Sub", "DH1:Fix/Top/Sub"}) {
            Answer(1);  // the refusal's Continue
            PasteInto(into);
            EXPECT_EQ(Tree(Fix("Top")), (std::vector<std::string>{"Sub/", "Sub/f"})) << into;
        }
    }
}

// Continue after the refusal goes on with the rest of the selection, the
// entries after the refused drawer included; the refused one stays whole.
TEST_F(PasteTest, ContinueAfterADrawerRefusedForItselfPastesTheRestOfTheSelection) {
    for (const bool cut : {false, true}) {
        SCOPED_TRACE(cut ? "moved" : "copied");
        std::filesystem::remove_all(Fix(""));
        Write(Fix("Top/Sub/f"), "f");
        Write(Fix("Zed/z"), "z");
        Write(Fix("after"), "after");
        Clip("data:Fix", {"Top", "Zed", "after"}, cut);
        const size_t before = intuition::RecordedRequests().size();
        Answer(1);  // the refusal's Continue
        PasteInto("data:Fix/Top");
        EXPECT_EQ(intuition::RecordedRequests().size(), before + 1);
        EXPECT_EQ(Tree(Fix("Top")), (std::vector<std::string>{"Sub/", "Sub/f", "Zed/", "Zed/z", "after"}));
        EXPECT_EQ(Exists(Fix("Zed")), !cut);
        EXPECT_EQ(Exists(Fix("after")), !cut);
        EXPECT_EQ(Stored(), cut ? std::vector<std::string>{"data:Fix/[:]Top"}
                                : (std::vector<std::string>{"data:Fix/[:]Top", "data:Fix/[:]Zed", "data:Fix/[:]after"}));
    }
}

// An assign, a device name and a volume name reaching one file.
TEST_F(PasteTest, OneFileUnderTwoNamesKeepsItsDataWhenCopiedOrMoved) {
    Write(HomeHost("w/f"), "precious");
    Clip("Home:w", {"f"}, false);
    Answer(5);  // replace the existing file: it is the source itself
    PasteInto("DH0:home/user/w");
    EXPECT_EQ(Read(HomeHost("w/f")), "precious");
    Clip("Home:w", {"f"}, true);
    Answer(5);
    PasteInto("Root:home/user/w");
    EXPECT_EQ(Read(HomeHost("w/f")), "precious");
    EXPECT_EQ(Names(HomeHost("w")), std::vector<std::string>{"f"});
}

// A copied drawer arrives without the links inside it, which the note
// counts; a moved one keeps them, whatever they point at; a link that
// cannot be made is named and the rest goes on.
TEST_F(PasteTest, ACopiedDrawerLeavesItsLinksBehindAndAMovedOneKeepsThem) {
    Write(Fix("T/file"), "target");
    Write(Fix("T/Sub/deep"), "deep");
    const std::pair<const char*, const char*> links[] = {{"T/rel", "file"}, {"T/abs", "/etc/passwd"}, {"T/dot", "."},
                                                         {"T/Sub/up", ".."}};
    for (const auto& [path, target] : links) ASSERT_EQ(::symlink(target, Fix(path).c_str()), 0);
    Clip("data:Fix", {"T"}, false);
    doubles::Reset();
    PasteInto("Home:w");
    EXPECT_EQ(Tree(HomeHost("w")), (std::vector<std::string>{"T/", "T/Sub/", "T/Sub/deep", "T/file"}));
    EXPECT_EQ(intuition::RecordedRequests().size(), 0u);
    EXPECT_EQ(PasteCount, 4);
    EXPECT_EQ(doubles::LastArguments()["RinghioMessage text"], "4 item(s) pasted from the clipboard.\nLinks: 4 (Skip)");

    // Merged into a drawer of its name, the move goes entry by entry.
    std::filesystem::create_directories(HomeHost("moved/T"));
    Clip("data:Fix", {"T"}, true);
    Answer(5);  // merge
    PasteInto("Home:moved");
    for (const auto& [path, target] : links) {
        ASSERT_TRUE(std::filesystem::is_symlink(HomeHost(std::string("moved/") + path))) << path;
        EXPECT_EQ(std::filesystem::read_symlink(HomeHost(std::string("moved/") + path)), target);
    }
    EXPECT_EQ(Read(HomeHost("moved/T/file")), "target");
    EXPECT_FALSE(Exists(Fix("T")));

    // A link to "." on its own has no Amiga text to be made from: it is
    // named, and the file after it is pasted all the same.
    ASSERT_EQ(::symlink(".", Fix("here").c_str()), 0);
    Write(Fix("after"), "after");
    Clip("data:Fix", {"here", "after"}, false);
    const size_t before = intuition::RecordedRequests().size();
    Answer(0);  // the last button, were there an Abort
    PasteInto("Home:w");
    const auto requests = intuition::RecordedRequests();
    ASSERT_EQ(requests.size(), before + 1);
    EXPECT_NE(requests.back().body.find("here"), std::string::npos) << requests.back().body;
    EXPECT_EQ(requests.back().buttons.size(), 1u);
    EXPECT_EQ(Read(HomeHost("w/after")), "after");

    // A cut link on its own moves, and its target stays where it is.
    Write(Fix("T2/file"), "target");
    ASSERT_EQ(::symlink("T2/file", Fix("top").c_str()), 0);
    Clip("data:Fix", {"top"}, true);
    PasteInto("data:Fix/T2");
    EXPECT_TRUE(std::filesystem::is_symlink(Fix("T2/top")));
    EXPECT_FALSE(Exists(Fix("top")));
    EXPECT_EQ(Read(Fix("T2/file")), "target");
}

// Each copy has its source's whole mode, the group's and others' rights
// too, at every depth and whatever the umask.
TEST_F(PasteTest, PastedFilesAndDrawersKeepTheirSourcesModes) {
    const struct {
        const char* path;
        bool drawer;
        mode_t mode;
    } tree[] = {
        {"Private", true, 0700},
        {"Private/secret", false, 0600},
        {"Private/Shared", true, 0755},
        {"Private/Shared/tool", false, 0755},
        {"Private/Shared/Group", true, 0750},
        {"Private/Shared/Group/notes", false, 0640},
        {"open", false, 0644},
        {"readonly", false, 0444},
    };
    for (const auto& e : tree) {
        if (e.drawer) std::filesystem::create_directories(Fix(e.path));
        else Write(Fix(e.path), e.path);
    }
    for (auto it = std::rbegin(tree); it != std::rend(tree); ++it) ASSERT_EQ(::chmod(Fix(it->path).c_str(), it->mode), 0);
    auto modes = [&](const std::string& top) {
        std::vector<std::string> out;
        for (const auto& e : tree) {
            struct stat st {};
            const bool there = ::lstat((top + e.path).c_str(), &st) == 0;
            out.push_back(std::string(e.path) + " " + (there ? std::to_string(st.st_mode & 07777) : "missing"));
        }
        return out;
    };
    const std::vector<std::string> expected = modes(Fix(""));
    for (const mode_t umask : {mode_t(022), mode_t(077)}) {
        SCOPED_TRACE(umask);
        std::filesystem::remove_all(HomeHost("w"));
        std::filesystem::create_directories(HomeHost("w"));
        const mode_t kept = ::umask(umask);
        Clip("data:Fix", {"Private", "open", "readonly"}, false);
        PasteInto("Home:w");
        ::umask(kept);
        EXPECT_EQ(modes(HomeHost("w/")), expected);
    }
}

// Pasted drawers and files, at every depth, keep the dates of their sources
// while the setting says so; without it they are dated when pasted.
TEST_F(PasteTest, PastedDrawersAndFilesKeepTheirDatesWhileTheSettingSaysSo) {
    const char* tree[] = {"Tree/Sub/deep", "Tree/Sub", "Tree/top", "Tree"};
    Write(Fix("Tree/Sub/deep"), "d");
    Write(Fix("Tree/top"), "t");
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 1000);
    for (const char* e : tree) std::filesystem::last_write_time(Fix(e), old);
    const auto daysOld = [](const std::string& host) {
        return std::chrono::duration_cast<std::chrono::hours>(std::filesystem::file_time_type::clock::now() -
                                                              std::filesystem::last_write_time(host))
                   .count() / 24;
    };
    for (const bool preserve : {true, false}) {
        SCOPED_TRACE(preserve);
        std::filesystem::remove_all(HomeHost("w/Tree"));
        Prefs->PreserveFileDate = preserve;
        Clip("data:Fix", {"Tree"}, false);
        PasteInto("Home:w");
        for (const char* e : tree) EXPECT_EQ(daysOld(HomeHost(std::string("w/") + e)), preserve ? 1000 : 0) << e;
    }
}

// Notes travel with what is pasted, copied or moved to another volume: the
// selected file and drawer and everything inside the drawer.
TEST_F(PasteTest, PastedFilesAndDrawersKeepTheirNotes) {
    const auto note = [](const std::string& path) {
        dos::ExamineData* d = dos::ExamineObjectTags({{dos::EX_StringNameInput, path.c_str()}});
        std::string text = d && d->Comment ? d->Comment : "(none)";
        if (d) dos::FreeDosObject(dos::DOS_EXAMINEDATA, d);
        return text;
    };
    const std::vector<std::pair<std::string, std::string>> notes = {
        {"Noted", "file note"}, {"Tree", "drawer note"}, {"Tree/in", "inner note"}, {"Tree/Sub", "sub note"}};
    for (const bool cut : {false, true}) {
        SCOPED_TRACE(cut ? "moved" : "copied");
        std::filesystem::remove_all(HomeHost("w"));
        std::filesystem::create_directories(HomeHost("w"));
        Write(Fix("Noted"), "n");
        Write(Fix("Tree/in"), "i");
        Write(Fix("Tree/Sub/plain"), "p");
        for (const auto& [name, text] : notes) ASSERT_TRUE(dos::SetComment(("data:Fix/" + name).c_str(), text.c_str()));
        Clip("data:Fix", {"Noted", "Tree"}, cut);
        PasteInto("Home:w");
        for (const auto& [name, text] : notes) EXPECT_EQ(note("Home:w/" + name), text) << name;
        EXPECT_EQ(note("Home:w/Tree/Sub/plain"), "") << "a file without a note gets none";
        EXPECT_EQ(Exists(Fix("Tree")), !cut);
    }
}

// A drawer keeps its sticky and set-group-id bits, which say who may delete
// in it and whose group what is made in it takes; a file's set-user-id and
// set-group-id bits are dropped.
TEST_F(PasteTest, DrawersKeepTheirStickyAndSetGroupBitsAndFilesDropTheirSetIdBits) {
    const struct {
        const char* name;
        bool drawer;
        mode_t mode, pasted;
    } cases[] = {
        {"Shared", true, 01777, 01777},
        {"Group", true, 02775, 02775},
        {"setuid", false, 04755, 0755},
        {"setgid", false, 02755, 0755},
    };
    std::vector<const char*> names;
    for (const auto& c : cases) {
        if (c.drawer) Write(Fix(std::string(c.name) + "/inside"), "inside");
        else Write(Fix(c.name), "tool");
        ASSERT_EQ(::chmod(Fix(c.name).c_str(), c.mode), 0);
        names.push_back(c.name);
    }
    Clip("data:Fix", names, false);
    const mode_t kept = ::umask(022);
    PasteInto("Home:w");
    ::umask(kept);
    for (const auto& c : cases) {
        struct stat st {};
        ASSERT_EQ(::lstat(HomeHost(std::string("w/") + c.name).c_str(), &st), 0) << c.name;
        EXPECT_EQ(st.st_mode & 07777, c.pasted) << c.name;
    }
}

// The new drawers of a paste, looked at every time a file is read into
// them: any that others could enter or read, with its mode.
std::vector<std::string> gDrawersBeingFilled;
std::set<std::string> gOpenToOthers;
LONG ReadNotingOpenDrawers(BPTR file, APTR buffer, LONG length) {
    for (const std::string& drawer : gDrawersBeingFilled) {
        struct stat st {};
        if (::stat(drawer.c_str(), &st) == 0 && (st.st_mode & (S_IRWXG | S_IRWXO)))
            gOpenToOthers.insert(drawer + " " + std::to_string(st.st_mode & 07777));
    }
    return dos::Read(file, buffer, length);
}

// A private drawer stays private all through its copy, not only once the
// copy has ended, whatever the umask would give a new drawer.
TEST_F(PasteTest, APrivateDrawerIsNeverOpenToOthersWhileItIsFilled) {
    for (const char* drawer : {"Private", "Private/Inner"}) {
        for (int i = 0; i < 40; ++i) Write(Fix(std::string(drawer) + "/file" + std::to_string(i)), "secret");
    }
    ASSERT_EQ(::chmod(Fix("Private/Inner").c_str(), 0700), 0);
    ASSERT_EQ(::chmod(Fix("Private").c_str(), 0700), 0);
    std::filesystem::create_directories(HomeHost("w"));
    gDrawersBeingFilled = {HomeHost("w/Private"), HomeHost("w/Private/Inner")};
    gOpenToOthers.clear();
    CopyItemRead = &ReadNotingOpenDrawers;
    const mode_t kept = ::umask(022);
    Clip("data:Fix", {"Private"}, false);
    PasteInto("Home:w");
    ::umask(kept);
    EXPECT_EQ(gOpenToOthers, std::set<std::string>{});
    for (const std::string& drawer : gDrawersBeingFilled) {
        struct stat st {};
        ASSERT_EQ(::stat(drawer.c_str(), &st), 0) << drawer;
        EXPECT_EQ(st.st_mode & 07777, 0700u) << drawer;
    }
    EXPECT_EQ(std::filesystem::directory_entry(HomeHost("w/Private/Inner/file39")).file_size(), 6u);
}

// What fits the 1,024-byte paths is pasted; each source or destination too
// long is named by its beginning and its length, and Abort there pastes nothing.
TEST_F(PasteTest, PathsTooLongAreNamedAndEverythingThatFitsIsPasted) {
    const std::string a(255, 'a'), b(255, 'b'), c(255, 'c'), d(255, 'd');
    const std::string deep = "Deep/" + a + "/" + b + "/" + c;  // data:Fix/ and this: 781 bytes
    Write(Fix(deep + "/fits.txt"), "fits");
    Write(Fix(deep + "/" + d + "/far"), "too deep");  // its drawer's path is 1,037 bytes already
    Write(Fix(deep + "/" + std::string(250, 'f')), "too long a name");
    auto tooLongAsked = [](size_t from) {
        std::vector<std::string> named;
        const auto requests = intuition::RecordedRequests();
        for (size_t i = from; i < requests.size(); ++i) {
            const std::string& body = requests[i].body;
            const size_t cut = body.find("...");
            if (body.find("path is too long") == std::string::npos || cut == std::string::npos) continue;
            named.push_back(body.substr(body.find("\n\n") + 2, cut - body.find("\n\n") - 2).substr(0, 14) +
                            body.substr(cut, body.find(")", cut) - cut + 1));
        }
        std::sort(named.begin(), named.end());
        return named;
    };
    Clip("data:Fix", {"Deep"}, false);
    Answer(1);
    Answer(1);
    PasteInto("Home:w");
    EXPECT_EQ(Read(HomeHost("w/" + deep + "/fits.txt")), "fits");
    EXPECT_EQ(Names(HomeHost("w/" + deep)), std::vector<std::string>{"fits.txt"});
    EXPECT_EQ(tooLongAsked(0), (std::vector<std::string>{"data:Fix/Deep/... (1,032 B)", "data:Fix/Deep/... (1,037 B)"}));

    // A destination too deep for a drawer: named, and nothing of it is asked about again.
    const std::string there = "w/" + std::string(254, 'x') + "/" + std::string(254, 'y') + "/" + std::string(254, 'z');
    std::filesystem::create_directories(HomeHost(there));
    std::filesystem::remove_all(Fix(deep + "/" + d));
    std::filesystem::remove(Fix(deep + "/" + std::string(250, 'f')));
    size_t before = intuition::RecordedRequests().size();
    Answer(1);
    PasteInto(("Home:" + there).c_str());
    EXPECT_EQ(intuition::RecordedRequests().size(), before + 1);
    EXPECT_EQ(tooLongAsked(before), std::vector<std::string>{"Home:w/xxxxxxx... (1,032 B)"});
    EXPECT_EQ(Names(HomeHost(there + "/Deep")), std::vector<std::string>{});

    // Abort at a source too long: nothing is pasted.
    Write(Fix(deep + "/" + d + "/far"), "too deep");
    std::filesystem::remove_all(HomeHost("w/Deep"));
    before = intuition::RecordedRequests().size();
    Answer(0);
    PasteInto("Home:w");
    EXPECT_EQ(intuition::RecordedRequests().size(), before + 1);
    EXPECT_FALSE(Exists(HomeHost("w/Deep")));
}

TEST_F(PasteTest, AMoveBetweenVolumesArrivesWholeAndDropsOnlyTheMovedRecords) {
    Write(Fix("Tree/a"), Pattern(70000));
    Write(Fix("Tree/Sub/b"), "");
    Write(Fix("Tree/Sub/Deep/c"), "c");
    Write(Fix("keep"), "k");
    Write(HomeHost("w/keep"), "existing");
    Write(Fix("copied"), "c");
    Clip("data:Fix", {"copied"}, false);
    Qualifier = 0x01;
    Clip("data:Fix", {"Tree", "keep"}, true);
    Qualifier = 0;
    Answer(8);  // keep is skipped: its record stays
    PasteInto("Home:w");
    EXPECT_EQ(Tree(HomeHost("w")), (std::vector<std::string>{"Tree/", "Tree/Sub/", "Tree/Sub/Deep/", "Tree/Sub/Deep/c",
                                                             "Tree/Sub/b", "Tree/a", "copied", "keep"}));
    EXPECT_EQ(Read(HomeHost("w/Tree/a")), Pattern(70000));
    EXPECT_EQ(Read(HomeHost("w/keep")), "existing");
    EXPECT_FALSE(Exists(Fix("Tree")));
    EXPECT_EQ(Read(Fix("keep")), "k");
    EXPECT_EQ(Stored(), (std::vector<std::string>{"data:Fix/[:]copied", "data:Fix/[:]keep"}));
}

// The records a paste leaves (a cut that was skipped) go back to the
// clipboard; a clipboard that cannot take them is told, not passed over.
TEST_F(PasteTest, AClipboardThatCannotTakeTheRecordsLeftIsTold) {
    Write(Fix("a"), "a");
    Write(Fix("b"), "new b");
    Write(Fix("D/b"), "old b");
    Clip("data:Fix", {"a", "b"}, true);
    Answer(8);  // skip b: its record stays
    Answer(1);  // the clipboard's error: Continue
    {
        const FileSizeLimit limit(8);
        ASSERT_TRUE(limit.Set());
        PasteInto("data:Fix/D");
    }
    EXPECT_EQ(Read(Fix("D/a")), "a");
    EXPECT_EQ(Read(Fix("D/b")), "old b");
    std::vector<std::string> bodies;
    for (const auto& r : intuition::RecordedRequests()) bodies.push_back(r.body);
    EXPECT_NE(std::find(bodies.begin(), bodies.end(), "Error writing to clipboard."), bodies.end())
        << ::testing::PrintToString(bodies);
}

TEST_F(PasteTest, AProtectedDestinationOffersForceAndSkipKeepsIt) {
    Write(Fix("a"), "new a");
    Write(Fix("b"), "new b");
    Write(HomeHost("w/a"), "old a");
    Write(HomeHost("w/b"), "old b");
    ASSERT_TRUE(dos::SetProtection("Home:w/a", dos::FIBF_DELETE));
    ASSERT_TRUE(dos::SetProtection("Home:w/b", dos::FIBF_DELETE));
    Clip("data:Fix", {"a", "b"}, false);
    Answer(5, "forall");  // replace both
    Answer(1);            // Force for a
    Answer(3);            // Skip b
    PasteInto("Home:w");
    EXPECT_EQ(Read(HomeHost("w/a")), "new a");
    EXPECT_EQ(Read(HomeHost("w/b")), "old b");
}

// A copy killed half-way leaves its temporary file; the next paste into that
// drawer takes away only what is surely such a leftover: a file the program
// recorded as made there, of a maker gone, untouched for long. A file that
// only has such a name, even one naming that very maker, is the user's.
TEST_F(PasteTest, APasteTakesAwayOnlyOldLeftoverCopiesOfGoneProcesses) {
    const std::vector<std::string> left = KilledCopiesLeave("Home:w", 5);
    ASSERT_EQ(left.size(), 5u);
    const std::string gone = left[0].substr(0, left[0].rfind('-')), alive = ".OVcopy-" + std::to_string(::getppid());
    // Moved away, or a user's file put under its name: no longer what was made.
    std::filesystem::rename(HomeHost("w/" + left[3]), HomeHost("w/" + gone + "-90"));
    Write(HomeHost("w/users"), "the user's");
    std::filesystem::rename(HomeHost("w/users"), HomeHost("w/" + left[4]));
    ASSERT_TRUE(dos::SetProtection(("Home:w/" + left[1]).c_str(), dos::FIBF_DELETE));
    struct Case {
        std::string name;
        bool makeOld;
        bool stays;
    } cases[] = {{left[0], true, false},           {left[1], true, false},       {left[2], false, true},
                 {gone + "-90", true, true},       {left[4], true, true},        {gone + "-91", true, true},
                 {alive + "-3", true, true},       {gone + "-4x", true, true},   {"OVcopy-1-5", true, true},
                 {gone + "-6.txt", true, true},    {".OVcopy--7", true, true},   {"my" + gone + "-8", true, true}};
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(2);
    for (const Case& c : cases) {
        if (!Exists(HomeHost("w/" + c.name))) Write(HomeHost("w/" + c.name), "the user's");
        if (c.makeOld) std::filesystem::last_write_time(HomeHost("w/" + c.name), old);
    }
    std::filesystem::create_directories(HomeHost("w/" + gone + "-10"));
    std::filesystem::last_write_time(HomeHost("w/" + gone + "-10"), old);
    ASSERT_EQ(::symlink("elsewhere", HomeHost("w/" + gone + "-11").c_str()), 0);
    // This process's own copy, still being written.
    BPTR writing = OpenTemporary("Home:w/writing");
    ASSERT_TRUE(writing);
    const std::vector<std::string> withWriting = Names(HomeHost("w"));

    Write(Fix("a"), "a");
    Clip("data:Fix", {"a"}, false);
    PasteInto("Home:w");
    EXPECT_EQ(Read(HomeHost("w/a")), "a");
    for (const Case& c : cases) EXPECT_EQ(Exists(HomeHost("w/" + c.name)), c.stays) << c.name;
    EXPECT_TRUE(Exists(HomeHost("w/" + gone + "-10")));
    EXPECT_TRUE(Exists(HomeHost("w/" + gone + "-11")));
    std::vector<std::string> expected = withWriting;
    std::erase_if(expected, [&](const std::string& n) { return n == left[0] || n == left[1]; });
    expected.push_back("a");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Names(HomeHost("w")), expected);
    ASSERT_TRUE(dos::Close(writing));
    EXPECT_EQ(Names(HomeHost("w")).size(), expected.size() - 1);
}

// The program's own temporary files are never listed; a dead copy's that
// has lain untouched goes when its drawer is read, in any drawer. A file
// that only has such a name is listed and kept.
TEST_F(PasteTest, TemporaryCopiesAreNeverListedAndADeadCopysGoWhenTheDrawerIsRead) {
    std::filesystem::create_directories(Fix("Sub"));
    // The second, untouched since, is left but not listed.
    const std::vector<std::string> left = KilledCopiesLeave("data:Fix/Sub", 2);
    ASSERT_EQ(left.size(), 2u);
    const std::string& gone = left[0];
    const std::string users = left[0].substr(0, left[0].rfind('-')) + "-99";
    BPTR writing = OpenTemporary("data:Fix/Sub/writing");
    ASSERT_TRUE(writing);
    Write(Fix("Sub/kept"), "k");
    Write(Fix("Sub/" + users), "the user's");
    for (const std::string& name : {gone, users})
        std::filesystem::last_write_time(Fix("Sub/" + name),
                                         std::filesystem::file_time_type::clock::now() - std::chrono::minutes(5));
    std::vector<std::string> staying = Names(Fix("Sub"));
    std::erase(staying, gone);
    ASSERT_TRUE(Scan("data:Fix/Sub"));
    std::vector<std::string> shown;
    for (exec::Node* row : Rows()) shown.push_back(reinterpret_cast<struct ContentNode*>(RowRecord(row))->cn_Name);
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<std::string>{users, "kept"}));
    EXPECT_EQ(Names(Fix("Sub")), staying);
    ASSERT_TRUE(dos::Close(writing));
}

// A move killed while its emptied source drawers were being removed leaves
// them behind; pasting the same clipboard again removes them.
TEST_F(PasteTest, ARepeatedPasteRemovesTheEmptiedSourceDrawersItFinds) {
    Write(Fix("D/Sub/f"), "f");
    Clip("data:Fix", {"D"}, true);
    const std::string stored = UnitFile();
    const std::string clipboard = Read(stored);
    PasteInto("Home:w");
    ASSERT_EQ(Read(HomeHost("w/D/Sub/f")), "f");
    // As the kill left it: the source skeleton and the clipboard of before.
    std::filesystem::create_directories(Fix("D/Sub"));
    Write(stored, clipboard);
    ClipExists = TRUE;
    Answer(5, "forall");  // merge the drawers that are there
    PasteInto("Home:w");
    EXPECT_FALSE(Exists(Fix("D")));
    EXPECT_EQ(Read(HomeHost("w/D/Sub/f")), "f");
}

// The conflicts no requester answer can settle go to the DOS error requester
// naming the entry: a file meeting a drawer with Replace, a drawer meeting a
// file (which also keeps what it holds where it is).
TEST_F(PasteTest, AFileOntoADrawerAndADrawerOntoAFileAreRefusedWithTheirErrors) {
    Write(Fix("x"), "file x");
    Write(Fix("D/inside"), "i");
    std::filesystem::create_directories(HomeHost("w/x"));
    Write(HomeHost("w/D"), "file D");
    Clip("data:Fix", {"x", "D"}, true);
    Answer(1);  // D (drawers come first) meets a file: Continue
    Answer(5);  // replace the drawer x
    Answer(1);  // its refusal: Continue
    PasteInto("Home:w");
    EXPECT_TRUE(std::filesystem::is_directory(HomeHost("w/x")));
    EXPECT_EQ(Read(HomeHost("w/D")), "file D");
    EXPECT_EQ(Read(Fix("x")), "file x");
    EXPECT_EQ(Read(Fix("D/inside")), "i");
    const auto requests = intuition::RecordedRequests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_NE(requests[0].body.find("D\n\nobject already exists"), std::string::npos) << requests[0].body;
    EXPECT_NE(requests[2].body.find("x\n\nobject is not of required type"), std::string::npos) << requests[2].body;
}

// A copied or cut file gone before the paste is named with the reason its
// copy would give: Continue pastes the rest, Abort pastes nothing.
TEST_F(PasteTest, ASourceGoneSinceTheCopyIsToldAndAbortPastesNothing) {
    for (const bool abort : {false, true}) {
        for (const char* f : {"gone", "kept"}) Write(Fix(f), f);
        std::filesystem::remove(HomeHost("w/kept"));
        Clip("data:Fix", {"gone", "kept"}, false);
        std::filesystem::remove(Fix("gone"));
        const size_t before = intuition::RecordedRequests().size();
        Answer(abort ? 0 : 1);
        PasteInto("Home:w");
        const auto requests = intuition::RecordedRequests();
        ASSERT_EQ(requests.size(), before + 1) << abort;
        EXPECT_NE(requests.back().body.find("gone\n\nobject not found\n\nCould not open source file."), std::string::npos)
            << requests.back().body;
        EXPECT_EQ(Exists(HomeHost("w/kept")), !abort) << abort;
        CCP_EmptyClipboardList();
    }
}

// "Skip when the destination is newer" skips only a later date, "skip
// identical" only an equal size and date; Skip for all ends the paste.
TEST_F(PasteTest, SkipOptionsCompareDatesStrictlyAndSkipForAllEndsThePaste) {
    const auto base = std::chrono::time_point_cast<std::chrono::seconds>(std::filesystem::file_time_type::clock::now()) -
                      std::chrono::hours(1);
    struct Case {
        const char* what;
        const char* option;
        std::string existing;
        int laterBy;  // seconds the existing file is later than the source
        bool skipped;
    } cases[] = {
        {"newer: the same date", "newer", "old", 0, false},
        {"newer: a second later", "newer", "old", 1, true},
        {"identical: size and date", "identical", "NEW", 0, true},
        {"identical: the size only", "identical", "NEW", 5, false},
        {"identical: the date only", "identical", "other", 0, false},
    };
    for (const Case& c : cases) {
        Write(Fix("a"), "new");
        Write(HomeHost("w/a"), c.existing);
        std::filesystem::last_write_time(Fix("a"), base);
        std::filesystem::last_write_time(HomeHost("w/a"), base + std::chrono::seconds(c.laterBy));
        Clip("data:Fix", {"a"}, false);
        Answer(5, c.option);  // replace, with the option ticked
        PasteInto("Home:w");
        EXPECT_EQ(Read(HomeHost("w/a")), c.skipped ? c.existing : "new") << c.what;
        CCP_EmptyClipboardList();
        CCP_AlwaysSkipDestNewer = CCP_AlwaysSkipIdentical = 0;
    }
    for (const char* f : {"p", "q", "r"}) {
        Write(Fix(f), "new");
        Write(HomeHost(std::string("w/") + f), "old");
    }
    Clip("data:Fix", {"p", "q", "r"}, false);
    const size_t before = intuition::RecordedRequests().size();
    Answer(8, "forall");  // skip p, for all
    PasteInto("Home:w");
    for (const char* f : {"p", "q", "r"}) EXPECT_EQ(Read(HomeHost(std::string("w/") + f)), "old") << f;
    EXPECT_EQ(intuition::RecordedRequests().size(), before + 1);
}

// Names that differ only in case are different files here: both arrive
// without a question, and only a file of the very name meets the conflict,
// whose Replace leaves the other case alone. Copied and moved, within one
// volume and between two.
TEST_F(PasteTest, NamesThatDifferOnlyInCaseAreDifferentFiles) {
    const struct {
        const char* what;
        std::vector<std::pair<const char*, const char*>> sources, present;  // name, text
        std::vector<const char*> clipped;
        size_t questions;  // each answered with Replace
        std::vector<std::pair<const char*, const char*>> after;
    } cases[] = {
        {"both into an empty drawer",
         {{"Case.txt", "upper"}, {"case.txt", "lower"}, {"Dir/f", "upper dir"}, {"dir/f", "lower dir"}},
         {},
         {"Case.txt", "case.txt", "Dir", "dir"},
         0,
         {{"Case.txt", "upper"}, {"case.txt", "lower"}, {"Dir/f", "upper dir"}, {"dir/f", "lower dir"}}},
        {"beside the other case", {{"case.txt", "lower"}}, {{"Case.txt", "peer"}}, {"case.txt"}, 0,
         {{"Case.txt", "peer"}, {"case.txt", "lower"}}},
        {"replacing its own name beside the other case", {{"case.txt", "lower"}},
         {{"Case.txt", "peer"}, {"case.txt", "old"}}, {"case.txt"}, 1, {{"Case.txt", "peer"}, {"case.txt", "lower"}}},
    };
    const std::pair<const char*, std::string> destinations[] = {{"data:Fix/Dest", Fix("Dest/")},
                                                                {"Home:w", HomeHost("w/")}};
    for (const auto& c : cases) {
        for (const auto& [destination, host] : destinations) {
            for (const bool cut : {false, true}) {
                SCOPED_TRACE(std::string(c.what) + " " + destination + (cut ? " moved" : " copied"));
                std::filesystem::remove_all(Fix("Src"));
                std::filesystem::remove_all(host);
                std::filesystem::create_directories(host);
                for (const auto& [name, text] : c.sources) Write(Fix(std::string("Src/") + name), text);
                for (const auto& [name, text] : c.present) Write(host + name, text);
                Clip("data:Fix/Src", c.clipped, cut);
                const size_t before = intuition::RecordedRequests().size();
                for (size_t q = 0; q < c.questions; ++q) Answer(5);  // replace
                PasteInto(destination);
                EXPECT_EQ(intuition::RecordedRequests().size(), before + c.questions);
                std::vector<std::string> files;
                for (const auto& [name, text] : c.after) {
                    files.push_back(name);
                    EXPECT_EQ(Read(host + name), text) << name;
                }
                std::vector<std::string> arrived;
                for (const std::string& e : Tree(host))
                    if (e.back() != '/') arrived.push_back(e);
                std::sort(files.begin(), files.end());
                EXPECT_EQ(arrived, files);
                if (cut) EXPECT_EQ(Tree(Fix("Src")), std::vector<std::string>{});
                else EXPECT_EQ(Read(Fix(std::string("Src/") + c.sources[0].first)), c.sources[0].second);
            }
        }
    }
}

// A move on one file system takes a drawer in one rename, contents and all;
// a drawer that meets one of its name at the destination is merged entry by
// entry, and its subdrawers the destination lacks go whole.
TEST_F(PasteTest, AMoveOnOneFileSystemRenamesDrawersTheDestinationLacks) {
    Write(Fix("Tree/a"), "a");
    Write(Fix("Tree/Sub/b"), "b");
    Write(Fix("Tree/Sub/Deep/c"), "c");
    ASSERT_EQ(::symlink("a", Fix("Tree/link").c_str()), 0);
    struct stat before {};
    ASSERT_EQ(::stat(Fix("Tree/Sub").c_str(), &before), 0);
    Write(HomeHost("w/Tree/a"), "old a");
    Clip("data:Fix", {"Tree"}, true);
    Answer(5);  // the drawer exists: merge
    Answer(5);  // the file a exists: replace
    PasteInto("Home:w");
    EXPECT_EQ(Names(HomeHost("w/Tree")), (std::vector<std::string>{"Sub", "a", "link"}));
    EXPECT_EQ(Tree(HomeHost("w/Tree/Sub")), (std::vector<std::string>{"Deep/", "Deep/c", "b"}));
    EXPECT_EQ(Read(HomeHost("w/Tree/a")), "a");
    EXPECT_EQ(std::filesystem::read_symlink(HomeHost("w/Tree/link")), "a");
    struct stat after {};
    ASSERT_EQ(::stat(HomeHost("w/Tree/Sub").c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "Sub went in one rename";
    EXPECT_FALSE(Exists(Fix("Tree"))) << "emptied by the move";
    CCP_EmptyClipboardList();

    Write(Fix("Whole/x"), "x");
    ASSERT_EQ(::stat(Fix("Whole").c_str(), &before), 0);
    Clip("data:Fix", {"Whole"}, true);
    PasteInto("Home:w");
    ASSERT_EQ(::stat(HomeHost("w/Whole").c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(Read(HomeHost("w/Whole/x")), "x");
    EXPECT_EQ(PasteCount, 2) << "the drawer and what it held";
    EXPECT_EQ(Stored(), std::vector<std::string>{});
}

// A move may answer before the count of what its drawer held is in; once
// the main loop has served the finished paste, the note has come once, with
// the whole count, whichever finished first.
TEST_F(PasteTest, AMovedTreesNoteComesOnceWithItsWholeCount) {
    ProgressCloseDelayMs = 200;
    constexpr int kDrawers = 20, kFiles = 50;
    for (int d = 0; d < kDrawers; ++d)
        for (int f = 0; f < kFiles; ++f) Write(Fix("Big/d" + std::to_string(d) + "/f" + std::to_string(f)), "x");
    Clip("data:Fix", {"Big"}, true);
    doubles::Reset();
    PasteInto("Home:w");
    EXPECT_TRUE(Exists(HomeHost("w/Big/d19/f49")));
    ServeProgressClose();
    EXPECT_EQ(PasteCount, 1 + kDrawers * (1 + kFiles));
    EXPECT_EQ(doubles::CallCount("RinghioMessage"), 1);
    EXPECT_EQ(Stored(), std::vector<std::string>{});
    EXPECT_FALSE(ClipExists);
    CloseFinishedProgressWindow();
    ProgressCloseDelayMs = 0;
}

// The clipboard's rewrite after a move may come after the paste answers; a
// cut made next still finds the moved records gone and keeps its own.
TEST_F(PasteTest, ACutRightAfterAMoveKeepsOnlyItsOwnRecord) {
    ProgressCloseDelayMs = 200;
    for (int d = 0; d < 20; ++d)
        for (int f = 0; f < 50; ++f) Write(Fix("Big/d" + std::to_string(d) + "/f" + std::to_string(f)), "x");
    Write(Fix("next"), "n");
    Clip("data:Fix", {"Big"}, true);
    PasteInto("Home:w");
    Clip("data:Fix", {"next"}, true);
    ServeProgressClose();
    EXPECT_EQ(Stored(), std::vector<std::string>{"data:Fix/[:]next"});
    EXPECT_TRUE(ClipExists);
    CloseFinishedProgressWindow();
    ProgressCloseDelayMs = 0;
}

// Two cut drawers of one name from different drawers: the first goes in one
// rename, the second meets it and is merged into it entry by entry, so that
// both bring everything they held and neither is left at its old place.
TEST_F(PasteTest, ASecondCutDrawerOfTheSameNameMergesIntoTheFirst) {
    Write(Fix("A/Tree/a"), "from A");
    Write(Fix("A/Tree/Sub/deep"), "deep A");
    Write(Fix("B/Tree/b"), "from B");
    Write(Fix("B/Tree/Sub/deeper"), "deep B");
    Clip("data:Fix/A", {"Tree"}, true);
    Qualifier = 0x01;
    Clip("data:Fix/B", {"Tree"}, true);
    Qualifier = 0;
    Answer(5);  // B's Tree meets A's: merge
    Answer(5);  // and Sub in it too
    PasteInto("Home:w");
    EXPECT_EQ(Tree(HomeHost("w")), (std::vector<std::string>{"Tree/", "Tree/Sub/", "Tree/Sub/deep", "Tree/Sub/deeper",
                                                             "Tree/a", "Tree/b"}));
    EXPECT_EQ(Read(HomeHost("w/Tree/b")), "from B");
    EXPECT_EQ(Read(HomeHost("w/Tree/Sub/deeper")), "deep B");
    EXPECT_EQ(Tree(Fix("")), (std::vector<std::string>{"A/", "B/"}));
}

// Records handed over as they are (files dropped on the program) are pasted
// into the drawer shown; nothing is pasted where no drawer is shown.
TEST_F(PasteTest, RecordsHandedOverArePastedIntoTheDrawerShownOnly) {
    Write(Fix("a"), "a");
    Clip("data:Fix", {"a"}, false);
    ASSERT_EQ(CCP_ReadWholeClipboard(), 0);
    ASSERT_TRUE(Scan("Home:w"));
    std::strcpy(CurrentPath, "Home:w");
    LBLocation = LBL_SEARCH;
    CCP_PasteList();
    EXPECT_FALSE(Exists(HomeHost("w/a")));
    LBLocation = LBL_CONTENT;
    CCP_PasteList();
    EXPECT_EQ(Read(HomeHost("w/a")), "a");
    EXPECT_EQ(PasteCount, 1);
    EXPECT_EQ(Read(Fix("a")), "a");
}

// A mount below a cut drawer, even one on the same device, keeps the drawer
// from going in one rename: its entries go one by one.
TEST_F(PasteTest, AMountInsideKeepsADrawerFromMovingWhole) {
    Write(Fix("Tree/a"), "a");
    Write(Fix("Tree/Mnt/b"), "b");
    std::ofstream(tmp_ + "/mountinfo", std::ios::app) << "60 47 8:3 /sub /data/Fix/Tree/Mnt rw - ext4 /dev/sda3 rw\n";
    struct stat before {}, after {};
    ASSERT_EQ(::stat(Fix("Tree").c_str(), &before), 0);
    Clip("data:Fix", {"Tree"}, true);
    PasteInto("Home:w");
    ASSERT_EQ(::stat(HomeHost("w/Tree").c_str(), &after), 0);
    EXPECT_NE(after.st_ino, before.st_ino);
    EXPECT_EQ(Tree(HomeHost("w/Tree")), (std::vector<std::string>{"Mnt/", "Mnt/b", "a"}));
    EXPECT_FALSE(Exists(Fix("Tree")));
}

// A merged move takes away the source drawers it emptied, deepest first, and
// keeps every drawer that still holds something it did not move.
TEST_F(PasteTest, AMergedMoveRemovesOnlyTheSourceDrawersItEmptied) {
    Write(Fix("Tree/a"), "a");
    Write(Fix("Tree/Sub/b"), "b");
    Write(Fix("Tree/Kept/c"), "c");
    Write(HomeHost("w/Tree/Sub/old"), "old");
    Write(HomeHost("w/Tree/Kept/c"), "old c");
    Clip("data:Fix", {"Tree"}, true);
    Answer(5, "forall");  // merge every drawer
    Answer(8);            // skip Kept/c: it stays where it is
    PasteInto("Home:w");
    EXPECT_EQ(Tree(Fix("Tree")), (std::vector<std::string>{"Kept/", "Kept/c"}));
    EXPECT_EQ(Tree(HomeHost("w/Tree")),
              (std::vector<std::string>{"Kept/", "Kept/c", "Sub/", "Sub/b", "Sub/old", "a"}));
    EXPECT_EQ(Read(HomeHost("w/Tree/Kept/c")), "old c");
    EXPECT_EQ(Stored(), std::vector<std::string>{"data:Fix/[:]Tree"}) << "not all of it moved";
}

// A paste bigger than the free space of its destination asks first, and
// Abort writes nothing.
TEST_F(PasteTest, APasteBiggerThanTheFreeSpaceAsksAndAbortWritesNothing) {
    // A big file alone, or inside a copied drawer, whose contents count too.
    for (const char* clipped : {"huge", "Drawer"}) {
        SCOPED_TRACE(clipped);
        std::filesystem::remove_all(Fix(""));
        WriteBiggerThanTheDisk(std::string(clipped) == "huge" ? Fix("huge") : Fix("Drawer/huge"));
        Clip("data:Fix", {clipped}, false);
        const size_t before = intuition::RecordedRequests().size();
        // Should the question not come, the copy fails at once instead of filling the disk.
        Answer(0);  // Abort
        {
            const FileSizeLimit limit(1 << 20);
            ASSERT_TRUE(limit.Set());
            PasteInto("Home:w");
        }
        const auto requests = intuition::RecordedRequests();
        ASSERT_EQ(requests.size(), before + 1);
        EXPECT_NE(requests.back().body.find("not enough free space"), std::string::npos) << requests.back().body;
        EXPECT_EQ(Names(HomeHost("w")), std::vector<std::string>{});
    }
}

// The progress window counts the items to paste, one as "item", more as
// "items", beside their size; the free-space question stands over that.
TEST_F(PasteTest, TheProgressWindowCountsTheItemsToPaste) {
    WriteBiggerThanTheDisk(Fix("huge"));
    Write(Fix("small"), "s");
    const std::vector<std::pair<std::vector<const char*>, std::string>> cases = {
        {{"huge"}, "1 item ("},
        {{"huge", "small"}, "2 items ("},
    };
    for (const auto& [names, counted] : cases) {
        SCOPED_TRACE(counted);
        Clip("data:Fix", names, false);
        std::string shown;
        const auto previous = intuition::SetUnansweredRequestHandler([&](const intuition::ScriptedRequest&) {
            const infodata::Line* line = infodata::FirstLine(infodata::DataOf(InfoDataClass, ProgressObjects[2]));
            shown = line && line->value ? line->value : "";
        });
        PasteInto("Home:w");  // the free-space question, unanswered, aborts
        intuition::SetUnansweredRequestHandler(previous);
        EXPECT_EQ(shown.substr(0, counted.size()), counted) << shown;
        EXPECT_TRUE(!shown.empty() && shown.back() == ')') << shown;
        EXPECT_EQ(Names(HomeHost("w")), std::vector<std::string>{});
    }
}

// The main window takes input again after a paste, done or aborted.
TEST_F(PasteTest, TheWindowTakesInputAgainAfterAPaste) {
    MainWindowStandIn window;
    ASSERT_TRUE(window.made());
    Write(Fix("small"), "s");
    Clip("data:Fix", {"small"}, false);
    PasteInto("Home:w");
    EXPECT_EQ(window.Held(), 0u);
    EXPECT_EQ(Read(HomeHost("w/small")), "s");

    WriteBiggerThanTheDisk(Fix("huge"));
    Clip("data:Fix", {"huge"}, false);
    Answer(0);  // not enough free space: Abort
    PasteInto("Home:w");
    EXPECT_EQ(window.Held(), 0u);
    EXPECT_FALSE(Exists(HomeHost("w/huge")));
}

// An FTP mount tells no free space worth the name: a big paste to one is
// never held up by the question.
TEST_F(PasteTest, APasteToAnFtpMountIsNeverAskedAboutFreeSpace) {
    WriteBiggerThanTheDisk(Fix("huge"));
    Clip("data:Fix", {"huge"}, false);
    auto* ftp = static_cast<struct DevicesNode*>(Vek_CreateGenericListNode(sizeof(struct DevicesNode), ""));
    ASSERT_NE(ftp, nullptr);
    std::strcpy(ftp->dn_Device, "Home:");
    ftp->dn_DeviceKind = DK_FTPMOUNT;
    Vek_AddGenericListNode(MasterDevicesList, ftp, GL_ADD_TAIL);
    Answer(0);  // the write that fails at the size limit: Abort
    {
        const FileSizeLimit limit(1 << 20);
        ASSERT_TRUE(limit.Set());
        PasteInto("Home:w");
    }
    Vek_DeleteGenericListNode(MasterDevicesList, ftp);
    const auto requests = intuition::RecordedRequests();
    ASSERT_FALSE(requests.empty()) << "the write was never tried";
    for (const intuition::ScriptedRequest& r : requests)
        EXPECT_EQ(r.body.find("not enough free space"), std::string::npos) << r.body;
}

// Paste to a tab goes into the drawer that tab shows and has it read again;
// a tab that is not there, or shows no drawer, gets its warning and nothing.
TEST_F(PasteTest, PasteToATabGoesIntoItsDrawerAndRefusesOtherTabs) {
    Write(Fix("a"), "a");
    Clip("data:Fix", {"a"}, false);
    GenericList* const before = TabsList;
    TabsList = Vek_CreateGenericList();
    auto addTab = [](LONG userData, LONG location, const char* path) {
        auto* t = static_cast<struct TabsNode*>(Vek_CreateGenericListNode(sizeof(struct TabsNode), ""));
        t->TabID = t->TabUserData = userData;
        t->LBLocation = location;
        std::strcpy(t->CurrentPath, path);
        Vek_AddGenericListNode(TabsList, t, GL_ADD_TAIL);
        return t;
    };
    struct TabsNode* drawerTab = addTab(2, LBL_CONTENT, "Home:w");
    addTab(3, LBL_COMPUTER, "");
    addTab(1, LBL_CONTENT, "data:Fix");  // the "+" tab is no tab
    ASSERT_TRUE(Scan("data:Fix"));
    std::strcpy(CurrentPath, "data:Fix");
    PasteToTabs(1);
    EXPECT_EQ(Read(HomeHost("w/a")), "a");
    EXPECT_TRUE(drawerTab->DoRescan);
    EXPECT_EQ(Changes, 0) << "the next change to the shown drawer is not taken for the paste's";
    EXPECT_STREQ(CurrentPath, "data:Fix");
    struct Case {
        ULONG tab;
        const char* warning;
    } cases[] = {{2, "Can not paste to that tab's location."}, {3, "Tab does not exist."}};
    for (const Case& c : cases) {
        const size_t asked = intuition::RecordedRequests().size();
        Answer(1);
        PasteToTabs(c.tab);
        const auto requests = intuition::RecordedRequests();
        ASSERT_EQ(requests.size(), asked + 1) << c.tab;
        EXPECT_EQ(requests.back().body, c.warning);
    }
    EXPECT_EQ(Names(HomeHost("w")), std::vector<std::string>{"a"});
    EXPECT_EQ(Names(Fix("")), std::vector<std::string>{"a"});
    Vek_ClearGenericList(TabsList);
    Vek_DeleteGenericList(TabsList);
    TabsList = before;
}

// The tab on show takes a paste to it into the drawer it shows now and shows
// the pasted entry, whatever its record still names from where it opened.
TEST_F(PasteTest, PasteToTheTabOnShowGoesIntoTheDrawerItShowsNow) {
    struct Case {
        LONG location;
        const char* recordPath;
    } cases[] = {{LBL_COMPUTER, "Computer"}, {LBL_CONTENT, "data:Fix"}};
    GenericList* const tabsBefore = TabsList;
    struct TabsNode* const currentBefore = TabsNode;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recordPath);
        std::filesystem::remove_all(HomeHost("w/a"));
        Write(Fix("a"), "a");
        Clip("data:Fix", {"a"}, false);
        TabsList = Vek_CreateGenericList();
        TabsNode = static_cast<struct TabsNode*>(Vek_CreateGenericListNode(sizeof(struct TabsNode), ""));
        TabsNode->TabID = TabsNode->TabUserData = 2;
        TabsNode->LBLocation = c.location;
        std::strcpy(TabsNode->CurrentPath, c.recordPath);
        Vek_AddGenericListNode(TabsList, TabsNode, GL_ADD_TAIL);
        ASSERT_TRUE(Scan("Home:w"));
        std::strcpy(CurrentPath, "Home:w");
        const size_t asked = intuition::RecordedRequests().size();
        PasteToTabs(1);
        EXPECT_EQ(intuition::RecordedRequests().size(), asked) << "no warning";
        EXPECT_EQ(Read(HomeHost("w/a")), "a");
        EXPECT_EQ(Names(Fix("")), std::vector<std::string>{"a"});
        std::vector<std::string> shown;
        for (exec::Node* row : Rows()) shown.push_back(reinterpret_cast<struct ContentNode*>(RowRecord(row))->cn_Name);
        EXPECT_EQ(shown, std::vector<std::string>{"a"}) << "the shown drawer is read again";
        TabsNode = currentBefore;  // not left on the record freed next
        Vek_ClearGenericList(TabsList);
        Vek_DeleteGenericList(TabsList);
    }
    TabsList = tabsBefore;
}

}  // namespace
