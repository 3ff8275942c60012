// WBInfo: the desktop's information window of an object.
//   WBInfo <name> [PUBSCREEN=<screen>]
// The name is an Amiga name, or a host path as the command table passes
// it. The window shows the object's icon, type, size, protection bits,
// date, comment, default tool, stack and tool types; it is read-only.
// PUBSCREEN is accepted: the desktop places the window.
// Return codes: 0 shown, 20 no such object or no display.
#include <QApplication>
#include <QDialog>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/dos/dos.h"
#include "platform/workbench/info.h"

int main(int argc, char** argv) {
    std::string name;
    for (int i = 1; i < argc; ++i) {
        if (strncasecmp(argv[i], "PUBSCREEN", 9) == 0) {
            if (argv[i][9] == '\0') ++i;  // the keyword and its value as two words
            continue;
        }
        if (name.empty()) name = argv[i];
    }
    if (name.empty()) {
        std::fputs("Usage: WBInfo <name> [PUBSCREEN=<screen>]\n", stderr);
        return dos::RETURN_FAIL;
    }
    std::string amiga = name;
    if (name[0] == '/' && !dos::HostToAmigaPath(name, amiga)) {
        std::fprintf(stderr, "WBInfo: %s is on no volume\n", name.c_str());
        return dos::RETURN_FAIL;
    }
    name = amiga;
    workbench::IconInformation info;
    if (!workbench::GetIconInformation(name.c_str(), info)) {
        char text[200];
        dos::Fault(dos::IoErr(), name.c_str(), text, sizeof text);
        std::fprintf(stderr, "WBInfo: %s\n", text);
        return dos::RETURN_FAIL;
    }
    QApplication app(argc, argv);
    QDialog* window = workbench::NewInformationWindow(info);
    window->exec();
    delete window;
    return dos::RETURN_OK;
}
