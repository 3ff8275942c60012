/*
 * Builds the main window as one tree of objects, from the panes and bars up to the window object
 * itself. CreateMainLayout runs the pass: the optional bars and the panes come first, then the
 * saved window box is fitted to the screen, then the layout groups are nested into a root that the
 * window object receives last. The helpers share the Objects table and Prefs. A null slot in
 * Objects means that a bar is off, and the box in Prefs must be corrected before MakeWindowObject
 * reads it.
 */
#include <algorithm>
#include <initializer_list>

#include "window/main_layout.h"

#include "app/app_services.h"
#include "browse/browse_services.h"
#include "platform/gadgets/allclasses.h"
#include "platform/intuition/idcmp.h"
#include "platform/intuition/screen.h"
#include "platform/intuition/windowclass.h"
#include "prefs/prefs_record.h"
#include "support/catalog.h"
#include "support/screens.h"
#include "window/bar_groups.h"
#include "window/gadget_ids.h"
#include "window/gadget_makers.h"
#include "window/gadget_support.h"
#include "window/pane_group.h"
#include "window/panes.h"

using namespace gadgets;
using namespace intuition;
using intuition::NewObject;
using intuition::Object;
using utility::TAG_END;
using utility::TAG_IGNORE;

intuition::Object* MainWindow = nullptr;
intuition::Object* Objects[OBJECTS_COUNT];

// The string gadgets edit directly in these buffers, so they have to exist for as long as the
// gadgets do. The MAX_CHARS limits passed with them must not grow beyond the array sizes: the path
// uses all 1024, the search 120 of its 128.
char PathBuffer[1024];
char PathUndoBuffer[1024];
char SearchBuffer[128];
char WindowTitle[100] = "Orvane";

namespace {

// The buttons of the navigation bar: slot, picture, hint message.
struct NavButton {
    LONG slot;
    LONG image;
    LONG hint;
};
constexpr NavButton kHistoryButtons[] = {
    {OID_BACK, IMG_BACK, 299},       {OID_FORWARD, IMG_FORWARD, 300}, {OID_HISTORY, IMG_HISTORY, 301},
    {OID_PARENT, IMG_PARENT, 302},   {OID_RELOAD, IMG_RELOAD, 303},
};
constexpr NavButton kSearchButton = {OID_ADVANCEDSEARCH, IMG_ADVANCEDSEARCH, 331};
constexpr NavButton kViewButtons[] = {{OID_VIEWSTYLE, IMG_VIEWSTYLE, 332}, {OID_LAYOUT, IMG_LAYOUT, 333}};

// The slot number doubles as the gadget id, so an id reported by a gadget event is also the index
// of its object in Objects.
Object* MakeNavButton(const NavButton& b) {
    return Objects[b.slot] = MakeImageButton(b.slot, b.image, Vek_LocaleString(b.hint));
}

// Back to View style and Layout, left to right; extra width goes to the
// path and search fields in the ratio 5 to 1.
Object* MakeNavigationBar() {
    Objects[OID_PATH] = NewObject(StringClass(), nullptr, GA_ID, OID_PATH, GA_RelVerify, TRUE, GA_TabCycle, TRUE,
                                  STRINGA_Buffer, PathBuffer, STRINGA_UndoBuffer, PathUndoBuffer,
                                  STRINGA_MaxChars, PATH_MAX_CHARS, STRINGA_TextVal, "", TAG_END);
    Objects[OID_SEARCH] = NewObject(StringClass(), nullptr, GA_ID, OID_SEARCH, GA_RelVerify, TRUE, GA_TabCycle,
                                    TRUE, STRINGA_Buffer, SearchBuffer, STRINGA_MaxChars, SEARCH_MAX_CHARS,
                                    STRINGA_TextVal, "", TAG_END);
    Object* separator = NewObject(LayoutClass(), nullptr, LAYOUT_InnerSpacing, 0, LAYOUT_LeftSpacing, 0,
                                  LAYOUT_RightSpacing, 0, LAYOUT_TopSpacing, 0, LAYOUT_BottomSpacing, 0,
                                  LAYOUT_BevelStyle, BVS_SBAR_HORIZ, LAYOUT_AddChild, MakeSpacer(0), TAG_END);
    Object* bar = NewObject(LayoutClass(), nullptr, LAYOUT_Orientation, LAYOUT_ORIENT_HORIZ, LAYOUT_SpaceOuter,
                            FALSE, LAYOUT_FixedVert, FALSE, LAYOUT_InnerSpacing, 2, LAYOUT_LeftSpacing, 11,
                            LAYOUT_RightSpacing, 11, LAYOUT_TopSpacing, 0, LAYOUT_BottomSpacing, 2,
                            LAYOUT_VertAlignment, LALIGN_CENTER, TAG_END);
    // The fields and the separator have no parent yet, so without a bar nobody else would dispose
    // of them. The two slots are cleared as well, since they would otherwise point at freed
    // objects.
    if (!bar) {
        for (Object* o : {Objects[OID_PATH], Objects[OID_SEARCH], separator}) intuition::DisposeObject(o);
        Objects[OID_PATH] = Objects[OID_SEARCH] = nullptr;
        return nullptr;
    }
    // A CHILD_ tag applies to the child added just before it, so each button needs its own weight
    // of 0 to stay at its natural width.
    for (const NavButton& b : kHistoryButtons)
        intuition::SetAttrs(bar, LAYOUT_AddChild, MakeNavButton(b), CHILD_WeightedWidth, 0, TAG_END);
    // The path field has no weight tag and keeps the layout default of 100, against 20 for the
    // search field. Of 600 spare pixels the path gets 500 and the search 100. Moving a tag in this
    // list gives its weight to another child.
    intuition::SetAttrs(bar, LAYOUT_AddChild, Objects[OID_PATH], LAYOUT_AddChild, Objects[OID_SEARCH],
                        CHILD_WeightedWidth, 20, LAYOUT_AddChild, MakeNavButton(kSearchButton),
                        CHILD_WeightedWidth, 0, LAYOUT_AddChild, separator, CHILD_WeightedWidth, 0, TAG_END);
    for (const NavButton& b : kViewButtons)
        intuition::SetAttrs(bar, LAYOUT_AddChild, MakeNavButton(b), CHILD_WeightedWidth, 0, TAG_END);
    return bar;
}

// The column of the bars that exist, in their order; a bar that is off is
// left out, not added as nothing.
Object* MakeBarsColumn() {
    Object* column = NewObject(LayoutClass(), nullptr, LAYOUT_Orientation, LAYOUT_ORIENT_VERT, LAYOUT_InnerSpacing,
                               0, LAYOUT_LeftSpacing, 0, LAYOUT_RightSpacing, 0, LAYOUT_TopSpacing, 0,
                               LAYOUT_BottomSpacing, 0, LAYOUT_HorizAlignment, LALIGN_LEFT, TAG_END);
    for (LONG slot : std::initializer_list<LONG>{OID_BKM_BAR, OID_TB_BAR, OID_UB_BAR})
        if (Objects[slot]) intuition::SetAttrs(column, LAYOUT_AddChild, Objects[slot], TAG_END);
    return column;
}

// The screen the window is measured against: the copy's, or the default
// public screen while there is none.
void FitToActiveScreen() {
    // Only a screen locked here is remembered in locked, so ActiveScreen, when set, is used
    // without being unlocked at the end. If no screen can be had, the box in Prefs stays as it was
    // saved.
    intuition::Screen* screen = ActiveScreen;
    intuition::Screen* locked = nullptr;
    if (!screen) screen = locked = intuition::LockPubScreen(nullptr);
    if (!screen) return;
    FitWindowBoxToScreen(screen->Width, screen->Height, TopEdge);
    // The lock is held until the sizes have been read, because an unlocked public screen may
    // close. With a null name the screen pointer tells which lock to release.
    if (locked) intuition::UnlockPubScreen(nullptr, locked);
}

// Expects the root group in Objects and a window box that is already fitted. On the program's own
// screen the iconify gadget and the screen-jump menu are left out by turning their tags into
// TAG_IGNORE, which makes the value after them skipped too.
Object* MakeWindowObject() {
    const BOOL ownScreen = Prefs->OpenOnOwnScreen;
    return NewObject(nullptr, "window.class", WA_PubScreen, ActiveScreen, WA_PubScreenFallBack, TRUE, WA_Title,
                     WindowTitle, WA_Left, Prefs->WindowX, WA_Top, Prefs->WindowY, WA_Width, Prefs->WindowWidth,
                     WA_Height, Prefs->WindowHeight, WA_CloseGadget, TRUE, WA_DragBar, TRUE, WA_DepthGadget, TRUE,
                     WA_SizeGadget, TRUE, WA_SizeBBottom, TRUE, WA_SmartRefresh, TRUE, WA_Activate, TRUE,
                     WA_IDCMP,
                     intuition::IDCMP_NEWSIZE | intuition::IDCMP_MENUPICK | intuition::IDCMP_DISKINSERTED |
                         intuition::IDCMP_DISKREMOVED | intuition::IDCMP_EXTENDEDMOUSE,
                     WINDOW_ContextMenuHook, &contextMenuHook, WINDOW_UniqueID, PortBuffer, WINDOW_AppPort, UserPort,
                     WINDOW_AppWindow, TRUE, WINDOW_AppMsgHook, &appMsgHook, WINDOW_PopupGadget, TRUE,
                     ownScreen ? TAG_IGNORE : WINDOW_IconifyGadget, TRUE,
                     ownScreen ? TAG_IGNORE : WINDOW_JumpScreensMenu, TRUE, WINDOW_GadgetHelp, TRUE,
                     WINDOW_IDCMPHook, &idcmpHook, WINDOW_IDCMPHookBits,
                     intuition::IDCMP_DISKINSERTED | intuition::IDCMP_DISKREMOVED | intuition::IDCMP_IDCMPUPDATE |
                         intuition::IDCMP_EXTENDEDMOUSE,
                     WINDOW_Layout, Objects[OID_ROOT], TAG_END);
}

}  // namespace

// Sizes are cut before positions, as the range allowed for a position depends on the final size.
// On a 1920 by 1080 screen with topEdge 20, a box of 2000 by 1100 at 100,50 becomes 1920 by 1060.
// Its Y is set to 20, X is clamped to the range 0 to 0, and Y stays 20 within 0 to 20. The inner
// std::max keeps the upper bound from dropping below 0, which std::clamp does not allow.
void FitWindowBoxToScreen(LONG screenWidth, LONG screenHeight, LONG topEdge) {
    if (Prefs->WindowWidth > screenWidth) Prefs->WindowWidth = screenWidth;
    if (Prefs->WindowHeight > screenHeight - topEdge) {
        Prefs->WindowHeight = screenHeight - topEdge;
        Prefs->WindowY = topEdge;
    }
    // A box saved from a maximised window (or on a larger screen) may reach
    // past an edge: it is moved back whole onto this screen.
    Prefs->WindowX = std::clamp(Prefs->WindowX, LONG(0), std::max(LONG(0), screenWidth - Prefs->WindowWidth));
    Prefs->WindowY = std::clamp(Prefs->WindowY, LONG(0), std::max(LONG(0), screenHeight - Prefs->WindowHeight));
}

BOOL CreateMainLayout() {
    // MakeBarsColumn and the status row recognise a bar that is off by its null slot, so no
    // pointer from an earlier build may be left when the bars are created.
    NullAllGadgets();
    if (Prefs->BookmarksBar && !CreateBookmarksBarGroup()) return FALSE;
    CreateHiddenChoosers();
    if (Prefs->Toolbar && !CreateToolbarGroup()) return FALSE;
    if (Prefs->UserButtonsBar && !CreateUserButtonsToolbarGroup()) return FALSE;
    if (!CreateNavConPreDetGroup()) return FALSE;
    if (Prefs->StatusBar && !CreateStatusBarGroup()) return FALSE;
    FitToActiveScreen();

    Objects[OID_TABS] = NewObject(ClickTabClass(), nullptr, GA_ID, OID_TABS, GA_RelVerify, TRUE, GA_Underscore, 0,
                                  CLICKTAB_Labels, tabslist, CLICKTAB_Current, FirstTabID, CLICKTAB_CloseImage,
                                  ImgObjects[IMG_TAB_CLOSE], TAG_END);
    Objects[OID_BARS] = MakeBarsColumn();
    Object* navigationBar = MakeNavigationBar();
    Objects[OID_PANEHOLDER] = NewObject(LayoutClass(), nullptr, LAYOUT_Orientation, LAYOUT_ORIENT_HORIZ,
                                        LAYOUT_AddChild, Objects[OID_PANEGROUP], TAG_END);
    // The row is made even when the status bar is off; it is then empty, and the root has the same
    // five children in either case.
    Objects[OID_STATUSROW] = NewObject(LayoutClass(), nullptr, LAYOUT_Orientation, LAYOUT_ORIENT_HORIZ,
                                       LAYOUT_InnerSpacing, 0, LAYOUT_LeftSpacing, 0, LAYOUT_RightSpacing, 0,
                                       LAYOUT_TopSpacing, 0, LAYOUT_BottomSpacing, 0,
                                       Objects[OID_STATUSBAR] ? LAYOUT_AddChild : TAG_IGNORE,
                                       Objects[OID_STATUSBAR], TAG_END);
    // Children must exist before the group that takes them, hence the order of the steps above.
    // Tabs, bars, navigation bar and status row have height weight 0, so the pane holder, the one
    // child without that tag, takes all the spare height.
    Objects[OID_ROOT] = NewObject(LayoutClass(), nullptr, LAYOUT_Orientation, LAYOUT_ORIENT_VERT,
                                  LAYOUT_InnerSpacing, 0, LAYOUT_LeftSpacing, 0, LAYOUT_RightSpacing, 0,
                                  LAYOUT_BottomSpacing, 0, LAYOUT_TopSpacing, 2,
                                  LAYOUT_AddChild, Objects[OID_TABS], CHILD_WeightedHeight, 0,
                                  LAYOUT_AddChild, Objects[OID_BARS], CHILD_WeightedHeight, 0,
                                  LAYOUT_AddChild, navigationBar, CHILD_WeightedHeight, 0,
                                  LAYOUT_AddChild, Objects[OID_PANEHOLDER],
                                  LAYOUT_AddChild, Objects[OID_STATUSROW], CHILD_WeightedHeight, 0, TAG_END);
    Objects[OID_WINDOW] = MakeWindowObject();
    return Objects[OID_WINDOW] != nullptr;
}
