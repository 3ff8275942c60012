// The information window of an object: what its icon and the file system
// tell about it, shown read-only (the host command WBInfo).
#pragma once

#include <QImage>
#include <string>
#include <vector>

#include "platform/exec/types.h"

class QDialog;

namespace workbench {

struct IconInformation {
    std::string name;        // the object's name; a disk's volume name with the colon
    std::string path;        // full Amiga name
    std::string type;        // "Disk", "Drawer", "Tool", "Project", "Trashcan" ...
    std::string size;        // "<n> bytes" for files, empty for drawers
    std::string protection;  // "hsparwed", a '-' for each bit that is not given
    std::string date;        // "DD-Mon-YY HH:MM:SS"
    std::string comment;
    std::string defaultTool; // projects
    std::vector<std::string> toolTypes;
    LONG stack = 0;          // tools
    QImage image;            // the icon's image; null without an icon
};

// Reads the facts of an existing object; FALSE with IoErr when it cannot be
// examined.
BOOL GetIconInformation(CONST_STRPTR name, IconInformation& info);

// A window showing them, with a button that closes it (main thread).
QDialog* NewInformationWindow(const IconInformation& info);

}  // namespace workbench
