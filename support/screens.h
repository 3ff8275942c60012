// The public screen the window opens on, its GUI font, and the visitor check
// before an own screen is closed.
#pragma once

#include "platform/exec/types.h"
#include "platform/graphics/text.h"
#include "platform/intuition/screen.h"
#include "support/system_font.h"  // Vek_SystemFont

extern intuition::Screen* DefaultPubScreen;  // locked by Vek_LockPubScreen, nullptr when none
extern BOOL OnWB;                            // the window is on the default public screen
extern UBYTE TopEdge;                        // title-bar height of the locked screen

// Locks the screen named by DefaultPubScreenID, or the default public screen
// when that is empty; TRUE when a screen was locked.
BOOL Vek_LockPubScreen();
void Vek_ReleasePubScreen();
// The GUI font of the screen (else the screen's font) into Vek_SystemFont;
// FALSE without the screen's DrawInfo.
BOOL Vek_GetSystemFont(intuition::Screen* screen);
// TRUE when other programs have windows on the screen; otherwise the screen
// is made private so that none can open until it is closed.
BOOL Vek_CheckForVisitors(intuition::Screen* screen);
