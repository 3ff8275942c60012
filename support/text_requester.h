// The small modal requester that asks for one text, or two (a name and a
// drawer): a picture at the left; beside it an optional heading line, a
// prompt above the fields or a label before each, the text fields, optionally
// a check box under them and a drawer button after a field; "_OK" and
// "_Cancel" in an even row at the bottom. The texts are edited in the
// caller's buffers.
//
// Return is OK, also in a field (where it ends the edit too); leaving a
// field by Tab or a click only ends its edit. Esc, Cancel and the close
// gadget cancel. OK with an empty field that may not be empty shows
// "Value can not be empty." and leaves the requester open on that field (the
// first such field).
//
// Scripted answers: "cancel" cancels; a text gives the fields' texts, split
// at tab characters (no text, or an empty part, keeps a field's text), and OK
// is pressed; the number 1 ticks the check box first. A refused empty text
// takes the next answer.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/exec/types.h"
#include "platform/intuition/boopsi.h"
#include "platform/intuition/window.h"

struct TextField {
    // Gadget ids as the window reports them; 0 for a part that is not there.
    LONG labelId = 0, textId = 0, drawerButtonId = 0;
    CONST_STRPTR label = nullptr;  // before the field; the label column is as wide as the widest label
    STRPTR text = nullptr;         // edited in place
    LONG maxChars = 128;           // the terminator included
    bool allowEmpty = true;
    bool drawerButton = false;     // a drawer button after the field (see TextRequester::pickDrawer)
};

struct TextRequester {
    LONG headingId = 0, pictureId = 0, checkId = 0, okId = 0, cancelId = 0;
    CONST_STRPTR heading = nullptr;          // one line at the top
    intuition::Object* picture = nullptr;    // shown in a 64 by 64 area; the caller keeps it
    CONST_STRPTR prompt = nullptr;           // a label above the fields
    std::vector<TextField> fields;           // the first is active when the window opens
    CONST_STRPTR checkLabel = nullptr;       // a check box under the fields, its state in *checked
    LONG* checked = nullptr;
    // The drawer buttons are usable when pickDrawer is set (the drawer glyph
    // in a button frame), else blank, frameless and disabled. pickDrawer
    // asks over the requester's window with the field's text as the start
    // drawer and gives the chosen drawer, or false when the user cancelled.
    intuition::Object* drawerGlyph = nullptr;
    intuition::Object* blankGlyph = nullptr;
    std::function<bool(intuition::Window* over, const std::string& start, std::string& drawer)> pickDrawer;
    LONG width = 400;                        // the least width of the window
    // Asked while the requester waits: true cancels it (the progress window
    // of the walk that asks was closed meanwhile).
    std::function<bool()> cancelledMeanwhile;
};

// 1 after OK, 0 after a cancel, -1 (after "Could not open window.") when the
// window could not be made or opened.
LONG RunTextRequester(const TextRequester& requester);

// What one input event of the requester asks for.
class TextRequesterInput {
public:
    enum Action { NOTHING, OK, CANCEL, CHECK, PICK_DRAWER };
    explicit TextRequesterInput(const TextRequester& requester) : requester_(requester) {}
    Action GadgetUp(LONG id);
    Action Key(UWORD code);

private:
    const TextRequester& requester_;
};
