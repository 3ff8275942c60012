// The requesters' window (requester_window.h).
#include "support/requester_window.h"

#include "app/app_services.h"
#include "platform/intuition/idcmp.h"
#include "platform/intuition/windowclass.h"
#include "window/window_services.h"

// MainWindow is read at the call and decides the position as well as the reference window: while
// it is null there is nothing to centre over, so the screen is used. TAG_END must stay last, since
// it is what ends the attribute list.
intuition::Object* NewRequesterWindow(intuition::Object* layout, RequesterWindowLook look) {
    using namespace intuition;
    return NewObject(nullptr, "window.class", WA_PubScreen, ActiveScreen, WA_Title, RequesterTitle, WA_MinWidth,
                     look.minWidth, WA_CloseGadget, TRUE, WA_DepthGadget, TRUE, WA_DragBar, TRUE, WA_SizeGadget,
                     look.sizeGadget ? TRUE : FALSE, WA_Activate, TRUE, WA_IDCMP,
                     IDCMP_GADGETUP | IDCMP_CLOSEWINDOW | IDCMP_VANILLAKEY, WINDOW_Position,
                     MainWindow ? WPOS_CENTERWINDOW : WPOS_CENTERSCREEN, WINDOW_RefWindow, MainWindow, WINDOW_Layout,
                     layout, utility::TAG_END);
}
