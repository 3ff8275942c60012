// Node lists of the ReAction gadgets built from strings (chooser, radio
// buttons, click tabs, one-column listbrowser rows), their release, chooser
// lists edited by position, and wrappers of listbrowser and page methods.
// Every list belongs to its caller and is freed with its matching Free call.
#pragma once

#include "platform/exec/nodes.h"
#include "platform/exec/types.h"
#include "platform/intuition/boopsi.h"
#include "platform/intuition/gadgetclass.h"

// ---- label lists from NULL-terminated string arrays ------------------------
// Each answers nullptr (with nothing left allocated) when memory runs out.
exec::List* Vek_ChooserLabelsA(const CONST_STRPTR* strings);
void Vek_FreeChooserLabels(exec::List* list);
exec::List* Vek_RadioButtonsA(const CONST_STRPTR* strings);
void Vek_FreeRadioButtons(exec::List* list);
exec::List* Vek_ClickTabsA(const CONST_STRPTR* strings);
void Vek_FreeClickTabs(exec::List* list);
exec::List* Vek_BrowserNodesA(const CONST_STRPTR* strings);
void Vek_FreeBrowserNodes(exec::List* list);
// Frees the speed-bar buttons and leaves the header an empty list.
void Vek_FreeSpeedBarList(exec::List* list);

// The varargs forms: the strings, the last one nullptr.
template <typename... S>
exec::List* Vek_ChooserLabels(S... strings) {
    const CONST_STRPTR a[] = {static_cast<CONST_STRPTR>(strings)..., nullptr};
    return Vek_ChooserLabelsA(a);
}
template <typename... S>
exec::List* Vek_RadioButtons(S... strings) {
    const CONST_STRPTR a[] = {static_cast<CONST_STRPTR>(strings)..., nullptr};
    return Vek_RadioButtonsA(a);
}
template <typename... S>
exec::List* Vek_ClickTabs(S... strings) {
    const CONST_STRPTR a[] = {static_cast<CONST_STRPTR>(strings)..., nullptr};
    return Vek_ClickTabsA(a);
}
template <typename... S>
exec::List* Vek_BrowserNodes(S... strings) {
    const CONST_STRPTR a[] = {static_cast<CONST_STRPTR>(strings)..., nullptr};
    return Vek_BrowserNodesA(a);
}

// ---- chooser lists by position (from 0) ------------------------------------
// The caller takes the list off its gadget while it changes it.
constexpr LONG VEK_ADD_HEAD = 0;
constexpr LONG VEK_ADD_TAIL = 3;
void Vek_AddChooserNode(exec::List* list, exec::Node* node, LONG where);  // other values add nothing
exec::Node* Vek_FindChooserNode(exec::List* list, CONST_STRPTR text);      // case ignored
LONG Vek_FindChooserNodeOffset(exec::List* list, CONST_STRPTR text);       // -1 when not found
exec::Node* Vek_FindChooserNodeByOffset(exec::List* list, LONG position);
BOOL Vek_SetChooserNodeImageByOffset(exec::List* list, LONG position, intuition::Object* image);
BOOL Vek_ChangeChooserNodeStateByOffset(exec::List* list, LONG position, BOOL disabled);
void Vek_ClearChooserImages(exec::List* list);
void Vek_DeleteChooserNode(exec::Node* node);  // unlinked, not freed
void Vek_ClearChooserList(exec::List* list);   // every node unlinked, none freed

// ---- listbrowser and page wrappers ------------------------------------------
IPTR Vek_LBAddNodeA(intuition::Gadget* gadget, intuition::Window* window, intuition::Requester* req,
                    exec::Node* node, utility::TagItem* attrs);
IPTR Vek_LBEditNodeA(intuition::Gadget* gadget, intuition::Window* window, intuition::Requester* req,
                     exec::Node* node, utility::TagItem* attrs);
IPTR Vek_LBRemNode(intuition::Gadget* gadget, intuition::Window* window, intuition::Requester* req,
                   exec::Node* node);
// SetPageGadgetAttrs, then RefreshPageGadget when asked; a GA_Disabled equal
// to the gadget's state is left out of this call (the list is unchanged after).
void Vek_RefreshSetPageGadgetAttrsA(intuition::Gadget* gadget, intuition::Object* page, intuition::Window* window,
                                    intuition::Requester* req, utility::TagItem* attrs);

template <typename... A>
IPTR Vek_LBAddNode(intuition::Gadget* gadget, intuition::Window* window, intuition::Requester* req,
                   exec::Node* node, A... args) {
    IPTR t[] = {intuition::ToIPTR(args)..., 0, 0};
    return Vek_LBAddNodeA(gadget, window, req, node, reinterpret_cast<utility::TagItem*>(t));
}
template <typename... A>
IPTR Vek_LBEditNode(intuition::Gadget* gadget, intuition::Window* window, intuition::Requester* req,
                    exec::Node* node, A... args) {
    IPTR t[] = {intuition::ToIPTR(args)..., 0, 0};
    return Vek_LBEditNodeA(gadget, window, req, node, reinterpret_cast<utility::TagItem*>(t));
}
template <typename... A>
void Vek_RefreshSetPageGadgetAttrs(intuition::Gadget* gadget, intuition::Object* page, intuition::Window* window,
                                   intuition::Requester* req, A... args) {
    IPTR t[] = {intuition::ToIPTR(args)..., 0, 0};
    Vek_RefreshSetPageGadgetAttrsA(gadget, page, window, req, reinterpret_cast<utility::TagItem*>(t));
}
