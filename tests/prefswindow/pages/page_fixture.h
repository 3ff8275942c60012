// One Preferences page built in a window of its own on Qt's offscreen
// platform, its controls worked as a user works them: a row selected, a
// field typed into, a button pressed (its handler run).
#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/intuition/boopsi.h"
#include "platform/utility/tagitem.h"
#include "prefswindow/pages.h"
#include "tests/prefs/prefs_fixture.h"

class PageTest : public PrefsTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens the page (a builder's result) in its window with the enable
    // states it starts with.
    void Open(intuition::Object* page, const GadgetChanges& states = {});
    // Runs the handler of the control, as its gadget-up does.
    static void Press(std::span<const PageHandler> handlers, UWORD id);
    static void Select(UWORD id, LONG row);
    static void Set(UWORD id, utility::Tag tag, IPTR value);
    static LONG Get(UWORD id, utility::Tag tag);
    static bool Disabled(UWORD id) { return Get(id, intuition::GA_Disabled) != 0; }
    // The text the field shows; Type gives it a new one, as typed (its
    // handler is pressed after).
    static std::string Text(UWORD id);
    static void Type(UWORD id, const char* text);
    // The text in the column of each row the list shows.
    static std::vector<std::string> ShownTexts(UWORD id, WORD column = 0);
    // The user data of each row the list shows.
    static std::vector<IPTR> ShownData(UWORD id);

private:
    intuition::Object* window_ = nullptr;
};
