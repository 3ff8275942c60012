// Windows: the record the program reads, and the input queue behind it.
// window.class (windowclass.h) makes and opens them.
#pragma once

#include "platform/exec/task.h"
#include "platform/intuition/idcmp.h"

namespace graphics {
struct RastPort;
}

namespace intuition {

struct Screen;
struct Menu;

struct Window {
    Window* NextWindow = nullptr;
    WORD LeftEdge = 0;   // on the screen
    WORD TopEdge = 0;
    WORD Width = 0;      // outer size, borders included
    WORD Height = 0;
    WORD MouseX = 0;     // relative to the window
    WORD MouseY = 0;
    WORD MinWidth = 0, MinHeight = 0;
    UWORD MaxWidth = 0, MaxHeight = 0;
    ULONG Flags = 0;
    Menu* MenuStrip = nullptr;
    CONST_STRPTR Title = nullptr;
    Screen* WScreen = nullptr;
    graphics::RastPort* RPort = nullptr;
    BYTE BorderLeft = 0, BorderTop = 0, BorderRight = 0, BorderBottom = 0;
    exec::MsgPort* UserPort = nullptr;  // the port of an AppWindow's messages (program's)
    ULONG IDCMPFlags = 0;
    APTR UserData = nullptr;
    void* host = nullptr;  // queue, Qt window (host)
};

// Window.Flags
constexpr ULONG WFLG_SIZEGADGET = 0x00000001;
constexpr ULONG WFLG_DRAGBAR = 0x00000002;
constexpr ULONG WFLG_DEPTHGADGET = 0x00000004;
constexpr ULONG WFLG_CLOSEGADGET = 0x00000008;
constexpr ULONG WFLG_SMART_REFRESH = 0x00000000;
constexpr ULONG WFLG_ACTIVATE = 0x00001000;
constexpr ULONG WFLG_WINDOWACTIVE = 0x00002000;
constexpr ULONG WFLG_BORDERLESS = 0x00000800;
constexpr ULONG WFLG_BACKDROP = 0x00000100;
constexpr ULONG WFLG_ZOOMED = 0x10000000;

// The signal bit that is raised when input is queued (on the task that made the window).
ULONG WindowSignalMask(Window* win);
// Takes the oldest queued record; FALSE when the queue is empty.
BOOL GetIntuiMessage(Window* win, IntuiMessage* msg);
// Number of queued records (host; tests).
ULONG PendingIntuiMessages(Window* win);

}  // namespace intuition
