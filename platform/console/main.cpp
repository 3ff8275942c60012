// Console: the window of a CON: stream (standard input and output are the
// stream). Arguments: --x --y --width --height --title --auto.
// Without any display it copies the output to standard error and answers
// each prompt with an empty line, so that nothing waits for a window that
// cannot be shown.
#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <cstdlib>
#include <cstring>

#include "console_window.h"

namespace {

ConsoleOptions parse(int argc, char** argv) {
    ConsoleOptions o;
    for (int i = 1; i + 1 < argc; ++i) {
        const char* value = argv[i + 1];
        if (!std::strcmp(argv[i], "--x")) o.x = std::atoi(value), ++i;
        else if (!std::strcmp(argv[i], "--y")) o.y = std::atoi(value), ++i;
        else if (!std::strcmp(argv[i], "--width")) o.width = std::atoi(value), ++i;
        else if (!std::strcmp(argv[i], "--height")) o.height = std::atoi(value), ++i;
        else if (!std::strcmp(argv[i], "--title")) o.title = QString::fromUtf8(value), ++i;
    }
    for (int i = 1; i < argc; ++i)
        if (!std::strcmp(argv[i], "--auto")) o.autoOpen = true;
    if (o.width < 80) o.width = 80;
    if (o.height < 40) o.height = 40;
    return o;
}

bool displayAvailable() {
    for (const char* var : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* v = std::getenv(var); v && *v) return true;
    return false;
}

int withoutDisplay() {
    char buf[4096];
    ssize_t n;
    while ((n = ::read(0, buf, sizeof buf)) > 0) {
        (void)!::write(2, buf, static_cast<size_t>(n));
        if (buf[n - 1] != '\n') (void)::send(1, "\n", 1, MSG_NOSIGNAL);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (!displayAvailable()) return withoutDisplay();
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);  // a closed window only ends the input
    ConsoleWindow window(parse(argc, argv), 0);
    return app.exec();
}
