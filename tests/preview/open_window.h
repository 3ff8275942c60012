// The main window opened at a size where every pane has room, and what it
// shows grabbed as a picture.
#pragma once

#include <QImage>
#include <QWidget>

#include "platform/intuition/windowclass.h"
#include "prefs/prefs_record.h"
#include "window/layout/window_fixture.h"
#include "window/window_services.h"

class OpenWindowTest : public WindowMachineTest {
protected:
    // Files the window is to find are made before it opens.
    virtual void MakeFiles() {}
    void SetUp() override {
        WindowMachineTest::SetUp();
        MakeFiles();
        Prefs->WindowWidth = 900;
        Prefs->WindowHeight = 620;
        ASSERT_TRUE(machine.Open());
    }
    void TearDown() override {
        machine.Close();
        WindowMachineTest::TearDown();
    }
    static QImage Shot() {
        IPTR window = 0;
        intuition::GetAttr(intuition::WINDOW_Window, MainWindow, &window);
        QWidget* top = intuition::WindowWidget(reinterpret_cast<intuition::Window*>(window));
        return top ? top->grab().toImage().convertToFormat(QImage::Format_RGB32) : QImage();
    }
};
