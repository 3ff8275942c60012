// clicktab.gadget: a strip of tabs from a node list, each optionally with a
// close image. A click on a tab selects it (gadget-up with the tab's number);
// a click on its close image reports the tab in CLICKTAB_NodeClosed.
#pragma once

#include "platform/exec/nodes.h"
#include "platform/gadgets/reaction.h"

namespace gadgets {

constexpr Tag CLICKTAB_Dummy = REACTION_Dummy + 0x2000;
constexpr Tag CLICKTAB_Labels = CLICKTAB_Dummy + 1;       // exec::List* of tab nodes; nullptr or ~0 detaches
constexpr Tag CLICKTAB_Current = CLICKTAB_Dummy + 2;      // the current tab's number (TNA_Number)
constexpr Tag CLICKTAB_CurrentNode = CLICKTAB_Dummy + 3;  // G/S: the current tab's node
constexpr Tag CLICKTAB_Orientation = CLICKTAB_Dummy + 4;
constexpr Tag CLICKTAB_PageGroup = CLICKTAB_Dummy + 5;    // a page object switched with the tabs
constexpr Tag CLICKTAB_CloseImage = CLICKTAB_Dummy + 6;   // image shown on every tab with TNA_CloseGadget (or all when set)
constexpr Tag CLICKTAB_NodeClosed = CLICKTAB_Dummy + 7;   // G: the node whose close image was clicked last (else nullptr)
constexpr Tag CLICKTAB_Total = CLICKTAB_Dummy + 8;        // G: number of tabs
constexpr Tag CLICKTAB_LabelTruncate = CLICKTAB_Dummy + 9;
constexpr Tag CLICKTAB_EvenSize = CLICKTAB_Dummy + 10;

// Node attributes (text and number are the numbers programs pass).
constexpr Tag TNA_UserData = NODE_Dummy + 1;
constexpr Tag TNA_Enabled = NODE_Dummy + 2;
constexpr Tag TNA_Spacing = NODE_Dummy + 3;
constexpr Tag TNA_Highlight = NODE_Dummy + 4;
constexpr Tag TNA_Image = NODE_Dummy + 5;
constexpr Tag TNA_SelImage = NODE_Dummy + 6;
constexpr Tag TNA_Text = NODE_Dummy + 7;        // copied
constexpr Tag TNA_Number = NODE_Dummy + 8;
constexpr Tag TNA_TextPen = NODE_Dummy + 9;
constexpr Tag TNA_Disabled = NODE_Dummy + 10;
constexpr Tag TNA_CloseGadget = NODE_Dummy + 11; // this tab shows the close image
constexpr Tag TNA_HintInfo = NODE_Dummy + 12;    // copied

exec::Node* AllocClickTabNodeA(const TagItem* tags);
template <typename... A>
exec::Node* AllocClickTabNode(A... args) {
    IPTR t[] = {intuition::ToIPTR(args)..., 0, 0};
    return AllocClickTabNodeA(reinterpret_cast<const TagItem*>(t));
}
void FreeClickTabNode(exec::Node* node);
void SetClickTabNodeAttrsA(exec::Node* node, const TagItem* tags);
template <typename... A>
void SetClickTabNodeAttrs(exec::Node* node, A... args) {
    IPTR t[] = {intuition::ToIPTR(args)..., 0, 0};
    SetClickTabNodeAttrsA(node, reinterpret_cast<const TagItem*>(t));
}
void GetClickTabNodeAttrsA(exec::Node* node, const TagItem* tags);
template <typename... A>
void GetClickTabNodeAttrs(exec::Node* node, A... args) {
    IPTR t[] = {intuition::ToIPTR(args)..., 0, 0};
    GetClickTabNodeAttrsA(node, reinterpret_cast<const TagItem*>(t));
}

// The public class "clicktab.gadget".
Class* ClickTabClass();

}  // namespace gadgets
