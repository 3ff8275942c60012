// texteditor.gadget: multi-line text, read-only or editable, with tab size,
// font and horizontal scrolling; its scroll state is notified so that linked
// scrollers follow it and move it.
#pragma once

#include "platform/gadgets/reaction.h"

namespace gadgets {

constexpr Tag TEXTEDITOR_Dummy = REACTION_Dummy + 0x10000;
constexpr Tag GA_TEXTEDITOR_Contents = TEXTEDITOR_Dummy + 1;       // S: the whole text (copied)
constexpr Tag GA_TEXTEDITOR_ReadOnly = TEXTEDITOR_Dummy + 2;
constexpr Tag GA_TEXTEDITOR_TabSize = TEXTEDITOR_Dummy + 3;        // in characters
constexpr Tag GA_TEXTEDITOR_TextAttr = TEXTEDITOR_Dummy + 4;       // font
constexpr Tag GA_TEXTEDITOR_HorizontalScroll = TEXTEDITOR_Dummy + 5; // long lines scroll instead of wrapping
constexpr Tag GA_TEXTEDITOR_CursorX = TEXTEDITOR_Dummy + 6;
constexpr Tag GA_TEXTEDITOR_CursorY = TEXTEDITOR_Dummy + 7;        // the cursor's line
constexpr Tag GA_TEXTEDITOR_Prop_First = TEXTEDITOR_Dummy + 8;     // the first visible line
constexpr Tag GA_TEXTEDITOR_Prop_Entries = TEXTEDITOR_Dummy + 9;   // G: lines
constexpr Tag GA_TEXTEDITOR_Prop_Visible = TEXTEDITOR_Dummy + 10;  // G: lines shown
constexpr Tag GA_TEXTEDITOR_HorizProp_First = TEXTEDITOR_Dummy + 11;   // the first visible column (pixels)
constexpr Tag GA_TEXTEDITOR_HorizProp_Entries = TEXTEDITOR_Dummy + 12; // G: widest line (pixels)
constexpr Tag GA_TEXTEDITOR_HorizProp_Visible = TEXTEDITOR_Dummy + 13; // G: width shown (pixels)
constexpr Tag GA_TEXTEDITOR_Quiet = TEXTEDITOR_Dummy + 14;

constexpr IPTR GM_TEXTEDITOR_Dummy = 0x45001000;
// Answers the whole text in memory from exec::AllocVec (the caller frees it with FreeVec).
constexpr IPTR GM_TEXTEDITOR_ExportText = GM_TEXTEDITOR_Dummy + 1;
constexpr IPTR GM_TEXTEDITOR_ClearText = GM_TEXTEDITOR_Dummy + 2;

// The public class "texteditor.gadget".
Class* TextEditorClass();

}  // namespace gadgets
