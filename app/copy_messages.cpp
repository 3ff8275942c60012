/*
 * Shows text through a "%s" format in a one-button requester, so percent signs in it stay literal.
 */
#include "app/copy_messages.h"

#include "app/app_services.h"
#include "support/catalog.h"
#include "support/requesters.h"
#include "window/window_services.h"

void ShowCopyMessage(ULONG image, CONST_STRPTR text) {
    Vek_EasyRequest(MainWindow, nullptr, RequesterTitle, image, 0, "%s", Vek_LocaleString(MSG_CONTINUE), text);
}
