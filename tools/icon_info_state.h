// The editing state of the icon information window (one item at a time)
// and how it is filled from an icon and written back into one.
#pragma once

#include "platform/exec/types.h"
#include "platform/icon/icon.h"

extern char TTE_Name[128];
extern LONG TTE_Type, TTE_XCoord, TTE_YCoord;  // -1, -1: no position
extern char TTE_DefaultToolPath[1024];
extern LONG TTE_StackSize, TTE_Priority, TTE_StartFrom, TTE_Wait;  // TTE_Wait 99: no WAIT entry
extern WORD TTE_PromptForInput;
extern LONG TTE_Show, TTE_View, TTE_InfoFiles, TTE_Previews, TTE_Sort;
extern char TTE_IconName[1024];  // the name the icon is read and written under (no ".info")

constexpr LONG TTE_NO_WAIT = 99;

// The four paired drawer settings: 0 as parent, 1 the first bit, 2 the
// second (which wins when both are set).
struct DrawerFlagPair {
    LONG* setting;
    ULONG first, second;
};
ULONG DrawerFlagsFromSettings();
void DrawerSettingsFromFlags(ULONG flags);

// The default tool of the default project icon named by the first word of
// a datatype name ("ASCII Text" asks for def_ASCII); empty when that icon
// is missing or has none.
void TTE_PresetDefaultTool(CONST_STRPTR datatypeName);
// The state of an item without an icon of its own, of a type.
void TTE_ResetState(LONG type, CONST_STRPTR name);
// The state and TTE_Count from an icon (TTE_DO); drawer settings only when
// the item is a drawer. The tool types that are not fields are listed and
// the undo text made; FALSE when that fails.
BOOL TTE_LoadIcon(CONST_STRPTR name, BOOL isDrawer);

// Writes the state and the list into TTE_DO under TTE_IconName, unless the
// icon file already holds just that; release frees what is held for the
// item afterwards. TRUE when written or left as it was (or the user chose
// to go on after a write error); written tells whether the file was
// written (or meant to be).
BOOL ToolTypeEditorPutDiskObject(BOOL release, BOOL* written = nullptr);
// Frees the icon, its drawer data made here and the tool type forms.
void TTE_ReleaseItem();
