/*
 * Fills the pen globals for one screen and gives them back. ObtainPens copies the interface pens
 * first, because their colour texts are worked out from them, then obtains the named pens and,
 * when Prefs is set, the pens kept in that record. ReleasePens returns just the obtained ones. The
 * lists in pens.h drive each step, so a named pen added there is defined, obtained and released
 * with no change here.
 */
#include "window/pens.h"

#include <strings.h>

#include "platform/graphics/colormap.h"
#include "prefs/prefs_record.h"
#include "support/pens.h"
#include "window/window_services.h"

#define ORV_DEFINE_SCREEN_PEN(pen, colour, index) \
    LONG pen = -1;                                \
    char colour[10] = "";
#define ORV_DEFINE_NAMED_PEN(pen, hex) LONG pen = -1;
ORV_SCREEN_PENS(ORV_DEFINE_SCREEN_PEN)
ORV_NAMED_PENS(ORV_DEFINE_NAMED_PEN)

namespace {

void CopyScreenPens(intuition::Screen* screen) {
    intuition::DrawInfo* dri = intuition::GetScreenDrawInfo(screen);
    if (!dri) return;  // the globals keep their values
// With dri_NumPens at 9, index 9 lies past the end of dri_Pens, so that pen keeps its earlier
// value.
#define ORV_COPY_SCREEN_PEN(pen, colour, index) \
    if (index < dri->dri_NumPens) pen = dri->dri_Pens[index];
    ORV_SCREEN_PENS(ORV_COPY_SCREEN_PEN)
#undef ORV_COPY_SCREEN_PEN
    intuition::FreeScreenDrawInfo(screen, dri);
}

// Clearing the caller's pen through the reference makes a second release do nothing.
void Release(intuition::Screen* screen, LONG& pen) {
    if (pen != -1) graphics::ReleasePen(screen->ViewPort.ColorMap, pen);
    pen = -1;
}

}  // namespace

void ObtainPens(intuition::Screen* screen) {
    if (!screen) return;
    CopyScreenPens(screen);
#define ORV_SCREEN_PEN_COLOUR(pen, colour, index) Vek_PenToHex(screen, pen, colour, sizeof(colour));
    ORV_SCREEN_PENS(ORV_SCREEN_PEN_COLOUR)
#undef ORV_SCREEN_PEN_COLOUR

#define ORV_OBTAIN_NAMED_PEN(pen, hex) pen = Vek_ObtainPenFromHex(screen, hex);
    ORV_NAMED_PENS(ORV_OBTAIN_NAMED_PEN)
#undef ORV_OBTAIN_NAMED_PEN

    if (!Prefs) return;
    // The comparison ignores case, and -1 also makes the picture labels of the preview pane
    // transparent.
    Prefs->ImageBackgroundPen = strcasecmp(Prefs->ImageBackgroundColor, TRANSPARENT_COLOUR) == 0
                                    ? -1
                                    : Vek_ObtainPenFromHex(screen, Prefs->ImageBackgroundColor);
#define ORV_OBTAIN_PREFERENCE_PEN(colour, pen) Prefs->pen = Vek_ObtainPenFromHex(screen, Prefs->colour);
    ORV_PREFERENCE_PENS(ORV_OBTAIN_PREFERENCE_PEN)
#undef ORV_OBTAIN_PREFERENCE_PEN
}

void ReleasePens(intuition::Screen* screen) {
    if (!screen) return;
#define ORV_RELEASE_NAMED_PEN(pen, hex) Release(screen, pen);
    ORV_NAMED_PENS(ORV_RELEASE_NAMED_PEN)
#undef ORV_RELEASE_NAMED_PEN
    if (!Prefs) return;
    Release(screen, Prefs->ImageBackgroundPen);
#define ORV_RELEASE_PREFERENCE_PEN(colour, pen) Release(screen, Prefs->pen);
    ORV_PREFERENCE_PENS(ORV_RELEASE_PREFERENCE_PEN)
#undef ORV_RELEASE_PREFERENCE_PEN
}
