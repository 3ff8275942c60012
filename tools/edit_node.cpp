// The edit requesters that ask for a name, or a name and a drawer (relabel,
// bookmarks, favorites, FTP sites): they edit AslReqDrawer, and AslReqFile
// for the name of the two-field one, in place.
#include <string>

#include "app/app_services.h"
#include "fileops/progress_window.h"
#include "platform/asl/asl.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "support/images.h"
#include "support/text_requester.h"
#include "tools/tools_services.h"
#include "window/window_services.h"

char AslReqFile[128] = "";
char AslReqDrawer[1024] = "";

namespace {

constexpr LONG MSG_SELECT_DRAWER = 410;
constexpr LONG kNameChars = 128, kDrawerChars = 1020;  // the terminator included

// Gadget ids of the two requesters.
enum : LONG { GID_HEADER = 2, GID_PICTURE = 3, GID_LABEL = 5, GID_TEXT = 6 };
enum : LONG { ONE_DRAWER = 7, ONE_OK = 8, ONE_CANCEL = 9 };
enum : LONG { TWO_DRAWER_LABEL = 7, TWO_DRAWER_TEXT = 8, TWO_DRAWER = 9, TWO_OK = 10, TWO_CANCEL = 11 };

// The shared file requester over the edit requester, starting in the field's
// drawer; only the drawer part of the choice counts.
bool PickDrawer(intuition::Window* over, BOOL drawersOnly, const std::string& start, std::string& drawer) {
    if (!FileReq ||
        !asl::AslRequestTags(FileReq, asl::ASLFR_Window, over, asl::ASLFR_TitleText, Vek_LocaleString(MSG_SELECT_DRAWER),
                             asl::ASLFR_DoSaveMode, FALSE, asl::ASLFR_DrawersOnly, drawersOnly ? TRUE : FALSE,
                             asl::ASLFR_InitialDrawer, start.c_str(), asl::ASLFR_InitialFile, "", utility::TAG_END))
        return false;
    CONST_STRPTR chosen = static_cast<asl::FileRequester*>(FileReq)->fr_Drawer;
    BoundedCopy(AslReqDrawer, chosen ? chosen : "", sizeof AslReqDrawer);
    drawer = AslReqDrawer;
    return true;
}

// The header, the picture and the drawer button's look and action.
TextRequester EditNodeRequester(CONST_STRPTR header, intuition::Object* picture, LONG popUp, LONG drawersOnly) {
    TextRequester r;
    r.headingId = GID_HEADER;
    r.pictureId = GID_PICTURE;
    r.heading = header;
    r.picture = picture;
    r.drawerGlyph = ImgObjects[IMG_POP_DRAWER];
    r.blankGlyph = ImgObjects[IMG_BLANK];
    // Asked during a walk, the requester leaves its progress window awake:
    // closing that cancels the question with the walk.
    r.cancelledMeanwhile = ProgressWindowCancelledMeanwhile;
    // Only the low 16 bits of the drawers-only flag count.
    const BOOL onlyDrawers = static_cast<BOOL>(drawersOnly & 0xFFFF);
    if (popUp)
        r.pickDrawer = [onlyDrawers](intuition::Window* over, const std::string& start, std::string& drawer) {
            return PickDrawer(over, onlyDrawers, start, drawer);
        };
    return r;
}

LONG RunWithPicture(TextRequester& r, CONST_STRPTR picture) {
    intuition::Object* image = Vek_LoadImage(picture, VEK_OWN_SIZE, VEK_OWN_SIZE, FALSE, FALSE, FALSE);
    r.picture = image;
    const LONG result = RunTextRequester(r);
    if (image) DisposeImage(image);
    return result;
}

}  // namespace

LONG EditNodeNoDrawer(CONST_STRPTR header, CONST_STRPTR picture, CONST_STRPTR label, LONG popUp, LONG drawersOnly,
                      LONG allowEmpty) {
    TextRequester r = EditNodeRequester(header, nullptr, popUp, drawersOnly);
    r.okId = ONE_OK;
    r.cancelId = ONE_CANCEL;
    r.fields.push_back({.labelId = GID_LABEL, .textId = GID_TEXT, .drawerButtonId = ONE_DRAWER, .label = label,
                        .text = AslReqDrawer, .maxChars = kDrawerChars, .allowEmpty = allowEmpty != 0,
                        .drawerButton = true});
    return RunWithPicture(r, picture);
}

LONG EditNode(CONST_STRPTR header, CONST_STRPTR picture, CONST_STRPTR nameLabel, CONST_STRPTR drawerLabel, LONG popUp,
              LONG drawersOnly, LONG allowEmptyName, LONG allowEmptyDrawer) {
    TextRequester r = EditNodeRequester(header, nullptr, popUp, drawersOnly);
    r.okId = TWO_OK;
    r.cancelId = TWO_CANCEL;
    r.fields.push_back({.labelId = GID_LABEL, .textId = GID_TEXT, .label = nameLabel, .text = AslReqFile,
                        .maxChars = kNameChars, .allowEmpty = allowEmptyName != 0});
    r.fields.push_back({.labelId = TWO_DRAWER_LABEL, .textId = TWO_DRAWER_TEXT, .drawerButtonId = TWO_DRAWER,
                        .label = drawerLabel, .text = AslReqDrawer, .maxChars = kDrawerChars,
                        .allowEmpty = allowEmptyDrawer != 0, .drawerButton = true});
    return RunWithPicture(r, picture);
}
