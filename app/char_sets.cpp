// The screen font tagged with the four character sets in which the
// Preferences window draws the names of the catalog languages.
#include "app/screens.h"

TaggedTextAttr fiso[CHAR_SET_FONTS];

namespace {
constexpr ULONG kMIBenums[CHAR_SET_FONTS] = {3, 4, 10, 111};
}

BOOL SetUpCharSets(intuition::Screen* screen) {
    const graphics::TextAttr* font = screen ? screen->Font : nullptr;
    for (int i = 0; i < CHAR_SET_FONTS; ++i) {
        TaggedTextAttr& f = fiso[i];
        f.tta_Name = font ? font->ta_Name : nullptr;
        f.tta_YSize = font ? font->ta_YSize : 0;
        f.tta_Style = static_cast<UBYTE>((font ? font->ta_Style : 0) | graphics::FSF_TAGGED);
        f.tta_Flags = font ? font->ta_Flags : 0;
        f.tta_TagList[0] = {TA_CharSet, kMIBenums[i]};
        f.tta_TagList[1] = {utility::TAG_END, 0};
        f.tta_Tags = f.tta_TagList;
    }
    return TRUE;
}

void ShutDownCharSets() {}
