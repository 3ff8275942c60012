// A private machine for the main window: a temporary tree whose data volume
// ("data:") holds a small fixture drawer, the memory pool, the preferences at
// their defaults, the program's lists and column sets, a tab, the image table
// loaded from the build's program drawer, the filmstrip class from its Tools
// drawer, and helpers that build, open and close the window.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/exec/types.h"
#include "platform/intuition/boopsi.h"
#include "window/layout/window_machine_parts.h"

class WindowMachine {
  public:
    // FALSE (with a gtest failure) when something could not be set up.
    void SetUp();
    void TearDown();

    // CreateMainLayout and open the window; FALSE when either fails.
    BOOL Open();
    // Lets the window lay itself out and draw.
    static void Settle();
    // Takes the window down as the program does, so that every list survives.
    void Close();
    // The slots whose gadget was made but is not on the window ("" when
    // all are); the popups, which show only when asked, are left out.
    static std::string UnshownGadgets();

    std::string Host(const std::string& rel) const { return tree_.root + "/data/" + rel; }

  private:
    void MakeTree();
    void MakeLists();
    void MakeTab();

    MachineTree tree_;
};

// A test with the machine set up and torn down around it.
class WindowMachineTest : public testing::Test {
  protected:
    void SetUp() override { machine.SetUp(); }
    void TearDown() override { machine.TearDown(); }
    WindowMachine machine;
};

// The preview shown on that side (0 above, 1 beside) and the panes' shares
// at known values: navigation 28, content 40, thumbnail and details 20.
void ShowPreviewWithKnownShares(LONG previewStyle);

// The machine's fixture drawer, "data:Fix": three files and a drawer.
constexpr const char* FIXTURE_DRAWER = "data:Fix";
