// radiobutton.gadget: one choice out of a list of labels.
#pragma once

#include "platform/exec/nodes.h"
#include "platform/gadgets/reaction.h"

namespace gadgets {

constexpr Tag RADIOBUTTON_Dummy = REACTION_Dummy + 0x14100;
constexpr Tag RADIOBUTTON_Labels = RADIOBUTTON_Dummy + 1;    // exec::List* of radio-button nodes
constexpr Tag RADIOBUTTON_Selected = RADIOBUTTON_Dummy + 2;  // from 0
constexpr Tag RADIOBUTTON_Spacing = RADIOBUTTON_Dummy + 3;   // pixels between the choices
constexpr Tag RADIOBUTTON_LabelPlace = RADIOBUTTON_Dummy + 4;

// Node attributes (the label's number is one programs pass).
constexpr Tag RBNA_Dummy = REACTION_Dummy + 0x14000;
constexpr Tag RBNA_Label = RBNA_Dummy + 1;     // copied
constexpr Tag RBNA_UserData = RBNA_Dummy + 2;
constexpr Tag RBNA_Disabled = RBNA_Dummy + 3;

// Nodes: made with their position in the list as first argument.
exec::Node* AllocRadioButtonNodeA(UWORD position, const TagItem* tags);
template <typename... A>
exec::Node* AllocRadioButtonNode(UWORD position, A... args) {
    IPTR t[] = {intuition::ToIPTR(args)..., 0, 0};
    return AllocRadioButtonNodeA(position, reinterpret_cast<const TagItem*>(t));
}
void FreeRadioButtonNode(exec::Node* node);
void SetRadioButtonNodeAttrsA(exec::Node* node, const TagItem* tags);
// Each tag's data is an IPTR* to fill.
void GetRadioButtonNodeAttrsA(exec::Node* node, const TagItem* tags);

// The public class "radiobutton.gadget".
Class* RadioButtonClass();

}  // namespace gadgets
