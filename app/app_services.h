// What the application core offers the rest of the program: the ordered
// set-up and shutdown, the main program, the copy's registration, DOS
// requesters on and off, script starts, the window-event hook, and the
// globals of a program copy.
#pragma once

#include <string>
#include <vector>

#include "platform/exec/ports.h"
#include "platform/exec/types.h"
#include "platform/intuition/boopsi.h"
#include "platform/intuition/screen.h"
#include "platform/utility/tagitem.h"
#include "platform/workbench/startup.h"

// ---- set-up, shutdown, main program --------------------------------------
BOOL MPS_SetUp();
void MPS_ShutDown();     // runs on every exit
LONG MyProgram();        // the exit code
void CloseMainWindow();  // saves the preferences (unless QuitNoSave) before the window closes for good

extern BOOL QuitNoSave;   // the copy quits without saving ("QUITNOSAVE" or a restart)
extern BOOL ReloadPrefs;  // set while settings are reloaded, cleared when the window is rebuilt

// ---- application.library ---------------------------------------------------
void LoadApplicationPrefs();      // before RegisterApp, before the preferences record exists
BOOL RegisterApp();
void UnregisterApp();
extern ULONG appID;               // 0 while not registered
void SaveApplicationPrefs();      // "ENVARC:Orvane/application": "%lu\n" of ShowInAmiDock
// Formats text with the further arguments and posts it as a notification;
// nothing when notifications are off or the copy is not registered.
LONG RinghioMessage(CONST_STRPTR title, CONST_STRPTR text, CONST_STRPTR pubScreen, CONST_STRPTR image,
                    CONST_STRPTR backMessage, ...);

// ---- child processes, ARexx host, iconify, commodity, other copies ----------
BOOL SetUpProcesses();    // the menu-state, toolbar-state and version children
void ShutDownProcesses();
// Hands the request to the menu-state (toolbar-state) child and returns as
// soon as the child has taken it; the states are computed beside the main
// loop. FALSE, and nothing computed, without the child or the message.
struct EnableRequest;
BOOL RequestMenuState(const EnableRequest& request);
BOOL RequestToolbarState(const EnableRequest& request);
BOOL SetUpARexx();        // the ARexx host under ARexxPortBuffer
extern intuition::Object* ARexxObj;  // nullptr before set-up and after shutdown
extern ULONG ARexxSignal;             // the signal mask of the host's port
// Hands the command string to the ARexx host of that public port name and
// returns without waiting for its answer. FALSE when no such host exists;
// unless quiet, a requester then says so.
BOOL SendARexxMessage(CONST_STRPTR portName, CONST_STRPTR command, BOOL quiet);
void Uniconify();
void ShutDownAppMenuItem();
void ShutDownCommodity();
// Counts the running copies by their ARexx host ports, this copy included.
LONG HowManyPortsOpen();
// Starts a new copy of the program with the path as its argument.
void OpenNewOrvaneWindow(CONST_STRPTR path);
extern BOOL done2;        // restart request, read by MPS_ShutDown
extern BOOL OpenWindowAtStart;
// ---- other copies ------------------------------------------------------------
// Starts a new copy of the program on the path (asynchronously).
// One new copy for each selected entry of the shown list.
void OpenMultipleNewOrvaneWindows();
// One new copy showing the paths, each one argument of its own. FALSE, after
// a message, when they do not fit on the new copy's command line (nothing is
// cut); FALSE when the program cannot be started.
BOOL StartNewCopy(const std::vector<std::string>& paths);
void CloneWindow();            // a new copy with one tab per tab of this window
void CloseAllButThisWindow();  // every other copy told to quit without saving
void CascadeWindows();
void TileVertically();
void TileHorizontally();
void FourCorners();
// ---- this copy's window box --------------------------------------------------
void MoveWindow(LONG x, LONG y);
void SizeWindow(LONG width, LONG height);
void ChangeWindow(LONG x, LONG y, LONG width, LONG height);
void CenterWindow();
void ThreeFourthsScreenSize();
void FiveEighthsScreenSize();
void OneHalfScreenSize();
void FullScreen();  // toggles between the whole screen and the window's own box

// ---- desktop presences the main loop serves ----------------------------------
namespace commodities { struct CxObj; }
extern commodities::CxObj* broker;   // the commodity's broker; nullptr outside resident mode
extern exec::MsgPort* CxPort;        // its messages (hot key, Exchange commands)
extern ULONG CxSignal;               // its port's signal mask, 0 without one
extern exec::MsgPort* AppMenuPort;   // the Tools-menu item's messages
extern ULONG AppMenuSignal;
extern exec::MsgPort* AppLibPort;    // application.library's messages; nullptr while not registered
BOOL SetUpCommodity();
BOOL SetUpAppMenuItem();
void Iconify();
// Serves the AppIcon's port; TRUE when the copy is to uniconify.
BOOL AppIconMsg();
// Closes and disposes of the window before a rebuild; tabs, preferences and
// the drawer notification stay, the images are the caller's.
void CloseMainWindowUpdate();

// ---- made at start-up ----------------------------------------------------------
extern ULONG gmit_machine;
extern char gmit_MachineString[30];
extern UQUAD gmit_memorysize;
extern char gmit_Extensions[100];

// ---- DOS requesters --------------------------------------------------------
void DisableRequesters();
void EnableRequesters();

// ---- scripts, events, keys -------------------------------------------------
// Starts rx on the script without waiting; nothing for an empty path.
void ExecuteARexxScript(CONST_STRPTR scriptPath);
// Asks for a script file and runs it; nothing when the requester is cancelled.
void ExecuteARexxScriptSelect();
// Fills ARexxList (sorted by name) with the plain files of PROGDIR:ARexx and,
// with IncludeREXX on, of REXX:, and makes ExecuteScriptChooserList. FALSE
// when a drawer could not be read or a record not be made.
BOOL DiscoverARexxScripts();
// The window-event hook of the main loop (disk inserted and removed).
IPTR IDCMPFunc(utility::Hook* hook, APTR windowObject, APTR intuiMessage);
// Acts on the raw key in Code with the qualifiers in Qualifier.
void HandleRawKeys();
extern BOOL done;  // ends the main loop after the current event
// A pick of a context menu, the item id in Code (the window names the menu).
void HandleContextMenuPick();
// Shows the modal About window over the main window until it is closed.
void AboutProgram();

// ---- iconify ------------------------------------------------------------------
void Iconify();
// Set by the context menus' two download items: FALSE downloads under the
// entry's own name, TRUE asks for a name.
extern BOOL DownloadAs;
extern LONG JumpToCount;
extern BOOL SameJumpTo;
extern BOOL Iconified;  // TRUE while the window and its gadgets do not exist

// ---- hooks -----------------------------------------------------------------
IPTR AppMsgFunc(utility::Hook* hook, APTR object, APTR message);          // icons dropped on the window
IPTR ARexxReplyHookFunc(utility::Hook* hook, APTR object, APTR message);  // replies to commands sent
extern utility::Hook getWBItemsHook;
// Locale date formatting: each character goes to LocaleFormatBuffer at
// LocaleFormatBufferPos; callers set the position to 0 first.
extern utility::Hook putCharHook;
IPTR PutCharFunc(utility::Hook* hook, APTR locale, APTR character);

// ---- globals of the program copy -------------------------------------------
extern LONG PortNumber;                   // this copy's number, 1 to 50
extern char GlobalStringBuffer[1024];     // scratch text; the pattern requester edits it
extern intuition::Screen* ActiveScreen;   // the screen the main window is on
extern char DefaultPubScreenID[140];      // "" is the default public screen
extern char RequesterTitle[100];          // the program's name on requesters
extern char ProgramDir[1024];             // full path of the program's drawer
extern char SYSDevice[128];               // device of the SYS: volume, e.g. "DH0:"
extern workbench::WBStartup* wbmsg;       // kept at start; nullptr when started from a Shell
extern BOOL Vek_FoundBSDSocketLibrary4;   // bsdsocket.library 4 or newer was opened
extern APTR FileReq;                      // the shared ASL file requester, made at set-up
extern APTR FontReq;                      // the shared ASL font requester

// ---- event inputs and shared flags -----------------------------------------
extern UWORD Code;       // code of the event in hand (menu id, raw key)
extern UWORD Qualifier;  // its qualifier keys (Shift 0x03, Ctrl 0x08, Alt 0x30)
// Set by an operation that changed a drawer, so the drawer notification it
// causes is taken for the program's own once.
extern UWORD Changes;
// Tells every other running copy whether something can be pasted:
// "PASTESTATUS CE=1" when ClipExists is set, "PASTESTATUS CE=0" otherwise.
void PasteStatusAllWindows();

// ---- what the main window is built with ------------------------------------
extern char PortBuffer[50];        // the copy's public port name: the window's unique id
extern exec::MsgPort* UserPort;    // AppWindow messages of icons dropped on the window
extern intuition::Class* TandrelClass;  // the filmstrip's class; nullptr without it
// Hook objects the window, its lists and its volume slider are given.
extern utility::Hook appMsgHook, idcmpHook, contextMenuHook, navlistbrowserHintInfoHook, conlistbrowserHintInfoHook,
    VolumeSliderHook;
