// The Appearance page: the colour and styles of each kind of entry, the
// alternating backgrounds of the two panes and the ready colour schemes. The
// colours change at once; the styles wait for OK.
#include <array>

#include "prefs/prefs_record.h"
#include "prefswindow/colour_swatches.h"
#include "prefswindow/page_parts.h"
#include "prefswindow/pages.h"
#include "prefswindow/prefs_window_state.h"

namespace {

constexpr LONG MSG_BOLD = 943, MSG_ITALIC = 944, MSG_UNDERLINE = 945;
constexpr LONG MSG_COLOUR_1 = 1013, MSG_COLOUR_2 = 1014;

// One group an entry kind: its title, its swatch (Bold, Italic and Underline
// are the three ids after the one that follows it) and its style settings.
struct EntryKind {
    LONG title;
    UWORD swatch;
    BOOL PrefsRecord::*bold;
    BOOL PrefsRecord::*italic;
    BOOL PrefsRecord::*underline;
};
using P = PrefsRecord;
constexpr auto kEntryKinds = std::to_array<EntryKind>({
    {937, PGID_DEVICES_SWATCH, &P::DevicesBold, &P::DevicesItalic, &P::DevicesUnderline},
    {938, PGID_ASSIGNS_SWATCH, &P::AssignsBold, &P::AssignsItalic, &P::AssignsUnderline},
    {939, PGID_DRAWERS_SWATCH, &P::DrawersBold, &P::DrawersItalic, &P::DrawersUnderline},
    {940, PGID_FILES_SWATCH, &P::FilesBold, &P::FilesItalic, &P::FilesUnderline},
    {941, PGID_LINKS_SWATCH, &P::LinksBold, &P::LinksItalic, &P::LinksUnderline},
});

Object* EntryKindGroup(const EntryKind& kind) {
    const PrefsRecord& p = *Prefs;
    const auto style = [&](UWORD offset, LONG message, BOOL PrefsRecord::*key) {
        return CheckBox(static_cast<UWORD>(kind.swatch + offset), message, p.*key);
    };
    return Group(kind.title, {Row({ColourSwatch(kind.swatch), Spacer(8), style(2, MSG_BOLD, kind.bold),
                                   style(3, MSG_ITALIC, kind.italic), style(4, MSG_UNDERLINE, kind.underline)})});
}

Object* SwatchRow(UWORD swatch, LONG label) { return Row({ColourSwatch(swatch), Label(label, LabelWidth(label))}); }

Object* Backgrounds() {
    Object* navigation = Group(214, {SwatchRow(PGID_NAV_BACKGROUND1_SWATCH, MSG_COLOUR_1),
                                     SwatchRow(PGID_NAV_BACKGROUND2_SWATCH, MSG_COLOUR_2)});
    Object* content = Group(226, {SwatchRow(PGID_BACKGROUND1_SWATCH, MSG_COLOUR_1),
                                  SwatchRow(PGID_BACKGROUND2_SWATCH, MSG_COLOUR_2)});
    return Group(1012, {Row({navigation, content})});
}

}  // namespace

Object* AppearancePage() {
    BeginPage(PAGE_APPEARANCE);
    Object* scheme = Group(1015, {ColourSchemeChooser()});
    Object* other = Group(807, {CheckBox(PGID_COLOURS_IN_NAV_PANE, 946, Prefs->ColorsInNavPane)});
    return PageColumn({scheme, EntryKindGroup(kEntryKinds[0]), EntryKindGroup(kEntryKinds[1]),
                       EntryKindGroup(kEntryKinds[2]), EntryKindGroup(kEntryKinds[3]), EntryKindGroup(kEntryKinds[4]),
                       Backgrounds(), other});
}
