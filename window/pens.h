// The pens of the screen the window is on: the screen's own interface pens
// with their colours as "RRGGBB" texts, the named colours the colour
// requester offers, and the pens of the colours chosen in the preferences.
// Valid between ObtainPens and ReleasePens for the same screen; -1 is no pen.
#pragma once

#include "platform/exec/types.h"
#include "platform/intuition/screen.h"

// The screen's pens, copied from its draw information (never obtained, so
// never released), and their colours.
#define ORV_SCREEN_PENS(PEN)                                                            \
    PEN(BackgroundPen, BackgroundColor, intuition::BACKGROUNDPEN)                       \
    PEN(TextPen, TextColor, intuition::TEXTPEN)                                         \
    PEN(DisabledTextPen, DisabledTextColor, intuition::DISABLEDTEXTPEN)                 \
    PEN(ShinePen, ShineColor, intuition::SHINEPEN)                                      \
    PEN(ShadowPen, ShadowColor, intuition::SHADOWPEN)                                   \
    PEN(HighlightTextPen, HighlightTextColor, intuition::HIGHLIGHTTEXTPEN)              \
    PEN(FillPen, FillColor, intuition::FILLPEN)

// The named colours of the colour requester, in the order they are obtained.
#define ORV_NAMED_PENS(PEN)                                                             \
    PEN(BlackPen, "000000")                                                             \
    PEN(SilverPen, "C0C0C0")                                                            \
    PEN(GrayPen, "808080")                                                              \
    PEN(WhitePen, "FFFFFF")                                                             \
    PEN(MaroonPen, "800000")                                                            \
    PEN(RedPen, "FF0000")                                                               \
    PEN(PurplePen, "800080")                                                            \
    PEN(FuchsiaPen, "FF00FF")                                                           \
    PEN(GreenPen, "008000")                                                             \
    PEN(LimePen, "00FF00")                                                              \
    PEN(OlivePen, "808000")                                                             \
    PEN(YellowPen, "FFFF00")                                                            \
    PEN(NavyPen, "000080")                                                              \
    PEN(BluePen, "0000FF")                                                              \
    PEN(TealPen, "008080")                                                              \
    PEN(AquaPen, "00FFFF")                                                              \
    PEN(ShinySilverPen, "EEEEEE")                                                       \
    PEN(RedditWhitePen, "FFFFFF")                                                       \
    PEN(MagnoliaMagnoliaPen, "F9F7ED")                                                  \
    PEN(InteractiveActionYellowPen, "FFFF88")                                           \
    PEN(QoopMintPen, "CDEB8B")                                                          \
    PEN(GmailBluePen, "C3D9FF")                                                         \
    PEN(ShadowsGreyPen, "36393D")                                                       \
    PEN(MozillaRedPen, "FF1A00")                                                        \
    PEN(RollyoRedPen, "CC0000")                                                         \
    PEN(RSSOrangePen, "FF7400")                                                         \
    PEN(TechcrunchGreenPen, "008C00")                                                   \
    PEN(NewsVineGreenPen, "006E2E")                                                     \
    PEN(FlockBluePen, "4096EE")                                                         \
    PEN(FlickrPinkPen, "FF0084")                                                        \
    PEN(RubyOnRailsRedPen, "B02B2C")                                                    \
    PEN(EtsyVermillionPen, "D15600")                                                    \
    PEN(FortyThreeThingsGoldPen, "C79810")                                              \
    PEN(WritelyOlivePen, "73880A")                                                      \
    PEN(BasecampGreenPen, "6BBA70")                                                     \
    PEN(MozillaBluePen, "3F4C6B")                                                       \
    PEN(DiggBluePen, "356AA0")                                                          \
    PEN(LastfmCrimsonPen, "D01F3C")

// The preference colours whose pens are obtained (fields of the preferences
// record: the colour text and its pen), in the order they are obtained.
#define ORV_PREFERENCE_PENS(PEN)                  \
    PEN(ImageDetailsTextColor, ImageDetailsTextPen) \
    PEN(DevicesColor, DevicesPen)                 \
    PEN(AssignsColor, AssignsPen)                 \
    PEN(DrawersColor, DrawersPen)                 \
    PEN(FilesColor, FilesPen)                     \
    PEN(LinksColor, LinksPen)                     \
    PEN(NavBackground1Color, NavBackground1Pen)   \
    PEN(NavBackground2Color, NavBackground2Pen)   \
    PEN(Background1Color, Background1Pen)         \
    PEN(Background2Color, Background2Pen)

#define ORV_DECLARE_SCREEN_PEN(pen, colour, index) \
    extern LONG pen;                               \
    extern char colour[10];
#define ORV_DECLARE_NAMED_PEN(pen, hex) extern LONG pen;
ORV_SCREEN_PENS(ORV_DECLARE_SCREEN_PEN)
ORV_NAMED_PENS(ORV_DECLARE_NAMED_PEN)
#undef ORV_DECLARE_SCREEN_PEN
#undef ORV_DECLARE_NAMED_PEN

// The preference text of the picture background that means "transparent".
inline constexpr const char TRANSPARENT_COLOUR[] = "ZZZZZZ";
