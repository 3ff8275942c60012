// The icon information window (icon_info_window.h).
#include "tools/icon_info_window.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/app_services.h"
#include "fileops/progress_window.h"
#include "platform/asl/asl.h"
#include "platform/exec/exec.h"
#include "platform/gadgets/bevel.h"
#include "platform/gadgets/button.h"
#include "platform/gadgets/checkbox.h"
#include "platform/gadgets/chooser.h"
#include "platform/gadgets/integer.h"
#include "platform/gadgets/label.h"
#include "platform/gadgets/layout.h"
#include "platform/gadgets/page.h"
#include "platform/gadgets/scroller.h"
#include "platform/gadgets/string.h"
#include "platform/gadgets/texteditor.h"
#include "platform/graphics/text.h"
#include "platform/intuition/idcmp.h"
#include "platform/intuition/qtbridge.h"
#include "platform/intuition/scripted.h"
#include "platform/intuition/windowclass.h"
#include "platform/workbench/control.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "support/infodata_class.h"
#include "support/label_lists.h"
#include "support/paths.h"
#include "support/requester_window.h"
#include "support/requesters.h"
#include "listing/selection.h"
#include "tools/icon_info_state.h"
#include "tools/modal_window.h"
#include "tools/tool_type_list.h"
#include "window/window_services.h"

using namespace gadgets;
using namespace intuition;

// Shows one item's icon settings and tool types in a modal window and returns how the user left
// it. The globals of the icon state and the tool type buffers are both input and output: the
// gadgets are built from them, and an accepted window puts its values back there before returning.
// Control runs from ToolTypeEditorReq through Run, which builds the gadget tree, fills it once the
// window is open, and then handles events until a result is set. With scripted answers active no
// window is built, and only the tool type text can change.
intuition::Object* TTE_Icon = nullptr;
// Both images are only borrowed for the icon button and are not freed by the window class. A null
// TTE_Icon leaves the button out altogether.
intuition::Object* TTE_IconSelect = nullptr;

namespace {

constexpr ULONG kErrorImage = 3;
constexpr LONG MSG_CONTINUE = 32, MSG_NO_WB_ITEM = 1497, MSG_SELECT_TOOL = 1438;
// The ids also index gadgets_, which is sized from GID_CANCEL, so that id has to stay the highest.
// Unused numbers in between just leave null slots.
enum : LONG {
    GID_NAME = 2, GID_ICON = 3, GID_TYPE = 5, GID_X = 7, GID_Y = 9, GID_PAGE = 11, GID_SHOW = 13, GID_VIEW = 15,
    GID_INFOFILES = 17, GID_PREVIEWS = 19, GID_SORT = 21, GID_TOOL = 24, GID_TOOL_PICK = 25, GID_STACK = 27,
    GID_PRIORITY = 29, GID_START = 31, GID_PROMPT = 32, GID_EDITOR = 33, GID_VSCROLL = 34, GID_HSCROLL = 35, GID_UP = 36, GID_DOWN = 37, GID_CLEAR = 38,
    GID_RESTORE = 39, GID_TOGGLE = 40, GID_ENABLE_ALL = 41, GID_DISABLE_ALL = 42, GID_OK = 43, GID_SKIP = 44,
    GID_CANCEL = 45,
};

// Ties a chooser to the state variable it edits. The position of a message in choices is what gets
// stored, so reordering the messages changes the meaning of the stored value.
struct ChooserField {
    LONG id, label;
    LONG* value;
    LONG offset;  // the chosen index is the value less this
    std::vector<LONG> choices;
};
// Ties a number gadget to the state variable it edits, with the limits and the digit count the
// gadget is given.
struct IntegerField {
    LONG id, label;
    LONG* value;
    LONG minimum, maximum, chars;
};

// TakeOver walks this whole table, so each entry needs a gadget made in SettingsGroup; without one
// Get returns 0 and the variable would be overwritten by the bare offset. As an example, TTE_Sort
// 2 shows message 1437 and is written to the drawer flags as 0x200, while TTE_Type 4 less its
// offset 1 picks index 3, message 1414.
const ChooserField kChoosers[] = {
    {GID_TYPE, 1395, &TTE_Type, 1, {1411, 1412, 1413, 1414, 1415}},
    {GID_SHOW, 1419, &TTE_Show, 0, {1424, 1425, 1426}},
    {GID_VIEW, 1422, &TTE_View, 0, {1424, 1431, 1432, 1433, 1434, 1435}},
    {GID_INFOFILES, 1420, &TTE_InfoFiles, 0, {1424, 1427, 1428}},
    {GID_PREVIEWS, 1421, &TTE_Previews, 0, {1424, 1429, 1430}},
    {GID_SORT, 1423, &TTE_Sort, 0, {1424, 1436, 1437}},
    {GID_START, 1400, &TTE_StartFrom, 0, {1416, 1417, 1418}},
};
// The lower limit of -1 for both coordinates keeps "no position" enterable; StoredPosition turns
// it into NO_ICON_POSITION when the icon is written.
const IntegerField kIntegers[] = {
    {GID_X, 1396, &TTE_XCoord, -1, 7680, 4},
    {GID_Y, 1397, &TTE_YCoord, -1, 4320, 4},
    {GID_STACK, 1399, &TTE_StackSize, 4096, 10000000, 8},
    {GID_PRIORITY, 1401, &TTE_Priority, 0, 127, 3},
};
struct ButtonField {
    LONG id, label;
};
// The table order is the order of the buttons in the column beside the editor.
const ButtonField kLineButtons[] = {{GID_UP, 1404}, {GID_DOWN, 1405}, {GID_CLEAR, 1406}, {GID_RESTORE, 1407}};
const ButtonField kAllButtons[] = {{GID_TOGGLE, 1408}, {GID_ENABLE_ALL, 1409}, {GID_DISABLE_ALL, 1410}};

// True for disk (1), drawer (2) and trashcan (5) icons, which have drawer settings. Tool (3) and
// project (4) get the page with default tool, stack and start settings, matching HasTool on the
// writing side.
bool DrawerPage(LONG type) { return type == 1 || type == 2 || type == 5; }

// Good for a single Run: result_ starts as kOpen and is not set back. The gadgets belong to the
// layout tree and go with the window, whereas the chooser label lists are owned here.
class IconInfoWindow {
public:
    // The window goes first because its choosers still refer to the label lists; freeing the lists
    // before it would leave them with dangling pointers.
    ~IconInfoWindow() {
        if (window_) DisposeObject(window_);
        for (exec::List* l : labels_) Vek_FreeChooserLabels(l);
    }

    // Returns 1 for OK, 3 for skip, 0 for cancel and -1 when the window could not be shown. The
    // path is kept as a pointer, so the caller's string must last until this returns.
    LONG Run(CONST_STRPTR path) {
        path_ = path;
        // Turns the tool type list into TTE_ToolTypesBuffer first, since both the scripted way and
        // the window take their text from that buffer.
        GenericListToBuffer();
        if (ScriptedAnswersActive()) return RunScripted();
        EnsureGui();
        Make();
        const bool shown = RunModalWindow(
            window_,
            [&](Window* win) {
                // Set before anything else here, because Set passes win_ on with every attribute
                // change and the next two calls depend on it.
                win_ = win;
                SetEditorText(TTE_ToolTypesBuffer);
                ApplyTypeState(true);
            },
            [&](ULONG event, UWORD code) { Handle(event, code); }, [&] { return Decided(); });
        if (!shown) return -1;
        return result_;
    }

private:
    // Marks a window still waiting for an answer. It differs from all values Run can return, so 0
    // and -1 remain usable as results.
    static constexpr LONG kOpen = -2;

    // Closing the progress window of the run that asks cancels the editor.
    bool Decided() {
        // The progress window is asked only while no answer is there, so an OK or skip already
        // given is not turned into a cancel.
        if (result_ == kOpen && ProgressWindowCancelledMeanwhile()) result_ = 0;
        return result_ != kOpen;
    }

    // Scripted: the body is the name and the tool type lines; cancel
    // cancels, the number 3 skips, any other answer is OK with its text (when
    // there is one, a tab for each line end) as the editor's text.
    LONG RunScripted() {
        const std::string body = std::string(TTE_Name) + "\n" + (TTE_ToolTypesBuffer ? TTE_ToolTypesBuffer : "");
        auto answer = TakeScriptedAnswer({"window", RequesterTitle, body,
                                          {Vek_LocaleString(26), Vek_LocaleString(28), Vek_LocaleString(30)}});
        if (!answer || answer->cancel) return 0;
        if (answer->number == 3) return 3;
        // An answer without text keeps the current tool types. The conditional covers the whole &&
        // expression, so a null buffer falls through to the empty answer text instead of being
        // used to build a string.
        std::string text = answer->text.empty() && TTE_ToolTypesBuffer ? TTE_ToolTypesBuffer : answer->text;
        std::replace(text.begin(), text.end(), '\t', '\n');
        // Text that cannot be turned into the list counts as a cancel, as it does in TakeOver.
        return BufferToGenericList(text.c_str()) ? 1 : 0;
    }

    // Gives nullptr for ids past the table and for gadgets that were not made, such as the icon
    // button of an item without a picture. Set and Get rely on this to skip them.
    Object* Gadget(LONG id) const { return id < LONG(std::size(gadgets_)) ? gadgets_[id] : nullptr; }
    // Records the gadget under its id and hands it straight back, so that creation, recording and
    // adding to a layout fit in one expression. An id must lie within 0 and GID_CANCEL.
    Object* Keep(LONG id, Object* o) {
        gadgets_[id] = o;
        return o;
    }
    // A frame text gives a group border with that title; nullptr gives a plain layout used only
    // for arranging.
    static Object* Layout(LONG orientation, CONST_STRPTR frame = nullptr) {
        return NewObject(LayoutClass(), nullptr, LAYOUT_Orientation, orientation, LAYOUT_BevelStyle,
                         frame ? BVS_GROUP : BVS_NONE, LAYOUT_Label, frame, utility::TAG_END);
    }
    static Object* Label(LONG message) {
        return NewObject(gadgets::LabelClass(), nullptr, LABEL_Text, Vek_LocaleString(message), utility::TAG_END);
    }
    static Object* Button(LONG id, LONG message) {
        return NewObject(ButtonClass(), nullptr, GA_ID, id, GA_RelVerify, TRUE, GA_Text, Vek_LocaleString(message),
                         utility::TAG_END);
    }
    // A label of 0 means none, so message 0 cannot be used as a label here.
    void Add(Object* layout, Object* child, LONG label = 0) {
        if (label) SetAttrs(layout, LAYOUT_AddChild, child, CHILD_Label, Label(label), utility::TAG_END);
        else SetAttrs(layout, LAYOUT_AddChild, child, utility::TAG_END);
    }

    Object* Chooser(const ChooserField& c) {
        std::vector<CONST_STRPTR> texts;
        for (LONG m : c.choices) texts.push_back(Vek_LocaleString(m));
        // The label function gets no count, so the null entry has to end the array.
        texts.push_back(nullptr);
        exec::List* list = Vek_ChooserLabelsA(texts.data());
        // Kept until the destructor, because the chooser goes on using the list for as long as it
        // exists.
        labels_.push_back(list);
        // A value outside the choices is drawn to the nearest end, so the chooser always starts on
        // an existing entry. With offset 1 and five choices, a value of 0 gives -1 and is raised
        // to index 0.
        const LONG index = std::clamp<LONG>(*c.value - c.offset, 0, LONG(c.choices.size()) - 1);
        return Keep(c.id, NewObject(ChooserClass(), nullptr, GA_ID, c.id, GA_RelVerify, TRUE, CHOOSER_PopUp, TRUE,
                                    CHOOSER_Labels, list, CHOOSER_Selected, index, utility::TAG_END));
    }
    Object* Integer(const IntegerField& f) {
        return Keep(f.id, NewObject(IntegerClass(), nullptr, GA_ID, f.id, GA_RelVerify, TRUE, INTEGER_Number, *f.value,
                                    INTEGER_Minimum, f.minimum, INTEGER_Maximum, f.maximum, INTEGER_MaxChars, f.chars,
                                    INTEGER_Arrows, TRUE, utility::TAG_END));
    }
    const ChooserField& ChooserOf(LONG id) const {
        for (const ChooserField& c : kChoosers)
            if (c.id == id) return c;
        // An id not in the table yields the first entry rather than failing, so a new chooser
        // needs its table row before SettingsGroup asks for it.
        return kChoosers[0];
    }
    const IntegerField& IntegerOf(LONG id) const {
        for (const IntegerField& f : kIntegers)
            if (f.id == id) return f;
        return kIntegers[0];
    }

    Object* SettingsGroup() {
        Object* group = Layout(LAYOUT_ORIENT_VERT, Vek_LocaleString(1394));
        Object* top = Layout(LAYOUT_ORIENT_HORIZ);
        Add(top, Chooser(ChooserOf(GID_TYPE)), 1395);
        Add(top, Integer(IntegerOf(GID_X)), 1396);
        Add(top, Integer(IntegerOf(GID_Y)), 1397);
        Object* drawer = Layout(LAYOUT_ORIENT_VERT);
        Object* showView = Layout(LAYOUT_ORIENT_HORIZ);
        Add(showView, Chooser(ChooserOf(GID_SHOW)), 1419);
        Add(showView, Chooser(ChooserOf(GID_VIEW)), 1422);
        Add(drawer, showView);
        Add(drawer, Chooser(ChooserOf(GID_INFOFILES)), 1420);
        Object* previewsSort = Layout(LAYOUT_ORIENT_HORIZ);
        Add(previewsSort, Chooser(ChooserOf(GID_PREVIEWS)), 1421);
        Add(previewsSort, Chooser(ChooserOf(GID_SORT)), 1423);
        Add(drawer, previewsSort);
        Object* tool = Layout(LAYOUT_ORIENT_VERT);
        Object* toolRow = Layout(LAYOUT_ORIENT_HORIZ);
        // The gadget is given the state's own path buffer, which is why TakeOver has no step for
        // the default tool. The limit of 1020 characters stays below the buffer's 1024 bytes and
        // has to follow if that size changes.
        Add(toolRow, Keep(GID_TOOL, NewObject(StringClass(), nullptr, GA_ID, GID_TOOL, GA_RelVerify, TRUE,
                                              STRINGA_MaxChars, 1020, STRINGA_Buffer, TTE_DefaultToolPath,
                                              utility::TAG_END)),
            1398);
        // A weight of 0 keeps the pick button at its natural width and leaves the rest of the row
        // to the path.
        SetAttrs(toolRow, LAYOUT_AddChild,
                 Keep(GID_TOOL_PICK, NewObject(ButtonClass(), nullptr, GA_ID, GID_TOOL_PICK, GA_RelVerify, TRUE,
                                               BUTTON_RenderImage, ImgObjects[IMG_POP_DRAWER], utility::TAG_END)),
                 CHILD_WeightedWidth, 0, utility::TAG_END);
        Add(tool, toolRow);
        Object* stackPriority = Layout(LAYOUT_ORIENT_HORIZ);
        Add(stackPriority, Integer(IntegerOf(GID_STACK)), 1399);
        Add(stackPriority, Integer(IntegerOf(GID_PRIORITY)), 1401);
        Add(tool, stackPriority);
        Object* startPrompt = Layout(LAYOUT_ORIENT_HORIZ);
        Add(startPrompt, Chooser(ChooserOf(GID_START)), 1400);
        Add(startPrompt, Keep(GID_PROMPT, NewObject(CheckBoxClass(), nullptr, GA_ID, GID_PROMPT, GA_RelVerify, TRUE,
                                                    GA_Text, Vek_LocaleString(1402), GA_Selected,
                                                    TTE_PromptForInput ? TRUE : FALSE, utility::TAG_END)));
        Add(tool, startPrompt);
        // The order of the two PAGE_Add tags fixes the page numbers: 0 is the drawer page, 1 the
        // tool page. ApplyTypeState uses the same numbers, so the two places must change together.
        Object* page = Keep(GID_PAGE, NewObject(PageClass(), nullptr, PAGE_Add, drawer, PAGE_Add, tool, PAGE_Current,
                                                DrawerPage(TTE_Type) ? 0 : 1, utility::TAG_END));
        Add(group, top);
        Add(group, page);
        return group;
    }

    // The editor with its own scrollers: the vertical one on its right, the
    // horizontal one below it.
    Object* EditorWithScrollers() {
        // The three gadgets are recorded before they are laid out, as AttachScrollers later needs
        // to find them by id to connect them.
        Keep(GID_EDITOR, NewObject(TextEditorClass(), nullptr, GA_ID, GID_EDITOR, GA_TEXTEDITOR_HorizontalScroll, TRUE,
                                   utility::TAG_END));
        Keep(GID_VSCROLL, NewObject(ScrollerClass(), nullptr, GA_ID, GID_VSCROLL, SCROLLER_Orientation, SORIENT_VERT,
                                    utility::TAG_END));
        Keep(GID_HSCROLL, NewObject(ScrollerClass(), nullptr, GA_ID, GID_HSCROLL, SCROLLER_Orientation, SORIENT_HORIZ,
                                    utility::TAG_END));
        Object* row = Layout(LAYOUT_ORIENT_HORIZ);
        SetAttrs(row, LAYOUT_InnerSpacing, 0, LAYOUT_AddChild, Gadget(GID_EDITOR), CHILD_MinHeight, 150,
                 LAYOUT_AddChild, Gadget(GID_VSCROLL), CHILD_WeightedWidth, 0, utility::TAG_END);
        Object* block = Layout(LAYOUT_ORIENT_VERT);
        SetAttrs(block, LAYOUT_InnerSpacing, 0, LAYOUT_AddChild, row, LAYOUT_AddChild, Gadget(GID_HSCROLL),
                 CHILD_WeightedHeight, 0, utility::TAG_END);
        return block;
    }

    // The scrollers follow the editor's text and move it.
    void AttachScrollers() {
        // Each pair maps an attribute of the sender to one of the receiver: when the editor's
        // first visible line becomes 12, the vertical scroller's top is set to 12. The maps are
        // static because the gadgets keep the pointer and read it at each notification, long after
        // this method has returned.
        static const utility::TagItem editorToScroller[] = {{GA_TEXTEDITOR_Prop_First, SCROLLER_Top},
                                                            {GA_TEXTEDITOR_Prop_Entries, SCROLLER_Total},
                                                            {GA_TEXTEDITOR_Prop_Visible, SCROLLER_Visible},
                                                            {utility::TAG_END, 0}};
        static const utility::TagItem verticalToEditor[] = {{SCROLLER_Top, GA_TEXTEDITOR_Prop_First},
                                                            {utility::TAG_END, 0}};
        static const utility::TagItem horizontalToEditor[] = {{SCROLLER_Top, GA_TEXTEDITOR_HorizProp_First},
                                                              {utility::TAG_END, 0}};
        SetAttrs(Gadget(GID_EDITOR), ICA_TARGET, Gadget(GID_VSCROLL), ICA_MAP, editorToScroller, utility::TAG_END);
        SetAttrs(Gadget(GID_VSCROLL), ICA_TARGET, Gadget(GID_EDITOR), ICA_MAP, verticalToEditor, utility::TAG_END);
        SetAttrs(Gadget(GID_HSCROLL), ICA_TARGET, Gadget(GID_EDITOR), ICA_MAP, horizontalToEditor, utility::TAG_END);
    }

    Object* ToolTypesGroup() {
        Object* group = Layout(LAYOUT_ORIENT_VERT, Vek_LocaleString(1403));
        Object* middle = Layout(LAYOUT_ORIENT_HORIZ);
        Add(middle, EditorWithScrollers());
        Object* column = Layout(LAYOUT_ORIENT_VERT);
        for (const ButtonField& b : kLineButtons) Add(column, Keep(b.id, Button(b.id, b.label)));
        SetAttrs(middle, LAYOUT_AddChild, column, CHILD_WeightedWidth, 0, utility::TAG_END);
        Object* row = Layout(LAYOUT_ORIENT_HORIZ);
        SetAttrs(row, LAYOUT_EvenSize, TRUE, utility::TAG_END);
        for (const ButtonField& b : kAllButtons) Add(row, Keep(b.id, Button(b.id, b.label)));
        Add(group, middle);
        SetAttrs(group, LAYOUT_AddChild, row, CHILD_WeightedHeight, 0, utility::TAG_END);
        return group;
    }

    bool Make() {
        // The name line is optional: without InfoDataClass the window is built without it, so name
        // is tested before each use.
        Object* name = InfoDataClass ? NewObject(InfoDataClass, nullptr, GA_ID, GID_NAME, INFODATA_Transparent, TRUE,
                                                 INFODATA_Frame, FALSE, INFODATA_Lines, 1, utility::TAG_END)
                                     : nullptr;
        if (name) SetAttrs(name, INFODATA_PickLine, 0, INFODATA_Value, TTE_Name, utility::TAG_END);
        Object* right = Layout(LAYOUT_ORIENT_VERT);
        Add(right, SettingsGroup());
        Add(right, ToolTypesGroup());
        Object* middle = Layout(LAYOUT_ORIENT_HORIZ);
        // Without a picture (a file with no icon yet) no empty column is left for it.
        if (TTE_Icon) {
            Object* icon = Keep(GID_ICON, NewObject(ButtonClass(), nullptr, GA_ID, GID_ICON, GA_RelVerify, TRUE,
                                                    BUTTON_BevelStyle, BVS_NONE, BUTTON_RenderImage, TTE_Icon,
                                                    BUTTON_SelectImage, TTE_IconSelect, utility::TAG_END));
            // Equal minimum and maximum sizes hold the picture at 64 by 64, so a larger window
            // gives its extra width to the settings and tool types.
            SetAttrs(middle, LAYOUT_AddChild, icon, CHILD_MinWidth, 64, CHILD_MinHeight, 64, CHILD_MaxWidth, 64,
                     CHILD_MaxHeight, 64, CHILD_WeightedWidth, 0, utility::TAG_END);
        }
        SetAttrs(middle, LAYOUT_AddChild, right, utility::TAG_END);
        Object* frame = Layout(LAYOUT_ORIENT_VERT, "");
        if (name) Add(frame, name);
        Add(frame, middle);
        Object* buttons = Layout(LAYOUT_ORIENT_HORIZ);
        SetAttrs(buttons, LAYOUT_EvenSize, TRUE, utility::TAG_END);
        Add(buttons, Keep(GID_OK, NewObject(ButtonClass(), nullptr, GA_ID, GID_OK, GA_RelVerify, TRUE, GA_Text,
                                            Vek_LocaleString(26), BUTTON_SoftStyle, graphics::FSF_BOLD,
                                            utility::TAG_END)));
        Add(buttons, Keep(GID_SKIP, Button(GID_SKIP, 28)));
        Add(buttons, Keep(GID_CANCEL, Button(GID_CANCEL, 30)));
        // Skipping needs further selected items to go on with: at NumConSel 1 the button is
        // disabled, at 2 it can be used.
        SetAttrs(Gadget(GID_SKIP), GA_Disabled, NumConSel <= 1, utility::TAG_END);
        Object* root = Layout(LAYOUT_ORIENT_VERT);
        Add(root, frame);
        SetAttrs(root, LAYOUT_AddChild, buttons, CHILD_WeightedHeight, 0, utility::TAG_END);
        window_ = NewRequesterWindow(root, {.minWidth = 400});
        if (!window_) {
            // The gadget tree passes to the window only when that is created. Until then it is
            // still owned here, and disposing of the root takes its children along.
            DisposeObject(root);
            return false;
        }
        // Done last, when all gadgets exist, since the links run in both directions between editor
        // and scroller.
        AttachScrollers();
        return true;
    }

    void Set(LONG id, utility::Tag tag, IPTR value) {
        if (Object* o = Gadget(id)) SetGadgetAttrs(reinterpret_cast<intuition::Gadget*>(o), win_, nullptr, tag, value,
                                                   utility::TAG_END);
    }
    IPTR Get(LONG id, utility::Tag tag) const {
        // Stays 0 when the gadget is missing, so callers get a defined value without a check of
        // their own.
        IPTR value = 0;
        if (Object* o = Gadget(id)) GetAttr(tag, o, &value);
        return value;
    }
    void SetEditorText(CONST_STRPTR text) { Set(GID_EDITOR, GA_TEXTEDITOR_Contents, reinterpret_cast<IPTR>(text ? text : "")); }
    // The editor's text, freed by the caller with FreeVec; nullptr when it gave none.
    STRPTR ExportEditor() { return reinterpret_cast<STRPTR>(DoMethod(Gadget(GID_EDITOR), GM_TEXTEDITOR_ExportText)); }

    // Which gadgets the icon type makes sense for.
    void ApplyTypeState(bool opening) {
        const LONG t = TTE_Type;
        const bool known = t >= 1 && t <= 5;
        if (!known) {
            // A type outside 1 to 5 fits neither page; the tool page is shown at the start, and a
            // later call leaves the window as it is.
            if (opening) Set(GID_PAGE, PAGE_Current, 1);
            return;
        }
        Set(GID_PAGE, PAGE_Current, DrawerPage(t) ? 0 : 1);
        // Only a project's default tool is written back by ToolTypeEditorPutDiskObject, so the
        // path is locked for the other types.
        Set(GID_TOOL, GA_Disabled, t != 4);
        if (t == 3 || t == 4) {
            Set(GID_TOOL_PICK, GA_Disabled, t == 3);
            // With start mode 0 neither a CLI nor a REXX entry is written, and the prompt box is
            // disabled. GadgetUp repeats this rule when the start chooser changes.
            Set(GID_PROMPT, GA_Disabled, TTE_StartFrom == 0);
        }
        // Writing a disk icon leaves its tool types untouched (PutToolTypes), so editing them is
        // blocked for type 1.
        const bool toolTypes = t != 1;
        for (LONG id : {GID_EDITOR, GID_VSCROLL, GID_HSCROLL, GID_UP, GID_DOWN, GID_CLEAR, GID_RESTORE, GID_TOGGLE, GID_ENABLE_ALL,
                        GID_DISABLE_ALL})
            Set(id, GA_Disabled, !toolTypes);
        DoMethod(window_, WM_RETHINK);
    }

    // Runs a line operation on the editor's text and shows the result.
    void LineOperation(LONG id) {
        // Scroll position and cursor line are read before the operation, because replacing the
        // editor's contents below would lose them.
        const LONG first = static_cast<LONG>(Get(GID_EDITOR, GA_TEXTEDITOR_Prop_First));
        const ULONG line = static_cast<ULONG>(Get(GID_EDITOR, GA_TEXTEDITOR_CursorY));
        STRPTR text = ExportEditor();
        BOOL changed = FALSE;
        LONG cursor = static_cast<LONG>(line);
        switch (id) {
            case GID_UP: changed = TTE_Up(text, line), --cursor; break;
            case GID_DOWN: changed = TTE_Down(text, line), ++cursor; break;
            case GID_TOGGLE: changed = TTE_Toggle(text, line); break;
            case GID_ENABLE_ALL: changed = TTE_EnableAll(text); break;
            default: changed = TTE_DisableAll(text); break;
        }
        if (text) exec::FreeVec(text);
        // The new text is taken from TTE_ToolTypesBuffer, not from the exported copy, which is
        // freed by now. Without a change the editor is not touched, and the adjusted cursor value
        // is dropped.
        if (changed) {
            SetEditorText(TTE_ToolTypesBuffer);
            Set(GID_EDITOR, GA_TEXTEDITOR_Prop_First, static_cast<IPTR>(first));
            // Enabling or disabling all lines concerns no single line, so only the scroll position
            // is restored for them.
            if (id != GID_ENABLE_ALL && id != GID_DISABLE_ALL) Set(GID_EDITOR, GA_TEXTEDITOR_CursorY, IPTR(cursor));
        }
        // The click on the button took the input focus; this gives it back so that typing can
        // continue in the editor.
        ActivateGadget(reinterpret_cast<intuition::Gadget*>(Gadget(GID_EDITOR)), win_, nullptr);
    }

    void PickDefaultTool() {
        char drawer[1024], file[128];
        Vek_SplitFilename(TTE_DefaultToolPath, drawer, file);
        // Without a file requester, or when the user cancels it, the default tool stays as it was.
        if (!FileReq || !asl::AslRequestTags(FileReq, asl::ASLFR_Window, win_, asl::ASLFR_TitleText,
                                             Vek_LocaleString(MSG_SELECT_TOOL), asl::ASLFR_DoSaveMode, FALSE,
                                             asl::ASLFR_DrawersOnly, FALSE, asl::ASLFR_InitialDrawer, drawer,
                                             asl::ASLFR_InitialFile, file, utility::TAG_END))
            return;
        const auto* chosen = static_cast<asl::FileRequester*>(FileReq);
        Vek_JoinFilename(TTE_DefaultToolPath, chosen->fr_Drawer ? chosen->fr_Drawer : "",
                         chosen->fr_File ? chosen->fr_File : "");
        // The joined path is already in the state; this makes the gadget show it.
        Set(GID_TOOL, STRINGA_TextVal, reinterpret_cast<IPTR>(TTE_DefaultToolPath));
    }

    void OpenItem() {
        // The icon is written before the item is opened, and a failed write stops the opening.
        // FALSE keeps TTE_DO alive, as the window stays open and the icon is still needed for a
        // later write.
        if (!ToolTypeEditorPutDiskObject(FALSE)) return;
        if (!workbench::OpenWorkbenchObject(path_))
            Vek_EasyRequest(window_, nullptr, RequesterTitle, kErrorImage, 0, "%s", Vek_LocaleString(MSG_CONTINUE),
                            Vek_LocaleString(MSG_NO_WB_ITEM));
    }

    // Moves the window's values into the state. Gadgets on the hidden page are read too; they
    // still hold the values they were made with, so switching the type does not lose the other
    // page's settings.
    void TakeOver() {
        // Undoes the subtraction made in Chooser: index 3 of the type chooser plus offset 1 is
        // type 4 again.
        for (const ChooserField& c : kChoosers) *c.value = static_cast<LONG>(Get(c.id, CHOOSER_Selected)) + c.offset;
        for (const IntegerField& f : kIntegers) *f.value = static_cast<LONG>(Get(f.id, INTEGER_Number));
        TTE_PromptForInput = Get(GID_PROMPT, GA_Selected) ? TRUE : FALSE;
        STRPTR text = ExportEditor();
        // If the text cannot be turned into the list, the result is 0, the same as a cancel.
        // Either value ends the window by way of Decided.
        result_ = BufferToGenericList(text) ? 1 : 0;
        if (text) exec::FreeVec(text);
    }

    void GadgetUp(LONG id) {
        switch (id) {
            case GID_ICON: OpenItem(); break;
            case GID_TYPE:
                // The type is stored at once instead of on OK, because ApplyTypeState reads it to
                // choose the page and the gadgets to disable.
                TTE_Type = static_cast<LONG>(Get(GID_TYPE, CHOOSER_Selected)) + 1;
                ApplyTypeState(false);
                break;
            case GID_TOOL_PICK: PickDefaultTool(); break;
            case GID_START:
                TTE_StartFrom = static_cast<LONG>(Get(GID_START, CHOOSER_Selected));
                Set(GID_PROMPT, GA_Disabled, TTE_StartFrom == 0);
                DoMethod(window_, WM_RETHINK);
                break;
            case GID_UP:
            case GID_DOWN:
            case GID_TOGGLE:
            case GID_ENABLE_ALL:
            case GID_DISABLE_ALL: LineOperation(id); break;
            case GID_CLEAR:
                // Empties only the editor. The undo text stays in its own buffer, so Restore can
                // still bring the tool types back.
                DoMethod(Gadget(GID_EDITOR), GM_TEXTEDITOR_ClearText);
                DoMethod(window_, WM_RETHINK);
                break;
            // Goes back to the undo text, which TTE_LoadIcon has made from the icon's tool types;
            // edits made since then are dropped from the editor.
            case GID_RESTORE: SetEditorText(TTE_ToolTypesUndoBuffer); break;
            case GID_OK: TakeOver(); break;
            case GID_SKIP: result_ = 3; break;
            case GID_CANCEL: result_ = 0; break;
            default: break;
        }
    }

    void Handle(ULONG event, UWORD code) {
        HandleModalEvent(event, code, result_, [&] { TakeOver(); }, [&](LONG id) { GadgetUp(id); });
    }

    Object* window_ = nullptr;
    Window* win_ = nullptr;
    // Plain pointers for lookup by id. They do not own the gadgets and are valid only as long as
    // the window is.
    Object* gadgets_[GID_CANCEL + 1] = {};
    std::vector<exec::List*> labels_;
    CONST_STRPTR path_ = "";
    // Any value other than kOpen ends the modal run, so a handler must set it only once its work
    // on the state is done.
    LONG result_ = kOpen;
};

}  // namespace

// The first argument is not used. The icon file is not written on OK: a result of 1 only says that
// the state and the tool type list are ready for ToolTypeEditorPutDiskObject.
LONG ToolTypeEditorReq(ULONG, CONST_STRPTR path) {
    IconInfoWindow window;
    return window.Run(path);
}
