// The Edit page: the editor program for each of the nine kinds of file, and
// whether that program is an ARexx script.
#include <array>
#include <utility>

#include "prefs/group_editors.h"
#include "prefs/prefs_record.h"
#include "prefswindow/page_parts.h"
#include "prefswindow/pages.h"
#include "prefswindow/prefs_controls.h"
#include "prefswindow/prefs_window_state.h"
#include "support/bounded_copy.h"
#include "window/window_services.h"

namespace {

constexpr LONG MSG_AREXX_SCRIPT = 963;
constexpr LONG kPathChars = 1020;  // the terminator included

// One entry a kind of file, in the order the Edit command numbers them; its
// field is 283 + 3 × entry, the button and check box follow, its group title
// is 964 + 2 × entry and the requester's title the message after it.
constexpr const auto& kEditors = kGroupEditors;
static_assert(std::tuple_size_v<decltype(PrefsRunParts::editors)> == kEditors.size());

constexpr UWORD FieldOf(size_t entry) { return static_cast<UWORD>(PGID_EDITOR_FIRST + 3 * entry); }
constexpr LONG TitleOf(size_t entry) { return static_cast<LONG>(964 + 2 * entry); }

template <size_t Entry>
void PickEditor() {
    auto& path = PrefsParts.editors[Entry];
    if (PickPrefsProgram(TitleOf(Entry) + 1, path.data(), path.size())) SetControlText(FieldOf(Entry), path.data());
}

template <size_t... Entry>
constexpr auto Handlers(std::index_sequence<Entry...>) {
    return std::to_array<PageHandler>({{static_cast<UWORD>(FieldOf(Entry) + 1), PickEditor<Entry>}...});
}
constexpr auto kEditHandlers = Handlers(std::make_index_sequence<kEditors.size()>());

Object* EditorGroup(size_t entry) {
    auto& path = PrefsParts.editors[entry];
    const UWORD field = FieldOf(entry);
    return Group(TitleOf(entry), {Row({TextField(field, path.data(), kPathChars), ImageButton(field + 1, IMG_POP_DRAWER),
                                       Spacer(4), CheckBox(field + 2, MSG_AREXX_SCRIPT, Prefs->*kEditors[entry].script)})});
}

}  // namespace

void TakeEditorCopies() {
    for (size_t e = 0; e < kEditors.size(); ++e)
        BoundedCopy(PrefsParts.editors[e].data(), Prefs->*kEditors[e].path, PrefsParts.editors[e].size());
}

Object* EditPage() {
    BeginPage(PAGE_EDIT);
    return PageColumn({EditorGroup(0), EditorGroup(1), EditorGroup(2), EditorGroup(3), EditorGroup(4),
                       EditorGroup(5), EditorGroup(6), EditorGroup(7), EditorGroup(8)});
}

std::span<const PageHandler> EditHandlers() { return kEditHandlers; }
