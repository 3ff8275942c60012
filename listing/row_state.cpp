/*
 * Holds the state shared by the row builders and turns the preferences into pens and soft styles,
 * with fallbacks while Prefs is not set.
 */
#include "listing/row_state.h"

#include "platform/graphics/text.h"
#include "prefs/prefs_record.h"

UWORD StripingRow = 1;
LONG FGColor = -1;
LONG NumSelected = 0;
UWORD ActuallyZero = FALSE;
LONG TotalNodes = 0;
UWORD ShowVertSeparators = FALSE;

LONG StripePen() {
    // Without preferences the pen is -1, as in the entry styles below.
    if (!Prefs) return -1;
    return StripingRow ? Prefs->Background2Pen : Prefs->Background1Pen;
}

// The flags combine as bits: bold and italic give 2 | 4 = 6.
ULONG SoftStyleOf(BOOL bold, BOOL italic, BOOL underline) {
    ULONG style = 0;
    if (underline) style |= graphics::FSF_UNDERLINED;
    if (bold) style |= graphics::FSF_BOLD;
    if (italic) style |= graphics::FSF_ITALIC;
    return style;
}

// Class is pasted into both names: Links defines LinksEntryStyle, which reads LinksPen, LinksBold,
// LinksItalic and LinksUnderline.
#define ORV_ENTRY_STYLE(Class)                                                                     \
    EntryStyle Class##EntryStyle() {                                                               \
        if (!Prefs) return {-1, 0};                                                                \
        return {Prefs->Class##Pen, SoftStyleOf(Prefs->Class##Bold, Prefs->Class##Italic, Prefs->Class##Underline)}; \
    }
ORV_ENTRY_STYLE(Drawers)
ORV_ENTRY_STYLE(Files)
ORV_ENTRY_STYLE(Links)
ORV_ENTRY_STYLE(Devices)
ORV_ENTRY_STYLE(Assigns)
#undef ORV_ENTRY_STYLE

EntryStyle EntryStyleOf(ULONG entryType) {
    // Any value other than 0 or 1 takes the links' style.
    if (entryType == 0) return DrawersEntryStyle();
    if (entryType == 1) return FilesEntryStyle();
    return LinksEntryStyle();
}
