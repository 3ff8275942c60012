/*
 * Reads and sets attributes of the content and navigation list gadgets held in Objects. Both
 * setters look the window up afresh on each call; content changes go through the gadget's page,
 * navigation changes straight to the gadget.
 */
#include "listing/content_gadget.h"

#include "platform/gadgets/listbrowser.h"
#include "platform/intuition/windowclass.h"
#include "support/label_lists.h"
#include "window/window_services.h"

intuition::Window* MainWindowWindow() {
    if (!MainWindow) return nullptr;
    // Stays 0, and so gives nullptr, when GetAttr stores nothing.
    IPTR window = 0;
    intuition::GetAttr(intuition::WINDOW_Window, MainWindow, &window);
    return reinterpret_cast<intuition::Window*>(window);
}

void SetContentListAttrsA(utility::TagItem* attrs) {
    if (!Objects[OID_CONTENT]) return;
    Vek_RefreshSetPageGadgetAttrsA(reinterpret_cast<intuition::Gadget*>(Objects[OID_CONTENT]),
                                   Objects[OID_CONTENTPAGE], MainWindowWindow(), nullptr, attrs);
}

void SetNavigationListAttrsA(utility::TagItem* attrs) {
    if (!Objects[OID_NAVIGATION]) return;
    intuition::SetGadgetAttrsA(reinterpret_cast<intuition::Gadget*>(Objects[OID_NAVIGATION]), MainWindowWindow(),
                               nullptr, attrs);
}

// Compares the list's address, not its rows; since a missing gadget also gives TRUE, only FALSE is
// certain.
BOOL ContentListShows(exec::List* rows) {
    if (!Objects[OID_CONTENT]) return TRUE;
    IPTR shown = 0;
    if (!intuition::GetAttr(gadgets::LISTBROWSER_Labels, Objects[OID_CONTENT], &shown)) return TRUE;
    return reinterpret_cast<exec::List*>(shown) == rows;
}
