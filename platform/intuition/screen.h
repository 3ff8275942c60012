// Screens: the desktop is the public screen "Workbench"; an own screen is a
// full-screen top-level window. Each has a 256-entry colour map and DrawInfo.
#pragma once

#include "platform/exec/nodes.h"
#include "platform/exec/task.h"
#include "platform/graphics/colormap.h"
#include "platform/graphics/rastport.h"
#include "platform/graphics/text.h"
#include "platform/utility/tagitem.h"

namespace intuition {

struct Window;

using graphics::ViewPort;

struct DrawInfo {
    UWORD dri_Version = 2;
    UWORD dri_NumPens = 0;
    UWORD* dri_Pens = nullptr;
    graphics::TextFont* dri_Font = nullptr;
    UWORD dri_Depth = 8;
    struct {
        UWORD X = 44;
        UWORD Y = 44;
    } dri_Resolution;
    ULONG dri_Flags = 0;
    struct Screen* dri_Screen = nullptr;
};

// dri_Pens indexes
constexpr UWORD DETAILPEN = 0;
constexpr UWORD BLOCKPEN = 1;
constexpr UWORD TEXTPEN = 2;
constexpr UWORD SHINEPEN = 3;
constexpr UWORD SHADOWPEN = 4;
constexpr UWORD FILLPEN = 5;
constexpr UWORD FILLTEXTPEN = 6;
constexpr UWORD BACKGROUNDPEN = 7;
constexpr UWORD HIGHLIGHTTEXTPEN = 8;
constexpr UWORD BARDETAILPEN = 9;
constexpr UWORD BARBLOCKPEN = 10;
constexpr UWORD BARTRIMPEN = 11;
constexpr UWORD BARCONTOURPEN = 12;
constexpr UWORD FOREGROUNDPEN = 13;
constexpr UWORD FORESHINEPEN = 14;
constexpr UWORD FORESHADOWPEN = 15;
constexpr UWORD FILLSHINEPEN = 16;
constexpr UWORD FILLSHADOWPEN = 17;
constexpr UWORD INACTIVEFILLPEN = 18;
constexpr UWORD INACTIVEFILLTEXTPEN = 19;
constexpr UWORD INACTIVEFILLSHINEPEN = 20;
constexpr UWORD INACTIVEFILLSHADOWPEN = 21;
constexpr UWORD DISABLEDPEN = 22;
constexpr UWORD DISABLEDTEXTPEN = 23;
constexpr UWORD DISABLEDSHINEPEN = 24;
constexpr UWORD DISABLEDSHADOWPEN = 25;
constexpr UWORD MENUBACKGROUNDPEN = 26;
constexpr UWORD MENUTEXTPEN = 27;
constexpr UWORD MENUSHINEPEN = 28;
constexpr UWORD MENUSHADOWPEN = 29;
constexpr UWORD SELECTPEN = 30;
constexpr UWORD SELECTTEXTPEN = 31;
constexpr UWORD NUMDRIPENS = 32;

struct Screen {
    Screen* NextScreen = nullptr;
    Window* FirstWindow = nullptr;
    WORD LeftEdge = 0, TopEdge = 0;
    WORD Width = 0, Height = 0;
    WORD MouseY = 0, MouseX = 0;
    UWORD Flags = 0;
    CONST_STRPTR Title = nullptr;
    CONST_STRPTR DefaultTitle = nullptr;
    BYTE BarHeight = 0, BarVBorder = 0, BarHBorder = 0, MenuVBorder = 0, MenuHBorder = 0;
    BYTE WBorTop = 0, WBorLeft = 0, WBorRight = 0, WBorBottom = 0;
    graphics::TextAttr* Font = nullptr;
    ::graphics::ViewPort ViewPort;
    ::graphics::RastPort RastPort;
    void* host = nullptr;
};

// Screen.Flags
constexpr UWORD WBENCHSCREEN = 0x0001;
constexpr UWORD PUBLICSCREEN = 0x0002;
constexpr UWORD CUSTOMSCREEN = 0x000F;

struct PubScreenNode {
    exec::Node psn_Node;  // ln_Name: the public name
    Screen* psn_Screen = nullptr;
    UWORD psn_Flags = 0;
    WORD psn_Size = 0;
    WORD psn_VisitorCount = 0;
    exec::Task* psn_SigTask = nullptr;
    UBYTE psn_SigBit = 0;
};
constexpr UWORD PSNF_PRIVATE = 0x0001;

constexpr LONG MAXPUBSCREENNAME = 139;

// An own screen: like the desktop, shown as a full-screen top-level window.
// SA_PubName makes it public (private until PubScreenStatus(…, 0)), SA_Title,
// SA_Behind. A public name already in use fails.
Screen* OpenScreenTagList(const void* newScreen, const utility::TagItem* tags);
template <typename... A>
Screen* OpenScreenTags(const void* newScreen, A... args) {
    IPTR t[] = {::graphics::detail::PackWord(args)..., 0, 0};
    return OpenScreenTagList(newScreen, reinterpret_cast<const utility::TagItem*>(t));
}
// Fails while windows or visitors are on it.
BOOL CloseScreen(Screen* screen);
Screen* LockPubScreen(CONST_STRPTR name);  // nullptr or "Workbench": the desktop
void UnlockPubScreen(CONST_STRPTR name, Screen* screen);
exec::List* LockPubScreenList();
void UnlockPubScreenList();
// Sets the public screen's flags; answers the old ones (0 when it fails).
UWORD PubScreenStatus(Screen* screen, UWORD statusFlags);
void GetDefaultPubScreen(STRPTR nameBuffer);
DrawInfo* GetScreenDrawInfo(Screen* screen);
void FreeScreenDrawInfo(Screen* screen, DrawInfo* dri);
void ScreenToFront(Screen* screen);
void ScreenToBack(Screen* screen);

// GetScreenAttr
constexpr ULONG SA_Dummy = utility::TAG_USER + 32;
constexpr ULONG SA_Left = SA_Dummy + 0x0001;
constexpr ULONG SA_Top = SA_Dummy + 0x0002;
constexpr ULONG SA_Width = SA_Dummy + 0x0003;
constexpr ULONG SA_Height = SA_Dummy + 0x0004;
constexpr ULONG SA_Depth = SA_Dummy + 0x0005;
constexpr ULONG SA_DetailPen = SA_Dummy + 0x0006;
constexpr ULONG SA_BlockPen = SA_Dummy + 0x0007;
constexpr ULONG SA_Title = SA_Dummy + 0x0008;
constexpr ULONG SA_Font = SA_Dummy + 0x000A;
constexpr ULONG SA_PubName = SA_Dummy + 0x0012;
constexpr ULONG SA_Behind = SA_Dummy + 0x0017;
constexpr ULONG SA_ShowTitle = SA_Dummy + 0x0018;
constexpr ULONG SA_LikeWorkbench = SA_Dummy + 0x0024;
constexpr ULONG SA_ScreenFont = SA_Dummy + 0x0025;
// Copies the attribute's value into `storage` of `size` bytes; answers 0 on
// success. Pointer values (SA_Font, SA_Title, SA_PubName) need pointer-sized
// storage: anything smaller fails rather than keep half a pointer.
LONG GetScreenAttr(Screen* screen, ULONG attr, APTR storage, ULONG size);

}  // namespace intuition
