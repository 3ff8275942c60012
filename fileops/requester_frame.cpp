// The shared requester window of the file operations (requester_frame.h).
#include "fileops/requester_frame.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "app/app_services.h"
#include "fileops/fileops_messages.h"
#include "fileops/progress_window.h"
#include "platform/exec/exec.h"
#include "platform/gadgets/button.h"
#include "platform/gadgets/checkbox.h"
#include "platform/gadgets/chooser.h"
#include "platform/gadgets/datebrowser.h"
#include "platform/gadgets/integer.h"
#include "platform/gadgets/layout.h"
#include "platform/gadgets/listbrowser.h"
#include "platform/gadgets/radiobutton.h"
#include "platform/gadgets/space.h"
#include "platform/gadgets/string.h"
#include "platform/gadgets/texteditor.h"
#include "platform/intuition/idcmp.h"
#include "platform/intuition/qtbridge.h"
#include "platform/intuition/scripted.h"
#include "platform/intuition/windowclass.h"
#include "prefs/prefs_record.h"
#include "prefs/prefs_requesters.h"
#include "support/catalog.h"
#include "support/infodata_class.h"
#include "support/picture_requester.h"
#include "support/requesters.h"
#include "window/window_services.h"

using namespace gadgets;
using namespace intuition;

namespace {

// Builds a modal requester from a list of fields and buttons, runs it and hands back one result.
// Run either turns the fields into gadgets with MakeWindow and waits in RunWindow, or lets
// RunScripted write prepared answers straight into the fields. Both ways pass ids to Handle, so an
// onGadget handler works the same with or without a window. The fields are the shared state:
// ReadGadgets copies the gadgets' values into them, and the Set methods write field and gadget
// together. When a handler answers REBUILD, the window is thrown away and made again from the
// fields.
constexpr UWORD KEY_RETURN = 13, KEY_ESCAPE = 27;
constexpr ULONG kWarningImage = 2;

// A new object on each call, since every spacer becomes the child of one layout.
Object* Spacer() {
    return NewObject(SpaceClass(), nullptr, SPACE_MinWidth, 4, SPACE_MinHeight, 4, utility::TAG_END);
}

// Without the class there is no gadget, and MakeWindow leaves the field out.
Object* InfoText(const FrameField& f) {
    if (!InfoDataClass) return nullptr;
    Object* o = NewObject(InfoDataClass, nullptr, GA_ID, f.id, INFODATA_Transparent, TRUE, INFODATA_Frame, FALSE,
                          INFODATA_Lines, 1, utility::TAG_END);
    if (o) SetAttrs(o, INFODATA_PickLine, 0, INFODATA_Value, f.text.c_str(), utility::TAG_END);
    return o;
}

// One row of a list: its picture cell when the list has pictures, then its text.
exec::Node* MakeListRow(const FrameField& f, size_t i, bool darkStripe) {
    std::vector<utility::TagItem> tags;
    const bool striped = f.striped && Prefs;
    // The flags belong to the whole row, so they stand before the first LBNA_Column tag.
    if (striped) tags.push_back({LBNA_Flags, LBFLG_CUSTOMPENS | LBFLG_READONLY});
    // Pens belong to the column named by the last LBNA_Column tag, so this is called once within
    // each column; called once for the row, it would colour one cell only.
    const auto pens = [&] {
        if (!striped) return;
        tags.push_back({LBNCA_FGPen, IPTR(Prefs->FilesPen)});
        tags.push_back({LBNCA_BGPen, IPTR(darkStripe ? Prefs->Background2Pen : Prefs->Background1Pen)});
    };
    UWORD column = 0;
    if (!f.rowImages.empty()) {
        // A row beyond the end of rowImages gets slot -1 and with it an empty picture cell, so its
        // text still lands in the second column.
        const LONG slot = i < f.rowImages.size() ? f.rowImages[i] : -1;
        tags.push_back({LBNA_Column, column++});
        tags.push_back({LBNCA_Image, IPTR(slot >= 0 && slot < IMGOBJECTS_COUNT ? ImgObjects[slot] : nullptr)});
        tags.push_back({LBNCA_HorizJustify, LCJ_CENTRE});
        pens();
    }
    tags.push_back({LBNA_Column, column});
    // The node keeps its own copy of the text, so it does not depend on the string in f.rows.
    tags.push_back({LBNCA_CopyText, TRUE});
    tags.push_back({LBNCA_Text, IPTR(f.rows[i].c_str())});
    pens();
    tags.push_back({utility::TAG_END, 0});
    // column is the index of the text: 1 behind a picture gives two columns, 0 without pictures
    // gives one.
    return AllocListBrowserNodeA(UWORD(column + 1), tags.data());
}

Object* MakeList(const FrameField& f, std::vector<std::pair<exec::List*, int>>& labelLists,
                 std::vector<ColumnInfo*>& columnInfos) {
    auto* rows = new exec::List;
    exec::NewList(rows);
    // The second value tells FreeLabelLists how to free the nodes: 0 chooser, 1 radio button, 2
    // list browser. The list is entered before the gadget is made, so it is freed even if the
    // gadget cannot be created.
    labelLists.emplace_back(rows, 2);
    for (size_t i = 0; i < f.rows.size(); ++i)
        if (exec::Node* n = MakeListRow(f, i, i % 2 == 1)) exec::AddTail(rows, n);
    ColumnInfo* columns = nullptr;
    // The picture column has a fixed width of 26 and the text takes the rest. Without column
    // information the tag below becomes TAG_IGNORE, which skips its value too.
    if (!f.rowImages.empty() && (columns = AllocLBColumnInfo(2, utility::TAG_END))) {
        SetLBColumnInfoAttrs(columns, LBCIA_Column, 0, LBCIA_Width, 26, LBCIA_Column, 1, LBCIA_Weight, 100,
                             utility::TAG_END);
        columnInfos.push_back(columns);
    }
    // A striped list is for reading only; its rows cannot be picked.
    return NewObject(ListBrowserClass(), nullptr, GA_ID, f.id, GA_RelVerify, TRUE, GA_ReadOnly, f.striped,
                     LISTBROWSER_Labels, rows, columns ? LISTBROWSER_ColumnInfo : utility::TAG_IGNORE,
                     IPTR(columns), utility::TAG_END);
}

Object* MakeGadget(const FrameField& f, std::vector<std::pair<exec::List*, int>>& labelLists,
                   std::vector<ColumnInfo*>& columnInfos) {
    switch (f.kind) {
    case FrameField::LIST: return MakeList(f, labelLists, columnInfos);
    case FrameField::RADIO:
    case FrameField::CHOOSER: {
        // Both kinds show a list of catalog texts and differ in node type, in how the nodes are
        // freed and in the class of the gadget.
        const bool radio = f.kind == FrameField::RADIO;
        auto* labels = new exec::List;
        exec::NewList(labels);
        labelLists.emplace_back(labels, radio ? 1 : 0);
        for (size_t i = 0; i < f.choices.size(); ++i) {
            CONST_STRPTR text = Vek_LocaleString(f.choices[i]);
            exec::Node* n = radio ? AllocRadioButtonNode(UWORD(i), RBNA_Label, text, utility::TAG_END)
                                  : AllocChooserNode(CNA_Text, text, utility::TAG_END);
            if (n) exec::AddTail(labels, n);
        }
        if (radio)
            return NewObject(RadioButtonClass(), nullptr, GA_ID, f.id, GA_RelVerify, TRUE, RADIOBUTTON_Labels, labels,
                             RADIOBUTTON_Selected, f.number, utility::TAG_END);
        return NewObject(ChooserClass(), nullptr, GA_ID, f.id, GA_RelVerify, TRUE, CHOOSER_PopUp, TRUE, CHOOSER_Labels,
                         labels, CHOOSER_Selected, f.number, utility::TAG_END);
    }
    case FrameField::INFO: return InfoText(f);
    case FrameField::BUTTON:
        // A slot outside the picture table falls through to a button with text.
        if (f.image >= 0 && f.image < IMGOBJECTS_COUNT)
            return NewObject(ButtonClass(), nullptr, GA_ID, f.id, GA_RelVerify, TRUE, GA_Disabled, f.disabled,
                             BUTTON_RenderImage, ImgObjects[f.image], utility::TAG_END);
        return NewObject(ButtonClass(), nullptr, GA_ID, f.id, GA_RelVerify, TRUE, GA_Disabled, f.disabled, GA_Text,
                         f.text.c_str(), utility::TAG_END);
    case FrameField::DATE:
        return NewObject(DateBrowserClass(), nullptr, GA_ID, f.id, GA_RelVerify, TRUE, DATEBROWSER_Day, f.day,
                         DATEBROWSER_Month, f.month, DATEBROWSER_Year, f.year, utility::TAG_END);
    case FrameField::TEXT:
        // maxChars includes the closing zero, which is why RenameFilesReq passes the name's length
        // plus one. A hide character of 0 shows the text as typed.
        return NewObject(StringClass(), nullptr, GA_ID, f.id, GA_RelVerify, TRUE, GA_TabCycle, TRUE, GA_Disabled,
                         f.disabled, STRINGA_MaxChars, f.maxChars, STRINGA_HideChar, f.hidden ? '*' : 0,
                         STRINGA_TextVal, f.text.c_str(), utility::TAG_END);
    case FrameField::EDITOR:
        return NewObject(TextEditorClass(), nullptr, GA_ID, f.id, GA_RelVerify, TRUE, GA_TabCycle, TRUE,
                         GA_TEXTEDITOR_Contents, f.text.c_str(), utility::TAG_END);
    case FrameField::CHECK:
        return NewObject(CheckBoxClass(), nullptr, GA_ID, f.id, GA_RelVerify, TRUE, GA_Disabled, f.disabled, GA_Text,
                         Vek_LocaleString(f.label), GA_Selected, f.on, utility::TAG_END);
    case FrameField::INTEGER:
        return NewObject(IntegerClass(), nullptr, GA_ID, f.id, GA_RelVerify, TRUE, GA_TabCycle, TRUE, GA_Disabled,
                         f.disabled, INTEGER_Number, f.number, INTEGER_Minimum, f.minimum, INTEGER_Maximum, f.maximum,
                         utility::TAG_END);
    }
    return nullptr;
}

// These kinds take typed input: the first enabled one gets the cursor when the window opens, and
// leaving one affects the next Return in RunWindow.
bool IsEditable(const FrameField& f) {
    return f.kind == FrameField::TEXT || f.kind == FrameField::EDITOR || f.kind == FrameField::INTEGER;
}

}  // namespace

// The first field with the id, or null. The pointer leads into the vector, so it must not be kept
// while fields are added or removed.
FrameField* RequesterFrame::Field(LONG id) {
    for (FrameField& f : fields)
        if (f.id == id) return &f;
    return nullptr;
}

// Reads all gadgets first, so the answer includes what was typed up to now. Without gadgets, as in
// a scripted run, the field's stored text is returned; an unknown id gives an empty string.
std::string RequesterFrame::Text(LONG id) {
    ReadGadgets();
    FrameField* f = Field(id);
    return f ? f->text : std::string();
}

bool RequesterFrame::Checked(LONG id) {
    ReadGadgets();
    FrameField* f = Field(id);
    return f && f->on;
}

// Null while the window object is missing or its window is closed.
Window* OpenWindowOf(Object* window) {
    IPTR win = 0;
    if (window) GetAttr(WINDOW_Window, window, &win);
    return reinterpret_cast<Window*>(win);
}

intuition::Window* RequesterFrame::IntuitionWindow() const { return OpenWindowOf(window_); }

void RequesterFrame::SetChecked(LONG id, bool on) {
    // The gadgets are read before the field is set: the other way round, the gadget's old state
    // would be copied back over the new one.
    ReadGadgets();
    if (FrameField* f = Field(id)) f->on = on;
    if (gadgets_.count(id))
        SetGadgetAttrs(reinterpret_cast<Gadget*>(gadgets_[id]), OpenWindowOf(window_), nullptr, GA_Selected, on,
                       utility::TAG_END);
}

void RequesterFrame::SetDisabled(LONG id, bool disabled) {
    // The id may belong to a field or to a button. The flag is kept in the tables as well as in
    // the gadget, so it outlasts a rebuild, and ButtonResult refuses a disabled button.
    if (FrameField* f = Field(id)) f->disabled = disabled;
    for (FrameButton& b : buttons)
        if (b.id == id) b.disabled = disabled;
    if (gadgets_.count(id))
        SetGadgetAttrs(reinterpret_cast<Gadget*>(gadgets_[id]), OpenWindowOf(window_), nullptr, GA_Disabled, disabled,
                       utility::TAG_END);
}

void RequesterFrame::Warn(const std::string& text, LONG fieldId) {
    // The text is passed as an argument to "%s", so a percent sign in a file name is shown and not
    // taken as a format.
    Vek_EasyRequest(window_, OpenWindowOf(window_), RequesterTitle, kWarningImage, 0, "%s",
                    Vek_LocaleString(MSG_FO_CONTINUE), text.c_str());
    activeField_ = fieldId;
    // Puts the cursor back into the field at fault. In a scripted run there is no gadget, and
    // nothing happens.
    if (window_ && gadgets_.count(fieldId) && layout_)
        ActivateLayoutGadget(reinterpret_cast<Gadget*>(layout_), OpenWindowOf(window_), nullptr, gadgets_[fieldId]);
}

// An unknown or disabled id gives STAY_OPEN. So without a handler, an event from a field leaves
// the requester open.
LONG RequesterFrame::ButtonResult(LONG id) const {
    for (const FrameButton& b : buttons)
        if (b.id == id && !b.disabled) return b.result;
    return STAY_OPEN;
}

// The gadgets' values into the fields (nothing while no window is open).
void RequesterFrame::ReadGadgets() {
    for (auto& [id, gadget] : gadgets_) {
        // gadgets_ also holds the buttons at the bottom, which have no field and are passed over.
        FrameField* f = Field(id);
        if (!f) continue;
        IPTR value = 0;
        switch (f->kind) {
        case FrameField::TEXT:
            GetAttr(STRINGA_TextVal, gadget, &value);
            // The string belongs to the gadget and is copied, so the field remains valid after the
            // window is disposed of.
            f->text = value ? reinterpret_cast<const char*>(value) : "";
            break;
        case FrameField::EDITOR:
            // The editor hands out an allocated copy that must be freed here. If it gives none,
            // the field keeps its former text.
            if (auto* text = reinterpret_cast<char*>(DoMethod(gadget, GM_TEXTEDITOR_ExportText))) {
                f->text = text;
                exec::FreeVec(text);
            }
            break;
        case FrameField::CHECK:
            GetAttr(GA_Selected, gadget, &value);
            f->on = value != 0;
            break;
        case FrameField::LIST:
            GetAttr(LISTBROWSER_Selected, gadget, &value);
            f->number = LONG(value);
            break;
        case FrameField::CHOOSER:
            GetAttr(CHOOSER_Selected, gadget, &value);
            f->number = LONG(value);
            break;
        case FrameField::RADIO:
            GetAttr(RADIOBUTTON_Selected, gadget, &value);
            f->number = LONG(value);
            break;
        case FrameField::INTEGER:
            GetAttr(INTEGER_Number, gadget, &value);
            f->number = LONG(value);
            break;
        case FrameField::DATE: {
            // GetAttr stores a whole IPTR, which can be wider than the field's LONG, so each part
            // goes through a variable of its own.
            IPTR day = 0, month = 0, year = 0;
            GetAttr(DATEBROWSER_Day, gadget, &day);
            GetAttr(DATEBROWSER_Month, gadget, &month);
            GetAttr(DATEBROWSER_Year, gadget, &year);
            f->day = LONG(day), f->month = LONG(month), f->year = LONG(year);
            break;
        }
        case FrameField::INFO:
        case FrameField::BUTTON: break;
        }
    }
}

// A handler takes over completely: it gets the ids of fields and buttons alike and must call
// ButtonResult itself for buttons it does not treat, as the one in RenameFilesReq does.
LONG RequesterFrame::Handle(LONG id) {
    if (onGadget) return onGadget(*this, id);
    return ButtonResult(id);
}

// MakeWindow gives the gadgets of a row equal widths unless this is true, since equal widths would
// stretch the small picture button.
bool RequesterFrame::RowHasPictureButton(LONG rowNumber) const {
    for (const FrameField& f : fields)
        if (f.row == rowNumber && f.kind == FrameField::BUTTON && f.image >= 0) return true;
    return false;
}

Object* RequesterFrame::MakeWindow() {
    gadgets_.clear();
    Object* column = NewObject(LayoutClass(), nullptr, LAYOUT_Orientation, LAYOUT_ORIENT_VERT, utility::TAG_END);
    Object* row = nullptr;
    // Fields that follow each other with the same row number above 0 share a line. Rows 0, 1, 1, 2
    // give three lines, with the two middle fields side by side; 1, 0, 1 also gives three, because
    // the field between them ends the first row.
    LONG rowNumber = 0;
    for (const FrameField& f : fields) {
        Object* gadget = MakeGadget(f, labelLists_, columnInfos_);
        if (!gadget) continue;
        // Entered before any indent is added, so the map leads to the gadget itself and not to the
        // layout around it. An id shared by a field and a button would leave only the button here.
        gadgets_[f.id] = gadget;
        if (f.indent) {
            // The indent is an empty space of fixed width in front of the gadget; weight 0 keeps
            // it from growing with the window.
            gadget = NewObject(LayoutClass(), nullptr, LAYOUT_Orientation, LAYOUT_ORIENT_HORIZ, LAYOUT_AddChild,
                               NewObject(SpaceClass(), nullptr, SPACE_MinWidth, f.indent, utility::TAG_END),
                               CHILD_WeightedWidth, 0, LAYOUT_AddChild, gadget, utility::TAG_END);
        }
        // A picture button keeps its picture's width beside the field it serves.
        const bool narrow = f.kind == FrameField::BUTTON && f.image >= 0;
        if (f.row && f.row == rowNumber && row) {
            SetAttrs(row, LAYOUT_AddChild, gadget, narrow ? CHILD_WeightedWidth : utility::TAG_IGNORE, 0,
                     utility::TAG_END);
            // The row is already in the column and has its spacer, so nothing more is added for
            // later members.
            continue;
        }
        rowNumber = f.row;
        if (f.row) {
            row = NewObject(LayoutClass(), nullptr, LAYOUT_Orientation, LAYOUT_ORIENT_HORIZ, LAYOUT_EvenSize,
                            !RowHasPictureButton(f.row), LAYOUT_AddChild, gadget, utility::TAG_END);
            SetAttrs(column, LAYOUT_AddChild, row, utility::TAG_END);
        } else {
            SetAttrs(column, LAYOUT_AddChild, gadget, utility::TAG_END);
        }
        // Weight 0 keeps the gap at its height when the window is made taller.
        SetAttrs(column, LAYOUT_AddChild, Spacer(), CHILD_WeightedHeight, 0, utility::TAG_END);
    }
    Object* buttonRow = NewObject(LayoutClass(), nullptr, LAYOUT_Orientation, LAYOUT_ORIENT_HORIZ, LAYOUT_EvenSize,
                                  TRUE, utility::TAG_END);
    for (const FrameButton& b : buttons) {
        Object* button = NewObject(ButtonClass(), nullptr, GA_ID, b.id, GA_RelVerify, TRUE, GA_Disabled, b.disabled,
                                   GA_Text, Vek_LocaleString(b.label), utility::TAG_END);
        gadgets_[b.id] = button;
        SetAttrs(buttonRow, LAYOUT_AddChild, button, utility::TAG_END);
    }
    // The call also fills layout_, which RunWindow and Warn need to activate a field.
    return NewPictureRequester(column, buttonRow,
                               {.pictureSlot = picture,
                                .heading = heading ? Vek_LocaleString(heading) : "",
                                .gap = 4,
                                .columnMinWidth = 400,
                                .window = {.sizeGadget = true}},
                               &layout_);
}

LONG RequesterFrame::RunWindow() {
    Window* win = reinterpret_cast<Window*>(DoMethod(window_, WM_OPEN));
    // Run turns -1 into the message that no window could be opened.
    if (!win) return -1;
    // The first field that can be typed in and is not disabled gets the cursor.
    for (const FrameField& f : fields)
        if (IsEditable(f) && !f.disabled) {
            ActivateLayoutGadget(reinterpret_cast<Gadget*>(layout_), win, nullptr, gadgets_[f.id]);
            break;
        }
    LONG result = STAY_OPEN;
    bool fieldLeft = false;
    // The function passed in answers true once there is a result, which ends the waiting.
    ModalLoop([&] {
        UWORD code = 0;
        // Takes all waiting events, but stops at the first result, so nothing is handled after the
        // requester has been answered. REBUILD counts as a result here too.
        for (ULONG r; result == STAY_OPEN && (r = ULONG(DoMethod(window_, WM_HANDLEINPUT, &code))) != WMHI_LASTMSG;) {
            const ULONG kind = r & WMHI_CLASSMASK;
            // The close gadget and Escape cancel without asking the handler.
            if (kind == WMHI_CLOSEWINDOW || (kind == WMHI_VANILLAKEY && code == KEY_ESCAPE)) {
                result = FRAME_CANCEL;
            } else if (kind == WMHI_VANILLAKEY && code == KEY_RETURN) {
                // The Return that finishes editing a field only leaves it.
                if (returnKey == ReturnKey::ACCEPT_UNLESS_FIELD_LEFT && fieldLeft) fieldLeft = false;
                else if (returnKey != ReturnKey::IGNORE) result = Handle(returnButton);
            } else if (kind == WMHI_GADGETUP) {
                const LONG id = LONG(r & WMHI_GADGETMASK);
                const FrameField* f = Field(id);
                // Return in a text field first arrives as this gadget event and sets the flag.
                // With ACCEPT_UNLESS_FIELD_LEFT the next Return key only clears it, and the one
                // after that presses the return button. An event from a gadget that takes no
                // typing clears it as well.
                fieldLeft = f && IsEditable(*f);
                result = Handle(id);
            }
        }
        // Closing the progress window a walk asks over cancels the question
        // with the walk.
        if (result == STAY_OPEN && ProgressWindowCancelledMeanwhile()) result = FRAME_CANCEL;
        return result != STAY_OPEN;
    });
    // Only the window is closed; the object and its gadgets last until Run disposes of them. After
    // that the fields hold what ReadGadgets last copied.
    DoMethod(window_, WM_CLOSE);
    return result;
}

// Plays the requester without a window. Each answer may fill fields, press a gadget or do both,
// and answers are taken until one gives a result.
LONG RequesterFrame::RunScripted() {
    std::vector<std::string> labels;
    for (const FrameButton& b : buttons) labels.push_back(Vek_LocaleString(b.label));
    // The question is described by the heading and the information lines, one below the other.
    std::string body = heading ? Vek_LocaleString(heading) : "";
    for (const FrameField& f : fields)
        if (f.kind == FrameField::INFO) body += "\n" + f.text;
    for (;;) {
        auto answer = TakeScriptedAnswer({"window", RequesterTitle, body, labels});
        // When no answer is left the requester counts as cancelled, so the loop cannot go on
        // without end.
        if (!answer || answer->cancel) return FRAME_CANCEL;
        const std::string& text = answer->text;
        LONG result = STAY_OPEN;
        if (text == "return") {
            // Stands for the Return key, but without the rule about a field just left.
            if (returnKey != ReturnKey::IGNORE) result = Handle(returnButton);
        } else if (!text.empty() && text.find('=') == std::string::npos) {
            // Text without an equals sign goes whole into the first text or editor field.
            for (FrameField& f : fields)
                if (f.kind == FrameField::TEXT || f.kind == FrameField::EDITOR) {
                    f.text = text;
                    break;
                }
        } else if (!text.empty()) {
            // Otherwise the text is a list of id=value items. "5=New;9=1" writes "New" into field
            // 5 and, if field 9 is a check box, turns it on. Items without an equals sign or with
            // an unknown id are passed over. The first equals sign divides, so the value may
            // contain more of them, but no semicolon.
            std::stringstream items(text);
            for (std::string item; std::getline(items, item, ';');) {
                const size_t eq = item.find('=');
                FrameField* f = eq == std::string::npos ? nullptr : Field(std::atoi(item.c_str()));
                if (!f) continue;
                const std::string value = item.substr(eq + 1);
                if (f->kind == FrameField::CHECK) {
                    f->on = value == "1";
                    // The handler is called as after a click, so it can adjust other fields. Its
                    // result is dropped: here only the return button or the answer's number can
                    // end the requester.
                    Handle(f->id);
                } else if (f->kind == FrameField::INTEGER) {
                    f->number = std::atoi(value.c_str());
                } else if (f->kind == FrameField::DATE) {
                    // Parts that are missing keep their values: "12.5" sets day and month and
                    // leaves the year.
                    std::sscanf(value.c_str(), "%d.%d.%d", &f->day, &f->month, &f->year);
                } else if (f->kind == FrameField::RADIO || f->kind == FrameField::CHOOSER || f->kind == FrameField::LIST) {
                    f->number = std::atoi(value.c_str());
                    Handle(f->id);
                } else {
                    f->text = value;
                }
            }
        }
        // The press comes after the fields are filled, so one answer can do both: for a rename,
        // text "New" with number 6 writes the name and then presses OK.
        if (result == STAY_OPEN && answer->number) result = Handle(answer->number);
        // There is no window to build again; what the handler changed is already in the fields, so
        // the next answer is taken.
        if (result == REBUILD) result = STAY_OPEN;
        if (result != STAY_OPEN) return result;
    }
}

// Must run after the window object is disposed of, because its gadgets use these lists and column
// records until then.
void RequesterFrame::FreeLabelLists() {
    for (auto [labels, kind] : labelLists_) {
        while (exec::Node* n = exec::RemHead(labels)) {
            // Each node goes back to the class that allocated it, by the kind noted when the list
            // was made.
            if (kind == 0) FreeChooserNode(n);
            else if (kind == 1) FreeRadioButtonNode(n);
            else FreeListBrowserNode(n);
        }
        delete labels;
    }
    labelLists_.clear();
    for (ColumnInfo* columns : columnInfos_) FreeLBColumnInfo(columns);
    columnInfos_.clear();
}

// Field and gadget are set together, so a later ReadGadgets finds the same text. Without a window
// the field alone changes, which is enough for a scripted run and for a window built later.
void RequesterFrame::SetText(LONG id, const std::string& text) {
    if (FrameField* f = Field(id)) f->text = text;
    if (gadgets_.count(id))
        SetGadgetAttrs(reinterpret_cast<Gadget*>(gadgets_[id]), OpenWindowOf(window_), nullptr, STRINGA_TextVal,
                       text.c_str(), utility::TAG_END);
}

// For integer fields only, as the gadget is set through INTEGER_Number.
void RequesterFrame::SetNumber(LONG id, LONG number) {
    if (FrameField* f = Field(id)) f->number = number;
    if (gadgets_.count(id))
        SetGadgetAttrs(reinterpret_cast<Gadget*>(gadgets_[id]), OpenWindowOf(window_), nullptr, INTEGER_Number, number,
                       utility::TAG_END);
}

void RequesterFrame::SetDate(LONG id, LONG day, LONG month, LONG year) {
    // All three parts are set at once in field and gadget, so the two never show different dates.
    if (FrameField* f = Field(id)) f->day = day, f->month = month, f->year = year;
    if (gadgets_.count(id))
        SetGadgetAttrs(reinterpret_cast<Gadget*>(gadgets_[id]), OpenWindowOf(window_), nullptr, DATEBROWSER_Day, day,
                       DATEBROWSER_Month, month, DATEBROWSER_Year, year, utility::TAG_END);
}

void RequesterFrame::SetInfo(LONG id, const std::string& text) {
    // ReadGadgets does not read information lines back, so the field's text must be kept up to
    // date here for a rebuild to show it.
    if (FrameField* f = Field(id)) f->text = text;
    if (gadgets_.count(id))
        SetGadgetAttrs(reinterpret_cast<Gadget*>(gadgets_[id]), OpenWindowOf(window_), nullptr, INFODATA_PickLine, 0,
                       INFODATA_Value, text.c_str(), utility::TAG_END);
}

LONG RequesterFrame::Run() {
    LONG result;
    // With scripted answers neither the GUI nor a window is needed.
    if (ScriptedAnswersActive()) {
        result = RunScripted();
    } else {
        EnsureGui();
        do {
            window_ = MakeWindow();
            result = window_ ? RunWindow() : -1;
            // Disposing of the window object takes the layout and gadgets inside it along. The
            // pointers and the map are therefore emptied at once, and the label lists are freed
            // only afterwards.
            if (window_) DisposeObject(window_);
            window_ = layout_ = nullptr;
            gadgets_.clear();
            FreeLabelLists();
        } while (result == REBUILD);
    }
    // The user is told that the window failed, and the caller still gets the negative result.
    if (result < 0) ProgramRequest(Vek_LocaleString(MSG_FO_NO_WINDOW), Vek_LocaleString(MSG_FO_CONTINUE));
    return result;
}
