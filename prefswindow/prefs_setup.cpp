// What the Preferences window needs beyond single controls, made for one run
// before the window and freed after it: the menu strip, the category list,
// the label lists, the slider hooks, the date examples and the label widths.
#include <algorithm>
#include <array>
#include <initializer_list>

#include "app/app_services.h"
#include "fileops/date_text.h"
#include "platform/dos/dates.h"
#include "platform/gadgets/chooser.h"
#include "platform/gadgets/menuclass.h"
#include "platform/gadgets/slider.h"
#include "prefs/prefs_record.h"
#include "prefswindow/pages.h"
#include "prefswindow/prefs_window_state.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "support/label_lists.h"
#include "support/menus.h"
#include "support/requesters.h"
#include "support/strings.h"
#include "window/window_services.h"

// Prepares what one run of the Preferences window shares and frees it again afterwards, with
// PrefsLists as the store between the two. SetUpPreferences makes the menu strip, measures the
// label widths, builds the category rows and the label lists, then calls the makers of the
// toolbar, language and user button parts; a failure in a tested step is reported and ends the
// set-up. The window's controls borrow these lists, so they must be detached before
// CleanUpPreferences frees them. Labels come from the catalogue and are measured in pixels, so the
// widths follow the language in use.
PrefsSetUp PrefsLists;

namespace {

using namespace gadgets;

constexpr LONG MSG_CONTINUE = 32, MSG_NO_MENUS = 49, MSG_NO_LIST = 42;
constexpr LONG MSG_PREFERENCES = 786, MSG_LOAD = 787, MSG_SAVE_AS = 788, MSG_EXIT = 789;
constexpr LONG MSG_DEFAULT = 175, MSG_LOCALE = 176, MSG_CUSTOM = 1020;
constexpr ULONG kErrorImage = 3;
// Not a catalogue id: ChooserOf turns it into a separator node instead of looking up a text.
constexpr LONG kSeparator = -1;
constexpr char kFixedDateFormat[] = "%d-%b-%y %T";

// The category rows, one a page, in page order.
constexpr auto kCategories = std::to_array<LONG>({791, 1139, 1127, 792, 1484, 793, 794, 1006, 795, 796, 797, 798,
                                                  799, 800, 801, 1140, 802, 803, 804, 805, 806, 1442, 1135, 790});

// The slider level is the index into these tables, so their order is the order of the slider
// steps. The limits 4 and 8 in TilesSizeText and ThumbnailSizeText must change with the number of
// entries.
constexpr const char* kTilesTexts[] = {"32x32", "64x64", "128x128", "256x256"};
constexpr const char* kThumbnailTexts[] = {"64x36 (16:9)", "64x64",  "128x72 (16:9)",  "128x128",
                                           "192x108 (16:9)", "200x200", "256x144 (16:9)", "256x256"};

// A separator takes up a node of its own: in {813, kSeparator, 235} the text 235 is the third
// node, not the second. A node that cannot be made is left out and the rest are still added;
// nullptr comes back only when the list itself fails.
exec::List* ChooserOf(std::initializer_list<LONG> messages) {
    exec::List* list = Vek_ChooserLabels(nullptr);
    if (!list) return nullptr;
    for (LONG id : messages) {
        exec::Node* node = id == kSeparator ? AllocChooserNode(CNA_Separator, TRUE, utility::TAG_END)
                                            : AllocChooserNode(CNA_Text, Vek_LocaleString(id), utility::TAG_END);
        if (node) Vek_AddChooserNode(list, node, VEK_ADD_TAIL);
    }
    return list;
}

exec::List* RadioOf(std::initializer_list<CONST_STRPTR> texts) {
    std::vector<CONST_STRPTR> a(texts);
    // The array has no count, so the null pointer marks its end.
    a.push_back(nullptr);
    return Vek_RadioButtonsA(a.data());
}

LONG Widest(std::initializer_list<LONG> messages) {
    LONG widest = 0;
    for (LONG id : messages) widest = std::max(widest, Vek_StrLenPixels(Vek_LocaleString(id)));
    return widest;
}

// Hangs the items under the menu and the menu under the root, so a failure halfway can be undone
// through the root alone. PrefsLists.menuStrip is set only on success, which keeps
// CleanUpPreferences from disposing of a strip already gone.
bool MakeMenuStrip() {
    Object* root = intuition::NewObject(MenuClass(), nullptr, MA_Type, T_ROOT, utility::TAG_END);
    if (!root) return false;
    Object* menu = intuition::NewObject(MenuClass(), nullptr, MA_Type, T_MENU, MA_Label,
                                        Vek_LocaleString(MSG_PREFERENCES), MA_ID, 1, utility::TAG_END);
    // Setting 0 gives 16 pixel pictures, any other value 24; without Prefs the size is 24 too.
    const ULONG size = Prefs && Prefs->MenuImageSize == 0 ? 16 : 24;
    struct Item {
        ULONG id;
        LONG label;
        const char* picture;
    };
    bool made = menu != nullptr;
    if (menu) intuition::SetAttrs(root, MA_AddChild, menu, utility::TAG_END);
    // Ids 2, 3 and 4 are the ones MenuPicked compares with. The entry with label 0 becomes the
    // separator bar and gets no id.
    for (const Item& item : {Item{2, MSG_LOAD, "PROGDIR:Images/TBImages/open"},
                             Item{3, MSG_SAVE_AS, "PROGDIR:Images/TBImages/save"}, Item{0, 0, nullptr},
                             Item{4, MSG_EXIT, "PROGDIR:Images/TBImages/reset"}}) {
        if (!menu) break;
        Object* picture = item.picture ? Vek_LoadMenuImage(item.picture, size, ActiveScreen) : nullptr;
        // MA_FreeImage hands the picture over to the item, but only when one was loaded; an item
        // without its picture is still made.
        Object* entry =
            item.label ? intuition::NewObject(MenuClass(), nullptr, MA_Type, T_ITEM, MA_Label,
                                              Vek_LocaleString(item.label), MA_ID, item.id, MA_Image, picture,
                                              MA_FreeImage, picture != nullptr, utility::TAG_END)
                       : intuition::NewObject(MenuClass(), nullptr, MA_Type, T_ITEM, MA_Label, MA_BARLABEL,
                                              utility::TAG_END);
        if (!entry) {
            // No item exists to own the picture, so it has to be disposed of here.
            if (picture) intuition::DisposeObject(picture);
            made = false;
            break;
        }
        intuition::SetAttrs(menu, MA_AddChild, entry, utility::TAG_END);
    }
    if (!made) {
        intuition::DoMethod(root, MM_DELETEMENU, 0);
        intuition::DisposeObject(root);
        return false;
    }
    PrefsLists.menuStrip = root;
    return true;
}

void MakeDateExamples() {
    // The word struct is needed because dos::DateStamp is also the name of the function called
    // next, which would otherwise hide the type.
    struct dos::DateStamp now {};
    dos::DateStamp(&now);
    // The buffer is taken as a reference to the whole array, so sizeof out is 35 and not the size
    // of a pointer; longer texts are cut to fit. Label 0 leaves out the leading word and its
    // space.
    auto example = [&](char (&out)[35], LONG label, CONST_STRPTR format) {
        const std::string date = FormatDateText(now, format);
        const std::string text = label ? std::string(Vek_LocaleString(label)) + " " + date : date;
        BoundedCopy(out, text.c_str(), sizeof out);
    };
    CONST_STRPTR localeFormat =
        Locale && Locale->loc_ShortDateTimeFormat ? Locale->loc_ShortDateTimeFormat : kFixedDateFormat;
    example(PrefsLists.dateFormatDefault, MSG_DEFAULT, kFixedDateFormat);
    example(PrefsLists.dateFormatLocale, MSG_LOCALE, localeFormat);
    // Without a label, since this example is not a row of the dateFormats list: the custom row
    // there carries only the MSG_CUSTOM text.
    example(PrefsLists.dateFormatCustomExample, 0, Prefs->CustomDateFormat);
}

// Serves both sliders and tells them apart by the address of the hook, so each slider must be
// given the hook inside PrefsLists; a copy of tilesSizeHook would get thumbnail texts. A message
// without SLIDER_Level counts as level 0, giving "32x32" or "64x36 (16:9)".
IPTR LevelText(utility::Hook* hook, APTR, APTR message) {
    const LONG level = static_cast<LONG>(
        utility::GetTagData(SLIDER_Level, 0, static_cast<const utility::TagItem*>(message)));
    const bool tiles = hook == &PrefsLists.tilesSizeHook;
    return reinterpret_cast<IPTR>(tiles ? TilesSizeText(level) : ThumbnailSizeText(level));
}

void MakeWidths() {
    PrefsSetUp& s = PrefsLists;
    // Lists the same 24 messages as kCategories in another order, so a category added there
    // belongs here too. A widest text of 100 pixels gives 125, and the window adds 11 more for the
    // list itself.
    s.longestCat = Widest({790, 791, 792, 793, 794, 795, 796, 797, 798, 799, 800, 801, 802, 803, 804, 805, 806, 1139,
                           1006, 1127, 1135, 1140, 1442, 1484}) + 25;
    s.mouseButtonText = Vek_LongestStrLenPixels(848, 850) + 4;
    s.mouseButtonString = Vek_LongestStrLenPixels(852, 857) + 60;
    s.windowPositionString = Vek_LongestStrLenPixels(834, 837) + 4;
    s.iconifyIconString = Vek_LongestStrLenPixels(845, 846) + 4;
    s.imageSizesString = Vek_LongestStrLenPixels(872, 873) + 4;
    s.filmstripText = Widest({875, 879, 882}) + 4;
    // One width for all three filmstrip choosers, so it measures the texts of the style, effect
    // and position lists together. The chooser widths here add 60 pixels where the label widths
    // add 4.
    s.filmstripString = Widest({876, 877, 878, 880, 881, 883, 884}) + 60;
    s.viewStyleText = Widest({235, 236, 237, 238, 239, 241, 119, 160}) + 4;
    s.viewStyleString = Widest({157, 158, 159, 160, 161, 162, 1126}) + 60;
    s.widthHeightString = Widest({836, 837}) + 4;
    s.ftpSitesString = Vek_LongestStrLenPixels(1377, 1384) + 4;
}

CONST_STRPTR Text(LONG id) { return Vek_LocaleString(id); }

void MakeLabelLists() {
    PrefsSetUp& s = PrefsLists;
    s.buttonActions = ChooserOf({852, 853, 854, 855, 856, 857});
    s.menuImageSize = RadioOf({Text(1373), Text(1374)});
    s.toolbarImageSize = RadioOf({Text(1373), Text(1374)});
    s.volumeLabelAs = RadioOf({Text(1129), Text(1130), Text(1131), Text(1132)});
    s.sortDevices = RadioOf({Text(869), Text(870)});
    s.drawersOrder = RadioOf({Text(178), Text(179), Text(180)});
    s.filmstripStyle = ChooserOf({876, 877, 878});
    s.filmstripEffect = ChooserOf({880, 881});
    s.filmstripPosition = ChooserOf({883, 884});
    // Must come before the next line, which takes the two filled buffers as its first labels.
    MakeDateExamples();
    s.dateFormats = RadioOf({s.dateFormatDefault, s.dateFormatLocale, Text(MSG_CUSTOM)});
    s.viewStyle = ChooserOf({157, 158, 159, 160});
    s.viewStyleContent = ChooserOf({157, 158, 159, 160, 161, 1126, 162});
    s.determineDatatype = RadioOf({Text(1008), Text(1009), Text(1010)});
    s.whenScanning = RadioOf({Text(1480), Text(1481)});
    s.defaultOpenAt = ChooserOf({813, kSeparator, 235, 236, 237, 238, 239, 241, 680, 681, 691, 692});
    // Row 0 is message 629 and row 4 is 625, so a stored type of 2 shows 627. Reordering the
    // messages would change the meaning of settings already saved.
    s.duplicateHashType = ChooserOf({629, 628, 627, 626, 625});  // the row is the stored hash type
    s.updateFrequency = RadioOf({Text(1446), Text(1447), Text(1448)});
    s.previewStyle = RadioOf({Text(893), Text(894)});
    s.coverArtName = RadioOf({Text(1150), Text(1151)});
    s.colourSchemes = ChooserOf({1016, 1017, 1018, 1019});  // the row is the scheme
    // An array with nothing but its end mark, for lists that start without rows.
    const CONST_STRPTR noRows[] = {nullptr};
    for (exec::List*& rows : s.columnRows) rows = Vek_BrowserNodesA(noRows);
    for (exec::List*& rows : s.toolbarRows) rows = Vek_BrowserNodesA(noRows);
    s.languageRows = Vek_BrowserNodesA(noRows);
    s.ftpSiteRows = Vek_BrowserNodesA(noRows);
    s.installedRows = Vek_BrowserNodesA(noRows);
    // CleanUpPreferences resets the hooks with the rest of PrefsLists, so the entries are set
    // again for each run.
    s.tilesSizeHook.h_Entry = LevelText;
    s.thumbnailSizeHook.h_Entry = LevelText;
}

// Uses Objects[OID_WINDOW] as parent because the Preferences window does not exist yet. The
// message goes in as the argument of "%s", so a percent sign in a translation is not taken for a
// format.
void Report(LONG message) {
    Vek_EasyRequest(Objects[OID_WINDOW], nullptr, RequesterTitle, kErrorImage, 0, "%s",
                    Vek_LocaleString(MSG_CONTINUE), Vek_LocaleString(message));
}

}  // namespace

CONST_STRPTR TilesSizeText(LONG level) { return level >= 0 && level < 4 ? kTilesTexts[level] : ""; }
CONST_STRPTR ThumbnailSizeText(LONG level) { return level >= 0 && level < 8 ? kThumbnailTexts[level] : ""; }

BOOL SetUpPreferences() {
    if (!MakeMenuStrip()) {
        Report(MSG_NO_MENUS);
        return FALSE;
    }
    MakeWidths();
    std::vector<CONST_STRPTR> rows;
    // The row number doubles as the page number when a category is clicked, so these rows must
    // stay in step with the page indexes.
    for (LONG id : kCategories) rows.push_back(Vek_LocaleString(id));
    rows.push_back(nullptr);
    PrefsLists.categories = Vek_BrowserNodesA(rows.data());
    if (!PrefsLists.categories) {
        Report(MSG_NO_LIST);
        return FALSE;
    }
    MakeLabelLists();
    // Runs after MakeLabelLists, which assigns languageRows and installedRows and would overwrite
    // anything put there earlier. The first maker to fail stops the others.
    if (!MakeToolbarColumns(PrefsLists.toolbarColumns) || !MakeLanguageAndInstalledRows() || !MakeUserButtonsParts()) {
        Report(MSG_NO_LIST);
        return FALSE;
    }
    return TRUE;
}

// Also takes a half finished set-up, where lists not reached are still null. Lists are grouped by
// how they were made, as browser, chooser and radio lists each have their own freeing call; a new
// list must join the matching group.
void CleanUpPreferences() {
    PrefsSetUp& s = PrefsLists;
    if (s.menuStrip) {
        intuition::DoMethod(s.menuStrip, MM_DELETEMENU, 0);
        intuition::DisposeObject(s.menuStrip);
    }
    Vek_FreeBrowserNodes(s.categories);
    for (exec::List* rows : s.columnRows) Vek_FreeBrowserNodes(rows);
    for (exec::List* rows : s.toolbarRows) Vek_FreeBrowserNodes(rows);
    for (exec::List* rows : {s.languageRows, s.installedRows, s.ftpSiteRows}) Vek_FreeBrowserNodes(rows);
    for (gadgets::ColumnInfo* ci : {s.toolbarColumns[0], s.toolbarColumns[1], s.languageColumns, s.installedColumns})
        if (ci) gadgets::FreeLBColumnInfo(ci);
    // The user button rows, columns and command tags are in none of the loops here and are left to
    // this call.
    FreeUserButtonsParts();
    for (intuition::Object* flag : s.flags) intuition::DisposeObject(flag);
    for (exec::List* list : {s.buttonActions, s.filmstripStyle, s.filmstripEffect, s.filmstripPosition, s.viewStyle,
                             s.viewStyleContent, s.defaultOpenAt, s.duplicateHashType, s.colourSchemes})
        Vek_FreeChooserLabels(list);
    for (exec::List* list : {s.menuImageSize, s.toolbarImageSize, s.volumeLabelAs, s.sortDevices, s.drawersOrder,
                             s.dateFormats, s.determineDatatype, s.whenScanning, s.updateFrequency,
                             s.previewStyle, s.coverArtName})
        Vek_FreeRadioButtons(list);
    // Clears the pointers just freed, so a second call finds nothing to free again and the next
    // run starts from the defaults.
    s = PrefsSetUp{};
}
