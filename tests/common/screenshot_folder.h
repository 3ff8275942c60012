// Where the screenshot runs save their pictures: build/screenshots, or
// $ORVANE_BUILD_DIR/screenshots when ctest names the build.
#pragma once

#include <QDir>
#include <QString>

#include <cstdlib>

inline QString ScreenshotFolder() {
    const char* dir = std::getenv("ORVANE_BUILD_DIR");
    QString out = QString(dir ? dir : ".") + "/screenshots";
    QDir().mkpath(out);
    return out;
}
