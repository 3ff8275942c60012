/*
 * Tells the user in a one-button requester that a function is unavailable.
 */
#include "app/not_available.h"

#include "app/app_services.h"
#include "support/requesters.h"

void ShowNotAvailable() {
    Vek_EasyRequest(nullptr, nullptr, RequesterTitle, 1, 0, "%s", "_OK",
                    "This function is not available in this version.");
}
