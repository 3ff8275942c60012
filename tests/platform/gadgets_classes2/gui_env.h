// A QApplication for the whole test program, with exec's main-thread pump.
#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <gtest/gtest.h>

#include "platform/intuition/qtbridge.h"

class GuiEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "test_gadgets_classes2";
        static char* argv[] = {name, nullptr};
        app_ = new QApplication(argc, argv);
        intuition::RegisterQtPump();
    }
    void TearDown() override { delete app_; }

private:
    QApplication* app_ = nullptr;
};

inline void DrainEvents() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

// One application for every test file of the program (an inline variable is made once).
inline const auto* const kGuiEnvironment = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);
