// The hook objects through which classes and libraries call back into the
// program: made once during the set-up, freed at shutdown.
#pragma once

#include <span>

#include "platform/exec/types.h"
#include "platform/utility/tagitem.h"

extern utility::Hook appMsgHook, idcmpHook, contextMenuHook, getCharHook, putCharHook, arexxReplyHook,
    blockInputHook, getWBItemsHook, invalidCharacterDrawerHook, invalidCharacterFilenameHook,
    navlistbrowserHintInfoHook, conlistbrowserHintInfoHook, PaletteReqHook, VolumeSliderHook,
    PreserveAspectRatioHook;

using HookFunction = IPTR (*)(utility::Hook* hook, APTR object, APTR message);

struct HookRow {
    utility::Hook* hook;
    HookFunction function;
    APTR data;
};

// The fifteen hooks in the order of making and freeing.
std::span<const HookRow> HookTable();
BOOL SetUpHooks();   // FALSE at the first hook that cannot be made
void FreeHooks();    // frees every hook that exists

// The small hook functions that have no other home.
IPTR GetCharFunc(utility::Hook* hook, APTR locale, APTR message);
IPTR BlockInputHookFunc(utility::Hook* hook, APTR editWork, APTR message);
IPTR InvalidCharacterDrawerHookFunc(utility::Hook* hook, APTR editWork, APTR message);
IPTR InvalidCharacterFilenameHookFunc(utility::Hook* hook, APTR editWork, APTR message);
IPTR VolumeSliderHookFunc(utility::Hook* hook, APTR object, APTR tagList);
IPTR NavigationListBrowserHintInfoHookFunc(utility::Hook* hook, APTR object, APTR message);
IPTR ContentListBrowserHintInfoHookFunc(utility::Hook* hook, APTR object, APTR message);
