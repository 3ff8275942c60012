// The preview's gadget services (declared in preview/pane_gadgets.h).
#include "preview/pane_gadgets.h"

#include <string>

#include "listing/content_gadget.h"
#include "app/app_services.h"
#include "platform/gadgets/allclasses.h"
#include "platform/gadgets/listbrowser.h"
#include "platform/gadgets/menuclass.h"
#include "platform/intuition/gadgetclass.h"
#include "preview/preview_services.h"
#include "support/menus.h"
#include "support/preview_image_class.h"
#include "window/gadget_ids.h"
#include "window/window_services.h"

namespace {

// Wraps the gadget calls that the preview pages share, so that page code names a slot of Objects
// and never handles a gadget pointer itself. Each setter checks its slot first, because the
// gadgets exist only while the pane does, and passes the main window so that a visible gadget is
// redrawn. An information page is normally built by EnterInfoPage, then AddInfoRow for each line,
// then AttachInfoList; DetachInfoList ends its life.
constexpr ULONG kMetadataMenuItem = 109;

intuition::Gadget* GadgetAt(LONG slot) { return reinterpret_cast<intuition::Gadget*>(Objects[slot]); }

// Column texts have a fixed room; a longer value is cut rather than refused.
constexpr size_t kColumnBytes = 1024;

// The copy also gives the text a terminator, which a string_view may lack. At most 1023 bytes are
// kept, leaving one for that terminator.
std::string Column(std::string_view text) {
    return std::string(text.substr(0, kColumnBytes - 1));
}

}  // namespace

LONG ShownPreviewPage() {
    // GetAttr writes a full IPTR, hence the wider type; the preset value is the answer when there
    // is no page gadget.
    IPTR page = PREVIEWPAGE_NONE;
    if (Objects[OID_PREVIEWPAGES]) intuition::GetAttr(gadgets::PAGE_Current, Objects[OID_PREVIEWPAGES], &page);
    return static_cast<LONG>(page);
}

void ShowPreviewPage(LONG page) {
    // Recorded before the gadget check, so PreviewPage follows the request even without a page
    // gadget.
    PreviewPage = page;
    if (!Objects[OID_PREVIEWPAGES]) return;
    intuition::SetGadgetAttrs(GadgetAt(OID_PREVIEWPAGES), MainWindowWindow(), nullptr, gadgets::PAGE_Current, page,
                              utility::TAG_END);
    if (Objects[OID_PREVIEW]) gadgets::RethinkLayout(GadgetAt(OID_PREVIEW), MainWindowWindow(), nullptr, TRUE);
}

void EnterInfoPage(LONG page, LONG pictureSlot) {
    // This has to come first: it switches the pane to the empty page and would otherwise undo the
    // page shown next.
    SetPreviewPaneNone();
    ShowPreviewPage(page);
    BlankPreviewPicture(pictureSlot, -1);
}

void BlankPreviewPicture(LONG slot, LONG backgroundPen) {
    if (!Objects[slot]) return;
    intuition::SetGadgetAttrs(GadgetAt(slot), MainWindowWindow(), nullptr, PREVIEWIMAGE_BackgroundPen, backgroundPen,
                              PREVIEWIMAGE_File, "", utility::TAG_END);
}

void ShowPreviewPicture(LONG slot, CONST_STRPTR path, LONG backgroundPen) {
    if (!Objects[slot]) return;
    intuition::SetGadgetAttrs(GadgetAt(slot), MainWindowWindow(), nullptr, PREVIEWIMAGE_Screen, ActiveScreen,
                              PREVIEWIMAGE_BackgroundPen, backgroundPen, PREVIEWIMAGE_File, path, utility::TAG_END);
}

BOOL AddInfoRow(exec::List* list, std::string_view label, std::string_view value, std::string_view separator) {
    if (!list) return FALSE;
    // On screen the separator stands between label and value, although it is the last parameter so
    // that it can have a default. These strings die on return, which is why every column asks for
    // its text to be copied.
    const std::string l = Column(label), s = Column(separator), v = Column(value);
    exec::Node* row = gadgets::AllocListBrowserNode(
        3, gadgets::LBNA_Column, 0, gadgets::LBNCA_CopyText, TRUE, gadgets::LBNCA_Text, l.c_str(),
        gadgets::LBNCA_HorizJustify, gadgets::LCJ_RIGHT, gadgets::LBNA_Column, 1, gadgets::LBNCA_CopyText, TRUE,
        gadgets::LBNCA_Text, s.c_str(), gadgets::LBNA_Column, 2, gadgets::LBNCA_CopyText, TRUE, gadgets::LBNCA_Text,
        v.c_str(), utility::TAG_END);
    if (!row) return FALSE;
    exec::AddTail(list, row);
    return TRUE;
}

BOOL AddBlankInfoRow(exec::List* list) { return AddInfoRow(list, "", "", ""); }

void AttachInfoList(LONG slot, exec::List* list) {
    if (!Objects[slot]) return;
    intuition::SetGadgetAttrs(GadgetAt(slot), MainWindowWindow(), nullptr, gadgets::LISTBROWSER_Labels, list,
                              gadgets::LISTBROWSER_AutoFit, TRUE, gadgets::LISTBROWSER_Top, 0, utility::TAG_END);
}

void DetachInfoList(LONG slot, exec::List* rows) {
    // The gadget must let go of the labels before the rows are freed, or it could draw from freed
    // nodes. The rows are freed even when the gadget is already gone.
    if (Objects[slot])
        intuition::SetGadgetAttrs(GadgetAt(slot), MainWindowWindow(), nullptr, gadgets::LISTBROWSER_Labels, nullptr,
                                  utility::TAG_END);
    if (rows) gadgets::FreeListBrowserList(rows);
}

void EnableMetadataMenuItem(BOOL enabled) {
    if (!MenuStripObj) return;
    // The menu attribute says disabled, so the flag is turned round.
    Vek_SetMenuAttrs(MenuStripObj, gadgets::MA_ID, kMetadataMenuItem, gadgets::MA_Disabled, enabled ? FALSE : TRUE,
                     utility::TAG_END);
}

void SetPreviewLabel(LONG slot, CONST_STRPTR text, LONG textPen, LONG backgroundPen) {
    if (!Objects[slot]) return;
    // The text pointer is handed on as it is, and the caller must keep the text alive while the
    // label shows it. The fill pen equals the background pen, so a pressed label keeps its colour.
    intuition::SetGadgetAttrs(GadgetAt(slot), MainWindowWindow(), nullptr, intuition::GA_Text, text,
                              gadgets::BUTTON_TextPen, textPen, gadgets::BUTTON_BackgroundPen, backgroundPen,
                              gadgets::BUTTON_FillPen, backgroundPen, utility::TAG_END);
}
