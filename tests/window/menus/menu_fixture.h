// A fixture for the main menu: the program drawer's menu pictures replaced
// by solid squares of one colour each, so that a picture read back from a
// menu item names its file, and a dump of a menu tree as text.
#pragma once

#include <map>
#include <string>

#include "platform/intuition/boopsi.h"
#include "prefs/prefs_record.h"
#include "window/common/window_test_env.h"

class MenuTest : public WindowTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The tree as one line per object, indented by depth:
    //   <id> <label>[ key=K][ pic=NAME|blank][ disabled][ hidden][ toggle][ radio=k][ checked]
    // a bar is "---"; NAME is the picture's file name, "blank" a transparent one.
    std::string Dump(intuition::Object* tree) const;
    // The dump of the object with that id and everything below it.
    std::string DumpOf(intuition::Object* tree, ULONG id) const;
    // The size of the item's picture (0x0 without one).
    std::string PictureSize(intuition::Object* tree, ULONG id) const;
    static IPTR Attr(intuition::Object* tree, ULONG id, utility::Tag tag);
    static bool Exists(intuition::Object* tree, ULONG id);

    PrefsRecord record_{};
    std::map<unsigned, std::string> pictureNames_;  // colour of the square -> file name
};
