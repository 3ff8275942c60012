// Delete: the selected entries of the current tab. On disk (in a drawer,
// search results or duplicate results) in the program's own process: no
// outside command, no following of soft links, no crossing of mounts. In the
// bookmarks, favorites and FTP-site lists the records go from their lists;
// in a browsed LhA archive the members go through the LhA command.
#pragma once

#include "platform/exec/types.h"

// ask: confirm first.
void DeleteFiles(BOOL ask);
// 1 OK, 0 Cancel, -1 no window.
LONG DeleteFilesReq(BOOL multiple, CONST_STRPTR firstText, CONST_STRPTR secondText);
// 1 link only, 2 both, 3 skip, 0 cancel, -1 no window.
LONG DeleteFilesLinkReq(CONST_STRPTR linkPath, CONST_STRPTR targetPath);
// 1 force this one, 2 force all, 3 skip, 0 cancel, -1 no window.
LONG DeleteFilesProtectedReq(CONST_STRPTR name);
// Removes the records of deleted entries from ContentList and LinksList.
void DeleteFromContentList();
