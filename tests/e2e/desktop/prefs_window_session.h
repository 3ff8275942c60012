// A copy whose Preferences window is used as a person uses it on a real X
// server: opened from the Tools menu, driven by the mouse and keys, and
// what the copy does afterwards read from its file and its scripts' answers.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "e2e/desktop/x_desktop.h"
#include "e2e/program_session.h"

namespace e2e {

class PrefsWindowSession : public ProgramSession {
  protected:
    void SetUp() override {
        ProgramSession::SetUp();
        ASSERT_TRUE(desktop_.Connected()) << "needs an X server (run under xvfb-run)";
        prefs_ = tmp_ + "/system/Prefs/Env-Archive/Orvane/Orvane.xml";
        std::filesystem::create_directories(home_ + "/Icons");
        for (const char* name : {"tool", "tool.info", "notes.txt"}) std::ofstream(home_ + "/Icons/" + name) << name;
    }

    xcb_window_t StartShown(const std::string& host) {
        StartCopyAs(host, {"Home:Icons"});
        const xcb_window_t window = desktop_.WaitForShownWindow(copies_.back()->Pid(), 60, 300);
        EXPECT_NE(window, 0u) << "the window is not shown";
        return window;
    }

    // Waits (at most 60 s) for the condition.
    template <typename F>
    bool WaitFor(F condition) {
        for (int i = 0; i < 1200; ++i) {
            if (condition()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    // The Tools menu's title is clicked and Up picks its last item,
    // Preferences...; gives the Preferences window once it is shown. (Keys
    // that walk from menu to menu can be lost while a copy rebuilds its
    // menus, and the Project menu's last item quits all copies.)
    xcb_window_t OpenFromTheMenu(xcb_window_t main, pid_t pid) {
        const Box box = desktop_.BoxOf(main);
        const size_t shown = desktop_.ShownWindowsOf(pid).size();
        // A loaded machine can drop a click that comes before the window takes
        // input: it is given again while no menu opened.
        bool opened = false;
        for (int attempt = 0; attempt < 3 && !opened; ++attempt) {
            desktop_.Click(box.x + kToolsMenuX, box.y + 8);
            opened = desktop_.WaitForMoreWindows(pid, shown, 30);
        }
        EXPECT_TRUE(opened) << "no menu opened";
        for (uint32_t key : {XDesktop::kUp, XDesktop::kReturn}) desktop_.Key(key);
        xcb_window_t prefs = 0;
        EXPECT_TRUE(WaitFor([&] {
            for (xcb_window_t w : desktop_.ShownWindowsOf(pid, 300))
                if (w != main && desktop_.BoxOf(w).height > 300) prefs = w;
            return prefs != 0;
        })) << "the Preferences window is not shown";
        // No window manager: the keys go to the window under the pointer.
        const Box at = desktop_.BoxOf(prefs);
        desktop_.MoveTo(at.x + at.width / 2, std::max(at.y, 0) + 200);
        // A loaded machine builds and draws the pages late; keys sent before
        // the window has the focus go to the main window.
        EXPECT_TRUE(desktop_.WaitUntilReadyForKeys(prefs)) << "the Preferences window does not take keys";
        return prefs;
    }

    // The category list has the keys when the window opens: Down steps
    // through the pages, each seen to be drawn before the next step.
    void StepToPage(xcb_window_t prefs, int steps) {
        for (int i = 0; i < steps; ++i) {
            const std::vector<uint8_t> before = desktop_.WaitUntilDrawn(prefs);
            desktop_.Key(XDesktop::kDown);
            EXPECT_TRUE(desktop_.WaitForChange(prefs, before)) << "Down shows no other page";
        }
        desktop_.WaitUntilDrawn(prefs);
    }

    // A click at a point of the window (its own coordinates) that is seen
    // to change it or to open another window of the copy.
    void ClickIn(xcb_window_t window, int x, int y, pid_t pid) {
        const std::vector<uint8_t> before = desktop_.WaitUntilDrawn(window);
        const size_t shown = desktop_.ShownWindowsOf(pid).size();
        const Box box = desktop_.BoxOf(window);
        desktop_.Click(box.x + x, box.y + y);
        EXPECT_TRUE(WaitFor([&] {
            return desktop_.Grab(window) != before || desktop_.ShownWindowsOf(pid).size() != shown;
        })) << "the click at " << x << "," << y << " changed nothing";
    }

    // A window of the copy opened after the ones it showed before.
    xcb_window_t WaitForNewWindow(pid_t pid, const std::vector<xcb_window_t>& before, int minWidth) {
        xcb_window_t found = 0;
        WaitFor([&] {
            for (xcb_window_t w : desktop_.ShownWindowsOf(pid, minWidth))
                if (std::find(before.begin(), before.end(), w) == before.end()) found = w;
            return found != 0;
        });
        if (found) desktop_.WaitUntilDrawn(found);
        return found;
    }

    // The colour requester opened by the swatch at a point of the window,
    // with the colour (hex digits) typed over its HTML field and not yet
    // entered; 0 when it did not open.
    xcb_window_t TypeInColourRequester(xcb_window_t prefs, pid_t pid, int x, int y, const std::string& hex) {
        const std::vector<xcb_window_t> before = desktop_.ShownWindowsOf(pid);
        ClickIn(prefs, x, y, pid);
        const xcb_window_t requester = WaitForNewWindow(pid, before, 100);
        if (requester == 0) return 0;
        const Box box = desktop_.BoxOf(requester);
        desktop_.Click(box.x + kHexFieldX, box.y + kHexFieldY);
        desktop_.KeyWith(XDesktop::kControlL, 'a');
        for (char c : hex) desktop_.Key(static_cast<uint32_t>(c));
        return requester;
    }

    // A key sent while a loaded machine is still building the window can be
    // lost before the window takes keys: a window still open after a while
    // gets the key once more.
    void Press(char mnemonic, xcb_window_t prefs) {
        const auto closed = [&] { return !desktop_.Shown(prefs); };
        for (int attempt = 0; attempt < 3; ++attempt) {
            desktop_.KeyWith(XDesktop::kAltL, static_cast<uint32_t>(mnemonic));
            for (int i = 0; i < 300 && !closed(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (closed()) return;
        }
        EXPECT_TRUE(WaitFor(closed)) << "the window stays open";
    }

    // The OK button, bottom left, clicked: the window goes. (After a
    // requester over it has gone, the window may not have the keys.)
    void ClickOk(xcb_window_t prefs) {
        desktop_.WaitUntilDrawn(prefs);
        const Box box = desktop_.BoxOf(prefs);
        desktop_.Click(box.x + 33, box.y + box.height - 16);
        EXPECT_TRUE(desktop_.WaitUntilHidden(prefs)) << "OK left the window open";
    }

    // The text of a key's value in the file ("" when the file lacks it).
    std::string ValueInFile(const std::string& key, const std::string& path = "") {
        const std::string text = File(path.empty() ? prefs_ : path);
        const size_t at = text.find("<key>" + key + "</key>");
        if (at == std::string::npos) return "";
        const size_t open = text.find('>', text.find('<', text.find("</key>", at) + 6));
        const size_t close = text.find('<', open);
        return open == std::string::npos || close == std::string::npos ? "" : text.substr(open + 1, close - open - 1);
    }

    // "true", "false" or "" for a flag the file does not hold.
    std::string FlagInFile(const std::string& key) {
        const std::string text = File(prefs_);
        const size_t at = text.find("<key>" + key + "</key>");
        if (at == std::string::npos) return "";
        const size_t value = text.find('<', text.find("</key>", at) + 6);
        return text.compare(value, 6, "<true/") == 0 || text.compare(value, 10, "<bool>true") == 0 ? "true" : "false";
    }

    // Where the Tools menu's title lies in the main window's menu bar.
    static constexpr int kToolsMenuX = 501;
    // The colour requester's HTML field.
    static constexpr int kHexFieldX = 113, kHexFieldY = 222;

    XDesktop desktop_;
    std::string prefs_;
};

}  // namespace e2e
