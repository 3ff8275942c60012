// Type-ahead: each key extends the text while the keys come within about
// a second, and the first entry of the shown order whose name begins with
// it becomes the selected row.
#include <cstring>

#include "app/app_services.h"
#include "browse/bookmark_records.h"
#include "browse/browse_services.h"
#include "listing/content_gadget.h"
#include "listing/current_records.h"
#include "listing/lookup.h"
#include "listing/selection.h"
#include "online/ftp_sites_node.h"
#include "platform/gadgets/listbrowser.h"
#include "platform/intuition/windowclass.h"
#include "platform/utility/strings.h"
#include "support/bounded_copy.h"
#include "window/window_ticks.h"

// Gathers typed text and moves the selection to the first record whose name starts with it.
// FindFirstNodeByLetter extends or replaces JumpToBuffer depending on SameJumpTo, restarts
// JumpToCount and asks for window ticks. RowOfFirstMatch then walks ContentList in its order and
// returns the matching record's row in lblist2, which is selected and passed through the list's
// usual event handler.
char JumpToBuffer[128] = "";

namespace {

// The name the type-ahead compares, by list kind; nullptr for kinds it
// does not serve.
CONST_STRPTR TypeAheadName(GenericNode* record) {
    // LBLocation alone decides the cast, so it must describe the records now in ContentList;
    // otherwise a field of the wrong structure would be read.
    switch (LBLocation) {
    case LBL_BOOKMARKS: return static_cast<struct BookmarksNode*>(record)->bn_Name;
    case LBL_FAVORITES: return static_cast<struct FavoritesNode*>(record)->fn_Name;
    case LBL_COMPUTER: return static_cast<struct DevicesNode*>(record)->dn_Volume;
    case LBL_ASSIGNS: return static_cast<struct AssignsNode*>(record)->an_Name;
    case LBL_FTPSITES: return static_cast<struct FTPSitesNode*>(record)->fs_Name;
    case LBL_OS4DEPOT: return static_cast<struct OS4DepotNode*>(record)->rn_Name;
    case LBL_AMINET: return static_cast<struct AminetNode*>(record)->rn_Name;
    case LBL_ARCHIVE: return static_cast<struct ArchiveNode*>(record)->ar_Name;
    case LBL_WORKBENCH:
    case LBL_SEARCH:
    case LBL_DUPLICATES:
    case LBL_CONTENT: return static_cast<struct ContentNode*>(record)->cn_Name;
    default: return nullptr;
    }
}

exec::Node* RowOfFirstMatch() {
    if (!ContentList) return nullptr;
    const LONG length = LONG(std::strlen(JumpToBuffer));
    for (auto* n = ContentList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ) {
        auto* record = reinterpret_cast<GenericNode*>(n);
        CONST_STRPTR name = TypeAheadName(record);
        // The kind is the same for the whole list, so the walk ends here instead of trying the
        // next record.
        if (!name) return nullptr;
        // Comparing just the typed length, without regard to case, makes this a prefix test: "do"
        // finds "Documents".
        if (utility::Strnicmp(name, JumpToBuffer, length) == 0) return FindListNodeByRecord(record, lblist2);
    }
    return nullptr;
}

}  // namespace

void FindFirstNodeByLetter(CONST_STRPTR text) {
    if (!text) return;
    // While SameJumpTo is set, "d" followed by "o" gives "do"; otherwise the new text replaces the
    // old. Both calls are bounded by the buffer's size.
    if (SameJumpTo) {
        BoundedAppend(JumpToBuffer, text, sizeof JumpToBuffer);
    } else {
        BoundedCopy(JumpToBuffer, text, sizeof JumpToBuffer);
        SameJumpTo = TRUE;
    }
    // Restarted at each key, so the time runs from the last key and not from the first.
    JumpToCount = 0;
    WantWindowTicks(true);

    exec::Node* row = RowOfFirstMatch();
    if (!row) {
        // The text is kept after a miss: if "dox" finds nothing, a following "c" searches for
        // "doxc" as long as SameJumpTo stays set.
        intuition::DisplayBeep(ActiveScreen);
        return;
    }
    SetContentListAttrs(gadgets::LISTBROWSER_SelectedNode, row, utility::TAG_END);
    ForceRelEvent = 1;
    HandleContentListBrowser("");
    // This attribute takes a row number, not a node, so Selected is read after the handler has
    // run.
    SetContentListAttrs(gadgets::LISTBROWSER_MakeVisible, Selected, utility::TAG_END);
}
