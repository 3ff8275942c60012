// Notifications of a registered program copy, shown as freedesktop
// notifications on the session bus; where there is no session bus they are
// not shown.
#pragma once

#include <initializer_list>

#include "platform/exec/types.h"
#include "platform/utility/tagitem.h"

namespace application {

constexpr utility::Tag APPNOTIFY_Dummy = utility::TAG_USER + 0x5200;
constexpr utility::Tag APPNOTIFY_Title = APPNOTIFY_Dummy + 1;          // STRPTR: the summary
constexpr utility::Tag APPNOTIFY_Text = APPNOTIFY_Dummy + 2;           // STRPTR: the body (plain text)
constexpr utility::Tag APPNOTIFY_PubScreenName = APPNOTIFY_Dummy + 3;  // STRPTR: accepted; the desktop places it
constexpr utility::Tag APPNOTIFY_ImageFile = APPNOTIFY_Dummy + 4;      // STRPTR: Amiga name of a picture
constexpr utility::Tag APPNOTIFY_BackMsg = APPNOTIFY_Dummy + 5;        // STRPTR: accepted; nothing is sent back
constexpr utility::Tag APPNOTIFY_CloseOnDC = APPNOTIFY_Dummy + 6;      // BOOL: gone once clicked (default); FALSE: stays

// Posts a notification for a registered copy: TRUE when it was handed to
// the session bus's notification service; FALSE for an unknown id, without
// a title or text, or where there is no session bus (or no Qt application).
ULONG Notify(ULONG appID, const utility::TagItem* tags);
ULONG Notify(ULONG appID, std::initializer_list<utility::TagArg> tags);

}  // namespace application
