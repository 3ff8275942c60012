// The host side of a window: its input queue and signal.
#pragma once

#include <deque>
#include <functional>
#include <mutex>
#include <vector>

#include "platform/graphics/rastport.h"
#include "platform/intuition/gadgetclass.h"
#include "platform/intuition/window.h"
#include "platform/utility/tagitem.h"

namespace intuition::detail {

struct QueuedMessage {
    IntuiMessage msg;
    std::vector<utility::TagItem> tags;  // IDCMPUPDATE's attribute list
    IntuiWheelData wheel;                // EXTENDEDMOUSE's data
    Gadget stand;                        // a scripted gadget-up's gadget (only its id)
    APTR menuContext = nullptr;          // MENUPICK: the context of the pop-up it came from
    bool scripted = false;
    std::function<bool()> whenTaken;     // a gadget-up's gadget state of its event
    uint64_t gadgetSerial = 0;           // whenTaken runs only while that gadget lives
};

struct WindowHost {
    std::mutex lock;
    std::deque<QueuedMessage> queue;
    QueuedMessage current;        // the record last taken; its data lives until the next
    exec::Task* task = nullptr;   // signalled on input
    BYTE sigBit = -1;
    bool ownSignal = false;
    void* widget = nullptr;       // the Qt top-level window (HostWindow)
    void* object = nullptr;       // the window object that opened the record
    graphics::RastPort rport;     // the window's RastPort (font and pens; no pixels of its own)
    APTR popupContext = nullptr;  // the context of the last context menu popped up (under lock)
};

WindowHost* HostOf(Window* win);
// Gives a window record its queue and signal (on the calling task).
void AttachWindowHost(Window* win);
void DetachWindowHost(Window* win);
// Queues IDCMPUPDATE with its own copy of the attribute list.
void QueueIdcmpUpdate(Window* win, IntuiMessage msg, std::vector<utility::TagItem> tags);
void QueueWheel(Window* win, IntuiMessage msg, const IntuiWheelData& wheel);
// Remembers the context of the context menu just popped up; its picks carry it.
void SetPopupContext(Window* win, APTR context);
// The context carried by the record last taken with GetIntuiMessage.
APTR TakenMenuContext(Window* win);
// Calls `fn` for every window that has a queue (under the registry's lock).
void ForEachOpenWindow(const std::function<void(Window*)>& fn);

}  // namespace intuition::detail
