// What the archive commands share: the selected records of the shown list
// in order, the tool run on each under the progress window, and the report
// of the items that failed.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/exec/types.h"

struct SelectedItem {
    std::string name;
    std::string path;  // full path; in the archive list the member path
    ULONG entryType = 0;
    std::string typeText;
};

// The records marked by the latest selection, in list order.
std::vector<SelectedItem> SelectedItems();

// Runs command(item) for each item under the progress window headed by
// label; returns the names of the items whose command failed. The walk
// stops after the current item on Cancel. FALSE in `opened` when the
// progress window could not open (nothing was run).
struct RunResult {
    bool opened = false;
    LONG ran = 0;
    std::vector<std::string> failed;
};
RunResult RunOverItems(LONG label, const std::vector<SelectedItem>& items,
                       const std::function<bool(const SelectedItem&)>& command);

// The requester naming the items that failed under the message.
void ReportFailedItems(LONG message, const std::vector<std::string>& failed);

// The shown list read again after a tool wrote into its drawer: a drawer
// is scanned anew (its records too), search and duplicate lists rebuilt.
void RescanShownList();

// The notification of a finished command.
void AnnounceDone(LONG message);

// Makes the drawers of an extraction's destination that are missing, as
// the user expects of "Extract to: RAM:game"; FALSE when one cannot be made.
bool MakeDestination(const std::string& destination);

// The drawer part of a path.
std::string DrawerOf(CONST_STRPTR path);

// The label of a destination tab: the path's last part, or its root
// ("Work:Extract" gives Extract, "RAM:" gives RAM:).
std::string DestinationTabLabel(const std::string& path);
// A new current tab showing the drawer an extraction wrote into.
void OpenDestinationTab(const std::string& path);
