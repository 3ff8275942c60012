// window.class: opening, closing, input hand-out, and the window attributes.
#include "platform/intuition/windowclass.h"

#include <algorithm>

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>
#include <string>

#include "platform/intuition/hostwindow.h"
#include "platform/intuition/inputevent.h"
#include "platform/intuition/object_internal.h"
#include "platform/intuition/qtbridge.h"
#include "platform/intuition/screen_internal.h"
#include "platform/intuition/tags_internal.h"
#include "platform/intuition/window_internal.h"

namespace intuition {

const MenuBridge& CurrentMenuBridge();

namespace detail {

namespace {

// Instance data of a window object. It outlives the Window record: Open builds the record from
// these fields and Close drops it, so the settings are still there when the window is opened
// again.
struct WindowData {
    Window* win = nullptr;   // while open
    Object* layout = nullptr;
    std::string title;
    std::string screenTitle;
    std::string pubScreenName;
    std::string uniqueID;
    Screen* screen = nullptr;      // WA_PubScreen / WA_CustomScreen
    // Set only when ResolveScreen took the lock itself, and given back by Close. A screen passed
    // in by tag is not unlocked.
    Screen* lockedScreen = nullptr;
    // A negative left or top means that no position was given, and a width or height of 0 that no
    // size was.
    LONG left = -1, top = -1, width = 0, height = 0;
    LONG innerWidth = 0, innerHeight = 0;
    LONG minWidth = 0, minHeight = 0, maxWidth = 0, maxHeight = 0;
    ULONG idcmp = 0;
    ULONG flags = 0;
    IPTR position = 0;
    IPTR refWindow = 0;  // a Window* or a window object
    bool activate = false;
    bool busy = false;
    bool keepKeys = false;
    bool iconifiable = false;
    bool iconified = false;
    bool appWindow = false;
    bool sizeGadget = false;
    utility::Hook* idcmpHook = nullptr;
    ULONG idcmpHookBits = 0;
    utility::Hook* contextHook = nullptr;
    utility::Hook* appMsgHook = nullptr;
    exec::MsgPort* appPort = nullptr;
    Object* menuStrip = nullptr;
    IPTR userData = 0;
    // 1 after a pick from a context menu, 0 after one from the window's own strip.
    LONG menuType = 0;
    Object* menuAddress = nullptr;
    APTR menuContext = nullptr;
    Screen* jumpScreen = nullptr;
    InputEvent taken;  // the last message WM_HANDLEINPUT handed out
    // Hints are shown only with gadget help; the title-bar pop-up and its
    // jump-screens menu are a button at the menu bar's end.
    bool gadgetHelp = false;
    bool popupGadget = false;
    bool jumpScreensMenu = false;
};

// The class passed must be the window class and not a subclass of it, because INST_DATA finds the
// part of the instance that belongs to the class it is given.
WindowData* Data(Class* cl, Object* o) { return static_cast<WindowData*>(INST_DATA(cl, o)); }

// Works through the list in order, so the later of two equal tags wins. Each value is stored in
// the object first; if open is true and the window exists, it is then applied to the live window
// before the next tag is read. OM_NEW passes false, OM_SET and OM_UPDATE pass true.
void Take(WindowData* d, const TagItem* tags, bool open) {
    const TagItem* state = tags;
    while (const TagItem* t = NextTag(&state)) {
        IPTR v = t->ti_Data;
        // Narrowing to LONG brings back the sign of values such as -1.
        auto l = static_cast<LONG>(v);
        switch (t->ti_Tag) {
        case WA_Left: d->left = l; break;
        case WA_Top: d->top = l; break;
        case WA_Width: d->width = l; break;
        case WA_Height: d->height = l; break;
        case WA_InnerWidth: d->innerWidth = l; break;
        case WA_InnerHeight: d->innerHeight = l; break;
        case WA_MinWidth: d->minWidth = l; break;
        case WA_MinHeight: d->minHeight = l; break;
        case WA_MaxWidth: d->maxWidth = l; break;
        case WA_MaxHeight: d->maxHeight = l; break;
        // A std::string must not be built from a null pointer, so null is stored as an empty
        // string.
        case WA_Title: d->title = v ? reinterpret_cast<const char*>(v) : ""; break;
        case WA_ScreenTitle: d->screenTitle = v ? reinterpret_cast<const char*>(v) : ""; break;
        case WA_PubScreenName: d->pubScreenName = v ? reinterpret_cast<const char*>(v) : ""; break;
        case WA_PubScreen:
        case WA_CustomScreen: d->screen = reinterpret_cast<Screen*>(v); break;
        case WA_IDCMP: d->idcmp = static_cast<ULONG>(v); break;
        case WA_Flags: d->flags = static_cast<ULONG>(v); break;
        case WA_SizeGadget: d->sizeGadget = v != 0; break;
        case WA_Activate: d->activate = v != 0; break;
        case WA_BusyPointer: d->busy = v != 0; break;
        case WINDOW_KeepKeys: d->keepKeys = v != 0; break;
        case WINDOW_Layout: d->layout = reinterpret_cast<Object*>(v); break;
        case WINDOW_UserData: d->userData = v; break;
        case WINDOW_Position: d->position = v; break;
        case WINDOW_RefWindow: d->refWindow = v; break;
        case WINDOW_IconifyGadget: d->iconifiable = v != 0; break;
        case WINDOW_AppWindow: d->appWindow = v != 0; break;
        case WINDOW_AppPort: d->appPort = reinterpret_cast<exec::MsgPort*>(v); break;
        case WINDOW_AppMsgHook: d->appMsgHook = reinterpret_cast<utility::Hook*>(v); break;
        case WINDOW_IDCMPHook: d->idcmpHook = reinterpret_cast<utility::Hook*>(v); break;
        case WINDOW_IDCMPHookBits: d->idcmpHookBits = static_cast<ULONG>(v); break;
        case WINDOW_ContextMenuHook: d->contextHook = reinterpret_cast<utility::Hook*>(v); break;
        case WINDOW_UniqueID: d->uniqueID = v ? reinterpret_cast<const char*>(v) : ""; break;
        case WINDOW_MenuStrip: d->menuStrip = reinterpret_cast<Object*>(v); break;
        case WINDOW_GadgetHelp: d->gadgetHelp = v != 0; break;
        case WINDOW_PopupGadget: d->popupGadget = v != 0; break;
        case WINDOW_JumpScreensMenu: d->jumpScreensMenu = v != 0; break;
        default: break;
        }
        if (!open || !d->win) continue;
        // Changes that show at once on an open window.
        HostWindow* hw = HostWindowOf(d->win);
        switch (t->ti_Tag) {
        case WA_Title:
            hw->setWindowTitle(QString::fromStdString(d->title));
            // The assignment to d->title may have moved its characters, so the record's pointer
            // has to be taken again.
            d->win->Title = d->title.c_str();
            break;
        case WA_BusyPointer: hw->setBusy(d->busy); break;
        case WINDOW_KeepKeys: hw->setKeepKeys(d->keepKeys); break;
        case WA_IDCMP:
            d->win->IDCMPFlags = d->idcmp;
            hw->followTicks();
            break;
        // WINDOW_FrontBack and WINDOW_Activate have no field in WindowData: they are one-time
        // actions and are lost if the window is closed.
        case WINDOW_FrontBack:
            if (v == WT_FRONT) WindowToFront(d->win);
            else WindowToBack(d->win);
            break;
        case WINDOW_Activate: ActivateWindow(d->win); break;
        case WINDOW_MenuStrip: SetMenuStrip(d->win, d->menuStrip); break;
        case WINDOW_ContextMenuHook: hw->setContextMenuHook(d->contextHook); break;
        case WINDOW_GadgetHelp: hw->setGadgetHelp(d->gadgetHelp); break;
        // The setter takes both values, so a change to one passes on the stored state of the
        // other.
        case WINDOW_PopupGadget:
        case WINDOW_JumpScreensMenu: hw->setTitleBarPopup(d->popupGadget, d->jumpScreensMenu); break;
        case WA_Left:
        case WA_Top:
        case WA_Width:
        case WA_Height:
            ChangeWindowBox(d->win, d->left, d->top, d->width, d->height);
            break;
        default: break;
        }
    }
}

// A screen given by tag wins and is not locked here. Otherwise a public screen is locked, and the
// lock is held in lockedScreen until Close.
Screen* ResolveScreen(WindowData* d) {
    if (d->screen) return d->screen;
    d->lockedScreen = LockPubScreen(d->pubScreenName.empty() ? nullptr : d->pubScreenName.c_str());
    if (!d->lockedScreen) d->lockedScreen = LockPubScreen(nullptr);  // fall back to the default
    return d->lockedScreen;
}

// Programs that keep their window object rather than its Window* hand that
// over; a window object that is not open has no box to centre on.
const Window* RefWindowOf(IPTR ref) {
    if (!ref) return nullptr;
    auto* o = reinterpret_cast<Object*>(ref);
    // What IsObject does not recognise is taken to be a Window record.
    if (!IsObject(o)) return reinterpret_cast<const Window*>(ref);
    // An object of another class has no WindowData, so it must be turned away before Data reads
    // it.
    if (!IsSubclass(Header(o)->cls, WindowClass())) return nullptr;
    return Data(WindowClass(), o)->win;
}

// Gives the top left corner for a box whose size includes the borders. On a 1920 by 1080 screen at
// 0,0 the centre is 959,539, so a centred box of 800 by 600 goes to 559,239. The centred cases
// pass through PlacedInside to stay within the screen.
QPoint Placement(WindowData* d, QSize size, Screen* scr) {
    QRect area(scr->LeftEdge, scr->TopEdge, scr->Width, scr->Height);
    const QPoint half(size.width() / 2, size.height() / 2);
    switch (d->position) {
    case WPOS_CENTERSCREEN: return PlacedInside(area.center() - half, size, area);
    case WPOS_CENTERMOUSE: return PlacedInside(QCursor::pos() - half, size, area);
    case WPOS_TOPLEFT: return area.topLeft();
    case WPOS_CENTERWINDOW:
        if (const Window* w = RefWindowOf(d->refWindow)) {
            QRect ref(w->LeftEdge, w->TopEdge, w->Width, w->Height);
            return PlacedInside(ref.center() - half, size, area);
        }
        // With no reference window, or one that is closed, the box is centred on the screen
        // instead.
        return PlacedInside(area.center() - half, size, area);
    default:
        // Each coordinate counts by itself: on a screen at 0,0 a left of -1 becomes 50, while a
        // given top of 100 is kept. WPOS_FULLSCREEN also ends up here, and Open then maximizes the
        // window.
        return QPoint(d->left < 0 ? area.left() + 50 : d->left, d->top < 0 ? area.top() + 30 : d->top);
    }
}

// Builds the record first, then the Qt window on top of it, then the gadget views and menus, and
// only then settles size and place and shows it. A window that is already open is returned
// unchanged, so a second WM_OPEN does no harm.
Window* Open(Object* o, WindowData* d) {
    if (d->win) return d->win;
    RunBeforeWindowOpens();
    EnsureGui();
    Screen* scr = ResolveScreen(d);
    auto* win = new Window();
    // The queue's signal belongs to the calling task, so the task that opens the window is the one
    // woken by its input.
    AttachWindowHost(win);
    WindowHost* host = HostOf(win);
    // Lets WindowObjectOf find the way back from the record to this object.
    host->object = o;
    win->WScreen = scr;
    // Points into the object's own string, so it must be set again whenever d->title changes.
    win->Title = d->title.c_str();
    win->IDCMPFlags = d->idcmp;
    win->Flags = d->flags;
    win->BorderLeft = scr->WBorLeft;
    // The size gadget widens the right border to 18, which also takes room from the inside when
    // only an outer width was asked for.
    win->BorderRight = d->sizeGadget ? 18 : scr->WBorRight;
    win->BorderTop = static_cast<BYTE>(scr->BarHeight + 1);
    win->BorderBottom = scr->WBorBottom;
    // The port stays the program's: Close deletes the record but not the port.
    win->UserPort = d->appPort;
    // The window's RastPort carries the screen's font for measuring.
    graphics::InitRastPort(&host->rport);
    host->rport.colorMap = scr->ViewPort.ColorMap;
    if (DrawInfo* dri = ScreenDrawInfo(scr); dri && dri->dri_Font) graphics::SetFont(&host->rport, dri->dri_Font);
    win->RPort = &host->rport;
    d->win = win;
    d->iconified = false;

    auto* hw = new HostWindow(win, o, OwnScreenWidget(scr));
    hw->setWindowTitle(QString::fromStdString(d->title));
    hw->setContextMenuHook(d->contextHook);
    hw->setIconifiable(d->iconifiable);
    hw->setAppWindow(d->appWindow);
    hw->setGadgetHelp(d->gadgetHelp);
    hw->setTitleBarPopup(d->popupGadget, d->jumpScreensMenu);
    if (d->layout) {
        // CreateView returns nullptr when nothing can show the layout's class; the window then
        // opens without a root.
        if (GadgetView* root = CreateView(d->layout, win, hw)) hw->setRoot(root->widget());
    }
    if (d->menuStrip) SetMenuStrip(win, d->menuStrip);
    int bw = win->BorderLeft + win->BorderRight, bh = win->BorderTop + win->BorderBottom;
    // The record's outer size counts the borders, the Qt widget's size does not. With borders of 4
    // and 18, a width of 400 leaves 378 inside, while an inner width above 0 is used as it is.
    QSize size(d->innerWidth > 0 ? d->innerWidth : (d->width > 0 ? d->width - bw : 0),
               d->innerHeight > 0 ? d->innerHeight : (d->height > 0 ? d->height - bh : 0));
    // The largest of the wanted size, the gadgets' minimum and the given minimum wins. Without a
    // given minimum the last term is 0 less the borders and has no effect.
    size = size.expandedTo(hw->minimumSizeHint()).expandedTo(QSize(d->minWidth - bw, d->minHeight - bh));
    // isEmpty is true if either side is 0 or less, and sizeHint then replaces both sides.
    if (size.isEmpty()) size = hw->sizeHint();
    // Never smaller than the gadgets need, whatever smaller minimum is asked.
    if (d->minWidth > 0 || d->minHeight > 0) {
        // If only one minimum is given, the other less its border would be negative, so it is
        // raised to 0 first.
        hw->setMinimumSize(QSize(std::max(0L, long(d->minWidth - bw)), std::max(0L, long(d->minHeight - bh)))
                               .expandedTo(hw->minimumSizeHint()));
    }
    // The size has to be settled before the move, because Placement works from hw->size().
    hw->resize(size);
    hw->keepInsideScreen();
    // The box with its borders is placed, and before the window is made and
    // tied to another: then the desktop puts its frame there, title bar and
    // all, rather than the inside with the title bar above it.
    hw->move(Placement(d, hw->size() + QSize(bw, bh), scr));
    // d->win is already set, so a reference to this very object resolves to win and has to be
    // ruled out; a window cannot be tied to itself.
    if (const Window* ref = RefWindowOf(d->refWindow); ref && ref != win)
        hw->setTransientFor(WindowWidget(const_cast<Window*>(ref)));
    hw->setBusy(d->busy);
    hw->setKeepKeys(d->keepKeys);
    if (d->position == WPOS_FULLSCREEN) hw->showMaximized();
    else hw->show();
    KeepAboveScreen(hw, scr);
    hw->syncBox();
    if (d->activate) ActivateWindow(win);
    return win;
}

void Close(WindowData* d) {
    if (!d->win) return;
    Window* win = d->win;
    // Cleared before anything is torn down, so that a call reaching the object meanwhile finds it
    // closed and does not start a second teardown.
    d->win = nullptr;
    // The widget is looked up through the record, so it has to go before the host and the record
    // do.
    delete HostWindowOf(win);  // takes the gadgets' views with it
    DetachWindowHost(win);
    delete win;
    if (d->lockedScreen) {
        UnlockPubScreen(nullptr, d->lockedScreen);
        d->lockedScreen = nullptr;
    }
}

// Turns a queued record into the result of WM_HANDLEINPUT: a WMHI value, joined by OR with a
// gadget id or code where there is one. Details that do not fit, such as the menu's address or the
// screen to jump to, are left in WindowData for OM_GET.
ULONG ToWmhi(WindowData* d, const IntuiMessage& m, UWORD* code) {
    // Written before the class is looked at, so messages that end as WMHI_IGNORE change it too.
    if (code) *code = m.Code;
    switch (m.Class) {
    case IDCMP_CLOSEWINDOW: return WMHI_CLOSEWINDOW;
    case IDCMP_GADGETUP:
        // A message without a gadget gives id 0, which looks the same as a gadget whose GadgetID
        // is 0.
        return WMHI_GADGETUP | (m.IAddress ? static_cast<Gadget*>(m.IAddress)->GadgetID : 0);
    case IDCMP_MENUPICK:
        d->menuAddress = static_cast<Object*>(m.IAddress);
        // An address other than the window's own strip marks a context menu. Its context comes
        // from the record last taken, so it must be read before the next GetIntuiMessage.
        d->menuType = d->menuAddress && d->menuAddress != d->menuStrip ? 1 : 0;
        d->menuContext = d->menuType == 1 ? TakenMenuContext(d->win) : nullptr;
        return WMHI_MENUPICK | m.Code;
    case IDCMP_RAWKEY: return WMHI_RAWKEY | m.Code;
    case IDCMP_VANILLAKEY: return WMHI_VANILLAKEY | (m.Code & WMHI_KEYMASK);
    case IDCMP_MOUSEBUTTONS: return WMHI_MOUSEBUTTONS | m.Code;
    case IDCMP_MOUSEMOVE: return WMHI_MOUSEMOVE;
    case IDCMP_NEWSIZE: return WMHI_NEWSIZE;
    case IDCMP_CHANGEWINDOW: return WMHI_CHANGEWINDOW;
    case IDCMP_INTUITICKS: return WMHI_INTUITICK;
    case IDCMP_ACTIVEWINDOW: return WMHI_ACTIVE;
    case IDCMP_INACTIVEWINDOW: return WMHI_INACTIVE;
    case IDCMP_ICONIFY: return WMHI_ICONIFY;
    case IDCMP_UNICONIFY: return WMHI_UNICONIFY;
    case IDCMP_JUMPSCREEN:
        // A message that names no screen stands for the Workbench screen.
        d->jumpScreen = m.IAddress ? static_cast<Screen*>(m.IAddress) : WorkbenchScreen();
        return WMHI_JUMPSCREEN;
    case IDCMP_EXTENDEDMOUSE: return WMHI_EXTMOUSE;
    case IDCMP_GADGETHELP: return WMHI_GADGETHELP;
    default: return WMHI_IGNORE;  // seen by the hook only
    }
}

// Keys and buttons are read in batches on a busy host: the qualifiers are
// those the message came with, not those held when the program reads it.
void NoteHandedOut(WindowData* d, const IntuiMessage& m) {
    // There is one event per window object, and WINDOW_InputEvent hands out a pointer to it, so
    // the next message overwrites what the program sees there.
    InputEvent& e = d->taken;
    // Other messages get IECLASS_NULL, but their code, qualifier, position and time are still
    // filled in.
    e.ie_Class = m.Class == IDCMP_RAWKEY ? IECLASS_RAWKEY : m.Class == IDCMP_MOUSEBUTTONS ? IECLASS_RAWMOUSE : IECLASS_NULL;
    e.ie_Code = m.Code;
    e.ie_Qualifier = m.Qualifier;
    e.ie_X = m.MouseX;
    e.ie_Y = m.MouseY;
    e.ie_TimeStamp.Seconds = m.Seconds;
    e.ie_TimeStamp.Microseconds = m.Micros;
}

// Takes messages until one has a meaning for the program and returns that one; the program calls
// again until it gets WMHI_LASTMSG. A closed window answers WMHI_LASTMSG at once.
ULONG HandleInput(Object* o, WindowData* d, UWORD* code) {
    if (!d->win) return WMHI_LASTMSG;
    for (;;) {
        IntuiMessage m;
        if (!GetIntuiMessage(d->win, &m)) return WMHI_LASTMSG;
        // Only the classes in idcmpHookBits reach the hook. It gets this local copy, so what it
        // changes in m carries over into ToWmhi.
        if (d->idcmpHook && d->idcmpHook->h_Entry && (m.Class & d->idcmpHookBits)) {
            d->idcmpHook->h_Entry(d->idcmpHook, o, &m);
            if (!d->win) return WMHI_LASTMSG;  // the hook closed the window
        }
        ULONG r = ToWmhi(d, m, code);
        // Skipped before NoteHandedOut, so the stored event remains that of the last message
        // really returned.
        if (r == WMHI_IGNORE) continue;
        NoteHandedOut(d, m);
        return r;
    }
}

// For an attribute it does not know it returns FALSE and leaves opg_Storage alone, and the
// dispatcher then asks the superclass.
IPTR Get(WindowData* d, opGet* m) {
    IPTR v;
    switch (m->opg_AttrID) {
    case WINDOW_Window: v = reinterpret_cast<IPTR>(d->win); break;
    // A closed window has no signal; 0 adds nothing when the program joins it into its wait mask.
    case WINDOW_SigMask: v = d->win ? WindowSignalMask(d->win) : 0; break;
    case WINDOW_Layout: v = reinterpret_cast<IPTR>(d->layout); break;
    case WINDOW_UserData: v = d->userData; break;
    case WINDOW_MenuStrip: v = reinterpret_cast<IPTR>(d->menuStrip); break;
    case WINDOW_MenuType: v = static_cast<IPTR>(d->menuType); break;
    case WINDOW_MenuAddress: v = reinterpret_cast<IPTR>(d->menuAddress); break;
    case WINDOW_MenuContext: v = reinterpret_cast<IPTR>(d->menuContext); break;
    case WINDOW_InputEvent: v = reinterpret_cast<IPTR>(&d->taken); break;
    case WINDOW_JumpScreen: v = reinterpret_cast<IPTR>(d->jumpScreen); break;
    case WINDOW_Iconified: v = d->iconified; break;
    // Points into the object's string, so it holds only until the attribute is set again or the
    // object is disposed of.
    case WINDOW_UniqueID: v = reinterpret_cast<IPTR>(d->uniqueID.c_str()); break;
    case WINDOW_AppPort: v = reinterpret_cast<IPTR>(d->appPort); break;
    case WINDOW_AppMsgHook: v = reinterpret_cast<IPTR>(d->appMsgHook); break;
    case WINDOW_GadgetHelp: v = d->gadgetHelp; break;
    case WINDOW_IconifyGadget: v = d->iconifiable; break;
    case WINDOW_PopupGadget: v = d->popupGadget; break;
    case WINDOW_JumpScreensMenu: v = d->jumpScreensMenu; break;
    case WA_BusyPointer: v = d->busy; break;
    case WINDOW_KeepKeys: v = d->keepKeys; break;
    case WA_Title: v = reinterpret_cast<IPTR>(d->title.c_str()); break;
    // While the window is open the record is asked, not the value once requested. The step through
    // SIPTR extends the sign, so a left of -1 is still -1 when the caller casts it back.
    case WA_Left: v = static_cast<IPTR>(static_cast<SIPTR>(d->win ? d->win->LeftEdge : d->left)); break;
    case WA_Top: v = static_cast<IPTR>(static_cast<SIPTR>(d->win ? d->win->TopEdge : d->top)); break;
    case WA_Width: v = static_cast<IPTR>(static_cast<SIPTR>(d->win ? d->win->Width : d->width)); break;
    case WA_Height: v = static_cast<IPTR>(static_cast<SIPTR>(d->win ? d->win->Height : d->height)); break;
    default: return FALSE;
    }
    *m->opg_Storage = v;
    return TRUE;
}

IPTR WindowDispatcher(Class* cl, Object* o, Msg msg) {
    switch (msg->MethodID) {
    case OM_NEW: {
        Object* obj = reinterpret_cast<Object*>(DoSuperMethodA(cl, o, msg));
        if (!obj) return 0;
        // The instance memory holds no constructed object yet, and the strings in WindowData need
        // their constructors run. OM_DISPOSE matches this with an explicit destructor call.
        WindowData* d = new (INST_DATA(cl, obj)) WindowData();
        Take(d, reinterpret_cast<opSet*>(msg)->ops_AttrList, false);
        return reinterpret_cast<IPTR>(obj);
    }
    case OM_DISPOSE: {
        WindowData* d = Data(cl, o);
        // Closing comes first because it deletes the gadgets' views, whose destructors write to
        // the headers of the gadget objects that DisposeObject is about to free.
        Close(d);
        DisposeObject(d->layout);  // the window owns its gadget tree
        // Has to run before the superclass gets OM_DISPOSE, since the instance memory goes with
        // the object.
        d->~WindowData();
        return DoSuperMethodA(cl, o, msg);
    }
    case OM_SET:
    case OM_UPDATE:
        Take(Data(cl, o), reinterpret_cast<opSet*>(msg)->ops_AttrList, true);
        // Adding 1 reports a change even if the superclass returns 0.
        return DoSuperMethodA(cl, o, msg) + 1;
    case OM_GET:
        if (Get(Data(cl, o), reinterpret_cast<opGet*>(msg))) return TRUE;
        return DoSuperMethodA(cl, o, msg);
    case WM_OPEN: return reinterpret_cast<IPTR>(Open(o, Data(cl, o)));
    case WM_CLOSE: Close(Data(cl, o)); return TRUE;
    case WM_ICONIFY: {
        WindowData* d = Data(cl, o);
        Close(d);
        // This flag is what tells an iconified window from one that was just closed. The layout
        // and settings are kept, so WM_OPEN brings the window back and clears the flag.
        d->iconified = true;
        return TRUE;
    }
    case WM_HANDLEINPUT: return HandleInput(o, Data(cl, o), reinterpret_cast<wmHandle*>(msg)->wmh_Code);
    case WM_RETHINK: {
        WindowData* d = Data(cl, o);
        if (HostWindow* hw = d->win ? HostWindowOf(d->win) : nullptr) {
            // Redoes a pending layout now rather than when Qt next gets round to it.
            if (QLayout* l = hw->layout()) l->activate();
            hw->updateGeometry();
        }
        return TRUE;
    }
    case WM_NEWPREFS: return TRUE;
    case WM_ISOPEN: return Data(cl, o)->win != nullptr;
    default:
        return DoSuperMethodA(cl, o, msg);
    }
}

}  // namespace

}  // namespace detail

Class* WindowClass() {
    // The initializer of a static local runs once, even with several threads, so the class is made
    // on first use and shared from then on.
    static Class* cl = [] {
        Class* c = MakeClass("window.class", nullptr, detail::RootClass(), sizeof(detail::WindowData), 0);
        // Set before AddClass, so that a class found by its name can already answer methods.
        SetDispatcher(c, &detail::WindowDispatcher);
        AddClass(c);
        return c;
    }();
    return cl;
}

Object* WindowObjectOf(Window* win) {
    detail::WindowHost* h = detail::HostOf(win);
    return h ? static_cast<Object*>(h->object) : nullptr;
}

QWidget* WindowWidget(Window* win) { return detail::HostWindowOf(win); }

QPoint PlacedInside(QPoint at, QSize size, const QRect& area) {
    // QRect::right is left + width - 1, hence the + 1: in an area 1920 wide at 0, a box of 800 can
    // start at 1120 at most, so 1500 becomes 1120. If the box is wider than the area, the inner
    // max keeps the upper bound from falling below the lower, which std::clamp does not allow, and
    // the box starts at the left edge.
    const int x = std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - size.width()));
    const int y = std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() + 1 - size.height()));
    return {x, y};
}

void ActivateWindow(Window* win) {
    if (QWidget* w = WindowWidget(win)) {
        w->raise();
        w->activateWindow();
    }
}

void WindowToFront(Window* win) {
    if (QWidget* w = WindowWidget(win)) w->raise();
}

void WindowToBack(Window* win) {
    if (QWidget* w = WindowWidget(win)) w->lower();
}

// Takes the outer box, as the record does, and gives Qt the inside: with side borders of 4 and 18,
// a width of 300 resizes the widget to 278.
void ChangeWindowBox(Window* win, LONG left, LONG top, LONG width, LONG height) {
    QWidget* w = WindowWidget(win);
    if (!w) return;
    int bw = win->BorderLeft + win->BorderRight, bh = win->BorderTop + win->BorderBottom;
    w->move(static_cast<WORD>(left), static_cast<WORD>(top));
    // A box no larger than its borders would leave nothing inside, so each side is held to at
    // least 1.
    w->resize(std::max(1, static_cast<WORD>(width) - bw), std::max(1, static_cast<WORD>(height) - bh));
    detail::HostWindowOf(win)->syncBox();
}

void ZipWindow(Window* win) {
    QWidget* w = WindowWidget(win);
    if (!w) return;
    // Goes by Qt's own maximized state, which WindowIsZoomed reads too, so no separate flag has to
    // be kept in step.
    if (w->isMaximized()) w->showNormal();
    else w->showMaximized();
}

BOOL WindowIsZoomed(Window* win) {
    QWidget* w = WindowWidget(win);
    return w && w->isMaximized();
}

void DisplayBeep(Screen* /*screen*/) {
    // The beep needs a QApplication; with no application, or one without widgets, the cast gives
    // null and nothing happens.
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) QApplication::beep();
}

// A null strip removes the menu bar. If there is no Qt window, no bridge function or no bar built
// from the strip, it returns FALSE before setMenuBar, and the bar in place stays.
BOOL SetMenuStrip(Window* win, Object* strip) {
    detail::HostWindow* hw = detail::HostWindowOf(win);
    if (!hw) return FALSE;
    if (!strip) {
        hw->setMenuBar(nullptr);
        return TRUE;
    }
    if (!CurrentMenuBridge().buildMenuBar) return FALSE;
    QMenuBar* bar = CurrentMenuBridge().buildMenuBar(strip, win);
    if (!bar) return FALSE;
    hw->setMenuBar(bar);
    return TRUE;
}

void ClearMenuStrip(Window* win) { SetMenuStrip(win, nullptr); }

void SetWindowPointerA(Window* win, const TagItem* tags) {
    if (detail::HostWindow* hw = detail::HostWindowOf(win)) {
        // A list without WA_BusyPointer counts as FALSE and ends the busy pointer, whereas the
        // pointer type is changed only if its tag is present.
        hw->setBusy(detail::GetTag(WA_BusyPointer, FALSE, tags) != 0);
        if (utility::FindTagItem(WA_PointerType, tags))
            hw->setPointerType(static_cast<ULONG>(detail::GetTag(WA_PointerType, POINTERTYPE_NORMAL, tags)));
    }
}

}  // namespace intuition
