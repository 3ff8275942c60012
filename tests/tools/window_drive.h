// Driving a requester shown in a real window: its file requester answered
// by script, and Return pressed.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QTimer>

#include <string>

#include "platform/intuition/scripted.h"

// Clicks the button once the window's loop runs again; the file requester
// it opens is answered with picked.
inline void ClickAnsweringTheFileRequester(QAbstractButton* button, const std::string& picked) {
    intuition::EnableScriptedAnswers(true);
    intuition::QueueScriptedAnswer(intuition::ScriptedAnswer{1, picked});
    QTimer::singleShot(0, button, &QAbstractButton::click);
}

inline void PressReturn(QWidget* at) {
    QKeyEvent ret(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(at, &ret);
}

// The shown window that has a text field: the requester under test.
inline QWidget* ShownWindowWithAField() {
    QWidget* window = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->findChild<QLineEdit*>()) window = top;
    return window;
}
