// The input loop of a tools window that the program runs modally.
#pragma once

#include <functional>

#include "platform/exec/types.h"
#include "platform/intuition/boopsi.h"
#include "platform/intuition/window.h"

// Opens the made window object (nullptr: it could not be made), calls
// opened with its window, hands every input event to handle until done
// holds, and closes it. FALSE, after "Could not open window.", when it was
// not made or did not open.
bool RunModalWindow(intuition::Object* windowObject, const std::function<void(intuition::Window*)>& opened,
                    const std::function<void(ULONG event, UWORD code)>& handle, const std::function<bool()>& done);

// The events every modal window of the tools answers alike: the close gadget
// and Escape set result to 0 (cancelled), Return calls accept and a released
// gadget goes to gadgetUp with its number.
void HandleModalEvent(ULONG event, UWORD code, LONG& result, const std::function<void()>& accept,
                      const std::function<void(LONG id)>& gadgetUp);
