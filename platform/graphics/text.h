// Fonts: a TextAttr "Name.font" at a size is a host font of that family and
// pixel size.
#pragma once

#include "platform/exec/nodes.h"
#include "platform/exec/types.h"

namespace graphics {

struct TextAttr {
    CONST_STRPTR ta_Name = nullptr;  // "Name.font"
    UWORD ta_YSize = 0;              // pixels
    UBYTE ta_Style = 0;              // FSF_ bits
    UBYTE ta_Flags = 0;              // FPF_ bits
};

// Soft styles
constexpr UBYTE FS_NORMAL = 0;
constexpr UBYTE FSF_UNDERLINED = 1;
constexpr UBYTE FSF_BOLD = 2;
constexpr UBYTE FSF_ITALIC = 4;
constexpr UBYTE FSF_EXTENDED = 8;
constexpr UBYTE FSF_TAGGED = 0x40;
// Font flags
constexpr UBYTE FPF_ROMFONT = 0x01;
constexpr UBYTE FPF_DISKFONT = 0x02;
constexpr UBYTE FPF_PROPORTIONAL = 0x20;
constexpr UBYTE FPF_DESIGNED = 0x40;

struct TextFont {
    exec::Node tf_Node;       // ln_Name: the font's name ("Name.font")
    UWORD tf_YSize = 0;       // line height
    UBYTE tf_Style = 0;
    UBYTE tf_Flags = 0;
    UWORD tf_XSize = 0;       // nominal character width
    UWORD tf_Baseline = 0;    // rows above the baseline row (ascent - 1)
    UWORD tf_BoldSmear = 1;
    UWORD tf_Accessors = 0;   // open count
    void* host = nullptr;     // the host font
};

TextFont* OpenFont(const TextAttr* attr);
TextFont* OpenDiskFont(const TextAttr* attr);
void CloseFont(TextFont* font);
// The default system font (a sans-serif face, the screen font size).
const TextAttr* DefaultTextAttr();
TextFont* DefaultFont();  // opened once, never closed

struct TextExtent {
    UWORD te_Width = 0;
    UWORD te_Height = 0;
    struct {
        WORD MinX = 0;
        WORD MinY = 0;
        WORD MaxX = 0;
        WORD MaxY = 0;
    } te_Extent;
};

}  // namespace graphics
