// The advanced search requester: the locations on top, then the name
// pattern, the text and the options, each size and date with its box.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "app/app_services.h"
#include "browse/browse_services.h"
#include "fileops/date_browser.h"
#include "fileops/date_text.h"
#include "listing/drawer_reading.h"
#include "listing/file_types.h"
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
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "support/label_lists.h"
#include "support/requesters.h"
#include "support/strings.h"
#include "tools/advanced_search.h"
#include "tools/location_requester.h"
#include "tools/search_criteria.h"
#include "tools/search_locations.h"
#include "window/window_services.h"

using namespace gadgets;
using namespace intuition;

namespace {

// GID_COUNT stays one above the highest id and goes to the base class along with the ids that
// class handles itself.
enum : LONG {
    GID_TREE = 3, GID_SEARCH_IN = 4, GID_DRAWER = 5, GID_PICK = 6, GID_PATTERN = 8, GID_TEXT = 10, GID_FILENOTE = 11,
    GID_CASE = 12, GID_MIN = 13, GID_MIN_SIZE = 14, GID_MAX = 15, GID_MAX_SIZE = 16, GID_AFTER = 17,
    GID_AFTER_DATE = 18, GID_PICK_AFTER = 19, GID_BEFORE = 20, GID_BEFORE_DATE = 21, GID_PICK_BEFORE = 22,
    GID_DATATYPE = 23, GID_GROUP = 24, GID_EXCLUDE = 25, GID_RECURSIVE = 26, GID_OK = 27, GID_CANCEL = 28,
    GID_COUNT = 29,
};
constexpr LONG MSG_OK = 26, MSG_CANCEL = 30, MSG_PATTERN = 383, MSG_SEARCH_FOR = 384,
               MSG_NO_PARAMETERS = 394, MSG_BAD_SIZES = 395, MSG_BAD_DATES = 396;
constexpr LONG kGroupCount = 9;
constexpr ULONG kWarningImage = 2;

// Each row ties a box's gadget id to its label message and to the flag it edits. Ok hands the
// whole table to TakeBoxes, so a new box needs a row here as well as a place in Options.
constexpr OptionBox kBoxes[] = {
    {GID_FILENOTE, 390, &AS_SearchFilenote}, {GID_CASE, 380, &AS_CaseSensitive},
    {GID_MIN, 385, &AS_MinSizeSelected},     {GID_MAX, 386, &AS_MaxSizeSelected},
    {GID_AFTER, 387, &AS_ModAfterSelected},  {GID_BEFORE, 388, &AS_ModBeforeSelected},
    {GID_DATATYPE, 389, &AS_DatatypeSelected}, {GID_EXCLUDE, 391, &AS_ExcludeInfoFiles},
    {GID_RECURSIVE, 524, &AS_Recursive},
};

// The id must be in the table: an unknown one gets the first row, the file note box, instead of an
// error.
const OptionBox& BoxOf(LONG id) {
    for (const OptionBox& b : kBoxes)
        if (b.id == id) return b;
    return kBoxes[0];
}

// The input of one OK as the checks see it.
struct Answers {
    // Says whether the drawer text takes part at all; the text may be filled in while this is
    // false.
    bool searchIn = false;
    std::string drawer, pattern, text;
};

// Adds the search options to the base class's locations. The window and the scripted run each fill
// an Answers and pass it to the same Ok, so both meet the same checks. result_ stays kOpen until
// Ok settles it, with 1 for a valid input or 0 when the locations could not be collected.
class AdvancedSearchRequester : public LocationRequester {
public:
    AdvancedSearchRequester()
        : LocationRequester({{GID_TREE, GID_SEARCH_IN, GID_DRAWER, GID_PICK}, GID_OK, GID_CANCEL, GID_COUNT}) {}

private:
    // Scripted: cancel, or OK with the answer's text as "Search in", the
    // pattern and the text (tab-separated; an empty part keeps the field).
    LONG RunScripted() override {
        Answers a;
        // Only a path with a colon is offered as the drawer: "Work:Docs" is taken over, while an
        // empty CurrentPath leaves searchIn false and the drawer empty.
        a.searchIn = std::strchr(CurrentPath, ':') != nullptr;
        a.drawer = a.searchIn ? CurrentPath : "";
        a.pattern = AS_FilenamePattern;
        a.text = AS_SearchFor;
        // Ok leaves result_ at kOpen after a message, so the next scripted answer is tried. Fields
        // set by an earlier answer keep their values for it. The loop also ends when there is no
        // answer left.
        while (result_ == kOpen) {
            auto answer = TakeScriptedAnswer({"window", RequesterTitle, a.drawer,
                                              {Vek_LocaleString(MSG_OK), Vek_LocaleString(MSG_CANCEL)}});
            if (!answer || answer->cancel) return 0;
            std::string* fields[] = {&a.drawer, &a.pattern, &a.text};
            size_t start = 0;
            for (std::string* f : fields) {
                // Without a further tab, find gives npos and min turns it into the text's end.
                // "Work:", tab, "#?.c", tab has 11 characters: the first part is 0 to 5, the
                // second 6 to 10, and the third starts and ends at 11, so the search text keeps
                // its value.
                const size_t end = std::min(answer->text.find('\t', start), answer->text.size());
                if (end > start) *f = answer->text.substr(start, end - start);
                if (end >= answer->text.size()) break;
                start = end + 1;
            }
            // searchIn was worked out from CurrentPath, before the answer could name a drawer, so
            // it has to follow the drawer now.
            if (!a.drawer.empty()) a.searchIn = true;
            Ok(a);
        }
        return result_;
    }

    static Object* Label(LONG message) {
        return NewObject(gadgets::LabelClass(), nullptr, LABEL_Text, Vek_LocaleString(message), utility::TAG_END);
    }
    Object* OptionBoxOf(LONG id) {
        // The flag is true for the file note and datatype boxes at an FTP mount. GroupChooser
        // disables its chooser on the same condition; keep the two in step.
        return Box(BoxOf(id), AtFTPMount && (id == GID_FILENOTE || id == GID_DATATYPE));
    }
    // The gadget is given the caller's buffer and OkFromWindow reads the input from there, so the
    // buffer must outlive the window. It must also hold maxChars and the closing zero: 120 + 1
    // fits the 128 bytes of pattern_ and text_.
    Object* Text(LONG id, char* buffer, LONG maxChars, CONST_STRPTR refused = nullptr) {
        return Keep(id, NewObject(StringClass(), nullptr, GA_ID, id, GA_RelVerify, TRUE, STRINGA_MaxChars,
                                  maxChars + 1, STRINGA_Buffer, buffer, STRINGA_InvalidChars, refused,
                                  utility::TAG_END));
    }
    // The boxes before a field share one width, so that their fields start
    // in one column: the widest label, its check mark and the gap after it.
    static LONG FieldBoxWidth() {
        constexpr LONG kMarkAndGaps = 40;
        LONG widest = 0;
        // GID_DATATYPE belongs here because Pair gives its box the same width. With a widest label
        // of 100 pixels each of these boxes gets at least 140.
        for (LONG id : {GID_MIN, GID_MAX, GID_AFTER, GID_BEFORE, GID_DATATYPE})
            widest = std::max(widest, Vek_StrLenPixels(Vek_LocaleString(BoxOf(id).label)));
        return widest + kMarkAndGaps;
    }
    // The date field is read-only: a date comes in through the pick button, so no typed date has
    // to be parsed. Box and button have weight 0, which leaves the spare width to the field.
    Object* DateRow(LONG box, LONG shown, LONG pick) {
        Object* row = Layout(LAYOUT_ORIENT_HORIZ);
        SetAttrs(row, LAYOUT_AddChild, OptionBoxOf(box), CHILD_WeightedWidth, 0, CHILD_MinWidth, FieldBoxWidth(),
                 LAYOUT_AddChild,
                 Keep(shown, NewObject(StringClass(), nullptr, GA_ID, shown, GA_ReadOnly, TRUE, STRINGA_MaxChars, 64,
                                       utility::TAG_END)),
                 LAYOUT_AddChild,
                 Keep(pick, NewObject(ButtonClass(), nullptr, GA_ID, pick, GA_RelVerify, TRUE, BUTTON_RenderImage,
                                      ImgObjects[IMG_POP_DATE], utility::TAG_END)),
                 CHILD_WeightedWidth, 0, utility::TAG_END);
        return row;
    }
    Object* GroupChooser() {
        std::vector<CONST_STRPTR> names;
        // The group names are consecutive catalog messages. A name's position is the number stored
        // in AS_Datatype, so reordering them changes what a selection means.
        for (LONG g = 0; g < kGroupCount; ++g) names.push_back(Vek_LocaleString(MSG_DTGROUP_FIRST + g));
        names.push_back(nullptr);
        exec::List* groups = KeepLabels(Vek_ChooserLabelsA(names.data()));
        return Keep(GID_GROUP, NewObject(ChooserClass(), nullptr, GA_ID, GID_GROUP, GA_RelVerify, TRUE, CHOOSER_PopUp,
                                         TRUE, CHOOSER_Labels, groups, CHOOSER_Selected, AS_Datatype, GA_Disabled,
                                         AtFTPMount ? TRUE : FALSE, utility::TAG_END));
    }
    // With leftFixed the left side keeps the shared column width and takes no spare room;
    // otherwise it gets a weight of 50. TAG_IGNORE then makes the tag list skip the width value
    // that follows it.
    Object* Pair(Object* left, Object* right, bool leftFixed) {
        Object* row = Layout(LAYOUT_ORIENT_HORIZ);
        SetAttrs(row, LAYOUT_AddChild, left, CHILD_WeightedWidth, leftFixed ? 0 : 50,
                 leftFixed ? CHILD_MinWidth : utility::TAG_IGNORE, FieldBoxWidth(), LAYOUT_AddChild, right,
                 utility::TAG_END);
        return row;
    }

    Object* Options() override {
        // The gadgets edit copies, so typing and then cancelling leaves the two global texts as
        // they were.
        BoundedCopy(pattern_, AS_FilenamePattern, sizeof pattern_);
        BoundedCopy(text_, AS_SearchFor, sizeof text_);
        Object* column = Layout(LAYOUT_ORIENT_VERT);
        // A colon and a slash separate the parts of a path, and the pattern is for a name alone,
        // so the field refuses both.
        SetAttrs(column, LAYOUT_AddChild, Text(GID_PATTERN, pattern_, 120, ":/"), CHILD_Label, Label(MSG_PATTERN),
                 LAYOUT_AddChild, Text(GID_TEXT, text_, 120), CHILD_Label, Label(MSG_SEARCH_FOR), utility::TAG_END);
        Object* rows[] = {Pair(OptionBoxOf(GID_FILENOTE), OptionBoxOf(GID_CASE), false),
                          SizeRow(BoxOf(GID_MIN), GID_MIN_SIZE, AS_MinSize, FieldBoxWidth()),
                          SizeRow(BoxOf(GID_MAX), GID_MAX_SIZE, AS_MaxSize, FieldBoxWidth()),
                          DateRow(GID_AFTER, GID_AFTER_DATE, GID_PICK_AFTER),
                          DateRow(GID_BEFORE, GID_BEFORE_DATE, GID_PICK_BEFORE),
                          Pair(OptionBoxOf(GID_DATATYPE), GroupChooser(), true),
                          Pair(OptionBoxOf(GID_EXCLUDE), OptionBoxOf(GID_RECURSIVE), false)};
        for (Object* row : rows) SetAttrs(column, LAYOUT_AddChild, row, utility::TAG_END);
        return column;
    }

    // The OK steps in order; a message leaves the requester open.
    void Ok(const Answers& a) {
        // The locations come first: when collecting them fails, the requester ends with 0, just as
        // after Cancel, while no location given only returns and keeps it open.
        switch (locations_.Collect(WindowObject(), a.searchIn, a.drawer.c_str(), kWarningImage)) {
            case SearchLocationsForm::Outcome::Failed: result_ = 0; return;
            case SearchLocationsForm::Outcome::NoneGiven: return;
            case SearchLocationsForm::Outcome::Chosen: break;
        }
        // The inputs go into the globals before the checks, which read them there. They can
        // therefore change even when OK is refused, so a caller may rely on them only after a
        // result of 1.
        BoundedCopy(AS_FilenamePattern, a.pattern.c_str(), sizeof AS_FilenamePattern);
        BoundedCopy(AS_SearchFor, a.text.c_str(), sizeof AS_SearchFor);
        TakeBoxes(kBoxes);
        // A scripted run has no gadgets to ask, so sizes and group keep the values they had
        // before.
        if (Shown()) {
            AS_MinSize = static_cast<ULONG>(Get(GID_MIN_SIZE, INTEGER_Number));
            AS_MaxSize = static_cast<ULONG>(Get(GID_MAX_SIZE, INTEGER_Number));
            AS_Datatype = static_cast<ULONG>(Get(GID_GROUP, CHOOSER_Selected));
        }
        // The sizes are compared only when both boxes are ticked. 2000 to 1000 is refused, and so
        // is 0 to 0; 500 to 500 passes and asks for one exact size.
        if (AS_MinSizeSelected && AS_MaxSizeSelected && (AS_MinSize > AS_MaxSize || (!AS_MinSize && !AS_MaxSize)))
            return Warn(kWarningImage, MSG_BAD_SIZES);
        // The same rule for the dates, where 0 means none was picked. With both boxes ticked and
        // only the earlier date picked, the later one is still 0 and thus smaller, so OK is
        // refused.
        if (AS_ModAfterSelected && AS_ModBeforeSelected &&
            (AS_ModBefore < AS_ModAfter || (!AS_ModAfter && !AS_ModBefore)))
            return Warn(kWarningImage, MSG_BAD_DATES);
        AS_DatatypeUserData = AS_Datatype;  // the chooser lists the groups in their order
        // Case, file note, recursion and icon exclusion only shape a search and do not count here.
        // A ticked box counts whatever its value, so a minimum size of 0 is enough to pass.
        if (a.pattern.empty() && a.text.empty() && !AS_MinSizeSelected && !AS_MaxSizeSelected &&
            !AS_ModAfterSelected && !AS_ModBeforeSelected && !AS_DatatypeSelected)
            return Warn(kWarningImage, MSG_NO_PARAMETERS);
        result_ = 1;
    }

    void OkFromWindow() override {
        Answers a;
        a.searchIn = locations_.SearchInTicked();
        a.drawer = locations_.Drawer();
        a.pattern = pattern_;
        a.text = text_;
        Ok(a);
    }

    // The mode is also the index into dates_: 0 for the date after, 1 for the date before. value
    // refers to the global itself, so a picked date is stored at once, before OK.
    void PickDate(LONG shown, LONG mode, ULONG& value) {
        if (DateBrowser(WindowObject(), mode)) {
            value = DB_ClockData;
            // The text lives in a member because the gadget gets a pointer to its characters; a
            // local string would be gone after this call.
            dates_[mode] = FormatDateText(DateStampOfSeconds(value), DateFormatInUse());
            Set(shown, STRINGA_TextVal, reinterpret_cast<IPTR>(dates_[mode].c_str()));
        }
        FieldEdited();
    }

    // The check boxes and the group chooser need no case here, since Ok reads them when the input
    // is taken.
    void OwnGadgetUp(LONG id) override {
        switch (id) {
            case GID_PATTERN:
            case GID_TEXT:
            case GID_MIN_SIZE:
            case GID_MAX_SIZE: FieldEdited(); break;
            case GID_PICK_AFTER: PickDate(GID_AFTER_DATE, 0, AS_ModAfter); break;
            case GID_PICK_BEFORE: PickDate(GID_BEFORE_DATE, 1, AS_ModBefore); break;
            default: break;
        }
    }

    char pattern_[128] = "";
    char text_[128] = "";
    std::string dates_[2];
};

}  // namespace

// Has to run before the requester is built, because Options takes its starting values from these
// globals. Recursion and icon exclusion start ticked, the other boxes unticked, and group 0
// selects the chooser's first entry.
void SetAdvancedSearchDefaults() {
    AS_AdvancedSearch = 1;
    AS_SearchInSelected = 0;
    AS_FilenamePattern[0] = AS_SearchFor[0] = '\0';
    AS_HasFilenamePattern = AS_HasSearchForText = 0;
    AS_DatatypeUserData = 0;
    AS_Recursive = 1;
    AS_SearchFilenote = AS_CaseSensitive = 0;
    AS_MinSizeSelected = AS_MinSize = AS_MaxSizeSelected = AS_MaxSize = 0;
    AS_ModAfterSelected = AS_ModAfter = AS_ModBeforeSelected = AS_ModBefore = 0;
    AS_DatatypeSelected = AS_Datatype = 0;
    AS_ExcludeInfoFiles = 1;
}

// The temporary object lives until Run returns, and with it the buffers and date texts that the
// gadgets use.
LONG AdvancedSearchReq() { return AdvancedSearchRequester().Run(); }
