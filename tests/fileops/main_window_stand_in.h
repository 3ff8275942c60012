// The program's main window as the file operations see it: an object never
// opened, whose count of operations holding its input they raise and lower.
#pragma once

#include "platform/intuition/boopsi.h"
#include "platform/intuition/windowclass.h"
#include "window/window_services.h"

class MainWindowStandIn {
public:
    MainWindowStandIn() : object_(intuition::NewObject(intuition::WindowClass(), nullptr, utility::TAG_END)) {
        Objects[OID_WINDOW] = object_;
    }
    ~MainWindowStandIn() {
        Objects[OID_WINDOW] = nullptr;
        intuition::DisposeObject(object_);
    }
    MainWindowStandIn(const MainWindowStandIn&) = delete;
    MainWindowStandIn& operator=(const MainWindowStandIn&) = delete;

    bool made() const { return object_ != nullptr; }
    // How many operations still hold the window's input.
    ULONG Held() const {
        IPTR count = 0;
        intuition::GetAttr(intuition::WINDOW_UserData, object_, &count);
        return ULONG(count);
    }

private:
    intuition::Object* object_;
};
