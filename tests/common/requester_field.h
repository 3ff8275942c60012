// Typing into a real requester window from a timer while its modal loop
// runs: the window's text field once it takes the keys.
#pragma once

#include <QApplication>
#include <QLineEdit>

namespace requester_field {

// The text field of the visible window when it may be typed into now. Until
// then the window is raised as the window manager would; a window still open
// after some 2000 calls is closed, so that a fault fails the test instead of
// hanging it.
inline QLineEdit* Ready(int& calls) {
    QLineEdit* field = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && !field) field = top->findChild<QLineEdit*>();
    if (!field) return nullptr;
    if (++calls > 2000) {
        field->window()->close();
        return nullptr;
    }
    if (!field->hasFocus()) {
        field->window()->activateWindow();
        return nullptr;
    }
    return field;
}

}  // namespace requester_field
