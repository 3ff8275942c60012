// speedbar.gadget: a row of picture and text buttons from a node list, with
// separators, toggles and disabled buttons. When the row is wider than the
// gadget it scrolls by whole buttons (Top, Visible, Total; ScrollLeft/Right).
#pragma once

#include "platform/exec/nodes.h"
#include "platform/gadgets/reaction.h"

namespace gadgets {

constexpr Tag SPEEDBAR_Dummy = REACTION_Dummy + 0x5000;
constexpr Tag SPEEDBAR_Buttons = SPEEDBAR_Dummy + 1;      // exec::List* of speed-button nodes; nullptr or ~0 detaches
constexpr Tag SPEEDBAR_Orientation = SPEEDBAR_Dummy + 2;
constexpr Tag SPEEDBAR_Background = SPEEDBAR_Dummy + 3;
constexpr Tag SPEEDBAR_Window = SPEEDBAR_Dummy + 4;
constexpr Tag SPEEDBAR_StrumBar = SPEEDBAR_Dummy + 5;
constexpr Tag SPEEDBAR_OnButton = SPEEDBAR_Dummy + 6;     // S: selects the button with this number
constexpr Tag SPEEDBAR_OffButton = SPEEDBAR_Dummy + 7;    // S: unselects it
constexpr Tag SPEEDBAR_ScrollLeft = SPEEDBAR_Dummy + 8;   // S: scrolls by this many buttons
constexpr Tag SPEEDBAR_ScrollRight = SPEEDBAR_Dummy + 9;
constexpr Tag SPEEDBAR_Top = SPEEDBAR_Dummy + 10;         // the first button shown
constexpr Tag SPEEDBAR_Visible = SPEEDBAR_Dummy + 11;     // G: buttons that fit from Top
constexpr Tag SPEEDBAR_Total = SPEEDBAR_Dummy + 12;       // G: buttons
constexpr Tag SPEEDBAR_Help = SPEEDBAR_Dummy + 13;
constexpr Tag SPEEDBAR_BevelStyle = SPEEDBAR_Dummy + 14;
constexpr Tag SPEEDBAR_HorizPadding = SPEEDBAR_Dummy + 15;
constexpr Tag SPEEDBAR_VertPadding = SPEEDBAR_Dummy + 16;
constexpr Tag SPEEDBAR_Font = SPEEDBAR_Dummy + 17;
constexpr Tag SPEEDBAR_ButtonType = SPEEDBAR_Dummy + 18;  // SBTYPE_
constexpr Tag SPEEDBAR_EvenSize = SPEEDBAR_Dummy + 19;
constexpr Tag SPEEDBAR_SelectedNode = SPEEDBAR_Dummy + 20; // G: the node pressed last

constexpr IPTR SBTYPE_BOTH = 0;
constexpr IPTR SBTYPE_TEXT = 1;
constexpr IPTR SBTYPE_IMAGE = 2;

constexpr IPTR SBORIENT_HORIZ = 0;
constexpr IPTR SBORIENT_VERT = 1;

// Speed-button node attributes. Programs address some of them by number
// (NODE_Dummy + 5, 6, 9, 10, 11, 13, 15, 16, 19); 20 is left to programs.
constexpr Tag SBNA_Left = NODE_Dummy + 1;
constexpr Tag SBNA_Top = NODE_Dummy + 2;
constexpr Tag SBNA_Width = NODE_Dummy + 3;
constexpr Tag SBNA_Height = NODE_Dummy + 4;
constexpr Tag SBNA_UserData = NODE_Dummy + 5;
constexpr Tag SBNA_Spacing = NODE_Dummy + 6;     // 16-bit
constexpr Tag SBNA_Toggle = NODE_Dummy + 7;
constexpr Tag SBNA_MXGroup = NODE_Dummy + 8;
constexpr Tag SBNA_Image = NODE_Dummy + 9;
constexpr Tag SBNA_SelImage = NODE_Dummy + 10;
constexpr Tag SBNA_Disabled = NODE_Dummy + 11;
constexpr Tag SBNA_Hint = NODE_Dummy + 12;       // copied
constexpr Tag SBNA_Number = NODE_Dummy + 13;     // 16-bit: the number a click reports
constexpr Tag SBNA_Separator = NODE_Dummy + 14;
constexpr Tag SBNA_Highlight = NODE_Dummy + 15;  // 16-bit: SBH_
constexpr Tag SBNA_Selected = NODE_Dummy + 16;
constexpr Tag SBNA_ButtonType = NODE_Dummy + 17;
constexpr Tag SBNA_Underscore = NODE_Dummy + 18;
constexpr Tag SBNA_Text = NODE_Dummy + 19;       // copied

constexpr IPTR SBH_NONE = 0;
constexpr IPTR SBH_BACKFILL = 1;  // a filled background under the pointer
constexpr IPTR SBH_RECESS = 2;
constexpr IPTR SBH_IMAGE = 3;     // the picture's own states

exec::Node* AllocSpeedButtonNodeA(UWORD number, const TagItem* tags);
template <typename... A>
exec::Node* AllocSpeedButtonNode(UWORD number, A... args) {
    IPTR t[] = {intuition::ToIPTR(args)..., 0, 0};
    return AllocSpeedButtonNodeA(number, reinterpret_cast<const TagItem*>(t));
}
void FreeSpeedButtonNode(exec::Node* node);
void SetSpeedButtonNodeAttrsA(exec::Node* node, const TagItem* tags);
template <typename... A>
void SetSpeedButtonNodeAttrs(exec::Node* node, A... args) {
    IPTR t[] = {intuition::ToIPTR(args)..., 0, 0};
    SetSpeedButtonNodeAttrsA(node, reinterpret_cast<const TagItem*>(t));
}
void GetSpeedButtonNodeAttrsA(exec::Node* node, const TagItem* tags);
template <typename... A>
void GetSpeedButtonNodeAttrs(exec::Node* node, A... args) {
    IPTR t[] = {intuition::ToIPTR(args)..., 0, 0};
    GetSpeedButtonNodeAttrsA(node, reinterpret_cast<const TagItem*>(t));
}

// The public class "speedbar.gadget".
Class* SpeedBarClass();

}  // namespace gadgets
