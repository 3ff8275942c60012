// Soft and hard links (MakeLink is declared in fileops_services.h).
#include <cstring>
#include <optional>
#include <string>

#include "app/app_services.h"
#include "browse/browse_services.h"
#include "fileops/fileops_messages.h"
#include "fileops/fileops_services.h"
#include "fileops/links.h"
#include "fileops/requester_frame.h"
#include "listing/current_records.h"
#include "listing/records.h"
#include "listing/row_state.h"
#include "online/online_services.h"
#include "platform/asl/asl.h"
#include "platform/dos/dos.h"
#include "prefs/prefs_requesters.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "support/lock_names.h"
#include "support/paths.h"
#include "support/requesters.h"
#include "window/window_services.h"

// Shared by the requester, AnchorLinkPaths and Create. It has to be set before the paths are
// anchored, as it decides whether the destination is anchored too.
LONG MakeLinkType = 0;

namespace {

constexpr LONG MSG_MAKE_LINK = 1075, MSG_LINK_NAME = 1076, MSG_DESTINATION = 1077, MSG_LINK_TYPE = 1078,
               MSG_SOFT = 1079, MSG_HARD = 1080, MSG_CREATED = 1083, MSG_NOT_SAME_VOLUME = 1086;
constexpr LONG MSG_PICK_NAME = 1081, MSG_PICK_DESTINATION = 1082;
constexpr LONG MSG_NO_DRAWER = 374;  // "Drawer does not exist."
constexpr ULONG kWarningImage = 2;
enum : LONG { ID_NAME_LABEL = 3, ID_NAME = 4, ID_PICK_NAME = 5, ID_DEST_LABEL = 6, ID_DEST = 7, ID_PICK_DEST = 8,
              ID_TYPE_LABEL = 9, ID_TYPE = 10, ID_OK = 11, ID_CANCEL = 12 };

// The shared file requester over the link window: the chosen drawer joined
// with the chosen name, or nothing when it was cancelled.
std::optional<std::string> PickPath(RequesterFrame& f, LONG title, bool saveMode, const std::string& drawer) {
    auto* request = static_cast<asl::FileRequester*>(FileReq);
    // With an empty drawer text the requester opens on the volume list.
    if (!request || !asl::AslRequestTags(FileReq, asl::ASLFR_Window, f.IntuitionWindow(), asl::ASLFR_TitleText,
                                         Vek_LocaleString(title), asl::ASLFR_DoSaveMode, saveMode,
                                         asl::ASLFR_DrawersOnly, FALSE, asl::ASLFR_InitialDrawer, drawer.c_str(),
                                         asl::ASLFR_InitialFile, "", asl::ASLFR_InitialShowVolumes, drawer.empty(),
                                         utility::TAG_END))
        return std::nullopt;
    char joined[VEK_PATH_SIZE];
    if (!Vek_JoinFilename(joined, request->fr_Drawer, request->fr_File)) return std::nullopt;
    return std::string(joined);
}

// Handles both pick buttons. A cancelled choice leaves the field as it was, and the link window
// stays open either way.
LONG PickLinkPath(RequesterFrame& f, LONG id) {
    const bool name = id == ID_PICK_NAME;
    const LONG field = name ? ID_NAME : ID_DEST;
    // The link's name starts from what is typed; the destination from the volumes.
    const std::optional<std::string> path =
        PickPath(f, name ? MSG_PICK_NAME : MSG_PICK_DESTINATION, name, name ? f.Text(ID_NAME) : std::string());
    if (path) f.SetText(field, *path);
    return RequesterFrame::STAY_OPEN;
}

// The drawer a relative name means: the one shown, or the archive's own
// drawer beside its listing. The program's current drawer never is, and no
// other list shows a drawer.
std::optional<std::string> MeantDrawer() {
    if (LBLocation == LBL_CONTENT) return std::string(CurrentPath);
    if (LBLocation != LBL_ARCHIVE) return std::nullopt;
    char drawer[VEK_PATH_SIZE];
    char file[VEK_NAME_SIZE];
    // The listing's full path is split, and only its drawer part is used.
    Vek_SplitFilename(ArchiveCompletePath, drawer, file);
    return std::string(drawer);
}

// Puts a path without a volume into the meant drawer; FALSE when there is none.
bool Anchor(char (&path)[1024]) {
    if (std::strchr(path, ':')) return true;
    const std::optional<std::string> drawer = MeantDrawer();
    char joined[VEK_PATH_SIZE];
    if (!drawer || drawer->empty() || !Vek_JoinFilename(joined, drawer->c_str(), path)) return false;
    BoundedCopy(path, joined, sizeof path);
    return true;
}

// A soft link's destination stays as typed: it is read from the link's own drawer.
enum class Unplaced { NONE, NAME, DESTINATION };
// Names the first path that could not be placed, so the requester can point its warning at that
// field.
Unplaced AnchorLinkPaths() {
    if (!Anchor(MakeLinkName)) return Unplaced::NAME;
    if (MakeLinkType != 0 && !Anchor(MakeLinkDestination)) return Unplaced::DESTINATION;
    return Unplaced::NONE;
}

// Works from the MakeLink globals, which must already be anchored. It shows success or failure
// itself and returns nothing, which is why MakeLink answers 1 in both cases.
void Create() {
    bool made = false;
    if (MakeLinkType == 0) {
        // A soft link is given the destination's text, so the target need not exist; a hard link
        // needs a lock on an existing object.
        made = dos::MakeLink(MakeLinkName, reinterpret_cast<IPTR>(MakeLinkDestination), dos::LINK_SOFT);
    } else if (BPTR lock = dos::Lock(MakeLinkDestination, dos::SHARED_LOCK)) {
        made = dos::MakeLink(MakeLinkName, IPTR(lock), dos::LINK_HARD);
        // UnLock may change the DOS error, so the link's own result is kept across it for the
        // report below.
        const LONG error = dos::IoErr();
        dos::UnLock(lock);
        dos::SetIoErr(error);
    }
    if (made) {
        RinghioMessage(RequesterTitle, Vek_LocaleString(MSG_CREATED), DefaultPubScreenID, nullptr, nullptr);
        return;
    }
    // This also covers a hard link's destination that could not be locked: the error is then the
    // one Lock left.
    Vek_IOErr = dos::IoErr();
    ProgramIOError(Vek_IOErr, Vek_LocaleString(MSG_FO_DOS_ERROR), Vek_LocaleString(MSG_FO_CONTINUE));
}

}  // namespace

LONG MakeLinkReq() {
    RequesterFrame frame;
    frame.heading = MSG_MAKE_LINK;
    frame.picture = IMG_REQ_MAKELINK;
    frame.fields = {{FrameField::INFO, ID_NAME_LABEL, 0, Vek_LocaleString(MSG_LINK_NAME)},
                    {FrameField::TEXT, ID_NAME, 0, MakeLinkName},
                    {FrameField::BUTTON, ID_PICK_NAME},
                    {FrameField::INFO, ID_DEST_LABEL, 0, Vek_LocaleString(MSG_DESTINATION)},
                    {FrameField::TEXT, ID_DEST, 0, MakeLinkDestination},
                    {FrameField::BUTTON, ID_PICK_DEST},
                    {FrameField::INFO, ID_TYPE_LABEL, 0, Vek_LocaleString(MSG_LINK_TYPE)},
                    {FrameField::RADIO, ID_TYPE}};
    // The indexes here and below follow the order of the list above: 1 and 4 are the text fields,
    // 2 and 5 their pick buttons, 7 the type. Inserting a field means renumbering them. The 1020
    // limit stays below the 1024-byte globals.
    frame.fields[1].maxChars = frame.fields[4].maxChars = 1020;
    frame.fields[1].row = frame.fields[2].row = 1;
    frame.fields[4].row = frame.fields[5].row = 2;
    frame.fields[2].image = frame.fields[5].image = IMG_POP_FILE;
    frame.fields[7].choices = {MSG_SOFT, MSG_HARD};
    frame.buttons = {{ID_OK, MSG_FO_OK, FRAME_OK}, {ID_CANCEL, MSG_FO_CANCEL, FRAME_CANCEL}};
    frame.returnKey = RequesterFrame::ReturnKey::ACCEPT_UNLESS_FIELD_LEFT;
    frame.returnButton = ID_OK;
    frame.onGadget = [](RequesterFrame& f, LONG id) -> LONG {
        if (id == ID_PICK_NAME || id == ID_PICK_DEST) return PickLinkPath(f, id);
        if (id != ID_OK) return f.ButtonResult(id);
        // The globals take the typed text before it is checked, so after a refusal and then Cancel
        // they hold values that were not accepted.
        BoundedCopy(MakeLinkName, f.Text(ID_NAME).c_str(), sizeof MakeLinkName);
        BoundedCopy(MakeLinkDestination, f.Text(ID_DEST).c_str(), sizeof MakeLinkDestination);
        if (!MakeLinkName[0]) return f.Warn(Vek_LocaleString(MSG_FO_EMPTY_VALUE), ID_NAME), RequesterFrame::STAY_OPEN;
        if (!MakeLinkDestination[0])
            return f.Warn(Vek_LocaleString(MSG_FO_EMPTY_VALUE), ID_DEST), RequesterFrame::STAY_OPEN;
        // The order matters: the type decides what is anchored, and the volume check needs both
        // paths with their volumes in place.
        MakeLinkType = f.Field(ID_TYPE)->number;
        if (const Unplaced u = AnchorLinkPaths(); u != Unplaced::NONE)
            return f.Warn(Vek_LocaleString(MSG_NO_DRAWER), u == Unplaced::NAME ? ID_NAME : ID_DEST),
                   RequesterFrame::STAY_OPEN;
        // Only hard links are checked, since a hard link cannot reach across volumes.
        if (MakeLinkType && !Vek_SaferSameVolume())
            return f.Warn(Vek_LocaleString(MSG_NOT_SAME_VOLUME), ID_NAME), RequesterFrame::STAY_OPEN;
        return FRAME_OK;
    };
    return frame.Run();
}

LONG MakeLink(CONST_STRPTR name, CONST_STRPTR destination, LONG type) {
    // Cleared before the arguments are looked at, so neither argument may point into these two
    // buffers: it would read as empty.
    MakeLinkName[0] = MakeLinkDestination[0] = '\0';
    const bool noName = !name || !name[0], noDestination = !destination || !destination[0];
    // One text without the other is refused before anything is asked or made.
    if (noName != noDestination) return 0;
    if (!noName) {
        BoundedCopy(MakeLinkName, name, sizeof MakeLinkName);
        BoundedCopy(MakeLinkDestination, destination, sizeof MakeLinkDestination);
        MakeLinkType = type;
        // This route has no requester to go back to, so a path that cannot be placed ends the
        // command after a message.
        if (AnchorLinkPaths() != Unplaced::NONE) {
            Vek_EasyRequest(Objects[OID_WINDOW], nullptr, RequesterTitle, kWarningImage, 0, "%s",
                            Vek_LocaleString(MSG_FO_CONTINUE), Vek_LocaleString(MSG_NO_DRAWER));
            return 1;
        }
    } else {
        if (LBLocation == LBL_CONTENT) {
            // With exactly one entry selected, that entry is offered as the destination; otherwise
            // the link name starts as the shown drawer. In other lists both fields start empty.
            if (NumSelected == 1 && ContentNode) BoundedCopy(MakeLinkDestination, ContentPath(ContentNode), sizeof MakeLinkDestination);
            else BoundedCopy(MakeLinkName, CurrentPath, sizeof MakeLinkName);
        }
        MakeLinkType = 0;
        const LONG answer = MakeLinkReq();
        // Cancel (0) and a window that did not open (-1) are handed to the caller unchanged.
        if (answer != FRAME_OK) return answer;
    }
    Create();
    return 1;
}
