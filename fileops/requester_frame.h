// The requester window the file operations share for their questions
// (rename, new drawer, protection, filenote, link, date): a heading, the
// operation's picture beside a column of fields, and a row of even buttons.
// Scripted answers: the text "return" is the Return key; other text sets
// fields, "id=value;id=value" (a check box's value 1 or 0; a check box,
// chooser or radio choice also reports its gadget-up), or plain text for the
// first text field; then the
// number is the gadget id pressed. The close gadget is cancel.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/exec/lists.h"
#include "platform/exec/types.h"
#include "platform/gadgets/listbrowser.h"
#include "platform/intuition/boopsi.h"
#include "platform/intuition/window.h"

struct FrameField {
    enum Kind { INFO, TEXT, EDITOR, CHECK, INTEGER, RADIO, CHOOSER, LIST, BUTTON, DATE } kind;
    LONG id;
    LONG label = 0;         // CHECK, INTEGER: message id of the label
    std::string text;       // INFO: the text shown; TEXT, EDITOR: the contents
    LONG number = 0;        // INTEGER; RADIO, CHOOSER: the chosen choice from 0
    bool on = false;        // CHECK
    bool disabled = false;
    LONG row = 0;           // fields with the same non-zero row share one row of even widths
    LONG maxChars = 128;    // TEXT: the terminator included
    bool hidden = false;    // TEXT: what is typed is not shown (a password)
    LONG image = -1;        // BUTTON: an ImgObjects slot shown in place of the text, at the picture's width
    LONG indent = 0;        // pixels of blank before the field
    std::vector<LONG> choices;  // RADIO, CHOOSER: message ids of the choices
    std::vector<std::string> rows;  // LIST: the rows; number is the clicked row
    std::vector<LONG> rowImages;    // LIST: an ImgObjects slot per row, centred in a first column
    bool striped = false;           // LIST: the files' text pen on the two background pens in turn
    LONG day = 1, month = 1, year = 1978;  // DATE (scripted text "day.month.year")
    LONG minimum = 0, maximum = 0x7FFFFFFF;  // INTEGER
};

struct FrameButton {
    LONG id, label, result;
    bool disabled = false;
};

class RequesterFrame {
public:
    static constexpr LONG STAY_OPEN = -2;
    static constexpr LONG REBUILD = -3;  // a handler changed which fields there are
    enum class ReturnKey { IGNORE, ACCEPT, ACCEPT_UNLESS_FIELD_LEFT };

    LONG heading = 0;       // message id of the label above
    LONG picture = -1;      // ImgObjects slot of the picture, -1 none
    std::vector<FrameField> fields;
    std::vector<FrameButton> buttons;
    ReturnKey returnKey = ReturnKey::ACCEPT;
    LONG returnButton = 0;  // the button id that Return presses
    // A gadget-up: returns the answer, STAY_OPEN or REBUILD. Without a
    // handler a button answers its result.
    std::function<LONG(RequesterFrame&, LONG id)> onGadget;

    // 1.. the answer of a button, 0 cancel, -1 (after "Could not open
    // window.") when the window could not be made or opened.
    LONG Run();

    // For handlers: the fields' present values, and changes shown at once.
    FrameField* Field(LONG id);
    std::string Text(LONG id);
    bool Checked(LONG id);
    void SetChecked(LONG id, bool on);
    void SetDisabled(LONG id, bool disabled);
    void SetInfo(LONG id, const std::string& text);  // a read-only text shown anew
    void SetText(LONG id, const std::string& text);  // a text field's contents shown anew
    void SetNumber(LONG id, LONG number);            // an integer field's value shown anew
    void SetDate(LONG id, LONG day, LONG month, LONG year);
    // The window while it is open (for requesters opened over it).
    intuition::Object* WindowObject() const { return window_; }
    intuition::Window* IntuitionWindow() const;  // nullptr while none is open
    // A warning with "_Continue" on the requester's own window; the field is
    // activated again.
    void Warn(const std::string& text, LONG fieldId);
    LONG ButtonResult(LONG id) const;

private:
    intuition::Object* MakeWindow();
    bool RowHasPictureButton(LONG rowNumber) const;
    LONG RunWindow();
    LONG RunScripted();
    LONG Handle(LONG id);
    void ReadGadgets();
    intuition::Object* window_ = nullptr;
    intuition::Object* layout_ = nullptr;
    std::map<LONG, intuition::Object*> gadgets_;
    LONG activeField_ = 0;
    std::vector<std::pair<exec::List*, int>> labelLists_;  // 0 chooser, 1 radio, 2 list rows
    std::vector<gadgets::ColumnInfo*> columnInfos_;
    void FreeLabelLists();
};

// ImgObjects slots of the requesters' pictures.
enum : LONG {
    IMG_REQ_FILENOTE = 104, IMG_REQ_NEWDRAWER = 107, IMG_REQ_PROTECT = 109, IMG_REQ_RELABEL = 110,
    IMG_REQ_RENAME = 111, IMG_REQ_SETFILEDATE = 112, IMG_REQ_MAKELINK = 118, IMG_REQ_ARCHIVE = 102,
    IMG_REQ_LIST_OK = 139, IMG_REQ_LIST_CANCEL = 140,
};

// The answers the shared requesters give for the common buttons.
enum : LONG { FRAME_CANCEL = 0, FRAME_OK = 1, FRAME_ALL = 2, FRAME_SKIP = 3 };
