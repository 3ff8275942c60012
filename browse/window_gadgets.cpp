/*
 * Sets and reads attributes of the main window's gadgets by their slot in Objects, passing over a
 * slot that is out of range or empty, and shows a one-button message over that window.
 */
#include "browse/window_gadgets.h"

#include "app/app_services.h"
#include "listing/content_gadget.h"
#include "platform/intuition/gadgetclass.h"
#include "support/catalog.h"
#include "support/requesters.h"
#include "window/window_services.h"

namespace {
constexpr LONG MSG_CONTINUE = 32;
}

void SetWindowGadgetAttrsA(LONG slot, utility::TagItem* attrs) {
    if (slot < 0 || slot >= OBJECTS_COUNT || !Objects[slot]) return;
    intuition::SetGadgetAttrsA(reinterpret_cast<intuition::Gadget*>(Objects[slot]), MainWindowWindow(), nullptr,
                               attrs);
}

IPTR GetWindowGadgetAttr(LONG slot, utility::Tag attr, IPTR fallback) {
    if (slot < 0 || slot >= OBJECTS_COUNT || !Objects[slot]) return fallback;
    // Holds the fallback beforehand, so an attribute the object does not know, for which GetAttr
    // stores nothing, still gives it.
    IPTR value = fallback;
    intuition::GetAttr(attr, Objects[slot], &value);
    return value;
}

void ShowMessage(LONG messageId, ULONG image) {
    Vek_EasyRequest(Objects[OID_WINDOW], nullptr, RequesterTitle, image, 0, "%s", Vek_LocaleString(MSG_CONTINUE),
                    Vek_LocaleString(messageId));
}
