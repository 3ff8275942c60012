// The one-text edit requester that asks for a name (relabel, bookmarks,
// favorites, FTP sites): it edits AslReqDrawer in place.
#include <string>

#include "app/app_services.h"
#include "platform/asl/asl.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "support/images.h"
#include "support/one_field_requester.h"
#include "tools/tools_services.h"
#include "window/window_services.h"

char AslReqFile[128] = "";
char AslReqDrawer[1024] = "";

namespace {

constexpr LONG MSG_SELECT_DRAWER = 410;
constexpr LONG IMG_POP_DRAWER = 120, IMG_BLANK = 141;
enum : LONG { GID_HEADER = 2, GID_PICTURE = 3, GID_LABEL = 5, GID_TEXT = 6, GID_DRAWER = 7, GID_OK = 8, GID_CANCEL = 9 };
constexpr LONG kFieldChars = 1020;  // the terminator included

// The shared file requester over the edit requester; only the drawer part of
// the choice counts.
bool PickDrawer(intuition::Window* over, BOOL drawersOnly, std::string& drawer) {
    if (!FileReq ||
        !asl::AslRequestTags(FileReq, asl::ASLFR_Window, over, asl::ASLFR_TitleText, Vek_LocaleString(MSG_SELECT_DRAWER),
                             asl::ASLFR_DoSaveMode, FALSE, asl::ASLFR_DrawersOnly, drawersOnly ? TRUE : FALSE,
                             asl::ASLFR_InitialDrawer, AslReqDrawer, asl::ASLFR_InitialFile, "", utility::TAG_END))
        return false;
    CONST_STRPTR chosen = static_cast<asl::FileRequester*>(FileReq)->fr_Drawer;
    BoundedCopy(AslReqDrawer, chosen ? chosen : "", sizeof AslReqDrawer);
    drawer = AslReqDrawer;
    return true;
}

}  // namespace

LONG EditNodeNoDrawer(CONST_STRPTR header, CONST_STRPTR picture, CONST_STRPTR label, LONG popUp, LONG drawersOnly,
                      LONG allowEmpty) {
    intuition::Object* image = Vek_LoadImage(picture, VEK_OWN_SIZE, VEK_OWN_SIZE, FALSE, FALSE, FALSE);
    OneFieldRequester r;
    r.ids = {.heading = GID_HEADER, .picture = GID_PICTURE, .label = GID_LABEL, .text = GID_TEXT,
             .drawerButton = GID_DRAWER, .ok = GID_OK, .cancel = GID_CANCEL};
    r.heading = header;
    r.picture = image;
    r.label = label;
    r.text = AslReqDrawer;
    r.maxChars = kFieldChars;
    r.allowEmpty = allowEmpty != 0;
    r.drawerButton = true;
    r.drawerGlyph = ImgObjects[IMG_POP_DRAWER];
    r.blankGlyph = ImgObjects[IMG_BLANK];
    // Only the low 16 bits of the drawers-only flag count.
    const BOOL onlyDrawers = static_cast<BOOL>(drawersOnly & 0xFFFF);
    if (popUp)
        r.pickDrawer = [onlyDrawers](intuition::Window* over, std::string& drawer) {
            return PickDrawer(over, onlyDrawers, drawer);
        };
    const LONG result = RunOneFieldRequester(r);
    if (image) DisposeImage(image);
    return result;
}
