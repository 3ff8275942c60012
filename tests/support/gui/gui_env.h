// A QApplication for the whole test program, with exec's main-thread pump,
// and a helper that frees images the way DisposeImage does.
#pragma once

#include <QApplication>
#include <gtest/gtest.h>

#include "platform/gadgets/bitmap.h"
#include "platform/graphics/bitmap.h"
#include "platform/intuition/boopsi.h"
#include "platform/intuition/qtbridge.h"

class GuiEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "test_support_gui";
        static char* argv[] = {name, nullptr};
        app_ = new QApplication(argc, argv);
        intuition::RegisterQtPump();
    }
    void TearDown() override { delete app_; }

private:
    QApplication* app_ = nullptr;
};

inline const auto* const kGuiEnvironment = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

// Disposes of an image and, when it carries the ownership mark, its bitmap.
inline void FreeImage(intuition::Object* image) {
    if (!image) return;
    IPTR bm = 0, owns = 0;
    intuition::GetAttr(gadgets::BITMAP_BitMap, image, &bm);
    intuition::GetAttr(gadgets::BITMAP_OwnsBitMap, image, &owns);
    intuition::DisposeObject(image);
    if (owns == 1 && bm) graphics::FreeBitMap(reinterpret_cast<graphics::BitMap*>(bm));
}
