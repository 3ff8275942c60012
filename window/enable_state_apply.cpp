// The main thread's side of the enable states: the snapshot of the inputs,
// the window build they belong to, and putting computed states on the menu
// strip, the toolbar and the archive chooser.
#include <vector>

#include "app/app_services.h"
#include "fileops/fileops_services.h"
#include "listing/current_records.h"
#include "listing/drawer_reading.h"
#include "listing/lists_setup.h"
#include "listing/row_state.h"
#include "online/online_services.h"
#include "platform/exec/lists.h"
#include "platform/gadgets/chooser.h"
#include "platform/gadgets/menuclass.h"
#include "platform/gadgets/speedbar.h"
#include "platform/intuition/gadgetclass.h"
#include "platform/intuition/mainthread.h"
#include "prefs/prefs_record.h"
#include "support/generic_list.h"
#include "support/menus.h"
#include "window/enable_state.h"
#include "window/open_main_window.h"
#include "window/window_services.h"

namespace {

constexpr LONG OID_ARCHIVE_CHOOSER = 13;
constexpr LONG OID_TOOLBAR_BUTTONS = 21;

// Starts at 1 while a default EnableRequest carries 0, so a request that was never filled in does
// not match the first build.
ULONG BuildGeneration = 1;

bool StillCurrent(ULONG generation) { return generation == BuildGeneration; }

// The place is an index over the nodes of the list, separators included, as ArchiveChooserPlace
// counts them. The nodes are collected once so that each state can go straight to its place.
void SetChooserEntries(exec::List* labels, const EnableList& states) {
    std::vector<exec::Node*> places;
    for (exec::Node* node = exec::GetHead(labels); node; node = exec::GetSucc(node)) places.push_back(node);
    for (const auto& [place, disabled] : states) {
        // A place beyond the end of the list is passed over, as with place 11 in a list of 11
        // nodes, whose last index is 10.
        if (place < places.size()) gadgets::SetChooserNodeAttrs(places[place], gadgets::CNA_Disabled, disabled, utility::TAG_END);
    }
}

void ApplyArchiveChooser(const EnableList& states) {
    auto* chooser = reinterpret_cast<intuition::Gadget*>(Objects[OID_ARCHIVE_CHOOSER]);
    if (states.empty() || !chooser || !ArchiveChooserList) return;
    // The labels are detached with ~0 before their nodes change, because the chooser must not use
    // the list meanwhile. Attaching them again below, this time with the window, lets the gadget
    // show the new states.
    intuition::SetGadgetAttrs(chooser, nullptr, nullptr, gadgets::CHOOSER_Labels, IPTR(~0), utility::TAG_END);
    SetChooserEntries(ArchiveChooserList, states);
    intuition::SetGadgetAttrs(chooser, OpenMainWindow(), nullptr, gadgets::CHOOSER_Labels, ArchiveChooserList,
                              utility::TAG_END);
}

}  // namespace

EnableInputs TakeEnableInputs() {
    EnableInputs in;
    in.listKind = LBLocation;
    in.numSelected = NumSelected;
    // Without a list the count is 0, which the List cells take as empty.
    in.entryCount = ContentList ? Vek_GenericListCount(ContentList) : 0;
    in.clipExists = ClipExists;
    in.atFTPMount = AtFTPMount;
    in.isLhAArchive = IsLhAArchive;
    // With no device node the defaults of EnableInputs stay: no device, no media and an empty
    // name.
    if (DevicesNode) {
        in.hasDevice = true;
        in.deviceHasMedia = DevicesNode->dn_HasMedia;
        // The name goes into the snapshot's own string, so a child can use it without touching the
        // node.
        in.deviceName = DevicesNode->dn_Device;
    }
    in.useCommodity = Prefs && Prefs->UseCommodity;
    // Without Prefs the toolbar counts as not shown, although the field's default is true.
    in.toolbarShown = Prefs && Prefs->Toolbar;
    return in;
}

ULONG WindowBuildGeneration() { return BuildGeneration; }
// Has to be called for each rebuild of the menu strip or toolbar. A request taken at build 4 is
// then dropped when its states arrive at build 5.
void NoteWindowRebuilt() { ++BuildGeneration; }

void ApplyMenuEnableState(const EnableList& states, ULONG generation) {
    if (!StillCurrent(generation) || !MenuStripObj) return;
    std::vector<IPTR> tags;
    for (const auto& [id, disabled] : states) {
        // Each item adds two tag pairs, and MA_ID has to come first because it names the item the
        // following MA_Disabled is for.
        tags.insert(tags.end(), {gadgets::MA_ID, id, gadgets::MA_Disabled, IPTR(disabled)});
    }
    // The end tag gets a zero beside it so that the array holds whole tag pairs.
    tags.insert(tags.end(), {utility::TAG_END, 0});
    Vek_SetMenuAttrsA(MenuStripObj, reinterpret_cast<const utility::TagItem*>(tags.data()));
}

void ApplyToolbarEnableState(const ToolbarEnableState& states, ULONG generation) {
    // Without the window's toolbar there are no buttons the states were for.
    if (!StillCurrent(generation) || !Objects[OID_TOOLBAR_BUTTONS]) return;
    // An empty button list skips only the speedbar; the chooser below has its own test.
    if (!states.buttons.empty()) {
        std::vector<IPTR> tags;
        for (const auto& [id, disabled] : states.buttons) {
            tags.insert(tags.end(), {SBA_ToolbarButtonId, id, gadgets::SBNA_Disabled, IPTR(disabled)});
        }
        tags.insert(tags.end(), {utility::TAG_END, 0});
        SetSpeedBarAttrs(reinterpret_cast<const utility::TagItem*>(tags.data()));
    }
    ApplyArchiveChooser(states.chooser);
}

// Inputs and generation must be taken together on the main thread, so that no rebuild can come
// between them.
EnableRequest TakeEnableRequest() { return {TakeEnableInputs(), WindowBuildGeneration()}; }

void DoSetMenuState(const EnableRequest& request) {
    // The capture computes the states on the calling thread, before the function is handed over.
    // Only the apply step runs on the main thread, where the generation is compared again because
    // the window may have changed by then.
    intuition::RunOnMainThread([states = MenuEnableState(request.inputs), generation = request.generation] {
        ApplyMenuEnableState(states, generation);
    });
}

void DoSetToolbarState(const EnableRequest& request) {
    intuition::RunOnMainThread([states = ToolbarEnableStateFor(request.inputs), generation = request.generation] {
        ApplyToolbarEnableState(states, generation);
    });
}

// The children compute beside the main loop; the main process goes on as
// soon as the child has taken the request.
void SetMenuState() { RequestMenuState(TakeEnableRequest()); }
// Here the main thread computes the states itself instead of asking a child.
void SetMenuStateNow() { DoSetMenuState(TakeEnableRequest()); }
void SetToolbarState() { RequestToolbarState(TakeEnableRequest()); }
