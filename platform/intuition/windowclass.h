// window.class: a window object holding a root layout; opening it makes a
// Qt top-level window whose input is queued and handed out by WM_HANDLEINPUT.
#pragma once

#include "platform/intuition/gadgetclass.h"
#include "platform/intuition/window.h"

class QWidget;
class QMenuBar;
class QPoint;
class QRect;
class QSize;

namespace intuition {

// ---- window attributes (also used by OpenWindow-style calls) ----------------
constexpr Tag WA_Dummy = utility::TAG_USER + 99;
constexpr Tag WA_Left = WA_Dummy + 0x01;
constexpr Tag WA_Top = WA_Dummy + 0x02;
constexpr Tag WA_Width = WA_Dummy + 0x03;
constexpr Tag WA_Height = WA_Dummy + 0x04;
constexpr Tag WA_IDCMP = WA_Dummy + 0x07;
constexpr Tag WA_Flags = WA_Dummy + 0x08;
constexpr Tag WA_Title = WA_Dummy + 0x0B;
constexpr Tag WA_ScreenTitle = WA_Dummy + 0x0C;
constexpr Tag WA_CustomScreen = WA_Dummy + 0x0D;
constexpr Tag WA_MinWidth = WA_Dummy + 0x0F;
constexpr Tag WA_MinHeight = WA_Dummy + 0x10;
constexpr Tag WA_MaxWidth = WA_Dummy + 0x11;
constexpr Tag WA_MaxHeight = WA_Dummy + 0x12;
constexpr Tag WA_InnerWidth = WA_Dummy + 0x13;
constexpr Tag WA_InnerHeight = WA_Dummy + 0x14;
constexpr Tag WA_PubScreenName = WA_Dummy + 0x15;
constexpr Tag WA_PubScreen = WA_Dummy + 0x16;
constexpr Tag WA_PubScreenFallBack = WA_Dummy + 0x17;
constexpr Tag WA_SizeGadget = WA_Dummy + 0x1E;
constexpr Tag WA_DragBar = WA_Dummy + 0x1F;
constexpr Tag WA_DepthGadget = WA_Dummy + 0x20;
constexpr Tag WA_CloseGadget = WA_Dummy + 0x21;
constexpr Tag WA_Backdrop = WA_Dummy + 0x22;
constexpr Tag WA_ReportMouse = WA_Dummy + 0x23;
constexpr Tag WA_NoCareRefresh = WA_Dummy + 0x24;
constexpr Tag WA_Borderless = WA_Dummy + 0x25;
constexpr Tag WA_Activate = WA_Dummy + 0x26;
constexpr Tag WA_RMBTrap = WA_Dummy + 0x27;
constexpr Tag WA_SimpleRefresh = WA_Dummy + 0x29;
constexpr Tag WA_SmartRefresh = WA_Dummy + 0x2A;
constexpr Tag WA_SizeBRight = WA_Dummy + 0x2B;
constexpr Tag WA_SizeBBottom = WA_Dummy + 0x2C;
constexpr Tag WA_AutoAdjust = WA_Dummy + 0x2D;
constexpr Tag WA_GimmeZeroZero = WA_Dummy + 0x2E;
constexpr Tag WA_NewLookMenus = WA_Dummy + 0x30;
constexpr Tag WA_BusyPointer = WA_Dummy + 0x35;  // wait cursor, and the window's input held
constexpr Tag WA_PointerType = WA_Dummy + 0x50;  // SetWindowPointer: the pointer while not busy (POINTERTYPE_)
constexpr ULONG POINTERTYPE_NORMAL = 0;
constexpr ULONG POINTERTYPE_LINK = 13;
constexpr Tag WA_Hidden = WA_Dummy + 0x3B;
constexpr Tag WA_ToolBox = WA_Dummy + 0x3C;

// ---- window.class attributes -----------------------------------------------
constexpr Tag WINDOW_Dummy = utility::TAG_USER + 0x25000;
constexpr Tag WINDOW_Window = WINDOW_Dummy + 1;          // G: the open window's record
constexpr Tag WINDOW_SigMask = WINDOW_Dummy + 2;         // G: the signal of queued input
constexpr Tag WINDOW_MenuStrip = WINDOW_Dummy + 4;       // the menu object shown as the menu bar
constexpr Tag WINDOW_Layout = WINDOW_Dummy + 5;          // the root layout (owned)
constexpr Tag WINDOW_ParentLayout = WINDOW_Layout;
constexpr Tag WINDOW_ParentGroup = WINDOW_Layout;
constexpr Tag WINDOW_UserData = WINDOW_Dummy + 6;        // free for the program
constexpr Tag WINDOW_SharedPort = WINDOW_Dummy + 7;
constexpr Tag WINDOW_Zoom = WINDOW_Dummy + 8;
constexpr Tag WINDOW_FrontBack = WINDOW_Dummy + 9;       // S: WT_FRONT / WT_BACK
constexpr Tag WINDOW_Activate = WINDOW_Dummy + 10;       // S: activate now
constexpr Tag WINDOW_LockWidth = WINDOW_Dummy + 11;
constexpr Tag WINDOW_LockHeight = WINDOW_Dummy + 12;
constexpr Tag WINDOW_AppPort = WINDOW_Dummy + 13;        // port of AppWindow messages
constexpr Tag WINDOW_Position = WINDOW_Dummy + 14;       // WPOS_
constexpr Tag WINDOW_IDCMPHook = WINDOW_Dummy + 15;      // hook(hook, window object, IntuiMessage*)
constexpr Tag WINDOW_IDCMPHookBits = WINDOW_Dummy + 16;  // the classes the hook sees
constexpr Tag WINDOW_GadgetUserData = WINDOW_Dummy + 17;
constexpr Tag WINDOW_InterpretUserData = WINDOW_Dummy + 18;
constexpr Tag WINDOW_MenuUserData = WINDOW_Dummy + 19;
constexpr Tag WINDOW_IconTitle = WINDOW_Dummy + 20;
constexpr Tag WINDOW_AppMsgHook = WINDOW_Dummy + 21;     // hook(hook, window object, AppMessage*)
constexpr Tag WINDOW_Icon = WINDOW_Dummy + 22;
constexpr Tag WINDOW_AppWindow = WINDOW_Dummy + 23;      // files dropped on the window are reported
constexpr Tag WINDOW_GadgetHelp = WINDOW_Dummy + 24;
constexpr Tag WINDOW_IconifyGadget = WINDOW_Dummy + 25;
constexpr Tag WINDOW_Iconifiable = WINDOW_IconifyGadget;
constexpr Tag WINDOW_TextAttr = WINDOW_Dummy + 26;
constexpr Tag WINDOW_BackFillName = WINDOW_Dummy + 27;
constexpr Tag WINDOW_RefWindow = WINDOW_Dummy + 28;      // the window WPOS_CENTERWINDOW centres on: its Window* or its window object
constexpr Tag WINDOW_InputEvent = WINDOW_Dummy + 29;     // G: InputEvent* of the last input handed out, with the qualifiers held when it came
constexpr Tag WINDOW_HintInfo = WINDOW_Dummy + 30;
constexpr Tag WINDOW_UniqueID = WINDOW_Dummy + 31;       // text identifying the window
constexpr Tag WINDOW_PopupGadget = WINDOW_Dummy + 32;    // title-bar pop-up
constexpr Tag WINDOW_JumpScreensMenu = WINDOW_Dummy + 33;
constexpr Tag WINDOW_MenuType = WINDOW_Dummy + 34;       // G: 0 the menu strip, 1 a context menu (last pick)
constexpr Tag WINDOW_MenuAddress = WINDOW_Dummy + 35;    // G: the menu object of the last pick
constexpr Tag WINDOW_ContextMenuHook = WINDOW_Dummy + 36;// hook(hook, Window*, ContextMenuMsg*)
constexpr Tag WINDOW_JumpScreen = WINDOW_Dummy + 37;     // G: the screen of the last jump
constexpr Tag WINDOW_Iconified = WINDOW_Dummy + 38;      // G: the window is iconified
constexpr Tag WINDOW_MenuContext = WINDOW_Dummy + 39;    // G: the context the hook gave the menu of the last pick
// S: while TRUE the keys typed into the window are kept (its pointer input is
// not), as while it is busy; they are given in order once it is FALSE again.
constexpr Tag WINDOW_KeepKeys = WINDOW_Dummy + 40;

// WINDOW_Position
constexpr IPTR WPOS_CENTERSCREEN = 1;
constexpr IPTR WPOS_CENTERMOUSE = 2;
constexpr IPTR WPOS_TOPLEFT = 3;
constexpr IPTR WPOS_CENTERWINDOW = 4;
constexpr IPTR WPOS_FULLSCREEN = 5;
// WINDOW_FrontBack
constexpr IPTR WT_FRONT = 1;
constexpr IPTR WT_BACK = 0;

// ---- window.class methods ------------------------------------------------------
constexpr IPTR WM_Dummy = 0x570000;
constexpr IPTR WM_HANDLEINPUT = WM_Dummy + 1;  // {id, UWORD* code}: the next event (WMHI_)
constexpr IPTR WM_OPEN = WM_Dummy + 2;         // answers the Window*, or nullptr
constexpr IPTR WM_CLOSE = WM_Dummy + 3;
constexpr IPTR WM_NEWPREFS = WM_Dummy + 4;
constexpr IPTR WM_ICONIFY = WM_Dummy + 5;      // closes the window, keeps the object: iconified
constexpr IPTR WM_RETHINK = WM_Dummy + 6;      // lays the window out again
constexpr IPTR WM_ISOPEN = WM_Dummy + 0x10;    // non-zero while the window is open

struct wmHandle {
    IPTR MethodID;
    UWORD* wmh_Code;
};

// WM_HANDLEINPUT answers: a class in the upper half, a value in the lower.
constexpr ULONG WMHI_LASTMSG = 0;
constexpr ULONG WMHI_IGNORE = ~0u;
constexpr ULONG WMHI_GADGETMASK = 0xFFFF;
constexpr ULONG WMHI_MENUMASK = 0xFFFF;
constexpr ULONG WMHI_KEYMASK = 0xFF;
constexpr ULONG WMHI_CLASSMASK = 0xFFFF0000;
constexpr ULONG WMHI_CLOSEWINDOW = 1u << 16;
constexpr ULONG WMHI_GADGETUP = 2u << 16;
constexpr ULONG WMHI_INACTIVE = 3u << 16;
constexpr ULONG WMHI_ACTIVE = 4u << 16;
constexpr ULONG WMHI_NEWSIZE = 5u << 16;
constexpr ULONG WMHI_MENUPICK = 6u << 16;
constexpr ULONG WMHI_MENUHELP = 7u << 16;
constexpr ULONG WMHI_GADGETHELP = 8u << 16;
constexpr ULONG WMHI_ICONIFY = 9u << 16;
constexpr ULONG WMHI_UNICONIFY = 10u << 16;
constexpr ULONG WMHI_RAWKEY = 11u << 16;
constexpr ULONG WMHI_VANILLAKEY = 12u << 16;
constexpr ULONG WMHI_CHANGEWINDOW = 13u << 16;
constexpr ULONG WMHI_INTUITICK = 14u << 16;
constexpr ULONG WMHI_MOUSEMOVE = 15u << 16;
constexpr ULONG WMHI_MOUSEBUTTONS = 16u << 16;
constexpr ULONG WMHI_DISPOSEDWINDOW = 17u << 16;
constexpr ULONG WMHI_JUMPSCREEN = 18u << 16;
constexpr ULONG WMHI_POPUPMENU = 19u << 16;
constexpr ULONG WMHI_EXTMOUSE = 20u << 16;

// The message a context-menu hook gets (object: the Window*): it acts when
// State is 0 and sets Menu to the menu object to pop up (nullptr: none) and
// Context to what the pick should report (WINDOW_MenuContext).
struct ContextMenuMsg {
    ULONG State;
    Object* Menu;
    APTR Context;
};

// The public class "window.class".
Class* WindowClass();

// How menu objects become Qt menus; registered by the menu class.
struct MenuBridge {
    // A menu bar for a menu strip object (owned by the window afterwards).
    QMenuBar* (*buildMenuBar)(Object* strip, Window* win) = nullptr;
    // Pops a menu object up at a global position; picks are queued on `win`.
    void (*popup)(Object* menu, Window* win, const QPoint& globalPos) = nullptr;
};
void RegisterMenuBridge(const MenuBridge& bridge);

// Files dropped on an AppWindow (host paths, window coordinates): the
// workbench layer turns them into its AppWindow messages.
using AppWindowDropHandler = void (*)(Window* win, Object* windowObject, const char* const* paths, int count,
                                      int x, int y);
void RegisterAppWindowDropHandler(AppWindowDropHandler handler);
// Run once, on the main thread, before the next window or requester opens:
// a window the program holds back until needed opens first, below it.
// nullptr forgets it.
void SetBeforeWindowOpens(void (*hook)());
void RunBeforeWindowOpens();

// The window object that opened a window record (nullptr for none).
Object* WindowObjectOf(Window* win);
// The top-level Qt widget of an open window (host; tests and the menu class).
QWidget* WindowWidget(Window* win);
// A window's corner at `at` moved into area as far as a window of size fits:
// a window centred over a small one would otherwise stand partly off the
// screen, its title bar and menus out of reach.
QPoint PlacedInside(QPoint at, QSize size, const QRect& area);

// ---- intuition calls on open windows -----------------------------------------
void ActivateWindow(Window* win);
void WindowToFront(Window* win);
void WindowToBack(Window* win);
void ChangeWindowBox(Window* win, LONG left, LONG top, LONG width, LONG height);
void ZipWindow(Window* win);
// Whether the window shows its alternative (zoomed) size; FALSE for nullptr.
BOOL WindowIsZoomed(Window* win);
void DisplayBeep(Screen* screen);
// Attaches (nullptr: removes) a menu strip object to an open window.
BOOL SetMenuStrip(Window* win, Object* strip);
void ClearMenuStrip(Window* win);
// Sets the window's pointer: WA_BusyPointer TRUE holds input and shows the wait cursor;
// WA_PointerType chooses the pointer shown while it is not busy.
void SetWindowPointerA(Window* win, const TagItem* tags);
template <typename... A>
void SetWindowPointer(Window* win, A... args) {
    IPTR t[] = {ToIPTR(args)..., 0, 0};
    SetWindowPointerA(win, reinterpret_cast<const TagItem*>(t));
}

}  // namespace intuition
