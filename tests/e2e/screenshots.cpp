// The running program photographed under Xvfb on a small fixture drawer: the
// seven view styles, layouts with and without the navigation, preview and bar
// groups, a context menu, the paste-conflict requester and the progress
// window. Saved as build*/screenshots/program_*.png for a person to look at;
// the checks are what can be read from a picture without a person.
#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QtGui/qguiapplication_platform.h>

#include <archive.h>
#include <archive_entry.h>
#include <gif_lib.h>
#include <sndfile.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <utility>
#include <vector>

#include "e2e/ftp_site.h"
#include "e2e/program_session.h"
#include "common/screenshot_folder.h"

namespace e2e {
namespace {

// A key sent by xdotool is held down until its release comes; on a loaded
// machine that can take longer than the repeat delay, and a Return that
// closed a requester then repeats into the window below it. The test's own
// server repeats no keys.
void KeysDoNotRepeat(QGuiApplication& app) {
    auto* x11 = app.nativeInterface<QNativeInterface::QX11Application>();
    if (!x11) return;
    const uint32_t off = XCB_AUTO_REPEAT_MODE_OFF;
    xcb_change_keyboard_control(x11->connection(), XCB_KB_AUTO_REPEAT_MODE, &off);
    xcb_flush(x11->connection());
}

// The pictures are taken through Qt's own connection to the X server.
QGuiApplication& Gui() {
    static int argc = 1;
    static char name[] = "shot_program";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = [] {
        auto* made = new QGuiApplication(argc, argv);
        KeysDoNotRepeat(*made);
        return made;
    }();
    return *app;
}

void Picture(const std::string& path, QColor from, QColor to) {
    QImage image(160, 120, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, 160, 120);
    g.setColorAt(0, from);
    g.setColorAt(1, to);
    p.fillRect(image.rect(), g);
    p.setBrush(Qt::yellow);
    p.drawEllipse(QPoint(110, 40), 18, 18);
    p.end();
    image.save(QString::fromStdString(path));
}

class Screenshots : public ProgramSession {
  protected:
    void SetUp() override {
        ProgramSession::SetUp();
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X server (run under xvfb-run)";
        Gui();
        // A first start: the system tree, default icons included, is made
        // from the program's skeleton.
        std::filesystem::remove_all(tmp_ + "/system");
        fixture_ = home_ + "/Fixture";
        for (const char* d : {"/Docs", "/Pictures"}) std::filesystem::create_directories(fixture_ + d);
        std::ofstream(fixture_ + "/readme.txt") << "Read me first.\n";
        std::ofstream(fixture_ + "/notes.doc") << "Notes\n";
        std::ofstream(fixture_ + "/build.rexx") << "/* */\nsay 'built'\n";
        std::ofstream(fixture_ + "/data.bin") << std::string(20000, '\x7f');
        std::ofstream(fixture_ + "/Docs/readme.txt") << "An older text of the same name.\n";
        Picture(fixture_ + "/sunset.png", QColor("#ff8040"), QColor("#4040c0"));
        Picture(fixture_ + "/meadow.jpg", QColor("#40c040"), QColor("#c0e0ff"));
        Picture(fixture_ + "/Pictures/lake.png", QColor("#2060a0"), QColor("#a0e0e0"));
    }

    static QImage Grab() { return QGuiApplication::primaryScreen()->grabWindow(0).toImage(); }
    // Waits until the copy has handled what was sent and Qt has drawn it:
    // the screen stays the same between two looks (a loaded machine draws
    // late). A blinking text cursor may keep it changing: then the picture
    // is taken as it is after a while.
    // A modal window keeps the copy from answering scripts: then only the
    // screen is watched (askFirst false).
    QImage Settle(bool askFirst = true) {
        if (askFirst) Ask1("GETCURRENTPATH");
        QImage last = Grab();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (bool same = false; !same && std::chrono::steady_clock::now() < deadline;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            QImage now = Grab();
            same = now == last;
            last = std::move(now);
        }
        return last;
    }
    // Waits until the box looks different from the picture taken before
    // (a menu or window opened by a click that travels on its own road).
    void WaitForChange(const QImage& before, const QRect& box) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < deadline) {
            const QImage now = Grab();
            int changed = 0;
            for (int y = box.top(); y <= box.bottom(); ++y)
                for (int x = box.left(); x <= box.right(); ++x) changed += before.pixel(x, y) != now.pixel(x, y);
            if (changed > 1000) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }
    // The same without asking the copy: a modal window keeps its host from
    // answering until it closes.
    QImage Still() {
        QImage last = Grab();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (bool same = false; !same && std::chrono::steady_clock::now() < deadline;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            QImage now = Grab();
            same = now == last;
            last = std::move(now);
        }
        return last;
    }
    QImage Shoot(const std::string& name, bool askFirst = true) {
        QImage shot = Settle(askFirst);
        EXPECT_TRUE(shot.save(ScreenshotFolder() + "/program_" + QString::fromStdString(name) + ".png")) << name;
        return shot;
    }
    void Command(const std::string& command) { EXPECT_EQ(Ask1(command), "0 <>") << command; }

    // xdotool's output, or nullopt when it is not installed. It is looked
    // for once: a program started through env costs two starts.
    std::optional<std::string> Xdotool(std::vector<std::string> args) {
        static const std::string program = [] {
            const char* path = std::getenv("PATH");
            std::istringstream dirs(path ? path : "");
            for (std::string dir; std::getline(dirs, dir, ':');) {
                if (!dir.empty() && ::access((dir + "/xdotool").c_str(), X_OK) == 0) return dir + "/xdotool";
            }
            return std::string();
        }();
        if (program.empty()) return std::nullopt;
        orv_test::RunningProgram run(program, std::move(args));
        std::string out = run.ReadAll();
        run.Wait();
        return out;
    }
    // The program's visible windows, oldest first.
    std::vector<std::string> Windows() {
        std::vector<std::string> ids;
        std::istringstream in(Xdotool({"search", "--onlyvisible", "--name", "^Orvane$"}).value_or(""));
        for (std::string id; in >> id;) ids.push_back(id);
        std::sort(ids.begin(), ids.end(), [](const std::string& a, const std::string& b) { return std::stoul(a) < std::stoul(b); });
        return ids;
    }

    std::string fixture_;
};

// How many pixels of the box differ from its top-left pixel: an empty or a
// plain box has none.
int Detail(const QImage& image, const QRect& box) {
    const QRgb ground = image.pixel(box.topLeft());
    int n = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) n += image.pixel(x, y) != ground;
    return n;
}

TEST_F(Screenshots, ViewStylesLayoutsAndBars) {
    StartCopy();
    Shoot("start");
    Command("CHANGEPATH PATH=Home:Fixture");
    const QImage drawer = Shoot("drawer");
    EXPECT_GT(Detail(drawer, QRect(50, 30, 600, 400)), 1000) << "the window is on the screen";

    const char* styles[] = {"list", "details", "tiles", "content", "thumbnail"};
    for (int style = 0; style < 5; ++style) {
        Command("VIEWSTYLE STYLE=" + std::to_string(style));
        // Scrolled by the wheel to the pictures, after the drawers and texts.
        if (style == 4 && !Windows().empty())
            Xdotool({"mousemove", "--window", Windows().front(), "450", "250", "click", "--repeat", "6", "5"});
        Shoot("style_" + std::to_string(style) + "_" + styles[style]);
    }
    // Scripts reach the first five styles; the last two are picked from the
    // navigation bar's View style popup, counted from its end.
    const std::vector<std::string> windows = Windows();
    if (!windows.empty()) {
        for (const auto& [style, keys] : {std::pair{"5_thumbnail_details", std::vector<std::string>{"Up", "Up"}},
                                          std::pair{"6_filmstrip", std::vector<std::string>{"Up"}}}) {
            Xdotool({"mousemove", "--window", windows.front(), "617", "115", "click", "1"});
            Settle();
            std::vector<std::string> press = {"key"};
            press.insert(press.end(), keys.begin(), keys.end());
            press.push_back("Return");
            Xdotool(press);
            Shoot(std::string("style_") + style);
        }
    }
    Command("VIEWSTYLE STYLE=1");

    // Each LAYOUT number switches one element; a second switch undoes it.
    Command("LAYOUT LAYOUT=3");
    Shoot("layout_without_navigation");
    Command("LAYOUT LAYOUT=3");
    Command("SELECTFILE NAME=sunset.png");
    Command("LAYOUT LAYOUT=4");
    Shoot("layout_preview_above");
    Command("LAYOUT LAYOUT=5");
    Shoot("layout_preview_beside");
    Command("LAYOUT LAYOUT=5");
    Command("LAYOUT LAYOUT=0");
    Command("LAYOUT LAYOUT=2");
    Shoot("layout_all_bars");
    Command("LAYOUT LAYOUT=0");
    Command("LAYOUT LAYOUT=1");
    Command("LAYOUT LAYOUT=2");
    Shoot("layout_without_bars");
    Command("LAYOUT LAYOUT=1");
    Command("LAYOUT LAYOUT=6");
    Command("LAYOUT LAYOUT=8");
    Shoot("layout_without_details_and_status");
    Command("LAYOUT LAYOUT=6");
    Command("LAYOUT LAYOUT=8");

    Ask1("QUITNOSAVE");
    EXPECT_EQ(WaitForExit(1), 0) << Log();
}

// The Computer list wide enough for its Usage column: a gauge for each
// device, and the device-usage gauge in the details pane.
TEST_F(Screenshots, ComputerListUsage) {
    StartCopy();
    Command("CHANGEWINDOW X=0 Y=0 W=1000 H=600");
    Command("CHANGEPATH PATH=Computer");
    Command("SELECTFILE NAME=Root:");
    Shoot("computer_usage");
    Ask1("QUITNOSAVE");
    EXPECT_EQ(WaitForExit(1), 0) << Log();
}

// An FTP site opened from the FTP Sites list: its listing, served by a
// loopback server through the FTPMount handler.
TEST_F(Screenshots, FTPSiteListing) {
    if (LoopbackFtp::Python().empty()) GTEST_SKIP() << "no python3 with pyftpdlib";
    LoopbackSite site;
    const std::string served = tmp_ + "/served";
    ASSERT_NO_FATAL_FAILURE(site.Start(served, home_, tmp_ + "/system"));
    std::filesystem::create_directories(served + "/pub/Docs");
    std::ofstream(served + "/pub/readme.txt") << "Read me first.\n";
    std::ofstream(served + "/pub/data.bin") << std::string(20000, '\x7f');
    std::ofstream(served + "/pub/Docs/notes.txt") << "Notes\n";
    WritePreferences(site.PreferencesEntry());
    StartCopy();
    Command("CHANGEWINDOW X=0 Y=0 W=1000 H=600");
    Command("CHANGEPATH PATH=\"FTP Sites\"");
    Command("SELECTFTPSITE NUM=0");
    Command("CHANGEPATH PATH=\"" + site.Path() + "/pub\"");
    EXPECT_EQ(Ask1("GETNUMENTRIES"), "0 <3>");
    Command("SELECTFILE NAME=readme.txt");
    Shoot("ftp_site_listing");
    Ask1("QUITNOSAVE");
    EXPECT_EQ(WaitForExit(1), 0) << Log();
}

TEST_F(Screenshots, ContextMenuOnAFile) {
    StartCopy();
    Command("CHANGEPATH PATH=Home:Fixture");
    Settle();
    const std::vector<std::string> windows = Windows();
    if (windows.empty()) GTEST_SKIP() << "xdotool is not installed";
    // The third row of the content list (below the two drawers), selected.
    Command("SELECTFILE NAME=build.rexx");
    const QImage before = Shoot("context_menu_before");
    Xdotool({"mousemove", "--window", windows.front(), "300", "202", "click", "3"});
    WaitForChange(before, QRect(350, 232, 150, 168));
    const QImage menu = Shoot("context_menu");
    int changed = 0;
    for (int y = 232; y < 400; ++y)
        for (int x = 350; x < 500; ++x) changed += before.pixel(x, y) != menu.pixel(x, y);
    EXPECT_GT(changed, 2000) << "a menu opened beside the pointer";
    Xdotool({"key", "Escape"});
    Ask1("QUITNOSAVE");
    EXPECT_EQ(WaitForExit(1), 0) << Log();
}

// The View menu's switches with their check marks, and a tab closed by the
// close gadget drawn on it while another tab is shown.
TEST_F(Screenshots, ViewMenuMarksAndATabsCloseGadget) {
    StartCopy({"Home:Fixture"});
    const std::vector<std::string> windows = Windows();
    if (windows.empty()) GTEST_SKIP() << "xdotool is not installed";
    const std::string window = windows.front();
    Command("SHOWACTUALICONS");
    Command("SHOWTHUMBNAIL");
    const QImage closed = Shoot("view_menu_closed");
    Xdotool({"mousemove", "--window", window, "458", "8", "click", "1"});
    WaitForChange(closed, QRect(440, 30, 200, 300));
    const QImage menu = Shoot("view_menu_marks");
    EXPECT_GT(Detail(menu, QRect(440, 30, 200, 300)), Detail(closed, QRect(440, 30, 200, 300)) + 1000)
        << "the View menu opened";
    Xdotool({"key", "Escape"});

    Command("OPENNEWTAB PATH=Home:Fixture/Docs");
    Command("OPENNEWTAB PATH=Home:Fixture/Pictures");
    Shoot("tabs_before_close");
    // The first tab's close gadget while the third is shown: with two tabs
    // left a number past the last shows the first, Docs.
    Xdotool({"mousemove", "--window", window, "67", "42", "click", "1"});
    std::string third;
    for (int i = 0; i < 600; ++i) {
        Ask1("SWITCHTAB NUM=3");
        if ((third = Ask1("GETCURRENTPATH")) != "0 <Home:Fixture/Pictures>") break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_EQ(third, "0 <Home:Fixture/Docs>") << "the first tab went, the others stayed";
    EXPECT_EQ(Ask("ORVANE.1", {"SWITCHTAB NUM=2", "GETCURRENTPATH"}), (Lines{"0 <>", "0 <Home:Fixture/Pictures>"}));
    Shoot("tabs_after_close");
    Ask1("QUITNOSAVE");
    EXPECT_EQ(WaitForExit(1), 0) << Log();
}

// The preview pane beside the list at the window's default size, each entry
// clicked as a user does: a JPEG, a PNG, a text, a drawer, then a device
// and the Computer list; F7 opens the picture's metadata list.
TEST_F(Screenshots, PreviewPages) {
    // A narrow picture leaves the thumbnail's sides to what was there before.
    QImage narrow(24, 120, QImage::Format_RGB32);
    narrow.fill(QColor("#c02020"));
    narrow.save(QString::fromStdString(fixture_ + "/zz_narrow.png"));
    StartCopy({"Home:Fixture"});
    const std::vector<std::string> windows = Windows();
    if (windows.empty()) GTEST_SKIP() << "xdotool is not installed";
    const std::string window = windows.front();
    auto click = [&](int x, int y) { Xdotool({"mousemove", "--window", window, std::to_string(x), std::to_string(y), "click", "1"}); };
    {
        const QImage before = Settle();
        click(651, 115);
        WaitForChange(before, QRect(450, 130, 270, 260));
        Shoot("layout_popup");
        click(726, 235);  // "Preview vertical"
        Shoot("layout_preview_from_popup");
        click(651, 115);
        Settle();
        click(726, 235);
    }
    // The JPEG gets an EXIF block (date and size) so its page has rows.
    if (std::system("command -v jhead >/dev/null 2>&1") == 0) {
        orv_test::RunningProgram mkexif("/usr/bin/env", {"jhead", "-mkexif", fixture_ + "/meadow.jpg"});
        mkexif.ReadAll();
        mkexif.Wait();
    }
    Command("LAYOUT LAYOUT=5");
    // Rows of the content list, 20 pixels apart below the two drawers:
    // Docs, Pictures, build.rexx, data.bin, meadow.jpg, notes.doc, readme.txt, sunset.png.
    const std::pair<int, const char*> rows[] = {{4, "jpeg"}, {7, "png"}, {6, "text"}, {0, "drawer"}};
    for (const auto& [row, name] : rows) {
        click(250, 162 + 20 * row);
        Shoot(std::string("preview_") + name);
    }
    click(250, 162 + 20 * 4);
    Settle();
    Xdotool({"key", "F7"});
    Shoot("preview_jpeg_metadata");
    // Without the pane the details thumbnail shows the picture itself: after
    // the drawer's icon, only the picture.
    Command("LAYOUT LAYOUT=5");
    click(250, 162);
    Settle();
    click(250, 162 + 20 * 8);
    const QImage thumbnail = Shoot("thumbnail_after_drawer");
    // Beside the narrow bar the box is plain: nothing of the drawer's icon.
    EXPECT_EQ(Detail(thumbnail, QRect(56, 420, 28, 64)), 0);
    EXPECT_EQ(Detail(thumbnail, QRect(108, 420, 28, 64)), 0);
    Command("CHANGEPATH PATH=Computer");
    Shoot("preview_computer");
    Ask1("QUITNOSAVE");
    EXPECT_EQ(WaitForExit(1), 0) << Log();
}

// The Preferences window's Locations and Tabs pages with their list editors:
// a location and a start-up tab added by the mouse.
TEST_F(Screenshots, PreferencesListEditors) {
    StartCopy();
    const size_t before = Windows().size();
    if (before == 0) GTEST_SKIP() << "xdotool is not installed";
    const std::string script = tmp_ + "/prefs.rexx";
    std::ofstream(script) << "/* */\naddress 'ORVANE.1'\n'PREFERENCES'\n";
    orv_test::RunningProgram prefs(std::string(TOOLS_DRAWER) + "/rx", {script});
    std::vector<std::string> windows;
    for (int i = 0; i < 600 && (windows = Windows()).size() < before + 1; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_GE(windows.size(), before + 1) << "the Preferences window";
    const std::string window = windows.back();
    Xdotool({"windowmove", window, "0", "0"});
    Still();
    auto click = [&](int x, int y) { Xdotool({"mousemove", "--window", window, std::to_string(x), std::to_string(y), "click", "1"}); Still(); };
    click(45, 114);  // the category "Locations"
    click(498, 321);  // Add: "New location" selected, its drawer field active
    Xdotool({"key", "--window", window, "ctrl+a"});
    Xdotool({"type", "--window", window, "--delay", "20", "Home:Music/"});
    Xdotool({"key", "--window", window, "Return"});
    Still().save(ScreenshotFolder() + "/program_prefs_locations.png");
    click(28, 186);  // "Tabs"
    click(497, 219);  // the Add menu
    Xdotool({"key", "--window", window, "Down", "Down", "Down", "Down", "Down", "Return"});
    Still().save(ScreenshotFolder() + "/program_prefs_tabs.png");
    click(33, 682);  // OK
    prefs.Wait();
    // The copy saves after the window has gone: the file is looked at until it holds the location.
    const std::string path = tmp_ + "/system/Prefs/Env-Archive/Orvane/Orvane.xml";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (File(path).find("Home:Music<") == std::string::npos && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_NE(File(path).find("Home:Music<"), std::string::npos) << "the location saved without its slash";
    Ask1("QUITNOSAVE");
    EXPECT_EQ(WaitForExit(1), 0) << Log();
}

// Requesters wait for a person here: no answers are scripted.
TEST_F(Screenshots, PasteConflictOverTheProgressWindow) {
    ::unsetenv("ORVANE_ANSWERS");
    StartCopy();
    const size_t before = Windows().size();
    if (before == 0) GTEST_SKIP() << "xdotool is not installed";
    Command("CHANGEPATH PATH=Home:Fixture");
    Command("SELECTFILE NAME=readme.txt");
    Command("COPY");
    Command("CHANGEPATH PATH=Home:Fixture/Docs");
    const std::string script = tmp_ + "/paste.rexx";
    std::ofstream(script) << "/* */\naddress 'ORVANE.1'\n'PASTE'\n";
    orv_test::RunningProgram paste(std::string(TOOLS_DRAWER) + "/rx", {script});
    std::vector<std::string> windows;
    for (int i = 0; i < 600 && (windows = Windows()).size() < before + 2; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_GE(windows.size(), before + 2) << "the progress window and the requester";
    // The copy answers no script while its requester waits (a question to
    // it would only end on rx's timeout): the screen alone is watched.
    Still().save(ScreenshotFolder() + "/program_paste_conflict.png");
    // The requester opened last; moved aside it shows the progress window below.
    Xdotool({"windowmove", windows.back(), "460", "340"});
    Still().save(ScreenshotFolder() + "/program_paste_progress.png");
    Xdotool({"key", "--window", windows.back(), "Escape"});
    paste.Wait();
    EXPECT_EQ(File(fixture_ + "/Docs/readme.txt"), "An older text of the same name.\n") << "cancelled: kept";
    Ask1("QUITNOSAVE");
    EXPECT_EQ(WaitForExit(1), 0);
}

// A new user's first walk, by mouse and keyboard: a drawer typed into the
// path field, a subdrawer opened by double-click, Back, Forward and Parent,
// three tabs switched by clicking, a bookmark reopened from the menu.
// Positions are the window's own (its default size and layout).
TEST_F(Screenshots, NewUserWalk) {
    StartCopy();
    const std::vector<std::string> windows = Windows();
    if (windows.empty()) GTEST_SKIP() << "xdotool is not installed";
    const std::string window = windows.front();
    auto at = [&](int x, int y, std::vector<std::string> then) {
        std::vector<std::string> args = {"mousemove", "--window", window, std::to_string(x), std::to_string(y)};
        args.insert(args.end(), then.begin(), then.end());
        Xdotool(args);
        Settle();
    };
    auto keys = [&](std::vector<std::string> args) {
        Xdotool(args);
        Settle();
    };
    // The clicks and keys reach the program on another road than the
    // script: the path is asked again until it shows their effect (60 s at most).
    auto expectPath = [&](const std::string& shown, const std::string& why) {
        const std::string expected = "0 <" + shown + ">";
        std::string now;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while ((now = Ask1("GETCURRENTPATH")) != expected && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_EQ(now, expected) << why;
    };

    at(338, 115, {"click", "--repeat", "3", "1"});
    keys({"type", "--delay", "20", "Home:Fixture"});
    keys({"key", "Return"});
    expectPath("Home:Fixture", "typed into the path field");
    at(250, 162, {"click", "--repeat", "2", "--delay", "80", "1"});
    expectPath("Home:Fixture/Docs", "the first row, Docs, double-clicked");
    Shoot("walk_subdrawer");
    at(26, 115, {"click", "1"});
    expectPath("Home:Fixture", "Back");
    at(60, 115, {"click", "1"});
    expectPath("Home:Fixture/Docs", "Forward");
    at(129, 115, {"click", "1"});
    expectPath("Home:Fixture", "Parent");

    keys({"key", "ctrl+t"});
    expectPath("Computer", "a new tab on the start location");
    keys({"key", "ctrl+t"});
    at(338, 115, {"click", "--repeat", "3", "1"});
    keys({"type", "--delay", "20", "Home:Fixture/Pictures"});
    keys({"key", "Return"});
    expectPath("Home:Fixture/Pictures", "typed into the third tab's path field");
    const std::pair<int, const char*> tabs[] = {{40, "Home:Fixture"}, {147, "Computer"}, {225, "Home:Fixture/Pictures"}};
    for (const auto& [x, shown] : tabs) {
        at(x, 42, {"click", "1"});
        expectPath(shown, "the tab at " + std::to_string(x));
    }
    Shoot("walk_three_tabs");

    // Adding from the menu asks for a name with a requester not built yet:
    // the script's command adds the shown drawer under its own name.
    Command("ADDBOOKMARK");
    at(40, 42, {"click", "1"});
    expectPath("Home:Fixture", "the first tab again");
    const QImage menuClosed = Settle();
    at(258, 8, {"click", "1"});
    WaitForChange(menuClosed, QRect(250, 30, 120, 130));
    Shoot("walk_bookmarks_menu");
    at(273, 148, {"click", "1"});  // the last item, below the 24-pixel pictures of the others
    expectPath("Home:Fixture/Pictures", "the bookmark, picked from the menu");

    Ask1("QUITNOSAVE");
    EXPECT_EQ(WaitForExit(1), 0) << Log();
}

// The Preferences window opened by script and walked page by page with the
// Down key; the pages built are photographed.
TEST_F(Screenshots, PreferencesPages) {
    StartCopy();
    const std::vector<std::string> before = Windows();
    if (before.empty()) GTEST_SKIP() << "xdotool is not installed";
    Ask1("PREFERENCES");
    std::string prefs;
    for (int i = 0; i < 600 && prefs.empty(); ++i) {
        for (const std::string& w : Windows())
            if (std::find(before.begin(), before.end(), w) == before.end()) prefs = w;
        if (prefs.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_FALSE(prefs.empty()) << "the Preferences window";
    Xdotool({"mousemove", "--window", prefs, "60", "60"});
    Settle(false);
    const std::pair<int, const char*> shots[] = {{6, "preview"},    {9, "toolbar"},    {11, "appearance"},
                                                 {12, "columns"},   {13, "bookmarks"}, {14, "favorites"},
                                                 {18, "ftp_sites"}, {22, "language"},  {23, "installed"}};
    int page = 0;
    for (const auto& [shown, name] : shots) {
        for (; page < shown; ++page) {
            const QImage before = Settle(false);
            Xdotool({"key", "--window", prefs, "Down"});
            WaitForChange(before, QRect(0, 0, before.width(), before.height()));
        }
        const QImage shot = Shoot(std::string("prefs_") + name, false);
        EXPECT_GT(Detail(shot, QRect(200, 100, 500, 400)), 5000) << name << ": the page has controls";
    }
    // A key lost on a loaded machine is sent again: the copy answers scripts
    // only once the window is closed.
    for (int attempt = 0; attempt < 4 && Windows().size() > before.size(); ++attempt) {
        Xdotool({"key", "--window", prefs, "Escape"});
        for (int i = 0; i < 150 && Windows().size() > before.size(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    Ask1("QUITNOSAVE");
    EXPECT_EQ(WaitForExit(1), 0) << Log();
}

// The Tools menu's icon information window and image conversion, each
// opened by a click in the menu: the real window photographed and closed
// with Escape; a copy answering by script adds a tool type to a text file's
// new icon, reads it back in the window, and converts a JPEG picture to PNG.
class ToolsMenu : public Screenshots {
  protected:
    // Opens the Tools menu and picks the item at the height given.
    // A click that reaches a window just opened may be lost: the title is
    // clicked again until the menu shows.
    void PickTool(const std::string& window, int itemY) {
        const QImage before = Settle();
        const QRect box(kToolsX + 40, 60, 200, 300);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!Changed(before, box) && std::chrono::steady_clock::now() < deadline) {
            // The pointer enters the window anew, as a hand would bring it.
            Xdotool({"mousemove", "0", "767"});
            Xdotool({"mousemove", "--window", window, std::to_string(kToolsX), "8", "click", "1"});
            for (int look = 0; look < 20 && !Changed(before, box); ++look)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        Shoot("tools_menu", false);
        Xdotool({"mousemove", "--window", window, std::to_string(kToolsX + 40), std::to_string(itemY), "click", "1"});
    }
    bool Changed(const QImage& before, const QRect& box) {
        const QImage now = Grab();
        int changed = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x) changed += before.pixel(x, y) != now.pixel(x, y);
        return changed > 1000;
    }
    static constexpr int kToolsX = 500, kConvertY = 232, kIconInfoY = 290;
};

TEST_F(ToolsMenu, TheIconInformationWindow) {
    ::unsetenv("ORVANE_ANSWERS");
    StartCopy({"Home:Fixture"});
    std::vector<std::string> windows = Windows();
    if (windows.empty()) GTEST_SKIP() << "xdotool is not installed";
    const size_t before = windows.size();
    Command("SELECTFILE NAME=readme.txt");
    PickTool(windows.front(), kIconInfoY);
    for (int i = 0; i < 600 && (windows = Windows()).size() < before + 2; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_GE(windows.size(), before + 2) << "the progress window and the icon information window";
    Still().save(ScreenshotFolder() + "/program_icon_information.png");
    Xdotool({"key", "--window", windows.back(), "Escape"});
    Ask1("QUITNOSAVE");
    EXPECT_EQ(WaitForExit(1), 0) << Log();
}

// By script: a tool type added (OK with the editor's new text), the window
// opened again shows it and is cancelled, then a JPEG picture is converted
// with PNG chosen and a PNG one with JPEG.
TEST_F(ToolsMenu, ToolTypeAddedAndPictureConverted) {
    QueueAnswers({"text:NEW=1", "cancel", "text:PNG", "text:JPEG"});
    StartCopy({"Home:Fixture"});
    const std::vector<std::string> windows = Windows();
    if (windows.empty()) GTEST_SKIP() << "xdotool is not installed";
    Command("SELECTFILE NAME=readme.txt");
    PickTool(windows.front(), kIconInfoY);
    const std::string icon = fixture_ + "/readme.txt.info";
    for (int i = 0; i < 600 && !std::filesystem::exists(icon); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_TRUE(std::filesystem::exists(icon)) << Log();
    Command("SELECTFILE NAME=readme.txt");
    PickTool(windows.front(), kIconInfoY);
    for (int i = 0; i < 600 && TimesLogged("NEW=1") == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(TimesLogged("readme.txt\nNEW=1\n"), 1u) << "read back from the written icon: " << Log();

    Command("SELECTNONE");  // readme.txt would be converted too: not a picture
    Command("SELECTFILE NAME=meadow.jpg");
    PickTool(windows.front(), kConvertY);
    const QString png = QString::fromStdString(fixture_ + "/meadow.png");
    QImage converted;
    for (int i = 0; i < 600 && !converted.load(png, "PNG"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(converted.size(), QSize(160, 120)) << Log();
    Shoot("converted_picture");
    EXPECT_TRUE(std::filesystem::exists(fixture_ + "/meadow.jpg")) << "the original stays";

    // To JPEG: a lossy copy, so near the source's pixels, not equal to them.
    Command("SELECTNONE");
    Command("SELECTFILE NAME=sunset.png");
    PickTool(windows.front(), kConvertY);
    const QString jpeg = QString::fromStdString(fixture_ + "/sunset.jpg");
    QImage lossy;
    for (int i = 0; i < 600 && !lossy.load(jpeg, "JPEG"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const QImage source(QString::fromStdString(fixture_ + "/sunset.png"));
    ASSERT_EQ(lossy.size(), source.size()) << Log();
    for (const QPoint at : {QPoint(5, 5), QPoint(80, 60), QPoint(110, 40), QPoint(150, 110)}) {
        const QColor a = source.pixelColor(at), b = lossy.pixelColor(at);
        EXPECT_LE(std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()), 40)
            << at.x() << "," << at.y();
    }
    EXPECT_TRUE(std::filesystem::exists(fixture_ + "/sunset.png")) << "the original stays";
    Ask1("QUITNOSAVE");
    EXPECT_EQ(WaitForExit(1), 0) << Log();
}

}  // namespace
}  // namespace e2e

namespace e2e {
namespace {

// An archive in the program: opened in a new tab by script, browsed into,
// its members extracted by the Archive menu's key; a file packed and the
// new archive tested by the keys too, the test results window photographed.
// Requesters wait for a person here: no answers are scripted.
TEST_F(Screenshots, ArchiveBrowsedExtractedPackedAndTested) {
    ::unsetenv("ORVANE_ANSWERS");
    if (std::system("command -v bsdtar >/dev/null 2>&1") != 0) GTEST_SKIP() << "bsdtar is not installed";
    const std::string source = tmp_ + "/zipped";
    std::filesystem::create_directories(source + "/manual/en");
    std::ofstream(source + "/manual/readme.txt") << "read me\n";
    std::ofstream(source + "/manual/en/x.txt") << "english\n";
    std::ofstream(source + "/top.txt") << "top\n";
    {
        orv_test::RunningProgram zip("/usr/bin/env", {"bsdtar", "-a", "-cf", fixture_ + "/t.zip", "-C", source,
                                                      "manual", "top.txt"});
        zip.ReadAll();
        ASSERT_EQ(zip.Wait(), 0);
    }
    StartCopy({"Home:Fixture"});
    const std::vector<std::string> windows = Windows();
    if (windows.empty()) GTEST_SKIP() << "xdotool is not installed";
    const std::string window = windows.front();
    auto expectAnswer = [&](const std::string& command, const std::string& shown, const std::string& why) {
        const std::string expected = "0 <" + shown + ">";
        std::string now;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while ((now = Ask1(command)) != expected && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_EQ(now, expected) << why;
    };
    auto waitForFile = [&](const std::string& path, const std::string& contents) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (File(path) != contents && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_EQ(File(path), contents) << path;
    };
    // The Amiga key is the Super key. Without a window manager a closed
    // requester leaves the input focus nowhere: it is given back first.
    auto menuKey = [&](const std::string& key) {
        Xdotool({"windowfocus", window});
        Xdotool({"mousemove", "--window", window, "450", "420"});
        Settle();
        Xdotool({"key", "super+" + key});
    };

    // Testing and packing in the drawer, then the archive browsed.
    Command("SELECTFILE NAME=t.zip");
    const size_t before = Windows().size();
    menuKey("0");  // Test archive (LhA's test fails a zip): the results wait in their window
    // The progress window comes and goes first; the results window stays.
    std::vector<std::string> shown;
    for (int i = 0; i < 120; ++i) {
        shown = Windows();
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        if (shown.size() > before && Windows() == shown) break;
    }
    Still().save(ScreenshotFolder() + "/program_archive_test_results.png");
    ASSERT_GT(Windows().size(), before) << "the test results window" << Log();
    // What was taken for the results may have been the progress window,
    // and the results may open only after it closed. They are modal: the
    // copy answers again only once they are closed.
    const auto closedBy = std::chrono::steady_clock::now() + std::chrono::seconds(180);
    bool answered = false;
    while (!answered && std::chrono::steady_clock::now() < closedBy) {
        if ((shown = Windows()).size() > before) {
            Xdotool({"key", "--window", shown.back(), "Return"});
            for (int i = 0; i < 150 && Windows().size() > before; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            continue;
        }
        answered = Ask1("GETCURRENTPATH") == "0 <Home:Fixture>" && Windows().size() == before;
    }
    ASSERT_TRUE(answered) << "OK closed the test results";
    Command("SELECTNONE");
    Command("SELECTFILE NAME=notes.doc");
    menuKey("6");  // Archive this item
    expectAnswer("GETNUMFILES", "8", "the drawer rescanned with notes.doc.lha");
    EXPECT_TRUE(std::filesystem::exists(fixture_ + "/notes.doc.lha"));
    Command("SELECTNONE");
    Command("SELECTFILE NAME=t.zip");
    Command("OPENINNENWTAB");
    expectAnswer("GETCURRENTPATH", "Home:Fixture/t.zip", "the archive opened in a new tab");
    expectAnswer("GETNUMENTRIES", "2", "manual and top.txt at the archive's top");
    Command("CHANGEPATH PATH=Home:Fixture/t.zip/manual");
    expectAnswer("GETCURRENTPATH", "Home:Fixture/t.zip/manual", "browsed into manual");
    expectAnswer("GETNUMENTRIES", "2", "en and readme.txt in manual");
    Command("SELECTALL");
    Shoot("archive_manual");
    menuKey("3");  // Extract here: beside the archive
    waitForFile(fixture_ + "/readme.txt", "read me\n");
    waitForFile(fixture_ + "/manual/en/x.txt", "english\n");
    Ask1("QUITNOSAVE");
    EXPECT_EQ(WaitForExit(1), 0) << Log();
}

// The details thumbnail (no preview pane) after a wide picture and then a
// narrow one: the narrow one is drawn whole, nothing of the wide one is left.
// (The pane is laid out again after the first picture is drawn, which moves
// the thumbnail in the window but not within its parent.)
TEST_F(Screenshots, TheThumbnailIsDrawnWholeWhereItsBoxNowIs) {
    const QColor wide("#20c020"), narrow("#c02020");
    QImage picture(160, 120, QImage::Format_RGB32);
    picture.fill(wide);
    picture.save(QString::fromStdString(fixture_ + "/zz_wide.png"));
    QImage bar(24, 120, QImage::Format_RGB32);
    bar.fill(narrow);
    bar.save(QString::fromStdString(fixture_ + "/zz_xnarrow.png"));
    StartCopy({"Home:Fixture"});
    const std::vector<std::string> windows = Windows();
    if (windows.empty()) GTEST_SKIP() << "xdotool is not installed";
    const std::string window = windows.front();
    auto click = [&](int x, int y) { Xdotool({"mousemove", "--window", window, std::to_string(x), std::to_string(y), "click", "1"}); };
    Settle();
    // Rows 20 pixels apart: Docs, Pictures, build.rexx, data.bin, meadow.jpg,
    // notes.doc, readme.txt, sunset.png, zz_wide.png, zz_xnarrow.png.
    click(250, 162 + 20 * 8);
    Settle();
    click(250, 162 + 20 * 9);
    const QImage shot = Shoot("thumbnail_narrow_after_wide");
    QRect red;
    int green = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            if (c == narrow) red |= QRect(x, y, 1, 1);
            green += c == wide;
        }
    EXPECT_EQ(green, 0) << "nothing of the wide picture is left";
    ASSERT_FALSE(red.isEmpty()) << "the narrow picture is shown";
    // 24 x 120 scaled keeps its 1:5 shape when nothing of it is cut off.
    EXPECT_GE(red.height(), 4 * red.width()) << red.width() << " x " << red.height();
    Ask1("QUITNOSAVE");
    EXPECT_EQ(WaitForExit(1), 0) << Log();
}

}  // namespace
}  // namespace e2e

namespace e2e {
namespace {

// An LhA and a ZIP archive made by the test, each double-clicked in the
// drawer, browsed into and back out of by the Parent button; two members of
// each extracted by the Archive menu's key into a new drawer and compared;
// a file added to the LhA archive by the menu, then seen in its listing.
// Requesters are answered by script.
class ArchiveWalk : public Screenshots {
  protected:
    void SetUp() override {
        Screenshots::SetUp();
        if (IsSkipped()) return;
        for (const char* tool : {"jlha", "bsdtar"})
            if (std::system(("command -v " + std::string(tool) + " >/dev/null 2>&1").c_str()) != 0)
                GTEST_SKIP() << tool << " is not installed";
        const std::string source = tmp_ + "/packed";
        std::filesystem::create_directories(source + "/guide");
        std::filesystem::create_directories(source + "/manual");
        for (const auto& [name, text] : kMembers) std::ofstream(source + "/" + name) << text;
        arcs_ = home_ + "/Arcs";
        std::filesystem::create_directories(arcs_);
        std::ofstream(arcs_ + "/extra.txt") << "added later\n";
        Pack(source, {"jlha", "a", arcs_ + "/docs.lha", "guide", "top.txt"});
        Pack(source, {"bsdtar", "-a", "-cf", arcs_ + "/pics.zip", "manual", "top.txt"});
    }
    // Runs the packer in the drawer of the members (names stored relative).
    static void Pack(const std::string& in, std::vector<std::string> args) {
        args.insert(args.begin(), {"-C", in});
        orv_test::RunningProgram packer("/usr/bin/env", args);
        packer.ReadAll();
        ASSERT_EQ(packer.Wait(), 0) << args[2];
    }
    // Asks until the copy answers as expected (60 s at most): clicks and
    // keys travel on another road than the script.
    void ExpectAnswer(const std::string& command, const std::string& shown, const std::string& why) {
        const std::string expected = "0 <" + shown + ">";
        std::string now;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while ((now = Ask1(command)) != expected && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_EQ(now, expected) << why << "\n" << Log();
    }
    void ExpectFile(const std::string& path, const std::string& contents) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (File(path) != contents && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_EQ(File(path), contents) << path << "\n" << Log();
    }
    // Rows of the list are 20 pixels apart from the first at 162 (the
    // window's default size and layout, details view).
    void DoubleClickRow(int row) {
        Settle();
        Xdotool({"mousemove", "--window", window_, "250", std::to_string(162 + 20 * row), "click", "--repeat", "2",
                 "--delay", "80", "1"});
    }
    // A click on the row, with Ctrl held when it adds to the selection.
    void ClickRow(int row, bool adding) {
        Settle();
        std::vector<std::string> args = {"mousemove", "--window", window_, "250", std::to_string(162 + 20 * row)};
        if (adding) args.insert(args.end(), {"keydown", "ctrl", "click", "1", "keyup", "ctrl"});
        else args.insert(args.end(), {"click", "1"});
        Xdotool(args);
    }
    void Parent() {
        Settle();
        Xdotool({"mousemove", "--window", window_, "129", "115", "click", "1"});
    }
    // The Amiga key is the Super key; the focus is given back to the window
    // first (no window manager returns it after a requester).
    void MenuKey(const std::string& key) {
        Xdotool({"windowfocus", window_});
        Xdotool({"mousemove", "--window", window_, "450", "420"});
        Settle();
        Xdotool({"key", "super+" + key});
    }
    // Opens the archive in the drawer's row, steps into its drawer and back
    // up, and steps in again: the state the extraction starts from.
    void BrowseArchive(int row, const std::string& archive, const std::string& drawer, const std::string& top) {
        DoubleClickRow(row);
        ExpectAnswer("GETCURRENTPATH", "Home:Arcs/" + archive, "the archive double-clicked");
        ExpectAnswer("GETNUMENTRIES", top, archive + "'s top level");
        Shoot("archive_walk_" + archive);
        DoubleClickRow(0);  // drawers come first
        ExpectAnswer("GETCURRENTPATH", "Home:Arcs/" + archive + "/" + drawer, "its drawer double-clicked");
        ExpectAnswer("GETNUMENTRIES", drawer == "guide" ? "2" : "3", "the drawer's members");
        Parent();
        ExpectAnswer("GETCURRENTPATH", "Home:Arcs/" + archive, "Parent inside the archive");
        ExpectAnswer("GETNUMENTRIES", top, "the top level again");
        DoubleClickRow(0);
        ExpectAnswer("GETCURRENTPATH", "Home:Arcs/" + archive + "/" + drawer, "its drawer again");
    }

    static constexpr std::pair<const char*, const char*> kMembers[] = {
        {"guide/one.txt", "the first guide\n"}, {"guide/two.txt", "the second guide\n"},
        {"manual/a.txt", "alpha\n"},            {"manual/b.txt", "beta\n"},
        {"manual/c.txt", "gamma\n"},            {"top.txt", "top\n"}};
    std::string arcs_, window_;
};

TEST_F(ArchiveWalk, BrowsedExtractedAndAddedTo) {
    // Extract archive: the new drawer, path mode "No pathnames" for the LhA
    // archive, full paths for the ZIP; then Add to archive into docs.lha.
    QueueAnswers({"text:5=Home:FromLhA;8=1", "15", "text:5=Home:FromZip", "15", "text:4=Home:Arcs/docs.lha", "12"});
    StartCopy({"Home:Arcs"});
    const std::vector<std::string> windows = Windows();
    if (windows.empty()) GTEST_SKIP() << "xdotool is not installed";
    window_ = windows.front();

    BrowseArchive(0, "docs.lha", "guide", "2");
    ClickRow(0, false);
    ClickRow(1, true);
    ExpectAnswer("GETNUMENTRIESSELECTED", "2", "one.txt and two.txt selected");
    MenuKey("4");  // Extract archive...
    ExpectFile(home_ + "/FromLhA/one.txt", "the first guide\n");
    ExpectFile(home_ + "/FromLhA/two.txt", "the second guide\n");
    ExpectAnswer("GETCURRENTPATH", "Home:FromLhA", "the destination opened in a tab");
    ExpectAnswer("GETNUMFILES", "2", "only the two members extracted");
    Command("CLOSETAB");
    ExpectAnswer("GETCURRENTPATH", "Home:Arcs/docs.lha/guide", "back in the archive's tab");
    Parent();
    ExpectAnswer("GETCURRENTPATH", "Home:Arcs/docs.lha", "up to the archive's top");
    Parent();
    ExpectAnswer("GETCURRENTPATH", "Home:Arcs", "up out of the archive");

    BrowseArchive(2, "pics.zip", "manual", "2");
    ClickRow(0, false);
    ClickRow(2, true);
    ExpectAnswer("GETNUMENTRIESSELECTED", "2", "a.txt and c.txt selected");
    Shoot("archive_walk_zip_members");
    MenuKey("4");
    ExpectFile(home_ + "/FromZip/manual/a.txt", "alpha\n");
    ExpectFile(home_ + "/FromZip/manual/c.txt", "gamma\n");
    EXPECT_FALSE(std::filesystem::exists(home_ + "/FromZip/manual/b.txt")) << "not selected";
    ExpectAnswer("GETCURRENTPATH", "Home:FromZip", "the destination opened in a tab");
    Command("CLOSETAB");
    Command("CHANGEPATH PATH=Home:Arcs");
    ExpectAnswer("GETCURRENTPATH", "Home:Arcs", "the drawer of the archives");

    Command("SELECTFILE NAME=extra.txt");
    MenuKey("5");  // Add to archive...
    // LhA keeps member names unpacked in its headers; the copy answers
    // once the add is done, as it runs in the main loop.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (File(arcs_ + "/docs.lha").find("extra.txt") == std::string::npos && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ExpectAnswer("GETCURRENTPATH", "Home:Arcs", "the add done");
    Command("SELECTNONE");
    DoubleClickRow(0);
    ExpectAnswer("GETCURRENTPATH", "Home:Arcs/docs.lha", "the archive opened again");
    ExpectAnswer("GETNUMENTRIES", "3", "guide, extra.txt and top.txt");
    Command("PATTERN PATTERN=extra.txt");
    ExpectAnswer("GETNUMENTRIESSELECTED", "1", "the added file listed");
    Shoot("archive_walk_added");
    Ask1("QUITNOSAVE");
    EXPECT_EQ(WaitForExit(1), 0) << Log();
}

// A tar made by root elsewhere, as another system's dump holds it: a device
// node, a FIFO and a link leading out of the drawer, written here with
// libarchive's writer.
void WriteSystemTar(const std::string& path) {
    struct Member {
        const char* name;
        unsigned type;
        const char* linkTo;
        const char* data;
    };
    constexpr Member kMembers[] = {{"ok.txt", AE_IFREG, "", "fine\n"},
                                   {"null", AE_IFCHR, "", ""},
                                   {"pipe", AE_IFIFO, "", ""},
                                   {"link", AE_IFLNK, "/tmp/outside", ""}};
    archive* a = archive_write_new();
    archive_write_set_format_pax_restricted(a);
    ASSERT_EQ(archive_write_open_filename(a, path.c_str()), ARCHIVE_OK) << archive_error_string(a);
    for (const Member& m : kMembers) {
        archive_entry* e = archive_entry_new();
        archive_entry_set_pathname(e, m.name);
        archive_entry_set_filetype(e, m.type);
        archive_entry_set_perm(e, 0644);
        archive_entry_set_size(e, la_int64_t(std::strlen(m.data)));
        if (m.linkTo[0]) archive_entry_set_symlink(e, m.linkTo);
        if (m.type == AE_IFCHR) {
            archive_entry_set_rdevmajor(e, 1);
            archive_entry_set_rdevminor(e, 3);
        }
        ASSERT_EQ(archive_write_header(a, e), ARCHIVE_OK) << archive_error_string(a);
        archive_write_data(a, m.data, std::strlen(m.data));
        archive_entry_free(e);
    }
    ASSERT_EQ(archive_write_close(a), ARCHIVE_OK);
    archive_write_free(a);
}

TEST_F(ArchiveWalk, UnsafeMembersAreLeftOutAndNamed) {
    WriteSystemTar(arcs_ + "/sys.tar");
    QueueAnswers({"text:5=Home:FromTar", "15", "0"});
    StartCopy({"Home:Arcs"});
    const std::vector<std::string> windows = Windows();
    if (windows.empty()) GTEST_SKIP() << "xdotool is not installed";
    window_ = windows.front();

    Command("SELECTFILE NAME=sys.tar");
    ExpectAnswer("GETNUMFILESSELECTED", "1", "the tar selected");
    MenuKey("4");  // Extract archive...
    ExpectFile(home_ + "/FromTar/ok.txt", "fine\n");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (Log().find("These could not be extracted:") == std::string::npos && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const std::string log = Log();
    for (const char* name : {"null", "pipe", "link"}) {
        EXPECT_NE(log.find(std::string("sys.tar: ") + name), std::string::npos) << name << " not named\n" << log;
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(home_ + "/FromTar/" + name))) << name;
    }
    Ask1("QUITNOSAVE");
    EXPECT_EQ(WaitForExit(1), 0) << Log();
}

}  // namespace
}  // namespace e2e

namespace e2e {
namespace {

// What a sound file played through SDL's disk driver must give back: a tone
// loud from its first sample, 16-bit mono.
std::vector<short> Tone(int rate, double seconds) {
    std::vector<short> samples(size_t(rate * seconds));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = short(12000 - int(i % 60) * 400 + (i % 7) * 3);
    return samples;
}

std::string BigEndian32(uint32_t v) {
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

// A cover picture of one colour as JPEG bytes.
std::string JpegOf(QColor colour) {
    QImage image(48, 48, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 100);
    return bytes.toStdString();
}

// libsndfile's bytes of the samples in that format.
std::string Encoded(const std::string& scratch, int format, int rate, const std::vector<short>& samples,
                    const std::vector<std::pair<int, const char*>>& texts = {}) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = 1;
    info.format = format;
    SNDFILE* f = sf_open(scratch.c_str(), SFM_WRITE, &info);
    if (!f) return {};
    for (const auto& [kind, text] : texts) sf_set_string(f, kind, text);
    sf_write_short(f, samples.data(), sf_count_t(samples.size()));
    sf_close(f);
    std::ifstream in(scratch, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), {}};
    std::filesystem::remove(scratch);
    return bytes;
}

// An ID3v2.3 tag with text frames and a front cover, as taggers put it
// before the MPEG frames.
std::string Id3Tag(const std::vector<std::pair<std::string, std::string>>& texts, const std::string& jpeg) {
    auto frame = [](const std::string& id, const std::string& payload) {
        return id + BigEndian32(uint32_t(payload.size())) + std::string(2, '\0') + payload;
    };
    std::string frames;
    for (const auto& [id, text] : texts) frames += frame(id, std::string(1, '\0') + text);
    frames += frame("APIC", std::string("\0image/jpeg\0\x03\0", 14) + jpeg);
    const uint32_t n = uint32_t(frames.size());
    const std::string size{char((n >> 21) & 0x7f), char((n >> 14) & 0x7f), char((n >> 7) & 0x7f), char(n & 0x7f)};
    return std::string("ID3\x03\0\0", 6) + size + frames;
}

// The FLAC file with a PICTURE block put right behind its STREAMINFO.
std::string WithFlacPicture(std::string flac, const std::string& jpeg) {
    const std::string mime = "image/jpeg";
    std::string block = BigEndian32(3) + BigEndian32(uint32_t(mime.size())) + mime + BigEndian32(0);
    for (int i = 0; i < 4; ++i) block += BigEndian32(0);
    block += BigEndian32(uint32_t(jpeg.size())) + jpeg;
    const bool streamInfoLast = (flac[4] & 0x80) != 0;
    flac[4] = char(flac[4] & 0x7f);
    const uint32_t n = uint32_t(block.size());
    const std::string head{char(6 | (streamInfoLast ? 0x80 : 0)), char(n >> 16), char(n >> 8), char(n)};
    return flac.insert(4 + 4 + 34, head + block);
}

// Two frames, one red and one blue.
void WriteBlinkingGif(const std::string& path) {
    const GifColorType colours[2] = {{230, 20, 20}, {20, 20, 230}};
    int error = 0;
    GifFileType* gif = EGifOpenFileName(path.c_str(), false, &error);
    if (!gif) return;
    ColorMapObject* map = GifMakeMapObject(2, colours);
    EGifSetGifVersion(gif, true);
    EGifPutScreenDesc(gif, 40, 40, 1, 0, map);
    for (int f = 0; f < 2; ++f) {
        EGifPutImageDesc(gif, 0, 0, 40, 40, false, nullptr);
        std::vector<GifPixelType> row(40, GifPixelType(f));
        for (int y = 0; y < 40; ++y) EGifPutLine(gif, row.data(), 40);
    }
    GifFreeMapObject(map);
    EGifCloseFile(gif, &error);
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The sound and animation pages of the preview pane in the real program:
// SDL's disk driver stands for the sound card, so what was played can be
// compared with the file's samples. Places are on the screen, with the
// window made 960 x 700 and the preview pane beside the list.
class MediaPreview : public Screenshots {
  protected:
    static constexpr int kRate = 22050;
    static constexpr QRect kPane{540, 165, 446, 405};
    // The play toggle above the clock, the progress bar and the total time.
    static constexpr QRect kControls{600, 170, 300, 40};
    // The toggle sits a fixed distance right of the progress bar's left end
    // (the row below), while the pane's left edge moves with the navigation
    // pane's width.
    static constexpr int kControlsRow = 180, kBarRow = 203, kInsideTheBar = 760, kPlayRightOfTheBar = 178;
    // The values column; it too moves with the navigation pane.
    static constexpr QRect kTagValues{870, 196, 110, 320};

    void SetUp() override {
        Screenshots::SetUp();
        if (IsSkipped()) return;
        played_ = tmp_ + "/played.raw";
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", played_.c_str(), 1);
        media_ = home_ + "/Media";
        std::filesystem::create_directories(media_);
        const std::string mp3 =
            Encoded(tmp_ + "/scratch.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, kRate, Tone(kRate, 3.0));
        if (mp3.empty()) GTEST_SKIP() << "libsndfile writes no MP3 here";
        WriteFile(media_ + "/a_song.mp3",
                  Id3Tag({{"TIT2", "Morning Tune"}, {"TPE1", "The Testers"}, {"TALB", "First Album"}}, JpegOf(kMp3Cover)) +
                      mp3);
        const std::string flac = Encoded(tmp_ + "/scratch.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, kRate,
                                         Tone(kRate, 3.0), {{SF_STR_TITLE, "Evening Song"}, {SF_STR_ARTIST, "Other Players"}});
        ASSERT_GT(flac.size(), 42u) << "libsndfile wrote no FLAC";
        WriteFile(media_ + "/b_song.flac", WithFlacPicture(flac, JpegOf(kFlacCover)));
        WriteBlinkingGif(media_ + "/c_blink.gif");
        std::ofstream(media_ + "/d_notes.txt") << "Plain notes.\n";
    }
    void TearDown() override {
        ::unsetenv("SDL_AUDIODRIVER");
        ::unsetenv("SDL_DISKAUDIOFILE");
        Screenshots::TearDown();
    }

    // The preferences a first start writes, with sounds not played when
    // selected: the page shows its stopped state first.
    void SaveDefaultsWithoutAutoplay() {
        StartCopy();
        Command("SAVEPREFS");
        Ask1("QUITNOSAVE");
        ASSERT_EQ(WaitForExit(1), 0) << Log();
        const std::string path = tmp_ + "/system/Prefs/Env-Archive/Orvane/Orvane.xml";
        std::string xml = File(path);
        const size_t key = xml.find("<key>AutoplaySoundFiles</key>");
        const size_t value = key == std::string::npos ? key : xml.find("true", key);
        ASSERT_NE(value, std::string::npos) << xml;
        xml.replace(value, 4, "false");
        std::ofstream(path) << xml;
    }

    // Waits (60 s) until a picture of the screen passes the check; that picture.
    template <typename Check>
    std::optional<QImage> WaitForScreen(Check passes) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < deadline) {
            QImage shot = Grab();
            if (passes(shot)) return shot;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return std::nullopt;
    }
    // Pixels of the box within 12 of the colour in every channel.
    static int Near(const QImage& shot, const QRect& box, QColor colour) {
        int n = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                n += std::abs(c.red() - colour.red()) <= 12 && std::abs(c.green() - colour.green()) <= 12 &&
                     std::abs(c.blue() - colour.blue()) <= 12;
            }
        return n;
    }
    // Pixels of text drawn in a dark pen.
    static int Dark(const QImage& shot, const QRect& box) {
        int n = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x) n += qGray(shot.pixel(x, y)) < 100;
        return n;
    }

    static std::vector<float> Decoded(const std::string& path) {
        SF_INFO info{};
        SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
        if (!f) return {};
        std::vector<float> samples(size_t(info.frames) * size_t(info.channels));
        samples.resize(size_t(sf_read_float(f, samples.data(), sf_count_t(samples.size()))));
        sf_close(f);
        return samples;
    }
    // What the disk driver wrote (32-bit floats), without the silence SDL
    // writes before the device is unpaused.
    std::vector<float> Played() {
        std::ifstream in(played_, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        std::vector<float> samples(bytes.size() / sizeof(float));
        std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
        samples.erase(samples.begin(), std::find_if(samples.begin(), samples.end(), [](float v) { return v != 0.0f; }));
        return samples;
    }
    // The file's samples were all played, in order, at full volume.
    void ExpectPlayedWhole(const std::string& name) {
        std::vector<float> source = Decoded(media_ + "/" + name);
        source.erase(source.begin(), std::find_if(source.begin(), source.end(), [](float v) { return v != 0.0f; }));
        const std::vector<float> played = Played();
        ASSERT_GT(source.size(), size_t(kRate)) << name;
        ASSERT_GE(played.size(), source.size()) << name;
        for (size_t i = 0; i < source.size(); ++i) ASSERT_NEAR(played[i], source[i], 1e-3) << name << " sample " << i;
    }

    static QPoint PlayToggle(const QImage& shot) {
        int bar = kInsideTheBar;
        while (bar > kControls.left() && qGray(shot.pixel(bar - 1, kBarRow)) > 120) --bar;
        return {bar + kPlayRightOfTheBar, kControlsRow};
    }

    // Selects the sound on the row, checks its page and plays it to its end.
    void PlaysToItsEnd(const std::string& name, int row, QColor cover, QImage& tags) {
        click_(470, 192 + 20 * row);
        const auto page = WaitForScreen([&](const QImage& s) { return Near(s, kPane, cover) > 1000; });
        ASSERT_TRUE(page) << name << ": no cover picture";
        const QImage stopped = Settle().copy(kControls);
        tags = Grab().copy(kTagValues);
        EXPECT_GT(Dark(tags, tags.rect()), 50) << name << ": no tag values shown";
        EXPECT_FALSE(std::filesystem::exists(played_)) << name << " played before play was clicked";
        Shoot("media_" + name + "_stopped");
        const QPoint play = PlayToggle(Grab());
        click_(play.x(), play.y());
        Xdotool({"mousemove", "600", "520"});  // off the controls: no hover look
        EXPECT_TRUE(WaitForScreen([&](const QImage& s) { return s.copy(kControls) != stopped; })) << name << " never playing";
        Shoot("media_" + name + "_playing");
        EXPECT_TRUE(WaitForScreen([&](const QImage& s) { return s.copy(kControls) == stopped; })) << name << " never stopped";
        ExpectPlayedWhole(name);
        std::filesystem::remove(played_);
    }

    // Waits (60 s) until what was played so far passes the check.
    template <typename Check>
    bool WaitForPlayed(Check passes) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < deadline) {
            if (passes(Played())) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    static size_t Sounding(const std::vector<float>& samples) {
        return size_t(std::count_if(samples.begin(), samples.end(), [](float v) { return v != 0.0f; }));
    }
    // The loudest of the last `count` samples played.
    static float LoudestOfTheLast(const std::vector<float>& samples, size_t count) {
        if (samples.size() < count) return -1.0f;
        float loudest = 0.0f;
        for (size_t i = samples.size() - count; i < samples.size(); ++i) loudest = std::max(loudest, std::abs(samples[i]));
        return loudest;
    }

    std::string played_, media_;
    std::function<void(int, int)> click_;
    inline static const QColor kMp3Cover{"#e03090"}, kFlacCover{"#30c0c0"};
    // The mute and loop toggles stand left of the play toggle.
    static constexpr int kMuteLeftOfPlay = 56, kLoopLeftOfPlay = 26;
};

// A second of a tone played with the page's loop toggle on starts again at
// its end; the mute toggle silences what is played and, pressed again, gives
// the sound back at its old volume.
TEST_F(MediaPreview, LoopPlaysTheSoundAgainAndMuteSilencesIt) {
    WriteFile(media_ + "/e_tone.wav",
              Encoded(tmp_ + "/scratch.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, kRate, Tone(kRate, 1.0)));
    const std::vector<float> tone = Decoded(media_ + "/e_tone.wav");
    ASSERT_EQ(tone.size(), size_t(kRate));
    const float full = LoudestOfTheLast(tone, tone.size());
    SaveDefaultsWithoutAutoplay();
    StartCopyAs("ORVANE.1", {"Home:Media"});
    if (Windows().empty()) GTEST_SKIP() << "xdotool is not installed";
    click_ = [&](int x, int y) { Xdotool({"mousemove", std::to_string(x), std::to_string(y), "click", "1"}); };
    Command("LAYOUT LAYOUT=5");
    Command("SIZEWINDOW W=960 H=700");
    Settle();
    click_(470, 192 + 20 * 4);
    const QPoint play = PlayToggle(Settle());
    click_(play.x() - kLoopLeftOfPlay, play.y());
    click_(play.x(), play.y());
    Xdotool({"mousemove", "600", "520"});
    EXPECT_TRUE(WaitForPlayed([&](const std::vector<float>& p) { return Sounding(p) > tone.size() * 5 / 2; }))
        << "the tone was not played again: " << Sounding(Played()) << " samples sounded";
    Shoot("media_tone_looping");

    click_(play.x() - kMuteLeftOfPlay, play.y());
    Xdotool({"mousemove", "600", "520"});
    EXPECT_TRUE(WaitForPlayed([&](const std::vector<float>& p) { return LoudestOfTheLast(p, tone.size()) == 0.0f; }))
        << "a second of silence while muted";
    click_(play.x() - kMuteLeftOfPlay, play.y());
    Xdotool({"mousemove", "600", "520"});
    EXPECT_TRUE(WaitForPlayed([&](const std::vector<float>& p) {
        return std::abs(LoudestOfTheLast(p, tone.size() / 2) - full) < 1e-3f;
    })) << "the tone at its old volume again";
    Ask1("QUITNOSAVE");
    EXPECT_EQ(WaitForExit(2), 0) << Log();
}

// An MP3 and a FLAC file each selected: the sound page with its cover and
// tags, in its stopped state; played to the end through the disk driver,
// the page returns to that state. Then an animated GIF plays (both its
// frames are seen) and stops when a text file is selected.
TEST_F(MediaPreview, SoundsPlayToTheirEndAndAnAnimationStops) {
    SaveDefaultsWithoutAutoplay();
    StartCopyAs("ORVANE.1", {"Home:Media"});
    const std::vector<std::string> windows = Windows();
    if (windows.empty()) GTEST_SKIP() << "xdotool is not installed";
    click_ = [&](int x, int y) { Xdotool({"mousemove", std::to_string(x), std::to_string(y), "click", "1"}); };
    Command("LAYOUT LAYOUT=5");
    Command("SIZEWINDOW W=960 H=700");
    Settle();
    QImage mp3Tags, flacTags;
    PlaysToItsEnd("a_song.mp3", 0, kMp3Cover, mp3Tags);
    PlaysToItsEnd("b_song.flac", 1, kFlacCover, flacTags);
    EXPECT_NE(mp3Tags, flacTags) << "each file shows its own tags";

    const QColor red(230, 20, 20), blue(20, 20, 230);
    click_(470, 192 + 40);
    EXPECT_TRUE(WaitForScreen([&](const QImage& s) { return Near(s, kPane, red) > 1000; })) << "first frame";
    EXPECT_TRUE(WaitForScreen([&](const QImage& s) { return Near(s, kPane, blue) > 1000; })) << "second frame";
    EXPECT_TRUE(WaitForScreen([&](const QImage& s) { return Near(s, kPane, red) > 1000; })) << "first frame again";
    click_(470, 192 + 60);
    EXPECT_TRUE(WaitForScreen([&](const QImage& s) { return Near(s, kPane, red) + Near(s, kPane, blue) == 0; }));
    // Frames come every tenth of a second: a stopped animation draws none of
    // them over the text page in the next half second.
    for (int look = 0; look < 5; ++look) {
        const QImage shot = Grab();
        EXPECT_EQ(Near(shot, kPane, red) + Near(shot, kPane, blue), 0) << "look " << look;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    Shoot("media_text_after_gif");
    Ask1("QUITNOSAVE");
    EXPECT_EQ(WaitForExit(2), 0) << Log();
}

}  // namespace
}  // namespace e2e
