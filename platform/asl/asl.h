// asl.library: the file, font and screen-mode requesters. Paths are Amiga
// paths throughout: the file requester walks the host's folders but hands
// back the drawer and file as the dos namespace names them. In scripted mode
// (intuition/scripted.h) every request is answered from the script queue.
#pragma once

#include "platform/exec/types.h"
#include "platform/graphics/text.h"
#include "platform/intuition/boopsi.h"
#include "platform/utility/tagitem.h"

namespace asl {

using utility::Tag;
using utility::TagItem;

// AllocAslRequest types
constexpr ULONG ASL_FileRequest = 0;
constexpr ULONG ASL_FontRequest = 1;
constexpr ULONG ASL_ScreenModeRequest = 2;

constexpr Tag ASL_Dummy = utility::TAG_USER + 0x80000;
// File requester
constexpr Tag ASLFR_Window = ASL_Dummy + 2;          // parent window (the requester is modal to it)
constexpr Tag ASLFR_TitleText = ASL_Dummy + 1;
constexpr Tag ASLFR_InitialFile = ASL_Dummy + 8;
constexpr Tag ASLFR_InitialDrawer = ASL_Dummy + 9;
constexpr Tag ASLFR_InitialPattern = ASL_Dummy + 10; // AmigaDOS pattern, with ASLFR_DoPatterns
constexpr Tag ASLFR_PositiveText = ASL_Dummy + 18;
constexpr Tag ASLFR_NegativeText = ASL_Dummy + 19;
constexpr Tag ASLFR_DoSaveMode = ASL_Dummy + 44;
constexpr Tag ASLFR_DoMultiSelect = ASL_Dummy + 45;  // results in fr_NumArgs/fr_ArgList
constexpr Tag ASLFR_DoPatterns = ASL_Dummy + 46;
constexpr Tag ASLFR_DrawersOnly = ASL_Dummy + 47;
constexpr Tag ASLFR_RejectIcons = ASL_Dummy + 60;    // ".info" files not listed
constexpr Tag ASLFR_InitialShowVolumes = ASL_Dummy + 61;  // opens on the volume list (this request only)
constexpr Tag ASLFR_SleepWindow = ASL_Dummy + 43;    // the parent takes no input meanwhile
// Font requester
constexpr Tag ASLFO_Window = ASLFR_Window;
constexpr Tag ASLFO_TitleText = ASLFR_TitleText;
constexpr Tag ASLFO_PositiveText = ASLFR_PositiveText;
constexpr Tag ASLFO_NegativeText = ASLFR_NegativeText;
constexpr Tag ASLFO_SleepWindow = ASLFR_SleepWindow;
constexpr Tag ASLFO_InitialName = ASL_Dummy + 0x40;  // "Name.font"
constexpr Tag ASLFO_InitialSize = ASL_Dummy + 0x41;
constexpr Tag ASLFO_InitialStyle = ASL_Dummy + 0x42;
constexpr Tag ASLFO_FixedWidthOnly = ASL_Dummy + 0x43;  // only monospaced families
constexpr Tag ASLFO_MinHeight = ASL_Dummy + 0x44;
constexpr Tag ASLFO_MaxHeight = ASL_Dummy + 0x45;
// Screen-mode requester
constexpr Tag ASLSM_Window = ASLFR_Window;
constexpr Tag ASLSM_TitleText = ASLFR_TitleText;
constexpr Tag ASLSM_InitialDisplayID = ASL_Dummy + 0x60;
// Accepted by every requester and without effect here (a platform option the
// program sets; nothing of ours depends on it).
constexpr Tag ASL_Option142 = ASL_Dummy + 142;

struct WBArg {
    BPTR wa_Lock = ZERO;      // a lock on the drawer (freed with the requester's next use)
    STRPTR wa_Name = nullptr; // the file's name in that drawer
};

struct FileRequester {
    STRPTR fr_File = nullptr;    // the chosen file's name ("" in drawers-only use)
    STRPTR fr_Drawer = nullptr;  // the chosen drawer, an Amiga path
    STRPTR fr_Pattern = nullptr;
    WORD fr_LeftEdge = 0, fr_TopEdge = 0, fr_Width = 0, fr_Height = 0;
    LONG fr_NumArgs = 0;         // multi-select: the chosen files
    WBArg* fr_ArgList = nullptr;
    APTR fr_UserData = nullptr;
};

struct FontRequester {
    graphics::TextAttr fo_Attr;  // ta_Name "Name.font", ta_YSize
    UBYTE fo_FrontPen = 1, fo_BackPen = 0, fo_DrawMode = 1;
    WORD fo_LeftEdge = 0, fo_TopEdge = 0, fo_Width = 0, fo_Height = 0;
    APTR fo_UserData = nullptr;
};

struct ScreenModeRequester {
    ULONG sm_DisplayID = 0;
    ULONG sm_DisplayWidth = 0, sm_DisplayHeight = 0;
    UWORD sm_DisplayDepth = 0;
};

// A requester of `type` (nullptr for an unknown type); tags as for AslRequest.
APTR AllocAslRequest(ULONG type, const TagItem* tags);
template <typename... A>
APTR AllocAslRequestTags(ULONG type, A... args) {
    IPTR t[] = {intuition::ToIPTR(args)..., 0, 0};
    return AllocAslRequest(type, reinterpret_cast<const TagItem*>(t));
}
// Opens the requester (modal); TRUE when the user confirmed, with the results
// in the record. The tags change the requester's settings from here on.
BOOL AslRequest(APTR requester, const TagItem* tags);
template <typename... A>
BOOL AslRequestTags(APTR requester, A... args) {
    IPTR t[] = {intuition::ToIPTR(args)..., 0, 0};
    return AslRequest(requester, reinterpret_cast<const TagItem*>(t));
}
void FreeAslRequest(APTR requester);

}  // namespace asl
