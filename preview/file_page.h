// The drawer and file page's icon choice, apart from the page so that it can
// be checked against a drawer of files.
#pragma once

#include <string>

struct ContentNode;

// The entry's own icon when it has one, else the default icon of its kind.
std::string DrawerFileIconPath(const struct ContentNode& record);
