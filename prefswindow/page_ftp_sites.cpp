// The FTP Sites page: what the navigation pane's FTP Sites group shows, and
// the user's own sites with an editor for the selected one. The sites change
// at once; the six check boxes wait for OK. No password is ever shown.
#include "app/app_services.h"
#include "listing/global_lists.h"
#include "online/online_services.h"
#include "platform/exec/lists.h"
#include "platform/gadgets/button.h"
#include "platform/gadgets/integer.h"
#include "platform/gadgets/layout.h"
#include "platform/gadgets/listbrowser.h"
#include "platform/intuition/gadgetclass.h"
#include "prefs/prefs_record.h"
#include "prefswindow/ftp_site_editor.h"
#include "prefswindow/page_parts.h"
#include "prefswindow/pages.h"
#include "prefswindow/prefs_controls.h"
#include "prefswindow/prefs_window_state.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "support/label_lists.h"

using namespace gadgets;
using utility::TAG_END;

namespace {

constexpr LONG MSG_UP = 808, MSG_DOWN = 809, MSG_ADD = 810, MSG_DELETE = 812, MSG_NEW_SITE = 1385;
constexpr LONG kNameChars = 120, kDrawerChars = 1020, kListHeight = 160;
// The controls that edit one site, switched on and off together. EditorClear lists them itself,
// because it also empties them, so a new field belongs in both places.
constexpr UWORD kFields[] = {PGID_FTP_SITE_NAME, PGID_FTP_SITE_HOST, PGID_FTP_SITE_PORT, PGID_FTP_SITE_ANONYMOUS,
                             PGID_FTP_SITE_USER, PGID_FTP_SITE_DRAWER};

intuition::Gadget* GadgetOf(UWORD id) { return reinterpret_cast<intuition::Gadget*>(PrefsParts.gadgets[id]); }
// A missing list counts as 0, so the loops and range checks below need no null test of their own.
LONG Count() { return FTPSitesList ? Vek_GenericListCount(FTPSitesList) : 0; }
// The site being edited, looked up by index at each use instead of kept as a pointer, which would
// dangle after a delete. The index is -1 while no site is being edited, and callers test for null.
FTPSitesNode* Current() { return FtpSiteAt(FTPSitesList, PrefsParts.ftpSite); }

// Makes one row for each site in list order, so a row number in the gadget is also the index of
// its site. A failure leaves the rows made so far in the list, and the next call frees them.
bool FillRows() {
    exec::List* rows = PrefsLists.ftpSiteRows;
    if (!rows) return false;
    FreeListBrowserList(rows);
    for (LONG i = 0; i < Count(); ++i) {
        const FTPSitesNode* site = FtpSiteAt(FTPSitesList, i);
        // The row owns a copy of the name, because fs_Name can be edited or its site deleted while
        // the row is still on show. LBNCA_CopyText has to stand before LBNCA_Text to apply to it.
        exec::Node* row = site ? AllocListBrowserNode(1, LBNA_Column, 0, LBNCA_CopyText, TRUE, LBNCA_Text,
                                                      site->fs_Name, TAG_END)
                               : nullptr;
        if (!row) return false;
        exec::AddTail(rows, row);
    }
    return true;
}

bool ShowRows(LONG selected) {
    intuition::Gadget* list = GadgetOf(PGID_FTP_SITES);
    // The gadget must let go of the list before FillRows frees the nodes it is displaying. If the
    // fill fails, the list stays detached.
    Vek_RefreshSetPageGadgetAttrs(list, PrefsParts.pageGroup, PrefsWindow, nullptr, LISTBROWSER_Labels, nullptr,
                                  TAG_END);
    if (!FillRows()) return false;
    // A selection of -1 selects nothing, but a row to scroll to is still needed, so the first one
    // is used.
    Vek_RefreshSetPageGadgetAttrs(list, PrefsParts.pageGroup, PrefsWindow, nullptr, LISTBROWSER_Labels,
                                  PrefsLists.ftpSiteRows, LISTBROWSER_Selected, selected, LISTBROWSER_MakeVisible,
                                  selected < 0 ? 0 : selected, TAG_END);
    return true;
}

// Buffer and gadget are set together. The edit handlers copy from the buffer into the site, so
// text left over from another site could otherwise end up in this one.
void SetField(UWORD id, char* buffer, size_t size, CONST_STRPTR text) {
    BoundedCopy(buffer, text, size);
    SetControlText(id, buffer);
}

// Loads the site at PrefsParts.ftpSite into the editor, so callers set that index first. Without a
// site it leaves the editor alone.
void EditorFill() {
    const FTPSitesNode* site = Current();
    if (!site) return;
    PrefsRunParts& parts = PrefsParts;
    SetField(PGID_FTP_SITE_NAME, parts.ftpSiteName, sizeof parts.ftpSiteName, site->fs_Name);
    SetField(PGID_FTP_SITE_HOST, parts.ftpSiteHost, sizeof parts.ftpSiteHost, site->fs_Host);
    // An anonymous site shows an empty user name, and the field is disabled below. Only the
    // display is emptied here; fs_User itself is not touched.
    SetField(PGID_FTP_SITE_USER, parts.ftpSiteUser, sizeof parts.ftpSiteUser, site->fs_Anonymous ? "" : site->fs_User);
    SetField(PGID_FTP_SITE_DRAWER, parts.ftpSiteDrawer, sizeof parts.ftpSiteDrawer, site->fs_RemoteDrawer);
    GadgetChanges c;
    for (UWORD id : kFields) c.push_back({id, id == PGID_FTP_SITE_USER && site->fs_Anonymous, std::nullopt});
    // Port and Anonymous have no text buffer, so they get a second entry that carries their value;
    // the entries from the loop only enable them.
    c.push_back({PGID_FTP_SITE_PORT, false, FtpPortWithinRange(site->fs_Port)});
    c.push_back({PGID_FTP_SITE_ANONYMOUS, false, site->fs_Anonymous ? 1 : 0});
    ApplyChanges(c);
    // The cursor goes to the Name field, which is possible only while the window is open.
    if (PrefsWindow)
        ActivateLayoutGadget(reinterpret_cast<intuition::Gadget*>(PrefsParts.pageGroup), PrefsWindow, nullptr,
                             PrefsParts.gadgets[PGID_FTP_SITE_NAME]);
}

void EditorClear() {
    PrefsRunParts& parts = PrefsParts;
    // The index goes first: from here on Current finds no site, so an edit handler has nothing to
    // write to.
    parts.ftpSite = -1;
    // Each size is taken here, where the array type is still known; inside the tuple the buffer is
    // only a char pointer, and sizeof would give the size of the pointer.
    for (auto [id, buffer, size] : {std::tuple{PGID_FTP_SITE_NAME, parts.ftpSiteName, sizeof parts.ftpSiteName},
                                    std::tuple{PGID_FTP_SITE_HOST, parts.ftpSiteHost, sizeof parts.ftpSiteHost},
                                    std::tuple{PGID_FTP_SITE_USER, parts.ftpSiteUser, sizeof parts.ftpSiteUser},
                                    std::tuple{PGID_FTP_SITE_DRAWER, parts.ftpSiteDrawer, sizeof parts.ftpSiteDrawer}})
        SetField(id, buffer, size, "");
    GadgetChanges c;
    // Add is left out on purpose of this list: it needs no selected site.
    for (UWORD id : {PGID_FTP_SITE_UP, PGID_FTP_SITE_DOWN, PGID_FTP_SITE_DELETE, PGID_FTP_SITE_NAME,
                     PGID_FTP_SITE_HOST, PGID_FTP_SITE_USER, PGID_FTP_SITE_DRAWER})
        c.push_back({id, true, std::nullopt});
    c.push_back({PGID_FTP_SITE_PORT, true, kFtpDefaultPort});
    c.push_back({PGID_FTP_SITE_ANONYMOUS, true, 0});
    ApplyChanges(c);
}

// Up, Down and Delete for the selected row.
void ShowButtons(LONG selected) {
    // Callers pass a valid row, so Delete is simply enabled. With three sites, row 0 disables Up
    // and row 2 disables Down (2 >= 3 - 1); a single site disables both.
    ApplyChanges({{PGID_FTP_SITE_DELETE, false, std::nullopt},
                  {PGID_FTP_SITE_UP, selected <= 0, std::nullopt},
                  {PGID_FTP_SITE_DOWN, selected >= Count() - 1, std::nullopt}});
}

// The rule is worked out from the check box as it stands now, not from Prefs, which FtpSitesStates
// uses for the same rule when the page opens.
void ShownSwitched() { ApplyChanges(FtpSitesShownRule(ControlNumber(PGID_SHOW_FTP_SITES) != 0, FoundFTPMount != 0)); }

void ListClicked() {
    const LONG selected = ControlNumber(PGID_FTP_SITES);
    // A click that leaves no valid row selected empties the editor, so no fields remain for a site
    // that is not selected.
    if (selected < 0 || selected >= Count()) return EditorClear();
    PrefsParts.ftpSite = selected;
    ShowButtons(selected);
    EditorFill();
}

void Move(LONG step) {
    const LONG selected = ControlNumber(PGID_FTP_SITES);
    // With no selection, or when the site cannot move that way, the row buttons and the editor
    // fields are all disabled.
    if (selected < 0 || !MoveFtpSite(FTPSitesList, selected, step)) {
        GadgetChanges c{{PGID_FTP_SITE_DELETE, true, std::nullopt}, {PGID_FTP_SITE_UP, true, std::nullopt},
                        {PGID_FTP_SITE_DOWN, true, std::nullopt}};
        for (UWORD id : kFields) c.push_back({id, true, std::nullopt});
        return ApplyChanges(c);
    }
    if (!ShowRows(selected + step)) return;
    // The moved site stays the one being edited, so the index follows it and the fields need no
    // refill: row 2 moved by -1 becomes index 1.
    PrefsParts.ftpSite = selected + step;
    ShowButtons(selected + step);
}
void MoveUp() { Move(-1); }
void MoveDown() { Move(1); }

void Add() {
    if (!AddFtpSite(FTPSitesList, Vek_LocaleString(MSG_NEW_SITE))) return;
    // The new site is taken to be the last one: with three sites before, its index is 3.
    // EditorFill then puts the cursor in Name, ready for the placeholder name to be replaced.
    PrefsParts.ftpSite = Count() - 1;
    if (!ShowRows(PrefsParts.ftpSite)) return;
    ShowButtons(PrefsParts.ftpSite);
    EditorFill();
}

// The row comes from the gadget and not from ftpSite. The rows are rebuilt only if a site went,
// but the editor is emptied either way.
void Delete() {
    const LONG selected = ControlNumber(PGID_FTP_SITES);
    const bool deleted = DeleteFtpSite(FTPSitesList, selected);
    PrefsParts.ftpSite = -1;
    if (deleted) ShowRows(-1);
    EditorClear();
}

void NameEdited() {
    if (FTPSitesNode* site = Current()) {
        // The rows hold their own copies of the names, so they have to be rebuilt for the new name
        // to show.
        RenameFtpSite(*site, PrefsParts.ftpSiteName);
        ShowRows(PrefsParts.ftpSite);
    }
}
void HostEdited() {
    // The limit is the size of the field in the site, not of the edit buffer, since the site is
    // what is written to. The user and drawer handlers do the same.
    if (FTPSitesNode* site = Current()) BoundedCopy(site->fs_Host, PrefsParts.ftpSiteHost, sizeof site->fs_Host);
}
void PortEdited() {
    // The number is read from the control, as there is no text buffer for it, and passes through
    // the same range function that EditorFill uses for display.
    if (FTPSitesNode* site = Current()) site->fs_Port = FtpPortWithinRange(ControlNumber(PGID_FTP_SITE_PORT));
}
void UserEdited() {
    if (FTPSitesNode* site = Current()) BoundedCopy(site->fs_User, PrefsParts.ftpSiteUser, sizeof site->fs_User);
}
void DrawerEdited() {
    if (FTPSitesNode* site = Current())
        BoundedCopy(site->fs_RemoteDrawer, PrefsParts.ftpSiteDrawer, sizeof site->fs_RemoteDrawer);
}
void AnonymousSwitched() {
    if (FTPSitesNode* site = Current()) {
        SetFtpSiteAnonymous(*site, ControlNumber(PGID_FTP_SITE_ANONYMOUS) != 0);
        // A refill updates both the text of the user field and whether it is enabled, since both
        // depend on fs_Anonymous.
        EditorFill();
    }
}

// Of the navigation boxes only the first has a handler, because its state feeds the rule for the
// group.
constexpr PageHandler kFtpSitesHandlers[] = {
    {PGID_SHOW_FTP_SITES, ShownSwitched}, {PGID_FTP_SITES, ListClicked},
    {PGID_FTP_SITE_UP, MoveUp},           {PGID_FTP_SITE_DOWN, MoveDown},
    {PGID_FTP_SITE_ADD, Add},             {PGID_FTP_SITE_DELETE, Delete},
    {PGID_FTP_SITE_NAME, NameEdited},     {PGID_FTP_SITE_HOST, HostEdited},
    {PGID_FTP_SITE_PORT, PortEdited},     {PGID_FTP_SITE_USER, UserEdited},
    {PGID_FTP_SITE_DRAWER, DrawerEdited}, {PGID_FTP_SITE_ANONYMOUS, AnonymousSwitched},
};

Object* PlainButton(UWORD id, LONG message) {
    return PageControl(id, intuition::NewObject(ButtonClass(), nullptr, intuition::GA_ID, id, intuition::GA_RelVerify,
                                                TRUE, intuition::GA_Text, Vek_LocaleString(message), TAG_END));
}

Object* NavigationGroup(const PrefsRecord& p) {
    const auto indented = [](Object* box) { return Row({Spacer(16), box}); };
    // The last box starts ticked only if FTPMount was found, whatever ShowUserSites holds.
    return Group(814, {CheckBox(PGID_SHOW_FTP_SITES, 982, p.ShowFTPSites),
                       indented(CheckBox(PGID_SHOW_OS4DEPOT_RECENT, 983, p.ShowOS4DepotRecent)),
                       indented(CheckBox(PGID_SHOW_OS4DEPOT_FULL, 984, p.ShowOS4DepotFull)),
                       indented(CheckBox(PGID_SHOW_AMINET_RECENT, 985, p.ShowAminetRecent)),
                       indented(CheckBox(PGID_SHOW_AMINET_FULL, 986, p.ShowAminetFull)),
                       indented(CheckBox(PGID_SHOW_USER_SITES, 987, FoundFTPMount && p.ShowUserSites))});
}

Object* SitesGroup() {
    // The rows come first because the gadget is created with the list; if they cannot be made, the
    // group is not built.
    if (!FillRows()) return nullptr;
    Object* list = PageControl(
        PGID_FTP_SITES,
        intuition::NewObject(ListBrowserClass(), nullptr, intuition::GA_ID, PGID_FTP_SITES, intuition::GA_RelVerify,
                             TRUE, LISTBROWSER_Labels, PrefsLists.ftpSiteRows, LISTBROWSER_ShowSelected, TRUE,
                             LISTBROWSER_HorizontalProp, TRUE, LISTBROWSER_Selected, -1, TAG_END));
    Object* buttons = Column({PlainButton(PGID_FTP_SITE_UP, MSG_UP), PlainButton(PGID_FTP_SITE_DOWN, MSG_DOWN),
                              Spacer(4), PlainButton(PGID_FTP_SITE_ADD, MSG_ADD),
                              PlainButton(PGID_FTP_SITE_DELETE, MSG_DELETE)});
    // The column may have failed to build, so it is tested before its attributes are set.
    // LAYOUT_EvenSize gives the buttons one common size.
    if (buttons) intuition::SetAttrs(buttons, LAYOUT_EvenSize, TRUE, TAG_END);
    // The title shares message 987 with the user sites check box in the navigation group.
    return Group(987, {Row({FixedSize(list, 260, kListHeight), buttons})});
}

Object* PortField() {
    // The gadget is created with the port limits, and five characters are enough for the highest
    // TCP port, 65535.
    return PageControl(PGID_FTP_SITE_PORT,
                       intuition::NewObject(IntegerClass(), nullptr, intuition::GA_ID, PGID_FTP_SITE_PORT,
                                            intuition::GA_RelVerify, TRUE, intuition::GA_TabCycle, TRUE,
                                            INTEGER_Number, kFtpDefaultPort, INTEGER_Minimum, kFtpLowestPort,
                                            INTEGER_Maximum, kFtpHighestPort, INTEGER_MaxChars, 5, INTEGER_Arrows,
                                            TRUE, INTEGER_SkipVal, 1, INTEGER_MinVisible, 6, TAG_END));
}

Object* SiteEditor() {
    PrefsRunParts& parts = PrefsParts;
    const LONG width = PrefsLists.ftpSitesString;
    // The text fields are given the same PrefsParts buffers that SetField fills and the edit
    // handlers read.
    return Column({LabelledRow(1377, width, TextField(PGID_FTP_SITE_NAME, parts.ftpSiteName, kNameChars)),
                   LabelledRow(1378, width, TextField(PGID_FTP_SITE_HOST, parts.ftpSiteHost, kNameChars)),
                   LabelledRow(1379, width, PortField()),
                   LabelledRow(1382, width,
                               Row({TextField(PGID_FTP_SITE_USER, parts.ftpSiteUser, kNameChars),
                                    CheckBox(PGID_FTP_SITE_ANONYMOUS, 1381, false)})),
                   LabelledRow(1384, width, TextField(PGID_FTP_SITE_DRAWER, parts.ftpSiteDrawer, kDrawerChars))});
}

}  // namespace

Object* FtpSitesPage() {
    BeginPage(PAGE_FTP_SITES);
    // The list is created with no row selected, so an index left from an earlier opening must not
    // direct edits to a site.
    PrefsParts.ftpSite = -1;
    return PageColumn({NavigationGroup(*Prefs), SitesGroup(), SiteEditor()});
}

GadgetChanges FtpSitesStates() {
    GadgetChanges c = FtpSitesShownRule(Prefs->ShowFTPSites != 0, FoundFTPMount != 0);
    // No site is selected when the page opens, so the row buttons and the editor fields start
    // disabled until ListClicked or Add enables them.
    for (UWORD id : {PGID_FTP_SITE_UP, PGID_FTP_SITE_DOWN, PGID_FTP_SITE_DELETE}) c.push_back({id, true, std::nullopt});
    for (UWORD id : kFields) c.push_back({id, true, std::nullopt});
    // Without FTPMount the sites cannot be reached: the list and Add stay off.
    c.push_back({PGID_FTP_SITES, !FoundFTPMount, std::nullopt});
    c.push_back({PGID_FTP_SITE_ADD, !FoundFTPMount, std::nullopt});
    return c;
}

std::span<const PageHandler> FtpSitesHandlers() { return kFtpSitesHandlers; }
