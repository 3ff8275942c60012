// What the online services and the archive browser offer the rest of the
// program.
#pragma once

#include "platform/exec/types.h"

// TRUE once a volume served by the FTPMount handler was seen, or when
// "FTPMount:" was found at set-up (CheckForFTPMount).
extern UWORD FoundFTPMount;
extern UWORD FoundFTPMountAssign;  // set with FoundFTPMount at set-up

// ---- browse state of archives and repository indexes -----------------------
extern LONG ArchiveLevel;    // depth of ArchiveBrowsePath in the archive, 0 at its top (kept per tab)
extern ULONG AminetLevel;    // depth of the repository browse path, 0 at the index's top
extern ULONG OS4DepotLevel;
extern UWORD WhichAminet;    // 0 the recent index is shown, 1 the full index
extern UWORD WhichOS4Depot;
extern UWORD IsLhAArchive;  // the browsed archive is an LhA archive (kept per tab)

// ---- probes at set-up ----------------------------------------------------------
BOOL CheckxadUnFileVersion();    // "<ProgramDir>/Tools/xadunfile" exists and has a version string
void CheckForFTPMount();
// Asks the update server for a newer version, in the background.
void CheckForUpdates();
extern char OS4DepotBrowsePath[1024];  // the level of the index shown, "" at its top
extern char AminetBrowsePath[1024];
extern ULONG OS4DepotFiles;            // files in the full index
extern ULONG AminetFiles;

// ---- the browsed archive (kept per tab) -------------------------------------
extern char ArchiveCompletePath[1024];
extern char ArchiveName[128];
extern char ArchiveBrowsePath[1024];  // the level shown, "" at the top
extern char OV_ArchiveName[128];      // this copy's listing file of the archive

// ---- FTP sites through FTPMount --------------------------------------------
extern char FTPMountSiteName[128];

// ---- repository indexes and archives -----------------------------------------
// Make the index chosen by WhichOS4Depot / WhichAminet ready; FALSE after
// their own requester.
BOOL OS4DepotListFiles(CONST_STRPTR path);
BOOL AminetListFiles(CONST_STRPTR path);
// Fill ContentList with one level of the index and build its rows.
void OS4DepotBrowser(STRPTR browsePath);
void AminetBrowser(STRPTR browsePath);
// Makes the archive the current location and lists it; FALSE after its own requester.
BOOL ArchiveListFiles(CONST_STRPTR path);
// Fills ContentList with one level of the archive listing and builds its rows.
void ArchiveBrowser(STRPTR browsePath);
// Writes this copy's listing of the archive again after it changed; FALSE
// after its own requester.
BOOL ArchiveRefreshFiles(CONST_STRPTR path);
// TRUE for an archive the unpacker knows; sets IsLhAArchive.
BOOL CheckIfKnownArchive(CONST_STRPTR path);
// Copies every site of FTPSitesList into ContentList as new records.
void CopyFromFTPSitesList();
// Replaces FTPSitesList with copies of the shown list's site records.
void CopyToFTPSitesList();
// The edit requester of a site; TRUE when the record was changed.
struct FTPSitesNode;
BOOL RenameFTPSites(struct FTPSitesNode* record);
// The readme of a repository entry, downloaded into this copy's readme file.
void OS4DepotListFilesPreview(CONST_STRPTR path);
void AminetListFilesPreview(CONST_STRPTR path);
extern char OV_OS4ReadMe[128];
extern char OV_AmiReadMe[128];
// An archive's listing written into this copy's preview listing file.
void ArchiveListFilesPreview(CONST_STRPTR path);
extern char OV_ArchivePreview[128];
// The values of an FTPMount host icon ("FTPMountDir:Hosts/<name>"); FALSE
// when the icon cannot be read (the values are emptied first).
BOOL GetFTPMountTooltypes(CONST_STRPTR hostName);
extern char FTPMountAddress[128];
extern LONG FTPMountPort;     // 21 when the icon names none
extern LONG FTPMountTimeout;  // seconds, 120 when the icon names none
extern char FTPMountUsername[128];
extern char FTPMountPassword[128];  // the icon's PASSWORDCRYPT as it stands; never shown
extern char FTPMountRemoteDrawer[1024];

// ---- archive operations and downloads on the selection ----------------------
void OpenArchive();
void ExtractToDefaultPath();
void ExtractHere();
void ExtractArchive();
void AddToArchive();
void ArchiveThisItem();
void ArchiveEachItemSeparately();
void ConvertArchiveToLhA();
void TestArchive();
// The selected repository files into the download drawer.
void OS4DepotDownload();
void AminetDownload();

// ---- operations the window's menus and keys run -------------------------------
void CheckLatestVersion(LONG flag);  // the menu passes 0
void HandleFTPSites(LONG index);     // by Qualifier: here, a new tab or a new window
// The repository paths the browse paths are shown under (kept per tab).
extern char OS4DepotCompletePath[1024];
extern char AminetCompletePath[1024];
