// The tool types of the icon being edited in their three forms: the icon's
// array, ToolTypeEditorList (one node per entry) and the text the icon
// information window edits (one entry per line); and the line operations of
// the window's buttons. The window hands in its editor's exported text
// (nullptr when the editor gave none) and puts TTE_ToolTypesBuffer back.
#pragma once

#include "platform/exec/types.h"
#include "platform/icon/icon.h"
#include "support/generic_list.h"

constexpr ULONG TTE_BufferSize = 8192;
constexpr ULONG TTE_EntryChars = 1024;  // the terminator included

struct ToolTypeNode : GenericNode {
    char tt_Text[TTE_EntryChars];
};

extern icon::DiskObject* TTE_DO;        // the icon being edited
extern LONG TTE_Count;                  // its entries less the field keys found; 0: none listed
extern STRPTR TTE_ToolTypesBuffer;      // TTE_BufferSize bytes, or nullptr
extern STRPTR TTE_ToolTypesUndoBuffer;  // the entries as the window opened
extern STRPTR* TTE_Table;               // pointers into the list's nodes, NULL-terminated

// The entries the window shows as fields of their own.
inline constexpr CONST_STRPTR TTE_FieldKeys[] = {"TOOLPRI", "WAIT", "CLI", "REXX", "DONOTPROMPT"};
// The value of entry when it is key or "key=value" (any case), else nullptr.
CONST_STRPTR TTE_FieldValue(CONST_STRPTR entry, CONST_STRPTR key);
bool TTE_IsFieldEntry(CONST_STRPTR entry);

BOOL ToolTypesToGenericList();
BOOL GenericListToBuffer();
BOOL TTE_CopyToUndoBuffer();
BOOL BufferToGenericList(CONST_STRPTR editorText);
BOOL GenericListToToolTypes();
BOOL TTE_Up(CONST_STRPTR editorText, ULONG line);
BOOL TTE_Down(CONST_STRPTR editorText, ULONG line);
BOOL TTE_Toggle(CONST_STRPTR editorText, ULONG line);
BOOL TTE_EnableAll(CONST_STRPTR editorText);
BOOL TTE_DisableAll(CONST_STRPTR editorText);

// Frees the text form, the undo text and the array; empties the list.
void TTE_FreeForms();
