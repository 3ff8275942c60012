// The cover-art requester (declared in preview/cover_art_requester.h).
//
// Scripted runs answer it event by event: a gadget number (6 with the row in
// the text, 12 and 14 with the number in the text), "return", "escape", or
// cancel for the close gadget.
#include "preview/cover_art_requester.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/app_services.h"
#include "listing/byte_units.h"
#include "listing/lists_setup.h"
#include "online/http_get.h"
#include "platform/dos/files.h"
#include "platform/dos/objects.h"
#include "platform/exec/lists.h"
#include "platform/gadgets/bevel.h"
#include "platform/gadgets/button.h"
#include "platform/gadgets/checkbox.h"
#include "platform/gadgets/integer.h"
#include "platform/gadgets/label.h"
#include "platform/gadgets/layout.h"
#include "platform/gadgets/listbrowser.h"
#include "platform/gadgets/page.h"
#include "platform/intuition/idcmp.h"
#include "platform/intuition/qtbridge.h"
#include "platform/intuition/scripted.h"
#include "platform/intuition/windowclass.h"
#include "platform/locale/locale.h"
#include "prefs/prefs_record.h"
#include "preview/cover_art_search.h"
#include "preview/musicbrainz_releases.h"
#include "preview/preview_services.h"
#include "support/catalog.h"
#include "support/datatype_services.h"
#include "support/infodata_class.h"
#include "support/preview_image_class.h"
#include "support/requester_window.h"
#include "support/requesters.h"
#include "tools/modal_window.h"
#include "window/window_services.h"

using namespace gadgets;
using namespace intuition;

// Lets the user pick one of the releases in MusicBrainzList, look at its front cover and set a
// size for saving it. The window has two pages, the release list and the cover, and one button
// that leads from the first to the second and then accepts. Gadget events and scripted answers end
// in the same handlers, which change the state and set result_ to finish. The outcome leaves
// through globals: the chosen release in ChosenMusicBrainzNode, the picture in
// OV_MusicBrainzPreview and, on acceptance, the scaling choice and size in these three.
ULONG DCA_DoScale = 0, DCA_Width = 500, DCA_Height = 500;

namespace {

constexpr ULONG kErrorImage = 3;
constexpr LONG IMG_SEARCH_DATABASE = 119;
constexpr char kNoPhoto[] = "PROGDIR:Images/Img_NoPhoto.png";
constexpr LONG MSG_OK = 26, MSG_CANCEL = 30, MSG_CONTINUE = 32, MSG_NO_LIST = 42, MSG_WIDTH = 836,
               MSG_HEIGHT = 837, MSG_DOWNLOAD_FAILED = 690, MSG_DIMENSIONS = 1152, MSG_ONE_RESULT = 1159,
               MSG_RESULTS = 1160, MSG_PICK_ONE = 1161, MSG_COVER = 1170, MSG_NO_COVER = 1171, MSG_RESIZE = 1172,
               MSG_PREVIEW = 1173, MSG_BACK = 1174, MSG_NEXT = 1175;
// The ids are also the numbers scripted answers send and the indexes into gadgets_, so changing
// one breaks existing scripts. GID_COUNT must stay above the highest id; entries for unused
// numbers stay null.
enum : LONG {
    GID_LABEL = 4, GID_PICTURE = 5, GID_LIST = 6, GID_COVER = 8, GID_INFO = 9, GID_RESIZE = 10, GID_WIDTH = 12,
    GID_HEIGHT = 14, GID_PREVIEW = 15, GID_BACK = 16, GID_NEXT = 17, GID_CANCEL = 18, GID_PAGE = 19, GID_COUNT = 20,
};

// Catalog numbers of the titles, in the order of the columns 0 to 7 that MakeRows fills; a column
// added here needs its text there as well.
constexpr LONG kColumnTitles[] = {1162, 1163, 1164, 1165, 1166, 1167, 1168, 1169};
constexpr UWORD kColumns = UWORD(sizeof kColumnTitles / sizeof kColumnTitles[0]);

// The line under the cover is cut to this many bytes.
constexpr LONG kInfoChars = 29;
// The limits for width and height, used both by the integer gadgets and by Bounded, which covers
// scripted answers and stored preferences too.
constexpr LONG kSizeMin = 25, kSizeMax = 65536;

// One run of the requester. result_ stays kOpen until a handler sets 1 for accepted or 0 for
// cancelled, and page_ decides what Next does. The handlers work without a window as well, since
// Set and Get pass over gadgets that were not made.
class CoverArtRequester {
public:
    // The window goes first because its list gadget still refers to rows_ and columns_.
    // FreeListBrowserList frees the nodes, and the list header made with new is deleted on its
    // own.
    ~CoverArtRequester() {
        if (window_) DisposeObject(window_);
        if (rows_) {
            FreeListBrowserList(rows_);
            delete rows_;
        }
        if (columns_) FreeLBColumnInfo(columns_);
    }

    // Answers 1 for an accepted cover, 0 for cancel and -1 when the requester could not be made or
    // shown. Rows are built before the script check because a script picks releases by row number;
    // columns and window are needed for display alone.
    LONG Run() {
        if (!MakeRows()) return -1;
        if (ScriptedAnswersActive()) return RunScripted();
        if (!MakeColumns()) return -1;
        EnsureGui();
        window_ = MakeWindow();
        // The first callback keeps the open window for later gadget updates, the second passes
        // events to Handle, and the third ends the loop once a handler has changed result_.
        const bool shown = RunModalWindow(
            window_, [&](Window* win) { win_ = win; }, [&](ULONG event, UWORD code) { Handle(event, code); },
            [&] { return result_ != kOpen; });
        return shown ? result_ : -1;
    }

private:
    // Must differ from the answers -1, 0 and 1, or the loop would end before the user did
    // anything.
    static constexpr LONG kOpen = -2;

    // ---- the rows ----------------------------------------------------------

    bool MakeRows() {
        rows_ = new (std::nothrow) exec::List;
        if (!rows_) {
            ShowError(MSG_NO_LIST);
            return false;
        }
        // The header has to be set up before the first AddTail, and also before the destructor
        // walks the list when no row was added.
        exec::NewList(rows_);
        for (auto* n = Vek_FirstGenericListNode(MusicBrainzList); n; n = Vek_NextGenericListNode(MusicBrainzList)) {
            auto* r = static_cast<MusicBrainzNode*>(n);
            // Type and status share one column, such as "Album Official". The row copies the text
            // (LBNCA_CopyText), so it does no harm when the growing vector moves its strings.
            type_.push_back(std::string(r->mb_PrimaryType) + " " + r->mb_Status);
            exec::Node* row = AllocListBrowserNode(
                kColumns, LBNA_UserData, r, LBNA_Column, 0, LBNCA_CopyText, TRUE, LBNCA_Text, r->mb_ScoreText,
                LBNA_Column, 1, LBNCA_CopyText, TRUE, LBNCA_Text, r->mb_ArtistName, LBNA_Column, 2, LBNCA_CopyText,
                TRUE, LBNCA_Text, r->mb_Title, LBNA_Column, 3, LBNCA_CopyText, TRUE, LBNCA_Text, type_.back().c_str(),
                LBNA_Column, 4, LBNCA_CopyText, TRUE, LBNCA_Text, r->mb_Date, LBNA_Column, 5, LBNCA_CopyText, TRUE,
                LBNCA_Text, r->mb_Area, LBNA_Column, 6, LBNCA_CopyText, TRUE, LBNCA_Text, r->mb_Format, LBNA_Column,
                7, LBNCA_CopyText, TRUE, LBNCA_Text, r->mb_TrackCount, utility::TAG_END);
            // Ends the run with -1; the destructor frees the rows added so far.
            if (!row) return false;
            exec::AddTail(rows_, row);
            // Keeps releases_ in step with the rows: index 2 here is the third row, which is how
            // SelectRow finds the release.
            releases_.push_back(r);
        }
        return true;
    }

    bool MakeColumns() {
        columns_ = AllocLBColumnInfo(kColumns, utility::TAG_END);
        if (!columns_) return false;
        for (UWORD i = 0; i < kColumns; ++i)
            SetLBColumnInfoAttrs(columns_, LBCIA_Column, i, LBCIA_Title, Vek_LocaleString(kColumnTitles[i]),
                                 utility::TAG_END);
        return true;
    }

    // ---- the window --------------------------------------------------------

    Object* Keep(LONG id, Object* o) { return gadgets_[id] = o; }
    // frame is a catalog number: with one the group gets a border and that title, with 0 neither.
    static Object* Layout(LONG orientation, LONG frame = 0) {
        return NewObject(LayoutClass(), nullptr, LAYOUT_Orientation, orientation, LAYOUT_BevelStyle,
                         frame ? BVS_GROUP : BVS_NONE, LAYOUT_Label, frame ? Vek_LocaleString(frame) : nullptr,
                         utility::TAG_END);
    }
    // label is a catalog number too; 0 adds the child without a label.
    static void Add(Object* layout, Object* child, LONG label = 0) {
        if (label)
            SetAttrs(layout, LAYOUT_AddChild, child, CHILD_Label,
                     NewObject(gadgets::LabelClass(), nullptr, LABEL_Text, Vek_LocaleString(label), utility::TAG_END),
                     utility::TAG_END);
        else SetAttrs(layout, LAYOUT_AddChild, child, utility::TAG_END);
    }
    Object* Button(LONG id, LONG label, bool disabled) {
        return Keep(id, NewObject(ButtonClass(), nullptr, GA_ID, id, GA_RelVerify, TRUE, GA_Text,
                                  Vek_LocaleString(label), GA_Disabled, disabled ? TRUE : FALSE, utility::TAG_END));
    }
    // The field starts enabled or disabled according to doScale_; SetScale switches it later.
    Object* Size(LONG id, LONG value) {
        return Keep(id, NewObject(IntegerClass(), nullptr, GA_ID, id, GA_RelVerify, TRUE, INTEGER_Number, value,
                                  INTEGER_Minimum, kSizeMin, INTEGER_Maximum, kSizeMax, INTEGER_MaxChars, 4,
                                  INTEGER_Arrows, TRUE, INTEGER_SkipVal, 1, GA_Disabled, doScale_ ? FALSE : TRUE,
                                  utility::TAG_END));
    }

    // One release has a sentence of its own. For other counts the catalog text serves as the
    // format, so each translation must hold exactly one placeholder for an unsigned long.
    std::string Heading() const {
        char count[160];
        if (releases_.size() == 1) std::snprintf(count, sizeof count, "%s", Vek_LocaleString(MSG_ONE_RESULT));
        else std::snprintf(count, sizeof count, Vek_LocaleString(MSG_RESULTS), static_cast<unsigned long>(releases_.size()));
        return std::string(count) + "\n" + Vek_LocaleString(MSG_PICK_ONE);
    }

    Object* ReleasePage() {
        Object* page = Layout(LAYOUT_ORIENT_VERT);
        // Kept in a member because the gadget is given a pointer to the text, which has to stay
        // valid as long as the window lives.
        heading_ = Heading();
        Object* top = Layout(LAYOUT_ORIENT_HORIZ);
        SetAttrs(top, LAYOUT_AddChild,
                 Keep(GID_PICTURE, NewObject(ButtonClass(), nullptr, GA_ID, GID_PICTURE, GA_ReadOnly, TRUE,
                                             BUTTON_BevelStyle, BVS_NONE, BUTTON_RenderImage,
                                             ImgObjects[IMG_SEARCH_DATABASE], utility::TAG_END)),
                 CHILD_MinWidth, 64, CHILD_MinHeight, 64, CHILD_MaxWidth, 64, CHILD_MaxHeight, 64, utility::TAG_END);
        Add(top, Keep(GID_LABEL, NewObject(ButtonClass(), nullptr, GA_ID, GID_LABEL, GA_ReadOnly, TRUE,
                                           BUTTON_BevelStyle, BVS_NONE, GA_Text, heading_.c_str(), utility::TAG_END)));
        SetAttrs(page, LAYOUT_AddChild, top, CHILD_WeightedHeight, 0, utility::TAG_END);
        // The list starts with no row selected (-1), which matches the Preview and Next buttons
        // starting disabled.
        SetAttrs(page, LAYOUT_AddChild,
                 Keep(GID_LIST, NewObject(ListBrowserClass(), nullptr, GA_ID, GID_LIST, GA_RelVerify, TRUE,
                                          LISTBROWSER_Labels, rows_, LISTBROWSER_ColumnInfo, columns_,
                                          LISTBROWSER_ColumnTitles, TRUE, LISTBROWSER_Striping, LBS_ROWS,
                                          LISTBROWSER_AutoFit, TRUE, LISTBROWSER_ShowSelected, TRUE,
                                          LISTBROWSER_Selected, -1, utility::TAG_END)),
                 CHILD_MinWidth, 600, CHILD_MinHeight, 200, utility::TAG_END);
        return page;
    }

    Object* CoverPage() {
        Object* page = Layout(LAYOUT_ORIENT_HORIZ);
        Object* cover = Layout(LAYOUT_ORIENT_VERT, MSG_COVER);
        // Without the image class the page has no picture. gadgets_[GID_COVER] then stays null,
        // Set skips it, and the line of facts and the size fields still work.
        if (Vek_PreviewImageClass)
            SetAttrs(cover, LAYOUT_AddChild,
                     Keep(GID_COVER, NewObject(Vek_PreviewImageClass, nullptr, GA_ID, GID_COVER,
                                               PREVIEWIMAGE_KeepAspect, TRUE, utility::TAG_END)),
                     CHILD_MinWidth, 250, CHILD_MinHeight, 250, utility::TAG_END);
        Add(cover, Keep(GID_INFO, NewObject(ButtonClass(), nullptr, GA_ID, GID_INFO, GA_ReadOnly, TRUE,
                                            BUTTON_BevelStyle, BVS_NONE, GA_Text, "", utility::TAG_END)));
        Object* size = Layout(LAYOUT_ORIENT_VERT, MSG_DIMENSIONS);
        Add(size, Keep(GID_RESIZE, NewObject(CheckBoxClass(), nullptr, GA_ID, GID_RESIZE, GA_RelVerify, TRUE, GA_Text,
                                             Vek_LocaleString(MSG_RESIZE), GA_Selected, doScale_ ? TRUE : FALSE,
                                             utility::TAG_END)));
        Add(size, Size(GID_WIDTH, LONG(width_)), MSG_WIDTH);
        Add(size, Size(GID_HEIGHT, LONG(height_)), MSG_HEIGHT);
        Add(page, cover);
        SetAttrs(page, LAYOUT_AddChild, size, CHILD_WeightedWidth, 0, utility::TAG_END);
        return page;
    }

    Object* MakeWindow() {
        Object* root = Layout(LAYOUT_ORIENT_VERT);
        // PAGE_Current counts from 0, page_ from 1: page 0 with page_ 1 is the release list, page
        // 1 with page_ 2 the cover.
        Add(root, Keep(GID_PAGE, NewObject(PageClass(), nullptr, PAGE_Add, ReleasePage(), PAGE_Add, CoverPage(),
                                           PAGE_Current, 0, utility::TAG_END)));
        Object* buttons = Layout(LAYOUT_ORIENT_HORIZ);
        SetAttrs(buttons, LAYOUT_EvenSize, TRUE, utility::TAG_END);
        // Preview and Next wait for a selected row, Back for the cover page; Cancel works from the
        // start.
        Add(buttons, Button(GID_PREVIEW, MSG_PREVIEW, true));
        Add(buttons, Button(GID_BACK, MSG_BACK, true));
        Add(buttons, Button(GID_NEXT, MSG_NEXT, true));
        Add(buttons, Button(GID_CANCEL, MSG_CANCEL, false));
        SetAttrs(root, LAYOUT_AddChild, buttons, CHILD_WeightedHeight, 0, utility::TAG_END);
        Object* window = NewRequesterWindow(root, {.minWidth = 600, .sizeGadget = true});
        // With no window made, nothing else owns the layout tree, so it is freed here; otherwise
        // it goes with the window.
        if (!window) DisposeObject(root);
        return window;
    }

    // Gadgets that were not made are skipped. Scripted runs make none, so this check lets them
    // share the handlers with the window.
    void Set(LONG id, utility::Tag tag, IPTR value) {
        if (gadgets_[id]) SetGadgetAttrs(reinterpret_cast<Gadget*>(gadgets_[id]), win_, nullptr, tag, value, utility::TAG_END);
    }
    void Enable(LONG id, bool on) { Set(id, GA_Disabled, on ? FALSE : TRUE); }
    // Uses the main window as parent while the requester has none of its own, as when MakeRows
    // fails.
    void ShowError(LONG message) {
        Vek_EasyRequest(window_ ? window_ : Objects[OID_WINDOW], nullptr, RequesterTitle, kErrorImage, 0, "%s",
                        Vek_LocaleString(MSG_CONTINUE), Vek_LocaleString(message));
    }

    // ---- what the events do ------------------------------------------------

    void SelectRow(LONG row) {
        // Refuses -1, which the list gives for no selection, and row numbers from a script beyond
        // the last release.
        if (row < 0 || std::size_t(row) >= releases_.size()) return;
        ChosenMusicBrainzNode = releases_[std::size_t(row)];
        // The state is kept apart from the button because the return key and scripts reach Next
        // without pressing it; a disabled button alone would not stop them.
        nextEnabled_ = true;
        Enable(GID_PREVIEW, true);
        Enable(GID_NEXT, true);
    }

    void SetScale(bool on) {
        doScale_ = on;
        Enable(GID_WIDTH, on);
        Enable(GID_HEIGHT, on);
    }

    void OpenReleasePage() const {
        if (!ChosenMusicBrainzNode) return;
        const std::string name = "URL:" + preview::ReleasePageUrl(ChosenMusicBrainzNode->mb_Id);
        // Opening a name on the URL: device is what hands the page to the browser; nothing is read
        // from the stream, so it is closed at once. A failed open is passed over.
        if (const BPTR stream = dos::Open(name.c_str(), dos::MODE_OLDFILE)) dos::Close(stream);
    }

    void ShowCover(CONST_STRPTR file, const std::string& info, bool usable) {
        // Like heading_, the text must outlive this call because the gadget is given a pointer to
        // it. The info passed in is often a temporary.
        info_ = info.substr(0, kInfoChars);
        Set(GID_COVER, PREVIEWIMAGE_File, reinterpret_cast<IPTR>(file));
        Set(GID_INFO, GA_Text, reinterpret_cast<IPTR>(info_.c_str()));
        // A placeholder picture can't be accepted: with usable false, Next does nothing on the
        // cover page.
        nextEnabled_ = usable;
        Enable(GID_NEXT, usable);
    }

    static std::string CoverFacts(const PictureSize& size, UQUAD bytes) {
        // Leaves its text in the shared BTUBuffer, which is read a few lines below; another call
        // in between would replace it.
        BytesToUnit(bytes);
        const char* separator = Locale && Locale->loc_GroupSeparator ? Locale->loc_GroupSeparator : "";
        char text[96];
        // A picture of 500 by 500 in 24 bits with "," as separator gives "500x500x24, " and then
        // the size text.
        std::snprintf(text, sizeof text, "%lux%lux%lu%s %s", static_cast<unsigned long>(size.width),
                      static_cast<unsigned long>(size.height), static_cast<unsigned long>(size.depth), separator,
                      BTUBuffer);
        return text;
    }

    // 0 stands for a file that can't be opened as well as for an empty one; the value is for
    // display alone.
    static UQUAD FileSize(CONST_STRPTR path) {
        const BPTR file = dos::Open(path, dos::MODE_OLDFILE);
        if (!file) return 0;
        const QUAD size = dos::GetFileSize(file);
        dos::Close(file);
        return size > 0 ? UQUAD(size) : 0;
    }

    // Loads the cover of the chosen release and turns to the second page, whatever the outcome.
    // Next has made sure that a release is chosen, so the node is used without a test here.
    void FetchCover() {
        Vek_BlockWindow(window_, 1);
        const std::string url = preview::FrontCoverUrl(ChosenMusicBrainzNode->mb_ReleaseGroupId);
        PictureSize size;
        if (HTTPGetBounded(url.c_str(), OV_MusicBrainzPreview, kCoverBytesMax) != 0) {
            // Removes whatever the failed download left, so that a partial file can't pass for a
            // cover.
            dos::DeleteFile(OV_MusicBrainzPreview);
            Vek_EasyRequest(window_ ? window_ : Objects[OID_WINDOW], nullptr, RequesterTitle, kErrorImage, 0,
                            "%s\n\n%s", Vek_LocaleString(MSG_CONTINUE), Vek_LocaleString(MSG_DOWNLOAD_FAILED),
                            HTTPGetErrorMessage);
            ShowCover(kNoPhoto, Vek_LocaleString(MSG_NO_COVER), false);
        } else if (!Vek_PictureSizeOf(OV_MusicBrainzPreview, &size) || (size.width <= 1 && size.height <= 1)) {
            // The archive answers a 1 x 1 picture for a release without a cover.
            ShowCover(kNoPhoto, Vek_LocaleString(MSG_NO_COVER), false);
        } else {
            // Reached when the size could be read and at least one side is over 1 pixel. This
            // branch alone lets the user accept.
            ShowCover(OV_MusicBrainzPreview, CoverFacts(size, FileSize(OV_MusicBrainzPreview)), true);
        }
        // The three branches above meet here without a return, so the block set at the start is
        // lifted after failures too.
        Vek_BlockWindow(window_, 0);
        page_ = 2;
        Set(GID_PAGE, PAGE_Current, 1);
        Enable(GID_BACK, true);
        // The same button now accepts. Back restores its old text.
        Set(GID_NEXT, GA_Text, reinterpret_cast<IPTR>(Vek_LocaleString(MSG_OK)));
        Rethink();
    }

    // Returns to the list with the selection kept. Next is allowed again even when the last cover
    // was missing, so the user can pick another release or retry.
    void Back() {
        page_ = 1;
        Set(GID_PAGE, PAGE_Current, 0);
        Enable(GID_BACK, false);
        Set(GID_NEXT, GA_Text, reinterpret_cast<IPTR>(Vek_LocaleString(MSG_NEXT)));
        nextEnabled_ = ChosenMusicBrainzNode != nullptr;
        Enable(GID_NEXT, nextEnabled_);
        Rethink();
    }

    void Rethink() {
        // The new button text may need other room, so the layout is worked out again. Scripted
        // runs have no window and skip this.
        if (win_) DoMethod(window_, WM_RETHINK);
    }

    void Next() {
        // Guards every way in, including the return key and scripts, and gives FetchCover its
        // chosen release.
        if (!nextEnabled_ || !ChosenMusicBrainzNode) return;
        if (page_ == 1) return FetchCover();
        // The globals are written on acceptance alone, so a cancelled requester leaves them as
        // they were.
        DCA_DoScale = doScale_ ? 1 : 0;
        DCA_Width = width_;
        DCA_Height = height_;
        result_ = 1;
    }

    // Brings a size into the range: 10 and -5 become 25, 70000 becomes 65536. The limits are
    // applied while the value is still signed; a negative number made unsigned first would come
    // out at the upper limit.
    static ULONG Bounded(LONG value) {
        return ULONG(value < kSizeMin ? kSizeMin : value > kSizeMax ? kSizeMax : value);
    }

    // ---- the events of the window and of the script ------------------------

    LONG Get(LONG id, utility::Tag tag) const {
        IPTR value = 0;
        if (gadgets_[id]) GetAttr(tag, gadgets_[id], &value);
        // Going through the signed type keeps -1 as -1, which SelectRow needs to tell no selection
        // from a row. A gadget that was not made reads as 0.
        return LONG(static_cast<SIPTR>(value));
    }

    void GadgetUp(LONG id) {
        switch (id) {
            case GID_LIST: SelectRow(Get(GID_LIST, LISTBROWSER_Selected)); break;
            case GID_RESIZE: SetScale(Get(GID_RESIZE, GA_Selected) != 0); break;
            case GID_WIDTH: width_ = Bounded(Get(GID_WIDTH, INTEGER_Number)); break;
            case GID_HEIGHT: height_ = Bounded(Get(GID_HEIGHT, INTEGER_Number)); break;
            case GID_PREVIEW: OpenReleasePage(); break;
            case GID_BACK:
                // Does nothing on the first page, where a script can still send this number though
                // the button is disabled.
                if (page_ == 2) Back();
                break;
            case GID_NEXT: Next(); break;
            case GID_CANCEL: result_ = 0; break;
            default: break;
        }
    }

    void Handle(ULONG event, UWORD code) {
        // The first function runs for the accepting key, the second for a released gadget. result_
        // is handed over so that closing the window can end the requester as well.
        HandleModalEvent(event, code, result_, [&] { Next(); }, [&](LONG id) {
            // The size fields are read again in case no release of theirs came.
            width_ = gadgets_[GID_WIDTH] ? Bounded(Get(GID_WIDTH, INTEGER_Number)) : width_;
            // Both sizes are taken in before the gadget is handled, so Next stores what stands in
            // the fields now. Without the test, a field that was not made would read as 0 and
            // become 25.
            height_ = gadgets_[GID_HEIGHT] ? Bounded(Get(GID_HEIGHT, INTEGER_Number)) : height_;
            GadgetUp(id);
        });
    }

    // Plays the part of the window loop. Running out of answers counts as cancel, so a script that
    // is too short ends with 0 instead of waiting.
    LONG RunScripted() {
        const ScriptedRequest request{"window", RequesterTitle, Heading(),
                                      {Vek_LocaleString(MSG_PREVIEW), Vek_LocaleString(MSG_BACK),
                                       Vek_LocaleString(MSG_NEXT), Vek_LocaleString(MSG_CANCEL)}};
        while (result_ == kOpen) {
            auto answer = TakeScriptedAnswer(request);
            if (!answer || answer->cancel || answer->text == "escape") return 0;
            // List, checkbox and size fields take their values from the answer here, since there
            // is no gadget for GadgetUp to read; the checkbox number simply flips the setting.
            // Other numbers go to GadgetUp. A text that is no number reads as 0, meaning the first
            // row or a size of 25.
            if (answer->text == "return") Next();
            else if (answer->number == GID_LIST) SelectRow(std::atoi(answer->text.c_str()));
            else if (answer->number == GID_RESIZE) SetScale(!doScale_);
            else if (answer->number == GID_WIDTH) width_ = Bounded(std::atoi(answer->text.c_str()));
            else if (answer->number == GID_HEIGHT) height_ = Bounded(std::atoi(answer->text.c_str()));
            else GadgetUp(answer->number);
        }
        return result_;
    }

    Object* window_ = nullptr;
    Window* win_ = nullptr;
    // Indexed by gadget id. The objects belong to the window and are freed with it.
    Object* gadgets_[GID_COUNT] = {};
    exec::List* rows_ = nullptr;
    ColumnInfo* columns_ = nullptr;
    // Borrowed pointers into MusicBrainzList, which must not be cleared while the requester is
    // open.
    std::vector<MusicBrainzNode*> releases_;
    std::vector<std::string> type_;
    std::string heading_, info_;
    LONG page_ = 1;
    bool nextEnabled_ = false;
    // Scaling starts on unless the preferences ask for the original picture; without preferences
    // it is off.
    bool doScale_ = Prefs && !Prefs->CoverArtKeepOriginal;
    // Stored sizes pass through Bounded as well, so a preference of 0 starts as 25.
    ULONG width_ = Prefs ? Bounded(Prefs->CoverArtWidth) : 500;
    ULONG height_ = Prefs ? Bounded(Prefs->CoverArtHeight) : 500;
    LONG result_ = kOpen;
};

}  // namespace

LONG DownloadCoverArtReq() {
    // A choice left from an earlier run must not count here, since Next and Back take a set node
    // as this user's selection.
    ChosenMusicBrainzNode = nullptr;
    CoverArtRequester requester;
    return requester.Run();
}
