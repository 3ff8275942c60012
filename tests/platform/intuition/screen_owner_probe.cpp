// A process of its own that opens a public screen (named by the first
// argument) for the tests of screens shared across processes. It says
// "open" once the screen is public, and closes it when the file named by the
// second argument appears, saying "closed"; while another process holds the
// screen it says "kept" once and tries again. Killed, it leaves the screen as
// a process that dies does.
#include <unistd.h>

#include <QApplication>
#include <cstdio>

#include "platform/intuition/qtbridge.h"
#include "platform/intuition/screen.h"

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    QApplication app(argc, argv);
    intuition::RegisterQtPump();
    intuition::Screen* screen =
        intuition::OpenScreenTags(nullptr, intuition::SA_PubName, argv[1], intuition::SA_Title, argv[1],
                                  utility::TAG_END);
    if (!screen) return 1;
    intuition::PubScreenStatus(screen, 0);
    std::puts("open");
    std::fflush(stdout);
    bool toldKept = false;
    for (;;) {
        if (::access(argv[2], F_OK) == 0) {
            if (intuition::CloseScreen(screen)) break;
            if (!toldKept) {
                std::puts("kept");
                std::fflush(stdout);
                toldKept = true;
            }
        }
        intuition::ProcessPendingGuiEvents();
        ::usleep(20000);
    }
    std::puts("closed");
    return 0;
}
