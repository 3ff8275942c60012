// The small modal requester that asks for one text: a picture at the left;
// beside it an optional heading line, a prompt above the field or a label
// before it, the text field, optionally a check box under the field or a
// drawer button after it; "_OK" and "_Cancel" in an even row at the bottom.
// The text is edited in the caller's buffer.
//
// Return in the field ends the edit and arms a mark; a Return key while the
// mark is armed only clears it, otherwise Return is OK. Esc, Cancel and the
// close gadget cancel. OK on an empty text that is not allowed shows "Value
// can not be empty." and leaves the requester open on the field.
//
// Scripted answers: "cancel" cancels; a text replaces the field's text (no
// text keeps it) and OK is pressed; the number 1 ticks the check box first.
// A refused empty text takes the next answer.
#pragma once

#include <functional>
#include <string>

#include "platform/exec/types.h"
#include "platform/intuition/boopsi.h"
#include "platform/intuition/window.h"

struct OneFieldRequester {
    // Gadget ids as the window reports them; 0 for a part that is not there.
    struct Ids {
        LONG heading = 0, picture = 0, label = 0, text = 0, check = 0, drawerButton = 0, ok = 0, cancel = 0;
    } ids;
    CONST_STRPTR heading = nullptr;          // one line at the top
    intuition::Object* picture = nullptr;    // shown in a 64 by 64 area; the caller keeps it
    CONST_STRPTR prompt = nullptr;           // a label above the field
    CONST_STRPTR label = nullptr;            // a label before the field, its column as wide as the text
    STRPTR text = nullptr;                   // edited in place
    LONG maxChars = 128;                     // the terminator included
    bool allowEmpty = true;
    CONST_STRPTR checkLabel = nullptr;       // a check box under the field, its state in *checked
    LONG* checked = nullptr;
    // A drawer button after the field: usable when pickDrawer is set, else
    // blank and disabled. pickDrawer asks over the requester's window and
    // gives the chosen drawer, or false when the user cancelled.
    bool drawerButton = false;
    intuition::Object* drawerGlyph = nullptr;
    intuition::Object* blankGlyph = nullptr;
    std::function<bool(intuition::Window* over, std::string& drawer)> pickDrawer;
    LONG width = 400;                        // the least width of the window
};

// 1 after OK, 0 after a cancel, -1 (after "Could not open window.") when the
// window could not be made or opened.
LONG RunOneFieldRequester(const OneFieldRequester& requester);

// What one input event of the requester asks for; keeps the Return mark.
class OneFieldInput {
public:
    enum Action { NOTHING, OK, CANCEL, CHECK, PICK_DRAWER };
    explicit OneFieldInput(const OneFieldRequester::Ids& ids) : ids_(ids) {}
    Action GadgetUp(LONG id);
    Action Key(UWORD code);

private:
    OneFieldRequester::Ids ids_;
    bool editEnded_ = false;
};
