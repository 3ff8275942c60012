// What a read-only button of the pane shows as its picture (the sound's
// progress bar, the device's gauge), and how two such pictures differ.
#pragma once

#include <QImage>
#include <QLabel>

#include "platform/intuition/view.h"
#include "window/window_services.h"

inline QImage PictureOfLabel(LONG slot) {
    intuition::GadgetView* view = Objects[slot] ? intuition::ObjectView(Objects[slot]) : nullptr;
    if (!view) return {};
    auto* label = qobject_cast<QLabel*>(view->widget());
    if (!label) label = view->widget()->findChild<QLabel*>();
    return label ? label->pixmap().toImage() : QImage();
}

// How many columns of two pictures of one size differ.
inline int DifferingColumns(const QImage& a, const QImage& b) {
    int columns = 0;
    for (int x = 0; x < a.width(); ++x)
        for (int y = 0; y < a.height(); ++y)
            if (a.pixel(x, y) != b.pixel(x, y)) {
                ++columns;
                break;
            }
    return columns;
}
