/*
 * Builds label.image objects by passing one tag list to NewObject; each function returns nullptr
 * while LabelClass is not open.
 */
#include "listing/row_labels.h"

#include "platform/gadgets/label.h"
#include "platform/intuition/gadgetclass.h"
#include "window/window_services.h"

namespace {
// All bits set, a value no character has, so no underscore marks a shortcut key.
constexpr IPTR NO_UNDERSCORE = ~IPTR(0);
}

// The label applies its tags in order, so style and pen stand before the text they affect. The
// soft style of 0 after the line break ends the name's style; without it the details would inherit
// it.
intuition::Object* MakeTwoPartLabel(CONST_STRPTR name, ULONG softStyle, LONG pen, CONST_STRPTR details) {
    if (!::LabelClass) return nullptr;
    return intuition::NewObject(::LabelClass, nullptr, gadgets::LABEL_VerticalSpacing, 2, gadgets::LABEL_SoftStyle, softStyle,
                                intuition::IA_FGPen, pen, gadgets::LABEL_Underscore, NO_UNDERSCORE, gadgets::LABEL_Text, name,
                                gadgets::LABEL_Text, "\n", gadgets::LABEL_SoftStyle, 0, intuition::IA_FGPen, pen, gadgets::LABEL_Underscore,
                                NO_UNDERSCORE, gadgets::LABEL_Text, details, utility::TAG_END);
}

intuition::Object* MakePlainLabel(CONST_STRPTR text) {
    if (!::LabelClass) return nullptr;
    return intuition::NewObject(::LabelClass, nullptr, gadgets::LABEL_VerticalSpacing, 2, gadgets::LABEL_Underscore, NO_UNDERSCORE,
                                gadgets::LABEL_Text, text, utility::TAG_END);
}

// Pen and style come before LABEL_Text for the same reason as in MakeTwoPartLabel.
intuition::Object* MakeStyledLabel(CONST_STRPTR text, ULONG softStyle, LONG pen) {
    if (!::LabelClass) return nullptr;
    return intuition::NewObject(::LabelClass, nullptr, gadgets::LABEL_VerticalSpacing, 2, intuition::IA_FGPen, pen,
                                gadgets::LABEL_Underscore, NO_UNDERSCORE, gadgets::LABEL_SoftStyle, softStyle, gadgets::LABEL_Text, text,
                                utility::TAG_END);
}
