// The whole Preferences window run on Qt's offscreen platform over the
// settings of a private system, each step of a test run inside the window's
// own loop, one pass of the loop between two steps.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/intuition/boopsi.h"
#include "platform/utility/tagitem.h"
#include "tests/prefs/prefs_fixture.h"

class QLineEdit;

// What the key recorder and the date template window the pages open answer:
// 0 as left with Cancel, above 0 as accepted with the texts of their buffers.
extern LONG KeyRecorderAnswer, DateTemplateAnswer;

class PrefsWindowTest : public PrefsTest {
protected:
    using Step = std::function<void()>;
    using PageShown = std::pair<LONG, LONG>;  // the page shown, the category selected

    void SetUp() override;
    void TearDown() override;

    // Opens the window at the page, runs the steps and gives its result.
    LONG Run(LONG page, std::vector<Step> steps);
    // The copy's whole Preferences run at the page: the window made, run
    // with the steps, and its result applied to the copy.
    void RunPreferences(LONG page, std::vector<Step> steps);

    static void Set(UWORD id, utility::Tag tag, IPTR value);
    static IPTR Get(UWORD id, utility::Tag tag);
    // The gadget-up of the control, as a click or the end of an edit.
    static void Click(UWORD id);
    static void Message(ULONG kind, UWORD code);
    // The text the field shows.
    static std::string Text(UWORD id);
    // The line edit the user sees of the field, or null when it has none.
    static QLineEdit* LineEdit(UWORD id);
    static void PickCategory(LONG page);
    static PageShown Shown();
    // The text in the column of each row the list shows.
    static std::vector<std::string> ShownTexts(UWORD id, WORD column = 0);

private:
    static void Start(std::vector<Step> steps);
    static void Schedule();
    static inline std::vector<Step> steps_;
    static inline size_t next_ = 0;
    static inline int generation_ = 0;
};

// The window with the program's shared file and font requesters, made as its
// set-up makes them.
class PrefsWindowWithRequesters : public PrefsWindowTest {
protected:
    void SetUp() override;
    void TearDown() override;
};
