// The duplicate finder's requester: the locations, the comparison mode and
// which files take part.
#include <cstring>
#include <string>
#include <vector>

#include "app/app_services.h"
#include "browse/browse_services.h"
#include "platform/gadgets/button.h"
#include "platform/gadgets/checkbox.h"
#include "platform/gadgets/chooser.h"
#include "platform/gadgets/integer.h"
#include "platform/gadgets/label.h"
#include "platform/gadgets/layout.h"
#include "platform/graphics/text.h"
#include "platform/intuition/idcmp.h"
#include "platform/intuition/qtbridge.h"
#include "platform/intuition/scripted.h"
#include "platform/intuition/windowclass.h"
#include "preview/preview_services.h"
#include "support/catalog.h"
#include "support/label_lists.h"
#include "support/requesters.h"
#include "tools/duplicate_finder.h"
#include "tools/location_requester.h"
#include "tools/search_criteria.h"
#include "tools/search_locations.h"
#include "tools/tools_services.h"
#include "window/window_services.h"

using namespace gadgets;
using namespace intuition;

namespace {

// GID_COUNT must stay one above the highest id; the constructor passes it to the base class.
enum : LONG {
    GID_TREE = 2, GID_MODE_LABEL = 3, GID_MODE = 4, GID_SEARCH_IN = 5, GID_DRAWER = 6, GID_PICK = 7,
    GID_RECURSIVE = 8, GID_MIN = 9, GID_MIN_SIZE = 10, GID_MAX = 11, GID_MAX_SIZE = 12, GID_EXCLUDE = 13, GID_OK = 14,
    GID_CANCEL = 15, GID_COUNT = 16,
};
constexpr LONG MSG_OK = 26, MSG_CANCEL = 30, MSG_BAD_SIZES = 395, MSG_MODE = 1121;
// The position in this table is the comparison mode itself: DuplicateKey tests for 1 and 2, and
// kHashMode is 3. Reordering the messages would give the modes wrong names.
constexpr LONG kModeMessages[] = {1122, 1123, 1124, 1125};  // name, no extension, name and size, hash
constexpr ULONG kHashMode = 3, kInfoImage = 1, kWarningImage = 2;

// Options takes these rows by index, so their order is fixed: recursion, minimum, maximum, icons.
constexpr OptionBox kBoxes[] = {
    {GID_RECURSIVE, 524, &AS_Recursive}, {GID_MIN, 385, &AS_MinSizeSelected},
    {GID_MAX, 386, &AS_MaxSizeSelected}, {GID_EXCLUDE, 391, &AS_ExcludeInfoFiles},
};

// Adds the mode chooser and the file options to the base class's locations. Window and script both
// end in Ok, which sets result_ to 1 for valid input, to 0 when the locations could not be
// collected, and otherwise leaves it open for another try.
class DuplicateFinderRequester : public LocationRequester {
public:
    DuplicateFinderRequester()
        : LocationRequester({{GID_TREE, GID_SEARCH_IN, GID_DRAWER, GID_PICK}, GID_OK, GID_CANCEL, GID_COUNT}) {}

private:
    // Scripted: cancel, or OK with the answer's text as the drawer to search
    // (the shown one when empty) and the options as they stand, in hash mode.
    LONG RunScripted() override {
        // A CurrentPath without a colon is not offered; the drawer then starts empty and the
        // answer has to name one.
        std::string drawer = std::strchr(CurrentPath, ':') ? CurrentPath : "";
        // Goes round again while Ok refuses the input. The drawer of the last answer is kept, so
        // an empty text then means that one.
        while (result_ == kOpen) {
            auto answer = TakeScriptedAnswer({"window", RequesterTitle, drawer,
                                              {Vek_LocaleString(MSG_OK), Vek_LocaleString(MSG_CANCEL)}});
            if (!answer || answer->cancel) return 0;
            if (!answer->text.empty()) drawer = answer->text;
            // A drawer counts as ticked as soon as it has a text.
            Ok(!drawer.empty(), drawer, kHashMode);
        }
        return result_;
    }

    // The chooser opens on hash mode, the same value DuplicateFileFinder sets, and does not look
    // at DuplicateFileComparisonMode.
    Object* ModeRow() {
        std::vector<CONST_STRPTR> names;
        for (LONG m : kModeMessages) names.push_back(Vek_LocaleString(m));
        // The null entry ends the array, whose length is not passed on.
        names.push_back(nullptr);
        exec::List* modes = KeepLabels(Vek_ChooserLabelsA(names.data()));
        Object* row = Layout(LAYOUT_ORIENT_HORIZ);
        Object* label = NewObject(gadgets::LabelClass(), nullptr, GA_ID, GID_MODE_LABEL, LABEL_Text,
                                  Vek_LocaleString(MSG_MODE), utility::TAG_END);
        SetAttrs(row, LAYOUT_AddChild,
                 Keep(GID_MODE, NewObject(ChooserClass(), nullptr, GA_ID, GID_MODE, GA_RelVerify, TRUE, CHOOSER_PopUp,
                                          TRUE, CHOOSER_Labels, modes, CHOOSER_Selected, kHashMode,
                                          utility::TAG_END)),
                 CHILD_Label, label, utility::TAG_END);
        return row;
    }

    Object* Options() override {
        Object* options = Layout(LAYOUT_ORIENT_VERT);
        // The rows are added from top to bottom in this order.
        for (Object* row : {ModeRow(), Box(kBoxes[0]), SizeRow(kBoxes[1], GID_MIN_SIZE, AS_MinSize),
                            SizeRow(kBoxes[2], GID_MAX_SIZE, AS_MaxSize), Box(kBoxes[3])})
            SetAttrs(options, LAYOUT_AddChild, row, utility::TAG_END);
        return options;
    }

    // The OK steps in order; a message leaves the requester open.
    void Ok(bool searchIn, const std::string& drawer, ULONG mode) {
        // As the first step this keeps the options untouched when no location was given. A failure
        // ends the requester with 0, like a Cancel.
        switch (locations_.Collect(WindowObject(), searchIn, drawer.c_str(), kInfoImage)) {
            case SearchLocationsForm::Outcome::Failed: result_ = 0; return;
            case SearchLocationsForm::Outcome::NoneGiven: return;
            case SearchLocationsForm::Outcome::Chosen: break;
        }
        // Mode and options are stored before the sizes are checked, so they can change although OK
        // is refused. Only a result of 1 makes them valid.
        DuplicateFileComparisonMode = mode;
        TakeBoxes(kBoxes);
        // Without a window there are no number fields to read, and the sizes stay as the caller
        // set them.
        if (Shown()) {
            AS_MinSize = static_cast<ULONG>(Get(GID_MIN_SIZE, INTEGER_Number));
            AS_MaxSize = static_cast<ULONG>(Get(GID_MAX_SIZE, INTEGER_Number));
        }
        // Applies only with both boxes ticked: 10 to 5 and 0 to 0 are refused, 5 to 5 passes.
        if (AS_MinSizeSelected && AS_MaxSizeSelected && (AS_MinSize > AS_MaxSize || (!AS_MinSize && !AS_MaxSize)))
            return Warn(kWarningImage, MSG_BAD_SIZES);
        result_ = 1;
    }

    void OkFromWindow() override {
        // The chooser's selected index is passed on as the mode without conversion, which works
        // because its labels follow kModeMessages.
        Ok(locations_.SearchInTicked(), locations_.Drawer(), static_cast<ULONG>(Get(GID_MODE, CHOOSER_Selected)));
    }

    // Only the size fields need a reaction here; the mode and the boxes are read when OK is
    // pressed.
    void OwnGadgetUp(LONG id) override {
        if (id == GID_MIN_SIZE || id == GID_MAX_SIZE) FieldEdited();
    }
};

}  // namespace

// The requester object lasts until Run returns, so it is built anew for each call and keeps
// nothing from the last one.
LONG DuplicateFileFinderReq() { return DuplicateFinderRequester().Run(); }

void DuplicateFileFinder() {
    SetPreviewPanePause();
    Vek_BlockWindow(Objects[OID_WINDOW], 1);
    // These defaults must be set before the requester is built, since it shows the sizes from the
    // globals. A scripted run relies on them even more, as it reads no size fields.
    DuplicateFileComparisonMode = kHashMode;
    AS_Recursive = 1;
    AS_SearchInSelected = 0;
    AS_MinSizeSelected = AS_MinSize = AS_MaxSizeSelected = AS_MaxSize = 0;
    AS_ExcludeInfoFiles = 1;
    // Both a Cancel (0) and a requester that could not be shown (-1) end here, so the window
    // blocked above is released on this path.
    if (DuplicateFileFinderReq() != 1) {
        Vek_BlockWindow(Objects[OID_WINDOW], 0);
        return;
    }
    FindDuplicates(SearchLocationPaths());  // unblocks the window
}
