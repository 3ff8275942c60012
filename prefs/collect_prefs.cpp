/*
 * Copies the live layout of the main window (its box, pane sizes and column widths) into the
 * preferences record, so that a later save stores what the user sees.
 */
#include "app/app_services.h"
#include "listing/column_sets.h"
#include "platform/intuition/window.h"
#include "platform/intuition/windowclass.h"
#include "prefs/prefs_dictionary.h"
#include "prefs/prefs_record.h"
#include "prefswindow/prefs_window_services.h"
#include "window/window_services.h"

namespace {

void CollectWindowBox() {
    IPTR value = 0;
    // The attribute comes back as a plain integer that holds the window pointer. When the query
    // fails or gives zero there is no window to measure, and the four stored values stay as they
    // were.
    if (!intuition::GetAttr(intuition::WINDOW_Window, MainWindow, &value) || !value) return;
    const auto* window = reinterpret_cast<const intuition::Window*>(value);
    Prefs->WindowX = window->LeftEdge;
    Prefs->WindowY = window->TopEdge;
    Prefs->WindowWidth = window->Width;
    Prefs->WindowHeight = window->Height;
}

}  // namespace

void CollectPrefs() {
    // Without a record there is nowhere to write, and without a main window nothing to measure.
    // While either flag is set the record keeps its values instead of taking the current layout.
    if (!Prefs || !MainWindow || GoFullScreen || ReloadPrefs) return;
    // The box follows the window only when the user has chosen autosave; otherwise the stored
    // position stays. While AtPreferences is set, both the box and the column widths are passed
    // over, but the pane sizes are still taken.
    if (!AtPreferences && Prefs->AutosaveWindowPosition) CollectWindowBox();
    Prefs->NavigationWidth = GetNavigationWidth();
    // GetContentSize gives one size, and PreviewStyle decides which setting it belongs to: 0
    // stores it as the height, other values as the width. The setting not chosen keeps its last
    // value, ready for a change of style.
    if (Prefs->PreviewStyle == 0) Prefs->ContentHeight = GetContentSize();
    else Prefs->ContentWidth = GetContentSize();
    Prefs->ThumbnailPreviewWidth = GetThumbnailWidth();
    Prefs->DetailsHeight = GetDetailsHeight();
    if (!AtPreferences) GetColumnInfoWidths();
}
