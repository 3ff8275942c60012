// A new user's walk through the menus on a real X server: every item of the
// menu strip, picked once through the accessibility bus as a screen reader
// does, and every item of the file list's context menus, picked with the
// keys, in a drawer with an entry selected. Whatever an item opens is answered by script (nothing queued: every
// requester is cancelled). After each pick the copy must still answer a
// script, and no requester may say the function is not there. The items are
// read from the menus the program shows, so new ones are walked as they come.
#include <algorithm>
#include <array>
#include <cstdio>
#include <set>

#include <QImage>
#include <QRegularExpression>

#include "common/private_session_bus.h"
#include "common/screenshot_folder.h"
#include "e2e/desktop/x_desktop.h"
#include "e2e/menu_walk/accessible_menus.h"
#include "e2e/program_session.h"
#include "online/loopback_http_server.h"

namespace e2e {
namespace {

constexpr char kNotAvailable[] = "not available";

// A list the program shows in place of a drawer, by the name a script
// changes to, and the command that gives it an entry when it has none.
// A list reached only through the menu strip names the item's labels; the
// search's results are reached by a name typed into the quick search field,
// an archive's list by opening the archive of the walk's drawer in a tab,
// the duplicates by a command whose window takes the scripted answer (a
// copy of its own for each pick, as the answers are read at the start).
struct ListKind {
    const char* path;
    const char* add = nullptr;
    std::array<const char*, 3> strip{};
    const char* typed = nullptr;
    const char* opened = nullptr;
    const char* command = nullptr;
    const char* answer = nullptr;
    bool copyFirst = false;  // a file on the clipboard: only "Paste to" is there to pick
};

// The repositories' recent indexes as their servers give them.
constexpr char kAminetRecent[] =
    "header\n1700000000@biz/dbase@Base.lha@12345@@@@A database\n1700000003@util/arc@lha.lha@3@@@@Archiver\n";
constexpr char kOS4DepotRecent[] =
    "h1\nh2\nh3\nh4\ngame/puzzle Foo.LHA 2048 20190102-13.45 1.2  A puzzle game\n"
    "util/misc Bar.zip 10 20200304-05.06 0.1\n";

class MenuWalk : public ProgramSession {
  protected:
    void SetUp() override {
        ProgramSession::SetUp();
        ASSERT_TRUE(desktop_.Connected()) << "needs an X server (run under xvfb-run)";
        // Every outside service points at a closed port here: nothing
        // leaves the machine.
        for (const char* v : {"ORVANE_UPDATE_HOST", "ORVANE_PROBE_HOST"}) ::setenv(v, "127.0.0.1:9", 1);
        // What an item hands to the desktop's opener starts no application
        // of the host (the host's opener is a script of many processes).
        ::setenv("ORVANE_OPENER", "/bin/true", 1);
        // The repositories are served here, their recent indexes only.
        ASSERT_NE(repositories_.Port(), 0) << "the loopback HTTP server did not start";
        repositories_.Answer("/info/adt/ADT_RECENT_7", std::string("HTTP/1.0 200 OK\r\n\r\n") + kAminetRecent);
        repositories_.Answer("/share/RECENT.readme", std::string("HTTP/1.0 200 OK\r\n\r\n") + kOS4DepotRecent);
        for (const char* v : {"ORVANE_AMINET_HOST", "ORVANE_OS4DEPOT_HOST"}) ::setenv(v, repositories_.HostPort().c_str(), 1);
        const std::string walk = home_ + "/Walk";
        std::filesystem::create_directories(walk + "/Docs");
        for (const char* name : {"a.txt", "b.txt", "notes.doc"}) std::ofstream(walk + "/" + name) << name << "\n";
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // The sites' list walks one site, on a closed port of this machine.
        if (test.starts_with("FTPSites")) {
            // name, host, user, port, time-out, anonymous, password, remote drawer
            WritePreferences("<key>FTPSites</key><array><array><string>Closed</string><string>127.0.0.1</string>"
                             "<string>guest</string><integer>9</integer><integer>5</integer><integer>1</integer>"
                             "<string></string><string></string></array></array>");
        }
        if (test.starts_with("Duplicates")) std::ofstream(walk + "/Docs/a.txt") << "a.txt\n";
        if (test.starts_with("Archive")) {
            if (std::system("command -v bsdtar >/dev/null 2>&1") != 0) GTEST_SKIP() << "bsdtar is not installed";
            orv_test::RunningProgram zip("/usr/bin/env", {"bsdtar", "-a", "-cf", walk + "/t.zip", "-C", walk, "a.txt", "Docs"});
            zip.ReadAll();
            ASSERT_EQ(zip.Wait(), 0) << "bsdtar made no archive";
        }
        ASSERT_TRUE(menus_.Connect()) << "no accessibility bus";
    }

    pid_t Pid() { return copies_.back()->Pid(); }

    // A running copy showing the walk's drawer with one file selected, its
    // only window and tab; a copy that ended cleanly is started again.
    // A copy the last look after a pick left ready (readyCopy_ its pid) is
    // not set up again.
    void ReadyToPick() {
        const bool readyAlready = !copies_.empty() && copies_.back()->TryWait() == -2 && readyCopy_ == Pid();
        readyCopy_ = 0;
        if (readyAlready) return;
        if (copies_.empty() || copies_.back()->TryWait() != -2) StartCopyAs("ORVANE.1");
        const Lines ready = Ask("ORVANE.1", kReady);
        ASSERT_EQ(ready.back(), "0 <Home:Walk>") << "the window is no longer usable";
    }
    static inline const Lines kReady = {"UNICONIFY",  "CLOSEALLBUTTHISWINDOW", "CLOSEALLBUTTHISTAB",
                                        "CHANGEPATH PATH=Home:Walk", "SELECTNONE", "SELECTFILE NAME=a.txt",
                                        "GETCURRENTPATH"};

    // The copy's windows now shown (its menus and requesters included).
    std::set<xcb_window_t> Shown() {
        const std::vector<xcb_window_t> shown = desktop_.ShownWindowsOf(Pid());
        return {shown.begin(), shown.end()};
    }

    // Waits until the copy answers a script again (VERSION answers even
    // with the window iconified), or has ended cleanly; a copy that ended
    // by a fault or stopped answering fails. A window the pick opened with
    // an input loop of its own keeps the copy from answering: it is closed
    // as a user closes it, which cancels it. Such a window comes over the
    // copy's window; once that one went, a new window is the copy's window
    // rebuilt (the preferences closed do that), which a loaded machine
    // shows before the copy answers: it is left open.
    // readyAfter: the look that finds the copy answering also makes it
    // ready for the next pick, as ReadyToPick does (a script run is a
    // process start saved).
    ::testing::AssertionResult Answers(const std::string& item, const std::set<xcb_window_t>& before,
                                       bool readyAfter = false) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        std::set<xcb_window_t> closed;
        while (std::chrono::steady_clock::now() < deadline) {
            const int status = copies_.back()->TryWait();
            if (status == 0) return ::testing::AssertionSuccess();  // a quit
            if (status != -2) return ::testing::AssertionFailure() << item << ": the copy ended with " << status;
            Lines look = {"VERSION"};
            if (readyAfter) look.insert(look.end(), kReady.begin(), kReady.end());
            rxTimeoutMs_ = 3000;
            const Lines answer = Ask("ORVANE.1", look, true);
            rxTimeoutMs_ = 30000;
            if (answer.front().rfind("0 <", 0) == 0) {
                if (answer.size() == look.size() && answer.back() == "0 <Home:Walk>") readyCopy_ = Pid();
                return ::testing::AssertionSuccess();
            }
            // Looked at before the copy's window: a rebuilt one is shown only after that one went.
            const std::set<xcb_window_t> shown = Shown();
            if (!AnyShown(before)) continue;
            for (xcb_window_t w : shown) {
                if (!before.count(w) && closed.insert(w).second) {
                    std::printf("closed a window it opened\n");
                    desktop_.RequestClose(w);
                }
            }
        }
        return ::testing::AssertionFailure() << item << ": the copy no longer answers";
    }

    bool AnyShown(const std::set<xcb_window_t>& windows) {
        return std::any_of(windows.begin(), windows.end(), [&](xcb_window_t w) { return desktop_.Shown(w); });
    }

    // Whether a requester shown since the log had that length says the
    // function is not there.
    bool SaidNotAvailable(size_t logBefore) { return Log().find(kNotAvailable, logBefore) != std::string::npos; }

    void CheckAvailability(const std::string& item, size_t logBefore) {
        EXPECT_FALSE(SaidNotAvailable(logBefore)) << item << ": " << Log().substr(logBefore);
    }

    // The item as the strip shows it now. A pick may have the menus
    // rebuilt, which they are a little later: until then the item is looked
    // for again (a list entry may also have gone with the state).
    std::optional<MenuItemRef> StripItem(const QStringList& labels) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        do {
            if (std::optional<MenuItemRef> item = menus_.StripItem(Pid(), labels)) return item;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        } while (std::chrono::steady_clock::now() < deadline);
        return std::nullopt;
    }

    // Picks the enabled leaf items of the strip's menus with these titles,
    // each in the ready state; the labels of those found disabled are given.
    std::vector<std::string> WalkStrip(const QStringList& titles) {
        ReadyToPick();
        std::vector<QStringList> leaves;
        std::vector<std::string> disabled;
        for (const QString& title : titles) {
            for (const MenuItemRef& item : menus_.StripItems(Pid(), title)) {
                if (!item.submenu) leaves.push_back(item.labels);
            }
        }
        EXPECT_FALSE(leaves.empty()) << "no menu items found";
        for (const QStringList& labels : leaves) {
            const std::string name = labels.join(" > ").toStdString();
            ReadyToPick();
            if (HasFatalFailure()) break;
            const std::optional<MenuItemRef> item = StripItem(labels);
            if (!item) {
                std::printf("gone from the menu: %s\n", name.c_str());
                continue;
            }
            if (!item->enabled) {
                disabled.push_back(name);
                continue;
            }
            const size_t logBefore = Log().size();
            const std::set<xcb_window_t> before = Shown();
            std::printf("picked: %s\n", name.c_str());
            EXPECT_TRUE(menus_.Press(*item)) << name;
            EXPECT_TRUE(Answers(name, before, true));
            CheckAvailability(name, logBefore);
            if (HasFatalFailure()) break;
        }
        return disabled;
    }

    // Opens the file list's context menu by a right click into the list of
    // the window at its first size: on the first entry (the drawer Docs) or
    // on the empty ground below the four entries. Gives the menu's window,
    // drawn, or 0. (Pop-up menus are no part of the accessible tree, so
    // these are walked with the keys.)
    xcb_window_t OpenContextMenu(bool onEntry) {
        const xcb_window_t window = desktop_.WaitForShownWindow(Pid(), 60, 300);
        if (!window) return 0;
        const Box box = desktop_.BoxOf(window);
        const int x = box.x + 300, y = box.y + (onEntry ? 162 : box.height * 7 / 10);
        // A click that comes while the window is still busy with the list it
        // was just given is not taken, as for a user: who clicks again.
        for (int tries = 0; tries < 6; ++tries) {
            if (!desktop_.WaitUntilTopmostAt(window, x, y)) return 0;
            const std::set<xcb_window_t> before = Shown();
            desktop_.Click(x, y, 3);
            if (const xcb_window_t menu = WaitForNewWindow(before, 10)) return menu;
        }
        return 0;
    }

    // The copy's windows with their boxes, for a failure's message.
    std::string ShownReport() {
        std::string text;
        for (xcb_window_t w : Shown()) {
            const Box b = desktop_.BoxOf(w);
            text += " " + std::to_string(w) + " " + std::to_string(b.width) + "x" + std::to_string(b.height) + "+" +
                    std::to_string(b.x) + "+" + std::to_string(b.y);
        }
        return text;
    }

    // Waits until the copy shows a window it did not (the windows it showed
    // then may have gone meanwhile) and that window is drawn; gives it, or 0.
    xcb_window_t WaitForNewWindow(const std::set<xcb_window_t>& before, int seconds) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (std::chrono::steady_clock::now() < deadline) {
            for (xcb_window_t w : Shown()) {
                if (!before.count(w)) return desktop_.WaitUntilDrawn(w).empty() ? 0 : w;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return 0;
    }

    // How many items the highlight moves through before it comes back to
    // the first: the enabled items of the open menu. A menu of one item is
    // told by the highlight staying where it is for a while (were a slow
    // machine to draw a longer menu later still, only its first item would
    // be walked).
    int EnabledItems(xcb_window_t menu) {
        std::vector<uint8_t> last = desktop_.WaitUntilDrawn(menu);
        desktop_.Key(XDesktop::kDown);
        if (!desktop_.WaitForChange(menu, last)) return 0;
        const std::vector<uint8_t> first = desktop_.WaitUntilDrawn(menu);
        last = first;
        for (int n = 1; n < 64; ++n) {
            desktop_.Key(XDesktop::kDown);
            if (!desktop_.WaitForChange(menu, last, n == 1 ? 10 : 60)) return n;  // one item only
            last = desktop_.WaitUntilDrawn(menu);
            if (last == first) return n;
        }
        return 0;
    }

    // Presses Return on the highlighted item; on one that opens a submenu
    // again, on the submenu's first item, until a pick closes the menus.
    void Choose(xcb_window_t menu) {
        size_t shown = Shown().size();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        desktop_.Key(XDesktop::kReturn);
        while (desktop_.Shown(menu) && std::chrono::steady_clock::now() < deadline) {
            const size_t now = Shown().size();
            if (now > shown) {
                ASSERT_TRUE(desktop_.WaitForMoreWindows(Pid(), shown));
                shown = now;
                desktop_.Key(XDesktop::kReturn);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }

    // Shows the list in place of the walk's drawer, as CHANGEPATH names it,
    // with an entry at least; for the entries' menu all are selected.
    void ShowList(const ListKind& list, bool onEntry) {
        if (list.strip[0]) return ShowListOfTheStrip(list, onEntry);
        if (list.typed) return ShowSearchResults(list, onEntry);
        if (list.command) {
            if (list.copyFirst) Ask1("COPY");
            Ask1(list.command);
            return WaitForList(list, onEntry);
        }
        if (list.opened) {
            Ask("ORVANE.1", {"SELECTNONE", std::string("SELECTFILE NAME=") + list.opened, "OPENINNENWTAB"});
            return WaitForList(list, onEntry);
        }
        const std::string path = std::string("0 <") + list.path + ">";
        Lines shown = Ask("ORVANE.1", {std::string("CHANGEPATH PATH=\"") + list.path + "\"", "GETCURRENTPATH",
                                       "GETNUMENTRIES"});
        ASSERT_EQ(shown[1], path) << list.path << " was not shown";
        if (shown[2] == "0 <0>" && list.add) {
            shown = Ask("ORVANE.1", {"CHANGEPATH PATH=Home:Walk", "GETCURRENTPATH", list.add,
                                     std::string("CHANGEPATH PATH=\"") + list.path + "\"", "GETNUMENTRIES"});
        }
        ASSERT_NE(shown.back(), "0 <0>") << list.path << " has no entries";
        if (onEntry) {
            ASSERT_NE(Ask("ORVANE.1", {"SELECTALL", "GETNUMENTRIESSELECTED"}).back(), "0 <0>");
        }
    }

    // The same for a list an item of the strip shows (once it has rows).
    void ShowListOfTheStrip(const ListKind& list, bool onEntry) {
        QStringList labels;
        for (const char* label : list.strip) {
            if (label) labels << label;
        }
        const std::optional<MenuItemRef> item = StripItem(labels);
        ASSERT_TRUE(item && item->enabled) << list.path << ": no item " << labels.join(" > ").toStdString();
        ASSERT_TRUE(menus_.Press(*item)) << list.path;
        WaitForList(list, onEntry);
    }

    // The same for the results of a quick search, typed as a user types.
    void ShowSearchResults(const ListKind& list, bool onEntry) {
        const xcb_window_t window = desktop_.WaitForShownWindow(Pid(), 60, 300);
        ASSERT_NE(window, 0u);
        const Box box = desktop_.BoxOf(window);
        const int x = box.x + 530, y = box.y + 115;  // the quick search field, right of the path
        // A click that comes while the window is busy is not taken: clicked again.
        bool ready = false;
        for (int tries = 0; tries < 6 && !ready; ++tries) {
            ASSERT_TRUE(desktop_.WaitUntilTopmostAt(window, x, y)) << "a window stays over the quick search field";
            desktop_.Click(x, y);
            ready = desktop_.WaitUntilReadyForKeys(window, 10);
        }
        ASSERT_TRUE(ready) << "the window " << window << ": " << desktop_.FocusReport() << ", shown" << ShownReport();
        for (const char* c = list.typed; *c; ++c) desktop_.Key(static_cast<uint32_t>(*c));
        desktop_.Key(XDesktop::kReturn);
        WaitForList(list, onEntry);
    }

    // Waits until the list is shown in place of the drawer with rows.
    void WaitForList(const ListKind& list, bool onEntry) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        Lines shown;
        do {
            shown = Ask("ORVANE.1", {"GETCURRENTPATH", "GETNUMENTRIES"});
            if (shown[0] != "0 <Home:Walk>" && shown[1] != "0 <0>") break;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        } while (std::chrono::steady_clock::now() < deadline);
        ASSERT_NE(shown[0], "0 <Home:Walk>") << list.path << " was not shown: " << Log();
        ASSERT_NE(shown[1], "0 <0>") << list.path << " has no entries: " << Log();
        if (onEntry) {
            ASSERT_NE(Ask("ORVANE.1", {"SELECTALL", "GETNUMENTRIESSELECTED"}).back(), "0 <0>");
        }
    }

    // Picks every enabled item of the list's context menu once (in a
    // submenu its first item), by its place in the menu.
    void WalkContextMenu(bool onEntry, const std::string& menuName, const ListKind* list = nullptr,
                         int firstPlace = 1, int lastPlace = 64) {
        const auto ready = [&] {
            if (list && list->answer) {
                if (!copies_.empty() && copies_.back()->TryWait() == -2) {
                    Ask1("QUITNOSAVE");
                    ASSERT_EQ(WaitForExit(copies_.size()), 0) << Log();
                }
                ClearAnswers();
                QueueAnswers({list->answer});
            }
            ReadyToPick();
            if (list && !HasFatalFailure()) ShowList(*list, onEntry);
        };
        ready();
        ASSERT_FALSE(HasFatalFailure());
        const xcb_window_t first = OpenContextMenu(onEntry);
        ASSERT_NE(first, 0u) << menuName << " did not open";
        const int items = EnabledItems(first);
        desktop_.Key(XDesktop::kEscape);
        ASSERT_GT(items, 0) << menuName;
        for (int place = firstPlace; place <= std::min(items, lastPlace); ++place) {
            const std::string name = menuName + ", enabled item " + std::to_string(place);
            ready();
            if (HasFatalFailure()) break;
            const std::set<xcb_window_t> before = Shown();
            const xcb_window_t menu = OpenContextMenu(onEntry);
            ASSERT_NE(menu, 0u) << name << Log();
            for (int i = 0; i < place; ++i) desktop_.Key(XDesktop::kDown);
            const size_t logBefore = Log().size();
            std::printf("picked: %s\n", name.c_str());
            Choose(menu);
            EXPECT_TRUE(Answers(name, before, !(list && list->answer)));
            EXPECT_FALSE(SaidNotAvailable(logBefore)) << name << ": " << Log().substr(logBefore);
            if (HasFatalFailure()) break;
        }
    }

    // The window's picture once it is drawn (up to 60 s) and stays the same
    // for two looks; a blinking text cursor may keep it changing: then it
    // is taken as it is after a few looks more. Nothing when it went, or
    // when it is not drawn yet and a newer window of the copy is: it was
    // shown on the way to that one (a loaded machine shows that one late,
    // and may not draw this one while that one waits for an answer).
    std::vector<uint8_t> Drawn(xcb_window_t window) {
        std::vector<uint8_t> last = desktop_.Grab(window);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        for (int same = 0, looks = 0; same < 2 && looks < 20 && desktop_.Shown(window) &&
                                      std::chrono::steady_clock::now() < deadline;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            std::vector<uint8_t> now = desktop_.Grab(window);
            const bool drawn = IsDrawn(now);
            if (drawn) ++looks;
            if (looks == 0 && NewerDrawn(window)) return {};
            same = drawn && now == last ? same + 1 : 0;
            last = std::move(now);
        }
        if (!desktop_.Shown(window)) return {};
        return last;
    }

    static bool IsDrawn(const std::vector<uint8_t>& pixels) {
        return std::any_of(pixels.begin(), pixels.end(), [](uint8_t b) { return b != 0; });
    }

    // Windows too narrow to be one the pick opened are passed over.
    bool MayBeOpened(xcb_window_t window) { return desktop_.BoxOf(window).width > 60; }

    bool NewerDrawn(xcb_window_t window) {
        const std::set<xcb_window_t> shown = Shown();
        return std::any_of(shown.upper_bound(window), shown.end(),
                           [&](xcb_window_t w) { return MayBeOpened(w) && IsDrawn(desktop_.Grab(w)); });
    }

    // The window the pick opened and leaves open, drawn, with its picture
    // (0 when none came within 60 s): one shown only on the way to it, as
    // the progress window of a look at the selection, is passed over.
    std::pair<xcb_window_t, std::vector<uint8_t>> OpenedWindow(const std::set<xcb_window_t>& before) {
        std::set<xcb_window_t> passed = before;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < deadline) {
            const std::set<xcb_window_t> shown = Shown();
            for (auto newest = shown.rbegin(); newest != shown.rend(); ++newest) {
                const xcb_window_t w = *newest;
                if (passed.count(w) || !MayBeOpened(w)) continue;
                std::vector<uint8_t> pixels = Drawn(w);
                if (!pixels.empty()) return {w, std::move(pixels)};
                if (desktop_.Shown(w)) break;  // a newer one is drawn: looked at first
                passed.insert(w);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return {0, {}};
    }

    // Picks each item, which opens a window, with requesters shown as
    // users see them (nothing scripted); pictures the window as drawn
    // into the screenshots folder and closes it as a user does.
    void PictureWindowsOf(const std::vector<std::array<const char*, 3>>& items) {
        ::unsetenv("ORVANE_ANSWERS");
        for (const auto& labels : items) {
            ReadyToPick();
            if (HasFatalFailure()) break;
            QStringList path;
            for (const char* label : labels) {
                if (label) path << label;
            }
            const std::string name = path.join(" > ").toStdString();
            const std::optional<MenuItemRef> item = StripItem(path);
            if (!item || !item->enabled) {
                std::string shown;
                for (const MenuItemRef& i : menus_.StripItems(Pid(), path[0])) shown += "\n" + i.Name() + (i.enabled ? "" : " (disabled)");
                ADD_FAILURE() << name << ": no such enabled item in" << shown;
                continue;
            }
            const std::set<xcb_window_t> before = Shown();
            std::printf("picked: %s\n", name.c_str());
            EXPECT_TRUE(menus_.Press(*item)) << name;
            const auto [opened, pixels] = OpenedWindow(before);
            EXPECT_NE(opened, 0u) << name << " opened no window";
            if (opened) {
                const Box box = desktop_.BoxOf(opened);
                if (pixels.size() >= size_t(box.width) * box.height * 4) {
                    QString file = QString::fromStdString(name).replace(QRegularExpression("[^A-Za-z0-9]+"), "_");
                    QImage(pixels.data(), box.width, box.height, QImage::Format_RGB32)
                        .save(ScreenshotFolder() + "/window_" + file + ".png");
                }
                desktop_.RequestClose(opened);
            }
            EXPECT_TRUE(Answers(name, before));
            if (HasFatalFailure()) break;
        }
    }

    pid_t readyCopy_ = 0;
    XDesktop desktop_;
    AccessibleMenus menus_;
    LoopbackHttpServer repositories_;
};

// Items no state of the walk enables are named in the output.
void PrintDisabled(const std::vector<std::string>& disabled) {
    for (const std::string& d : disabled) std::printf("disabled in the walk's state: %s\n", d.c_str());
}

// The menus walked by name, a few to a test so that each stays short; the
// last test walks every other menu of the strip, new ones included.
const QStringList kWalkedByName[] = {{"Project", "Go"}, {"Selection"}, {"Actions"}, {"Tools"}, {"View"}, {"Window"}};

TEST_F(MenuWalk, ProjectAndGo) { PrintDisabled(WalkStrip(kWalkedByName[0])); }
TEST_F(MenuWalk, Selection) { PrintDisabled(WalkStrip(kWalkedByName[1])); }
TEST_F(MenuWalk, Actions) { PrintDisabled(WalkStrip(kWalkedByName[2])); }
TEST_F(MenuWalk, Tools) { PrintDisabled(WalkStrip(kWalkedByName[3])); }
TEST_F(MenuWalk, View) { PrintDisabled(WalkStrip(kWalkedByName[4])); }
TEST_F(MenuWalk, Window) { PrintDisabled(WalkStrip(kWalkedByName[5])); }

TEST_F(MenuWalk, TheOtherMenus) {
    ReadyToPick();
    QStringList rest = menus_.StripTitles(Pid());
    for (const QStringList& walked : kWalkedByName) {
        for (const QString& title : walked) rest.removeAll(title);
    }
    std::printf("the other menus: %s\n", rest.join(", ").toStdString().c_str());
    PrintDisabled(WalkStrip(rest));
}

TEST_F(MenuWalk, EntryContextMenu) { WalkContextMenu(true, "the entry's context menu"); }
TEST_F(MenuWalk, DrawerContextMenu) { WalkContextMenu(false, "the drawer's context menu"); }

// Every window and requester the menu strip opens, pictured, a few to a
// test.
TEST_F(MenuWalk, WindowsOfProjectAndSelection) {
    PictureWindowsOf({{"Project", "About..."}, {"Selection", "Pattern..."}, {"Actions", "Execute command..."},
                      {"Actions", "Delete..."}, {"Actions", "New drawer..."}});
}
TEST_F(MenuWalk, WindowsOfActions) {
    PictureWindowsOf({{"Actions", "Rename..."},
                      {"Actions", "Archive", "Extract archive..."},
                      {"Actions", "Archive", "Add to archive..."}});
}
TEST_F(MenuWalk, WindowsOfBookmarksAndSites) {
    PictureWindowsOf({{"Bookmarks", "Add current location..."},
                      {"Bookmarks", "Organize bookmarks..."},
                      {"Favorites", "Organize favorites..."},
                      {"FTP Sites", "Organize FTP sites..."},
                      {"ARexx", "Execute script..."}});
}
TEST_F(MenuWalk, WindowsOfTools) {
    PictureWindowsOf({{"Tools", "Advanced Search..."},
                      {"Tools", "Smart Rename..."},
                      {"Tools", "Duplicate File Finder..."},
                      {"Tools", "Get hash"},
                      {"Tools", "Set file date..."}});
}
TEST_F(MenuWalk, WindowsOfMoreTools) {
    // Hex view opens no window: it shows the selected file in the preview pane.
    PictureWindowsOf({{"Tools", "Make link..."},
                      {"Tools", "Convert image..."},
                      {"Tools", "Download cover art..."},
                      {"Tools", "Tool type editor..."}});
}

// The file requester a person sees: it names the drawer the program asked
// for as an Amiga path ("REXX:", not where that is on the host), read over
// the accessibility bus from the requester itself.
TEST_F(MenuWalk, ExecuteScriptRequesterShowsAmigaPaths) {
    ::unsetenv("ORVANE_ANSWERS");
    ReadyToPick();
    const std::optional<MenuItemRef> item = StripItem({"ARexx", "Execute script..."});
    ASSERT_TRUE(item && item->enabled) << "no enabled Execute script...";
    const std::set<xcb_window_t> before = Shown();
    EXPECT_TRUE(menus_.Press(*item));
    std::optional<QString> drawer;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (drawer != "REXX:" && std::chrono::steady_clock::now() < deadline) {
        drawer = menus_.FieldText(Pid(), "Select ARexx script to execute", "Drawer");
        if (drawer != "REXX:") std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_EQ(drawer.value_or("(no requester)").toStdString(), "REXX:");
    EXPECT_EQ(menus_.FieldText(Pid(), "Select ARexx script to execute", "File").value_or("(none)").toStdString(), "");
    EXPECT_TRUE(Answers("Execute script...", before)) << "closed, the requester gives the window back";
}

// The lists of the navigation pane: the context menus of an entry and of
// the list's ground, each a test.
constexpr ListKind kBookmarks{.path = "Bookmarks", .add = "ADDBOOKMARK"},
    kFavorites{.path = "Favorites", .add = "ADDFAVORITE"}, kWorkbench{.path = "Workbench"},
    kComputer{.path = "Computer"}, kAssigns{.path = "Assigns"}, kFTPSites{.path = "FTP Sites"},
    kAminet{.path = "Aminet", .strip = {"FTP Sites", "Aminet", "Recent index"}},
    kOS4Depot{.path = "OS4Depot", .strip = {"FTP Sites", "OS4Depot", "Recent index"}},
    kArchive{.path = "Archive", .opened = "t.zip"}, kSearch{.path = "Search results", .typed = "a.txt"},
    kDuplicates{.path = "Duplicates", .command = "DUPLICATEFILEFINDER", .answer = "text:Home:Walk",
                .copyFirst = true};
#define ORV_WALK_LIST_MENUS(kind, list)                                                               \
    TEST_F(MenuWalk, kind##EntryMenu) { WalkContextMenu(true, #kind ": an entry's context menu", &list); } \
    TEST_F(MenuWalk, kind##ListMenu) { WalkContextMenu(false, #kind ": the list's context menu", &list); }
ORV_WALK_LIST_MENUS(Bookmarks, kBookmarks)
ORV_WALK_LIST_MENUS(Favorites, kFavorites)
ORV_WALK_LIST_MENUS(Workbench, kWorkbench)
ORV_WALK_LIST_MENUS(Computer, kComputer)
ORV_WALK_LIST_MENUS(Assigns, kAssigns)
ORV_WALK_LIST_MENUS(FTPSites, kFTPSites)
ORV_WALK_LIST_MENUS(Aminet, kAminet)
ORV_WALK_LIST_MENUS(OS4Depot, kOS4Depot)
ORV_WALK_LIST_MENUS(Archive, kArchive)
ORV_WALK_LIST_MENUS(Search, kSearch)
// A copy is started for each pick of the duplicates' menus: the entries'
// menu is walked in two halves.
TEST_F(MenuWalk, DuplicatesEntryMenu) { WalkContextMenu(true, "Duplicates: an entry's context menu", &kDuplicates, 1, 5); }
TEST_F(MenuWalk, DuplicatesEntryMenuRest) {
    WalkContextMenu(true, "Duplicates: an entry's context menu", &kDuplicates, 6);
}
TEST_F(MenuWalk, DuplicatesListMenu) { WalkContextMenu(false, "Duplicates: the list's context menu", &kDuplicates); }
#undef ORV_WALK_LIST_MENUS

}  // namespace
}  // namespace e2e

int main(int argc, char** argv) { return e2e::RunWithPrivateAccessibilityBus(argc, argv); }
