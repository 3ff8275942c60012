// The Output page: the box of the console window that shows what started
// programs print, and whether it closes by itself.
#include "prefs/prefs_record.h"
#include "prefswindow/page_parts.h"
#include "prefswindow/pages.h"
#include "prefswindow/prefs_window_state.h"

namespace {

constexpr LONG kMaxOutputBox = 65536;

Object* BoxRow(LONG label, UWORD id, LONG value) {
    return LabelledRow(label, PrefsLists.windowPositionString, IntegerField(id, value, 0, kMaxOutputBox));
}

}  // namespace

Object* OutputPage() {
    BeginPage(PAGE_OUTPUT);
    const PrefsRecord& p = *Prefs;
    Object* box = Group(996, {BoxRow(834, PGID_OUTPUT_X, p.OutputWindowX), BoxRow(835, PGID_OUTPUT_Y, p.OutputWindowY),
                              BoxRow(836, PGID_OUTPUT_WIDTH, p.OutputWindowWidth),
                              BoxRow(837, PGID_OUTPUT_HEIGHT, p.OutputWindowHeight)});
    Object* other = Group(807, {CheckBox(PGID_CLOSE_OUTPUT_WINDOW, 997, p.CloseOutputWindow)});
    return PageColumn({Column({box, Spacer(4), other})});
}
