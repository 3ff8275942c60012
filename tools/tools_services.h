// What the search and the duplicate finder offer the listing model.
#pragma once

#include "platform/exec/types.h"
#include "platform/utility/tagitem.h"
#include "support/generic_list.h"

// The list kind the next new tab prepares its empty list for (10 search
// results, 11 duplicate files); 99 when none.
extern LONG SBLLocation;

// The selected bytes of the shown list as a unit text (kept per tab).
extern char SelectedBytesBuffer[15];

// The texts the edit requesters change: a name and a drawer path.
extern char AslReqFile[128];
extern char AslReqDrawer[1024];
// Modal requesters editing AslReqFile and AslReqDrawer (two fields) or
// AslReqDrawer alone; 1 on OK, 0 on Cancel.
LONG EditNode(CONST_STRPTR header, CONST_STRPTR picture, CONST_STRPTR nameLabel, CONST_STRPTR drawerLabel,
              LONG popUp, LONG drawersOnly, LONG allowEmptyName, LONG allowEmptyDrawer);
LONG EditNodeNoDrawer(CONST_STRPTR header, CONST_STRPTR picture, CONST_STRPTR label, LONG popUp, LONG drawersOnly,
                      LONG allowEmpty);

// 0 name, 1 name without extension, 2 name and size, 3 hash.
extern ULONG DuplicateFileComparisonMode;

// A candidate of DiscDupeFileList.
struct DupeCandidateNode : GenericNode {
    char dc_Compare[128];  // the comparison text the finder built
    char dc_Path[1024];
    char dc_Hash[65];
};

void GetShellTooltypes();        // the Shell window's tooltypes for new Shell windows
// The hook of the image conversion requester: keeps width and height in proportion.
IPTR PreserveAspectRatioHookFunc(utility::Hook* hook, APTR object, APTR message);

// ---- services the file operations call ---------------------------------------
// Show the version strings or the hashes of a pasted file and of the file it
// meets, in a requester of their own (the conflict requester's buttons).
void GetVersionCCP(CONST_STRPTR sourcePath, CONST_STRPTR destinationPath);
extern char SourceVersion[256], DestVersion[256];  // the version compare's two texts
// The version requesters: 1 OK, 0 Cancel, -1 when they could not be shown.
LONG GetVersionReq(CONST_STRPTR title);
LONG GetVersionReqCCP();
void GetHashCCP(CONST_STRPTR sourcePath, CONST_STRPTR destinationPath);
extern char SourceHash[66], DestHash[66];  // the compare's two texts
extern UWORD HashesMatch;                  // 1 when they are equal ignoring case
// The requesters of the hash tool and of the compare: 1 OK, 0 Cancel, -1
// when they could not be shown.
LONG GetHashReq(CONST_STRPTR name);
LONG GetHashReqCCP();
// Recomputes the byte totals of the shown drawer for the details pane.
void RefreshBytes();
extern char SelectedBytesBuffer[15];  // the selected entries' byte total as text, made by RefreshBytes

// ---- commands of the toolbar and the context menus ---------------------------
void EditFile();                   // each selected file in the editor of its file-type group
void GetDrawerSize();              // totals of the selected drawers in the details pane
void GetVersion(CONST_STRPTR path);  // "" takes the selected files or devices
// A command line run; 0 asks for an empty one, 1 offers the selected entries.
void ExecuteCommand(LONG mode);
void OpenNewShellWindowHere(CONST_STRPTR path);

// ---- operations the window's menus, fields and keys run ---------------------
void Search();                    // the search field's text as a name pattern
void AdvancedSearch();
void DuplicateFileFinder();
void GetHash();
void HexView(CONST_STRPTR path);  // "" the selected file
void ConvertImage();
void ToolTypeEditor();
void OpenNewShellWindow();
