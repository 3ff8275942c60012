// A user who closes a walk's progress window as soon as a question stands
// over it, for tests of the walks that ask while their progress window shows.
#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

#include "fileops/progress_window.h"
#include "platform/intuition/windowclass.h"

struct ClosedWhileAsked {
    int questions = 0;        // questions seen standing over the progress window
    bool guardFired = false;  // the question outlived the close
};

// Runs walk with that user. Were the close dropped, the question would wait
// for ever: after a minute every new window is closed and guardFired is set.
inline ClosedWhileAsked CloseTheProgressWindowWhenAsked(const std::function<void()>& walk) {
    ClosedWhileAsked seen;
    ProgDone = 0;
    const QWidgetList before = QApplication::topLevelWidgets();
    QWidget* asking = nullptr;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        QWidget* progress = ProgressWindow ? intuition::WindowWidget(ProgressWindow) : nullptr;
        if (!progress || !progress->isVisible()) return;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w != progress && w != asking && !before.contains(w)) {
                asking = w;
                ++seen.questions;
                progress->close();
                return;
            }
    });
    user.start(20);
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        seen.guardFired = true;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && !before.contains(w)) w->close();
    });
    guard.start(60000);
    walk();
    ProgressWindowClose();
    return seen;
}
