/*
 * Turns ticked tree rows and one typed drawer into the nodes of SearchLocationsList, from which
 * SearchLocationPaths copies the paths out. Prepare makes that list and the tree's rows, and must
 * succeed before AddTo hands the rows to the gadget; Opened then supplies the window that
 * PickDrawer needs, and Collect reads the ticks at the end. A row carries an index into rowPaths_
 * as its user data, so rows and paths have to grow in step. The list is a global that outlives the
 * form, while the rows belong to the form.
 */
#include "tools/search_locations.h"

#include <cstring>

#include "app/app_services.h"
#include "browse/browse_services.h"
#include "browse/bookmark_records.h"
#include "listing/devices.h"
#include "listing/drawer_reading.h"
#include "listing/global_lists.h"
#include "listing/lists_setup.h"
#include "platform/asl/asl.h"
#include "platform/gadgets/bevel.h"
#include "platform/gadgets/button.h"
#include "platform/gadgets/checkbox.h"
#include "platform/gadgets/layout.h"
#include "platform/gadgets/listbrowser.h"
#include "platform/gadgets/string.h"
#include "platform/graphics/text.h"
#include "platform/intuition/gadgetclass.h"
#include "prefs/prefs_requesters.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "support/requesters.h"
#include "tools/search_criteria.h"
#include "window/window_services.h"

using namespace gadgets;
using namespace intuition;

namespace {

constexpr LONG MSG_CONTINUE = 32, MSG_NO_LIST_NODE = 43, MSG_NO_WINDOW = 46, MSG_BOOKMARKS = 235,
               MSG_FAVORITES = 236, MSG_COMPUTER = 238, MSG_LOCATIONS = 381, MSG_SEARCH_IN = 382,
               MSG_SELECT_DRAWER = 392, MSG_NO_LOCATION = 393;
constexpr ULONG kErrorImage = 3;
// All bits are set, so the value cannot be mistaken for an index into rowPaths_, which counts up
// from 0.
constexpr IPTR kHeader = ~IPTR(0);  // the user data of a row that is no location

// The node joins the list only after both texts are in it, and false leaves the list as it was.
// Each text is cut to its field in the node.
bool AddLocation(CONST_STRPTR name, CONST_STRPTR path) {
    auto* n = reinterpret_cast<SearchLocationsNode*>(Vek_CreateGenericListNode(sizeof(SearchLocationsNode), ""));
    if (!n) return false;
    BoundedCopy(n->sl_Name, name, sizeof n->sl_Name);
    BoundedCopy(n->sl_Path, path, sizeof n->sl_Path);
    Vek_AddGenericListNode(SearchLocationsList, n, GL_ADD_TAIL);
    return true;
}

}  // namespace

// The strings are copies, so the result stays valid when Collect later clears the list. A list not
// made yet gives an empty result.
std::vector<std::string> SearchLocationPaths() {
    std::vector<std::string> paths;
    if (!SearchLocationsList) return paths;
    // An Exec list ends in a marker node whose successor is null, so the loop stops there, and at
    // once when the list is empty.
    for (auto* n = SearchLocationsList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ)
        paths.emplace_back(reinterpret_cast<const SearchLocationsNode*>(n)->sl_Path);
    return paths;
}

// Before Prepare rows_ is only zero-filled and not a valid Exec list, so the flag keeps it from
// being walked. The tree gadget shows these same nodes, so the form must outlive the gadget.
SearchLocationsForm::~SearchLocationsForm() {
    if (rowsMade_) FreeListBrowserList(&rows_);
}

// The index is taken before the path is appended, so it names the slot the path is about to fill.
// A heading, two bookmarks, a blank row and one favorite get kHeader, 0, 1, kHeader and 2, while
// rowPaths_ holds three paths.
bool SearchLocationsForm::AddRow(CONST_STRPTR text, CONST_STRPTR path, bool header) {
    const IPTR data = header ? kHeader : IPTR(rowPaths_.size());
    exec::Node* row = header ? AllocListBrowserNode(1, LBNA_Flags, LBFLG_READONLY, LBNA_UserData, data, LBNA_Column,
                                                    0, LBNCA_CopyText, TRUE, LBNCA_Text, text, LBNCA_SoftStyle,
                                                    graphics::FSF_BOLD, utility::TAG_END)
                             : AllocListBrowserNode(1, LBNA_CheckBox, TRUE, LBNA_Checked, FALSE, LBNA_UserData, data,
                                                    LBNA_Column, 0, LBNCA_CopyText, TRUE, LBNCA_Text, text,
                                                    utility::TAG_END);
    if (!row) return false;
    // Appending only after the node exists keeps the indexes right when a row cannot be made.
    if (!header) rowPaths_.emplace_back(path);
    exec::AddTail(&rows_, row);
    return true;
}

bool SearchLocationsForm::Prepare() {
    if (!SearchLocationsList) SearchLocationsList = Vek_CreateGenericList();
    if (!SearchLocationsList) {
        ProgramRequest(Vek_LocaleString(MSG_NO_WINDOW), Vek_LocaleString(MSG_CONTINUE));
        return false;
    }
    exec::NewList(&rows_);
    // Set before the first row is added, so that the destructor also frees a tree that was only
    // partly built.
    rowsMade_ = true;
    bool made = AddRow(Vek_LocaleString(MSG_BOOKMARKS), "", true);
    // A missing list counts as an empty one and leaves its heading without rows. Once a row fails,
    // made stops this loop and everything after it.
    for (auto* n = MasterBookmarksList ? MasterBookmarksList->gl_List.mlh_Head : nullptr; made && n && n->mln_Succ;
         n = n->mln_Succ) {
        const auto* b = reinterpret_cast<const struct BookmarksNode*>(n);
        made = AddRow(b->bn_Name, b->bn_Path, false);
    }
    made = made && AddRow("", "", true) && AddRow(Vek_LocaleString(MSG_FAVORITES), "", true);
    for (auto* n = MasterFavoritesList ? MasterFavoritesList->gl_List.mlh_Head : nullptr; made && n && n->mln_Succ;
         n = n->mln_Succ) {
        const auto* f = reinterpret_cast<const struct FavoritesNode*>(n);
        made = AddRow(f->fn_Name, f->fn_Path, false);
    }
    made = made && AddRow("", "", true) && AddRow(Vek_LocaleString(MSG_COMPUTER), "", true);
    for (auto* n = NavDevicesList ? NavDevicesList->gl_List.mlh_Head : nullptr; made && n && n->mln_Succ;
         n = n->mln_Succ) {
        const auto* d = reinterpret_cast<const struct NavDevicesNode*>(n);
        // A volume has no separate path: its name is both the text shown and the place searched.
        made = AddRow(d->nd_Volume, d->nd_Volume, false);
    }
    return made;
}

bool SearchLocationsForm::AddTo(Object* layout) {
    // Only a text with a colon is taken for a drawer. "Work:Docs" fills the field and ticks the
    // box; a list title without a colon leaves the field empty and the box clear.
    const bool onDrawer = std::strchr(CurrentPath, ':') != nullptr;
    BoundedCopy(drawer_, onDrawer ? CurrentPath : "", sizeof drawer_);
    tree_ = NewObject(ListBrowserClass(), nullptr, GA_ID, ids_.tree, GA_RelVerify, TRUE, LISTBROWSER_Labels, &rows_,
                      LISTBROWSER_CheckBoxes, TRUE, LISTBROWSER_ShowSelected, FALSE, utility::TAG_END);
    searchIn_ = NewObject(CheckBoxClass(), nullptr, GA_ID, ids_.searchIn, GA_RelVerify, TRUE, GA_Text,
                          Vek_LocaleString(MSG_SEARCH_IN), GA_Selected, onDrawer ? TRUE : FALSE, utility::TAG_END);
    // The gadget edits drawer_ itself, which is how Drawer() can return the typed text without
    // asking the gadget. The limit of 1021 stays below the 1024 bytes of the buffer.
    drawerField_ = NewObject(StringClass(), nullptr, GA_ID, ids_.drawer, GA_RelVerify, TRUE, STRINGA_MaxChars, 1021,
                             STRINGA_Buffer, drawer_, utility::TAG_END);
    Object* pick = NewObject(ButtonClass(), nullptr, GA_ID, ids_.pick, GA_RelVerify, TRUE, BUTTON_RenderImage,
                             ImgObjects[IMG_POP_DRAWER], utility::TAG_END);
    Object* group = NewObject(LayoutClass(), nullptr, LAYOUT_Orientation, LAYOUT_ORIENT_VERT, LAYOUT_BevelStyle,
                              BVS_GROUP, LAYOUT_Label, Vek_LocaleString(MSG_LOCATIONS), utility::TAG_END);
    Object* row = NewObject(LayoutClass(), nullptr, LAYOUT_Orientation, LAYOUT_ORIENT_HORIZ, utility::TAG_END);
    if (!tree_ || !searchIn_ || !drawerField_ || !pick || !group || !row) {
        // No object has a parent yet, so each one is disposed of on its own. The members are then
        // cleared so that SearchInTicked does not ask a disposed checkbox.
        for (Object* o : {tree_, searchIn_, drawerField_, pick, group, row}) DisposeObject(o);
        tree_ = searchIn_ = drawerField_ = nullptr;
        return false;
    }
    SetAttrs(group, LAYOUT_AddChild, tree_, CHILD_MinHeight, 150, CHILD_MinWidth, 250, utility::TAG_END);
    // A CHILD_ tag applies to the child added just before it, so the checkbox and the button keep
    // their own width and the field takes the rest.
    SetAttrs(row, LAYOUT_AddChild, searchIn_, CHILD_WeightedWidth, 0, LAYOUT_AddChild, drawerField_, LAYOUT_AddChild,
             pick, CHILD_WeightedWidth, 0, utility::TAG_END);
    SetAttrs(layout, LAYOUT_AddChild, group, LAYOUT_AddChild, row, CHILD_WeightedHeight, 0, utility::TAG_END);
    return true;
}

bool SearchLocationsForm::SearchInTicked() const {
    IPTR ticked = 0;
    if (searchIn_) GetAttr(GA_Selected, searchIn_, &ticked);
    return ticked != 0;
}

// Without a file requester, or when the user cancels it, the field keeps its text.
void SearchLocationsForm::PickDrawer() {
    if (!FileReq || !asl::AslRequestTags(FileReq, asl::ASLFR_Window, window_, asl::ASLFR_TitleText,
                                         Vek_LocaleString(MSG_SELECT_DRAWER), asl::ASLFR_DoSaveMode, FALSE,
                                         asl::ASLFR_DrawersOnly, TRUE, asl::ASLFR_InitialDrawer, "",
                                         asl::ASLFR_InitialFile, "", utility::TAG_END))
        return;
    CONST_STRPTR chosen = static_cast<asl::FileRequester*>(FileReq)->fr_Drawer;
    SetGadgetAttrs(reinterpret_cast<Gadget*>(drawerField_), window_, nullptr, STRINGA_TextVal, chosen ? chosen : "",
                   utility::TAG_END);
}

// With "Work:" typed and ticked and two rows ticked, the list gets three nodes, the typed drawer
// first and the rows in tree order. Failed can leave the nodes made so far in the list; the next
// call clears them.
SearchLocationsForm::Outcome SearchLocationsForm::Collect(Object* requesterWindow, bool searchIn, CONST_STRPTR drawer,
                                                          ULONG noLocationImage) {
    Vek_ClearGenericList(SearchLocationsList);
    // The typed text and the state of the box are stored even when the box is clear and the drawer
    // is not searched.
    BoundedCopy(Misc1Buffer, drawer ? drawer : "", sizeof Misc1Buffer);
    AS_SearchInSelected = searchIn ? 1 : 0;
    auto failed = [&] {
        Vek_EasyRequest(requesterWindow, nullptr, RequesterTitle, kErrorImage, 0, "%s", Vek_LocaleString(MSG_CONTINUE),
                        Vek_LocaleString(MSG_NO_LIST_NODE));
        return Outcome::Failed;
    };
    if (searchIn && Misc1Buffer[0]) {
        char path[1024];
        // The path check works on a copy, so Misc1Buffer keeps the text as it was typed.
        BoundedCopy(path, Misc1Buffer, sizeof path);
        CheckLastCharPathOther(path);
        if (!AddLocation(path, path)) return failed();
    }
    for (exec::Node* row = exec::GetHead(&rows_); row; row = exec::GetSucc(row)) {
        // These starting values make a row whose attributes are not filled in count as a heading,
        // and it is skipped.
        IPTR data = kHeader, checked = 0, label = 0;
        GetListBrowserNodeAttrs(row, LBNA_UserData, &data, LBNA_Checked, &checked, LBNA_Column, 0, LBNCA_Text, &label,
                                utility::TAG_END);
        // This test has to come before rowPaths_ is indexed, as kHeader is far outside it.
        if (data == kHeader || !checked) continue;
        if (!AddLocation(label ? reinterpret_cast<CONST_STRPTR>(label) : "", rowPaths_[data].c_str()))
            return failed();
    }
    if (Vek_GenericListCount(SearchLocationsList) > 0) return Outcome::Chosen;
    Vek_EasyRequest(requesterWindow, nullptr, RequesterTitle, noLocationImage, 0, "%s", Vek_LocaleString(MSG_CONTINUE),
                    Vek_LocaleString(MSG_NO_LOCATION));
    return Outcome::NoneGiven;
}
