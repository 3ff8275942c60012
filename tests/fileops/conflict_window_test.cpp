// The conflict requesters' real windows: what each shows of the conflict
// (its heading, the name, both sides, the keep-both example, the labels of
// a copy or a move) and the answers their gadgets give.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "browse/browse_services.h"
#include "doubles/doubles.h"
#include "fileops/clipboard.h"
#include "fileops/conflict_requesters.h"
#include "fileops/cut_copy.h"
#include "fileops/paste.h"
#include "fileops_fixture.h"
#include "platform/intuition/scripted.h"
#include "support/infodata_class_internal.h"

namespace {

using namespace intuition;

// The information texts made while a window is open, found through a
// subclass that notes every object made of the class.
class InfoTexts {
public:
    // Replaces the global InfoDataClass by a subclass of it, so texts created through that global
    // pass through Note. The object must therefore exist before the window is opened. The list of
    // objects is shared by all instances, so only one may be alive at a time.
    InfoTexts() : real_(InfoDataClass) {
        noting_ = MakeClass(nullptr, nullptr, real_, 0, 0);
        SetDispatcher(noting_, &Note);
        InfoDataClass = noting_;
        made_.clear();
    }
    // The global gets its old class back first, so that nothing can create a text of the subclass
    // once it is freed.
    ~InfoTexts() {
        InfoDataClass = real_;
        FreeClass(noting_);
        made_.clear();
    }
    InfoTexts(const InfoTexts&) = delete;
    InfoTexts& operator=(const InfoTexts&) = delete;

    struct Line {
        std::string value;
        LONG style, align;
        // Lets the tests compare whole vectors of lines: value, style and alignment must all
        // agree.
        bool operator==(const Line&) const = default;
    };
    // The lines of each text alive now, by gadget id.
    std::map<LONG, std::vector<Line>> Shown() const {
        // The result holds copies of the strings, so it stays usable after the window and its
        // texts are gone.
        std::map<LONG, std::vector<Line>> out;
        for (Object* o : made_) {
            // The data belongs to the real class, of which the noting class is a subclass with no
            // data of its own, so it is looked up with real_.
            infodata::Data* d = infodata::DataOf(real_, o);
            for (infodata::Line* l = infodata::FirstLine(d); l; l = infodata::NextLine(l))
                out[d->gadgetId].push_back({l->value ? l->value : "", l->valueStyle, l->valueAlign});
        }
        return out;
    }

private:
    // A text is taken off the list before the superclass disposes of it, so that Shown never meets
    // a dead object. On OM_NEW the object exists only as the superclass's result, so it is noted
    // afterwards, and not at all when creation failed and gave 0.
    static IPTR Note(Class* cl, Object* o, Msg msg) {
        if (msg->MethodID == OM_DISPOSE) std::erase(made_, o);
        const IPTR result = DoSuperMethodA(cl, o, msg);
        if (msg->MethodID == OM_NEW && result) made_.push_back(reinterpret_cast<Object*>(result));
        return result;
    }
    // Static, because Note is a plain function that is handed no InfoTexts.
    static inline std::vector<Object*> made_;
    Class* real_;
    Class* noting_ = nullptr;
};

class ConflictWindowTest : public FileopsTree {
protected:
    void SetUp() override {
        FileopsTree::SetUp();
        // These choices are globals that outlive a test, and the windows' check boxes change them.
        CCP_DoForAll = CCP_DoForAllDrawers = CCP_AlwaysSkipDestNewer = CCP_AlwaysSkipIdentical = 0;
    }
    // A pasted entry of data:Fix/Src meeting its name in data:Fix.
    struct DOSNode Entry(const char* name, bool move, ULONG type) {
        // Fields not set below stay zero. The path includes the name, and an action of 1 stands
        // for a move, 0 for a copy.
        struct DOSNode entry {};
        std::strcpy(entry.dn_Name, name);
        std::snprintf(entry.dn_Path, sizeof entry.dn_Path, "data:Fix/Src/%s", name);
        entry.dn_Action = move ? 1 : 0;
        entry.dn_EntryType = type;
        std::error_code ignored;
        // With an error code, file_size does not throw for a missing file but gives the largest
        // possible value, so a test has to write the source file before it calls Entry.
        entry.dn_Size = type == ET_FILE ? std::filesystem::file_size(Host(std::string("Fix/Src/") + name), ignored) : 0;
        return entry;
    }
    // Runs ask with the real window; look sees the window once it is up and
    // ends it (a window never seen ends the test instead of hanging it).
    static LONG Asked(const std::function<LONG()>& ask, const std::function<void(QWidget*)>& look) {
        // Scripted answers are switched off so that a real window opens, and the earlier setting
        // is put back at the end.
        const bool scripted = ScriptedAnswersActive();
        EnableScriptedAnswers(false);
        int ticks = 0;
        QTimer driver;
        // ask returns only when its window has ended, so the window must be worked from a timer
        // that fires meanwhile. The conflict window is recognised by its text field. look runs
        // again on each tick for as long as the window stays up, so it must cope with repeated
        // calls.
        QObject::connect(&driver, &QTimer::timeout, [&] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->isVisible() && top->findChild<QLineEdit*>()) {
                    // At 30 ms a tick, 2000 ticks are about a minute; after that the window is
                    // closed.
                    if (++ticks > 2000) return top->close(), void();
                    return look(top);
                }
        });
        driver.start(30);
        const LONG answer = ask();
        driver.stop();
        EnableScriptedAnswers(scripted);
        return answer;
    }
    static std::vector<std::string> GroupTitles(QWidget* window) {
        std::vector<std::string> titles;
        for (QGroupBox* box : window->findChildren<QGroupBox*>())
            if (!box->title().isEmpty()) titles.push_back(box->title().toStdString());
        return titles;
    }
    // What the window ask opens shows: its texts and its group titles; it is
    // left with Cancel.
    struct Seen {
        LONG answer;
        std::map<LONG, std::vector<InfoTexts::Line>> texts;
        std::vector<std::string> titles;
    };
    static Seen Shown(const std::function<LONG()>& ask) {
        // Made before ask runs, so that the window's texts are noted from their creation.
        InfoTexts texts;
        Seen seen;
        seen.answer = Asked(ask, [&](QWidget* window) {
            // The texts and titles have to be read before Cancel is clicked, because they go with
            // the window.
            seen.texts = texts.Shown();
            seen.titles = GroupTitles(window);
            Button(window, "Cancel")->click();
        });
        return seen;
    }
    // Qt marks a shortcut key with '&' in the label, so "&Cancel" is found as "Cancel". text()
    // returns a copy, which leaves the button's label as it was. The result is null when no button
    // matches.
    static QAbstractButton* Button(QWidget* window, const QString& text) {
        for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
            if (b->text().remove('&') == text) return b;
        return nullptr;
    }
};

TEST_F(ConflictWindowTest, TheFileWindowShowsTheConflictAndBothSides) {
    Write(Fix("Src/report.txt"), "newer");
    Write(Fix("report.txt"), "old");
    // The same files serve both rounds, since each window is left with Cancel.
    for (const bool move : {false, true}) {
        const struct DOSNode entry = Entry("report.txt", move, ET_FILE);
        Seen seen = Shown([&] { return CCP_FileExistsReq(&entry, "data:Fix/report.txt"); });
        EXPECT_EQ(seen.answer, CONFLICT_CANCEL);
        auto& shown = seen.texts;
        const auto& titles = seen.titles;
        using L = InfoTexts::Line;
        // In the file window, id 2 is the heading, 3 the name, 6 the source side, 9 the
        // destination side and 11 the keep-both example. Asking the map for an id that is missing
        // gives an empty list, so these comparisons fail without a crash.
        EXPECT_EQ(shown[2], (std::vector<L>{{"File already exists in destination.", 2, 0},
                                            {"Select the file you want to keep.", 0, 0}}));
        EXPECT_EQ(shown[3], (std::vector<L>{{"report.txt", 0, 1}}));
        // The sizes must be asserted first, as the lines are indexed below.
        ASSERT_EQ(shown[6].size(), 3u);
        ASSERT_EQ(shown[9].size(), 3u);
        // "newer" has 5 bytes and "old" has 3, so exchanged sides would show up here.
        EXPECT_NE(shown[6][0].value.find("(5 Bytes)"), std::string::npos) << shown[6][0].value;
        EXPECT_NE(shown[9][0].value.find("(3 Bytes)"), std::string::npos) << shown[9][0].value;
        EXPECT_EQ(shown[6][0].align, 1);
        EXPECT_EQ(shown[11], (std::vector<L>{{move ? "Move as:" : "Copy as:", 0, 1}, {"Xyz-Copy (x).txt", 0, 1}}));
        const std::vector<std::string> expected =
            move ? std::vector<std::string>{"Move and replace", "Do not move", "Move, but keep both files",
                                            "Move, but rename as"}
                 : std::vector<std::string>{"Copy and replace", "Do not copy", "Copy, but keep both files",
                                            "Copy, but rename as"};
        // Each title is looked for by itself, so neither the order of the boxes nor further titled
        // boxes matter.
        for (const std::string& title : expected)
            EXPECT_NE(std::find(titles.begin(), titles.end(), title), titles.end()) << title;
    }
}

TEST_F(ConflictWindowTest, TheDrawerWindowShowsItsOwnHeadingAndDates) {
    std::filesystem::create_directories(Fix("Src/Pics"));
    std::filesystem::create_directories(Fix("Pics"));
    const struct DOSNode entry = Entry("Pics", false, ET_DRAWER);
    Seen seen = Shown([&] { return CCP_DrawerExistsReq(&entry, "data:Fix/Pics"); });
    EXPECT_EQ(seen.answer, CONFLICT_CANCEL);
    auto& shown = seen.texts;
    const auto& titles = seen.titles;
    ASSERT_EQ(shown[2].size(), 2u);
    EXPECT_EQ(shown[2][0].value, "Drawer already exists in destination.");
    EXPECT_EQ(shown[2][0].style, 2);
    EXPECT_EQ(shown[3][0].value, "Pics");
    ASSERT_EQ(shown[6].size(), 1u);  // a drawer shows its date only
    // The ids differ from the file window's: here the second side is 8, not 9, and the example is
    // 10, not 11.
    ASSERT_EQ(shown[8].size(), 1u);
    EXPECT_FALSE(shown[8][0].value.empty());
    EXPECT_EQ(shown[10][1].value, "Xyz-Copy (n)");
    for (const char* title : {"Copy and merge", "Do not copy", "Copy, but keep both drawers", "Copy, but rename as"})
        EXPECT_NE(std::find(titles.begin(), titles.end(), title), titles.end()) << title;
}

// Each column's picture button gives its answer; a sticky box disables the
// rename field, whose typed name a rename answers with.
TEST_F(ConflictWindowTest, TheWindowsGadgetsGiveTheirAnswers) {
    Write(Fix("Src/report.txt"), "newer");
    Write(Fix("report.txt"), "old");
    const struct DOSNode entry = Entry("report.txt", false, ET_FILE);
    // id is the position among the picture buttons in the order Qt lists them, not a gadget id: 0
    // replaces, 1 skips, 2 keeps both.
    const auto clickGadget = [&](LONG id) {
        return Asked([&] { return CCP_FileExistsReq(&entry, "data:Fix/report.txt"); },
                     [&](QWidget* window) {
                         // The picture buttons are told apart by having no text; check boxes are
                         // buttons to Qt as well and are left out.
                         QList<QAbstractButton*> pictures;
                         for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
                             if (b->text().isEmpty() && !qobject_cast<QCheckBox*>(b)) pictures.push_back(b);
                         // With any other number of pictures the window is closed instead, which
                         // answers CONFLICT_CANCEL and fails the expectation rather than indexing
                         // past the list.
                         if (pictures.size() == 3) pictures[id]->click();
                         else window->close();
                     });
    };
    EXPECT_EQ(clickGadget(0), CONFLICT_REPLACE);
    EXPECT_EQ(clickGadget(1), CONFLICT_SKIP);
    EXPECT_EQ(clickGadget(2), CONFLICT_KEEP_BOTH);

    bool disabled = false;
    EXPECT_EQ(Asked([&] { return CCP_FileExistsReq(&entry, "data:Fix/report.txt"); },
                    [&](QWidget* window) {
                        QLineEdit* field = window->findChild<QLineEdit*>();
                        // This runs on two ticks. The first finds the field enabled and clicks the
                        // box; the next finds it disabled, notes that and closes the window.
                        if (!field->isEnabled()) {
                            disabled = true;
                            return window->close(), void();
                        }
                        for (QCheckBox* box : window->findChildren<QCheckBox*>())
                            if (box->text().remove('&') == "Do for all remaining conflicts") box->click();
                    }),
              CONFLICT_CANCEL);
    EXPECT_TRUE(disabled);
    EXPECT_EQ(CCP_DoForAll, 1u);
    // The choice outlasts the window, so it is cleared before the next conflict is asked about.
    CCP_DoForAll = 0;

    EXPECT_EQ(Asked([&] { return CCP_FileExistsReq(&entry, "data:Fix/report.txt"); },
                    [&](QWidget* window) {
                        QLineEdit* field = window->findChild<QLineEdit*>();
                        // Selecting everything makes the typed name replace the field's text
                        // instead of being added to it.
                        field->selectAll();
                        QTest::keyClicks(field, "other.txt");
                        QTest::keyClick(field, Qt::Key_Return);
                    }),
              CONFLICT_RENAME);
    EXPECT_STREQ(CCP_RenameAs, "other.txt");
}

// The file conflict offers the versions and the hashes of both sides; the
// window stays open for the answer.
TEST_F(ConflictWindowTest, VersionAndHashAreShownAndTheWindowStays) {
    Write(Fix("Src/report.txt"), "newer");
    Write(Fix("report.txt"), "old");
    const struct DOSNode entry = Entry("report.txt", false, ET_FILE);
    doubles::Reset();
    // step counts the presses made. At 0 the version button is pressed; at 1 the tick waits for
    // one call, notes which it was and presses the hash button; at 2 it waits for the second call
    // and presses Cancel.
    int step = 0;
    std::string calledFirst;
    EXPECT_EQ(Asked([&] { return CCP_FileExistsReq(&entry, "data:Fix/report.txt"); },
                    [&](QWidget* window) {
                        const int calls = doubles::CallCount("GetVersionCCP") + doubles::CallCount("GetHashCCP");
                        // From step 3 on there is no more waiting: Cancel is simply pressed again
                        // should the window still be up.
                        if (step < 3 && calls < step) return;  // the last press not taken yet
                        // Noted between the two presses, since the totals at the end could not
                        // show that each button made its own call.
                        if (step == 1)
                            calledFirst = std::to_string(doubles::CallCount("GetVersionCCP")) + " version, " +
                                          std::to_string(doubles::CallCount("GetHashCCP")) + " hash";
                        const char* const order[] = {"Get version", "Get hash", "Cancel"};
                        QAbstractButton* b = Button(window, order[std::min(step++, 2)]);
                        if (b) b->click();
                        else window->close();
                    }),
              CONFLICT_CANCEL);
    EXPECT_EQ(calledFirst, "1 version, 0 hash");
    EXPECT_EQ(doubles::CallCount("GetVersionCCP"), 1);
    EXPECT_EQ(doubles::CallCount("GetHashCCP"), 1);
}

// A pasted link meeting its name shows the date its record carries: nothing
// of the walk fills a link's texts again.
TEST_F(ConflictWindowTest, APastedLinkShowsItsDateInTheConflict) {
    Write(Fix("Src/target"), "t");
    // The link's target is relative, so it leads to the file beside it in Src.
    ASSERT_EQ(::symlink("target", Fix("Src/link").c_str()), 0);
    Write(Fix("link"), "old");
    ASSERT_TRUE(Scan("data:Fix/Src"));
    std::strcpy(CurrentPath, "data:Fix/Src");
    SelectRows({"link"});
    CCP_Copy(TRUE, FALSE);
    // The copy's record is read back only to learn its date text. The list is emptied again
    // afterwards, so that the paste does not start with this record in it.
    ASSERT_EQ(CCP_ReadWholeClipboard(), 0);
    auto* record = static_cast<struct ClipboardNode*>(Vek_FirstGenericListNode(ClipboardList));
    ASSERT_NE(record, nullptr);
    // Copied into a string, because the record goes when the list is emptied.
    const std::string recorded = record->cl_DateText;
    CCP_EmptyClipboardList();
    // Without this, an empty date in the record and an empty line in the window would pass as
    // equal.
    ASSERT_FALSE(recorded.empty());

    ASSERT_TRUE(Scan("data:Fix"));
    std::strcpy(CurrentPath, "data:Fix");
    // The comma drops whatever CCP_Paste gives and returns 0, so seen.answer says nothing here and
    // is not checked.
    Seen seen = Shown([] { return CCP_Paste(), 0; });
    ASSERT_EQ(seen.texts[6].size(), 3u);
    // The comparison is with the first 24 characters of the record's date text at most.
    EXPECT_EQ(seen.texts[6][1].value, recorded.substr(0, 24));
    EXPECT_EQ(Read(Fix("link")), "old");
}

}  // namespace
