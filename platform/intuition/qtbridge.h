// The bridge between exec's main thread and Qt: the application object, the
// main-thread pump that exec::Wait runs, and modal loops.
#pragma once

#include <functional>

#include "platform/exec/types.h"

class QWidget;

namespace intuition {

struct Screen;

// Makes the QApplication when there is none (the program's main may make its
// own first) and registers the main-thread pump with exec. Main thread only.
void EnsureGui();
// EnsureGui for a program's start: when Qt cannot open its platform (no
// display, an unusable QT_QPA_PLATFORM), prints `failure` as one line on
// stderr and ends the process with status 1, instead of Qt's page of advice
// and an abort. Qt's own messages of a start that succeeds are passed on.
void EnsureGuiOrExit(const char* failure);
// Registers the pump for an application made elsewhere (tests).
void RegisterQtPump();

// Runs the GUI's events until `done` answers true (checked after every
// event batch); for modal requesters and small windows. Main thread only.
void ModalLoop(const std::function<bool()>& done);

// Handles the GUI's pending events without waiting, so that a long operation
// can poll its window; nothing when there is no GUI. Main thread only.
void ProcessPendingGuiEvents();

// The full-screen top-level widget of an own screen; nullptr for the desktop.
QWidget* OwnScreenWidget(Screen* screen);

}  // namespace intuition
