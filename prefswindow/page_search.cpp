// The Search page: where search and duplicate finder results open, and the
// hash the duplicate finder compares whole files by.
#include "prefs/prefs_record.h"
#include "prefswindow/page_parts.h"
#include "prefswindow/pages.h"
#include "prefswindow/prefs_window_state.h"

namespace {

constexpr LONG MSG_HASH_TYPE = 1141;

}  // namespace

Object* SearchPage() {
    BeginPage(PAGE_SEARCH);
    const PrefsRecord& p = *Prefs;
    Object* results = Group(829, {CheckBox(PGID_SEARCH_RESULTS_NEW_TAB, 830, p.SearchResultsNewTab),
                                  CheckBox(PGID_DUPLICATE_RESULTS_NEW_TAB, 831, p.DuplicateFileResultsNewTab)});
    Object* hash = LabelledRow(MSG_HASH_TYPE, LabelWidth(MSG_HASH_TYPE),
                               Chooser(PGID_DUPLICATE_HASH_TYPE, PrefsLists.duplicateHashType,
                                       p.DuplicateFileHashType, 0));
    return PageColumn({results, Group(224, {hash})});
}
