// string.gadget: a one-line text field that edits the caller's buffer in
// place, with edit hooks, read-only and hidden forms, and a mode that
// records a pressed key combination as a commodities description.
#pragma once

#include "platform/gadgets/reaction.h"

namespace gadgets {

constexpr Tag STRINGA_Dummy = REACTION_Dummy + 0xA000;
constexpr Tag STRINGA_MaxChars = STRINGA_Dummy + 1;       // buffer size, the terminator included
constexpr Tag STRINGA_Buffer = STRINGA_Dummy + 2;         // the caller's buffer, edited in place
constexpr Tag STRINGA_UndoBuffer = STRINGA_Dummy + 3;
constexpr Tag STRINGA_WorkBuffer = STRINGA_Dummy + 4;
constexpr Tag STRINGA_BufferPos = STRINGA_Dummy + 5;
constexpr Tag STRINGA_DispPos = STRINGA_Dummy + 6;
constexpr Tag STRINGA_AltKeyMap = STRINGA_Dummy + 7;
constexpr Tag STRINGA_Font = STRINGA_Dummy + 8;
constexpr Tag STRINGA_Pens = STRINGA_Dummy + 9;
constexpr Tag STRINGA_ActivePens = STRINGA_Dummy + 10;
constexpr Tag STRINGA_EditHook = STRINGA_Dummy + 11;      // hook(hook, SGWork*, ULONG* message)
constexpr Tag STRINGA_EditModes = STRINGA_Dummy + 12;
constexpr Tag STRINGA_ReplaceMode = STRINGA_Dummy + 13;
constexpr Tag STRINGA_FixedFieldMode = STRINGA_Dummy + 14;
constexpr Tag STRINGA_NoFilterMode = STRINGA_Dummy + 15;
constexpr Tag STRINGA_Justification = STRINGA_Dummy + 16; // GACT_STRINGLEFT/CENTER/RIGHT
constexpr Tag STRINGA_LongVal = STRINGA_Dummy + 17;
constexpr Tag STRINGA_TextVal = STRINGA_Dummy + 18;       // S: copied into the buffer; G: the buffer
constexpr Tag STRINGA_ExitHelp = STRINGA_Dummy + 19;
constexpr Tag STRINGA_MinVisible = STRINGA_Dummy + 20;    // characters shown at least
constexpr Tag STRINGA_HideChar = STRINGA_Dummy + 21;      // non-zero: input shown hidden
constexpr Tag STRINGA_HexOnly = STRINGA_Dummy + 22;       // only 0-9, a-f, A-F accepted
constexpr Tag STRINGA_InvalidChars = STRINGA_Dummy + 23;  // characters refused
constexpr Tag STRINGA_HotKeyMode = STRINGA_Dummy + 24;    // record key combinations as descriptions

constexpr IPTR GACT_STRINGLEFT = 0;
constexpr IPTR GACT_STRINGCENTER = 0x0200;
constexpr IPTR GACT_STRINGRIGHT = 0x0400;

// The edit hook's message and its work record.
constexpr ULONG SGH_KEY = 1;
constexpr ULONG SGH_CLICK = 2;

constexpr ULONG SGA_USE = 0x01;     // take the edited buffer
constexpr ULONG SGA_END = 0x02;     // end the edit (gadget-up)
constexpr ULONG SGA_BEEP = 0x04;
constexpr ULONG SGA_REUSE = 0x08;
constexpr ULONG SGA_REDISPLAY = 0x10;
constexpr ULONG SGA_NEXTACTIVE = 0x20;
constexpr ULONG SGA_PREVACTIVE = 0x40;

constexpr UWORD EO_NOOP = 1;
constexpr UWORD EO_DELBACKWARD = 2;
constexpr UWORD EO_DELFORWARD = 3;
constexpr UWORD EO_MOVECURSOR = 4;
constexpr UWORD EO_ENTER = 5;
constexpr UWORD EO_RESET = 6;
constexpr UWORD EO_REPLACECHAR = 7;
constexpr UWORD EO_INSERTCHAR = 8;
constexpr UWORD EO_BADFORMAT = 9;
constexpr UWORD EO_BIGCHANGE = 10;
constexpr UWORD EO_UNDO = 11;
constexpr UWORD EO_CLEAR = 12;
constexpr UWORD EO_SPECIAL = 13;

struct SGWork {
    ::intuition::Gadget* Gadget;
    APTR StringInfo;
    STRPTR WorkBuffer;        // the text as it would be after the key; the hook may change it
    STRPTR PrevBuffer;        // the text before the key
    ULONG Modes;
    APTR IEvent;
    UWORD Code;               // the character typed (0 for other keys)
    WORD BufferPos;
    WORD NumChars;
    ULONG Actions;            // SGA_ bits; clear SGA_USE to refuse the key
    LONG LongInt;
    intuition::GadgetInfo* GadgetInfo;
    UWORD EditOp;             // EO_
};

// The public class "string.gadget".
Class* StringClass();

}  // namespace gadgets
