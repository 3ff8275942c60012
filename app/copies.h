// The running copies of the program working together: each copy's ARexx
// host "ORVANE.<n>" is how the others find it, and command strings sent
// there (quietly) are how they talk. HowManyPortsOpen, PasteStatusAllWindows,
// OpenNewOrvaneWindow and OpenMultipleNewOrvaneWindows are declared in
// app_services.h.
#pragma once

#include <string>
#include <vector>

#include "platform/exec/types.h"

// ---- finding the copies -----------------------------------------------------
// The copy number of a host port name: the decimal number after its last
// "."; 0 when the name is not a copy's host or carries no number.
LONG CopyNumberOfPort(const std::string& portName);
// The hosts of every running copy, this one included, in the order the
// system lists the public ports.
std::vector<std::string> CopyHosts();

// ---- telling the others ------------------------------------------------------
void ReloadPrefsAllWindows();  // "LOADPREFS"
void LockAllWindows();         // "LOCKGUI"
void UnlockAllWindows();       // "UNLOCKGUI"

// ---- closing the others ---------------------------------------------------------
// Both loops ask every other copy to quit ("QUITNOSAVE") and wait, serving
// this copy's window, until they have gone; a copy still running after
// COPIES_QUIT_WAIT_TICKS is reported and no longer waited for.
constexpr LONG COPIES_QUIT_WAIT_TICKS = 250;  // 5 seconds
void CloseAllButThisPort();
// The same, but a copy 1 that was told once may stay (a resident copy).
void CloseAllButThisWindow();

// ---- arranging the windows of all copies ---------------------------------------------
void CascadeWindows();
void TileVertically();
void TileHorizontally();
void FourCorners();

// ---- new copies ---------------------------------------------------------------------
// A new copy showing one tab per path of the current window's tabs.
void CloneWindow();
// Starts the program file with the paths as its arguments, each one word.
// FALSE, after a message, when the line would pass the 2047 characters a
// command line holds (nothing is cut); FALSE without a message when the
// program cannot be started.
BOOL StartNewCopy(const std::vector<std::string>& paths);
// The command line StartNewCopy runs.
std::string NewCopyLine(const std::vector<std::string>& paths);
constexpr size_t NEW_COPY_LINE_LIMIT = 2047;
