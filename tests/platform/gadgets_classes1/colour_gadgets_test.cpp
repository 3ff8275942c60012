// The colour wheel and the gradient slider: a colour set by the program
// reads back unchanged, a drag keeps the wheel's brightness, and every
// change of a slider's value, by the user, the program or a linked number
// field, reaches the window as an update with the slider's id.
#include <QTest>

#include <vector>

#include "gui_env.h"
#include "platform/intuition/idcmp.h"

using namespace intuition;
using namespace gadgets;
using utility::TAG_END;

namespace {

// One entry for each update the hook has seen, oldest first. It is global and outlives a window,
// so HookedWindow empties it after opening.
std::vector<std::vector<TagItem>> gColourUpdates;
IPTR RecordColourUpdate(utility::Hook*, APTR, APTR message) {
    auto* m = static_cast<IntuiMessage*>(message);
    // Messages of other classes are let through unrecorded, so the sizes checked below count
    // updates only.
    if (m->Class != IDCMP_IDCMPUPDATE) return 0;
    std::vector<TagItem> tags;
    for (auto* t = static_cast<const TagItem*>(m->IAddress); t && t->ti_Tag != TAG_END; ++t) tags.push_back(*t);
    gColourUpdates.push_back(tags);
    return 0;
}

// A window whose updates go to the recording hook.
class HookedWindow {
public:
    explicit HookedWindow(Object* root) {
        // The entry is set before NewObject gets the hook's address. hook_ is a member so that it
        // lives until the destructor has disposed of the window.
        hook_.h_Entry = &RecordColourUpdate;
        object_ = NewObject(WindowClass(), nullptr, WA_IDCMP, IDCMP_GADGETUP | IDCMP_IDCMPUPDATE, WA_InnerWidth, 300,
                            WA_InnerHeight, 200, WINDOW_Layout, root, WINDOW_IDCMPHook, &hook_, WINDOW_IDCMPHookBits,
                            IDCMP_IDCMPUPDATE, TAG_END);
        win_ = reinterpret_cast<Window*>(DoMethod(object_, WM_OPEN));
        DrainEvents();
        // Drops what opening and layout may have sent, so that a test counts from its own first
        // change.
        gColourUpdates.clear();
    }
    ~HookedWindow() { DisposeObject(object_); }
    Window* win() const { return win_; }
    // Runs the window's input, which runs the hook.
    void drain() {
        // Qt's events go first, as a click must reach the gadget before the window has a message
        // to hand out; the loop then reads until WMHI_LASTMSG.
        DrainEvents();
        UWORD code = 0;
        while (static_cast<ULONG>(DoMethod(object_, WM_HANDLEINPUT, &code)) != WMHI_LASTMSG) {
        }
    }

private:
    utility::Hook hook_{};
    Object* object_ = nullptr;
    Window* win_ = nullptr;
};

Object* Row(std::initializer_list<Object*> children) {
    Object* row = NewObject(LayoutClass(), nullptr, LAYOUT_Orientation, LAYOUT_ORIENT_HORIZ, TAG_END);
    // Adds the children one at a time, in list order, since their number varies.
    for (Object* c : children) SetAttrs(row, LAYOUT_AddChild, c, TAG_END);
    return row;
}

TEST(ColourConversion, BrightnessIsTheLargestComponent) {
    const ColorWheelRGB orange{0xFFFFFFFF, 0x80808080, 0};
    ColorWheelHSB hsb{};
    ConvertRGBToHSB(&orange, &hsb);
    EXPECT_EQ(hsb.cw_Brightness, 0xFFFFFFFFu);
    // Saturation is (largest - smallest) / largest: the blue of 0 makes it full here, and for the
    // grey below equal components make it 0.
    EXPECT_EQ(hsb.cw_Saturation, 0xFFFFFFFFu);
    ColorWheelRGB back{};
    ConvertHSBToRGB(&hsb, &back);
    EXPECT_EQ(back.cw_Red >> 24, 0xFFu);
    // Green is rebuilt from the hue, so rounding may move it by one step of 255.
    EXPECT_NEAR(static_cast<double>(back.cw_Green >> 24), 0x80, 1);
    EXPECT_EQ(back.cw_Blue >> 24, 0u);
    const ColorWheelRGB grey{0x80808080, 0x80808080, 0x80808080};
    ConvertRGBToHSB(&grey, &hsb);
    EXPECT_EQ(hsb.cw_Brightness, 0x80808080u);
    EXPECT_EQ(hsb.cw_Saturation, 0u);
}

TEST(ColorWheel, KeepsTheColourSetAndADragKeepsItsBrightness) {
    Object* wheel = NewObject(ColorWheelClass(), nullptr, GA_ID, 48, WHEEL_Red, 0xC0C0C0C0u, WHEEL_Green, 0x80808080u,
                              WHEEL_Blue, 0x01010101u, ICA_TARGET, ICTARGET_IDCMP, TAG_END);
    HookedWindow w(Row({wheel}));
    EXPECT_EQ(Get(wheel, WHEEL_Red), 0xC0C0C0C0u);
    EXPECT_EQ(Get(wheel, WHEEL_Green), 0x80808080u);
    EXPECT_EQ(Get(wheel, WHEEL_Blue), 0x01010101u);
    ColorWheelRGB read{};
    GetAttr(WHEEL_RGB, wheel, reinterpret_cast<IPTR*>(&read));
    EXPECT_EQ(read.cw_Green, 0x80808080u);

    // A click at the rim straight right of the centre: pure red at the
    // wheel's brightness (0xC0).
    QWidget* view = ObjectView(wheel)->widget();
    // The widget's shorter side less two pixels. A view of 100 by 80 gives side 78 and rim (88,
    // 40), one pixel inside the circle's right edge.
    const int side = std::min(view->width(), view->height()) - 2;
    const QPoint rim(view->width() / 2 + side / 2 - 1, view->height() / 2);
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, rim);
    w.drain();
    EXPECT_EQ(Get(wheel, WHEEL_Red) >> 24, 0xC0u);
    // The pixel is not exactly on the rim, so a little green and blue is allowed.
    EXPECT_LE(Get(wheel, WHEEL_Green) >> 24, 4u);
    EXPECT_LE(Get(wheel, WHEEL_Blue) >> 24, 4u);
    ASSERT_FALSE(gColourUpdates.empty());
    EXPECT_EQ(utility::GetTagData(GA_ID, 0, gColourUpdates.back().data()), 48u);
    EXPECT_NE(utility::FindTagItem(WHEEL_Hue, gColourUpdates.back().data()), nullptr);
}

TEST(GradientSlider, ProgramUserAndLinkedFieldChangesAllReachTheWindow) {
    const UWORD pens[] = {1, 2, GRAD_PEN_END};
    Object* slider = NewObject(GradientSliderClass(), nullptr, GA_ID, 53, GRAD_MaxVal, 255, GRAD_CurVal, 300,
                               GRAD_PenArray, pens, ICA_TARGET, ICTARGET_IDCMP, TAG_END);
    EXPECT_EQ(Get(slider, GRAD_CurVal), 255u) << "kept within its range";
    Object* field = NewObject(IntegerClass(), nullptr, GA_ID, 54, INTEGER_Number, 0, INTEGER_Minimum, 0,
                              INTEGER_Maximum, 255, TAG_END);
    HookedWindow w(Row({slider, field}));
    // Renames the field's INTEGER_Number to GRAD_CurVal on its way to the slider; TAG_END closes
    // the map.
    static const TagItem kMap[] = {{INTEGER_Number, GRAD_CurVal}, {TAG_END, 0}};
    SetAttrs(field, ICA_MAP, kMap, ICA_TARGET, slider, TAG_END);

    SetGadgetAttrs(reinterpret_cast<Gadget*>(slider), w.win(), nullptr, GRAD_CurVal, 10, TAG_END);
    w.drain();
    ASSERT_EQ(gColourUpdates.size(), 1u);
    EXPECT_EQ(utility::GetTagData(GA_ID, 0, gColourUpdates[0].data()), 53u);
    EXPECT_EQ(utility::GetTagData(GRAD_CurVal, 0, gColourUpdates[0].data()), 10u);

    SetGadgetAttrs(reinterpret_cast<Gadget*>(field), w.win(), nullptr, INTEGER_Number, 77, TAG_END);
    w.drain();
    EXPECT_EQ(Get(slider, GRAD_CurVal), 77u);
    // The change goes field, slider, window: the field's target is the slider, so just one update
    // is added, sent by the slider.
    ASSERT_EQ(gColourUpdates.size(), 2u);
    EXPECT_EQ(utility::GetTagData(GA_ID, 0, gColourUpdates[1].data()), 53u) << "the slider's id, not the field's";

    // Muted, the slider takes values without telling anyone.
    SetAttrs(slider, ICA_TARGET, 0, TAG_END);
    // The link from the field still works, as only the slider's own target was removed.
    SetGadgetAttrs(reinterpret_cast<Gadget*>(field), w.win(), nullptr, INTEGER_Number, 5, TAG_END);
    w.drain();
    EXPECT_EQ(Get(slider, GRAD_CurVal), 5u);
    EXPECT_EQ(gColourUpdates.size(), 2u);

    SetAttrs(slider, ICA_TARGET, ICTARGET_IDCMP, TAG_END);
    QWidget* view = ObjectView(slider)->widget();
    // Two pixels from the right end the value is the maximum, which also differs from the 5 set
    // before.
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, QPoint(view->width() - 2, view->height() / 2));
    w.drain();
    EXPECT_EQ(Get(slider, GRAD_CurVal), 255u);
    // A click may send more than one update, so only the last one is checked.
    ASSERT_GE(gColourUpdates.size(), 3u);
    EXPECT_EQ(utility::GetTagData(GRAD_CurVal, 0, gColourUpdates.back().data()), 255u);
}

}  // namespace
