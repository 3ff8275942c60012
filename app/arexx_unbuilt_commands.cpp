// Handlers of the commands that are not built yet: each answers RC 0 with
// the empty result and changes nothing. A handler leaves this file when it
// is built in its own.
#include "app/arexx_commands.h"

using gadgets::ARexxCmd;
using gadgets::RexxMsg;

// clang-format off
void rexx_Back(ARexxCmd* cmd, RexxMsg*) { ARexxAnswerEmpty(cmd); }
// The message parameter stays unnamed because nothing here reads it. The arguments are not read
// either, so a call with a wrong or absent argument gets the same answer as a correct one.
void rexx_Forward(ARexxCmd* cmd, RexxMsg*) { ARexxAnswerEmpty(cmd); }
void rexx_Parent(ARexxCmd* cmd, RexxMsg*) { ARexxAnswerEmpty(cmd); }
void rexx_Reload(ARexxCmd* cmd, RexxMsg*) { ARexxAnswerEmpty(cmd); }
// The name argument is ignored and the selection stays as it was. RC 0 therefore does not tell a
// script that an entry was found, and a command that works on the selection afterwards meets the
// earlier one.
void rexx_SelectDrawer(ARexxCmd* cmd, RexxMsg*) { ARexxAnswerEmpty(cmd); }
void rexx_SelectFile(ARexxCmd* cmd, RexxMsg*) { ARexxAnswerEmpty(cmd); }
void rexx_SelectAll(ARexxCmd* cmd, RexxMsg*) { ARexxAnswerEmpty(cmd); }
void rexx_SelectNone(ARexxCmd* cmd, RexxMsg*) { ARexxAnswerEmpty(cmd); }
void rexx_ToggleSelection(ARexxCmd* cmd, RexxMsg*) { ARexxAnswerEmpty(cmd); }
void rexx_SelectByType(ARexxCmd* cmd, RexxMsg*) { ARexxAnswerEmpty(cmd); }
void rexx_Pattern(ARexxCmd* cmd, RexxMsg*) { ARexxAnswerEmpty(cmd); }
// This and the four handlers below leave the clipboard state alone: nothing is recorded as cut or
// copied, and the append forms do not differ from the plain ones.
void rexx_Cut(ARexxCmd* cmd, RexxMsg*) { ARexxAnswerEmpty(cmd); }
void rexx_CutAppend(ARexxCmd* cmd, RexxMsg*) { ARexxAnswerEmpty(cmd); }
void rexx_Copy(ARexxCmd* cmd, RexxMsg*) { ARexxAnswerEmpty(cmd); }
void rexx_CopyAppend(ARexxCmd* cmd, RexxMsg*) { ARexxAnswerEmpty(cmd); }
void rexx_Paste(ARexxCmd* cmd, RexxMsg*) { ARexxAnswerEmpty(cmd); }
void rexx_PasteTo(ARexxCmd* cmd, RexxMsg*) { ARexxAnswerEmpty(cmd); }
// No file is touched and no requester is opened from here. A script has to look at the drawer
// itself to learn whether an entry is gone, since the return code is 0 either way.
void rexx_Delete(ARexxCmd* cmd, RexxMsg*) { ARexxAnswerEmpty(cmd); }
void rexx_NewDrawer(ARexxCmd* cmd, RexxMsg*) { ARexxAnswerEmpty(cmd); }
void rexx_Rename(ARexxCmd* cmd, RexxMsg*) { ARexxAnswerEmpty(cmd); }
void rexx_Protect(ARexxCmd* cmd, RexxMsg*) { ARexxAnswerEmpty(cmd); }
void rexx_Filenote(ARexxCmd* cmd, RexxMsg*) { ARexxAnswerEmpty(cmd); }
void rexx_Archive(ARexxCmd* cmd, RexxMsg*) { ARexxAnswerEmpty(cmd); }
void rexx_Edit(ARexxCmd* cmd, RexxMsg*) { ARexxAnswerEmpty(cmd); }
void rexx_GetDrawerSize(ARexxCmd* cmd, RexxMsg*) { ARexxAnswerEmpty(cmd); }
void rexx_AddIcon(ARexxCmd* cmd, RexxMsg*) { ARexxAnswerEmpty(cmd); }
void rexx_RemoveIcon(ARexxCmd* cmd, RexxMsg*) { ARexxAnswerEmpty(cmd); }
void rexx_GetVersion(ARexxCmd* cmd, RexxMsg*) { ARexxAnswerEmpty(cmd); }
void rexx_Information(ARexxCmd* cmd, RexxMsg*) { ARexxAnswerEmpty(cmd); }
void rexx_Download(ARexxCmd* cmd, RexxMsg*) { ARexxAnswerEmpty(cmd); }
void rexx_LeaveOut(ARexxCmd* cmd, RexxMsg*) { ARexxAnswerEmpty(cmd); }
void rexx_PutAway(ARexxCmd* cmd, RexxMsg*) { ARexxAnswerEmpty(cmd); }
// The bookmark, favorite and FTP site handlers answer without looking at any list, so an unknown
// entry is not reported as an error.
void rexx_AddBookmark(ARexxCmd* cmd, RexxMsg*) { ARexxAnswerEmpty(cmd); }
void rexx_OpenAllBookmarksInTabs(ARexxCmd* cmd, RexxMsg*) { ARexxAnswerEmpty(cmd); }
void rexx_OpenAllBookmarksInWindows(ARexxCmd* cmd, RexxMsg*) { ARexxAnswerEmpty(cmd); }
void rexx_SelectBookmark(ARexxCmd* cmd, RexxMsg*) { ARexxAnswerEmpty(cmd); }
void rexx_AddFavorite(ARexxCmd* cmd, RexxMsg*) { ARexxAnswerEmpty(cmd); }
void rexx_OpenAllFavoritesInTabs(ARexxCmd* cmd, RexxMsg*) { ARexxAnswerEmpty(cmd); }
void rexx_OpenAllFavoritesInWindows(ARexxCmd* cmd, RexxMsg*) { ARexxAnswerEmpty(cmd); }
void rexx_SelectFavorite(ARexxCmd* cmd, RexxMsg*) { ARexxAnswerEmpty(cmd); }
void rexx_SelectFTPSite(ARexxCmd* cmd, RexxMsg*) { ARexxAnswerEmpty(cmd); }
// The view handlers from here to the thumbnail one read no value from the command, so the display
// settings keep whatever they had before the call.
void rexx_ViewStyle(ARexxCmd* cmd, RexxMsg*) { ARexxAnswerEmpty(cmd); }
void rexx_Layout(ARexxCmd* cmd, RexxMsg*) { ARexxAnswerEmpty(cmd); }
void rexx_DrawersOrder(ARexxCmd* cmd, RexxMsg*) { ARexxAnswerEmpty(cmd); }
void rexx_ProcessInfoFiles(ARexxCmd* cmd, RexxMsg*) { ARexxAnswerEmpty(cmd); }
void rexx_ShowActualIcons(ARexxCmd* cmd, RexxMsg*) { ARexxAnswerEmpty(cmd); }
void rexx_ShowThumbnail(ARexxCmd* cmd, RexxMsg*) { ARexxAnswerEmpty(cmd); }
void rexx_AdvancedSearch(ARexxCmd* cmd, RexxMsg*) { ARexxAnswerEmpty(cmd); }
void rexx_SmartRename(ARexxCmd* cmd, RexxMsg*) { ARexxAnswerEmpty(cmd); }
void rexx_DuplicateFileFinder(ARexxCmd* cmd, RexxMsg*) { ARexxAnswerEmpty(cmd); }
void rexx_GetHash(ARexxCmd* cmd, RexxMsg*) { ARexxAnswerEmpty(cmd); }
void rexx_SetFileDate(ARexxCmd* cmd, RexxMsg*) { ARexxAnswerEmpty(cmd); }
void rexx_HexView(ARexxCmd* cmd, RexxMsg*) { ARexxAnswerEmpty(cmd); }
void rexx_MakeLink(ARexxCmd* cmd, RexxMsg*) { ARexxAnswerEmpty(cmd); }
void rexx_RelabelDisk(ARexxCmd* cmd, RexxMsg*) { ARexxAnswerEmpty(cmd); }
void rexx_FormatDisk(ARexxCmd* cmd, RexxMsg*) { ARexxAnswerEmpty(cmd); }
// The tab handlers neither switch, add nor close a tab. A script that opens a tab and then sends
// further commands is still working on the tab that was shown before.
void rexx_SwitchTab(ARexxCmd* cmd, RexxMsg*) { ARexxAnswerEmpty(cmd); }
void rexx_OpenNewTab(ARexxCmd* cmd, RexxMsg*) { ARexxAnswerEmpty(cmd); }
void rexx_CloneTab(ARexxCmd* cmd, RexxMsg*) { ARexxAnswerEmpty(cmd); }
void rexx_OpenInNewTab(ARexxCmd* cmd, RexxMsg*) { ARexxAnswerEmpty(cmd); }
void rexx_CloseTab(ARexxCmd* cmd, RexxMsg*) { ARexxAnswerEmpty(cmd); }
void rexx_CloseAllButThisTab(ARexxCmd* cmd, RexxMsg*) { ARexxAnswerEmpty(cmd); }
// The path argument is dropped and the shown location stays, so later commands that depend on the
// shown drawer still apply to the old one.
void rexx_ChangePath(ARexxCmd* cmd, RexxMsg*) { ARexxAnswerEmpty(cmd); }
void rexx_Search(ARexxCmd* cmd, RexxMsg*) { ARexxAnswerEmpty(cmd); }
// From here on the commands are queries, and their answer is an empty string rather than a name or
// a number. For the counts and byte sums this differs from 0: in ARexx, adding 1 to an empty
// string is an arithmetic error, so a script must test for the empty result before it calculates.
void rexx_GetPubScreenName(ARexxCmd* cmd, RexxMsg*) { ARexxAnswerEmpty(cmd); }
void rexx_GetCurrentPath(ARexxCmd* cmd, RexxMsg*) { ARexxAnswerEmpty(cmd); }
void rexx_GetNumDrawers(ARexxCmd* cmd, RexxMsg*) { ARexxAnswerEmpty(cmd); }
void rexx_GetNumFiles(ARexxCmd* cmd, RexxMsg*) { ARexxAnswerEmpty(cmd); }
void rexx_GetNumEntries(ARexxCmd* cmd, RexxMsg*) { ARexxAnswerEmpty(cmd); }
void rexx_GetNumDrawersSelected(ARexxCmd* cmd, RexxMsg*) { ARexxAnswerEmpty(cmd); }
void rexx_GetNumFilesSelected(ARexxCmd* cmd, RexxMsg*) { ARexxAnswerEmpty(cmd); }
void rexx_GetNumEntriesSelected(ARexxCmd* cmd, RexxMsg*) { ARexxAnswerEmpty(cmd); }
void rexx_GetBytesSelected(ARexxCmd* cmd, RexxMsg*) { ARexxAnswerEmpty(cmd); }
void rexx_GetTotalBytes(ARexxCmd* cmd, RexxMsg*) { ARexxAnswerEmpty(cmd); }
// clang-format on
