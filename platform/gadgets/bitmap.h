// bitmap.image: a picture from a file or a graphics BitMap, with selected and
// disabled forms. Files are read through Qt's image readers.
#pragma once

#include "platform/gadgets/reaction.h"

class QImage;

namespace graphics {
struct BitMap;
}

namespace gadgets {

constexpr Tag BITMAP_Dummy = REACTION_Dummy + 0x19000;
constexpr Tag BITMAP_SourceFile = BITMAP_Dummy + 1;          // an Amiga path
constexpr Tag BITMAP_Screen = BITMAP_Dummy + 2;
constexpr Tag BITMAP_Precision = BITMAP_Dummy + 3;
constexpr Tag BITMAP_Masking = BITMAP_Dummy + 4;
constexpr Tag BITMAP_BitMap = BITMAP_Dummy + 5;              // the program's bitmap (not copied)
constexpr Tag BITMAP_Width = BITMAP_Dummy + 6;
constexpr Tag BITMAP_Height = BITMAP_Dummy + 7;
constexpr Tag BITMAP_MaskPlane = BITMAP_Dummy + 8;
constexpr Tag BITMAP_SelectSourceFile = BITMAP_Dummy + 9;
constexpr Tag BITMAP_SelectBitMap = BITMAP_Dummy + 0x0A;
constexpr Tag BITMAP_SelectWidth = BITMAP_Dummy + 0x0B;
constexpr Tag BITMAP_SelectHeight = BITMAP_Dummy + 0x0C;
constexpr Tag BITMAP_OffsetX = BITMAP_Dummy + 0x0E;
constexpr Tag BITMAP_OffsetY = BITMAP_Dummy + 0x0F;
constexpr Tag BITMAP_Transparent = BITMAP_Dummy + 0x12;
constexpr Tag BITMAP_DisabledSourceFile = BITMAP_Dummy + 0x13;
constexpr Tag BITMAP_DisabledBitMap = BITMAP_Dummy + 0x14;
constexpr Tag BITMAP_OwnsBitMap = BITMAP_Dummy + 0x18;       // a mark for the program: 1 = it frees the bitmap with the image
constexpr Tag BITMAP_HasAlpha = BITMAP_Dummy + 0x1A;         // taken, no effect: every picture keeps its alpha
// imageclass attribute used with bitmap images: the picture fills the
// image's box (IA_Width × IA_Height), repeated or cut as needed.
constexpr Tag IA_FillBox = intuition::IA_Dummy + 0x1D;

// The picture a bitmap image shows in a state; null for other objects.
QImage BitMapImagePicture(Object* image, ULONG state);

// The public class "bitmap.image".
Class* BitMapClass();

}  // namespace gadgets
