// The rows of drawer contents in every view style, read back from the
// listbrowser nodes.
#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <QImage>

#include "doubles/doubles.h"
#include "drawer_fixture.h"
#include "platform/dos/namespace.h"
#include "platform/dos/objects.h"
#include "listing/column_info_record.h"
#include "listing/column_sets.h"
#include "listing/content_rows.h"
#include "listing/drawer_reading.h"
#include "listing/global_lists.h"
#include "listing/lazy_thumbnails.h"
#include "listing/list_release.h"
#include "listing/row_state.h"
#include "listing/sorting.h"
#include "platform/gadgets/label.h"
#include "platform/icon/icon.h"
#include "platform/gadgets/listbrowser.h"
#include "prefs/prefs_record.h"
#include "support/bounded_copy.h"
#include "preview/filmstrip_list.h"
#include "support/images.h"
#include "window/window_services.h"

using namespace gadgets;

namespace {

// One column of a row as the listbrowser reports it. The text is copied out and so survives a
// later reading, while image is the bare pointer: it is compared by identity and can be looked
// into only as long as the object lives.
struct Cell {
    std::string text;
    intuition::Object* image = nullptr;
    LONG fg = -1, bg = -1;
    ULONG style = 0, justify = 0;
    bool editable = false;
};

Cell CellOf(exec::Node* row, LONG column) {
    // The attributes are written through these pointers at full IPTR width, so each target is an
    // IPTR that starts at 0 and is narrowed only in the return. LBNA_Column has to precede the
    // LBNCA_ tags, as it picks the column they speak of.
    IPTR text = 0, image = 0, fg = 0, bg = 0, style = 0, justify = 0, editable = 0;
    GetListBrowserNodeAttrs(row, LBNA_Column, column, LBNCA_Text, &text, LBNCA_Image, &image, LBNCA_FGPen, &fg,
                            LBNCA_BGPen, &bg, LBNCA_SoftStyle, &style, LBNCA_HorizJustify, &justify,
                            LBNCA_Editable, &editable, utility::TAG_END);
    // A cell without text gives a null pointer, which becomes "" here, so the tests cannot tell it
    // from a cell with an empty text.
    return {text ? reinterpret_cast<const char*>(text) : "", reinterpret_cast<intuition::Object*>(image),
            LONG(fg), LONG(bg), ULONG(style), ULONG(justify), editable != 0};
}

struct Row {
    ULONG flags = 0, columns = 0;
    LONG priority = 0;
    void* user = nullptr;
};

// Reads what belongs to the node as a whole, so no column is named. The user pointer comes back
// untyped: tests cast it to the ContentNode behind the row, and it is null for the placeholder row
// of an empty drawer.
Row RowOf(exec::Node* row) {
    IPTR flags = 0, columns = 0, priority = 0, user = 0;
    GetListBrowserNodeAttrs(row, LBNA_Flags, &flags, LBNA_Columns, &columns, LBNA_Priority, &priority,
                            LBNA_UserData, &user, utility::TAG_END);
    return {ULONG(flags), ULONG(columns), LONG(priority), reinterpret_cast<void*>(user)};
}

std::string LabelText(intuition::Object* label) { return label ? LabelPlainText(label) : "<none>"; }

// An icon file for name whose picture is a square of side pixels.
void PutIcon(const char* name, LONG side) {
    // The pixels are opaque, with the alpha in the top byte. The vector lives to the end of the
    // function, past PutDiskObject, so it does not matter whether the icon copies them or only
    // points at them.
    std::vector<ULONG> argb(size_t(side * side), 0xFF2080C0u);
    icon::DiskObject* made = icon::NewDiskObject(icon::WBPROJECT);
    ASSERT_NE(made, nullptr);
    icon::IconControl(made, {{icon::ICONCTRLA_SetWidth, IPTR(side)},
                             {icon::ICONCTRLA_SetHeight, IPTR(side)},
                             {icon::ICONCTRLA_SetARGBImage1, IPTR(argb.data())},
                             {icon::ICONCTRLA_SetForm, icon::ICONFORM_PNG},
                             {utility::TAG_END, 0}});
    // The name is given without ".info", which PutDiskObject appends itself. This is an EXPECT and
    // not an ASSERT so that a failed write still reaches the FreeDiskObject below.
    EXPECT_TRUE(icon::PutDiskObject(name, made));
    icon::FreeDiskObject(made);
}

}  // namespace

class ContentRows : public DrawerTest {
  protected:
    void SetUp() override {
        // The base comes first: it creates the directory tree that the file helpers write into and
        // the Prefs record changed below.
        DrawerTest::SetUp();
        MakeDrawer("Fix/Dir");
        WriteFile("Fix/Dir.info", "icon");
        WriteFile("Fix/a.txt", "aaa");
        WriteFile("Fix/b.txt", "bb");
        WriteFile("Fix/b.txt.info", "icon");
        MakeSymlink("a.txt", "Fix/ToFile");
        Prefs->DetermineDatatype = 1;
    }
    // Scans the fixture in the style; the rows in order.
    std::vector<exec::Node*> ShowIn(LONG style) {
        // The style is set before the scan because the rows are built during it. Each call reads
        // the drawer again, so tests take rows and records from the newest result. The scan is
        // checked with EXPECT, as ASSERT cannot be used in a function that returns a value.
        Prefs->ContentViewStyle = style;
        EXPECT_TRUE(Scan("data:Fix"));
        return Rows();
    }
};

TEST_F(ContentRows, ListStyle) {
    const auto rows = ShowIn(VIEWSTYLE_LIST);
    ASSERT_EQ(rows.size(), 4u) << "icon files get no row";
    // The slot is checked through the picture's width, which the fixture makes equal to the slot
    // number. The pens are the fixture's too: 21 for drawers, 22 for files, 23 for links, and
    // backgrounds 11 and 12 in turn, starting with 11.
    const struct {
        const char* name;
        LONG priority, slot, pen, background;
        ULONG style;
    } expect[] = {
        {"Dir", 0, 49, 21, 11, 0},      // own icon: the opaque list drawer
        {"a.txt", 1, 66, 22, 12, 0},    // no icon: half-transparent list file
        {"b.txt", 1, 61, 22, 11, 0},
        {"ToFile", 1, 71, 23, 12, 1},   // links underlined by default
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row row = RowOf(rows[i]);
        auto* record = static_cast<struct ContentNode*>(row.user);
        ASSERT_NE(record, nullptr);
        EXPECT_STREQ(record->cn_Name, expect[i].name) << "the row carries its own record";
        EXPECT_EQ(row.columns, 2u);
        EXPECT_EQ(row.priority, expect[i].priority) << expect[i].name;
        EXPECT_TRUE(row.flags & LBFLG_CUSTOMPENS);
        const Cell picture = CellOf(rows[i], 0);
        // These three checks belong together: the cell and the record hold the same object, that
        // object is not the window's own image, and its width still tells which window image it
        // was made from.
        EXPECT_EQ(picture.image, record->cn_Image);
        EXPECT_NE(picture.image, ImgObjects[expect[i].slot]) << "every row owns a copy";
        EXPECT_EQ(ImageSlot(picture.image), expect[i].slot) << expect[i].name;
        EXPECT_EQ(picture.justify, LCJ_CENTRE);
        EXPECT_EQ(picture.bg, expect[i].background);
        const Cell name = CellOf(rows[i], 1);
        EXPECT_EQ(name.text, expect[i].name);
        EXPECT_TRUE(name.editable);
        EXPECT_EQ(name.fg, expect[i].pen);
        EXPECT_EQ(name.bg, expect[i].background);
        EXPECT_EQ(name.style, expect[i].style);
    }
    EXPECT_EQ(TotalNodes, 4);
    EXPECT_EQ(WhichCI, ListCI);
    EXPECT_EQ(SortColumn, 1);
    EXPECT_EQ(DetailsNameColumnNum, 1);
    EXPECT_TRUE(ShowVertSeparators);
    // The scan must also leave the gadget itself attached to the new rows and to the column layout
    // of the style, not just set the globals.
    IPTR labels = 0, ci = 0;
    intuition::GetAttr(LISTBROWSER_Labels, Objects[OID_CONTENT], &labels);
    intuition::GetAttr(LISTBROWSER_ColumnInfo, Objects[OID_CONTENT], &ci);
    EXPECT_EQ(reinterpret_cast<exec::List*>(labels), lblist2);
    EXPECT_EQ(reinterpret_cast<ColumnInfo*>(ci), ListCI);
}

// An icon file is its entry's whatever the case of either name, to the
// ends of the alphabet, and gets no row of its own.
TEST_F(ContentRows, AnIconFileNamedInAnotherCaseIsTheEntrysOwn) {
    WriteFile("Fix/Apple", "x");
    WriteFile("Fix/apple.info", "icon");
    WriteFile("Fix/zoo", "x");
    WriteFile("Fix/ZOO.INFO", "icon");
    std::map<std::string, LONG> imageOf;
    for (exec::Node* row : ShowIn(VIEWSTYLE_LIST))
        imageOf[static_cast<struct ContentNode*>(RowOf(row).user)->cn_Name] = ImageSlot(CellOf(row, 0).image);
    // Comparing whole maps also proves that no other row exists. Had the match depended on case,
    // Apple and zoo would show 66, the picture for files without an icon, and "apple.info" would
    // turn up as a key. Capitals sort first because std::map compares bytes.
    EXPECT_EQ(imageOf, (std::map<std::string, LONG>{
                         {"Apple", 61}, {"Dir", 49}, {"ToFile", 71}, {"a.txt", 66}, {"b.txt", 61}, {"zoo", 61}}));
}

// The entry last clicked is a record of the list: freeing the list must not
// leave it pointing at freed memory, which a look at the selection reads.
TEST_F(ContentRows, FreeingTheListForgetsTheCurrentEntryAmongIt) {
    const auto rows = ShowIn(VIEWSTYLE_LIST);
    // Does what a click on a.txt would leave behind. After the release the record is gone, so only
    // the global pointer is looked at.
    ContentNode = static_cast<struct ContentNode*>(RowOf(rows[1]).user);
    FreeContentList(TRUE);
    EXPECT_EQ(ContentNode, nullptr);
}

TEST_F(ContentRows, DetailsStyleCellsFollowTheShownColumns) {
    // The note is set before the scan so that the reading finds it on the file.
    ASSERT_TRUE(dos::SetComment("data:Fix/a.txt", "remark"));
    const auto rows = ShowIn(VIEWSTYLE_DETAILS);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(RowOf(rows[1]).columns, ULONG(TotalColumnsDetails));
    EXPECT_EQ(TotalColumnsDetails, 26);
    auto* a = static_cast<struct ContentNode*>(RowOf(rows[1]).user);
    // All expectations are for a.txt, the second row: "3 B" comes from its three bytes, pen 22
    // marks a file and background 12 an odd row. The date is taken from the record, since the
    // file's time is that of the test run. With 26 columns the last index is 25, the filler
    // checked below.
    const struct {
        LONG column;
        std::string text;
        ULONG justify;
    } cells[] = {{1, "a.txt", LCJ_LEFT},    {2, "3 B", LCJ_RIGHT}, {3, a->cn_DateText, LCJ_LEFT},
                 {4, "File", LCJ_LEFT},     {5, "----rw-d", LCJ_LEFT}, {6, "remark", LCJ_LEFT},
                 {7, "", LCJ_RIGHT},        {13, "", LCJ_RIGHT},   {24, "", LCJ_LEFT}};
    for (const auto& c : cells) {
        const Cell cell = CellOf(rows[1], c.column);
        EXPECT_EQ(cell.text, c.text) << c.column;
        EXPECT_EQ(cell.justify, c.justify) << c.column;
        EXPECT_EQ(cell.fg, 22) << c.column;
        EXPECT_EQ(cell.bg, 12) << c.column;
    }
    EXPECT_TRUE(CellOf(rows[1], 1).editable);
    EXPECT_EQ(CellOf(rows[1], 25).bg, 12) << "the filler takes the background too";
    EXPECT_EQ(CellOf(rows[0], 6).text, "") << "a drawer without filenote";
    // The note is the record's own block, replaced when the note changes while
    // the rows show: the row holds a copy of its own, never the record's block.
    IPTR note = 0;
    GetListBrowserNodeAttrs(rows[1], LBNA_Column, 6, LBNCA_Text, &note, utility::TAG_END);
    EXPECT_NE(reinterpret_cast<const char*>(note), a->cn_Comment);
    EXPECT_EQ(WhichCI, DetailsCI);
    EXPECT_EQ(WhichCIList, ShowDetailsColumnsList);
    EXPECT_EQ(SortColumn, Prefs->ContentDetailsCISortColumn);
    IPTR width = 0;
    GetLBColumnInfoAttrs(DetailsCI, LBCIA_Column, 0, LBCIA_Width, &width, utility::TAG_END);
    EXPECT_EQ(width, 26u);
}

TEST_F(ContentRows, DetailsNameColumnFollowsTheColumnOrder) {
    // Move the Name record behind Size: Name becomes the second data column.
    auto* head = ShowDetailsColumnsList->gl_List.mlh_Head;
    // The list starts with the record of the picture column, so Name is its second node and Size
    // its third. The check of ci_ID guards this walk: if the default order changes, the test stops
    // here and does not move another column.
    auto* name = head->mln_Succ;
    auto* size = name->mln_Succ;
    ASSERT_EQ(reinterpret_cast<ColumnInfoNode*>(name)->ci_ID, 1u);
    // A node has only one pair of links, so Name must leave its old place before it is inserted
    // again. Insert puts it behind the node given last, which turns picture, Name, Size into
    // picture, Size, Name.
    exec::Remove(reinterpret_cast<exec::Node*>(name));
    exec::Insert(reinterpret_cast<exec::List*>(&ShowDetailsColumnsList->gl_List), reinterpret_cast<exec::Node*>(name),
                 reinterpret_cast<exec::Node*>(size));
    // The ColumnInfo arrays were built in the old order during SetUp. They are freed and built
    // again so that the header and the cells both follow the moved record.
    FreeColumnInfoAll();
    ASSERT_TRUE(CreateColumnInfoAll());
    const auto rows = ShowIn(VIEWSTYLE_DETAILS);
    EXPECT_EQ(DetailsNameColumnNum, 2);
    EXPECT_EQ(CellOf(rows[1], 1).text, "3 B");
    EXPECT_EQ(CellOf(rows[1], 2).text, "a.txt");
}

TEST_F(ContentRows, TilesAndContentStylesShowLabels) {
    ASSERT_TRUE(dos::SetComment("data:Fix/a.txt", "remark"));
    auto rows = ShowIn(VIEWSTYLE_TILES);
    ASSERT_EQ(rows.size(), 4u);
    const LONG tileSlots[] = {51, 68, 63, 68};  // 64-pixel default icons, ghosted without own icon
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(ImageSlot(CellOf(rows[i], 0).image), tileSlots[i]) << i;
    // The label texts are compared with the records' own date texts, so the records are needed as
    // well as the rows. The cell of column 1 holds the very label object that the record points
    // to.
    auto* dir = static_cast<struct ContentNode*>(RowOf(rows[0]).user);
    auto* a = static_cast<struct ContentNode*>(RowOf(rows[1]).user);
    auto* link = static_cast<struct ContentNode*>(RowOf(rows[3]).user);
    EXPECT_EQ(CellOf(rows[0], 1).image, dir->cn_Label1);
    EXPECT_EQ(LabelText(dir->cn_Label1), std::string("Dir\nDrawer\n") + dir->cn_DateText + "\n ");
    // The last line of a file's tile is its filenote; for the link below, the same line holds the
    // target and the size stays blank. The runs of spaces are part of the label and have to match
    // exactly.
    EXPECT_EQ(LabelText(a->cn_Label1),
              std::string("a.txt\nFile     \n3 B     ") + a->cn_DateText + "     \nremark ");
    EXPECT_EQ(LabelText(link->cn_Label1),
              std::string("ToFile\nSoft link     \n     ") + link->cn_DateText + "     \ndata:Fix/a.txt ")
        << "a link shows its target";
    EXPECT_EQ(WhichCI, TilesCI);
    EXPECT_FALSE(ShowVertSeparators);

    // Each default icon size has its own pictures: drawer, then ghosted file.
    for (auto [size, drawer, file] : {std::tuple{32, 50, 67}, {64, 51, 68}, {128, 52, 69}, {256, 53, 70}}) {
        // The size takes effect with the next reading, so every pass scans again before it looks
        // at the pictures.
        Prefs->TilesIconSize = size;
        rows = ShowIn(VIEWSTYLE_TILES);
        EXPECT_EQ(ImageSlot(CellOf(rows[0], 0).image), drawer) << size;
        EXPECT_EQ(ImageSlot(CellOf(rows[1], 0).image), file) << size;
    }
    Prefs->TilesIconSize = 48;
    rows = ShowIn(VIEWSTYLE_TILES);
    EXPECT_EQ(ImageSlot(CellOf(rows[0], 0).image), 49) << "no default icon of 48 pixels: the list image";
    EXPECT_EQ(ImageSlot(CellOf(rows[1], 0).image), 66);

    rows = ShowIn(VIEWSTYLE_CONTENT);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(RowOf(rows[0]).columns, 3u);
    // The Content style uses the 32-pixel set, here one slot below the 64-pixel one: 51 becomes
    // 50, 68 becomes 67 and 63 becomes 62. Only Dir and b.txt, with icons of their own, avoid the
    // ghosted file picture 67.
    const LONG contentSlots[] = {50, 67, 62, 67};
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(ImageSlot(CellOf(rows[i], 0).image), contentSlots[i]) << i;
    // Both pointers still name records of a Tiles reading and are taken again from the new rows
    // before their labels are read.
    dir = static_cast<struct ContentNode*>(RowOf(rows[0]).user);
    a = static_cast<struct ContentNode*>(RowOf(rows[1]).user);
    EXPECT_EQ(LabelText(dir->cn_Label1), "Dir\n  ");
    EXPECT_EQ(LabelText(dir->cn_Label2), std::string("Date: ") + dir->cn_DateText + "\n  ");
    EXPECT_EQ(LabelText(a->cn_Label1), "a.txt\nType: File     ");
    EXPECT_EQ(LabelText(a->cn_Label2), std::string("Date: ") + a->cn_DateText + "\nSize: 3 B");
    EXPECT_EQ(CellOf(rows[1], 2).image, a->cn_Label2);
    EXPECT_EQ(WhichCI, ContentCI);
}

// The Content style's second line tells what matters of each kind: the
// size of a picture, the version of a program.
TEST_F(ContentRows, ContentStyleTellsAPicturesSizeAndAProgramsVersion) {
    Prefs->DetermineDatatype = 0;
    // Width and height differ, so a swap of the two would show. The format has no alpha channel
    // and is saved with 24 bits a pixel, which gives the expected 21x13x24.
    QImage picture(21, 13, QImage::Format_RGB32);
    picture.fill(qRgb(30, 90, 160));
    ASSERT_TRUE(picture.save(QString::fromStdString(Host("Fix/pic.png")), "PNG"));
    // The length 4 is needed because the literal starts with a zero byte: without it the string
    // would end at once and be empty. The filler keeps the version text away from the start of the
    // file, and the zero bytes at the end terminate it.
    WriteFile("Fix/tool", std::string("\0\0\x03\xf3", 4) + std::string(40, '\x01') + "$VER: tool 3.7 (1.1.2020)" +
                              std::string(8, '\0'));
    ShowIn(VIEWSTYLE_CONTENT);
    struct ContentNode* pic = Record("pic.png");
    struct ContentNode* tool = Record("tool");
    ASSERT_TRUE(pic && tool);
    EXPECT_EQ(LabelText(pic->cn_Label1), std::string("pic.png\nType: ") + pic->cn_TypeText + "     21x13x24");
    EXPECT_EQ(LabelText(tool->cn_Label1), std::string("tool\nType: ") + tool->cn_TypeText + "     3.7");
}

TEST_F(ContentRows, ThumbnailStylesFixTheirSize) {
    // The corrected size is written back to the preference, and the second half of the test builds
    // on it: size 1 means 64 pixels, hence the column width of 74.
    Prefs->ThumbnailSize = 9;
    auto rows = ShowIn(VIEWSTYLE_THUMBNAIL);
    EXPECT_EQ(Prefs->ThumbnailSize, 1) << "an unknown size becomes 1";
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(RowOf(rows[0]).columns, 2u);
    EXPECT_EQ(WhichCI, ThumbnailCI);
    rows = ShowIn(VIEWSTYLE_THUMBNAIL_DETAILS);
    EXPECT_EQ(RowOf(rows[0]).columns, ULONG(TotalColumnsDetails));
    // This style shares DetailsCI with the plain Details style, so the width of the picture column
    // has to be set anew for each reading: it is 26 there and 64 + 10 = 74 here.
    IPTR width = 0;
    GetLBColumnInfoAttrs(DetailsCI, LBCIA_Column, 0, LBCIA_Width, &width, utility::TAG_END);
    EXPECT_EQ(width, 74u) << "64-pixel thumbnails plus 10";
    EXPECT_EQ(WhichCI, DetailsCI);
    EXPECT_TRUE(ShowVertSeparators);
}

TEST_F(ContentRows, FilmstripRowsAndPictures) {
    auto rows = ShowIn(VIEWSTYLE_FILMSTRIP);
    ASSERT_EQ(rows.size(), 4u);
    // The filmstrip's rows carry no picture in column 0, only the name in column 1.
    EXPECT_EQ(CellOf(rows[0], 0).image, nullptr);
    EXPECT_EQ(CellOf(rows[0], 1).text, "Dir");
    EXPECT_EQ(FilmstripTotalNodes, 4u);
    EXPECT_EQ(WhichCI, FilmstripCI);
    EXPECT_EQ(SortColumn, 0);
    // Six entries are read, four shown and two icon files. Counted from 0 the last has index 5,
    // although only four rows exist.
    EXPECT_EQ(FilmstripOffset, 5) << "the index counts the hidden icon files too";

    Prefs->FilmstripOnlyDrawersAndImages = 1;
    rows = ShowIn(VIEWSTYLE_FILMSTRIP);
    // Only Dir is left: a.txt and b.txt are texts, and ToFile is a link to one of them.
    ASSERT_EQ(rows.size(), 1u) << "only drawers and pictures";
    EXPECT_EQ(FilmstripTotalNodes, 1u);
}

TEST_F(ContentRows, HiddenIconFilesKeepTheStripesAlternating) {
    Prefs->ProcessInfoFiles = FALSE;
    auto rows = ShowIn(VIEWSTYLE_LIST);
    // With the option off the two icon files are ordinary entries, which makes 4 + 2 = 6 rows.
    EXPECT_EQ(rows.size(), 6u);
    Prefs->ProcessInfoFiles = TRUE;
    rows = ShowIn(VIEWSTYLE_LIST);
    ASSERT_EQ(rows.size(), 4u);
    // The stripes have to count rows and not entries read. Otherwise a skipped icon file between
    // two rows would give both the same background.
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(CellOf(rows[i], 1).bg, i % 2 ? 12 : 11) << i;
}

TEST_F(ContentRows, EmptyDrawerShowsOnePlaceholderRow) {
    MakeDrawer("Empty");
    const struct {
        LONG style;
        ULONG columns;
    } cases[] = {{VIEWSTYLE_LIST, 2}, {VIEWSTYLE_DETAILS, 26}, {VIEWSTYLE_CONTENT, 3}, {VIEWSTYLE_FILMSTRIP, 0}};
    for (const auto& c : cases) {
        Prefs->ContentViewStyle = c.style;
        ASSERT_TRUE(Scan("data:Empty"));
        const auto rows = Rows();
        EXPECT_EQ(TotalNodes, 0) << c.style;
        EXPECT_FALSE(ActuallyZero);
        if (c.columns == 0) {
            EXPECT_TRUE(rows.empty());
            continue;
        }
        ASSERT_EQ(rows.size(), 1u) << c.style;
        const Row row = RowOf(rows[0]);
        EXPECT_EQ(row.columns, c.columns);
        EXPECT_TRUE(row.flags & LBFLG_READONLY);
        // Whoever walks the rows must expect this null before casting to a record. The placeholder
        // also has background 12, where a real first row has 11.
        EXPECT_EQ(row.user, nullptr);
        EXPECT_EQ(CellOf(rows[0], 0).bg, 12);
    }
}

TEST_F(ContentRows, PerDrawerStyleLeavesThePreferenceAlone) {
    Prefs->ContentViewStyle = VIEWSTYLE_LIST;
    // This global overrides the preference for the scan. It outlives the test, so it is set back
    // right after the scan, before the checks.
    LocationsViewStyle = VIEWSTYLE_THUMBNAIL;
    ASSERT_TRUE(Scan("data:Fix"));
    LocationsViewStyle = VIEWSTYLE_NONE;
    EXPECT_EQ(Prefs->ContentViewStyle, VIEWSTYLE_LIST);
    EXPECT_EQ(WhichCI, ThumbnailCI);
    EXPECT_EQ(doubles::CallCount("UpdateGadgets_LocationsViewStyle"), 1);
}

// A hundred thousand rows must not each hold a picture of their own; the
// shared one lives as long as a row shows it, and a changed window image
// shows from the next reading on.
TEST_F(ContentRows, RowsOfOneKindShareOnePicture) {
    for (const char* name : {"Fix/c0.txt", "Fix/c1.txt", "Fix/c2.txt"}) WriteFile(name, "c");
    // Finds the picture by name, because the added files change the row positions. A name without
    // a row gives null, which the ASSERT on the first picture catches; otherwise two missing rows
    // would compare as equal.
    auto pictureOf = [this](const char* name) -> intuition::Object* {
        for (exec::Node* row : Rows()) {
            auto* record = static_cast<struct ContentNode*>(RowOf(row).user);
            if (record && std::string(record->cn_Name) == name) return CellOf(row, 0).image;
        }
        return nullptr;
    };
    ShowIn(VIEWSTYLE_DETAILS);
    intuition::Object* plain = pictureOf("a.txt");
    ASSERT_NE(plain, nullptr);
    EXPECT_NE(plain, ImgObjects[66]);
    for (const char* name : {"c0.txt", "c1.txt", "c2.txt"}) EXPECT_EQ(pictureOf(name), plain) << name;
    EXPECT_NE(pictureOf("b.txt"), plain) << "a file with its own icon shows another picture";

    // The counters start again at 0, so that the count below covers only what FreeContentList
    // disposes of: seven rows, but four pictures.
    doubles::Reset();
    FreeContentList(TRUE);
    EXPECT_EQ(doubles::CallCount("DisposeImage"), 4) << "one per picture shown: drawer, plain file, file with an icon, link";
    // The old image is kept by hand because TearDown disposes only of what ImgObjects holds by
    // then. The width 166 lies outside the fixture's slots 37 to 99, so it can only come from the
    // new image.
    intuition::Object* old = ImgObjects[66];
    ImgObjects[66] = Vek_CreateEmptyImage(166, 4);
    ShowIn(VIEWSTYLE_DETAILS);
    EXPECT_EQ(ImageSlot(pictureOf("c1.txt")), 166);
    EXPECT_EQ(pictureOf("c2.txt"), pictureOf("a.txt"));
    DisposeImage(old);
}

// Files without an icon of their own show their type's default icon, else
// the plain file picture: read and scaled once for all such rows of a
// reading, not once a row (4 s in a drawer of 20,000 texts in the
// Thumbnail view); each reading reads it anew.
TEST_F(ContentRows, RowsWithoutAnIconShareOneLoadedDefaultPicture) {
    std::string images;
    // The default picture is looked for below PROGDIR:, which is inside the test's own tree. The
    // real host path is needed because the directories and the file are made with host calls.
    ASSERT_TRUE(dos::AmigaToHostPath("PROGDIR:", images));
    std::filesystem::create_directories(images + "/Images/TBImages");
    QImage picture(16, 16, QImage::Format_ARGB32);
    picture.fill(qRgb(30, 90, 160));
    ASSERT_TRUE(picture.save(QString::fromStdString(images + "/Images/TBImages/list_file"), "PNG"));
    HalfAlphaBM = Vek_CreateHalfAlphaImage();
    Prefs->ShowActualIcons = TRUE;
    for (int i = 0; i < 200; ++i) WriteFile("Fix/t" + std::to_string(i) + ".txt", "t");
    // Collects the distinct pictures of the added files, so a size of 1 means that all 200 rows
    // share one object. The prefix test respects case and therefore leaves out ToFile.
    auto shownPictures = [this] {
        std::set<intuition::Object*> pictures;
        for (exec::Node* row : Rows()) {
            auto* r = static_cast<struct ContentNode*>(RowOf(row).user);
            if (r && std::string(r->cn_Name).rfind('t', 0) == 0) pictures.insert(CellOf(row, 0).image);
        }
        return pictures;
    };
    ShowIn(VIEWSTYLE_DETAILS);
    const auto first = shownPictures();
    ASSERT_EQ(first.size(), 1u);
    ASSERT_NE(*first.begin(), nullptr);

    doubles::Reset();
    FreeContentList(TRUE);
    EXPECT_EQ(doubles::CallCount("DisposeImage"), 4) << "one per picture shown: drawer, plain file, file with an icon, link";
    ShowIn(VIEWSTYLE_DETAILS);
    EXPECT_EQ(shownPictures().size(), 1u);
    // The rows go before HalfAlphaBM is freed. The global is then cleared, as it would otherwise
    // keep pointing at a freed bitmap in the next test.
    FreeContentList(TRUE);
    graphics::FreeBitMap(HalfAlphaBM);
    HalfAlphaBM = nullptr;
}

// A game's slave file in a drawer below the games root shows the game's own
// icon, at the size of the view's pictures.
TEST_F(ContentRows, AGamesSlaveShowsTheGamesIconAtTheViewsSize) {
    MakeDrawer("Games/Demo");
    WriteFile("Games/Demo/Demo.slave", "slave");
    // This writes Demo.info, not Demo.slave.info, so the slave finds it through the game and not
    // as an icon file of its own. With 150 pixels it is larger than every size expected below, so
    // each style has to scale it.
    PutIcon("data:Games/Demo/Demo", 150);
    Prefs->EnableWHDLoadSupport = TRUE;
    BoundedCopy(Prefs->WHDLoadGamesRootDrawer, "data:Games", sizeof Prefs->WHDLoadGamesRootDrawer);
    Prefs->TilesIconSize = 48;
    Prefs->ThumbnailSize = 3;  // 128 by 128
    // Tiles follows TilesIconSize and the two thumbnail styles follow ThumbnailSize, both set
    // above. The 18 and 32 pixels of the other styles depend on neither.
    const struct {
        LONG style;
        IPTR side;
    } cases[] = {{VIEWSTYLE_LIST, 18},      {VIEWSTYLE_DETAILS, 18},   {VIEWSTYLE_TILES, 48},
                 {VIEWSTYLE_CONTENT, 32},   {VIEWSTYLE_THUMBNAIL, 128}, {VIEWSTYLE_THUMBNAIL_DETAILS, 128}};
    for (const auto& c : cases) {
        Prefs->ContentViewStyle = c.style;
        ASSERT_TRUE(Scan("data:Games/Demo"));
        struct ContentNode* slave = Record("Demo.slave");
        ASSERT_NE(slave, nullptr);
        ASSERT_NE(slave->cn_Image, nullptr) << c.style;
        IPTR width = 0, height = 0;
        intuition::GetAttr(intuition::IA_Width, slave->cn_Image, &width);
        intuition::GetAttr(intuition::IA_Height, slave->cn_Image, &height);
        EXPECT_EQ(width, c.side) << c.style;
        EXPECT_EQ(height, c.side) << c.style;
    }
}

// With actual icons asked for, an entry with an icon of its own shows that
// icon at the size of the view's pictures, a drawer and a file alike; links
// keep the link pictures of the window.
TEST_F(ContentRows, ActualIconsShowEachEntrysOwnIconAtTheViewsSize) {
    // The .info files from SetUp hold just the word "icon": enough to be matched by name, but no
    // picture. Real icons replace them here.
    PutIcon("data:Fix/Dir", 150);
    PutIcon("data:Fix/b.txt", 150);
    Prefs->ShowActualIcons = TRUE;
    Prefs->TilesIconSize = 48;
    Prefs->ThumbnailSize = 1;  // 64 by 64
    const struct {
        LONG style;
        IPTR side;
    } cases[] = {{VIEWSTYLE_LIST, 18},     {VIEWSTYLE_DETAILS, 18},  {VIEWSTYLE_TILES, 48},
                 {VIEWSTYLE_CONTENT, 32},  {VIEWSTYLE_THUMBNAIL, 64}, {VIEWSTYLE_THUMBNAIL_DETAILS, 64}};
    for (const auto& c : cases) {
        std::map<std::string, intuition::Object*> pictureOf;
        for (exec::Node* row : ShowIn(c.style))
            pictureOf[static_cast<struct ContentNode*>(RowOf(row).user)->cn_Name] = CellOf(row, 0).image;
        for (const char* name : {"Dir", "b.txt"}) {
            // Indexing the map with an unknown name yields null, so a missing row is reported by
            // the ASSERT that follows.
            intuition::Object* picture = pictureOf[name];
            ASSERT_NE(picture, nullptr) << name << " in " << c.style;
            IPTR width = 0, height = 0;
            intuition::GetAttr(intuition::IA_Width, picture, &width);
            intuition::GetAttr(intuition::IA_Height, picture, &height);
            EXPECT_EQ(width, c.side) << name << " in " << c.style;
            EXPECT_EQ(height, c.side) << name << " in " << c.style;
        }
        EXPECT_NE(pictureOf["a.txt"], pictureOf["b.txt"]) << "a file without an icon shows none of another's";
        // Slot 71 is the link picture of the list-sized styles only; the others use pictures of
        // other sizes, so the number is checked for these two alone.
        if (c.style == VIEWSTYLE_LIST || c.style == VIEWSTYLE_DETAILS) {
            EXPECT_EQ(ImageSlot(pictureOf["ToFile"]), 71) << "the link picture";
        }
    }
}

// Pictures are read for the rows on show only, as they come into view; until
// then a row shows its type's default picture. A row made shows the picture
// that reading it with the rows made.
TEST_F(ContentRows, ThumbnailsOfPicturesAreMadeForTheRowsOnShow) {
    QImage picture(320, 240, QImage::Format_RGB32);
    picture.fill(qRgb(200, 40, 40));
    // The numbers run from 10 to 21, all with two digits, so that the order by name is also the
    // order of i.
    for (int i = 0; i < 12; ++i) ASSERT_TRUE(picture.save(QString::fromStdString(Host("Fix/p" + std::to_string(10 + i) + ".png")), "PNG"));
    Prefs->DetermineDatatype = 0;
    Prefs->ThumbnailSize = 1;  // 64 by 64
    auto rows = ShowIn(VIEWSTYLE_THUMBNAIL);
    std::vector<std::pair<exec::Node*, struct ContentNode*>> pictures;
    for (exec::Node* row : rows) {
        auto* r = static_cast<struct ContentNode*>(RowOf(row).user);
        if (r && std::string(r->cn_Name).rfind('p', 0) == 0) pictures.emplace_back(row, r);
    }
    ASSERT_EQ(pictures.size(), 12u);
    for (auto& [row, r] : pictures) EXPECT_TRUE(r->cn_ThumbnailWaiting) << r->cn_Name;
    intuition::Object* standIn = CellOf(pictures[0].first, 0).image;
    EXPECT_EQ(CellOf(pictures[11].first, 0).image, standIn) << "one stand-in for all";

    // MakeThumbnailsOfRows counts from the top of the list, where other entries may stand before
    // the pictures. The position of pictures[2] is therefore looked up; three rows from there are
    // p12, p13 and p14, the indexes 2 to 4 in the loop below.
    const LONG first = LONG(std::find(rows.begin(), rows.end(), pictures[2].first) - rows.begin());
    EXPECT_TRUE(MakeThumbnailsOfRows(first, 3));
    EXPECT_FALSE(MakeThumbnailsOfRows(first, 3)) << "made once";
    for (size_t i = 0; i < pictures.size(); ++i) {
        auto [row, r] = pictures[i];
        const bool shown = i >= 2 && i < 5;
        EXPECT_EQ(r->cn_ThumbnailWaiting != 0, !shown) << r->cn_Name;
        if (!shown) continue;
        intuition::Object* made = CellOf(row, 0).image;
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made, r->cn_Image);
        // The width sets the scale: 320 to 64 is a fifth, and a fifth of 240 is 48.
        IPTR width = 0, height = 0;
        intuition::GetAttr(intuition::IA_Width, made, &width);
        intuition::GetAttr(intuition::IA_Height, made, &height);
        EXPECT_EQ(width, 64u);
        EXPECT_EQ(height, 48u) << "the 4:3 picture fitted into the 64-pixel box";
    }

    // Scrolled to, the row at the top of the list is made when the rows on
    // show are looked at; the rows above it still wait.
    const auto scrolledTo = std::find(rows.begin(), rows.end(), pictures[8].first) - rows.begin();
    // Moves p18 to the top of the gadget. MakeShownThumbnails is given no range and has to take
    // the rows on show from the gadget, so p18 gets its picture while p17, one row above, still
    // waits.
    intuition::SetAttrs(Objects[OID_CONTENT], LISTBROWSER_Top, IPTR(scrolledTo), utility::TAG_END);
    MakeShownThumbnails();
    EXPECT_FALSE(pictures[8].second->cn_ThumbnailWaiting);
    EXPECT_EQ(CellOf(pictures[8].first, 0).image, pictures[8].second->cn_Image);
    EXPECT_NE(pictures[8].second->cn_Image, standIn);
    EXPECT_TRUE(pictures[7].second->cn_ThumbnailWaiting);

    // Rows of another style made since keep what they show.
    ShowIn(VIEWSTYLE_DETAILS);
    // Walks the records themselves, so that none is missed. The node without a successor is the
    // list's end marker and not a record, which is why the loop stops before it.
    for (auto* n = ContentList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ)
        EXPECT_FALSE(reinterpret_cast<struct ContentNode*>(n)->cn_ThumbnailWaiting);
}
