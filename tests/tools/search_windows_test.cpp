// The advanced search and the duplicate finder as the user meets them: each
// requester opens on the shown drawer, OK searches a small tree and lists
// the hits, Esc searches nothing, invalid input is refused with its message,
// Cancel in a progress window stops the walk, and a drawer picked from the
// result list is shown.
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QMouseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "browse/bookmark_records.h"
#include "browse/browse_services.h"
#include "browse/content_events.h"
#include "browse/cursors.h"
#include "doubles/doubles.h"
#include "fileops/others/others_fixture.h"
#include "fileops/progress_window.h"
#include "listing/current_records.h"
#include "listing/lookup.h"
#include "listing/selection.h"
#include "platform/dos/commands.h"
#include "platform/gadgets/listbrowser.h"
#include "listing/records.h"
#include "platform/intuition/qtbridge.h"
#include "platform/intuition/scripted.h"
#include "platform/intuition/windowclass.h"
#include "prefs/prefs_record.h"
#include "support/bounded_copy.h"
#include "tools/advanced_search.h"
#include "tools/duplicate_finder.h"
#include "tools/search_criteria.h"
#include "tools/search_locations.h"
#include "tools/search_progress_window.h"
#include "tools/tools_services.h"
#include "window/window_services.h"

namespace {

constexpr int kManyFiles = 300;

class SearchWindows : public ShownDrawerTest {
protected:
    void SetUp() override {
        ShownDrawerTest::SetUp();
        Write(Fix("Tree/Report.txt"), "quarterly numbers");
        Write(Fix("Tree/notes.doc"), "same words");
        Write(Fix("Tree/Sub/a.txt"), "same words");
        Write(Fix("Tree/Sub/icon.info"), "same words");
        Prefs->SearchResultsNewTab = 0;
        Prefs->DuplicateFileResultsNewTab = 0;
        Prefs->DuplicateFileHashType = 3;
        ShowTree();
    }
    void TearDown() override {
        intuition::EnableScriptedAnswers(true);
        SearchProgressWindowClose();
        LBLocation = LBL_CONTENT;
        ShownDrawerTest::TearDown();
    }
    void ShowTree() {
        ASSERT_TRUE(Scan("data:Fix/Tree"));
        LBLocation = LBL_CONTENT;
        BoundedCopy(CurrentPath, "data:Fix/Tree", sizeof CurrentPath);
    }
    // "name:entry type" (search) or "name:group flag" (duplicates), sorted.
    static std::vector<std::string> Results() {
        std::vector<std::string> out;
        for (auto* n = ContentList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ) {
            const auto* r = reinterpret_cast<const struct ContentNode*>(n);
            const ULONG detail = LBLocation == LBL_DUPLICATES ? r->cn_GroupShade : r->cn_EntryType;
            out.push_back(std::string(r->cn_Name) + ":" + std::to_string(detail));
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    static struct ContentNode* Result(const std::string& name) {
        for (auto* n = ContentList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ) {
            auto* r = reinterpret_cast<struct ContentNode*>(n);
            if (name == r->cn_Name) return r;
        }
        return nullptr;
    }
    void MakeManyFiles() {
        for (int i = 0; i < kManyFiles; ++i) Write(Fix("Many/f" + std::to_string(i)), "x");
    }

    // Runs the requester of run in a real window: act gets its widget once
    // it is shown (a picture of it goes to ORVANE_SHOT when set).
    static void WithShownWindow(const std::function<void(QWidget*)>& act, const std::function<void()>& run) {
        intuition::EnableScriptedAnswers(false);
        intuition::EnsureGui();
        bool acted = false;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        std::function<void()> poll = [&] {
            QWidget* shown = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible()) shown = w;
            if (!shown && std::chrono::steady_clock::now() < deadline) return QTimer::singleShot(10, poll);
            if (!shown) return;
            if (const char* shot = std::getenv("ORVANE_SHOT")) shown->grab().save(shot);
            act(shown);
            acted = true;
        };
        QTimer::singleShot(0, poll);
        run();
        intuition::EnableScriptedAnswers(true);
        EXPECT_TRUE(acted);
    }
    static void Press(QWidget* w, Qt::Key key, const char* text) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString::fromLatin1(text));
        QCoreApplication::sendEvent(w, &press);
    }
    // The window's text fields in the order they are shown.
    static std::vector<QLineEdit*> Fields(QWidget* w) {
        std::vector<QLineEdit*> out;
        for (QLineEdit* e : w->findChildren<QLineEdit*>()) out.push_back(e);
        return out;
    }
};

TEST_F(SearchWindows, AdvancedSearchListsThePatternsHitsAndAPickedDrawerIsShown) {
    const std::string listedDate = Record("Report.txt")->cn_DateText;
    std::string searchIn;
    WithShownWindow(
        [&](QWidget* w) {
            const std::vector<QLineEdit*> fields = Fields(w);
            ASSERT_GE(fields.size(), 3u);
            searchIn = fields[0]->text().toStdString();
            fields[1]->setText("(#?.txt|Sub)");
            Press(w, Qt::Key_Return, "\r");
        },
        [] { AdvancedSearch(); });
    EXPECT_EQ(searchIn, "data:Fix/Tree");
    EXPECT_EQ(LBLocation, LBL_SEARCH);
    EXPECT_EQ(Results(), (std::vector<std::string>{"Report.txt:1", "Sub:0", "a.txt:1"}));
    EXPECT_EQ(SearchProgressWindow, nullptr);
    EXPECT_EQ(NumberSearchCriteria, 1u);
    // A hit shows its date as the drawer's list does.
    EXPECT_FALSE(listedDate.empty());
    EXPECT_EQ(Result("Report.txt")->cn_DateText, listedDate);

    // A drawer picked from the results is shown as a drawer.
    SearchNode = Result("Sub");
    ASSERT_NE(SearchNode, nullptr);
    DoubleClickEntry(LBL_SEARCH);
    EXPECT_EQ(doubles::LastArguments()["PopulateContent2"], "Sub|data:Fix/Tree/Sub");
}

// "Exclude .info files" is ticked when the requester opens: a pattern that
// takes every name finds the icon in the tree only once the box is cleared.
TEST_F(SearchWindows, TheAdvancedSearchLeavesIconFilesOutByDefault) {
    WithShownWindow(
        [](QWidget* w) {
            const std::vector<QLineEdit*> fields = Fields(w);
            ASSERT_GE(fields.size(), 3u);
            fields[1]->setText("#?");
            Press(w, Qt::Key_Return, "\r");
        },
        [] { AdvancedSearch(); });
    EXPECT_EQ(Results(), (std::vector<std::string>{"Report.txt:1", "Sub:0", "a.txt:1", "notes.doc:1"}));
}

TEST_F(SearchWindows, EscSearchesNothing) {
    const std::function<void()> runs[] = {[] { AdvancedSearch(); }, [] { DuplicateFileFinder(); }};
    for (const auto& run : runs) {
        ShowTree();
        const LONG rows = Vek_GenericListCount(ContentList);
        WithShownWindow([](QWidget* w) { Press(w, Qt::Key_Escape, "\x1b"); }, run);
        EXPECT_EQ(LBLocation, LBL_CONTENT);
        EXPECT_EQ(Vek_GenericListCount(ContentList), rows);
    }
}

TEST_F(SearchWindows, DuplicateFinderGroupsEqualFilesByHash) {
    WithShownWindow([](QWidget* w) { Press(w, Qt::Key_Return, "\r"); }, [] { DuplicateFileFinder(); });
    EXPECT_EQ(LBLocation, LBL_DUPLICATES);
    // The icon with the same bytes is left out by default.
    EXPECT_EQ(Results(), (std::vector<std::string>{"a.txt:0", "notes.doc:0"}));
    EXPECT_EQ(DuplicateFileComparisonMode, 3u);
    EXPECT_EQ(ProgressWindow, nullptr);
}

// The checks of OK, answered by script: each message keeps the requester
// open, the next answer cancels it.
TEST_F(SearchWindows, InvalidInputIsRefusedWithItsMessage) {
    struct Case {
        const char* shown;
        std::string answer;
        const char* message;
    };
    const Case cases[] = {
        {"data:Fix/Tree", "", "No search parameters specified."},
        {"Computer", "\t#?", "No search location specified."},
    };
    for (const Case& c : cases) {
        intuition::ResetScriptedAnswers();
        intuition::EnableScriptedAnswers(true);
        BoundedCopy(CurrentPath, c.shown, sizeof CurrentPath);
        Answer(1, c.answer);
        Answer(1);  // the message
        intuition::QueueScriptedAnswer(intuition::ScriptedAnswer{0, "", true});
        SetAdvancedSearchDefaults();
        EXPECT_EQ(AdvancedSearchReq(), 0) << c.message;
        const auto requests = intuition::RecordedRequests();
        ASSERT_EQ(requests.size(), 3u) << c.message;
        EXPECT_NE(requests[1].body.find(c.message), std::string::npos) << requests[1].body;
    }
    // A typed drawer ending in "/" is searched without it.
    intuition::ResetScriptedAnswers();
    intuition::EnableScriptedAnswers(true);
    Answer(1, "data:Fix/Tree/\t#?");
    SetAdvancedSearchDefaults();
    EXPECT_EQ(AdvancedSearchReq(), 1);
    ASSERT_EQ(SearchLocationPaths(), std::vector<std::string>{"data:Fix/Tree"});
}

// Duplicates share their bytes and often their names: the row the user
// clicks and then double-clicks is the file that is run, not another of its
// group, and a click on another row moves the choice with it.
TEST_F(SearchWindows, APickedDuplicateIsTheFileActedOn) {
    Write(Fix("Tree/Other/a.txt"), "same words");
    const std::string record = Fix("wbrun-record");
    Write(Fix("wbrun"), "#!/bin/sh\nprintf '%s\\0' \"$@\" >> '" + record + "'\n");
    ::chmod(Fix("wbrun").c_str(), 0755);
    dos::AddHostCommand({{"WBRun"}, Fix("wbrun")});
    WithShownWindow([](QWidget* w) { Press(w, Qt::Key_Return, "\r"); }, [] { DuplicateFileFinder(); });
    ASSERT_EQ(LBLocation, LBL_DUPLICATES);
    ASSERT_EQ(Results(), (std::vector<std::string>{"a.txt:0", "a.txt:0", "notes.doc:0"}));

    auto pick = [](const std::string& path, LONG event) {
        struct ContentNode* wanted = nullptr;
        for (auto* n = ContentList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ)
            if (path == ContentPath(reinterpret_cast<struct ContentNode*>(n))) wanted = reinterpret_cast<struct ContentNode*>(n);
        ASSERT_NE(wanted, nullptr) << path;
        exec::Node* row = FindListNodeByRecord(wanted, lblist2);
        ASSERT_NE(row, nullptr) << path;
        gadgets::ListBrowserClearAll(lblist2);
        gadgets::SetListBrowserNodeAttrs(row, gadgets::LBNA_Selected, TRUE, utility::TAG_END);
        intuition::SetAttrs(Objects[OID_CONTENT], gadgets::LISTBROWSER_SelectedNode, IPTR(row), utility::TAG_END);
        ForceRelEvent = event;
        HandleContentListBrowser("");
        EXPECT_EQ(DuplicateFileNode, wanted) << path;
    };
    // The runs WBRun was started with, waited for up to a deadline.
    auto started = [&](size_t expected) {
        std::vector<std::string> runs;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        do {
            runs.clear();
            std::ifstream in(record, std::ios::binary);
            for (std::string run; std::getline(in, run, '\0');) runs.push_back(run);
            if (runs.size() >= expected) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        } while (std::chrono::steady_clock::now() < deadline);
        return runs;
    };
    pick("data:Fix/Tree/Other/a.txt", gadgets::LBRE_NORMAL);
    pick("data:Fix/Tree/Other/a.txt", gadgets::LBRE_DOUBLECLICK);
    EXPECT_EQ(started(1), std::vector<std::string>{Fix("Tree/Other/a.txt")});
    // The other file of that name, chosen after it, is the one run next.
    pick("data:Fix/Tree/Sub/a.txt", gadgets::LBRE_NORMAL);
    EXPECT_EQ(NumConSel, 1);
    pick("data:Fix/Tree/Sub/a.txt", gadgets::LBRE_DOUBLECLICK);
    EXPECT_EQ(started(2), (std::vector<std::string>{Fix("Tree/Other/a.txt"), Fix("Tree/Sub/a.txt")}));
}

TEST_F(SearchWindows, CancelInTheSearchProgressWindowStopsTheWalk) {
    MakeManyFiles();
    FreeContentList(TRUE);
    SetQuickSearchCriteria("#?");
    ItemsSearched = 0;
    SearchProgDone = 0;
    TotalBytes = 0;
    ASSERT_EQ(SearchProgressWindowReq("Items searched:", "Items found:", FALSE), 1);
    SearchProgressWindowLevel(1, 12345);
    if (const char* shot = std::getenv("ORVANE_SHOT")) intuition::WindowWidget(SearchProgressWindow)->grab().save(shot);
    intuition::QueueScriptedWindowAnswer(SearchProgressWindow, intuition::ScriptedAnswer{4, "", false});
    EXPECT_TRUE(DoSearch("data:Fix/Many", &ItemsSearched));
    EXPECT_EQ(SearchProgDone, 1);
    EXPECT_LT(ItemsSearched, ULONG(kManyFiles));
    EXPECT_LT(Vek_GenericListCount(ContentList), kManyFiles);
    // The hits found before the cancel are whole: each names its own file,
    // and the byte total counts them (one byte each).
    for (auto* n = ContentList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ) {
        const auto* r = reinterpret_cast<const struct ContentNode*>(n);
        EXPECT_EQ(std::string(ContentPath(r)), std::string("data:Fix/Many/") + r->cn_Name);
        EXPECT_EQ(r->cn_Size, 1u);
    }
    EXPECT_EQ(TotalBytes, UQUAD(Vek_GenericListCount(ContentList)));
    SearchProgressWindowClose();
    SearchProgressWindowClose();  // closing twice does nothing
    EXPECT_EQ(SearchProgressWindow, nullptr);
}

TEST_F(SearchWindows, CancelInTheFindersProgressWindowStopsTheDiscovery) {
    MakeManyFiles();
    DuplicateFileComparisonMode = 0;
    AS_Recursive = 1;
    AS_MinSizeSelected = AS_MaxSizeSelected = 0;
    ItemsSearched = 0;
    ProgDone = 0;
    ASSERT_EQ(ProgressWindowReq("", "", "", "", FALSE, FALSE), 1);
    ProgressWindowOnScreen();  // as it is by the time anyone can press Cancel
    intuition::QueueScriptedWindowAnswer(ProgressWindow, intuition::ScriptedAnswer{6, "", false});
    std::vector<DuplicateCandidate> candidates;
    EXPECT_TRUE(DuplicateDiscoverFiles("data:Fix/Many", candidates));
    EXPECT_EQ(ProgDone, 1);
    EXPECT_LT(candidates.size(), size_t(kManyFiles));
    ProgressWindowClose();
}

}  // namespace

namespace {

// Sizes and dates whose boxes are both ticked must make a range: OK with
// an upper bound below the lower one, or with both at zero, is refused with
// its message and the requester stays open; equal bounds are a range.
TEST_F(SearchWindows, RangesThatHoldNothingAreRefused) {
    struct Case {
        const char* what;
        ULONG bounds[2];
        bool dates, finder;
        const char* message;  // nullptr: accepted
    } cases[] = {
        {"sizes reversed", {10, 5}, false, false, "Invalid sizes."},
        {"sizes both zero", {0, 0}, false, false, "Invalid sizes."},
        {"sizes equal", {5, 5}, false, false, nullptr},
        {"dates reversed", {100, 50}, true, false, "Invalid dates."},
        {"dates both zero", {0, 0}, true, false, "Invalid dates."},
        {"dates equal", {50, 50}, true, false, nullptr},
        {"finder sizes reversed", {10, 5}, false, true, "Invalid sizes."},
        {"finder sizes both zero", {0, 0}, false, true, "Invalid sizes."},
        {"finder sizes equal", {5, 5}, false, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        intuition::ResetScriptedAnswers();
        intuition::EnableScriptedAnswers(true);
        SetAdvancedSearchDefaults();
        if (c.dates) {
            AS_ModAfterSelected = AS_ModBeforeSelected = 1;
            AS_ModAfter = c.bounds[0];
            AS_ModBefore = c.bounds[1];
        } else {
            AS_MinSizeSelected = AS_MaxSizeSelected = 1;
            AS_MinSize = c.bounds[0];
            AS_MaxSize = c.bounds[1];
        }
        Answer(1, c.finder ? "" : "\t#?");
        if (c.message) {
            Answer(1);  // the message
            intuition::QueueScriptedAnswer(intuition::ScriptedAnswer{0, "", true});
        }
        EXPECT_EQ(c.finder ? DuplicateFileFinderReq() : AdvancedSearchReq(), c.message ? 0 : 1);
        const auto requests = intuition::RecordedRequests();
        ASSERT_EQ(requests.size(), c.message ? 3u : 1u);
        if (c.message) {
            EXPECT_NE(requests[1].body.find(c.message), std::string::npos) << requests[1].body;
        }
    }
}

void Click(QWidget* w, QPoint at) {
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &e);
    }
}

// A ticked bookmark, favorite or volume in the locations tree is searched
// with the shown drawer, the drawer alone when its box is cleared.
TEST_F(SearchWindows, TickedLocationsAreSearchedWithTheTypedDrawer) {
    Write(Fix("Elsewhere/Far.txt"), "x");
    Write(Fix("Third/Near.txt"), "x");
    GenericList* kept[] = {MasterBookmarksList, MasterFavoritesList};
    MasterBookmarksList = Vek_CreateGenericList();
    MasterFavoritesList = Vek_CreateGenericList();
    auto* b = static_cast<struct BookmarksNode*>(Vek_CreateGenericListNode(sizeof(struct BookmarksNode), ""));
    BoundedCopy(b->bn_Name, "Far away", sizeof b->bn_Name);
    BoundedCopy(b->bn_Path, "data:Fix/Elsewhere", sizeof b->bn_Path);
    Vek_AddGenericListNode(MasterBookmarksList, b, GL_ADD_TAIL);
    auto* f = static_cast<struct FavoritesNode*>(Vek_CreateGenericListNode(sizeof(struct FavoritesNode), ""));
    BoundedCopy(f->fn_Name, "Close by", sizeof f->fn_Name);
    BoundedCopy(f->fn_Path, "data:Fix/Third", sizeof f->fn_Path);
    Vek_AddGenericListNode(MasterFavoritesList, f, GL_ADD_TAIL);

    struct Case {
        std::vector<QString> ticked;
        bool searchIn;
        std::vector<std::string> paths;
    } cases[] = {
        {{"Far away"}, true, {"data:Fix/Tree", "data:Fix/Elsewhere"}},
        {{"Far away", "Close by"}, false, {"data:Fix/Elsewhere", "data:Fix/Third"}},
        {{}, true, {"data:Fix/Tree"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.paths.back());
        ShowTree();
        WithShownWindow(
            [&](QWidget* w) {
                for (QAbstractItemView* view : w->findChildren<QAbstractItemView*>()) {
                    QAbstractItemModel* m = view->model();
                    for (int row = 0; m && row < m->rowCount(); ++row) {
                        const QModelIndex at = m->index(row, 0);
                        if (std::find(c.ticked.begin(), c.ticked.end(), at.data().toString()) == c.ticked.end())
                            continue;
                        view->scrollTo(at);
                        const QPoint p = view->visualRect(at).topLeft() + QPoint(6, 6);
                        Click(view->viewport(), p);
                    }
                }
                for (QCheckBox* box : w->findChildren<QCheckBox*>())
                    if (!c.searchIn && box->isChecked() && box->text().contains("Search in")) box->click();
                Fields(w)[1]->setText("#?.txt");
                Press(w, Qt::Key_Return, "\r");
            },
            [] { AdvancedSearch(); });
        EXPECT_EQ(SearchLocationPaths(), c.paths);
    }
    Vek_DeleteGenericList(MasterBookmarksList);
    Vek_DeleteGenericList(MasterFavoritesList);
    MasterBookmarksList = kept[0];
    MasterFavoritesList = kept[1];
}


// Cancel while big files are hashed ends the reading, and the hashing says
// it was cancelled.
TEST_F(SearchWindows, CancelWhileHashingEndsItAndSaysSo) {
    for (const char* name : {"Big/a", "Big/b"}) {
        Write(Fix(name), "");
        std::filesystem::resize_file(Fix(name), 1ULL << 30);  // sparse: no disk taken, still read
    }
    DuplicateFileComparisonMode = 3;
    AS_Recursive = 1;
    AS_MinSizeSelected = AS_MaxSizeSelected = 0;
    ProgDone = 0;
    std::vector<DuplicateCandidate> candidates;
    ASSERT_TRUE(DuplicateDiscoverFiles("data:Fix/Big", candidates));
    ASSERT_EQ(candidates.size(), 2u);
    ASSERT_EQ(ProgressWindowReq("", "", "", "", FALSE, FALSE), 1);
    ProgressWindowOnScreen();
    intuition::QueueScriptedWindowAnswer(ProgressWindow, intuition::ScriptedAnswer{6, "", false});
    EXPECT_FALSE(HashDuplicateCandidates(candidates));
    EXPECT_EQ(ProgDone, 1);
    ProgressWindowClose();
}

}  // namespace

#include "fileops/date_text.h"
#include "platform/dos/dates.h"
#include "platform/intuition/hostwindow.h"
#include "platform/utility/date.h"

namespace {

// A date picked with the button beside "Modified after" or "Modified
// before" is shown in its field and is the bound the search then keeps to.
TEST_F(SearchWindows, ADatePickedInTheDateBrowserIsTheSearchesBound) {
    utility::ClockData moment{};
    moment.mday = 5, moment.month = 3, moment.year = 2009, moment.hour = 7, moment.min = 4, moment.sec = 9;
    const ULONG picked = utility::CheckDate(&moment);
    for (const auto& [name, date] : {std::pair{"Tree/Report.txt", picked - 60}, std::pair{"Tree/Sub/a.txt", picked + 60}}) {
        struct dos::DateStamp stamp {};
        ASSERT_TRUE(dos::SetFileDate(("data:Fix/" + std::string(name)).c_str(), dos::SecondsToDateStamp(date, &stamp)));
    }
    constexpr LONG kOk = 27, kDateBrowserOk = 12;
    const struct {
        LONG pick;
        const char* box;
        const ULONG* bound;
        std::string hit;
    } cases[] = {{19, "Modified after", &AS_ModAfter, "a.txt:1"}, {22, "Modified before", &AS_ModBefore, "Report.txt:1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        ShowTree();
        QStringList shownTexts;
        std::function<void()> finish;  // once the pick is answered: the bound ticked, OK pressed
        WithShownWindow(
            [&](QWidget* w) {
                auto* host = dynamic_cast<intuition::detail::HostWindow*>(w);
                ASSERT_NE(host, nullptr);
                intuition::ResetScriptedAnswers();
                intuition::EnableScriptedAnswers(true);  // the date browser alone answers by script
                Answer(kDateBrowserOk, "6=5.3.2009;7=7;9=4;11=9");
                intuition::QueueScriptedWindowAnswer(host->record(), {c.pick, "", false});
                const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
                finish = [&, w, host, deadline] {
                    if (intuition::RecordedRequests().empty() && std::chrono::steady_clock::now() < deadline)
                        return QTimer::singleShot(10, finish);
                    for (QLineEdit* e : Fields(w)) shownTexts << e->text();
                    for (QCheckBox* box : w->findChildren<QCheckBox*>())
                        if (box->text().contains(c.box) && !box->isChecked()) box->click();
                    Fields(w)[1]->setText("#?.txt");
                    intuition::QueueScriptedWindowAnswer(host->record(), {kOk, "", false});
                };
                QTimer::singleShot(0, finish);
            },
            [] { AdvancedSearch(); });
        EXPECT_EQ(shownTexts.count(QString::fromStdString(FormatDateText(DateStampOfSeconds(picked), DateFormatInUse()))),
                  1)
            << shownTexts.join(" | ").toStdString();
        EXPECT_EQ(*c.bound, picked);
        EXPECT_EQ(Results(), std::vector<std::string>{c.hit});
    }
}

}  // namespace

#include <QComboBox>

#include "listing/file_types.h"

namespace {

// The group picked in the "Datatype" chooser is the one the search keeps to.
TEST_F(SearchWindows, TheFileTypePickedInTheRequesterIsTheOneFound) {
    Write(Fix("Tree/Sub/sig.png"), std::string("\x89PNG\r\n\x1a\n", 8) + std::string(32, '\0'));
    const LONG determine = Prefs->DetermineDatatype;
    Prefs->DetermineDatatype = 0;
    constexpr int kPicture = DTG_PICTURE;  // the chooser lists the groups in their order
    bool chosen = false;
    WithShownWindow(
        [&](QWidget* w) {
            for (QComboBox* c : w->findChildren<QComboBox*>()) {
                if (c->count() <= kPicture || c->itemText(kPicture) != "Picture") continue;
                c->setCurrentIndex(kPicture);
                Q_EMIT c->activated(kPicture);
                chosen = true;
            }
            for (QCheckBox* box : w->findChildren<QCheckBox*>())
                if (box->text().contains("Datatype") && !box->isChecked()) box->click();
            Press(w, Qt::Key_Return, "\r");
        },
        [] { AdvancedSearch(); });
    Prefs->DetermineDatatype = determine;
    EXPECT_TRUE(chosen);
    EXPECT_EQ(Results(), std::vector<std::string>{"sig.png:1"});
}

}  // namespace

namespace {

// What the finder compares is what its window shows when OK is pressed: the
// mode picked, icons kept in once the box is cleared, and the tree or only
// its top drawer.
TEST_F(SearchWindows, TheFindersChoicesInItsWindowDecideWhatIsCompared) {
    Write(Fix("Tree/Sub/notes.doc"), "other words");
    struct Case {
        const char* what;
        int mode;             // the chooser's line; -1 leaves the hash
        const char* cleared;  // the box cleared, or nullptr
        std::vector<std::string> names;
    } cases[] = {
        {"icons kept", -1, "Exclude .info files", {"a.txt", "icon.info", "notes.doc"}},
        {"by name", 0, nullptr, {"notes.doc", "notes.doc"}},
        {"top drawer only", -1, "Recursively descend drawers", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShowTree();
        bool picked = c.mode < 0;
        WithShownWindow(
            [&](QWidget* w) {
                for (QComboBox* box : w->findChildren<QComboBox*>()) {
                    if (c.mode < 0 || box->count() != 4 || box->itemText(0) != "Filename") continue;
                    box->setCurrentIndex(c.mode);
                    Q_EMIT box->activated(c.mode);
                    picked = true;
                }
                for (QCheckBox* box : w->findChildren<QCheckBox*>())
                    if (c.cleared && box->text() == c.cleared && box->isChecked()) box->click();
                Press(w, Qt::Key_Return, "\r");
            },
            [] { DuplicateFileFinder(); });
        EXPECT_TRUE(picked);
        EXPECT_EQ(LBLocation, LBL_DUPLICATES);
        std::vector<std::string> names;
        for (auto* n = ContentList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ)
            names.emplace_back(reinterpret_cast<const struct ContentNode*>(n)->cn_Name);
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, c.names);
    }
}

}  // namespace

#include "support/catalog.h"
#include "support/infodata_class.h"
#include "support/infodata_class_internal.h"

namespace {

// The search's progress window shows the entries searched on its first line
// and the hits on its second, each under its label, and its Cancel is
// disabled when asked.
TEST_F(SearchWindows, TheProgressWindowCountsEachNumberOnItsOwnLine) {
    for (const BOOL cancelDisabled : {FALSE, TRUE}) {
        SCOPED_TRACE(cancelDisabled);
        ASSERT_EQ(SearchProgressWindowReq("Searched:", "Found:", cancelDisabled), 1);
        ASSERT_NE(SearchProgressWindow, nullptr);
        SearchProgressWindowLevel(1, 1234);
        SearchProgressWindowLevel(2, 5);
        std::vector<std::string> lines;
        for (auto* l = infodata::FirstLine(infodata::DataOf(InfoDataClass, SearchProgressObjects[3])); l;
             l = infodata::NextLine(l))
            lines.push_back(std::string(l->label ? l->label : "") + " " + (l->value ? l->value : ""));
        char searched[32];
        Vek_LocalizeNumber(searched, 1234);
        EXPECT_EQ(lines, (std::vector<std::string>{std::string("Searched: ") + searched, "Found: 5"}));
        IPTR disabled = 0;
        intuition::GetAttr(intuition::GA_Disabled, SearchProgressObjects[4], &disabled);
        EXPECT_EQ(disabled != 0, cancelDisabled != 0);
        SearchProgressWindowClose();
        EXPECT_EQ(SearchProgressWindow, nullptr);
    }
}

}  // namespace

#include <QAbstractButton>

#include "app/app_services.h"
#include "platform/asl/asl.h"

namespace {

// The drawer button beside "Search in" puts the drawer picked in the file
// requester into the field, and that drawer is the one searched.
TEST_F(SearchWindows, ADrawerPickedForSearchInIsTheOneSearched) {
    Write(Fix("Elsewhere/Far.txt"), "x");
    FileReq = asl::AllocAslRequestTags(asl::ASL_FileRequest, utility::TAG_END);
    ASSERT_NE(FileReq, nullptr);
    bool picked = false;
    WithShownWindow(
        [&](QWidget* w) {
            std::vector<QLineEdit*> fields = Fields(w);
            ASSERT_GE(fields.size(), 3u);
            QAbstractButton* pick = nullptr;
            for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
                if (!pick && b->isEnabled() && b->text().isEmpty() && !qobject_cast<QCheckBox*>(b)) pick = b;
            ASSERT_NE(pick, nullptr);
            intuition::EnableScriptedAnswers(true);
            intuition::QueueScriptedAnswer(intuition::ScriptedAnswer{1, "data:Fix/Elsewhere"});
            pick->click();
            auto* wait = new QTimer(w);
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            QObject::connect(wait, &QTimer::timeout, [&, w, wait, fields, deadline] {
                const bool shown = fields[0]->text() == "data:Fix/Elsewhere";
                if (!shown && std::chrono::steady_clock::now() < deadline) return;
                wait->stop();
                picked = shown;
                fields[1]->setText("#?.txt");
                Press(w, Qt::Key_Return, "\r");
            });
            wait->start(10);
        },
        [] { AdvancedSearch(); });
    asl::FreeAslRequest(FileReq);
    FileReq = nullptr;
    EXPECT_TRUE(picked);
    EXPECT_EQ(SearchLocationPaths(), std::vector<std::string>{"data:Fix/Elsewhere"});
    EXPECT_EQ(Results(), std::vector<std::string>{"Far.txt:1"});
}

}  // namespace

namespace {

// The requester opens with the criteria it was given: fields an answer
// leaves as they are keep the pattern and the text they showed.
TEST_F(SearchWindows, FieldsLeftAsTheyAreKeepThePatternAndTheText) {
    struct Case {
        std::string answer;
        const char* pattern;
        const char* text;
    } cases[] = {
        {"\t\tnumbers", "#?.txt", "numbers"},
        {"\t#?", "#?", "quarterly"},
        {"data:Fix/Tree", "#?.txt", "quarterly"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        intuition::ResetScriptedAnswers();
        intuition::EnableScriptedAnswers(true);
        SetAdvancedSearchDefaults();
        BoundedCopy(AS_FilenamePattern, "#?.txt", sizeof AS_FilenamePattern);
        BoundedCopy(AS_SearchFor, "quarterly", sizeof AS_SearchFor);
        Answer(1, c.answer);
        EXPECT_EQ(AdvancedSearchReq(), 1);
        EXPECT_STREQ(AS_FilenamePattern, c.pattern);
        EXPECT_STREQ(AS_SearchFor, c.text);
    }
}

}  // namespace
