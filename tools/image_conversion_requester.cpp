// The image conversion requester: the picture and its facts on the left,
// output format, size and options on the right, OK, All, Skip and Cancel.
#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "app/app_services.h"
#include "listing/records.h"
#include "listing/selection.h"
#include "platform/asl/asl.h"
#include "platform/gadgets/bevel.h"
#include "platform/gadgets/button.h"
#include "platform/gadgets/checkbox.h"
#include "platform/gadgets/chooser.h"
#include "platform/gadgets/integer.h"
#include "platform/gadgets/label.h"
#include "platform/gadgets/layout.h"
#include "platform/gadgets/string.h"
#include "platform/graphics/text.h"
#include "platform/intuition/idcmp.h"
#include "platform/intuition/qtbridge.h"
#include "platform/intuition/scripted.h"
#include "platform/intuition/windowclass.h"
#include "platform/locale/locale.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "support/infodata_class.h"
#include "support/label_lists.h"
#include "support/preview_image_class.h"
#include "support/requesters.h"
#include "tools/image_conversion.h"
#include "tools/image_formats.h"
#include "tools/modal_window.h"
#include "tools/tools_services.h"
#include "window/window_services.h"

using namespace gadgets;
using namespace intuition;

// Asks for the conversion settings of one picture and leaves them in the CI_ globals, which also
// supply the starting values the next time. ConvertImageReq builds a ConversionRequester for one
// call: Make creates the gadgets, RunModalWindow feeds events to Handle, and GadgetUp applies them
// until result_ leaves kOpen. Some changes are written to the globals at once because other
// gadgets depend on them; Accept collects the gadget values on OK or All. The size fields take a
// second path, through PreserveAspectRatioHookFunc, which is no member and therefore finds the
// gadgets and the window in gGadgets and gWindow.
LONG CI_KeepOriginalFormat = 0, CI_OutputFormat = kImageFormatJpeg, CI_KeepOriginalDimensions = 1;
// CI_Depth has no gadget here; it is filled for each picture before the requester opens and is
// read for the GIF warning.
LONG CI_PreserveAspectRatio = 1, CI_Width = 500, CI_Height = 500, CI_DeleteOriginalImage = 0, CI_Depth = 0;
char CI_OutputPath[1024] = "";

namespace {

constexpr ULONG kInfoImage = 1, kWarningImage = 2;
constexpr LONG MSG_CONTINUE = 32, MSG_SELECT_DRAWER = 561, MSG_GIF_DEPTH = 1354,
               MSG_UNSUPPORTED = 1356;
// The numbers serve both as GA_ID and as index into gGadgets, so a new one must stay below
// GID_COUNT. Numbers without a gadget leave a null entry, which Set and Get pass over.
enum : LONG {
    GID_NAME = 2, GID_PICTURE = 3, GID_INFO = 4, GID_KEEP_FORMAT = 5, GID_FORMAT = 6, GID_KEEP_SIZE = 7,
    GID_ASPECT = 8, GID_WIDTH = 10, GID_HEIGHT = 12, GID_DELETE = 13, GID_PATH = 14, GID_PICK = 15, GID_OK = 16,
    GID_ALL = 17, GID_SKIP = 18, GID_CANCEL = 19, GID_COUNT = 20,
};

// The requester's gadgets while it is open, for the hook.
Object* gGadgets[GID_COUNT] = {};
// Null until the window is open. Set passes it to SetGadgetAttrs, which needs the window to redraw
// a gadget on display.
Window* gWindow = nullptr;
// The size fields' changes reach PreserveAspectRatioHookFunc through it.
utility::Hook gAspectHook{{}, PreserveAspectRatioHookFunc, nullptr, nullptr};

// A gadget that was not created is skipped without a word, as the name or the picture is when its
// class is missing.
void Set(LONG id, utility::Tag tag, IPTR value) {
    if (gGadgets[id]) SetGadgetAttrs(reinterpret_cast<Gadget*>(gGadgets[id]), gWindow, nullptr, tag, value, utility::TAG_END);
}
// A missing gadget reads as 0, so a checkbox then counts as not ticked.
IPTR Get(LONG id, utility::Tag tag) {
    IPTR value = 0;
    if (gGadgets[id]) GetAttr(tag, gGadgets[id], &value);
    return value;
}

// A number set from the hook would come back to it as the other field's
// change, and the two fields would answer each other for ever.
void SetWithoutNotice(LONG id, LONG number) {
    Set(id, ICA_TARGET, 0);
    Set(id, INTEGER_Number, IPTR(number));
    // Restored after the number is in, so that the user's own edits of this field are reported
    // again.
    Set(id, ICA_TARGET, ICTARGET_IDCMP);
}

// With the original format kept and no output drawer, the converted picture goes under the
// source's own name, apart from its extension. Deleting the original is therefore offered only
// when the format or the drawer may differ.
bool DeleteAllowed() { return !(CI_KeepOriginalFormat && !CI_OutputPath[0]); }

// Made for one run: it owns the window object and the chooser labels, and fills the file-wide
// gadget table. Since that table exists once, two of these must not be open at the same time.
class ConversionRequester {
public:
    explicit ConversionRequester(const struct ContentNode& record) : record_(record) {}
    ~ConversionRequester() {
        // The window goes first because its chooser still uses the labels. Disposing it also
        // disposes the gadgets in its layout, so the table is cleared afterwards to leave no stale
        // pointers for Set, Get and the hook.
        if (window_) DisposeObject(window_);
        Vek_FreeChooserLabels(formats_);
        std::fill(std::begin(gGadgets), std::end(gGadgets), nullptr);
        gWindow = nullptr;
    }

    LONG Run() {
        // A deletion accepted for an earlier picture must not carry over to settings that rule it
        // out; the scripted path reads no gadgets, so this has to come before it.
        if (!DeleteAllowed()) CI_DeleteOriginalImage = 0;
        if (ScriptedAnswersActive()) return RunScripted();
        EnsureGui();
        Make();
        const bool shown = RunModalWindow(
            window_,
            [&](Window* win) {
                // Stored before ShowInfoLine, whose Set call needs the window to show the text.
                gWindow = win;
                ShowInfoLine();
            },
            [&](ULONG event, UWORD code) { Handle(event, code); }, [&] { return result_ != kOpen; });
        if (!shown) return -1;
        return result_;
    }

private:
    // Means no answer yet. It has to differ from the answers 0 to 3 and from -1, which Run returns
    // when the window was not shown.
    static constexpr LONG kOpen = -2;

    // Scripted: cancel; a format's name ("PNG") as text, OK with that output
    // format; or the button number (1 OK, 2 All, 3 Skip) with the settings as
    // they stand.
    LONG RunScripted() {
        auto answer = TakeScriptedAnswer({"window", RequesterTitle, record_.cn_Name,
                                          {Vek_LocaleString(26), Vek_LocaleString(27), Vek_LocaleString(28),
                                           Vek_LocaleString(30)}});
        // No scripted answer at hand counts as Cancel. Below, a text takes precedence over a
        // number, and a number outside 1 to 3, such as 7, is taken as OK.
        if (!answer || answer->cancel) return 0;
        if (!answer->text.empty()) return ScriptedFormat(answer->text);
        return answer->number >= 1 && answer->number <= 3 ? answer->number : 1;
    }

    static LONG ScriptedFormat(const std::string& name) {
        for (LONG i = 0; i < LONG(std::size(kImageFormats)); ++i)
            if (strcasecmp(kImageFormats[i].datatype, name.c_str()) == 0) {
                // Switched off because ConvertOne ignores CI_OutputFormat while the original
                // format is kept. The name is compared without regard to case; an unknown one ends
                // in 0, the same as Cancel.
                CI_KeepOriginalFormat = 0;
                CI_OutputFormat = i;
                return 1;
            }
        return 0;
    }

    // Hands the object back, so a gadget can be created, entered in the table and added to its
    // layout in one expression.
    Object* Keep(LONG id, Object* o) { return gGadgets[id] = o; }
    // A nonzero frame is the catalog number of the group's title and also turns the border on; 0
    // gives a plain layout.
    static Object* Layout(LONG orientation, LONG frame = 0) {
        return NewObject(LayoutClass(), nullptr, LAYOUT_Orientation, orientation, LAYOUT_BevelStyle,
                         frame ? BVS_GROUP : BVS_NONE, LAYOUT_Label, frame ? Vek_LocaleString(frame) : nullptr,
                         utility::TAG_END);
    }
    Object* Check(LONG id, LONG label, LONG on) {
        return Keep(id, NewObject(CheckBoxClass(), nullptr, GA_ID, id, GA_RelVerify, TRUE, GA_Text,
                                  Vek_LocaleString(label), GA_Selected, on ? TRUE : FALSE, utility::TAG_END));
    }
    // The ICA_TARGET makes changes of the number arrive as IDCMP_IDCMPUPDATE, the one class the
    // window's hook is registered for. Without it the other side would not follow.
    Object* Size(LONG id, LONG value) {
        return Keep(id, NewObject(IntegerClass(), nullptr, GA_ID, id, GA_RelVerify, TRUE, INTEGER_Number, value,
                                  INTEGER_Minimum, 1, INTEGER_Maximum, 65536, INTEGER_MaxChars, 5, INTEGER_Arrows,
                                  TRUE, INTEGER_SkipVal, 1, GA_Disabled, CI_KeepOriginalDimensions ? TRUE : FALSE,
                                  ICA_TARGET, ICTARGET_IDCMP, utility::TAG_END));
    }
    Object* Button(LONG id, LONG label, bool disabled = false) {
        return Keep(id, NewObject(ButtonClass(), nullptr, GA_ID, id, GA_RelVerify, TRUE, GA_Text,
                                  Vek_LocaleString(label), GA_Disabled, disabled ? TRUE : FALSE, BUTTON_SoftStyle,
                                  id == GID_OK ? graphics::FSF_BOLD : 0, utility::TAG_END));
    }
    // CHILD_Label applies to the child added just before it, so both tags must stand in this order
    // in one call.
    static void Add(Object* layout, Object* child, LONG label = 0) {
        if (label)
            SetAttrs(layout, LAYOUT_AddChild, child, CHILD_Label,
                     NewObject(gadgets::LabelClass(), nullptr, LABEL_Text, Vek_LocaleString(label), utility::TAG_END),
                     utility::TAG_END);
        else SetAttrs(layout, LAYOUT_AddChild, child, utility::TAG_END);
    }

    Object* PreviewGroup() {
        Object* group = Layout(LAYOUT_ORIENT_VERT, 794);
        Object* picture = Vek_PreviewImageClass
                              ? NewObject(Vek_PreviewImageClass, nullptr, GA_ID, GID_PICTURE, PREVIEWIMAGE_File,
                                          ContentPath(&record_), PREVIEWIMAGE_KeepAspect, TRUE, utility::TAG_END)
                              : nullptr;
        if (picture) SetAttrs(group, LAYOUT_AddChild, Keep(GID_PICTURE, picture), CHILD_MinWidth, 350, CHILD_MinHeight,
                              250, utility::TAG_END);
        // Starts empty and read-only; ShowInfoLine fills it once the window is open.
        Add(group, Keep(GID_INFO, NewObject(ButtonClass(), nullptr, GA_ID, GID_INFO, GA_ReadOnly, TRUE,
                                            BUTTON_BevelStyle, BVS_NONE, GA_Text, "", utility::TAG_END)));
        return group;
    }

    Object* OptionsColumn() {
        Object* column = Layout(LAYOUT_ORIENT_VERT);
        Object* format = Layout(LAYOUT_ORIENT_VERT, 1342);
        Add(format, Check(GID_KEEP_FORMAT, 1343, CI_KeepOriginalFormat));
        std::vector<CONST_STRPTR> labels;
        // The labels follow the order of kImageFormats, so the chooser's selected index can be
        // used directly as the format index in CI_OutputFormat.
        for (const ImageFormat& f : kImageFormats) labels.push_back(Vek_LocaleString(f.label));
        labels.push_back(nullptr);
        // Kept in a member because the chooser works on this list for as long as it exists; the
        // destructor frees it.
        formats_ = Vek_ChooserLabelsA(labels.data());
        Add(format, Keep(GID_FORMAT, NewObject(ChooserClass(), nullptr, GA_ID, GID_FORMAT, GA_RelVerify, TRUE,
                                               CHOOSER_PopUp, TRUE, CHOOSER_Labels, formats_, CHOOSER_Selected,
                                               CI_OutputFormat, GA_Disabled, CI_KeepOriginalFormat ? TRUE : FALSE,
                                               utility::TAG_END)));
        Object* size = Layout(LAYOUT_ORIENT_VERT, 1350);
        Add(size, Check(GID_KEEP_SIZE, 1351, CI_KeepOriginalDimensions));
        Add(size, Check(GID_ASPECT, 1367, CI_PreserveAspectRatio));
        SetAttrs(gGadgets[GID_ASPECT], GA_Disabled, CI_KeepOriginalDimensions ? TRUE : FALSE, utility::TAG_END);
        Add(size, Size(GID_WIDTH, CI_Width), 836);
        Add(size, Size(GID_HEIGHT, CI_Height), 837);
        Object* other = Layout(LAYOUT_ORIENT_VERT, 807);
        // Starts unticked whatever was chosen for the previous picture, so deletion has to be
        // asked for again each time the requester opens.
        Add(other, Check(GID_DELETE, 1353, FALSE));
        SetAttrs(gGadgets[GID_DELETE], GA_Disabled, DeleteAllowed() ? FALSE : TRUE, utility::TAG_END);
        for (Object* group : {format, size, other}) Add(column, group);
        return column;
    }

    Object* PathGroup() {
        Object* group = Layout(LAYOUT_ORIENT_HORIZ, 1352);
        // The gadget edits CI_OutputPath in place. That is why DeleteAllowed sees a typed path at
        // once and Accept does not read this field; a typed path also stays after Skip or Cancel.
        Add(group, Keep(GID_PATH, NewObject(StringClass(), nullptr, GA_ID, GID_PATH, GA_RelVerify, TRUE,
                                            STRINGA_MaxChars, 1020, STRINGA_Buffer, CI_OutputPath, utility::TAG_END)));
        SetAttrs(group, LAYOUT_AddChild,
                 Keep(GID_PICK, NewObject(ButtonClass(), nullptr, GA_ID, GID_PICK, GA_RelVerify, TRUE,
                                          BUTTON_RenderImage, ImgObjects[IMG_POP_DRAWER], utility::TAG_END)),
                 CHILD_WeightedWidth, 0, utility::TAG_END);
        return group;
    }

    bool Make() {
        Object* root = Layout(LAYOUT_ORIENT_VERT);
        if (InfoDataClass) {
            Object* name = NewObject(InfoDataClass, nullptr, GA_ID, GID_NAME, INFODATA_Transparent, TRUE,
                                     INFODATA_Frame, FALSE, INFODATA_Lines, 1, utility::TAG_END);
            if (name) {
                SetAttrs(name, INFODATA_PickLine, 0, INFODATA_Value, record_.cn_Name, utility::TAG_END);
                Add(root, Keep(GID_NAME, name));
            }
        }
        Object* middle = Layout(LAYOUT_ORIENT_HORIZ);
        Add(middle, PreviewGroup());
        SetAttrs(middle, LAYOUT_AddChild, OptionsColumn(), CHILD_WeightedWidth, 0, utility::TAG_END);
        Add(root, middle);
        SetAttrs(root, LAYOUT_AddChild, PathGroup(), CHILD_WeightedHeight, 0, utility::TAG_END);
        Object* buttons = Layout(LAYOUT_ORIENT_HORIZ);
        SetAttrs(buttons, LAYOUT_EvenSize, TRUE, utility::TAG_END);
        // With one picture there are no others to apply the settings to or to go on to, so All and
        // Skip are disabled.
        const bool single = NumConSel == 1;
        Add(buttons, Button(GID_OK, 26));
        Add(buttons, Button(GID_ALL, 27, single));
        Add(buttons, Button(GID_SKIP, 28, single));
        Add(buttons, Button(GID_CANCEL, 30));
        SetAttrs(root, LAYOUT_AddChild, buttons, CHILD_WeightedHeight, 0, utility::TAG_END);
        // The hook bits restrict the hook to IDCMP_IDCMPUPDATE; gadget, key and close events go to
        // the modal loop. The window is centred on the main window, or on the screen when there is
        // none.
        window_ = NewObject(nullptr, "window.class", WA_PubScreen, ActiveScreen, WA_Title, RequesterTitle, WA_MinWidth,
                            600, WA_CloseGadget, TRUE, WA_DepthGadget, TRUE, WA_DragBar, TRUE, WA_Activate, TRUE,
                            WA_IDCMP, IDCMP_GADGETUP | IDCMP_CLOSEWINDOW | IDCMP_VANILLAKEY | IDCMP_IDCMPUPDATE,
                            WINDOW_IDCMPHook, &gAspectHook, WINDOW_IDCMPHookBits, IDCMP_IDCMPUPDATE,
                            WINDOW_Position, MainWindow ? WPOS_CENTERWINDOW : WPOS_CENTERSCREEN, WINDOW_RefWindow,
                            MainWindow, WINDOW_Layout, root, utility::TAG_END);
        // A window object that was created owns the layout and disposes it with itself. If
        // creation failed, the tree still belongs to this method.
        if (!window_) DisposeObject(root);
        return window_ != nullptr;
    }

    static CONST_STRPTR GroupSeparator() {
        return Locale && Locale->loc_GroupSeparator ? Locale->loc_GroupSeparator : "";
    }

    // Joins type, dimensions and size text with the locale's group separator: with a comma, for
    // example, "PNG, 640x480x24, 120 KB". The text lives in a member because the button keeps
    // showing it after this method returns.
    void ShowInfoLine() {
        const std::string separator = GroupSeparator();
        info_ = std::string(record_.cn_TypeText) + separator + " " + std::to_string(Vek_PreviewImageOrigWidth) + "x" +
                std::to_string(Vek_PreviewImageOrigHeight) + "x" + std::to_string(Vek_PreviewImageOrigDepth) +
                separator + " " + record_.cn_SizeText;
        if (info_.size() > 49) info_.resize(49);
        Set(GID_INFO, GA_Text, reinterpret_cast<IPTR>(info_.c_str()));
    }

    // Called when the kept format or the output path changes. The tick is removed even if deletion
    // remains allowed, so consent given for one target does not pass to another.
    void RefreshDelete() {
        Set(GID_DELETE, GA_Selected, FALSE);
        Set(GID_DELETE, GA_Disabled, DeleteAllowed() ? FALSE : TRUE);
        DoMethod(window_, WM_RETHINK);
    }

    void KeepFormatChanged() {
        // Written to the global at once, since DeleteAllowed, reached through RefreshDelete below,
        // decides by it.
        CI_KeepOriginalFormat = Get(GID_KEEP_FORMAT, GA_Selected) ? 1 : 0;
        if (CI_KeepOriginalFormat) {
            const LONG format = ImageFormatOfType(record_.cn_TypeText);
            if (format < 0) {
                Vek_EasyRequest(Objects[OID_WINDOW], nullptr, RequesterTitle, kInfoImage, 0,
                                Vek_LocaleString(MSG_UNSUPPORTED), Vek_LocaleString(MSG_CONTINUE), record_.cn_Name);
                // The picture's own type is not among the formats that can be written, so the box
                // is unticked again and the chooser falls back to JPEG.
                CI_OutputFormat = kImageFormatJpeg;
                CI_KeepOriginalFormat = 0;
                Set(GID_KEEP_FORMAT, GA_Selected, FALSE);
            } else {
                CI_OutputFormat = format;
            }
        }
        Set(GID_FORMAT, CHOOSER_Selected, IPTR(CI_OutputFormat));
        Set(GID_FORMAT, GA_Disabled, CI_KeepOriginalFormat ? TRUE : FALSE);
        RefreshDelete();
    }

    void KeepSizeChanged() {
        CI_KeepOriginalDimensions = Get(GID_KEEP_SIZE, GA_Selected) ? 1 : 0;
        for (LONG id : {GID_ASPECT, GID_WIDTH, GID_HEIGHT}) Set(id, GA_Disabled, CI_KeepOriginalDimensions ? TRUE : FALSE);
        // The disabled fields then show the picture's real size. Unticking the box leaves those
        // numbers as the starting point for a new size.
        if (CI_KeepOriginalDimensions) {
            Set(GID_WIDTH, INTEGER_Number, IPTR(Vek_PreviewImageOrigWidth));
            Set(GID_HEIGHT, INTEGER_Number, IPTR(Vek_PreviewImageOrigHeight));
        }
        DoMethod(window_, WM_RETHINK);
    }

    void PickDrawer() {
        // The requester starts from a copy in AslReqDrawer. Cancelling it, or having no FileReq,
        // leaves CI_OutputPath as it was.
        BoundedCopy(AslReqDrawer, CI_OutputPath, sizeof AslReqDrawer);
        if (!FileReq || !asl::AslRequestTags(FileReq, asl::ASLFR_Window, gWindow, asl::ASLFR_TitleText,
                                             Vek_LocaleString(MSG_SELECT_DRAWER), asl::ASLFR_DoSaveMode, TRUE,
                                             asl::ASLFR_DrawersOnly, TRUE, asl::ASLFR_InitialDrawer, AslReqDrawer,
                                             asl::ASLFR_InitialFile, "", utility::TAG_END))
            return;
        const auto* chosen = static_cast<asl::FileRequester*>(FileReq);
        BoundedCopy(CI_OutputPath, chosen->fr_Drawer ? chosen->fr_Drawer : "", sizeof CI_OutputPath);
        Set(GID_PATH, STRINGA_TextVal, reinterpret_cast<IPTR>(CI_OutputPath));
        // A drawer may have been set or emptied, which can change whether the original may be
        // deleted.
        RefreshDelete();
    }

    void Accept(LONG result) {
        // Skip and Cancel do not come through here, but what the single gadget handlers have
        // already written to the globals remains in force after them too.
        CI_KeepOriginalFormat = Get(GID_KEEP_FORMAT, GA_Selected) ? 1 : 0;
        CI_OutputFormat = static_cast<LONG>(Get(GID_FORMAT, CHOOSER_Selected));
        CI_KeepOriginalDimensions = Get(GID_KEEP_SIZE, GA_Selected) ? 1 : 0;
        CI_PreserveAspectRatio = Get(GID_ASPECT, GA_Selected) ? 1 : 0;
        CI_Width = static_cast<LONG>(Get(GID_WIDTH, INTEGER_Number));
        CI_Height = static_cast<LONG>(Get(GID_HEIGHT, INTEGER_Number));
        CI_DeleteOriginalImage = Get(GID_DELETE, GA_Selected) ? 1 : 0;
        // Set last, as any value other than kOpen ends the modal loop.
        result_ = result;
    }

    void GadgetUp(LONG id) {
        switch (id) {
            case GID_KEEP_FORMAT: KeepFormatChanged(); break;
            case GID_FORMAT:
                CI_OutputFormat = static_cast<LONG>(Get(GID_FORMAT, CHOOSER_Selected));
                // Just a warning: the choice stands, and ConvertOne passes over such a picture
                // later. A depth of 24 with GIF triggers it, 8 does not.
                if (CI_Depth > 8 && CI_OutputFormat == kImageFormatGif)
                    Vek_EasyRequest(window_, nullptr, RequesterTitle, kWarningImage, 0, "%s",
                                    Vek_LocaleString(MSG_CONTINUE), Vek_LocaleString(MSG_GIF_DEPTH));
                break;
            case GID_KEEP_SIZE: KeepSizeChanged(); break;
            case GID_ASPECT: CI_PreserveAspectRatio = Get(GID_ASPECT, GA_Selected) ? 1 : 0; break;
            case GID_PATH:
                // Remembers that the path field has just been left, so that Handle can tell its
                // Return from one meant for the window.
                fieldEnded_ = true;
                RefreshDelete();
                break;
            case GID_PICK: PickDrawer(); break;
            case GID_OK: Accept(1); break;
            case GID_ALL: Accept(2); break;
            case GID_SKIP: result_ = 3; break;
            case GID_CANCEL: result_ = 0; break;
            default: break;
        }
    }

    // The Return that ended the path field is not an OK.
    void Handle(ULONG event, UWORD code) {
        HandleModalEvent(
            event, code, result_,
            [&] {
                // The flag absorbs a single Return; the next one accepts the settings like the OK
                // button.
                if (fieldEnded_) fieldEnded_ = false;
                else Accept(1);
            },
            [&](LONG id) { GadgetUp(id); });
    }

    // Held by reference, so the record must outlive the requester.
    const struct ContentNode& record_;
    Object* window_ = nullptr;
    exec::List* formats_ = nullptr;
    std::string info_;
    bool fieldEnded_ = false;
    LONG result_ = kOpen;
};

}  // namespace

// The temporary lives until Run has returned its result; its destructor then closes and frees
// everything.
LONG ConvertImageReq(const struct ContentNode& record) { return ConversionRequester(record).Run(); }

IPTR PreserveAspectRatioHookFunc(utility::Hook*, APTR, APTR message) {
    const auto* msg = static_cast<const IntuiMessage*>(message);
    // With the aspect option off the two fields are independent, and Accept reads them as they
    // stand.
    if (!msg || msg->Class != IDCMP_IDCMPUPDATE || !CI_PreserveAspectRatio) return 0;
    const auto* tags = static_cast<const utility::TagItem*>(msg->IAddress);
    // An update without a GA_ID yields 0, which matches neither size field and changes nothing.
    const LONG id = static_cast<LONG>(utility::GetTagData(GA_ID, 0, tags));
    const ULONG pictureWidth = ULONG(Vek_PreviewImageOrigWidth), pictureHeight = ULONG(Vek_PreviewImageOrigHeight);
    if (id == GID_WIDTH) {
        CI_Width = static_cast<LONG>(Get(GID_WIDTH, INTEGER_Number));
        // For a picture of 640 by 480, a width of 320 gives 480 * 320 / 640 = 240. The division
        // rounds down, so a width of 333 gives 249.
        CI_Height = static_cast<LONG>(ProportionalSide(ULONG(CI_Width), pictureWidth, pictureHeight));
        SetWithoutNotice(GID_HEIGHT, CI_Height);
    } else if (id == GID_HEIGHT) {
        CI_Height = static_cast<LONG>(Get(GID_HEIGHT, INTEGER_Number));
        // The same calculation with the sides exchanged: a height of 240 gives 640 * 240 / 480 =
        // 320. The proportion comes from the picture's original size, so rounding does not build
        // up over repeated edits.
        CI_Width = static_cast<LONG>(ProportionalSide(ULONG(CI_Height), pictureHeight, pictureWidth));
        SetWithoutNotice(GID_WIDTH, CI_Width);
    }
    return 0;
}
