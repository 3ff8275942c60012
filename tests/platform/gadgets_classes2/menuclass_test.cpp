// menuclass: trees built from one tag list, found and changed by id, shown on
// a window's menu bar and as a context menu; picks walked with MM_NEXTSELECT.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QTest>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "gui_env.h"
#include "platform/gadgets/menuclass.h"
#include "platform/intuition/gadgetclass.h"
#include "platform/intuition/window.h"
#include "platform/intuition/windowclass.h"

using namespace gadgets;
using namespace intuition;

namespace {

// An image class that counts its disposals.
int gImagesDisposed = 0;
// The count goes up before the message is passed on, and the superclass still does the real
// disposal. The counter is shared by all tests of the program, so a test that checks it sets it to
// 0 first.
IPTR CountingImage(Class* cl, Object* o, Msg msg) {
    if (msg->MethodID == OM_DISPOSE) ++gImagesDisposed;
    return DoSuperMethodA(cl, o, msg);
}

// The class is made on the first call and kept for the rest of the run, so images of different
// tests share one dispatcher.
Class* ImageCounter() {
    static Class* cl = [] {
        Class* c = MakeClass(nullptr, "imageclass", nullptr, 0, 0);
        SetDispatcher(c, &CountingImage);
        return c;
    }();
    return cl;
}

Object* NewImage() { return NewObject(ImageCounter(), nullptr, IA_Width, 16, IA_Height, 16, utility::TAG_END); }

// The result starts at 0xDEAD, so an attribute that GetAttr leaves unwritten cannot pass for the
// 0, FALSE or null that many checks expect.
IPTR Attr(Object* o, Tag t) {
    IPTR v = 0xDEAD;
    GetAttr(t, o, &v);
    return v;
}

Object* Find(Object* root, ULONG id) { return reinterpret_cast<Object*>(DoMethod(root, MM_FINDID, 0, id)); }

// Each id returned is handed back as the place to go on from, and 0 both starts and ends the walk.
// With 3 and 100 picked, the calls pass 0, 3 and 100 and get 3, 100 and 0. Walking also uses the
// picks up, so a second walk finds nothing until something is picked again.
std::vector<ULONG> Walk(Object* root) {
    std::vector<ULONG> ids;
    for (ULONG id = 0; (id = static_cast<ULONG>(DoMethod(root, MM_NEXTSELECT, 0, id))) != 0;) ids.push_back(id);
    return ids;
}

// Project (1): Load (3, "L", image), bar, Quit (7, "Alt+Q")
// View (89): View style (90) > List (91, mx), Details (92, mx, "D"), Tiles (93, mx); Toolbar (100, toggle)
// Select (21): Select by type (25) > System (900) > Deep (950)
// User (132): hidden
Object* BuildStrip(Object* image) {
    Object* root = NewObject(MenuClass(), nullptr, MA_Type, T_ROOT, utility::TAG_END);
    // Both start at 99 so that the check for MERR_OK below does not pass merely because nothing
    // was written.
    ULONG err = 99, errTag = 99;
    // In MA_MX, bit n stands for the nth item of the same submenu, and a set bit names an item to
    // unmark. Each item clears just its own bit: List is first and leaves out bit 0 (~1u), Details
    // bit 1 (~2u), Tiles bit 2 (~4u).
    const ULONG all = ~0u;
    // Order carries the structure: an NM_ tag starts an entry, and the MA_ tags after it describe
    // that entry. NM_SubMenu goes below the item just made, and each NM_EndSubMenu comes back up
    // one level, which is why two of them follow Deep. The temporary TagList lives until the call
    // returns, so data() stays valid for it.
    IPTR r = DoMethod(root, MM_NEWMENU, 0,
                      utility::TagList{{MNA_FreeImages, TRUE}, {MNA_UniqueIDs, TRUE}, {MNA_ErrorCode, &err},
                                       {MNA_ErrorTag, &errTag},
                                       {NM_Menu, "Project"}, {MA_ID, 1},
                                       {NM_Item, "Load preferences"}, {MA_ID, 3}, {MA_Key, "L"}, {MA_Image, image},
                                       {NM_Item, MA_BARLABEL},
                                       {NM_Item, "Quit all"}, {MA_ID, 7}, {MA_Key, "Alt+Q"},
                                       {NM_Menu, "View"}, {MA_ID, 89},
                                       {NM_Item, "View style"}, {MA_ID, 90}, {NM_SubMenu, 0},
                                       {NM_Item, "List"}, {MA_ID, 91}, {MA_MX, all & ~1u},
                                       {NM_Item, "Details"}, {MA_ID, 92}, {MA_MX, all & ~2u}, {MA_Key, "D"},
                                       {NM_Item, "Tiles"}, {MA_ID, 93}, {MA_MX, all & ~4u},
                                       {NM_EndSubMenu, 0},
                                       {NM_Item, "Toolbar"}, {MA_ID, 100}, {MA_Toggle, TRUE}, {MA_Selected, TRUE},
                                       {NM_Menu, "Select"}, {MA_ID, 21},
                                       {NM_Item, "Select by type"}, {MA_ID, 25}, {NM_SubMenu, 0},
                                       {NM_Item, "System"}, {MA_ID, 900}, {NM_SubMenu, 0},
                                       {NM_Item, "Deep"}, {MA_ID, 950}, {MA_Disabled, TRUE},
                                       {NM_EndSubMenu, 0}, {NM_EndSubMenu, 0},
                                       {NM_Menu, "User"}, {MA_ID, 132}, {MA_Hidden, TRUE}}
                          .data());
    EXPECT_NE(r, 0u);
    EXPECT_EQ(err, MERR_OK);
    return root;
}

// Looks entries up by id at several depths and checks label, parent and root, then the attributes
// given in the list, and last that deleting the menus frees the picture.
TEST(MenuTree, BuiltFromOneTagList) {
    gImagesDisposed = 0;
    Object* image = NewImage();
    Object* root = BuildStrip(image);
    struct {
        ULONG id;
        const char* label;
        ULONG parent;
    } cases[] = {{3, "Load preferences", 1}, {7, "Quit all", 1}, {91, "List", 90},
                 {93, "Tiles", 90},          {100, "Toolbar", 89}, {950, "Deep", 900}};
    for (const auto& c : cases) {
        Object* o = Find(root, c.id);
        ASSERT_NE(o, nullptr) << c.id;
        EXPECT_STREQ(reinterpret_cast<const char*>(Attr(o, MA_Label)), c.label);
        // The parent is compared by its id, so Deep (950) must hang below System (900) and not
        // directly below Select by type (25).
        EXPECT_EQ(Attr(reinterpret_cast<Object*>(Attr(o, MA_Parent)), MA_ID), c.parent);
        EXPECT_EQ(Attr(o, MA_Root), reinterpret_cast<IPTR>(root));
    }
    Object* load = Find(root, 3);
    EXPECT_STREQ(reinterpret_cast<const char*>(Attr(load, MA_Key)), "L");
    EXPECT_EQ(Attr(load, MA_Image), reinterpret_cast<IPTR>(image));
    EXPECT_EQ(Attr(Find(root, 92), MA_MX), ~0u & ~2u);
    EXPECT_EQ(Attr(Find(root, 100), MA_Selected), TRUE);
    EXPECT_EQ(Attr(Find(root, 950), MA_Disabled), TRUE);
    EXPECT_EQ(Attr(Find(root, 132), MA_Hidden), TRUE);
    EXPECT_EQ(Attr(Find(root, 132), MA_Type), T_MENU);
    EXPECT_EQ(Find(root, 4242), nullptr);
    // Releasing the tree releases its pictures.
    EXPECT_EQ(DoMethod(root, MM_DELETEMENU, 0), TRUE);
    // MM_DELETEMENU empties the tree but leaves the root object usable, so it can still be
    // searched here and needs its own DisposeObject.
    EXPECT_EQ(Find(root, 3), nullptr);
    // Checked before the root is disposed, so the one disposal counted comes from MM_DELETEMENU.
    EXPECT_EQ(gImagesDisposed, 1);
    DisposeObject(root);
}

// Each row is a short list that breaks one rule: an item before any menu, an attribute before any
// entry, an end with no submenu open, a submenu below a menu instead of an item, and id 1 used
// twice while MNA_UniqueIDs is set. The call must return 0 and report the tag at which it stopped.
TEST(MenuTree, BuildErrorsTellTheCodeAndTag) {
    struct {
        std::vector<utility::TagItem> tags;
        ULONG code;
        Tag tag;
    } cases[] = {
        {{{NM_Item, reinterpret_cast<IPTR>("orphan")}}, MERR_NOMENU, NM_Item},
        {{{MA_ID, 5}}, MERR_NOITEM, MA_ID},
        {{{NM_Menu, reinterpret_cast<IPTR>("M")}, {NM_EndSubMenu, 0}}, MERR_NESTING, NM_EndSubMenu},
        {{{NM_Menu, reinterpret_cast<IPTR>("M")}, {NM_SubMenu, 0}}, MERR_NOITEM, NM_SubMenu},
        {{{MNA_UniqueIDs, TRUE}, {NM_Menu, reinterpret_cast<IPTR>("M")}, {MA_ID, 1}, {NM_Item, reinterpret_cast<IPTR>("a")},
          {MA_ID, 1}},
         MERR_DUPLICATEID, MA_ID},
    };
    for (auto& c : cases) {
        Object* root = NewObject(MenuClass(), nullptr, MA_Type, T_ROOT, utility::TAG_END);
        ULONG code = 0, tag = 0;
        // The error tags go in front, ahead of the tag that fails. Their addresses belong to this
        // pass, which is why they are added here and not in the table.
        c.tags.insert(c.tags.begin(), {{MNA_ErrorCode, reinterpret_cast<IPTR>(&code)},
                                       {MNA_ErrorTag, reinterpret_cast<IPTR>(&tag)}});
        // These lists are plain vectors passed as raw tag arrays, so the end mark has to be added
        // by hand.
        c.tags.push_back({utility::TAG_END, 0});
        EXPECT_EQ(DoMethod(root, MM_NEWMENU, 0, c.tags.data()), 0u);
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(tag, c.tag);
        // Sent after a failed build as well, when the root may hold part of a tree, such as menu
        // "M" in the nesting case, or nothing.
        DoMethod(root, MM_DELETEMENU, 0);
        DisposeObject(root);
    }
    // Menus are built under a root only.
    Object* item = NewObject(MenuClass(), nullptr, MA_Type, T_ITEM, utility::TAG_END);
    ULONG code = 0;
    EXPECT_EQ(DoMethod(item, MM_NEWMENU, 0, utility::TagList{{MNA_ErrorCode, &code}}.data()), 0u);
    EXPECT_EQ(code, MERR_NOTROOT);
    DisposeObject(item);
}

TEST(MenuTree, ItemsAddedAndRemovedById) {
    gImagesDisposed = 0;
    Object* root = BuildStrip(nullptr);
    // As the dynamic lists do: a bar and an item appended under menu 89.
    Object* parent = Find(root, 89);
    // The bar has an id although it has no label, so it can be found and changed like any other
    // item.
    Object* bar = NewObject(MenuClass(), nullptr, MA_Type, T_ITEM, MA_Separator, TRUE, MA_ID, 74, utility::TAG_END);
    Object* item = NewObject(MenuClass(), nullptr, MA_Type, T_ITEM, MA_Label, "Work:", MA_ID, 500, MA_Image,
                             NewImage(), utility::TAG_END);
    // Once added, the child belongs to the tree: the bar is never disposed by itself here and goes
    // with the root at the end.
    SetAttrs(parent, MA_AddChild, bar, utility::TAG_END);
    SetAttrs(parent, MA_AddChild, item, utility::TAG_END);
    EXPECT_EQ(Find(root, 500), item);
    EXPECT_EQ(Attr(item, MA_FreeImage), TRUE);  // the tree owns pictures: this one too

    // Removing is done through the strip, then the item is disposed.
    for (int pass = 0; pass < 2; ++pass) {
        // The first pass removes and disposes the item. The second finds nothing and must do
        // nothing, so the picture is counted once. Removing comes before disposing so that the
        // tree keeps no pointer to a dead item.
        if (Object* o = Find(root, 500)) {
            SetAttrs(root, MA_RemoveChild, o, utility::TAG_END);
            DisposeObject(o);
        }
    }
    EXPECT_EQ(Find(root, 500), nullptr);
    // The strip was built without a picture, so the one counted is the removed item's own.
    EXPECT_EQ(gImagesDisposed, 1);
    EXPECT_EQ(Find(root, 74), bar);

    // A stranger is not removed by a tree that does not hold it.
    Object* other = NewObject(MenuClass(), nullptr, MA_Type, T_ITEM, MA_ID, 600, utility::TAG_END);
    // A result of 0 tells that nothing was removed. The item still belongs to the test, which
    // disposes it.
    EXPECT_EQ(SetAttrs(root, MA_RemoveChild, other, utility::TAG_END), 0u);
    DisposeObject(other);

    // The id changed in place is found under its new id.
    SetAttrs(Find(root, 74), MA_ID, 75, utility::TAG_END);
    EXPECT_EQ(Find(root, 75), bar);
    DisposeObject(root);  // the whole tree with it
}

TEST(MenuTree, StatesSetByIdAndReadBack) {
    Object* root = BuildStrip(nullptr);
    // Each id selects the item the following states apply to.
    SetAttrs(Find(root, 3), MA_Disabled, TRUE, utility::TAG_END);
    SetAttrs(Find(root, 91), MA_Selected, TRUE, utility::TAG_END);
    // The last argument is a mask, and only the states it names come back: item 3 is disabled but
    // not checked, so asking for both gives MS_DISABLED alone.
    EXPECT_EQ(DoMethod(root, MM_GETSTATE, 0, 3, MS_DISABLED | MS_CHECKED), MS_DISABLED);
    EXPECT_EQ(DoMethod(root, MM_GETSTATE, 0, 91, MS_CHECKED), MS_CHECKED);
    // The mask comes first and the new values after it: MS_HIDDEN with 0 clears that state and so
    // shows menu 132. An id that is not in the tree gives FALSE, as 4242 does below.
    EXPECT_EQ(DoMethod(root, MM_SETSTATE, 0, 132, MS_HIDDEN, 0), TRUE);
    EXPECT_EQ(Attr(Find(root, 132), MA_Hidden), FALSE);
    EXPECT_EQ(DoMethod(root, MM_SETSTATE, 0, 4242, MS_HIDDEN, 0), FALSE);
    DisposeObject(root);
}

// Opens a window with the strip on its menu bar and a hook that offers whatever menu the test has
// put in context. Tests act on the Qt side through ActionFor and read the results through Flush,
// Walk and Attr. The strip and the context menu belong to the fixture, not to the window.
struct MenuWindow : ::testing::Test {
    void SetUp() override {
        strip = BuildStrip(nullptr);
        // The hook function is static, so it gets back to the fixture through h_Data.
        hook.h_Entry = &ContextHook;
        hook.h_Data = this;
        winObj = NewObject(nullptr, "window.class", WA_Title, "Menus", WA_Width, 300, WA_Height, 200,
                           WINDOW_MenuStrip, strip, WINDOW_ContextMenuHook, &hook, utility::TAG_END);
        win = reinterpret_cast<Window*>(DoMethod(winObj, WM_OPEN));
        ASSERT_NE(win, nullptr);
        // Reads away what opening the window queued, so each test starts with no input waiting.
        Flush();
    }
    // The window goes first because it refers to the strip and, through its hook, to the context
    // menu.
    void TearDown() override {
        DisposeObject(winObj);
        DisposeObject(strip);
        if (context) DisposeObject(context);
    }
    // Only a message with State 0 is answered, with the menu and the context object the test has
    // set; a null menu means that none is to open. Calls with another State are counted but leave
    // the message alone.
    static IPTR ContextHook(utility::Hook* h, APTR, APTR message) {
        auto* self = static_cast<MenuWindow*>(h->h_Data);
        auto* m = static_cast<ContextMenuMsg*>(message);
        ++self->hookCalls;
        if (m->State == 0) {
            m->Menu = self->context;
            m->Context = self->contextObject;
        }
        return 0;
    }
    // Runs the pending events first, so that picks made in Qt reach the window's input, then reads
    // that input to its end. Only menu picks are returned; other input is dropped, so do not call
    // this where a test still needs to see a key.
    std::vector<std::pair<ULONG, UWORD>> Flush() {
        DrainEvents();
        std::vector<std::pair<ULONG, UWORD>> out;
        UWORD code = 0;
        for (ULONG r; (r = static_cast<ULONG>(DoMethod(winObj, WM_HANDLEINPUT, &code))) != WMHI_LASTMSG;) {
            if ((r & WMHI_CLASSMASK) == WMHI_MENUPICK) out.emplace_back(r, code);
        }
        return out;
    }
    QMenuBar* Bar() { return WindowWidget(win)->findChild<QMenuBar*>(); }
    // Searches depth first. An action with a submenu is only entered, never matched itself, so
    // ActionFor(90) gives null while ActionFor(92) finds Details below it. The other actions carry
    // the address of their menu object as data, and those without data are skipped before the
    // cast.
    QAction* ActionFor(QMenu* m, ULONG id) {
        for (QAction* a : m->actions()) {
            if (a->menu()) {
                if (QAction* x = ActionFor(a->menu(), id)) return x;
            } else if (a->data().isValid() && Attr(reinterpret_cast<Object*>(a->data().value<quintptr>()), MA_ID) == id) {
                return a;
            }
        }
        return nullptr;
    }
    // Finds an action on the bar as it is now. Call it again after a change to the strip instead
    // of keeping the pointer, since the menus may have been made anew.
    QAction* ActionFor(ULONG id) {
        for (QAction* a : Bar()->actions()) {
            if (QAction* x = ActionFor(a->menu(), id)) return x;
        }
        return nullptr;
    }
    QStringList Titles() {
        QStringList t;
        for (QAction* a : Bar()->actions()) t << a->text();
        return t;
    }
    Object* strip = nullptr;
    // Set by a test before it sends a context menu event, and disposed in TearDown when not null.
    Object* context = nullptr;
    APTR contextObject = nullptr;  // what the hook names as the context
    utility::Hook hook;
    int hookCalls = 0;
    Object* winObj = nullptr;
    Window* win = nullptr;
};

TEST_F(MenuWindow, StripIsShownAndFollowsChanges) {
    ASSERT_NE(Bar(), nullptr);
    EXPECT_EQ(Titles(), (QStringList{"Project", "View", "Select"}));  // User is hidden
    QAction* quit = ActionFor(7);
    ASSERT_NE(quit, nullptr);
    // Qt shows the text after a tab in the shortcut column, so a key such as "Alt+Q" appears there
    // as written.
    EXPECT_TRUE(quit->text().endsWith("\tAlt+Q"));
    // Project: Load, a bar, Quit all.
    QList<QAction*> project = Bar()->actions()[0]->menu()->actions();
    ASSERT_EQ(project.size(), 3);
    EXPECT_TRUE(project[1]->isSeparator());
    // A single letter in MA_Key becomes a shortcut with Meta, which plays the Amiga key here.
    EXPECT_EQ(ActionFor(3)->shortcut(), QKeySequence(QKeyCombination(Qt::MetaModifier, Qt::Key_L)));
    EXPECT_FALSE(ActionFor(950)->isEnabled());
    EXPECT_TRUE(ActionFor(100)->isChecked());

    SetAttrs(Find(strip, 132), MA_Hidden, FALSE, utility::TAG_END);
    SetAttrs(Find(strip, 3), MA_Disabled, TRUE, utility::TAG_END);
    // The changes are made on the menu objects; the bar is compared only after the events have
    // run.
    DrainEvents();
    EXPECT_EQ(Titles(), (QStringList{"Project", "View", "Select", "User"}));
    EXPECT_FALSE(ActionFor(3)->isEnabled());
    EXPECT_TRUE(Flush().empty());  // program changes queue nothing
}

// Pictures show at their own size, 24 pixels as well as the style's 16,
// once their menu is shown (they are drawn into it when it first opens).
TEST(MenuPictures, DrawnAtTheirOwnSize) {
    for (WORD side : {16, 24}) {
        // The tree takes the picture over through MNA_FreeImages, so the test disposes only the
        // window and the root.
        Object* picture = NewObject(ImageCounter(), nullptr, IA_Width, side, IA_Height, side, utility::TAG_END);
        Object* root = NewObject(MenuClass(), nullptr, MA_Type, T_ROOT, utility::TAG_END);
        DoMethod(root, MM_NEWMENU, 0,
                 utility::TagList{{MNA_FreeImages, TRUE}, {NM_Menu, "Project"}, {MA_ID, 1}, {NM_Item, "Open"},
                                  {MA_ID, 2}, {MA_Image, picture}, {NM_Item, "Close"}, {MA_ID, 3}}
                     .data());
        Object* winObj = NewObject(nullptr, "window.class", WA_Title, "Pictures", WA_Width, 300, WA_Height, 200,
                                   WINDOW_MenuStrip, root, utility::TAG_END);
        auto* win = reinterpret_cast<Window*>(DoMethod(winObj, WM_OPEN));
        ASSERT_NE(win, nullptr);
        DrainEvents();
        auto* bar = WindowWidget(win)->findChild<QMenuBar*>();
        ASSERT_NE(bar, nullptr);
        QMenu* menu = bar->actions()[0]->menu();
        menu->popup(QPoint(0, 0));
        DrainEvents();
        EXPECT_FALSE(menu->actions()[0]->icon().isNull());
        EXPECT_TRUE(menu->actions()[1]->icon().isNull());
        // The size is asked of the menu's own style with the menu as the widget, so the answer is
        // for this menu: 24 in the second pass, not the usual 16.
        EXPECT_EQ(menu->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, menu), side);
        EXPECT_GE(menu->actionGeometry(menu->actions()[0]).height(), side);
        menu->hide();
        DisposeObject(winObj);
        DisposeObject(root);
    }
}

TEST_F(MenuWindow, PickQueuesAndTheWalkHandsOutTheIds) {
    ActionFor(7)->trigger();
    auto picks = Flush();
    ASSERT_EQ(picks.size(), 1u);
    EXPECT_EQ(picks[0].first & WMHI_CLASSMASK, WMHI_MENUPICK);
    EXPECT_EQ(Attr(winObj, WINDOW_MenuType), 0u);
    EXPECT_EQ(Walk(strip), (std::vector<ULONG>{7}));
    EXPECT_TRUE(Walk(strip).empty());  // handed out once

    // Two picks of one session come out in menu order.
    ActionFor(100)->trigger();
    // Picked in the reverse of menu order, 100 before 3, so the walk below shows that the order of
    // the tree decides and not that of the picks.
    ActionFor(3)->trigger();
    Flush();
    EXPECT_EQ(Walk(strip), (std::vector<ULONG>{3, 100}));
    // Toolbar was built with MA_Selected TRUE, so a single pick turns it off.
    EXPECT_EQ(Attr(Find(strip, 100), MA_Selected), FALSE);  // the toggle switched
}

TEST_F(MenuWindow, MutualExclusionMovesTheMark) {
    SetAttrs(Find(strip, 91), MA_Selected, TRUE, utility::TAG_END);
    DrainEvents();
    // The mask of Tiles is ~4u, with bits 0 and 1 set, so the pick unmarks List and Details and
    // leaves bit 2, its own, alone.
    ActionFor(93)->trigger();
    Flush();
    EXPECT_EQ(Attr(Find(strip, 91), MA_Selected), FALSE);
    EXPECT_EQ(Attr(Find(strip, 92), MA_Selected), FALSE);
    EXPECT_EQ(Attr(Find(strip, 93), MA_Selected), TRUE);
    EXPECT_EQ(Attr(Find(strip, 100), MA_Selected), TRUE);  // not in the group
    DrainEvents();
    EXPECT_TRUE(ActionFor(93)->isChecked());
    EXPECT_FALSE(ActionFor(91)->isChecked());
}

TEST_F(MenuWindow, ContextMenuComesFromTheHook) {
    context = NewObject(MenuClass(), nullptr, MA_Type, T_ROOT, utility::TAG_END);
    ASSERT_NE(DoMethod(context, MM_NEWMENU, 0,
                       utility::TagList{{NM_Menu, "Drawer"}, {MA_ID, 1}, {NM_Item, "Open"}, {MA_ID, 2},
                                        {NM_Item, "Copy"}, {MA_ID, 3}}
                           .data()),
              0u);
    QWidget* top = WindowWidget(win);
    QContextMenuEvent ev(QContextMenuEvent::Mouse, QPoint(20, 40), top->mapToGlobal(QPoint(20, 40)));
    // sendEvent delivers at once, so the hook has run and the pop-up is open when the next lines
    // look.
    QCoreApplication::sendEvent(top, &ev);
    EXPECT_EQ(hookCalls, 1);
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(popup, nullptr);
    QAction* copy = ActionFor(popup, 3);
    ASSERT_NE(copy, nullptr);
    copy->trigger();
    // Triggering an action from code does not close the pop-up, so it is closed by hand.
    popup->close();
    auto picks = Flush();
    ASSERT_EQ(picks.size(), 1u);
    EXPECT_EQ(Attr(winObj, WINDOW_MenuType), 1u);
    EXPECT_EQ(Attr(winObj, WINDOW_MenuAddress), reinterpret_cast<IPTR>(context));
    // A pick is kept in the tree it was made in, so the context menu hands it out and the strip
    // has nothing.
    EXPECT_EQ(Walk(context), (std::vector<ULONG>{3}));
    EXPECT_TRUE(Walk(strip).empty());

    // A hook that chooses no menu opens none.
    Object* keep = context;
    // The hook reads this member, so clearing it makes the hook choose no menu. The pointer is put
    // back afterwards for TearDown to dispose.
    context = nullptr;
    QCoreApplication::sendEvent(top, &ev);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    context = keep;
}

TEST_F(MenuWindow, EachPickReportsTheContextOfItsOwnPopup) {
    context = NewObject(MenuClass(), nullptr, MA_Type, T_ROOT, utility::TAG_END);
    ASSERT_NE(DoMethod(context, MM_NEWMENU, 0,
                       utility::TagList{{NM_Menu, "Drawer"}, {MA_ID, 1}, {NM_Item, "Open"}, {MA_ID, 2},
                                        {NM_Item, "Copy"}, {MA_ID, 3}}
                           .data()),
              0u);
    QWidget* top = WindowWidget(win);
    QContextMenuEvent ev(QContextMenuEvent::Mouse, QPoint(20, 40), top->mapToGlobal(QPoint(20, 40)));
    // Only the addresses matter: two different objects for the hook to name as context.
    int list = 0, other = 0;
    // Opens a pop-up for the given context and picks from it without reading any input, so several
    // picks can wait in the queue together.
    auto popAndPick = [&](APTR ctx, ULONG id) {
        contextObject = ctx;
        QCoreApplication::sendEvent(top, &ev);
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(popup, nullptr);
        ActionFor(popup, id)->trigger();
        popup->close();
    };
    // Stops right after the first pick, while the window's attributes still describe that one.
    // Flush would read on to the last pick and lose the context of those before it.
    auto nextPick = [&] {
        UWORD code = 0;
        for (ULONG r; (r = static_cast<ULONG>(DoMethod(winObj, WM_HANDLEINPUT, &code))) != WMHI_LASTMSG;) {
            if ((r & WMHI_CLASSMASK) == WMHI_MENUPICK) return true;
        }
        return false;
    };

    // Two pop-ups before the loop reads: each pick keeps its own context.
    popAndPick(&list, 3);
    popAndPick(&other, 2);
    DrainEvents();
    ASSERT_TRUE(nextPick());
    EXPECT_EQ(Attr(winObj, WINDOW_MenuAddress), reinterpret_cast<IPTR>(context));
    EXPECT_EQ(Attr(winObj, WINDOW_MenuContext), reinterpret_cast<IPTR>(&list));
    ASSERT_TRUE(nextPick());
    EXPECT_EQ(Attr(winObj, WINDOW_MenuContext), reinterpret_cast<IPTR>(&other));
    // Uses up the picks of both pop-ups, so none is left in the tree for the steps below.
    Walk(context);

    // A hook that names no context (search results, archives) reports none.
    popAndPick(nullptr, 3);
    DrainEvents();
    ASSERT_TRUE(nextPick());
    EXPECT_EQ(Attr(winObj, WINDOW_MenuType), 1u);
    EXPECT_EQ(Attr(winObj, WINDOW_MenuContext), 0u);

    // A pick of the menu strip after a pop-up has no context.
    popAndPick(&list, 3);
    // Queued behind the pop-up's pick and not yet read, so the two reads below must give &list
    // first and then no context.
    ActionFor(7)->trigger();
    DrainEvents();
    ASSERT_TRUE(nextPick());
    EXPECT_EQ(Attr(winObj, WINDOW_MenuContext), reinterpret_cast<IPTR>(&list));
    ASSERT_TRUE(nextPick());
    EXPECT_EQ(Attr(winObj, WINDOW_MenuType), 0u);
    EXPECT_EQ(Attr(winObj, WINDOW_MenuContext), 0u);
}

}  // namespace

namespace {

TEST_F(MenuWindow, StatesSetFromAChildProcessReachTheMenus) {
    // As the menu-state child process does: find by id, then set.
    std::thread child([this] {
        for (ULONG id : {3u, 7u}) SetAttrs(Find(strip, id), MA_Disabled, TRUE, utility::TAG_END);
    });
    // The child has finished with the strip before this thread runs its events and reads the
    // menus.
    child.join();
    DrainEvents();
    // A second round takes care of events that were only queued during the first.
    DrainEvents();
    EXPECT_EQ(Attr(Find(strip, 3), MA_Disabled), TRUE);
    EXPECT_FALSE(ActionFor(3)->isEnabled());
    EXPECT_FALSE(ActionFor(7)->isEnabled());
    EXPECT_TRUE(Flush().empty());
}

}  // namespace

namespace {

// A disabled menu or submenu parent makes the items below it unreachable,
// their Amiga keys too, whatever the items' own states.
TEST_F(MenuWindow, KeysOfItemsBelowADisabledParentPickNothing) {
    QWidget* top = WindowWidget(win)->window();
    top->activateWindow();
    // Qt delivers window shortcuts only in the active window, so the key presses below mean
    // nothing before this holds.
    ASSERT_TRUE(QTest::qWaitForWindowActive(top));
    // Presses the key of Details (92) and returns what it picked. Flush and Walk leave neither
    // input nor picks behind, so each call stands alone.
    auto pressed = [&] {
        QTest::keyClick(top, Qt::Key_D, Qt::MetaModifier);
        Flush();
        return Walk(strip);
    };
    // Shows that the key works while everything is enabled; without this, the empty results below
    // would prove little.
    EXPECT_EQ(pressed(), (std::vector<ULONG>{92}));
    // 90 is the direct parent of Details and 89 the menu above that. Each is enabled again before
    // the next, so they are tested one at a time.
    for (ULONG parent : {90u, 89u}) {
        SetAttrs(Find(strip, parent), MA_Disabled, TRUE, utility::TAG_END);
        DrainEvents();
        EXPECT_TRUE(ActionFor(92)->isEnabled()) << "the item keeps its own state";
        EXPECT_TRUE(pressed().empty()) << parent;
        SetAttrs(Find(strip, parent), MA_Disabled, FALSE, utility::TAG_END);
        DrainEvents();
        EXPECT_EQ(pressed(), (std::vector<ULONG>{92})) << parent;
    }
}

}  // namespace

namespace {

// An Amiga key typed while the window keeps its keys (a drawer being read)
// picks its item once they are given, not before; an item under a disabled
// menu stays out of reach.
TEST_F(MenuWindow, AnAmigaKeyKeptWhileTheWindowWorksPicksItsItemAfter) {
    QWidget* top = WindowWidget(win)->window();
    top->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(top));
    // The items the key picked once given; none when it came as a plain key.
    auto keptThenGiven = [&] {
        SetAttrs(winObj, WINDOW_KeepKeys, TRUE, utility::TAG_END);
        QTest::keyClick(top, Qt::Key_D, Qt::MetaModifier);
        EXPECT_TRUE(Flush().empty()) << "picked while kept";
        SetAttrs(winObj, WINDOW_KeepKeys, FALSE, utility::TAG_END);
        std::vector<ULONG> picked;
        bool given = false;
        // The key may take several rounds to arrive. The deadline turns a lost key into a failed
        // check instead of an endless loop.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!given && std::chrono::steady_clock::now() < deadline) {
            DrainEvents();
            UWORD code = 0;
            // given is tested before the next read, so reading stops at the key itself.
            for (ULONG r; !given && (r = static_cast<ULONG>(DoMethod(winObj, WM_HANDLEINPUT, &code))) != WMHI_LASTMSG;) {
                if ((r & WMHI_CLASSMASK) == WMHI_MENUPICK) picked = Walk(strip);
                given = (r & WMHI_CLASSMASK) == WMHI_MENUPICK || r == (WMHI_RAWKEY | 0x22);
            }
        }
        EXPECT_TRUE(given) << "the key was never given";
        // Repeated because the release may come some rounds later, and it must not be left as
        // input for the next call.
        for (int i = 0; i < 10; ++i) Flush();  // its release
        return picked;
    };
    EXPECT_EQ(keptThenGiven(), (std::vector<ULONG>{92}));
    SetAttrs(Find(strip, 90), MA_Disabled, TRUE, utility::TAG_END);
    DrainEvents();
    EXPECT_TRUE(keptThenGiven().empty());
}

}  // namespace

namespace {

// The program changes its strip while the user has one of its menus open
// (a bookmark added by a script, an item's state set): the open menu keeps
// taking the keys, Left and Right still walk to the neighbouring menus, and
// the change is shown once the menus are closed, in menus made anew.
TEST_F(MenuWindow, AnOpenMenuKeepsItsKeysWhileTheStripChanges) {
    QWidget* top = WindowWidget(win)->window();
    top->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(top));
    QMenuBar* bar = Bar();
    // Counts only menus that are direct children of the bar, which leaves out submenus held by
    // other menus. A replaced menu that was not deleted would raise the number above 3.
    const auto menusOfBar = [&] { return bar->findChildren<QMenu*>(Qt::FindDirectChildrenOnly).size(); };
    const auto openTitle = [] {
        auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        return open ? open->title().toStdString() : std::string("(none)");
    };
    bar->setActiveAction(bar->actions()[0]);
    DrainEvents();
    ASSERT_EQ(openTitle(), "Project");
    SetAttrs(Find(strip, 3), MA_Disabled, TRUE, utility::TAG_END);
    DrainEvents();
    EXPECT_TRUE(ActionFor(3)->isEnabled()) << "the open menu is left as it is";
    // User (132) is hidden, so Select is the last menu that Left can wrap to.
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Left);
    DrainEvents();
    EXPECT_EQ(openTitle(), "Select") << "Left from the first menu wraps to the last";
    // A second change, made while another menu is open, so the walk on to View starts from a strip
    // with two changes waiting.
    SetAttrs(Find(strip, 7), MA_Disabled, TRUE, utility::TAG_END);
    DrainEvents();
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Left);
    DrainEvents();
    EXPECT_EQ(openTitle(), "View");
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    DrainEvents();
    // One Escape may not close everything, so a second is sent only if a pop-up is still open.
    if (QApplication::activePopupWidget()) QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    DrainEvents();
    ASSERT_EQ(openTitle(), "(none)");
    EXPECT_FALSE(ActionFor(3)->isEnabled()) << "both changes are shown once the menus are closed";
    EXPECT_FALSE(ActionFor(7)->isEnabled());
    EXPECT_EQ(menusOfBar(), 3) << "the menus taken off the bar are gone";
}

}  // namespace
