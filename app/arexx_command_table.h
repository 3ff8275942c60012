// The ARexx host's command table: 111 commands in the order the host
// searches them, each with its word (what a script types), its handler
// (rexx_ followed by the second column), its id and its ReadArgs template
// (nullptr: the command takes no arguments). Id 24 is not assigned.
//
// One list makes both the handler declarations (app/arexx_commands.h) and
// the table rows (app/arexx_command_table.cpp).
#pragma once

#include "platform/gadgets/arexx.h"

// OPENINNENWTAB and OPENINNENWWINDOW are the words scripts have always typed.
// clang-format off
#define ORV_AREXX_COMMANDS(X)                                                       \
    X("VERSION",                   Version,                    0, nullptr)           \
    X("ACTIVATE",                  Activate,                   1, nullptr)           \
    X("DEACTIVATE",                Deactivate,                 2, nullptr)           \
    X("LOCKGUI",                   LockGUI,                    3, nullptr)           \
    X("UNLOCKGUI",                 UnlockGUI,                  4, nullptr)           \
    X("ICONIFY",                   Iconify,                    5, nullptr)           \
    X("UNICONIFY",                 Uniconify,                  6, nullptr)           \
    X("BACK",                      Back,                       7, nullptr)           \
    X("FORWARD",                   Forward,                    8, nullptr)           \
    X("PARENT",                    Parent,                     9, nullptr)           \
    X("RELOAD",                    Reload,                    10, nullptr)           \
    X("SELECTDRAWER",              SelectDrawer,              11, "NAME/K")          \
    X("SELECTFILE",                SelectFile,                12, "NAME/K")          \
    X("SELECTALL",                 SelectAll,                 13, nullptr)           \
    X("SELECTNONE",                SelectNone,                14, nullptr)           \
    X("TOGGLESELECTION",           ToggleSelection,           15, nullptr)           \
    X("SELECTBYTYPE",              SelectByType,              16, "TYPE/N")          \
    X("PATTERN",                   Pattern,                   17, "PATTERN/K,CASE/S") \
    X("CUT",                       Cut,                       18, nullptr)           \
    X("CUTAPPEND",                 CutAppend,                 19, nullptr)           \
    X("COPY",                      Copy,                      20, nullptr)           \
    X("COPYAPPEND",                CopyAppend,                21, nullptr)           \
    X("PASTE",                     Paste,                     22, nullptr)           \
    X("PASTETO",                   PasteTo,                   23, "PATH/K")          \
    X("DELETE",                    Delete,                    25, "VERIFY/S")        \
    X("NEWDRAWER",                 NewDrawer,                 26, "DRAWER/K,ADDICON/S") \
    X("RENAME",                    Rename,                    27, "OLD/K,NEW/K")     \
    X("PROTECT",                   Protect,                   28, nullptr)           \
    X("FILENOTE",                  Filenote,                  29, nullptr)           \
    X("ARCHIVE",                   Archive,                   30, nullptr)           \
    X("EDIT",                      Edit,                      31, nullptr)           \
    X("GETDRAWERSIZE",             GetDrawerSize,             32, nullptr)           \
    X("ADDICON",                   AddIcon,                   33, nullptr)           \
    X("REMOVEICON",                RemoveIcon,                34, nullptr)           \
    X("GETVERSION",                GetVersion,                36, "PATH/K")          \
    X("INFORMATION",               Information,               37, "PATH/K")          \
    X("DOWNLOAD",                  Download,                  35, nullptr)           \
    X("LEAVEOUT",                  LeaveOut,                  38, nullptr)           \
    X("PUTAWAY",                   PutAway,                   39, nullptr)           \
    X("ADDBOOKMARK",               AddBookmark,               40, nullptr)           \
    X("OPENALLBOOKMARKSINTABS",    OpenAllBookmarksInTabs,    41, nullptr)           \
    X("OPENALLBOOKMARKSINWINDOWS", OpenAllBookmarksInWindows, 42, nullptr)           \
    X("SELECTBOOKMARK",            SelectBookmark,            43, "NUM/N")           \
    X("ADDFAVORITE",               AddFavorite,               44, nullptr)           \
    X("OPENALLFAVORITESINTABS",    OpenAllFavoritesInTabs,    45, nullptr)           \
    X("OPENALLFAVORITESINWINDOWS", OpenAllFavoritesInWindows, 46, nullptr)           \
    X("SELECTFAVORITE",            SelectFavorite,            47, "NUM/N")           \
    X("SELECTFTPSITE",             SelectFTPSite,             48, "NUM/N")           \
    X("VIEWSTYLE",                 ViewStyle,                 49, "STYLE/N")         \
    X("LAYOUT",                    Layout,                    50, "LAYOUT/N")        \
    X("DRAWERSORDER",              DrawersOrder,              51, "ORDER/N")         \
    X("PROCESSINFOFILES",          ProcessInfoFiles,          52, nullptr)           \
    X("SHOWACTUALICONS",           ShowActualIcons,           53, nullptr)           \
    X("SHOWTHUMBNAIL",             ShowThumbnail,             54, nullptr)           \
    X("ADVANCEDSEARCH",            AdvancedSearch,            55, nullptr)           \
    X("SMARTRENAME",               SmartRename,               56, nullptr)           \
    X("DUPLICATEFILEFINDER",       DuplicateFileFinder,       57, nullptr)           \
    X("GETHASH",                   GetHash,                   58, nullptr)           \
    X("SETFILEDATE",               SetFileDate,               59, nullptr)           \
    X("HEXVIEW",                   HexView,                   60, "PATH/K")          \
    X("MAKELINK",                  MakeLink,                  61, "NAME/K,DEST/K,TYPE/N") \
    X("RELABELDISK",               RelabelDisk,               62, nullptr)           \
    X("FORMATDISK",                FormatDisk,                63, nullptr)           \
    X("SWITCHTAB",                 SwitchTab,                 64, "NUM/N")           \
    X("OPENNEWTAB",                OpenNewTab,                65, "PATH/K")          \
    X("CLONETAB",                  CloneTab,                  66, nullptr)           \
    X("OPENINNENWTAB",             OpenInNewTab,              67, nullptr)           \
    X("CLOSETAB",                  CloseTab,                  68, "NUM/N")           \
    X("CLOSEALLBUTTHISTAB",        CloseAllButThisTab,        69, nullptr)           \
    X("NEWWINDOW",                 NewWindow,                 70, "PATH/M")          \
    X("CLONEWINDOW",               CloneWindow,               71, "PATH/M")          \
    X("OPENINNENWWINDOW",          OpenInNewWindow,           72, "PATH/M")          \
    X("CLOSEALLBUTTHISWINDOW",     CloseAllButThisWindow,     73, nullptr)           \
    X("OPENWORKBENCHWINDOW",       OpenWorkbenchWindow,       74, "PATH/M")          \
    X("CASCADE",                   Cascade,                   75, nullptr)           \
    X("TILEVERTICALLY",            TileVertically,            76, nullptr)           \
    X("TILEHORIZONTALLY",          TileHorizontally,          77, nullptr)           \
    X("FOURCORNERS",               FourCorners,               78, nullptr)           \
    X("CENTERWINDOW",              CenterWindow,              79, nullptr)           \
    X("34SCREENSIZE",              34ScreenSize,              80, nullptr)           \
    X("58SCREENSIZE",              58ScreenSize,              81, nullptr)           \
    X("12SCREENSIZE",              12ScreenSize,              82, nullptr)           \
    X("FULLSCREEN",                FullScreen,                83, nullptr)           \
    X("CHANGEPATH",                ChangePath,                84, "PATH/K")          \
    X("SEARCH",                    Search,                    85, nullptr)           \
    X("GETPUBSCREENNAME",          GetPubScreenName,          86, nullptr)           \
    X("GETCURRENTPATH",            GetCurrentPath,            87, nullptr)           \
    X("GETNUMDRAWERS",             GetNumDrawers,             88, nullptr)           \
    X("GETNUMFILES",               GetNumFiles,               89, nullptr)           \
    X("GETNUMENTRIES",             GetNumEntries,             90, nullptr)           \
    X("GETNUMDRAWERSSELECTED",     GetNumDrawersSelected,     91, nullptr)           \
    X("GETNUMFILESSELECTED",       GetNumFilesSelected,       92, nullptr)           \
    X("GETNUMENTRIESSELECTED",     GetNumEntriesSelected,     93, nullptr)           \
    X("GETBYTESSELECTED",          GetBytesSelected,          94, nullptr)           \
    X("GETTOTALBYTES",             GetTotalBytes,             95, nullptr)           \
    X("PREFERENCES",               Preferences,               96, nullptr)           \
    X("LOADPREFS",                 LoadPrefs,                 97, nullptr)           \
    X("SAVEPREFS",                 SavePrefs,                 98, nullptr)           \
    X("MOVEWINDOW",                MoveWindow,                99, "X/K/N,Y/K/N")     \
    X("SIZEWINDOW",                SizeWindow,               100, "W/K/N,H/K/N")     \
    X("CHANGEWINDOW",              ChangeWindow,             101, "X/K/N,Y/K/N,W/K/N,H/K/N") \
    X("WINDOWTOFRONT",             WindowToFront,            102, nullptr)           \
    X("WINDOWTOBACK",              WindowToBack,             103, nullptr)           \
    X("ACTIVATEWINDOW",            ActivateWindow,           104, nullptr)           \
    X("ZOOMWINDOW",                ZoomWindow,               105, nullptr)           \
    X("UNZOOMWINDOW",              UnzoomWindow,             106, nullptr)           \
    X("JUMPTOSCREEN",              JumpToScreen,             107, "SCREEN/K")        \
    X("QUITNOSAVE",                QuitNoSave,               108, nullptr)           \
    X("QUIT",                      Quit,                     109, nullptr)           \
    X("QUITALL",                   QuitAll,                  110, nullptr)           \
    X("PASTESTATUS",               PasteStatus,              111, "CE/K/N")
// clang-format on

constexpr int AREXX_COMMAND_COUNT = 111;

// The commands that leave their work to the main loop (DeferARexxCommand),
// by their ids.
enum : LONG {
    // Each value here must equal the id of its row in ORV_AREXX_COMMANDS and the matching
    // DEFERRED_ constant in app/arexx_deferred.h. The queue keeps nothing but this number, and the
    // static_asserts in app/arexx_command_table.cpp check only the rows, so a mismatch here would
    // still compile. For ACTIVATE followed by RELOAD, the registered runner is called before
    // rexx_Reload tests MainWindow; without that order RELOAD could find no window, do nothing and
    // still answer RC 0.
    AREXX_ACTIVATE = 1,       // reopen the closed window
    // Handlers look at MainWindow themselves, after RunDeferredWorkFirst has returned, so a
    // command sent after ICONIFY judges the window as the iconifying left it. A window check moved
    // ahead of the deferred work in AfterDeferredWork would describe the state before it, and a
    // window pointer kept from an earlier command may no longer hold.
    AREXX_ICONIFY = 5,
    // Its order against AREXX_ICONIFY decides how the window ends up. DeferARexxCommand adds at
    // the back and TakeDeferredARexxCommand removes from the front, so 5 and then 6 come out as 5,
    // 6 and the window is shown at the end; the reverse order would leave it iconified. Both can
    // wait together while no runner is set, since RunDeferredWorkFirst then does nothing.
    AREXX_UNICONIFY = 6,
    // rexx_Parent queues this only with the main window open, and no path goes with it, so the
    // step up starts from the location shown when the entry is worked off. For CHANGEPATH to
    // "Work:A/B" and then PARENT, the runner is called for 84 before rexx_Parent queues 9, and the
    // step leads to "Work:A". Without that wait it could start from the drawer shown before.
    AREXX_PARENT = 9,         // the Backspace key without qualifier
    // The queue has no room for an argument, so rexx_ChangePath writes the path into CurrentPath
    // before it queues 84. Until the entry is worked off, CurrentPath names the target while the
    // listing is still the old one. There is one such buffer: with "Work:A" and then "Work:B", the
    // second handler would overwrite the first path if the runner were not called before it. An
    // empty path, or one of 1024 characters or more, is refused and queues nothing.
    AREXX_CHANGEPATH = 84,    // show CurrentPath
    // An id is not an index into ARexxCommands. Id 24 is left out, so the rows from here on sit
    // one place lower than their id: PREFERENCES has id 96 and index 95, and ARexxCommands[96] is
    // the LOADPREFS row. Code that needs the row for a queued id must search for the id.
    AREXX_PREFERENCES = 96,   // open the Preferences window
    // Later commands have to see the reloaded preferences. For LOADPREFS and then DRAWERSORDER 2,
    // the runner is called first and rexx_DrawersOrder then stores 2 in the new settings; in the
    // other order the reload could replace the 2 again. As the window is rebuilt too, nothing read
    // from Prefs or MainWindow before this work should be used after it.
    AREXX_LOADPREFS = 97,     // reload the preferences, rebuild the window
    // As with AREXX_CHANGEPATH, only the number is queued and the target lies in one shared
    // buffer, so a second JUMPTOSCREEN must not write its name before the first has been worked
    // off. AfterDeferredWork sees to that by calling the runner before the handler. A new deferred
    // id must also differ from NoDeferredARexxCommand (999), which TakeDeferredARexxCommand
    // returns for an empty queue.
    AREXX_JUMPTOSCREEN = 107, // move the window to DefaultPubScreenID
};

// The table the host object is made with: the 111 rows and a terminating
// row whose name is nullptr. The class writes the argument list, RC, RC2
// and result of a row while its handler runs.
extern gadgets::ARexxCmd ARexxCommands[AREXX_COMMAND_COUNT + 1];
