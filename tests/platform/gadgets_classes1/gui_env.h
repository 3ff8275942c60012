// A QApplication for the whole test program, and windows built from a root
// layout whose input the tests read back.
#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <vector>

#include "platform/gadgets/allclasses.h"
#include "platform/intuition/qtbridge.h"
#include "platform/intuition/scripted.h"
#include "platform/intuition/windowclass.h"

class GuiEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "test_gadgets_classes1";
        static char* argv[] = {name, nullptr};
        app_ = new QApplication(argc, argv);
        intuition::RegisterQtPump();
        gadgets::InitGadgetClasses();
    }
    void TearDown() override { delete app_; }

private:
    QApplication* app_ = nullptr;
};

inline const auto* const kGuiEnvironment = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

inline void DrainEvents() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

// An open window around a root layout; disposed (with its gadgets) at the end.
class OpenWindow {
public:
    explicit OpenWindow(intuition::Object* root, int width = 0, int height = 0) {
        using namespace intuition;
        object_ = NewObject(WindowClass(), nullptr, WA_Title, "Test", WA_IDCMP, IDCMP_GADGETUP | IDCMP_IDCMPUPDATE,
                            WA_InnerWidth, width, WA_InnerHeight, height, WINDOW_Layout, root, utility::TAG_END);
        win_ = reinterpret_cast<Window*>(DoMethod(object_, WM_OPEN));
        DrainEvents();
    }
    ~OpenWindow() { intuition::DisposeObject(object_); }
    OpenWindow(const OpenWindow&) = delete;
    OpenWindow& operator=(const OpenWindow&) = delete;

    intuition::Window* win() const { return win_; }
    intuition::Object* object() const { return object_; }
    QWidget* widget() const { return intuition::WindowWidget(win_); }

    // The gadget-ups queued so far: (WM_HANDLEINPUT answer, code); window
    // events (activation, size) are passed over.
    std::vector<std::pair<ULONG, UWORD>> input() {
        DrainEvents();
        std::vector<std::pair<ULONG, UWORD>> out;
        UWORD code = 0;
        for (ULONG r; (r = static_cast<ULONG>(intuition::DoMethod(object_, intuition::WM_HANDLEINPUT, &code))) !=
                      intuition::WMHI_LASTMSG;) {
            if ((r & intuition::WMHI_CLASSMASK) == intuition::WMHI_GADGETUP) out.emplace_back(r, code);
        }
        return out;
    }

private:
    intuition::Object* object_ = nullptr;
    intuition::Window* win_ = nullptr;
};

// The Qt widget of a shown object, or of one of its children of type W.
template <typename W>
W* WidgetOf(intuition::Object* o) {
    intuition::GadgetView* v = intuition::ObjectView(o);
    if (!v) return nullptr;
    if (auto* w = qobject_cast<W*>(v->widget())) return w;
    return v->widget()->findChild<W*>();
}

// A vertical layout of one or two objects, a window's root.
inline intuition::Object* Column(intuition::Object* a, intuition::Object* b = nullptr) {
    using namespace gadgets;
    return intuition::NewObject(LayoutClass(), nullptr, LAYOUT_Orientation, LAYOUT_ORIENT_VERT, LAYOUT_AddChild, a,
                                b ? LAYOUT_AddChild : utility::TAG_IGNORE, b, utility::TAG_END);
}

inline IPTR Get(intuition::Object* o, ULONG attr) {
    IPTR v = 0;
    intuition::GetAttr(attr, o, &v);
    return v;
}

constexpr ULONG GadgetUp(UWORD id) { return intuition::WMHI_GADGETUP | id; }
