/*
 * Formats messages into fixed buffers and shows them in modal requesters, and counts how often a
 * window has been blocked. Vek_EasyRequest and Vek_IOError both expand their arguments with
 * FormatBody and hand the finished text to ShowRequester, which makes, opens and disposes of the
 * requester object. Vek_BlockWindow works apart from them and keeps its count in the window object
 * itself.
 */
#include "support/requesters.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/dos/errors.h"
#include "platform/gadgets/requester.h"
#include "platform/intuition/windowclass.h"
#include "support/bounded_copy.h"

BOOL Vek_AutoLockWindow = FALSE;
LONG Vek_IOErr = 0;

namespace {

constexpr size_t kBodySize = 2048;
constexpr size_t kIOErrorSize = 1024;
// Negative, so that it cannot be taken for the number of a button.
constexpr LONG kRequesterFailed = -99;
// Requester attributes whose effect is the platform class's own.
constexpr utility::Tag REQ_Flag = gadgets::REQ_Dummy + 0x0B;
constexpr utility::Tag REQ_Unknown0A = gadgets::REQ_Dummy + 0x0A;
constexpr utility::Tag REQ_Unknown0F = gadgets::REQ_Dummy + 0x0F;

// Formats into buf (size bytes), cutting before a split character.
void FormatBody(char* buf, size_t size, CONST_STRPTR format, va_list args) {
    // Leaves an empty string for the early returns on a null format or a formatting error.
    std::memset(buf, 0, size);
    if (!format) return;
    va_list again;
    // Measuring uses up an argument list, so it works on a copy and args stays fresh for the
    // second pass.
    va_copy(again, args);
    int n = std::vsnprintf(nullptr, 0, format, again);
    va_end(again);
    if (n < 0) return;
    // One byte more than the measured length, for the closing zero that vsnprintf writes.
    std::string whole(size_t(n) + 1, '\0');
    std::vsnprintf(whole.data(), whole.size(), format, args);
    BoundedCopy(buf, whole.c_str(), size);
}

// Shows the body as it stands (it is never formatted again).
LONG ShowRequester(intuition::Object* windowObject, intuition::Window* window, CONST_STRPTR title, ULONG image,
                   ULONG flag, CONST_STRPTR body, CONST_STRPTR buttons) {
    // Decided once and kept, so that the pointer is reset after the requester even if
    // Vek_AutoLockWindow changes while it is open.
    bool pointer = Vek_AutoLockWindow && window && windowObject;
    if (pointer) intuition::SetAttrs(windowObject, intuition::WA_BusyPointer, TRUE, utility::TAG_END);
    LONG result = kRequesterFailed;
    intuition::Object* req = intuition::NewObject(
        gadgets::RequesterClass(), nullptr, gadgets::REQ_TitleText, title, gadgets::REQ_Type, gadgets::REQTYPE_INFO,
        gadgets::REQ_Image, image, REQ_Flag, flag, gadgets::REQ_BodyText, body, REQ_Unknown0A, 50,
        gadgets::REQ_GadgetText, buttons, REQ_Unknown0F, TRUE, utility::TAG_END);
    if (req) {
        // Returns only when the user has answered, so the object can be disposed of straight
        // after.
        result = LONG(intuition::DoMethod(req, gadgets::RM_OPENREQ, nullptr, window, nullptr));
        intuition::DisposeObject(req);
    }
    if (pointer) intuition::SetAttrs(windowObject, intuition::WA_BusyPointer, FALSE, utility::TAG_END);
    return result;
}

}  // namespace

void Vek_BlockWindow(intuition::Object* windowObject, LONG mode) {
    if (!windowObject || (mode != 1 && mode != 0 && mode != -1)) return;
    IPTR count = 0;
    // A count that cannot be read is taken as no blocks.
    if (!intuition::GetAttr(intuition::WINDOW_UserData, windowObject, &count)) count = 0;
    ULONG n = ULONG(count);
    // Two blocks and one release leave 1, and the window stays busy; the next release gives 0 and
    // frees it. A release at 0 stays at 0, where the unsigned count would otherwise wrap to a huge
    // value.
    if (mode == 1) ++n;
    else if (mode == 0) n = n > 0 ? n - 1 : 0;
    else n = 0;
    intuition::SetAttrs(windowObject, intuition::WA_BusyPointer, n > 0 ? TRUE : FALSE, intuition::WINDOW_UserData,
                        n, utility::TAG_END);
}

LONG Vek_EasyRequest(intuition::Object* windowObject, intuition::Window* window, CONST_STRPTR title, ULONG image,
                     ULONG flag, CONST_STRPTR format, CONST_STRPTR buttons, ...) {
    char body[kBodySize];
    va_list args;
    va_start(args, buttons);
    FormatBody(body, sizeof(body), format, args);
    va_end(args);
    return ShowRequester(windowObject, window, title, image, flag, body, buttons);
}

LONG Vek_IOError(intuition::Object* windowObject, intuition::Window* window, CONST_STRPTR title, ULONG image,
                 ULONG flag, LONG errorCode, CONST_STRPTR format, CONST_STRPTR buttons, ...) {
    char message[kIOErrorSize];
    va_list args;
    va_start(args, buttons);
    FormatBody(message, sizeof(message), format, args);
    va_end(args);
    char fault[255] = "";
    dos::Fault(errorCode, nullptr, fault, sizeof(fault));
    // The message comes first, so when both together pass 1023 bytes it is the end of the error
    // text that is cut.
    std::string composed = std::string(message) + "\n\n" + fault;
    char body[kIOErrorSize];
    BoundedCopy(body, composed.c_str(), sizeof(body));
    return ShowRequester(windowObject, window, title, image, flag, body, buttons);
}
