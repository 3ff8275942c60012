// One window holding a gadget of every class, a menu strip and a gadget of a
// program's own class, laid out as a file manager would, saved as
// build*/screenshots/all_classes.png for a person to look at.
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <gtest/gtest.h>
#include <vector>

#include "platform/gadgets/listbrowser.h"
#include "platform/gadgets/menuclass.h"
#include "platform/graphics/bitmap_internal.h"
#include "platform/graphics/rastport.h"
#include "platform/intuition/screen.h"
#include "tests/platform/gadgets_classes1/shot_common.h"

using namespace shot;

namespace {

// A picture of the desktop's icon theme as a bitmap image (a plain square
// where the theme is missing, so the window is still complete). The bitmap is
// the program's: kept in `bitmaps` to be freed after the image.
Object* Picture(const char* themeName, int size, QColor fallback, std::vector<graphics::BitMap*>& bitmaps) {
    // Size and name make up the path, so 16 and "places/folder" lead to 16x16/places/folder.png in
    // the theme. A file that is missing or cannot be read leaves a null image.
    QImage pic(QString("/usr/share/icons/Tango/%1x%1/%2.png").arg(size).arg(themeName));
    if (pic.isNull()) {
        pic = QImage(size, size, QImage::Format_ARGB32);
        pic.fill(fallback);
    }
    // Converts whatever format the file had, so that the 32-bit bitmap gets its pixels with alpha.
    graphics::BitMap* bm = graphics::NewBitMapFromImage(pic.convertToFormat(QImage::Format_ARGB32), 32);
    bitmaps.push_back(bm);
    return NewObject(BitMapClass(), nullptr, BITMAP_BitMap, bm, BITMAP_Width, pic.width(), BITMAP_Height,
                     pic.height(), BITMAP_HasAlpha, TRUE, TAG_END);
}

// A gadget class of the program's own, drawn by the generic host widget: a
// framed usage bar with its percentage.
constexpr Tag USAGE_Percent = utility::TAG_USER + 0x7100;
// The data this class adds to an object. MakeClass is told its size, and INST_DATA finds it within
// a given object.
struct UsageData {
    LONG percent;
};

// Handles creation, size and drawing, and leaves the rest to the superclass. USAGE_Percent is read
// at OM_NEW alone, so a later SetAttrs does not change the bar.
IPTR UsageDispatcher(Class* cl, Object* o, Msg msg) {
    switch (msg->MethodID) {
    case OM_NEW: {
        // The superclass has to make the object first: during OM_NEW, o is not yet an object, and
        // INST_DATA needs the one returned here.
        auto* obj = reinterpret_cast<Object*>(DoSuperMethodA(cl, o, msg));
        if (obj) {
            auto* d = static_cast<UsageData*>(INST_DATA(cl, obj));
            // Without the tag the bar starts at 0 percent.
            d->percent = static_cast<LONG>(
                utility::GetTagData(USAGE_Percent, 0, reinterpret_cast<opSet*>(msg)->ops_AttrList));
        }
        return reinterpret_cast<IPTR>(obj);
    }
    case GM_DOMAIN: {
        auto* m = reinterpret_cast<gpDomain*>(msg);
        // The minimum is 80 by 20; any other question, such as the nominal size, is answered with
        // 160 by 20.
        m->gpd_Domain = m->gpd_Which == GDOMAIN_MINIMUM ? IBox{0, 0, 80, 20} : IBox{0, 0, 160, 20};
        return TRUE;
    }
    case GM_RENDER: {
        auto* m = reinterpret_cast<gpRender*>(msg);
        auto* g = reinterpret_cast<Gadget*>(o);
        // Colours come from the screen's pens, so the bar follows the look of the other gadgets.
        const UWORD* pens = m->gpr_GInfo->gi_DrInfo->dri_Pens;
        graphics::RastPort* rp = m->gpr_RPort;
        // The right and bottom edges are inclusive, hence the - 1: a left edge of 10 and a width
        // of 100 end at 109.
        LONG x0 = g->LeftEdge, y0 = g->TopEdge, x1 = x0 + g->Width - 1, y1 = y0 + g->Height - 1;
        // Multiplies before dividing, as whole numbers would otherwise drop to 0. With a width of
        // 102 and 71 percent the fill ends at x0 + 1 + 100 * 71 / 100 = x0 + 72. At 100 percent it
        // reaches x1, which the frame drawn later covers. Percent has to lie between 0 and 100 for
        // the fill to stay inside.
        LONG fill = x0 + 1 + (g->Width - 2) * static_cast<UsageData*>(INST_DATA(cl, o))->percent / 100;
        // Clears the inside first, so that nothing from an earlier drawing is left beside the fill
        // or behind the text.
        graphics::SetAPen(rp, pens[BACKGROUNDPEN]);
        graphics::RectFill(rp, x0 + 1, y0 + 1, x1 - 1, y1 - 1);
        graphics::SetAPen(rp, pens[FILLPEN]);
        graphics::RectFill(rp, x0 + 1, y0 + 1, fill, y1 - 1);
        graphics::SetAPen(rp, pens[SHADOWPEN]);
        // One pen path goes from the bottom left up and then right in the shadow colour. The shine
        // colour carries on from the top right, so the order of the calls matters.
        graphics::Move(rp, x0, y1);
        graphics::Draw(rp, x0, y0);
        graphics::Draw(rp, x1, y0);
        graphics::SetAPen(rp, pens[SHINEPEN]);
        graphics::Draw(rp, x1, y1);
        // Stops one pixel short of x0, which leaves the bottom left corner in the shadow colour.
        graphics::Draw(rp, x0 + 1, y1);
        char text[32];
        // The cast makes the argument fit %ld whatever type LONG is.
        std::snprintf(text, sizeof(text), "%ld%% used", static_cast<long>(static_cast<UsageData*>(INST_DATA(cl, o))->percent));
        auto len = static_cast<ULONG>(std::char_traits<char>::length(text));
        graphics::SetAPen(rp, pens[TEXTPEN]);
        // JAM1 draws just the pixels of the letters, so the bar stays visible behind them.
        graphics::SetDrMd(rp, graphics::JAM1);
        LONG tx = x0 + (g->Width - graphics::TextLength(rp, text, len)) / 2;
        // Text is placed by its baseline and not its top. With a height of 20, a font height of 8
        // and a baseline of 6, this gives y0 + 6 + 6.
        LONG ty = y0 + (g->Height - rp->TxHeight) / 2 + rp->TxBaseline;
        graphics::Move(rp, tx, ty);
        graphics::Text(rp, text, len);
        return 0;
    }
    default:
        return DoSuperMethodA(cl, o, msg);
    }
}

// Builds the whole strip from one tag list and hands it to the caller, who disposes of it after
// the window that shows it.
Object* MenuStrip() {
    Object* root = NewObject(MenuClass(), nullptr, MA_Type, T_ROOT, TAG_END);
    // MA_MX has one bit for each item of the menu, marking those that it switches off. List is
    // item 0 and leaves out bit 0, Details is item 1 and leaves out bit 1, so choosing either
    // clears the other.
    const ULONG all = ~0u;
    // An NM_ tag begins an entry and the MA_ tags after it describe that entry, so their order is
    // fixed. The temporary list lasts until the end of this statement, which covers the call.
    DoMethod(root, MM_NEWMENU, 0,
             utility::TagList{{NM_Menu, "Project"}, {MA_ID, 1},
                              {NM_Item, "New window"}, {MA_ID, 2}, {MA_Key, "N"},
                              {NM_Item, MA_BARLABEL},
                              {NM_Item, "Quit"}, {MA_ID, 3}, {MA_Key, "Q"},
                              {NM_Menu, "View"}, {MA_ID, 10},
                              {NM_Item, "List"}, {MA_ID, 11}, {MA_MX, all & ~1u},
                              {NM_Item, "Details"}, {MA_ID, 12}, {MA_MX, all & ~2u}, {MA_Selected, TRUE},
                              {NM_Menu, "Settings"}, {MA_ID, 20},
                              {NM_Item, "Show hidden files"}, {MA_ID, 21}, {MA_Toggle, TRUE}}
                 .data());
    return root;
}

// One line of the file list. generation is the depth in the tree, counted from 1, and drawer
// selects the picture for the line.
struct Row {
    UWORD generation;
    ULONG flags;
    const char* name;
    const char* size;
    const char* date;
    bool drawer;
};

TEST(Screenshot, AllClassesInOneWindow) {
    static char name[] = "shot_all_classes";
    App app(name);

    // A null name makes the class private, so objects are made from the pointer. The size reserves
    // room for UsageData in each object.
    Class* usage = MakeClass(nullptr, "gadgetclass", nullptr, sizeof(UsageData), 0);
    ASSERT_NE(usage, nullptr);
    // Has to come before the first object of the class, whose OM_NEW already goes through the
    // dispatcher.
    SetDispatcher(usage, &UsageDispatcher);

    std::vector<Object*> pictures;
    std::vector<graphics::BitMap*> bitmaps;
    // Notes each image for disposal at the end, while Picture notes its bitmap. It is meant for
    // images shown in lists and bars.
    auto picture = [&](const char* themeName, int size, QColor fallback) {
        pictures.push_back(Picture(themeName, size, fallback, bitmaps));
        return pictures.back();
    };
    // These are shared: one folder and one file image serve all rows of the list.
    Object* drawer = picture("places/folder", 16, Qt::darkYellow);
    Object* file = picture("mimetypes/text-x-generic", 16, Qt::lightGray);
    Object* disk = picture("devices/drive-harddisk", 16, Qt::gray);

    Object* check = NewObject(GlyphClass(), nullptr, GLYPH_Glyph, GLYPH_CHECKMARK, IA_Width, 12, IA_Height, 12, TAG_END);
    Lists lists(check);
    auto& [tabs, choices, radios, speed] = lists;
    exec::List rows;
    exec::NewList(&rows);
    exec::AddTail(&tabs, AllocClickTabNode(TNA_Text, "Work:", TNA_Number, 0, TNA_Image, disk, TAG_END));
    exec::AddTail(&tabs, AllocClickTabNode(TNA_Text, "RAM Disk:", TNA_Number, 1, TAG_END));
    struct {
        const char* text;
        const char* icon;
    } bar[] = {{"Back", "actions/go-previous"}, {"Parent", "actions/go-up"}, {"Reload", "actions/view-refresh"},
               {"Home", "places/user-home"}};
    UWORD number = 0;
    // number gives the buttons 0 to 3 in the order of the table.
    for (const auto& b : bar) {
        exec::AddTail(&speed, AllocSpeedButtonNode(number++, SBNA_Text, b.text, SBNA_Image,
                                                   picture(b.icon, 22, Qt::darkCyan), TAG_END));
    }

    // The tree follows from order and depth: a row belongs to the nearest row above it with a
    // smaller generation. Projects and Orvane stand open. Archive has children but no
    // LBFLG_SHOWCHILDREN, so its old.lha is marked hidden to match the closed state.
    const Row table[] = {
        {1, LBFLG_HASCHILDREN | LBFLG_SHOWCHILDREN, "Projects", "", "12-Mar-25", true},
        {2, LBFLG_HASCHILDREN | LBFLG_SHOWCHILDREN, "Orvane", "", "02-Apr-25", true},
        {3, 0, "main.cpp", "14,208", "02-Apr-25", false},
        {3, 0, "ReadMe", "2,311", "28-Mar-25", false},
        {2, LBFLG_HASCHILDREN, "Archive", "", "01-Jan-25", true},
        {3, LBFLG_HIDDEN, "old.lha", "88,120", "01-Jan-25", false},
        {1, 0, "Startup-Sequence", "1,024", "11-Feb-25", false},
        {1, 0, "notes.txt", "512", "09-Feb-25", false},
    };
    for (const Row& r : table) {
        // LBNA_Column selects the column for the LBNCA_ tags after it, so these groups must stay
        // together.
        exec::AddTail(&rows, AllocListBrowserNode(3, LBNA_Generation, r.generation, LBNA_Flags, r.flags, LBNA_Column, 0,
                                                  LBNCA_Image, r.drawer ? drawer : file, LBNCA_Text, r.name,
                                                  LBNA_Column, 1, LBNCA_Text, r.size, LBNCA_HorizJustify, LCJ_RIGHT,
                                                  LBNA_Column, 2, LBNCA_Text, r.date, TAG_END));
    }
    // Works the same way: LBCIA_Column opens a column's group of tags. The weights 60, 20 and 20
    // give the name three fifths of the width.
    ColumnInfo* columns = AllocLBColumnInfo(3, LBCIA_Column, 0, LBCIA_Title, "Name", LBCIA_Weight, 60, LBCIA_Sortable,
                                            TRUE, LBCIA_SortArrow, TRUE, LBCIA_Column, 1, LBCIA_Title, "Size",
                                            LBCIA_Weight, 20, LBCIA_Column, 2, LBCIA_Title, "Date", LBCIA_Weight, 20,
                                            TAG_END);

    Object* arrow = NewObject(GlyphClass(), nullptr, GLYPH_Glyph, GLYPH_RIGHTARROW, IA_Width, 14, IA_Height, 14, TAG_END);
    Object* info = InfoLabel(arrow);

    // The list works on columns and rows without taking them over, so both are kept until the
    // window is gone.
    Object* list = NewObject(ListBrowserClass(), nullptr, GA_ID, 20, GA_RelVerify, TRUE, LISTBROWSER_ColumnInfo, columns,
                             LISTBROWSER_ColumnTitles, TRUE, LISTBROWSER_Hierarchical, TRUE, LISTBROWSER_Labels, &rows,
                             LISTBROWSER_Selected, 2, LISTBROWSER_ShowSelected, TRUE, TAG_END);

    // Fields takes further layout tags after its text, which puts the program's own gadget among
    // the shared ones. It shows 71 percent.
    Object* fields = Fields(&choices, "Copied", LAYOUT_AddChild,
                            NewObject(usage, nullptr, GA_ID, 15, USAGE_Percent, 71, TAG_END), CHILD_Label,
                            Label("Disk"));

    Object* options = NewObject(LayoutClass(), nullptr, LAYOUT_Orientation, LAYOUT_ORIENT_VERT, LAYOUT_BevelStyle,
        BVS_GROUP, LAYOUT_Label, "Options", LAYOUT_SpaceOuter, TRUE,
        LAYOUT_AddChild, NewObject(CheckBoxClass(), nullptr, GA_ID, 6, GA_Text, "Show _hidden files", GA_Selected, TRUE, TAG_END),
        LAYOUT_AddChild, NewObject(RadioButtonClass(), nullptr, GA_ID, 7, RADIOBUTTON_Labels, &radios, TAG_END),
        LAYOUT_AddImage, NewObject(BevelClass(), nullptr, BEVEL_Style, BVS_SBAR_VERT, IA_Width, 100, IA_Height, 2, TAG_END),
        CHILD_WeightedHeight, 0,
        LAYOUT_AddImage, info,
        LAYOUT_AddChild, NewObject(SpaceClass(), nullptr, SPACE_MinHeight, 4, TAG_END), TAG_END);

    Object* side = NewObject(LayoutClass(), nullptr, LAYOUT_Orientation, LAYOUT_ORIENT_VERT,
                             LAYOUT_AddChild, fields, CHILD_WeightedHeight, 0, LAYOUT_AddChild, options, TAG_END);

    Object* middle = NewObject(LayoutClass(), nullptr, LAYOUT_AddChild, list, CHILD_WeightedWidth, 60,
                               LAYOUT_WeightBar, TRUE, LAYOUT_AddChild, side, CHILD_WeightedWidth, 40, TAG_END);

    Object* editorRow = EditorRow("ReadMe\n\tindented by a tab\nlast line");
    Object* page = NewObject(PageClass(), nullptr, PAGE_Add, editorRow, PAGE_Current, 0, TAG_END);

    // The image is made by Picture directly and not by the lambda: the layout takes it over, so an
    // entry in pictures would dispose of it twice. Its bitmap is still noted for freeing.
    Object* buttons = NewObject(LayoutClass(), nullptr, LAYOUT_EvenSize, TRUE,
        LAYOUT_AddImage, Picture("status/dialog-information", 22, Qt::blue, bitmaps), CHILD_WeightedWidth, 0,
        LAYOUT_AddChild, NewObject(SpaceClass(), nullptr, TAG_END),
        LAYOUT_AddChild, NewObject(ButtonClass(), nullptr, GA_ID, 10, GA_Text, "_OK", TAG_END), CHILD_WeightedWidth, 0,
        LAYOUT_AddChild, NewObject(ButtonClass(), nullptr, GA_ID, 11, GA_Text, "_Cancel", TAG_END), CHILD_WeightedWidth, 0,
        TAG_END);

    // Matches the table as a whole, with the hidden old.lha counted among the five files.
    Object* status = StatusBar("5 files, 3 drawers");

    // The bars, buttons and status line keep their natural height, while middle and page take up
    // any growth.
    Object* root = NewObject(LayoutClass(), nullptr, LAYOUT_Orientation, LAYOUT_ORIENT_VERT, LAYOUT_SpaceOuter, TRUE,
        LAYOUT_AddChild, NewObject(SpeedBarClass(), nullptr, GA_ID, 14, SPEEDBAR_Buttons, &speed, TAG_END),
        CHILD_WeightedHeight, 0,
        LAYOUT_AddChild, NewObject(ClickTabClass(), nullptr, GA_ID, 13, CLICKTAB_Labels, &tabs, TAG_END),
        CHILD_WeightedHeight, 0,
        LAYOUT_AddChild, middle,
        LAYOUT_AddChild, page, CHILD_WeightedHeight, 30,
        LAYOUT_AddChild, buttons, CHILD_WeightedHeight, 0,
        LAYOUT_AddChild, status, CHILD_WeightedHeight, 0, TAG_END);

    Object* strip = MenuStrip();
    Object* wo = NewObject(WindowClass(), nullptr, WA_Title, "Every gadget class", WA_InnerWidth, 800, WA_InnerHeight,
                           600, WINDOW_Layout, root, WINDOW_MenuStrip, strip, TAG_END);
    Window* win = reinterpret_cast<Window*>(DoMethod(wo, WM_OPEN));
    ASSERT_NE(win, nullptr);
    QWidget* top = WindowWidget(win);
    app.settle();
    Save(top, "all_classes.png");
    // At its smallest the window still shows every gadget whole.
    top->resize(top->minimumSizeHint());
    // The new size needs another round of layout and drawing before the second picture is taken.
    app.settle();
    Save(top, "all_classes_smallest.png");

    // The window goes before everything its gadgets refer to: the strip, images, rows and columns.
    DisposeObject(wo);
    DisposeObject(strip);
    DisposeObject(check);
    DisposeObject(arrow);  // the label does not own it
    // Rows and bar nodes point to the pictures, so the nodes are freed while the pictures still
    // exist.
    FreeListBrowserList(&rows);
    FreeLBColumnInfo(columns);
    lists.free();
    // Pictures shown in lists and bars belong to the program (one added to a
    // layout went with the window).
    for (Object* p : pictures) DisposeObject(p);
    for (graphics::BitMap* bm : bitmaps) graphics::FreeBitMap(bm);
    // The class goes last, as its one object was disposed of with the window and needed the
    // dispatcher until then.
    FreeClass(usage);
}

}  // namespace
