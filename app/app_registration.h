// The copy's registration with application.library: the dock icon, the port
// on which the desktop's messages arrive (served by the main loop) and the
// notifications. LoadApplicationPrefs, SaveApplicationPrefs, RegisterApp,
// UnregisterApp and RinghioMessage are declared in app_services.h.
#pragma once

#include "platform/application/application.h"
#include "platform/exec/ports.h"
#include "platform/exec/types.h"

extern exec::MsgPort* AppLibPort;  // the registration's port; nullptr while not registered
extern BOOL appShowInAmiDock;      // the dock-icon setting of the application file
extern BOOL appShowIcon;           // the registration's no-icon option: TRUE = no dock icon
extern application::ApplicationIconInfo AppIconInfo;
extern BOOL IconifiedAppDocky;     // the dock icon is shown because the copy is iconified

// The file of the one setting needed before the preferences are loaded.
inline constexpr char APPLICATION_FILE[] = "ENVARC:Orvane/application";
// The registration's URL identifier: a setting of this build.
inline constexpr char APPLICATION_URL_IDENTIFIER[] = "orvane.example";

// Unregisters, waits 5 ticks and registers again, so that the dock icon
// follows appShowInAmiDock and IconifiedAppDocky.
BOOL ReRegisterApp();

// Takes the desktop's messages still waiting on the registration's port
// (each answered) for the next RegisterApp to put on its new port, so that
// a quit or an open sent while the copy was busy survives registering again.
void HoldApplicationMessages();
