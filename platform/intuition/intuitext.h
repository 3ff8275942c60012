// Small intuition calls: texts, GUI settings, time, broadcasts, shared bitmaps.
#pragma once

#include "platform/graphics/bitmap.h"
#include "platform/graphics/rastport.h"
#include "platform/intuition/screen.h"

namespace intuition {

struct IntuiText {
    UBYTE FrontPen = 1;
    UBYTE BackPen = 0;
    UBYTE DrawMode = graphics::JAM1;
    WORD LeftEdge = 0;
    WORD TopEdge = 0;
    const graphics::TextAttr* ITextFont = nullptr;  // nullptr: the default font
    CONST_STRPTR IText = nullptr;
    IntuiText* NextText = nullptr;
};

// Width in pixels of the (first) text in its font.
LONG IntuiTextLength(const IntuiText* itext);
void PrintIText(graphics::RastPort* rp, const IntuiText* itext, LONG left, LONG top);

// GUI settings
constexpr utility::Tag GUIA_DefaultFont = 0x8440004E;  // (struct TextAttr**) the font gadgets use
// Answers how many attributes were filled.
ULONG GetGUIAttrsA(APTR reserved, DrawInfo* dri, const utility::TagItem* tags);
template <typename... A>
ULONG GetGUIAttrs(APTR reserved, DrawInfo* dri, A... args) {
    IPTR t[] = {::graphics::detail::PackWord(args)..., 0, 0};
    return GetGUIAttrsA(reserved, dri, reinterpret_cast<const utility::TagItem*>(t));
}

void CurrentTime(ULONG* seconds, ULONG* micros);
// Whether two clicks at these times are close enough to be a double click.
BOOL DoubleClick(ULONG sSeconds, ULONG sMicros, ULONG cSeconds, ULONG cMicros);

// Queues a record of `cls` (DISKINSERTED, DISKREMOVED, NEWPREFS ...) on every
// open window. Safe from any thread.
void BroadcastIdcmp(ULONG cls, UWORD code);

// Shared bitmaps: pictures loaded once per path and handed out per screen.
struct BitMapSource;
struct BitMapInstance;
BitMapSource* ObtainBitMapSourceA(CONST_STRPTR name, const utility::TagItem* tags);
void ReleaseBitMapSource(BitMapSource* source);
BitMapInstance* ObtainBitMapInstanceA(BitMapSource* source, Screen* screen, const utility::TagItem* tags);
void ReleaseBitMapInstance(BitMapInstance* instance);
constexpr utility::Tag BMICTRL_Dummy = utility::TAG_USER + 0x30000 + 0x900;
constexpr utility::Tag BMICTRL_GetBitMap = BMICTRL_Dummy + 1;  // (graphics::BitMap**)
constexpr utility::Tag BMICTRL_GetWidth = BMICTRL_Dummy + 2;   // (ULONG*)
constexpr utility::Tag BMICTRL_GetHeight = BMICTRL_Dummy + 3;  // (ULONG*)
ULONG BitMapInstanceControlA(BitMapInstance* instance, const utility::TagItem* tags);
template <typename... A>
BitMapSource* ObtainBitMapSource(CONST_STRPTR name, A... args) {
    IPTR t[] = {::graphics::detail::PackWord(args)..., 0, 0};
    return ObtainBitMapSourceA(name, reinterpret_cast<const utility::TagItem*>(t));
}
template <typename... A>
BitMapInstance* ObtainBitMapInstance(BitMapSource* source, Screen* screen, A... args) {
    IPTR t[] = {::graphics::detail::PackWord(args)..., 0, 0};
    return ObtainBitMapInstanceA(source, screen, reinterpret_cast<const utility::TagItem*>(t));
}
template <typename... A>
ULONG BitMapInstanceControl(BitMapInstance* instance, A... args) {
    IPTR t[] = {::graphics::detail::PackWord(args)..., 0, 0};
    return BitMapInstanceControlA(instance, reinterpret_cast<const utility::TagItem*>(t));
}

// How shared-bitmap names become host paths. By default an Amiga name is
// resolved by the dos namespace and any other name is taken as a host path;
// a mapper registered here replaces that.
using HostPathMapper = bool (*)(CONST_STRPTR amigaPath, char* hostPath, ULONG size);
void RegisterBitMapPathMapper(HostPathMapper mapper);

}  // namespace intuition
