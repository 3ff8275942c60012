// The About window's links and the pointer that shows over them.
#pragma once

#include "platform/exec/types.h"

// One link of the About window: its button, picture, label and address.
// The addresses are settings of this build.
struct AboutLink {
    LONG gadgetId;
    LONG imageSlot;
    LONG labelMessage;  // 0: the address itself is the label
    CONST_STRPTR address;
};
inline constexpr AboutLink kAboutLinks[] = {
    {12, 134, 81, "https://www.orvane.example/"},
    {15, 136, 1391, "mailto:support@orvane.example"},
    {19, 137, 0, "https://www.orvane.example/donate"},
    {22, 138, 84, "https://www.orvane.example/wishlist"},
};
constexpr LONG ABOUT_LINK_COUNT = sizeof kAboutLinks / sizeof kAboutLinks[0];

void OpenWebSite();
void OpenEmail();
void OpenPayPal();
void OpenAmazon();

// A link button's box in window coordinates.
struct LinkBox {
    LONG left, top, width, height;
};

// Which link the pointer highlights: the first box (in table order) holding
// the pointer, or -1. The pointer goes from plain to link when it enters a
// box, and back only when it lies over none, so moving from one link
// straight onto another keeps the first one highlighted.
struct LinkHover {
    LONG highlighted = -1;
    // The new state for a pointer at (x, y); TRUE when it changed.
    BOOL Move(const LinkBox (&boxes)[ABOUT_LINK_COUNT], LONG x, LONG y);
};
