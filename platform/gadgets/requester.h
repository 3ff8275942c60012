// requester.class: a modal notice or question with a picture, a title, a
// body and a row of buttons ("_Yes|_No|_Cancel"). RM_OPENREQ answers 1, 2, ...
// for the buttons from the left and 0 for the rightmost. With scripted
// answers on (platform/intuition/scripted.h) every request is recorded and
// answered from the queue; one without an answer queued is answered 0 (the
// rightmost button, which never confirms anything) at once.
#pragma once

#include "platform/gadgets/reaction.h"

namespace intuition {
struct Screen;
}

namespace gadgets {

constexpr Tag REQ_Dummy = REACTION_Dummy + 0x45000;
constexpr Tag REQ_Type = REQ_Dummy + 1;         // REQTYPE_
constexpr Tag REQ_TitleText = REQ_Dummy + 2;
constexpr Tag REQ_BodyText = REQ_Dummy + 3;
constexpr Tag REQ_GadgetText = REQ_Dummy + 4;   // "_A|_B|_C"
constexpr Tag REQ_ReturnCode = REQ_Dummy + 5;   // G: the last answer
constexpr Tag REQ_TabSize = REQ_Dummy + 6;
constexpr Tag REQ_Image = REQ_Dummy + 7;        // REQIMAGE_
// REQ_Dummy + 0x0A, 0x0B and 0x0F are taken and have no effect here.

constexpr IPTR REQTYPE_INFO = 0;

constexpr IPTR REQIMAGE_DEFAULT = 0;
constexpr IPTR REQIMAGE_INFO = 1;
constexpr IPTR REQIMAGE_WARNING = 2;
constexpr IPTR REQIMAGE_ERROR = 3;
constexpr IPTR REQIMAGE_QUESTION = 4;

constexpr IPTR RM_OPENREQ = 0x650001;
struct orRequest {
    IPTR MethodID;
    TagItem* or_Attrs;            // more attributes for this opening
    Window* or_Window;            // the parent window (may be nullptr)
    intuition::Screen* or_Screen;
};

// The answer of button `index` (from 0) of `count`: 1, 2, ... and 0 for the last.
LONG RequesterAnswer(int index, int count);

// The public class "requester.class".
Class* RequesterClass();

}  // namespace gadgets
