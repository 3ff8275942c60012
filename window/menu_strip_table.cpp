/*
 * Holds the main menu strip as constant data. Small constexpr helpers each make one kind of row
 * and set the fields that kind does not use to null or zero. BuildMenuTree reads the rows from top
 * to bottom and takes the nesting from their depths, so a row's position decides which menu or
 * submenu it lands in. Items that follow the program's lists are not here; they are added to the
 * built tree by id.
 */
#include "window/menu_strip_table.h"

#include <array>

namespace {

using D = MenuDepth;
constexpr const char* NONE = MENU_NO_PICTURE;
constexpr const char* BLANK = MENU_BLANK;

// The braces fill MenuRow by position, here and in the other helpers. Since fixedLabel, key and
// picture are all const char*, swapped fields would still compile and put a picture name where the
// shortcut belongs.
constexpr MenuRow Menu(ULONG id, LONG label) { return {D::Menu, id, label, nullptr, nullptr, 0, NONE, MENU_PLAIN, 0}; }
// The key is used as literal text, without translation; KeyItem is for shortcut texts that come
// from the catalog.
constexpr MenuRow Item(ULONG id, LONG label, const char* picture, const char* key = nullptr, UWORD flags = MENU_PLAIN,
                       D depth = D::Item) {
    return {depth, id, label, nullptr, key, 0, picture, flags, 0};
}
// The row joins the submenu of the nearest Item above it: rows 51 to 59 all land under row 50.
constexpr MenuRow Sub(ULONG id, LONG label, const char* picture, const char* key = nullptr, UWORD flags = MENU_PLAIN) {
    return Item(id, label, picture, key, flags, D::Sub);
}
// An item whose shortcut text is a message ("Backspace", "Delete", ...).
constexpr MenuRow KeyItem(ULONG id, LONG label, const char* picture, LONG keyLabel) {
    // The message id goes into keyLabel, which TreeTags looks up at build time and prefers to key.
    return {D::Item, id, label, nullptr, nullptr, keyLabel, picture, MENU_PLAIN, 0};
}
// TreeTags takes fixedLabel before any message, so label can stay 0. This is the third level and
// needs a Sub row before it, as row 31 is for 32 to 41.
constexpr MenuRow Tab(ULONG id, const char* number) {
    return {D::SubSub, id, 0, number, nullptr, 0, BLANK, MENU_PLAIN, 0};
}
// The exclusion mask is made from k, so it must be the row's zero-based place in its submenu. A
// new row put before 111 would take 0 and shift rows 111 to 113 from 0, 1 and 2 to 1, 2 and 3.
constexpr MenuRow Radio(ULONG id, LONG label, UBYTE k) {
    return {D::Sub, id, label, nullptr, nullptr, 0, NONE, MENU_RADIO, k};
}
// A row has no field for an initial check mark, so the state has to be set on the item after the
// tree is built.
constexpr MenuRow Toggle(ULONG id, LONG label, D depth = D::Sub, const char* picture = NONE,
                         const char* key = nullptr) {
    return {depth, id, label, nullptr, key, 0, picture, MENU_TOGGLE, 0};
}
// Id 0 is what makes TreeTags emit a separator. Depth matters inside a submenu: a plain Bar()
// between rows 51 and 52 would close the submenu, and row 52 would open another.
constexpr MenuRow Bar(D depth = D::Item) { return {depth, 0, 0, nullptr, nullptr, 0, NONE, MENU_PLAIN, 0}; }

// The literal ids must agree with the MID_ constants in menu_strip.h: row 30 is MID_PASTE_TO, for
// instance. Ids 18, 74, 80 and 136 have no row because the run-time fills give them to the
// Computer header and three separator bars; reusing one would clash. Rows 72, 73, 78 and 79 start
// disabled, and the fills enable them once their list has records.
constexpr auto kRows = std::to_array<MenuRow>({
    Menu(1, 85),  // Project
    Item(2, 87, "update"),
    Bar(),
    Item(3, 19, "open", "L"),
    Item(4, 21, "save", "S"),
    Bar(),
    Item(5, 86, "iconify", "H", MENU_OWN_SCREEN_OFF),
    Item(6, 88, "info", "?"),
    Bar(),
    Item(7, 89, "reset", "Q"),
    Item(8, 90, "reset_all", "Alt+Q"),

    Menu(9, 91),  // Go
    Item(10, 92, "nav_west"),
    Item(11, 93, "nav_east"),
    KeyItem(12, 94, "parent", 1115),
    Item(13, 95, "refresh", "F5"),
    Bar(),
    Item(14, 96, "bookmark"),
    Item(15, 97, "favourites"),
    Item(16, 237, "boing"),
    Item(17, 98, "computer"),
    Item(19, 99, "assign"),
    Item(20, 101, "ftp"),

    Menu(21, 102),  // Selection
    Item(22, 103, "file_selectall", "A"),
    Item(23, 104, "file_unselectall", "Z"),
    Item(24, 105, "selecttoggle", "T"),
    Item(25, 106, "select"),
    Sub(900, 575, "filterbyall"),
    Sub(901, 576, "filterbytext"),
    Sub(902, 577, "filterbydocument"),
    Sub(903, 578, "filterbysound"),
    Sub(904, 579, "filterbyinstrument"),
    Sub(905, 580, "filterbymusic"),
    Sub(906, 581, "filterbypicture"),
    Sub(907, 582, "filterbyanim"),
    Sub(908, 583, "filterbyvideo"),
    Item(26, 107, "filepattern", "*"),
    Bar(),
    Item(27, 108, "cut", "X"),
    Item(28, 109, "copy", "C"),
    Item(29, 110, "paste", "V"),
    Item(30, 1360, "pastetodrawer"),
    Sub(31, 1363, "tabnew"),
    Tab(32, "1 "), Tab(33, "2 "), Tab(34, "3 "), Tab(35, "4 "), Tab(36, "5 "),
    Tab(37, "6 "), Tab(38, "7 "), Tab(39, "8 "), Tab(40, "9 "), Tab(41, "10 "),

    Menu(43, 112),  // Actions
    Item(44, 113, "shell", "E"),
    Bar(),
    KeyItem(45, 114, "delete", 1116),
    Bar(),
    Item(46, 115, "newdrawer", "N"),
    Bar(),
    Item(47, 116, "rename", "R"),
    Item(48, 117, "protect", "P"),
    Item(49, 118, "filecomments", "F"),
    Bar(),
    Item(50, 119, "archive"),
    Sub(51, 120, "archiveopen", "1"),
    Bar(D::Sub),
    Sub(52, 121, "archiveextract", "2"),
    Sub(53, 122, BLANK, "3"),
    Sub(54, 123, BLANK, "4"),
    Bar(D::Sub),
    Sub(55, 124, "archiveadd", "5"),
    Sub(56, 125, BLANK, "6"),
    Sub(57, 1134, BLANK, "7"),
    Bar(D::Sub),
    Sub(58, 126, BLANK, "9"),
    Sub(59, 127, "archivecheck", "0"),
    Bar(),
    Item(60, 128, "editor"),
    Bar(),
    Item(61, 129, "filesize", "D"),
    Bar(),
    Item(62, 130, "addicon", "+"),
    Item(63, 131, "removeicon", "-"),
    Bar(),
    Item(64, 132, "download", "O"),
    Bar(),
    Item(65, 133, "iconleaveout"),
    Item(66, 134, "iconputaway"),
    Bar(),
    Item(67, 135, "version", "$"),
    Item(68, 136, "info", "I"),

    Menu(69, 137),  // Bookmarks
    Item(70, 138, "bookmarkadd"),
    Item(71, 139, BLANK),
    Bar(),
    Item(72, 140, BLANK, nullptr, MENU_DISABLED),
    Item(73, 141, BLANK, nullptr, MENU_DISABLED),

    Menu(75, 142),  // Favorites
    Item(76, 143, "favouritesadd"),
    Item(77, 144, BLANK),
    Bar(),
    Item(78, 145, BLANK, nullptr, MENU_DISABLED),
    Item(79, 146, BLANK, nullptr, MENU_DISABLED),

    Menu(81, 147),  // FTP Sites
    Item(82, 148, BLANK),
    Bar(),
    Item(83, 149, "os4depot"),
    Sub(84, 150, BLANK),
    Sub(85, 151, BLANK),
    Item(86, 152, "aminet"),
    Sub(87, 153, BLANK),
    Sub(88, 154, BLANK),

    Menu(89, 155),  // View
    Item(90, 156, "viewas_tiles"),
    Radio(91, 157, 0), Radio(92, 158, 1), Radio(93, 159, 2), Radio(94, 160, 3),
    Radio(95, 161, 4), Radio(96, 1126, 5), Radio(97, 162, 6),
    Item(98, 164, "PROGDIR:Images/Img_Layout.png"),
    Toggle(99, 165), Toggle(100, 166), Toggle(101, 167), Toggle(102, 168), Toggle(103, 169),
    Toggle(104, 170), Toggle(105, 171), Toggle(106, 172), Toggle(107, 173),
    Bar(),
    Item(108, 1451, BLANK, "F6"),
    Item(109, 1120, BLANK, "F7", MENU_DISABLED),
    Bar(),
    Item(110, 177, BLANK),
    Radio(111, 178, 0), Radio(112, 179, 1), Radio(113, 180, 2),
    // No picture: it would be drawn where the check mark goes.
    Toggle(114, 181, D::Item, NONE, "."),
    Toggle(115, 182, D::Item),
    Toggle(116, 183, D::Item),

    Menu(117, 184),  // Tools
    Item(118, 185, "search"),
    Item(119, 186, "renamemulti"),
    Item(120, 187, "duplicate"),
    Bar(),
    Item(121, 188, "hashcheck"),
    Item(122, 189, "date"),
    Item(123, 190, "hexview"),
    Item(124, 1074, "link-file-drawer"),
    Bar(),
    Item(125, 1340, "convertimage"),
    Item(126, 1148, "download"),
    Bar(),
    Item(127, 1392, "info"),
    Bar(),
    Item(128, 191, "relabel"),
    Item(129, 192, "format"),
    Bar(),
    Item(130, 1000, "shell", "W"),
    Bar(),
    Item(131, 193, "prefs"),

    Menu(132, 194),  // User: filled with the user buttons

    Menu(134, 195),  // ARexx
    Item(135, 196, "arexx"),

    Menu(137, 197),  // Window
    Item(138, 198, "tabnew", "Ctrl+T"),
    Item(139, 199, BLANK),
    KeyItem(140, 200, BLANK, 1117),
    Item(141, 201, "tabremove", "Ctrl+W"),
    Item(142, 202, BLANK),
    Bar(),
    Item(143, 203, "window", "Alt+T"),
    Item(144, 204, BLANK),
    KeyItem(145, 205, BLANK, 1118),
    Item(146, 206, BLANK),
    Bar(),
    Item(147, 207, BLANK),
    Bar(),
    Item(148, 208, BLANK),
    Sub(149, 209, BLANK),
    Sub(150, 210, BLANK),
    Sub(151, 211, BLANK),
    Sub(152, 212, BLANK),
    Item(153, 1452, BLANK),
    Sub(154, 1453, BLANK),
    Sub(155, 1454, BLANK),
    Sub(156, 1455, BLANK),
    Sub(157, 1456, BLANK),
    Item(158, 213, "fullscreen", "F11"),
});

}  // namespace

// The span points at static data, so it stays valid for the whole run and must not be freed.
std::span<const MenuRow> MainMenuRows() { return kRows; }
