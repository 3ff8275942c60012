// The fifteen hook objects of a program copy, made and freed in one order.
#include "app/hooks.h"

#include "app/app_services.h"
#include "listing/workbench_items.h"
#include "prefswindow/prefs_window_services.h"
#include "support/catalog.h"
#include "tools/tools_services.h"
#include "window/window_services.h"

utility::Hook appMsgHook, idcmpHook, contextMenuHook, getCharHook, putCharHook, arexxReplyHook, blockInputHook,
    getWBItemsHook, invalidCharacterDrawerHook, invalidCharacterFilenameHook, navlistbrowserHintInfoHook,
    conlistbrowserHintInfoHook, PaletteReqHook, VolumeSliderHook, PreserveAspectRatioHook;

namespace {

// SetUpHooks and FreeHooks reach the hooks through this table alone, so a new hook needs a row
// here besides its definition, or its h_Entry is never set.
const HookRow kHooks[] = {
    {&appMsgHook, AppMsgFunc, nullptr},
    {&idcmpHook, IDCMPFunc, nullptr},
    {&contextMenuHook, ContextMenuHandlerFunc, nullptr},
    {&getCharHook, GetCharFunc, nullptr},  // the caller points the data at its text
    {&putCharHook, PutCharFunc, LocaleFormatBuffer},
    {&arexxReplyHook, ARexxReplyHookFunc, nullptr},
    {&blockInputHook, BlockInputHookFunc, nullptr},
    {&getWBItemsHook, GetWBItemsHookFunc, nullptr},
    {&invalidCharacterDrawerHook, InvalidCharacterDrawerHookFunc, nullptr},
    {&invalidCharacterFilenameHook, InvalidCharacterFilenameHookFunc, nullptr},
    {&navlistbrowserHintInfoHook, NavigationListBrowserHintInfoHookFunc, nullptr},
    {&conlistbrowserHintInfoHook, ContentListBrowserHintInfoHookFunc, nullptr},
    {&PaletteReqHook, PaletteReqHookFunc, nullptr},
    {&VolumeSliderHook, VolumeSliderHookFunc, nullptr},
    {&PreserveAspectRatioHook, PreserveAspectRatioHookFunc, nullptr},
};

}  // namespace

// The view refers to a constant array that lives as long as the program, so callers may keep it.
std::span<const HookRow> HookTable() { return kHooks; }

BOOL SetUpHooks() {
    for (const HookRow& row : kHooks) {
        *row.hook = utility::Hook{};
        row.hook->h_Entry = row.function;
        row.hook->h_Data = row.data;
    }
    return TRUE;
}

// The hooks are static objects, so nothing is deallocated; they lose entry and data, and nothing
// may call through them afterwards.
void FreeHooks() {
    for (const HookRow& row : kHooks) *row.hook = utility::Hook{};
}
