// label.image: lines made of runs of texts and images, in the order of the
// tag list. Each LABEL_Text takes the pen (IA_FGPen), font (IA_Font), soft
// style (LABEL_SoftStyle) and key-mark character (LABEL_Underscore) set
// before it; "\n" in a text starts a new line. Texts are copied.
#pragma once

#include <string>

#include "platform/gadgets/reaction.h"

namespace gadgets {

constexpr Tag LABEL_Dummy = REACTION_Dummy + 0x6000;
constexpr Tag LABEL_DrawInfo = LABEL_Dummy + 1;
constexpr Tag LABEL_Text = LABEL_Dummy + 2;
constexpr Tag LABEL_Image = LABEL_Dummy + 3;
constexpr Tag LABEL_Mapping = LABEL_Dummy + 4;
constexpr Tag LABEL_Justification = LABEL_Dummy + 5;   // LJ_
constexpr Tag LABEL_Key = LABEL_Dummy + 6;             // G: the marked key, lower case
constexpr Tag LABEL_Underscore = LABEL_Dummy + 7;      // the key-mark character; 0 or ~0: none
constexpr Tag LABEL_DisposeImage = LABEL_Dummy + 8;    // images are disposed with the label
constexpr Tag LABEL_VerticalSpacing = LABEL_Dummy + 9; // pixels between lines
constexpr Tag LABEL_SoftStyle = LABEL_Dummy + 10;      // FSF_ bits for the texts that follow
constexpr Tag LABEL_VerticalAlignment = LABEL_Dummy + 11;

constexpr IPTR LJ_LEFT = 0;
constexpr IPTR LJ_CENTER = 1;
constexpr IPTR LJ_RIGHT = 2;

// The text of a label with its lines joined by "\n" (images left out).
std::string LabelPlainText(Object* label);

// The public class "label.image".
Class* LabelClass();

}  // namespace gadgets
