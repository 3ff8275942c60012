// The lists that live as long as the program copy, besides the persisted
// ones of global_lists.h: made during the ordered set-up, freed at shutdown.
// Every free function frees only the lists that exist and clears their
// pointers, so it is safe after a set-up that stopped half-way.
#pragma once

#include "listing/global_lists.h"
#include "platform/exec/lists.h"

// ---- generic lists (made in this order, persisted ones included) -----------------
extern GenericList* MasterDevicesList;    // DevicesNode, every volume and drive
extern GenericList* MasterAssignsList;    // AssignsNode
extern GenericList* DiscDupeFileList;     // candidates of the duplicate finder
extern GenericList* NavDevicesList;       // NavDevicesNode
extern GenericList* RemovedDevicesList;   // names before a disk change
extern GenericList* DOSList;              // DOSNode, the work list of paste and delete
extern GenericList* ClipboardList;
extern GenericList* ExamineSingleList;    // the one ContentNode of the single examiners
extern GenericList* SearchLocationsList;
extern GenericList* CommandLineTabsList;  // TabsNode
extern GenericList* TabsList;             // TabsNode, one per tab
extern GenericList* ARexxList;
extern GenericList* NewDrawerList;
extern GenericList* MultiAssignList;      // MultiAssignNode
extern GenericList* TagsList;
extern GenericList* AnimList;
extern GenericList* MusicBrainzList;
extern GenericList* ToolTypeEditorList;
extern GenericList* SetDrawerDateList;

// ---- exec lists --------------------------------------------------------------------
extern exec::List* BookmarksSpeedBarList;
extern exec::List* ToolbarSpeedBarList;
extern exec::List* UserButtonsSpeedBarList;
extern exec::List* lblist1;                   // the navigation rows
extern exec::List* FilmstripList;             // picture nodes of the filmstrip
extern exec::List* PreviewComputerInfoList;
extern exec::List* PreviewDeviceInfoList;
extern exec::List* PreviewAssignInfoList;
extern exec::List* PreviewDrawerFileInfoList;
extern exec::List* PreviewTextList;
extern exec::List* PreviewSoundTagsList;
extern exec::List* PreviewEXIFDataList;
extern exec::List* MultiAssignLBList;

// ---- chooser label lists -------------------------------------------------------------
extern exec::List* SelectByTypeChooserList;   // the nine datatype group names
extern exec::List* ArchiveChooserList;        // the archive commands
extern exec::List* ViewStyleChooserList;      // filled by the main window
extern exec::List* LayoutChooserList;         // filled by the main window
extern exec::List* ExecuteScriptChooserList;  // made by the ARexx script discovery, freed here

// FALSE at the first list that cannot be made; the lists made before stay.
BOOL SetUpGenericLists();
BOOL SetUpOtherLists();
// Always TRUE; a chooser node that cannot be made is left out.
BOOL SetUpChooserLists();

void FreeGenericLists();
void FreeOtherLists();
void FreeChooserLists();
