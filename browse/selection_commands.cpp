/*
 * Carries out the selection commands on the current list, whose kind LBLocation tells. A selection
 * lives in two places, the gadget's rows in lblist2 and a flag in each record, and the commands
 * keep the two in step. The usual path is to block the window, take the rows' state into the
 * records, change the flags, highlight the rows from them and refresh the details. Each command
 * that blocks the window must unblock it on every way out.
 */
#include <strings.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/app_services.h"
#include "listing/content_fill.h"
#include "browse/bookmark_records.h"
#include "browse/changes_kept.h"
#include "browse/content_events.h"
#include "browse/selection.h"
#include "listing/content_gadget.h"
#include "listing/current_records.h"
#include "listing/entry_names.h"
#include "listing/icon_index.h"
#include "listing/lookup.h"
#include "listing/records.h"
#include "listing/selection.h"
#include "online/ftp_sites_node.h"
#include "platform/dos/patterns.h"
#include "platform/gadgets/listbrowser.h"
#include "prefs/prefs_record.h"
#include "preview/preview_services.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "support/paths.h"
#include "support/requesters.h"
#include "support/strings.h"
#include "tools/tools_services.h"
#include "window/window_services.h"

LONG PAT_CaseSensitive = FALSE;

namespace {

constexpr LONG MSG_CONTINUE = 32, MSG_INVALID_PATTERN = 1111;
// Covers the two Shift keys, one bit each, so a test with & is true when either is held.
constexpr UWORD QUALIFIER_SHIFT = 0x03;

void ShowError(LONG messageId) {
    Vek_EasyRequest(Objects[OID_WINDOW], nullptr, RequesterTitle, 3, 0, "%s", Vek_LocaleString(MSG_CONTINUE),
                    Vek_LocaleString(messageId));
}

void Block() { Vek_BlockWindow(Objects[OID_WINDOW], 1); }
void Unblock() { Vek_BlockWindow(Objects[OID_WINDOW], 0); }
// Takes the rows off the gadget before they are changed, since a ListBrowser must not have its
// list altered while it is attached.
void DetachRows() { SetContentListAttrs(gadgets::LISTBROWSER_Labels, nullptr, utility::TAG_END); }

// Search and duplicate lists have details functions of their own; for other lists the byte totals
// are renewed before the texts that show them.
void RefreshDetails() {
    if (LBLocation == LBL_SEARCH) {
        DetailsPaneSearch();
    } else if (LBLocation == LBL_DUPLICATES) {
        DetailsPaneDuplicateFile();
    } else {
        RefreshBytes();
        DetailsPane3();
    }
}

template <typename Visit>
void ForEachRecord(Visit visit) {
    if (!ContentList) return;
    // The successor is read after the visit, so a visitor may change a record but must not unlink
    // or free it.
    for (exec::MinNode* node = exec::GetHead(&ContentList->gl_List); node; node = exec::GetSucc(node))
        visit(reinterpret_cast<GenericNode*>(node));
}

// In the Computer list only drives with a medium take part.
bool TakesPart(GenericNode* record) {
    return LBLocation != LBL_COMPUTER || static_cast<struct DevicesNode*>(record)->dn_HasMedia;
}

// The name a pattern is matched against, by list kind.
CONST_STRPTR NameOf(GenericNode* record) {
    switch (LBLocation) {
        case LBL_OS4DEPOT: return static_cast<struct OS4DepotNode*>(record)->rn_Name;
        case LBL_AMINET: return static_cast<struct AminetNode*>(record)->rn_Name;
        case LBL_ARCHIVE: return static_cast<struct ArchiveNode*>(record)->ar_Name;
        default: return EntryName(static_cast<struct ContentNode*>(record));
    }
}

// A parsed pattern; empty when it could not be parsed (after the message).
std::vector<char> ParsedPattern(CONST_STRPTR pattern, bool caseSensitive) {
    size_t length = std::strlen(pattern);
    // Takes the larger of the two sizes: 1 character gives 4 bytes, 5 characters give 15. Empty
    // text still gives 2, so an empty vector returned from here can mean nothing but a failed
    // parse.
    std::vector<char> tokens(std::max(3 * length, 2 * length + 2), '\0');
    // A private copy with its terminator, because the upper-casing works in place and SelectEntry
    // still needs the caller's text as it was spelt.
    std::vector<char> source(pattern, pattern + length + 1);
    if (!caseSensitive) Vek_StringToUpper(source.data());
    LONG result = caseSensitive ? dos::ParsePattern(source.data(), tokens.data(), static_cast<LONG>(tokens.size()))
                                : dos::ParsePatternNoCase(source.data(), tokens.data(), static_cast<LONG>(tokens.size()));
    // Below zero is the error result; 0 and 1 tell whether the pattern holds wildcards, and both
    // leave usable tokens.
    if (result < 0) {
        ShowError(MSG_INVALID_PATTERN);
        return {};
    }
    return tokens;
}

// The flag must be the one the tokens were parsed with, as each parser goes with its own matcher.
bool Matches(const std::vector<char>& tokens, CONST_STRPTR name, bool caseSensitive) {
    return caseSensitive ? dos::MatchPattern(tokens.data(), name) : dos::MatchPatternNoCase(tokens.data(), name);
}

// The byte totals are refreshed too: the details and status texts show them.
void ShowMatches() {
    HighlightContentListItems(lblist2);
    RefreshBytes();
    DetailsPane3();
    SetMenuState();
    SetToolbarState();
}

// Stops at the first record that fits, in list order, and gives null when none does.
template <typename Fits>
struct ContentNode* FirstEntryWhere(Fits fits) {
    for (exec::MinNode* node = exec::GetHead(&ContentList->gl_List); node; node = exec::GetSucc(node)) {
        auto* r = reinterpret_cast<struct ContentNode*>(node);
        if (fits(r)) return r;
    }
    return nullptr;
}

}  // namespace

void SelectAll() {
    SetPreviewPaneNone();
    Block();
    DetachRows();
    if (LBLocation == LBL_COMPUTER) {
        // Flags are set record by record here, because selecting every row of the gadget would
        // also take the drives without a medium.
        ForEachRecord([](GenericNode* r) {
            auto* device = static_cast<struct DevicesNode*>(r);
            if (device->dn_HasMedia) device->dn_Selected = TRUE;
        });
        HighlightContentListItems(lblist2);
    } else {
        gadgets::ListBrowserSelectAll(lblist2);
    }
    // These two lists need the rows' new state in their records before their details are worked
    // out.
    if (LBLocation == LBL_SEARCH || LBLocation == LBL_DUPLICATES) SelectContentListItems(lblist2);
    RefreshDetails();
    Unblock();
}

void SelectNone() {
    SetPreviewPaneNone();
    Block();
    DetachRows();
    gadgets::ListBrowserClearAll(lblist2);
    // Clearing the rows alone would leave the records' flags set, and the next highlighting would
    // bring the old selection back.
    ClearSelectedFiles();
    RefreshDetails();
    Unblock();
}

void ToggleSelection() {
    SetPreviewPaneNone();
    Block();
    // Brings the records up to date with the rows first; otherwise the toggle would start from an
    // older selection.
    SelectContentListItems(lblist2);
    ForEachRecord([](GenericNode* r) {
        if (!TakesPart(r)) return;
        // A record kind without a selected flag gives null and is passed over.
        if (UWORD* flag = RecordSelectedFlag(r, LBLocation)) *flag = !*flag;
    });
    DetachRows();
    // The rows are cleared before highlighting, so that those just switched off do not stay lit.
    gadgets::ListBrowserClearAll(lblist2);
    HighlightContentListItems(lblist2);
    RefreshDetails();
    Unblock();
}

void SelectByType(LONG group) {
    ChangesKept kept;
    bool listed = LBLocation == LBL_SEARCH || LBLocation == LBL_DUPLICATES || LBLocation == LBL_CONTENT;
    // Any other list, or a group outside 0 to 8, leaves the present selection untouched.
    if (!listed || group < 0 || group > 8) return;
    SetPreviewPaneNone();
    Changes = FALSE;
    Block();
    // With Shift held the matches are added to the present selection; without it they replace it.
    if (Qualifier & QUALIFIER_SHIFT) {
        SelectContentListItems(lblist2);
    } else {
        DetachRows();
        gadgets::ListBrowserClearAll(lblist2);
        ClearSelectedFiles();
    }
    FillContentsNow();
    const IconIndex icons;
    ForEachRecord([group, &icons](GenericNode* node) {
        auto* r = static_cast<struct ContentNode*>(node);
        // Icon files are not picked by their own type. They come in through the entry they belong
        // to, and only if ProcessInfoFiles is on.
        if (static_cast<LONG>(r->cn_DTGroup) != group || Vek_IsInfoFile(EntryName(r))) return;
        r->cn_Selected = TRUE;
        Changes = TRUE;
        if (!Prefs->ProcessInfoFiles) return;
        // "Picture" looks for "Picture.info". The entry's kind goes along, so that a drawer's icon
        // can be told from a file's.
        const std::string icon = std::string(EntryName(r)) + ".info";
        if (struct ContentNode* iconRecord = icons.ByName(icon.c_str(), IsDrawerLike(r->cn_EntryType)))
            iconRecord->cn_Selected = TRUE;
    });
    if (Changes) {
        HighlightContentListItems(lblist2);
        RefreshBytes();
        DetailsPane3();
    } else {
        // Nothing matched, so no highlighting follows and the detached rows are put back on the
        // gadget by hand.
        SetContentListAttrs(gadgets::LISTBROWSER_Labels, lblist2, utility::TAG_END);
        DetailsPane2();
    }
    Unblock();
}

void Pattern(CONST_STRPTR pattern, UWORD caseSensitive) {
    ChangesKept kept;
    bool listed = LBLocation == LBL_OS4DEPOT || LBLocation == LBL_AMINET || LBLocation == LBL_ARCHIVE ||
                  LBLocation == LBL_CONTENT;
    if (!listed) return;
    SetPreviewPanePause();
    Block();
    // The rows' present state is kept in the records, and nothing is cleared, so matches add to
    // what is already selected.
    SelectContentListItems(lblist2);
    Changes = FALSE;
    char text[1024];
    if (pattern && pattern[0]) {
        BoundedCopy(text, pattern, sizeof text);
        // The setting is stored only when a pattern was handed in; otherwise the requester's tick
        // box has set it.
        PAT_CaseSensitive = caseSensitive;
    } else {
        // Both Cancel and a window that could not be made end here, and the window must be
        // unblocked first.
        if (PatternReq(FALSE) != 1) {
            Unblock();
            return;
        }
        BoundedCopy(text, GlobalStringBuffer, sizeof text);
    }
    // Read after both branches, since either may just have changed the setting. Parsing and
    // matching then share this one value.
    bool exact = PAT_CaseSensitive != FALSE;
    std::vector<char> tokens = ParsedPattern(text, exact);
    if (!tokens.empty()) {
        ForEachRecord([&](GenericNode* r) {
            if (!Matches(tokens, NameOf(r), exact)) return;
            if (UWORD* flag = RecordSelectedFlag(r, LBLocation)) *flag = TRUE;
            Changes = TRUE;
        });
        if (Changes) ShowMatches();
    }
    Unblock();
}

void SelectEntry(CONST_STRPTR pattern, BOOL files) {
    ChangesKept kept;
    if (LBLocation != LBL_CONTENT) return;
    SetPreviewPaneNone();
    Block();
    SelectContentListItems(lblist2);
    Changes = FALSE;
    char text[1024];
    // A null pattern is treated as empty text.
    BoundedCopy(text, pattern ? pattern : "", sizeof text);
    PAT_CaseSensitive = FALSE;
    std::vector<char> tokens = ParsedPattern(text, false);
    if (!tokens.empty()) {
        // Files and drawers are kept apart, so a drawer called "Data" is not taken when a file is
        // asked for.
        auto kindFits = [files](const struct ContentNode* r) {
            return files ? IsFileLike(r->cn_EntryType) : IsDrawerLike(r->cn_EntryType);
        };
        // A drawer may hold names that differ only in case: the one spelt as
        // asked is meant before the first that matches in any case.
        struct ContentNode* found = FirstEntryWhere([&](const struct ContentNode* r) {
            return kindFits(r) && std::strcmp(EntryName(r), text) == 0;
        });
        if (!found) {
            found = FirstEntryWhere([&](const struct ContentNode* r) {
                return kindFits(r) && Matches(tokens, EntryName(r), false);
            });
        }
        if (found) {
            found->cn_Selected = TRUE;
            Changes = TRUE;
            ShowMatches();
        }
    }
    Unblock();
}
