// Screen notification: a copy asks to be told when the Workbench screen is
// about to close or has opened again, or when a screen is about to close.
// The host's screens drive it: the monitor that shows a screen going away
// closes that screen (and the Workbench screen with the primary monitor);
// a primary monitor coming back opens the Workbench screen again.
#pragma once

#include "platform/exec/ports.h"
#include "platform/graphics/tagpack.h"
#include "platform/utility/tagitem.h"

namespace intuition {

struct Screen;

constexpr utility::Tag SNA_Dummy = utility::TAG_USER + 0x56000;
constexpr utility::Tag SNA_MsgPort = SNA_Dummy + 1;   // where the messages go (required)
constexpr utility::Tag SNA_Notify = SNA_Dummy + 2;    // SNOTIFY_ flags
constexpr utility::Tag SNA_Priority = SNA_Dummy + 3;  // higher is told first
constexpr utility::Tag SNA_UserData = SNA_Dummy + 4;

// SNA_Notify flags; a message's snm_Type is the one flag it tells.
constexpr ULONG SNOTIFY_BEFORE_CLOSESCREEN = 0x02;
constexpr ULONG SNOTIFY_AFTER_OPENWB = 0x04;
constexpr ULONG SNOTIFY_BEFORE_CLOSEWB = 0x08;

struct ScreenNotifyMessage {
    exec::Message snm_Message;
    ULONG snm_Type = 0;
    APTR snm_Object = nullptr;  // the screen
    APTR snm_UserData = nullptr;
};

// nullptr when no port is given.
APTR StartScreenNotifyTagList(const utility::TagItem* tags);
template <typename... A>
APTR StartScreenNotifyTags(A... args) {
    IPTR t[] = {::graphics::detail::PackWord(args)..., 0, 0};
    return StartScreenNotifyTagList(reinterpret_cast<const utility::TagItem*>(t));
}
// FALSE while messages of the notification are still unanswered (try again
// later); TRUE when it has ended (also for nullptr).
BOOL EndScreenNotify(APTR notification);

}  // namespace intuition
