// New drawers (NewDrawer is declared in fileops_services.h).
#include "fileops/new_drawer.h"

#include <cstdio>
#include <cstring>
#include <sstream>

#include "app/app_services.h"
#include "browse/browse_services.h"
#include "fileops/copy_item.h"
#include "fileops/fileops_messages.h"
#include "fileops/fileops_services.h"
#include "fileops/new_names.h"
#include "fileops/requester_frame.h"
#include "fileops/selection_walk.h"
#include "listing/current_records.h"
#include "listing/drawer_reading.h"
#include "listing/records.h"
#include "platform/dos/dos.h"
#include "prefs/prefs_record.h"
#include "prefs/prefs_requesters.h"
#include "preview/preview_services.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "support/file_facts.h"
#include "support/paths.h"
#include "support/requesters.h"
#include "window/window_services.h"

// The requester sets these options and the creation reads them; NewDrawer resets all four on each
// run. ND_AddIcon is on at exactly 1, so any other value passed in means no icon.
ULONG ND_CreateMultiple = 0, ND_OpenNewDrawer = 0, ND_OpenInNewTab = 0, ND_AddIcon = 1;
std::string NewDrawerText;

namespace {

constexpr LONG MSG_ENTER_DRAWER = 446, MSG_MULTIPLE = 447, MSG_OPEN = 448, MSG_OPEN_IN_TAB = 449,
               MSG_ADD_ICON = 450, MSG_CREATED = 778, MSG_DRAWER = 377, MSG_FILE = 378, MSG_REPLACE = 419,
               MSG_DO_NOT_COPY = 420;
enum : LONG { ID_NAME = 5, ID_EDITOR = 6, ID_MULTIPLE = 7, ID_OPEN = 8, ID_OPEN_IN_TAB = 9, ID_ICON = 10, ID_OK = 11,
              ID_CANCEL = 12 };
// Limits a whole typed name, slashes included, so one level plus its terminator fits the 128-byte
// buffer in MakeLevel.
constexpr size_t kMaxNameText = 127;
constexpr ULONG kWarningImage = 2, kErrorImage = 3;

// One name's levels, top level first; false when it is refused.
bool AddLevels(CONST_STRPTR shownDrawer, std::string name, std::vector<NewDrawerLevel>& out) {
    if (!name.empty() && name.back() == '/') name.pop_back();
    if (name.empty() || name.size() > kMaxNameText || name.front() == '/' || name.find(':') != std::string::npos ||
        name.find("//") != std::string::npos)
        return false;
    std::vector<NewDrawerLevel> levels;
    ULONG depth = 0;
    // With "a/b/c" the prefix before each slash gives "a" at depth 0 and "a/b" at depth 1; once
    // find returns npos, the whole name follows at depth 2. Parents therefore come before what
    // lies in them.
    for (size_t slash = 0;; ++depth) {
        slash = name.find('/', slash);
        char path[1024];
        if (!Vek_JoinFilename(path, shownDrawer, name.substr(0, slash).c_str())) return false;
        levels.push_back({depth, path});
        if (slash == std::string::npos) break;
        ++slash;
    }
    // Inserting at the front puts this name's levels before those of earlier names, yet keeps them
    // top down: "a" then "b/c" gives b, b/c, a. Nothing reaches out until every level has passed.
    out.insert(out.begin(), levels.begin(), levels.end());
    return true;
}

// Appends a row to the shown list without rescanning, with size or protection and date read back
// from disk. If the examine fails, the row is still added without them; if no node can be had, the
// user is told and the drawer or icon stays on disk without a row.
void AddRecord(CONST_STRPTR path, CONST_STRPTR name, bool icon) {
    auto* r = NewContentNode("");
    if (!r) return TellUser(kErrorImage, Vek_LocaleString(MSG_FO_NO_LIST_NODE));
    DefaultContentNode(r);
    const ULONG type = icon ? ET_FILE : ET_DRAWER;
    SetContentName(r, name);
    SetContentPath(r, path);
    SetContentKey(r, name);
    r->cn_EntryType = type;
    SetContentNameKey(r, Prefs ? Prefs->DrawersOrder : 0, 0);
    r->cn_DTGroup = 0;
    r->cn_GroupName = "System";
    BoundedCopy(r->cn_TypeText, Vek_LocaleString(icon ? MSG_FILE : MSG_DRAWER), sizeof r->cn_TypeText);
    r->cn_IconName = icon ? "def_project.info" : "def_drawer.info";
    if (ExamineSingleFull(path, FALSE) && ExamineSingleNode) {
        if (icon) {
            r->cn_Size = ExamineSingleNode->cn_Size;
            BoundedCopy(r->cn_SizeText, ExamineSingleNode->cn_SizeText, sizeof r->cn_SizeText);
        } else {
            r->cn_Protection = ExamineSingleNode->cn_Protection;
            BoundedCopy(r->cn_ProtectionText, ExamineSingleNode->cn_ProtectionText, sizeof r->cn_ProtectionText);
        }
        r->cn_Date = ExamineSingleNode->cn_Date;
        BoundedCopy(r->cn_DateText, ExamineSingleNode->cn_DateText, sizeof r->cn_DateText);
    }
    Vek_AddGenericListNode(ContentList, r, GL_ADD_TAIL);
}

// The default drawer icon; an icon already there is replaced only when the
// user says so. FALSE stops the creation.
bool AddIcon(const NewDrawerLevel& level, CONST_STRPTR name) {
    const std::string icon = level.path + ".info";
    if (Vek_FileExists(icon.c_str())) {
        const std::string buttons =
            std::string(Vek_LocaleString(MSG_REPLACE)) + "|" + Vek_LocaleString(MSG_DO_NOT_COPY);
        // Only the first button, Replace, answers 1. Any other answer keeps the present icon and
        // returns true, so the remaining drawers are still made.
        if (Vek_EasyRequest(Objects[OID_WINDOW], nullptr, RequesterTitle, kWarningImage, 0, "%s\n%s", buttons.c_str(),
                            icon.c_str(), Vek_LocaleString(MSG_FO_FILE_EXISTS)) != 1)
            return true;
    }
    if (CopyItem("ENVARC:Sys/def_drawer.info", icon.c_str(), nullptr, FALSE, FALSE) != COPY_DONE) {
        Vek_IOErr = dos::IoErr();
        ProgramIOError(Vek_IOErr, Vek_LocaleString(MSG_FO_DOS_ERROR), Vek_LocaleString(MSG_FO_CONTINUE));
        return false;
    }
    Changes = 1;
    // Icons of deeper levels lie inside a new drawer and so have no row in the shown list.
    if (level.depth == 0) AddRecord(icon.c_str(), (std::string(name) + ".info").c_str(), true);
    return true;
}

// FALSE stops the creation.
bool MakeLevel(const NewDrawerLevel& level) {
    char drawer[1024], name[128];
    Vek_SplitFilename(level.path.c_str(), drawer, name);
    // An existing level is a warning, not a failure: for "a/b" with a already there, the user is
    // told and b is still made. The existing drawer gets no icon and leaves Changes alone.
    if (Vek_DrawerExists(level.path.c_str())) {
        Vek_EasyRequest(Objects[OID_WINDOW], nullptr, RequesterTitle, kWarningImage, 0, "%s\n%s",
                        Vek_LocaleString(MSG_FO_CONTINUE), name, Vek_LocaleString(MSG_FO_DRAWER_EXISTS));
        return true;
    }
    BPTR lock = dos::CreateDir(level.path.c_str());
    if (!lock) return ContinueAfterDosError(dos::IoErr());
    dos::UnLock(lock);
    // Set before the icon is tried, so that after a failed icon Create still calls Finish and the
    // new drawer is shown.
    Changes = 1;
    if (level.depth == 0) AddRecord(level.path.c_str(), name, false);
    return ND_AddIcon != 1 || AddIcon(level, name);
}

void Finish(const std::vector<NewDrawerLevel>& levels) {
    RinghioMessage(RequesterTitle, Vek_LocaleString(MSG_CREATED), DefaultPubScreenID, nullptr, nullptr);
    // For a single name the front entry is its top level, so "a/b/c" opens a. Otherwise the
    // refresh relies on the rows AddRecord has already put into the shown list.
    if (ND_OpenNewDrawer && !levels.empty()) {
        // A new tab is not offered yet: the drawer opens in this one.
        SetCurrentPath(levels.front().path.c_str());
        ScanDrawer();
        DetailsPane2();
        return;
    }
    RefreshShownList();
}

// Takes the text from the requester or from name, expands it and makes the levels in order until
// one fails. What was made before that still reaches Finish, because Changes decides and not
// completion.
void Create(CONST_STRPTR name, bool ask) {
    if (ask && NewDrawerReq() < 1) return;
    if (!ask) NewDrawerText = name;
    std::string refused;
    const auto levels = ExpandNewDrawerNames(CurrentPath, NewDrawerText, ND_CreateMultiple != 0, &refused);
    if (levels.empty()) {
        if (!refused.empty() || !NewDrawerText.empty())
            ProgramRequest((refused + "\n" + dos::FaultText(dos::ERROR_INVALID_COMPONENT_NAME)).c_str(),
                           Vek_LocaleString(MSG_FO_CONTINUE));
        return;
    }
    for (const NewDrawerLevel& level : levels)
        if (!MakeLevel(level)) break;
    if (Changes) Finish(levels);
}

}  // namespace

// Creates nothing, so the requester can use it as a check before Create runs it for the real work.
// One refused name discards the whole list, so a partly valid text makes no drawer.
std::vector<NewDrawerLevel> ExpandNewDrawerNames(CONST_STRPTR shownDrawer, const std::string& text, bool multiple,
                                                 std::string* refused) {
    std::vector<NewDrawerLevel> out;
    std::vector<std::string> names;
    if (multiple) {
        std::stringstream lines(text);
        for (std::string line; std::getline(lines, line);)
            if (!line.empty()) names.push_back(line);
    } else {
        names.push_back(text);
    }
    for (const std::string& name : names)
        if (!AddLevels(shownDrawer, name, out)) {
            if (refused) *refused = name;
            return {};
        }
    return out;
}

// A null or empty name asks the user; otherwise it is taken as a single name and addIcon decides
// on the icon. Early returns in Create come back here, so the window is unblocked again.
void NewDrawer(CONST_STRPTR name, ULONG addIcon) {
    if (LBLocation != LBL_CONTENT) return;
    SetPreviewPanePause();
    Vek_BlockWindow(Objects[OID_WINDOW], 1);
    // Create judges success by this flag; one left set by an earlier operation would announce a
    // drawer that was never made.
    Changes = 0;
    ND_CreateMultiple = ND_OpenNewDrawer = ND_OpenInNewTab = 0;
    ND_AddIcon = 1;
    CheckLastCharPath();
    const bool ask = !name || !name[0];
    if (!ask) ND_AddIcon = addIcon;
    Create(name, ask);
    Vek_BlockWindow(Objects[OID_WINDOW], 0);
}

LONG NewDrawerReq() {
    NewDrawerText.clear();
    RequesterFrame frame;
    frame.heading = MSG_ENTER_DRAWER;
    frame.picture = IMG_REQ_NEWDRAWER;
    // Replaces the whole field set. Typed text is carried over only into the editor; going back to
    // the single field starts empty. A list disables Open.
    auto layout = [&](bool multiple) {
        FrameField name{multiple ? FrameField::EDITOR : FrameField::TEXT, multiple ? ID_EDITOR : ID_NAME, 0,
                        multiple ? NewDrawerText : ""};
        frame.fields = {name,
                        {FrameField::CHECK, ID_MULTIPLE, MSG_MULTIPLE, "", 0, multiple},
                        {FrameField::CHECK, ID_OPEN, MSG_OPEN, "", 0, ND_OpenNewDrawer != 0, multiple},
                        {FrameField::CHECK, ID_OPEN_IN_TAB, MSG_OPEN_IN_TAB, "", 0, ND_OpenInNewTab != 0, true},
                        {FrameField::CHECK, ID_ICON, MSG_ADD_ICON, "", 0, ND_AddIcon == 1}};
        frame.fields[3].indent = 24;
    };
    layout(false);
    frame.buttons = {{ID_OK, MSG_FO_OK, FRAME_OK}, {ID_CANCEL, MSG_FO_CANCEL, FRAME_CANCEL}};
    frame.returnKey = RequesterFrame::ReturnKey::ACCEPT_UNLESS_FIELD_LEFT;
    frame.returnButton = ID_OK;
    frame.onGadget = [&](RequesterFrame& f, LONG id) -> LONG {
        // Taken before the switch changes ND_CreateMultiple, so it names the input field that is
        // on screen now.
        const LONG nameId = ND_CreateMultiple ? ID_EDITOR : ID_NAME;
        switch (id) {
        case ID_MULTIPLE:
            NewDrawerText = f.Text(nameId);
            ND_CreateMultiple = f.Checked(ID_MULTIPLE);
            ND_OpenNewDrawer = ND_OpenInNewTab = 0;
            ND_AddIcon = f.Checked(ID_ICON) ? 1 : 0;
            layout(ND_CreateMultiple != 0);
            return RequesterFrame::REBUILD;
        case ID_OPEN:
            ND_OpenNewDrawer = f.Checked(ID_OPEN);
            f.SetChecked(ID_OPEN_IN_TAB, false);
            // The tab option can be chosen only while Open is ticked, and each click on Open
            // unticks it.
            f.SetDisabled(ID_OPEN_IN_TAB, !ND_OpenNewDrawer);
            ND_OpenInNewTab = 0;
            return RequesterFrame::STAY_OPEN;
        case ID_OK: {
            NewDrawerText = f.Text(nameId);
            if (NewDrawerText.empty())
                return f.Warn(Vek_LocaleString(MSG_FO_EMPTY_VALUE), nameId), RequesterFrame::STAY_OPEN;
            ND_OpenNewDrawer = f.Checked(ID_OPEN);
            ND_OpenInNewTab = f.Checked(ID_OPEN_IN_TAB);
            ND_AddIcon = f.Checked(ID_ICON) ? 1 : 0;
            std::string refused;
            // Only a check, as Create expands the text again. An empty result means a refused name
            // or nothing but blank lines, and the requester stays open for a correction.
            if (ExpandNewDrawerNames(CurrentPath, NewDrawerText, ND_CreateMultiple != 0, &refused).empty())
                return f.Warn(refused + "\n" + dos::FaultText(dos::ERROR_INVALID_COMPONENT_NAME), nameId),
                       RequesterFrame::STAY_OPEN;
            char path[1024];
            // Only the full path counts: "a/b" passes when a exists but b does not. In a list,
            // drawers already there are left to the warning in MakeLevel.
            if (!ND_CreateMultiple && Vek_JoinFilename(path, CurrentPath, NewDrawerText.c_str()) &&
                Vek_DrawerExists(path))
                return f.Warn(Vek_LocaleString(MSG_FO_DRAWER_EXISTS), nameId), RequesterFrame::STAY_OPEN;
            return FRAME_OK;
        }
        default: return f.ButtonResult(id);
        }
    };
    return frame.Run();
}
