// chooser.gadget: a pop-up choice showing the selected label, a drop-down
// menu under a constant title, or a hidden chooser whose menu pops up when
// the program activates it and whose picks reach the window through its
// interconnection (ICA_TARGET ICTARGET_IDCMP: IDCMPUPDATE with GA_ID and
// CHOOSER_Selected).
#pragma once

#include "platform/exec/nodes.h"
#include "platform/gadgets/reaction.h"

namespace gadgets {

constexpr Tag CHOOSER_Dummy = REACTION_Dummy + 0x1000;
constexpr Tag CHOOSER_PopUp = CHOOSER_Dummy + 1;        // shows the selected label (default)
constexpr Tag CHOOSER_DropDown = CHOOSER_Dummy + 2;     // a menu under CHOOSER_Title
constexpr Tag CHOOSER_Title = CHOOSER_Dummy + 3;
constexpr Tag CHOOSER_Labels = CHOOSER_Dummy + 4;       // exec::List* of chooser nodes; nullptr or ~0 detaches
constexpr Tag CHOOSER_Active = CHOOSER_Dummy + 5;       // = CHOOSER_Selected
constexpr Tag CHOOSER_Selected = CHOOSER_Dummy + 6;     // from 0
constexpr Tag CHOOSER_Width = CHOOSER_Dummy + 7;
constexpr Tag CHOOSER_AutoFit = CHOOSER_Dummy + 8;      // as wide as the longest label
constexpr Tag CHOOSER_MaxLabels = CHOOSER_Dummy + 9;    // shown at once before scrolling
constexpr Tag CHOOSER_Offset = CHOOSER_Dummy + 10;
constexpr Tag CHOOSER_Hidden = CHOOSER_Dummy + 11;      // no gadget in the window: a menu when activated
constexpr Tag CHOOSER_LabelArray = CHOOSER_Dummy + 12;
constexpr Tag CHOOSER_Justification = CHOOSER_Dummy + 13;
constexpr Tag CHOOSER_SelectedNode = CHOOSER_Dummy + 14; // G: the selected node

// Node attributes (the numbers of text, image and disabled are ones programs pass).
constexpr Tag CNA_Dummy = REACTION_Dummy + 0x1500;
constexpr Tag CNA_Text = CNA_Dummy + 1;        // copied
constexpr Tag CNA_Image = CNA_Dummy + 2;
constexpr Tag CNA_SelImage = CNA_Dummy + 3;
constexpr Tag CNA_UserData = CNA_Dummy + 4;
constexpr Tag CNA_Separator = CNA_Dummy + 5;   // a line that cannot be chosen
constexpr Tag CNA_Disabled = CNA_Dummy + 6;
constexpr Tag CNA_BGPen = CNA_Dummy + 7;
constexpr Tag CNA_FGPen = CNA_Dummy + 8;
constexpr Tag CNA_ReadOnly = CNA_Dummy + 9;

exec::Node* AllocChooserNodeA(const TagItem* tags);
template <typename... A>
exec::Node* AllocChooserNode(A... args) {
    IPTR t[] = {intuition::ToIPTR(args)..., 0, 0};
    return AllocChooserNodeA(reinterpret_cast<const TagItem*>(t));
}
void FreeChooserNode(exec::Node* node);
void SetChooserNodeAttrsA(exec::Node* node, const TagItem* tags);
template <typename... A>
void SetChooserNodeAttrs(exec::Node* node, A... args) {
    IPTR t[] = {intuition::ToIPTR(args)..., 0, 0};
    SetChooserNodeAttrsA(node, reinterpret_cast<const TagItem*>(t));
}
// Each tag's data is an IPTR* to fill.
void GetChooserNodeAttrsA(exec::Node* node, const TagItem* tags);
template <typename... A>
void GetChooserNodeAttrs(exec::Node* node, A... args) {
    IPTR t[] = {intuition::ToIPTR(args)..., 0, 0};
    GetChooserNodeAttrsA(node, reinterpret_cast<const TagItem*>(t));
}

// The public class "chooser.gadget".
Class* ChooserClass();

}  // namespace gadgets
