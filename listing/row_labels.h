// The label.image objects of the content rows: a name in its entry style
// over plain detail lines, and a plain block of lines. Both keep two pixels
// between lines and show underscores as ordinary characters.
#pragma once

#include "platform/exec/types.h"
#include "platform/intuition/boopsi.h"

// name in softStyle, a line break, then details in plain style; both in pen.
intuition::Object* MakeTwoPartLabel(CONST_STRPTR name, ULONG softStyle, LONG pen, CONST_STRPTR details);
// text in the label's default pen and style.
intuition::Object* MakePlainLabel(CONST_STRPTR text);
// text wholly in pen and softStyle.
intuition::Object* MakeStyledLabel(CONST_STRPTR text, ULONG softStyle, LONG pen);
