// The main loop's desktop sources: the commodity, the Tools-menu item and
// application.library, each answered and acted on by its table.
#pragma once

void ServeCommodityPort();
void ServeAppMenuPort();
void ServeApplicationPort();
// The window open block's part of an AppMenu message left in AppMenuMsg:
// its icons become tabs, then it is answered.
void OpenAppMenuMessageTabs();
