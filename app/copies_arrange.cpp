// Arranging the windows of all copies: every copy, this one included, is
// sent its box, then brought to the front and activated. The boxes come
// from this copy's screen, whatever screen the other copy is on.
#include <cstdio>
#include <string>

#include "app/app_services.h"
#include "app/copies.h"
#include "app/window_geometry.h"

namespace {

void SendBox(const std::string& host, const WindowBox& box) {
    char command[96];
    std::snprintf(command, sizeof command, "CHANGEWINDOW X=%lu Y=%lu W=%lu H=%lu",
                  static_cast<unsigned long>(box.left), static_cast<unsigned long>(box.top),
                  static_cast<unsigned long>(box.width), static_cast<unsigned long>(box.height));
    SendARexxMessage(host.c_str(), command, TRUE);
    SendARexxMessage(host.c_str(), "WINDOWTOFRONT", TRUE);
    SendARexxMessage(host.c_str(), "ACTIVATEWINDOW", TRUE);
}

void Arrange(Arrangement arrangement) {
    ScreenMetrics screen;
    if (!ActiveScreenMetrics(&screen)) return;
    LONG k = 0;
    for (const std::string& host : CopyHosts())
        if (CopyNumberOfPort(host)) SendBox(host, ArrangedBox(arrangement, k++, screen));
}

}  // namespace

void TileVertically() { Arrange(Arrangement::TileVertically); }
void TileHorizontally() { Arrange(Arrangement::TileHorizontally); }
void FourCorners() { Arrange(Arrangement::FourCorners); }

// This window stays; the others follow it down and to the right.
void CascadeWindows() {
    WindowBox thisWindow;
    if (!MainWindowBox(&thisWindow)) return;
    LONG pf = 1;
    for (const std::string& host : CopyHosts()) {
        const LONG number = CopyNumberOfPort(host);
        if (number && number != PortNumber) SendBox(host, CascadedBox(thisWindow, pf++));
    }
}
