/*
 * Wraps NewObject and SetAttrs so that the window's small gadgets share one set of attributes. The
 * makers return a null pointer when the object could not be made, and AddLayoutChildA accepts
 * that, so a caller can nest the calls without testing each result. The caller files the object in
 * Objects itself or gives it to a layout.
 */
#include "window/gadget_makers.h"

#include "app/app_services.h"
#include "platform/gadgets/allclasses.h"
#include "platform/gadgets/listbrowser.h"
#include "platform/intuition/gadgetclass.h"
#include "support/preview_image_class.h"
#include "window/gadget_ids.h"

using namespace gadgets;
using namespace intuition;
using intuition::NewObject;
using utility::TAG_END;

intuition::Object* MakeImageButton(LONG id, LONG imageSlot, CONST_STRPTR hint) {
    // GA_RelVerify makes the button report its release; the image is taken from ImgObjects at this
    // moment, so that slot must be filled beforehand.
    return NewObject(ButtonClass(), nullptr, GA_ID, id, GA_RelVerify, TRUE, GA_Image, ImgObjects[imageSlot],
                     GA_HintInfo, hint, BUTTON_BevelStyle, BVS_NONE, BUTTON_Transparent, TRUE, TAG_END);
}

intuition::Object* MakeLabel(LONG id, CONST_STRPTR text, IPTR justification) {
    return NewObject(ButtonClass(), nullptr, GA_ID, id, GA_ReadOnly, TRUE, GA_Text, text, GA_Underscore, 0,
                     BUTTON_BevelStyle, BVS_NONE, BUTTON_Transparent, TRUE, BUTTON_Justification, justification,
                     TAG_END);
}

intuition::Object* MakeSpacer(LONG id) {
    return NewObject(ButtonClass(), nullptr, GA_ID, id, GA_ReadOnly, TRUE, BUTTON_BevelStyle, BVS_NONE,
                     BUTTON_Transparent, TRUE, GA_Image, ImgObjects[IMG_BLANK], TAG_END);
}

intuition::Object* MakeDividingLine() {
    // The inner spacings are zero so that the bevel lies close around the spacer.
    return NewObject(LayoutClass(), nullptr, LAYOUT_InnerSpacing, 0, LAYOUT_LeftSpacing, 0, LAYOUT_RightSpacing, 0,
                     LAYOUT_TopSpacing, 0, LAYOUT_BottomSpacing, 0, LAYOUT_BevelStyle, BVS_SBAR_VERT,
                     LAYOUT_AddChild, MakeSpacer(0), TAG_END);
}

intuition::Object* MakePicture(LONG id) {
    // The class may be unavailable, and the caller then gets no object.
    if (!Vek_PreviewImageClass) return nullptr;
    return NewObject(Vek_PreviewImageClass, nullptr, GA_ID, id, PREVIEWIMAGE_Screen, ActiveScreen,
                     PREVIEWIMAGE_KeepAspect, TRUE, TAG_END);
}

intuition::Object* MakeInfoList(LONG id, APTR columns, BOOL autoFit) {
    // Without a font name the tag turns into TAG_IGNORE and the list keeps its default font.
    // Otherwise the gadget is given the address of the global PreviewTextFont, not a local copy.
    return NewObject(ListBrowserClass(), nullptr, GA_ID, id, GA_ReadOnly, TRUE,
                     PreviewTextFont.ta_Name ? intuition::GA_TextAttr : utility::TAG_IGNORE, &PreviewTextFont,
                     LISTBROWSER_ColumnInfo, columns,
                     LISTBROWSER_ColumnTitles, FALSE, LISTBROWSER_Spacing, 2, LISTBROWSER_Borderless, TRUE,
                     LISTBROWSER_VerticalProp, TRUE, LISTBROWSER_HorizontalProp, TRUE,
                     LISTBROWSER_VertSeparators, FALSE, LISTBROWSER_AutoFit, autoFit, TAG_END);
}

void AddLayoutChildA(intuition::Object* layout, intuition::Object* child, const utility::TagItem* childTags) {
    if (!layout || !child) return;
    // The child must be added before its settings are applied, since CHILD_ tags act on the child
    // added last.
    intuition::SetAttrs(layout, LAYOUT_AddChild, child, TAG_END);
    intuition::SetAttrsA(layout, childTags);
}

// The bar takes its place after the children added so far, so this call belongs between the two
// children it is to separate.
void AddWeightBar(intuition::Object* layout) { intuition::SetAttrs(layout, LAYOUT_WeightBar, TRUE, TAG_END); }
