// Typing into a real requester window from a timer while its modal loop
// runs: the window's text field once it takes the keys.
#pragma once

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <functional>

#include "platform/intuition/scripted.h"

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

// Runs run, which opens a requester, with the real window: prepare (when
// given) sees its field first, then text replaces the field's and Return is
// pressed twice. True when the requester was still open after the first
// Return, as a Return that only ends the edit of the field leaves it.
inline bool TypedAndReturnedTwice(const char* text, const std::function<void()>& run,
                                  const std::function<void(QLineEdit*)>& prepare = {}) {
    const bool scripted = intuition::ScriptedAnswersActive();
    intuition::EnableScriptedAnswers(false);
    int returns = 0, calls = 0;
    bool openAfterOne = false;
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        QLineEdit* field = Ready(calls);
        if (!field) return;
        if (returns == 0) {
            if (prepare) prepare(field);
            field->setFocus();
            field->selectAll();
            QTest::keyClicks(field, text);
        } else {
            openAfterOne = true;
        }
        if (returns < 2) QTest::keyClick(field, Qt::Key_Return), ++returns;
    });
    driver.start(30);
    run();
    driver.stop();
    intuition::EnableScriptedAnswers(scripted);
    return openAfterOne;
}

// Runs run, which opens a requester, with the real window: text replaces the
// field's and the window is left with Escape, the typed text still in it.
inline void TypedAndCancelled(const char* text, const std::function<void()>& run) {
    const bool scripted = intuition::ScriptedAnswersActive();
    intuition::EnableScriptedAnswers(false);
    int calls = 0;
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        QLineEdit* field = Ready(calls);
        if (!field) return;
        field->selectAll();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Escape);
    });
    driver.start(30);
    run();
    driver.stop();
    intuition::EnableScriptedAnswers(scripted);
}

}  // namespace requester_field
