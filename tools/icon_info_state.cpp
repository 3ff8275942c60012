// Filling the icon information state from an icon and writing it back. The
// icon library writes through a temporary file renamed over the old icon
// and keeps the parts of the file it does not interpret.
#include "tools/icon_info_state.h"

#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "app/app_services.h"
#include "listing/lists_setup.h"
#include "platform/dos/dos.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "support/requesters.h"
#include "tools/tool_type_list.h"
#include "window/window_services.h"

char TTE_Name[128] = "";
LONG TTE_Type = icon::WBPROJECT, TTE_XCoord = -1, TTE_YCoord = -1;
char TTE_DefaultToolPath[1024] = "";
LONG TTE_StackSize = 32768, TTE_Priority = 0, TTE_StartFrom = 0, TTE_Wait = TTE_NO_WAIT;
WORD TTE_PromptForInput = TRUE;
LONG TTE_Show = 0, TTE_View = 0, TTE_InfoFiles = 0, TTE_Previews = 0, TTE_Sort = 0;
char TTE_IconName[1024] = "";

namespace {

constexpr ULONG kErrorImage = 3;
constexpr LONG MSG_NO_MEMORY = 25, MSG_DOS_ERROR = 64;
constexpr LONG kStartShell = 1, kStartRexx = 2;

const DrawerFlagPair kFlagPairs[] = {
    {&TTE_Show, 0x1, 0x2},
    {&TTE_Sort, 0x100, 0x200},
    {&TTE_InfoFiles, 0x400, 0x800},
    {&TTE_Previews, 0x1000, 0x2000},
};

// The drawer data attached here to an icon that had none.
icon::DrawerData* gMadeDrawerData = nullptr;
// The field entries of the last write; TTE_Table points into them.
std::vector<std::string> gFieldEntries;
std::vector<STRPTR> gWritten;

void Fail(LONG message) {
    Vek_EasyRequest(Objects[OID_WINDOW], nullptr, RequesterTitle, kErrorImage, 0, "%s", Vek_LocaleString(32),
                    Vek_LocaleString(message));
}

LONG Position(LONG stored) { return stored == icon::NO_ICON_POSITION ? -1 : stored; }
LONG StoredPosition(LONG shown) { return shown == -1 ? icon::NO_ICON_POSITION : shown; }

// Takes each field key's value from its first entry; lowers TTE_Count.
void ReadFieldEntries(const STRPTR* types) {
    auto first = [&](CONST_STRPTR key) -> CONST_STRPTR {
        for (const STRPTR* t = types; *t; ++t)
            if (CONST_STRPTR value = TTE_FieldValue(*t, key)) return value;
        return nullptr;
    };
    if (CONST_STRPTR v = first("TOOLPRI")) --TTE_Count, TTE_Priority = std::strtol(v, nullptr, 10);
    if (first("CLI")) --TTE_Count, TTE_StartFrom = kStartShell;
    if (first("REXX")) --TTE_Count, TTE_StartFrom = kStartRexx;
    if (first("DONOTPROMPT")) --TTE_Count, TTE_PromptForInput = FALSE;
    if (CONST_STRPTR v = first("WAIT")) --TTE_Count, TTE_Wait = std::strtol(v, nullptr, 10);
}

std::vector<std::string> FieldEntries() {
    std::vector<std::string> entries;
    if (TTE_Wait != TTE_NO_WAIT) entries.push_back("WAIT=" + std::to_string(TTE_Wait));
    if (TTE_Priority != 0) entries.push_back("TOOLPRI=" + std::to_string(TTE_Priority));
    if (TTE_StartFrom == kStartShell) entries.push_back("CLI");
    if (TTE_StartFrom == kStartRexx) entries.push_back("REXX");
    if (!TTE_PromptForInput) entries.push_back("DONOTPROMPT");
    return entries;
}

bool HasTool() { return TTE_Type == icon::WBTOOL || TTE_Type == icon::WBPROJECT; }

bool PutDrawerSettings(icon::DiskObject* icon) {
    if (!icon->do_DrawerData) {
        gMadeDrawerData = new (std::nothrow) icon::DrawerData();
        if (!gMadeDrawerData) {
            Fail(MSG_NO_MEMORY);
            return false;
        }
        icon->do_DrawerData = gMadeDrawerData;
    }
    icon->do_DrawerData->dd_Flags = DrawerFlagsFromSettings();
    icon->do_DrawerData->dd_ViewModes = static_cast<UWORD>(TTE_View);
    return true;
}

// The tool types to write: the field entries first for tools and projects.
bool PutToolTypes(icon::DiskObject* icon) {
    if (TTE_Type == icon::WBDISK) return true;  // a disk icon keeps the tool types it has
    if (!GenericListToToolTypes()) {
        Fail(MSG_NO_MEMORY);
        return false;
    }
    gFieldEntries = HasTool() ? FieldEntries() : std::vector<std::string>{};
    gWritten.clear();
    for (std::string& e : gFieldEntries) gWritten.push_back(e.data());
    // An empty line is no tool type: the editor's text ends in a newline, and
    // writing its empty last line would add one more to the icon per edit.
    for (STRPTR* t = TTE_Table; *t; ++t)
        if (**t) gWritten.push_back(*t);
    gWritten.push_back(nullptr);
    icon->do_ToolTypes = gWritten.data();
    return true;
}

// Nothing the editor holds differs from the icon file as it stands, which
// then is left as it is.
bool SameAsStored(const icon::DiskObject* edited) {
    icon::DiskObject* stored = icon::GetDiskObject(TTE_IconName);
    if (!stored) return false;
    std::vector<UBYTE> was, now;
    const bool same = icon::WriteDiskObjectToMemory(stored, was) && icon::WriteDiskObjectToMemory(edited, now) &&
                      was == now;
    icon::FreeDiskObject(stored);
    return same;
}

}  // namespace

ULONG DrawerFlagsFromSettings() {
    ULONG flags = 0;
    for (const DrawerFlagPair& p : kFlagPairs)
        flags |= *p.setting == 1 ? p.first : *p.setting == 2 ? p.second : 0;
    return flags;
}

void DrawerSettingsFromFlags(ULONG flags) {
    for (const DrawerFlagPair& p : kFlagPairs) *p.setting = (flags & p.second) ? 2 : (flags & p.first) ? 1 : 0;
}

void TTE_PresetDefaultTool(CONST_STRPTR datatypeName) {
    TTE_DefaultToolPath[0] = '\0';
    const std::string name = datatypeName ? datatypeName : "";
    const std::string firstWord = name.substr(0, name.find(' '));
    if (firstWord.empty()) return;
    icon::DiskObject* preset = icon::GetIconTags(nullptr, {{icon::ICONGETA_GetDefaultName, IPTR(firstWord.c_str())}});
    if (!preset) return;
    if (preset->do_DefaultTool) BoundedCopy(TTE_DefaultToolPath, preset->do_DefaultTool, sizeof TTE_DefaultToolPath);
    icon::FreeDiskObject(preset);
}

void TTE_ResetState(LONG type, CONST_STRPTR name) {
    TTE_Type = type;
    BoundedCopy(TTE_Name, name, sizeof TTE_Name);
    TTE_XCoord = TTE_YCoord = -1;
    TTE_StackSize = 32768;
    TTE_PromptForInput = TRUE;
    TTE_Wait = TTE_NO_WAIT;
    TTE_Priority = TTE_StartFrom = 0;
    TTE_Show = TTE_View = TTE_InfoFiles = TTE_Previews = TTE_Sort = 0;
    TTE_Count = 0;
    Vek_ClearGenericList(ToolTypeEditorList);
}

BOOL TTE_LoadIcon(CONST_STRPTR name, BOOL isDrawer) {
    TTE_ResetState(TTE_DO->do_Type, name);
    TTE_XCoord = Position(TTE_DO->do_CurrentX);
    TTE_YCoord = Position(TTE_DO->do_CurrentY);
    BoundedCopy(TTE_DefaultToolPath, TTE_DO->do_DefaultTool ? TTE_DO->do_DefaultTool : "", sizeof TTE_DefaultToolPath);
    TTE_StackSize = TTE_DO->do_StackSize;
    if (isDrawer && TTE_DO->do_DrawerData) {
        DrawerSettingsFromFlags(TTE_DO->do_DrawerData->dd_Flags);
        TTE_View = TTE_DO->do_DrawerData->dd_ViewModes;
    }
    for (const STRPTR* t = TTE_DO->do_ToolTypes; t && *t; ++t) ++TTE_Count;
    if (TTE_Count > 0) ReadFieldEntries(TTE_DO->do_ToolTypes);
    return ToolTypesToGenericList() && TTE_CopyToUndoBuffer();
}

BOOL ToolTypeEditorPutDiskObject(BOOL release, BOOL* written) {
    if (written) *written = FALSE;
    icon::DiskObject* icon = TTE_DO;
    if (!icon) return FALSE;
    icon->do_Type = static_cast<UBYTE>(TTE_Type);
    icon->do_CurrentX = StoredPosition(TTE_XCoord);
    icon->do_CurrentY = StoredPosition(TTE_YCoord);
    if (TTE_Type == icon::WBPROJECT) icon->do_DefaultTool = TTE_DefaultToolPath;
    icon->do_StackSize = TTE_StackSize;
    if (!HasTool() && !PutDrawerSettings(icon)) return FALSE;
    if (!PutToolTypes(icon)) return FALSE;
    const bool unchanged = SameAsStored(icon);
    if (!unchanged && !icon::PutDiskObject(TTE_IconName, icon)) {
        const LONG error = dos::IoErr();
        if (Vek_IOError(Objects[OID_WINDOW], nullptr, RequesterTitle, kErrorImage, 0, error, "%s",
                        Vek_LocaleString(33), Vek_LocaleString(MSG_DOS_ERROR)) == 0)
            return FALSE;
    }
    if (written) *written = unchanged ? FALSE : TRUE;
    if (release) TTE_ReleaseItem();
    return TRUE;
}

void TTE_ReleaseItem() {
    if (TTE_DO) {
        // The pointers set here lead outside the icon's own storage.
        if (TTE_DO->do_DrawerData == gMadeDrawerData) TTE_DO->do_DrawerData = nullptr;
        TTE_DO->do_DefaultTool = nullptr;
        TTE_DO->do_ToolTypes = nullptr;
        icon::FreeDiskObject(TTE_DO);
        TTE_DO = nullptr;
    }
    delete gMadeDrawerData;
    gMadeDrawerData = nullptr;
    gWritten.clear();
    gFieldEntries.clear();
    TTE_FreeForms();
}
