// The Locations, Icons, Datatypes and Tabs pages: the default view style of
// each list kind, icon handling and WHDLoad, when file types are determined,
// and where new tabs open.
#include "app/app_services.h"
#include "platform/asl/asl.h"
#include "platform/gadgets/layout.h"
#include "prefs/prefs_record.h"
#include "prefswindow/list_editors.h"
#include "prefswindow/page_parts.h"
#include "prefswindow/pages.h"
#include "prefswindow/prefs_controls.h"
#include "prefswindow/prefs_window_state.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "tools/tools_services.h"
#include "window/window_services.h"

namespace {

// Builds four settings pages from the values in Prefs and reacts when certain of their controls
// change. A page function calls BeginPage and then nests groups and rows. The handler table ties a
// gadget id to a function that reads the live control and passes a rule's gadget changes to
// ApplyChanges. LocationsIconsTabsStates runs the same rules on the stored values, so a page opens
// in the state that a click would give. Both drawer buttons go through PickPrefsDrawer, which
// shares one file requester and the AslReqDrawer buffer.
constexpr LONG MSG_SELECT_GAMES_DRAWER = 1371, MSG_SELECT_DRAWER = 410;
constexpr LONG MSG_DATATYPES_NOTE = 1114;
constexpr LONG kDrawerChars = 1020;  // the terminator included

// The member pointer lets one loop read a different LONG of the record for each row, so another
// list kind needs just a table line.
struct ViewStyleRow {
    UWORD id;
    LONG label;
    LONG PrefsRecord::*key;
    bool content;  // the content list offers the thumbnail and filmstrip styles too
};
constexpr ViewStyleRow kViewStyles[] = {
    {91, 235, &PrefsRecord::BookmarksViewStyle, false}, {93, 236, &PrefsRecord::FavoritesViewStyle, false},
    {95, 237, &PrefsRecord::WorkbenchViewStyle, false}, {97, 238, &PrefsRecord::ComputerViewStyle, false},
    {99, 239, &PrefsRecord::AssignsViewStyle, false},   {101, 241, &PrefsRecord::FTPSitesViewStyle, false},
    {103, 119, &PrefsRecord::ArchiveViewStyle, false},  {105, 160, &PrefsRecord::ContentViewStyle, true},
};

// Reads the checkbox itself, since this handler does not write the click to Prefs.
void WHDLoadSwitched() { ApplyChanges(WHDLoadRule(ControlNumber(PGID_WHDLOAD_SUPPORT) != 0)); }

void PickGamesDrawer() {
    // The same buffer is the start and the result. That works because PickPrefsDrawer copies the
    // start away before it writes out.
    if (PickPrefsDrawer(MSG_SELECT_GAMES_DRAWER, true, PrefsParts.whdLoadDrawer, PrefsParts.whdLoadDrawer,
                        sizeof PrefsParts.whdLoadDrawer))
        SetControlText(PGID_WHDLOAD_DRAWER, PrefsParts.whdLoadDrawer);
}

void DetermineDatatypeChosen() { ApplyChanges(DetermineDatatypeRule(ControlNumber(PGID_DETERMINE_DATATYPE))); }

void DefaultOpenAtChosen() {
    const LONG row = ControlNumber(PGID_DEFAULT_OPEN_AT);
    // Row 0 is the one choice that keeps a path, so the text field is blanked for the others.
    if (row != 0) SetControlText(PGID_DEFAULT_OPEN_AT_PATH, "");
    ApplyChanges(DefaultOpenAtRule(row));
}

void PickDefaultOpenAtDrawer() {
    if (PickPrefsDrawer(MSG_SELECT_DRAWER, false, PrefsParts.defaultOpenAtPath, PrefsParts.defaultOpenAtPath,
                        sizeof PrefsParts.defaultOpenAtPath))
        SetControlText(PGID_DEFAULT_OPEN_AT_PATH, PrefsParts.defaultOpenAtPath);
}

}  // namespace

// Returns false and leaves out untouched when there is no requester or the request does not
// succeed, so callers refresh their text field on true alone.
bool PickPrefsDrawer(LONG titleMessage, bool saveMode, CONST_STRPTR start, STRPTR out, size_t size) {
    // The requester is given this copy as its initial drawer, and the copy is replaced even when
    // the user then cancels.
    BoundedCopy(AslReqDrawer, start, sizeof AslReqDrawer);
    if (!FileReq ||
        !asl::AslRequestTags(FileReq, asl::ASLFR_Window, PrefsWindow, asl::ASLFR_TitleText,
                             Vek_LocaleString(titleMessage), asl::ASLFR_DoSaveMode, saveMode ? TRUE : FALSE,
                             asl::ASLFR_DrawersOnly, TRUE, asl::ASLFR_InitialDrawer, AslReqDrawer,
                             asl::ASLFR_InitialFile, "", utility::TAG_END))
        return false;
    // fr_Drawer belongs to the requester, so the text is copied out; a null pointer becomes an
    // empty text.
    CONST_STRPTR chosen = static_cast<asl::FileRequester*>(FileReq)->fr_Drawer;
    BoundedCopy(out, chosen ? chosen : "", size);
    return true;
}

Object* LocationsPage() {
    BeginPage(PAGE_LOCATIONS);
    Object* group = Group(156, {});
    for (const ViewStyleRow& v : kViewStyles) {
        exec::List* labels = v.content ? PrefsLists.viewStyleContent : PrefsLists.viewStyle;
        Object* row = LabelledRow(v.label, PrefsLists.viewStyleText,
                                  Chooser(v.id, labels, Prefs->*v.key, PrefsLists.viewStyleString));
        // The group starts empty and takes the rows one by one, so table order is the order on the
        // page.
        if (row && group) intuition::SetAttrs(group, gadgets::LAYOUT_AddChild, row, utility::TAG_END);
    }
    return PageColumn({group, LocationsEditorGroup()});
}

Object* IconsPage() {
    BeginPage(PAGE_ICONS);
    const PrefsRecord& p = *Prefs;
    Object* icons = Group(163, {CheckBox(PGID_PROCESS_INFO_FILES, 889, p.ProcessInfoFiles),
                                CheckBox(PGID_SHOW_ACTUAL_ICONS, 890, p.ShowActualIcons)});
    Object* games = Group(1370, {Row({TextField(PGID_WHDLOAD_DRAWER, PrefsParts.whdLoadDrawer, kDrawerChars),
                                      ImageButton(PGID_WHDLOAD_REQUESTER, IMG_POP_DRAWER)})});
    Object* whdload = Group(1368, {CheckBox(PGID_WHDLOAD_SUPPORT, 1369, p.EnableWHDLoadSupport), Spacer(4), games});
    return PageColumn({icons, whdload});
}

Object* DatatypesPage() {
    BeginPage(PAGE_DATATYPES);
    const PrefsRecord& p = *Prefs;
    return PageColumn(
        {Group(1007, {Radio(PGID_DETERMINE_DATATYPE, PrefsLists.determineDatatype, p.DetermineDatatype)}),
         Group(1008, {Radio(PGID_WHEN_SCANNING, PrefsLists.whenScanning, p.WhenScanningADrawer)}),
         Note(PGID_DATATYPES_NOTE, Vek_LocaleString(MSG_DATATYPES_NOTE))});
}

Object* TabsPage() {
    BeginPage(PAGE_TABS);
    const PrefsRecord& p = *Prefs;
    // The row is worked out from the stored choice and path together, not taken from the record as
    // it stands.
    const LONG row = DefaultOpenAtRow(p.DefaultOpenAt, p.DefaultOpenAtPath);
    // Blanks the page's working copy before the text field is built on it; the path in Prefs stays
    // as it was.
    if (row != 0) PrefsParts.defaultOpenAtPath[0] = '\0';
    Object* openAt = Group(897, {Chooser(PGID_DEFAULT_OPEN_AT, PrefsLists.defaultOpenAt, row, 0),
                                 Row({TextField(PGID_DEFAULT_OPEN_AT_PATH, PrefsParts.defaultOpenAtPath, kDrawerChars),
                                      ImageButton(PGID_DEFAULT_OPEN_AT_REQUESTER, IMG_POP_DRAWER)})});
    return PageColumn({openAt, StartupTabsEditorGroup()});
}

// Starts with the WHDLoad changes and appends the other two rules. The row is derived by the same
// call as in TabsPage, so the chooser and the enabled gadgets agree.
GadgetChanges LocationsIconsTabsStates() {
    const PrefsRecord& p = *Prefs;
    GadgetChanges c = WHDLoadRule(p.EnableWHDLoadSupport != 0);
    for (const GadgetChange& g : DetermineDatatypeRule(p.DetermineDatatype)) c.push_back(g);
    for (const GadgetChange& g : DefaultOpenAtRule(DefaultOpenAtRow(p.DefaultOpenAt, p.DefaultOpenAtPath)))
        c.push_back(g);
    return c;
}

// Lists the controls that affect others or open a requester; the plain checkboxes and the scanning
// radio have no entry here.
const PageHandler kLocationsIconsTabsHandlers[] = {
    {PGID_WHDLOAD_SUPPORT, WHDLoadSwitched},
    {PGID_WHDLOAD_REQUESTER, PickGamesDrawer},
    {PGID_DETERMINE_DATATYPE, DetermineDatatypeChosen},
    {PGID_DEFAULT_OPEN_AT, DefaultOpenAtChosen},
    {PGID_DEFAULT_OPEN_AT_REQUESTER, PickDefaultOpenAtDrawer},
};
std::span<const PageHandler> LocationsIconsTabsHandlers() { return kLocationsIconsTabsHandlers; }
