// application.library: registration of a program copy, its message port
// and the messages the desktop sends it. Preferences dictionaries are in
// prefsobjects.h.
#pragma once

#include <initializer_list>

#include "platform/application/prefsobjects.h"
#include "platform/exec/ports.h"
#include "platform/exec/types.h"
#include "platform/utility/tagitem.h"

namespace application {

// Message types (the numbers other programs send).
enum : ULONG {
    APPLIBMT_Quit = 100,
    APPLIBMT_ForceQuit = 101,
    APPLIBMT_Hide = 102,
    APPLIBMT_Unhide = 103,
    APPLIBMT_ToFront = 104,
    APPLIBMT_OpenPrefs = 200,
    APPLIBMT_ReloadPrefs = 201,
    APPLIBMT_NewBlankDoc = 300,
    APPLIBMT_OpenDoc = 301,
    APPLIBMT_GameModeEntered = 500,
    APPLIBMT_GameModeLeft = 501,
    APPLIBMT_CustomMsg = 9999,
};

struct ApplicationMsg {
    exec::Message msg;
    ULONG senderAppID;  // 0: the desktop
    ULONG type;         // APPLIBMT_
};
// APPLIBMT_OpenDoc
struct ApplicationOpenPrintDocMsg {
    ApplicationMsg almsg;
    STRPTR fileName;
};
// APPLIBMT_CustomMsg
struct ApplicationCustomMsg {
    ApplicationMsg almsg;
    STRPTR customMsg;
};

// The dock icon's description; iconType 0 is none, 1 the program's icon.
struct ApplicationIconInfo {
    LONG iconType = 0;
    STRPTR info = nullptr;
};

constexpr utility::Tag REGAPP_Dummy = utility::TAG_USER + 0x5000;
constexpr utility::Tag REGAPP_URLIdentifier = REGAPP_Dummy + 1;     // STRPTR, a domain of the maker
constexpr utility::Tag REGAPP_Description = REGAPP_Dummy + 2;       // STRPTR
constexpr utility::Tag REGAPP_NoIcon = REGAPP_Dummy + 3;            // BOOL: no dock icon
constexpr utility::Tag REGAPP_AppIconInfo = REGAPP_Dummy + 4;       // ApplicationIconInfo* (copied)
constexpr utility::Tag REGAPP_FileName = REGAPP_Dummy + 5;          // STRPTR: the program file
constexpr utility::Tag REGAPP_HasPrefsWindow = REGAPP_Dummy + 6;    // BOOL
constexpr utility::Tag REGAPP_HasIconifyFeature = REGAPP_Dummy + 7; // BOOL: can hide itself
constexpr utility::Tag REGAPP_CanCreateNewDocs = REGAPP_Dummy + 8;  // BOOL
constexpr utility::Tag REGAPP_PrefsFileName = REGAPP_Dummy + 9;     // STRPTR: the dictionary's file

constexpr utility::Tag APPATTR_Dummy = utility::TAG_USER + 0x5100;
constexpr utility::Tag APPATTR_Port = APPATTR_Dummy + 1;           // get: exec::MsgPort**
constexpr utility::Tag APPATTR_MainPrefsDict = APPATTR_Dummy + 2;  // get: PrefsObject**; set: PrefsObject*
constexpr utility::Tag APPATTR_Name = APPATTR_Dummy + 3;           // get: CONST_STRPTR*
constexpr utility::Tag APPATTR_Hidden = APPATTR_Dummy + 4;         // get: LONG*; set: BOOL
constexpr utility::Tag APPATTR_NoIcon = APPATTR_Dummy + 5;         // get: LONG*
constexpr utility::Tag APPATTR_IconType = APPATTR_Dummy + 6;       // get: LONG*
constexpr utility::Tag APPATTR_PrefsFileName = APPATTR_Dummy + 7;  // get: CONST_STRPTR*

// Registers a program copy; its id, or 0 when it cannot be registered
// (no name, or no signal free for the port). The port belongs to the
// calling task; other processes of the user reach it too (remote.h and the
// AppMessage command). With a preferences file the registration holds a main
// dictionary (empty until the program fills it).
ULONG RegisterApplication(CONST_STRPTR name, const utility::TagItem* tags);
ULONG RegisterApplication(CONST_STRPTR name, std::initializer_list<utility::TagItem> tags);
// Ends the registration: the port is emptied (waiting messages answered)
// and deleted, the main dictionary released.
BOOL UnregisterApplication(ULONG appID, const utility::TagItem* tags = nullptr);
// The number of tags answered; 0 for an unknown id.
ULONG GetApplicationAttrs(ULONG appID, const utility::TagItem* tags);
ULONG GetApplicationAttrs(ULONG appID, std::initializer_list<utility::TagItem> tags);
ULONG SetApplicationAttrs(ULONG appID, const utility::TagItem* tags);
ULONG SetApplicationAttrs(ULONG appID, std::initializer_list<utility::TagItem> tags);
// Writes the main dictionary to the registered preferences file, readable by
// its owner only (it holds logins of FTP sites): 0, or a DOS error
// (ERROR_OBJECT_NOT_FOUND when there is no dictionary or file).
LONG WriteApplicationPrefs(ULONG appID);

// ---- the desktop's side (tray icon, tests) -----------------------------
// The id of the first registration of that name, 0 when none.
ULONG FindApplication(CONST_STRPTR name);
// Whether the registration shows a dock icon (a tray icon): every one made
// without REGAPP_NoIcon.
BOOL ApplicationHasDockIcon(ULONG appID);
// What a click on the dock icon does: APPLIBMT_Unhide while the application
// is hidden (APPATTR_Hidden), else APPLIBMT_ToFront. FALSE without an icon.
BOOL ClickApplicationDockIcon(ULONG appID);
// Puts a message of `type` on the application's port (fileName for
// APPLIBMT_OpenDoc, the text for APPLIBMT_CustomMsg). The program answers
// it with ReplyMsg; answered messages are freed by the library.
BOOL SendApplicationMsg(ULONG appID, ULONG type, CONST_STRPTR text = nullptr);

}  // namespace application
