// A running main window without the main loop: a private tree whose data
// volume ("data:") holds a fixture drawer, the preferences at their
// defaults, the real window with its menu strip and hooks, the real tabs
// and history, and the window's input read and dispatched as the loop does.
#pragma once

#include <gtest/gtest.h>

#include <Qt>
#include <string>
#include <vector>

#include "platform/exec/types.h"
#include "window/layout/window_machine_parts.h"

namespace intuition {
struct Window;
}

// The main window's Intuition window.
intuition::Window* MainIntuitionWindow();

class WindowInputTest : public testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Host path of a file of the private tree ("data/Fix/alpha.txt").
    std::string Host(const std::string& rel) const { return root_ + "/" + rel; }

    // Lets the window lay itself out and draw.
    static void Settle();
    // Reads every queued input of the window and dispatches it.
    static void Pump();
    // A key typed in the window (press and release), then the input pumped.
    static void Key(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // One key event sent to the window, the input not read yet.
    static void KeyEvent(bool press, int qtKey, Qt::KeyboardModifiers modifiers);
    // The main menu's item of that id picked, then the input pumped.
    static void PickMenu(ULONG id);
    // The item picked without reading the input yet (several picks make one gesture).
    static void PickAlone(ULONG id);
    // A gadget-up of the gadget queued with the code, then the input pumped.
    static void GadgetUp(LONG slot, UWORD code = 0);
    // A record of the class and code queued on the window, then the input pumped.
    static void QueueInput(ULONG cls, UWORD code);
    // A hidden chooser's pick as the chooser reports it, then the input pumped.
    static void QueueChooserPick(LONG slot, LONG pick);
    // A wheel step (negative: up) with the pointer at x, y, then the input pumped.
    // qualifier: the keys held as the wheel turned, carried by its message.
    static void QueueWheelStep(LONG x, LONG y, WORD step, UWORD qualifier = 0);
    // The path typed into the path field.
    static void TypeInPathField(const char* text);

    // The content list's selected row, -1 for none.
    static LONG SelectedRow();
    static void SelectRow(LONG row);
    // An attribute of the content listbrowser.
    static IPTR ContentAttr(ULONG attr);
    // The names of the shown rows' records, in order (drawer entries, desktop
    // items, assigns, volumes).
    static std::vector<std::string> Rows();
    // Bodies of the requesters shown since SetUp.
    static std::vector<std::string> RequesterBodies();
    // The number of tabs (the "+" tab not counted).
    static LONG Tabs();

    // Rewrites the mount table: the fixture's two file systems and, with
    // extra, one more volume mounted at /extra.
    void WriteMounts(bool extra) const;

    MachineTree tree_;
    std::string root_;
};

// The fixture drawer, sorted by name: the drawer "Letters" first, then the files.
constexpr const char* FIXTURE_DRAWER = "data:Fix";
