// The Devices and View style pages: how volumes are named and ordered, the
// bars and panes, the picture sizes, the filmstrip, the date format and
// whether a view style change reaches every tab.
#include "fileops/custom_date.h"
#include "platform/dos/dates.h"
#include "prefs/prefs_record.h"
#include "prefswindow/ok_copy.h"
#include "prefswindow/page_parts.h"
#include "prefswindow/pages.h"
#include "prefswindow/prefs_controls.h"
#include "prefswindow/prefs_window_state.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "support/requesters.h"
#include "window/window_services.h"

namespace {

constexpr LONG MSG_DATE_TEMPLATE = 1021;

// Each row names its setting by a pointer to member and not by a value, so the table can be
// constant while the settings change. The first numbers run from 64 to 71 without a gap, but the
// second ones do not, so they cannot be computed from the row's place.
constexpr CheckRow kBars[] = {
    {64, 165, &PrefsRecord::BookmarksBar}, {65, 166, &PrefsRecord::Toolbar},
    {66, 167, &PrefsRecord::UserButtonsBar}, {67, 168, &PrefsRecord::NavigationPane},
    {68, 891, &PrefsRecord::PreviewPane}, {69, 172, &PrefsRecord::ThumbnailPane},
    {70, 171, &PrefsRecord::DetailsPane}, {71, 173, &PrefsRecord::StatusBar},
};

// The three filmstrip choosers share one label width and one chooser width, which lines them up
// under each other.
Object* FilmstripRow(LONG label, UWORD id, exec::List* labels, LONG value) {
    return LabelledRow(label, PrefsLists.filmstripText, Chooser(id, labels, value, PrefsLists.filmstripString));
}

// Applies the rule that ViewStyleStates uses for the starting states, but feeds it the controls'
// present values instead of the stored settings. The rule needs the effect as well as the style.
void FilmstripStyleChosen() {
    ApplyChanges(FilmstripStyleRule(ControlNumber(PGID_FILMSTRIP_STYLE), ControlNumber(PGID_FILMSTRIP_EFFECT)));
}
void FilmstripEffectChosen() { ApplyChanges(FilmstripEffectRule(ControlNumber(PGID_FILMSTRIP_EFFECT))); }
void DateFormatChosen() { ApplyChanges(DateFormatRule(ControlNumber(PGID_DATE_FORMAT))); }

void CustomDateTemplate() {
    // The Preferences window is blocked while the requester is open and released straight after it
    // returns, before the answer is looked at, so no outcome leaves it blocked.
    Vek_BlockWindow(PrefsParts.windowObject, 1);
    // Takes the present time anew for each opening of the requester.
    dos::DateStamp(&CustomDateMoment);
    const LONG accepted = CustomDate(Vek_LocaleString(MSG_DATE_TEMPLATE), PrefsParts.dateFormatCustom);
    Vek_BlockWindow(PrefsParts.windowObject, 0);
    // Zero or a negative result keeps the old format and leaves both fields as they are.
    if (accepted > 0) {
        // The custom format is copied into the page's own buffer first, and the field is then
        // refreshed from that buffer.
        BoundedCopy(PrefsParts.dateFormatCustom, CustomDateBuffer, sizeof PrefsParts.dateFormatCustom);
        SetControlText(PGID_DATE_EXAMPLE, CustomDateExampleBuffer);
        SetControlText(PGID_DATE_CUSTOM, PrefsParts.dateFormatCustom);
    }
    // Outside the test on purpose: the button has to come up again after a cancel too.
    ReleaseButton(PGID_DATE_REQUESTER);
}

}  // namespace

Object* DevicesPage() {
    BeginPage(PAGE_DEVICES);
    const PrefsRecord& p = *Prefs;
    return PageColumn({Group(1128, {Radio(PGID_VOLUME_LABEL_AS, PrefsLists.volumeLabelAs, p.ShowVolumeLabelAs)}),
                       Group(868, {Radio(PGID_SORT_DEVICES, PrefsLists.sortDevices, p.SortDevices)}),
                       Group(177, {Radio(PGID_DRAWERS_ORDER, PrefsLists.drawersOrder, p.DrawersOrder)}),
                       Group(807, {CheckBox(PGID_SHOW_EMPTY_DEVICES, 1133, p.ShowEmptyDevices)})});
}

Object* ViewStylePage() {
    BeginPage(PAGE_VIEW_STYLE);
    PrefsRecord& p = *Prefs;
    // The cast turns a negative number into a very large one, so a single comparison catches both
    // ends: 0 to 7 stay, while 8 and -1 both become 1. The correction is written to the settings
    // record itself, not just to the slider.
    if (static_cast<ULONG>(p.ThumbnailSize) > 7) p.ThumbnailSize = 1;
    const LONG sizesWidth = PrefsLists.imageSizesString;
    // The tiles size is stored as a size and must be turned into one of the slider's levels,
    // whereas the thumbnail size is already stored as a level.
    Object* sizes = Group(
        871, {LabelledRow(872, sizesWidth,
                          Slider(PGID_TILES_SIZE, 3, TilesLevelOfSize(p.TilesIconSize), &PrefsLists.tilesSizeHook)),
              LabelledRow(873, sizesWidth,
                          Slider(PGID_THUMBNAIL_SIZE, 7, p.ThumbnailSize, &PrefsLists.thumbnailSizeHook))});
    Object* filmstrip =
        Group(874, {FilmstripRow(875, PGID_FILMSTRIP_STYLE, PrefsLists.filmstripStyle, p.FilmstripStyle),
                    FilmstripRow(879, PGID_FILMSTRIP_EFFECT, PrefsLists.filmstripEffect, p.FilmstripEffect),
                    FilmstripRow(882, PGID_FILMSTRIP_POSITION, PrefsLists.filmstripPosition, p.FilmstripPosOfCurrent),
                    CheckBox(PGID_FILMSTRIP_ONLY_DRAWERS_IMAGES, 885, p.FilmstripOnlyDrawersAndImages),
                    CheckBox(PGID_FILMSTRIP_NO_UPSCALE, 886, p.FilmstripNoUpscale)});
    // Wide enough for the default format whole ("%d-%b-%y %H:%M:%S").
    constexpr LONG kDateFormatVisible = 26;
    // The example is read-only and starts with the prepared text; CustomDateTemplate replaces it
    // together with the custom format.
    Object* date = Group(174, {Radio(PGID_DATE_FORMAT, PrefsLists.dateFormats, p.DateFormat),
                               ReadOnlyField(PGID_DATE_EXAMPLE, PrefsLists.dateFormatCustomExample),
                               Row({TextField(PGID_DATE_CUSTOM, PrefsParts.dateFormatCustom, 35, kDateFormatVisible),
                                    ImageButton(PGID_DATE_REQUESTER, IMG_POP_DATE)})});
    Object* tabs = Group(887, {CheckBox(PGID_CHANGE_ALL_TABS, 888, p.ChangeAllTabs)});
    return PageColumn({Row({CheckBoxGroup(164, kBars), sizes}), filmstrip, date, tabs});
}

// The date rule's changes come first and the filmstrip's are appended, giving one list for the
// page's start.
GadgetChanges ViewStyleStates() {
    GadgetChanges c = DateFormatRule(Prefs->DateFormat);
    for (const GadgetChange& g : FilmstripStyleRule(Prefs->FilmstripStyle, Prefs->FilmstripEffect)) c.push_back(g);
    return c;
}

const PageHandler kViewStyleHandlers[] = {
    {PGID_FILMSTRIP_STYLE, FilmstripStyleChosen},
    {PGID_FILMSTRIP_EFFECT, FilmstripEffectChosen},
    {PGID_DATE_FORMAT, DateFormatChosen},
    {PGID_DATE_REQUESTER, CustomDateTemplate},
};
std::span<const PageHandler> ViewStyleHandlers() { return kViewStyleHandlers; }
