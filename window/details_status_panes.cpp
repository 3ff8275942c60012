/*
 * Builds the gadget trees of the thumbnail pane, the three details columns and the status bar, and
 * files the gadgets in Objects, where other code reaches them by slot. The thumbnail pane has to
 * be made before the details group, which takes it in as a child if it finds it in its slot. Parts
 * that could not be made are left out by AddLayoutChild. The create functions therefore report
 * failure only when their outermost layout is missing, so success does not prove that each inner
 * gadget exists.
 */
#include <initializer_list>

#include "platform/gadgets/allclasses.h"
#include "prefs/prefs_record.h"
#include "support/infodata_class.h"
#include "support/preview_image_class.h"
#include "window/gadget_ids.h"
#include "window/gadget_makers.h"
#include "window/panes.h"

using namespace gadgets;
using namespace intuition;
using intuition::NewObject;
using intuition::Object;
using utility::TAG_END;
using utility::TAG_IGNORE;

namespace {

constexpr LONG INFODATA_ALIGN_LEFT = 0;
constexpr LONG INFODATA_ALIGN_RIGHT = 2;

Object* MakeDetailsColumn(LONG slot) {
    if (!InfoDataClass) return nullptr;
    return Objects[slot] = NewObject(InfoDataClass, nullptr, GA_ID, slot, INFODATA_Transparent, TRUE, INFODATA_Frame,
                                     FALSE, INFODATA_Margin, 3, INFODATA_LineSpacing, 10, INFODATA_Lines, 3, TAG_END);
}

Object* MakeStatusText(LONG slot, LONG alignment) {
    if (!InfoDataClass) return nullptr;
    // The single line starts with an empty text and keeps the alignment given here; later pushes
    // change only its value.
    return Objects[slot] = NewObject(InfoDataClass, nullptr, GA_ID, slot, INFODATA_Transparent, TRUE, INFODATA_Frame,
                                     FALSE, INFODATA_Margin, 1, INFODATA_LineSpacing, 8, INFODATA_Lines, 1,
                                     INFODATA_PickLine, 0, INFODATA_Value, "", INFODATA_ValueAlign, alignment,
                                     TAG_END);
}

}  // namespace

BOOL CreateThumbnailPane() {
    Objects[OID_THUMBNAIL] = MakePicture(OID_THUMBNAIL);
    // The picture gadget may be missing if its class is, so the attribute is set only on a real
    // object.
    if (Objects[OID_THUMBNAIL])
        intuition::SetAttrs(Objects[OID_THUMBNAIL], PREVIEWIMAGE_PictureNumber, 0, TAG_END);
    Objects[OID_THUMBNAILPANE] = NewObject(LayoutClass(), nullptr, LAYOUT_Orientation, LAYOUT_ORIENT_VERT,
                                           LAYOUT_FixedHoriz, TRUE, TAG_END);
    AddLayoutChild(Objects[OID_THUMBNAILPANE], Objects[OID_THUMBNAIL], CHILD_MinWidth, 26);
    return Objects[OID_THUMBNAILPANE] != nullptr;
}

BOOL CreateDetailsPaneGroup() {
    // The columns go into their slots first; the layouts below fetch them from there and not from
    // the return values.
    for (LONG slot : std::initializer_list<LONG>{OID_DETAILS1, OID_DETAILS2, OID_DETAILS3}) MakeDetailsColumn(slot);
    Object* right = NewObject(LayoutClass(), nullptr, LAYOUT_Orientation, LAYOUT_ORIENT_HORIZ, TAG_END);
    // The weights 35 and 15 share out the right part only. With that part weighted 55 against 45
    // for the first column, the columns get about 45, 38.5 and 16.5 percent of the width, spacers
    // aside.
    AddLayoutChild(right, Objects[OID_DETAILS2], CHILD_WeightedWidth, 35);
    // Equal minimum and maximum widths fix the gap at 4, so it does not grow with the window.
    AddLayoutChild(right, MakeSpacer(0), CHILD_MinWidth, 4, CHILD_MaxWidth, 4, CHILD_MinHeight, 4);
    AddLayoutChild(right, Objects[OID_DETAILS3], CHILD_WeightedWidth, 15);
    Object* rightColumn = NewObject(LayoutClass(), nullptr, LAYOUT_Orientation, LAYOUT_ORIENT_VERT, TAG_END);
    AddLayoutChild(rightColumn, right);
    Object* columns = NewObject(LayoutClass(), nullptr, LAYOUT_Orientation, LAYOUT_ORIENT_HORIZ, TAG_END);
    AddLayoutChild(columns, Objects[OID_DETAILS1], CHILD_WeightedWidth, 45);
    AddLayoutChild(columns, MakeSpacer(0), CHILD_MinWidth, 4, CHILD_MaxWidth, 4, CHILD_MinHeight, 4);
    AddLayoutChild(columns, rightColumn, CHILD_WeightedWidth, 55, CHILD_WeightedHeight, 0);
    Object* texts = NewObject(LayoutClass(), nullptr, LAYOUT_Orientation, LAYOUT_ORIENT_VERT, LAYOUT_VertAlignment,
                              LALIGN_CENTER, TAG_END);
    AddLayoutChild(texts, columns);

    // Prefs is read without a test and must be set by now. The pane counts only if it is both
    // wanted and already made.
    const bool thumbnail = Prefs->ThumbnailPane && Objects[OID_THUMBNAILPANE];
    Objects[OID_DETAILS] = NewObject(LayoutClass(), nullptr, LAYOUT_Orientation, LAYOUT_ORIENT_HORIZ,
                                     LAYOUT_SpaceOuter, FALSE, TAG_END);
    if (thumbnail) {
        // A ThumbnailPreviewWidth of 30 gives weights of 31 for the picture and 70 for the texts.
        // The added 1 keeps the picture's weight above zero when the setting is 0.
        AddLayoutChild(Objects[OID_DETAILS], Objects[OID_THUMBNAILPANE], CHILD_WeightedWidth,
                       Prefs->ThumbnailPreviewWidth + 1);
        // The bar has to be added between the two children, since it goes after the last child
        // present at that moment.
        AddWeightBar(Objects[OID_DETAILS]);
    }
    // Without a thumbnail the tag becomes TAG_IGNORE, which skips the width value, and the texts
    // are the layout's only child.
    AddLayoutChild(Objects[OID_DETAILS], texts, thumbnail ? CHILD_WeightedWidth : TAG_IGNORE,
                   100 - Prefs->ThumbnailPreviewWidth, CHILD_WeightedHeight, 0);
    return Objects[OID_DETAILS] != nullptr;
}

BOOL CreateStatusBarGroup() {
    MakeStatusText(OID_STATUS1, INFODATA_ALIGN_LEFT);
    MakeStatusText(OID_STATUS2, INFODATA_ALIGN_RIGHT);
    Objects[OID_STATUSBAR] = NewObject(LayoutClass(), nullptr, LAYOUT_Orientation, LAYOUT_ORIENT_HORIZ,
                                       LAYOUT_BevelStyle, BVS_SBAR_VERT, LAYOUT_SpaceOuter, TRUE, LAYOUT_FixedVert,
                                       FALSE, LAYOUT_InnerSpacing, 0, LAYOUT_LeftSpacing, 2, LAYOUT_RightSpacing, 2,
                                       LAYOUT_TopSpacing, 0, LAYOUT_BottomSpacing, 0, TAG_END);
    // The left text gets 40 parts of the width and the right-aligned one 60.
    AddLayoutChild(Objects[OID_STATUSBAR], Objects[OID_STATUS1], CHILD_WeightedWidth, 40);
    AddLayoutChild(Objects[OID_STATUSBAR], Objects[OID_STATUS2], CHILD_WeightedWidth, 60);
    return Objects[OID_STATUSBAR] != nullptr;
}
