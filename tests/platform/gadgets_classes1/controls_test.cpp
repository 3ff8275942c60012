// Buttons, check boxes, text and number fields: the program's attributes reach
// the widgets and read back, user input reaches the object and the window's
// input, and program changes make no gadget-up but do reach their targets.
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <cstring>

#include "gui_env.h"
#include "platform/gadgets/viewbase.h"
#include "platform/utility/hooks.h"

using namespace intuition;
using namespace gadgets;
using utility::TAG_END;

namespace {

// Stacks up to three gadgets from top to bottom. A missing one turns its tag into TAG_IGNORE,
// whose data is skipped, so the layout is not asked to add a null child.
Object* Row(Object* a, Object* b = nullptr, Object* c = nullptr) {
    return NewObject(LayoutClass(), nullptr, LAYOUT_Orientation, LAYOUT_ORIENT_VERT, LAYOUT_AddChild, a,
                     b ? LAYOUT_AddChild : utility::TAG_IGNORE, b, c ? LAYOUT_AddChild : utility::TAG_IGNORE, c, TAG_END);
}

TEST(Button, TextTogglesAndReportsReleases) {
    Object* push = NewObject(ButtonClass(), nullptr, GA_ID, 5, GA_RelVerify, TRUE, GA_Text, "_Cancel", TAG_END);
    Object* toggle = NewObject(ButtonClass(), nullptr, GA_ID, 9, GA_RelVerify, TRUE, BUTTON_PushButton, TRUE,
                               GA_Text, "Mute", TAG_END);
    OpenWindow w(Row(push, toggle));
    auto* b = WidgetOf<QToolButton>(push);
    ASSERT_NE(b, nullptr);
    // The underscore that marks the key becomes Qt's ampersand.
    EXPECT_EQ(b->text(), "&Cancel");

    QTest::mouseClick(WidgetOf<QToolButton>(toggle), Qt::LeftButton);
    EXPECT_EQ(Get(toggle, GA_Selected), 1u) << "a toggle writes its state back";
    QTest::mouseClick(b, Qt::LeftButton);
    // Both clicks are collected in one go, so the order of the pairs is the order of the clicks:
    // the toggle, then the push button.
    auto in = w.input();
    ASSERT_EQ(in.size(), 2u);
    EXPECT_EQ(in[0].first, GadgetUp(9));
    // The code carries the new state of the toggle, 1 for pressed in.
    EXPECT_EQ(in[0].second, 1);
    EXPECT_EQ(in[1].first, GadgetUp(5));

    // The program resets the toggle and retitles the button: widgets follow, no gadget-up.
    SetGadgetAttrs(reinterpret_cast<Gadget*>(toggle), w.win(), nullptr, GA_Selected, FALSE, TAG_END);
    SetGadgetAttrs(reinterpret_cast<Gadget*>(push), w.win(), nullptr, GA_Text, "_Stop", GA_Disabled, TRUE, TAG_END);
    EXPECT_FALSE(WidgetOf<QToolButton>(toggle)->isChecked());
    EXPECT_EQ(b->text(), "&Stop");
    EXPECT_FALSE(b->isEnabled());
    // The clicks were already taken out above, so a message here could only come from the two
    // program changes.
    EXPECT_TRUE(w.input().empty());
}

TEST(Button, MarkedKeyPressesTheButton) {
    Object* b = NewObject(ButtonClass(), nullptr, GA_ID, 7, GA_RelVerify, TRUE, GA_Text, "_Save", TAG_END);
    OpenWindow w(Row(b));
    // By default Qt matches shortcuts in the active window.
    w.widget()->activateWindow();
    // The key goes to the window, not to the button, and without Alt: the marked letter alone must
    // find its gadget.
    QTest::keyClick(w.widget(), Qt::Key_S);
    auto in = w.input();
    ASSERT_EQ(in.size(), 1u);
    EXPECT_EQ(in[0].first, GadgetUp(7));
}

TEST(Button, ReadOnlyShowsTextWithoutClicks) {
    Object* b = NewObject(ButtonClass(), nullptr, GA_ID, 3, GA_ReadOnly, TRUE, GA_Text, "a_b & c",
                          GA_Underscore, 0, BUTTON_Justification, BCJ_RIGHT, TAG_END);
    OpenWindow w(Row(b));
    // A read-only button is built as a QLabel instead of a QToolButton, which the last check
    // confirms.
    auto* l = WidgetOf<QLabel>(b);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->text(), "ab & c");
    EXPECT_TRUE(l->alignment() & Qt::AlignRight);
    EXPECT_EQ(WidgetOf<QToolButton>(b), nullptr);
}

TEST(Button, AColourSwatchIsFilledFlatWithItsPen) {
    // Pens of light and dark colours alike: the style's shading would change them.
    for (LONG pen : {0L, 1L, 2L, 3L}) {
        Object* swatch = NewObject(ButtonClass(), nullptr, GA_ID, 6, GA_RelVerify, TRUE, BUTTON_BackgroundPen, pen,
                                   BUTTON_FillPen, pen, TAG_END);
        OpenWindow w(Row(swatch), 50, 24);
        auto* b = WidgetOf<QToolButton>(swatch);
        ASSERT_NE(b, nullptr);
        const QImage shot = b->grab().toImage();
        // Taken from the window's own pens, so no colour is fixed here.
        const QRgb expected = PenColor(w.win(), pen).rgb();
        // Three points down the middle column show a gradient if there is one: at a height of 24
        // they lie at y 3, 12 and 20. Alpha is masked out of the comparison.
        for (QPoint at : {QPoint(shot.width() / 2, 3), QPoint(shot.width() / 2, shot.height() / 2),
                          QPoint(shot.width() / 2, shot.height() - 4)})
            EXPECT_EQ(shot.pixel(at) & 0xFFFFFFu, expected & 0xFFFFFFu) << "pen " << pen << " at y " << at.y();
    }
}

TEST(CheckBox, StateBothWays) {
    Object* c = NewObject(CheckBoxClass(), nullptr, GA_ID, 4, GA_RelVerify, TRUE, GA_Text, "Ignore _Caps Lock", TAG_END);
    OpenWindow w(Row(c));
    auto* box = WidgetOf<QCheckBox>(c);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), "Ignore &Caps Lock");
    box->click();
    EXPECT_EQ(Get(c, GA_Selected), 1u);
    auto in = w.input();
    ASSERT_EQ(in.size(), 1u);
    EXPECT_EQ(in[0], std::make_pair(GadgetUp(4), UWORD(1)));
    SetGadgetAttrs(reinterpret_cast<Gadget*>(c), w.win(), nullptr, GA_Selected, FALSE, TAG_END);
    EXPECT_FALSE(box->isChecked());
    EXPECT_TRUE(w.input().empty());
}

TEST(String, EditsTheCallersBufferInPlace) {
    // Declared before the window, so it still exists while the gadget that writes to it is being
    // closed down.
    char buffer[6] = "ab";
    Object* s = NewObject(StringClass(), nullptr, GA_ID, 38, GA_RelVerify, TRUE, STRINGA_Buffer, buffer,
                          STRINGA_MaxChars, 6, TAG_END);
    OpenWindow w(Row(s));
    auto* edit = WidgetOf<QLineEdit>(s);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), "ab");
    edit->setFocus();
    // Five characters fit beside the terminator: "ab" takes two, c, d and e are accepted and f, g
    // and h are refused.
    QTest::keyClicks(edit, "cdefgh");
    EXPECT_STREQ(buffer, "abcde") << "MaxChars counts the terminator";
    QTest::keyClick(edit, Qt::Key_Return);
    auto in = w.input();
    ASSERT_EQ(in.size(), 1u);
    EXPECT_EQ(in[0].first, GadgetUp(38));

    SetGadgetAttrs(reinterpret_cast<Gadget*>(s), w.win(), nullptr, STRINGA_TextVal, "x", TAG_END);
    EXPECT_STREQ(buffer, "x");
    EXPECT_EQ(edit->text(), "x");
    // The attribute hands back the caller's own pointer, not a copy of the text.
    EXPECT_EQ(reinterpret_cast<char*>(static_cast<IPTR>(Get(s, STRINGA_TextVal))), buffer);
    EXPECT_TRUE(w.input().empty());
}

// A text that does not fit is cut before the character that would be split,
// so that what is saved stays UTF-8.
TEST(String, ATextIsCutOnACharacterBoundary) {
    char buffer[6] = "";
    Object* s = NewObject(StringClass(), nullptr, GA_ID, 39, STRINGA_Buffer, buffer, STRINGA_MaxChars, 6, TAG_END);
    OpenWindow w(Row(s));
    // The text is 2 + 2 + 2 = 6 bytes and five are free. The cut falls back to four bytes, since
    // the fifth is the first half of a character.
    SetGadgetAttrs(reinterpret_cast<Gadget*>(s), w.win(), nullptr, STRINGA_TextVal, "ab\xC3\xA9\xC3\xA9", TAG_END);
    EXPECT_STREQ(buffer, "ab\xC3\xA9") << "five bytes would split the second character";
    auto* edit = WidgetOf<QLineEdit>(s);
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    edit->clear();
    // Two three-byte characters typed.
    for (int i = 0; i < 2; ++i) {
        // The text of the event carries the whole character at once, so it must be taken whole or
        // refused.
        QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8("\xE2\x82\xAC"));
        QApplication::sendEvent(edit, &key);
    }
    // The first takes three bytes; the second would make six, so it is refused as a whole.
    EXPECT_STREQ(buffer, "\xE2\x82\xAC");
}

// A field wide enough for MinVisible characters shows a text of that many
// whole, and a longer text the program puts in shows from its start, not
// its end; while the user types, the cursor stays where it is typed.
TEST(String, ShowsMinVisibleCharactersAndTextsFromTheirStart) {
    const char text[] = "-capslock lcommand e";  // as wide as average text runs
    char buffer[128] = "";
    Object* s = NewObject(StringClass(), nullptr, GA_ID, 40, STRINGA_Buffer, buffer, STRINGA_MaxChars, 128,
                          STRINGA_MinVisible, 28, TAG_END);
    OpenWindow w(Row(s));
    auto* edit = WidgetOf<QLineEdit>(s);
    ASSERT_NE(edit, nullptr);
    edit->clearFocus();
    SetGadgetAttrs(reinterpret_cast<Gadget*>(s), w.win(), nullptr, STRINGA_TextVal, text, TAG_END);
    // The sample has 20 characters, fewer than the 28 asked for, so the minimum width must hold it
    // with 8 pixels to spare.
    EXPECT_GE(edit->minimumWidth(), edit->fontMetrics().horizontalAdvance(text) + 8);
    // QLineEdit scrolls to keep its cursor in sight, so position 0 is what makes the start of a
    // text visible.
    EXPECT_EQ(edit->cursorPosition(), 0);
    SetGadgetAttrs(reinterpret_cast<Gadget*>(s), w.win(), nullptr, STRINGA_TextVal,
                   "a text far longer than the field shows at once, ending here", TAG_END);
    EXPECT_EQ(edit->cursorPosition(), 0) << "shown from its start";
    // Taking the focus must bring the cursor from 0 to the end, or the "!" would land before the
    // text.
    edit->setFocus();
    QTest::keyClicks(edit, "!");
    EXPECT_TRUE(edit->text().endsWith("here!")) << "typing goes on at the end";
}

TEST(String, LeavingTheFieldEndsTheEdit) {
    char a[32] = "", b[32] = "";
    Object* first = NewObject(StringClass(), nullptr, GA_ID, 1, GA_RelVerify, TRUE, GA_TabCycle, TRUE, STRINGA_Buffer, a,
                              STRINGA_MaxChars, 32, TAG_END);
    Object* second = NewObject(StringClass(), nullptr, GA_ID, 2, GA_RelVerify, TRUE, GA_TabCycle, TRUE, STRINGA_Buffer, b,
                               STRINGA_MaxChars, 32, TAG_END);
    OpenWindow w(Row(first, second));
    w.widget()->activateWindow();
    ASSERT_TRUE(ActivateLayoutGadget(nullptr, w.win(), nullptr, first));
    QTest::keyClicks(WidgetOf<QLineEdit>(first), "x");
    // Return ends the edit with code 0. Tab then reports once with code 0x09, although nothing was
    // typed since, and the focus change it causes adds no third message.
    QTest::keyClick(WidgetOf<QLineEdit>(first), Qt::Key_Return);
    QTest::keyClick(WidgetOf<QLineEdit>(first), Qt::Key_Tab);
    auto in = w.input();
    ASSERT_EQ(in.size(), 2u) << "Return, then Tab: each once";
    EXPECT_EQ(in[0], std::make_pair(GadgetUp(1), UWORD(0)));
    EXPECT_EQ(in[1], std::make_pair(GadgetUp(1), UWORD(0x09)));
    EXPECT_TRUE(WidgetOf<QLineEdit>(second)->hasFocus()) << "Tab moves on";

    // Return, then a click elsewhere: the edit ended once; typing again
    // makes leaving end it again.
    QTest::keyClicks(WidgetOf<QLineEdit>(second), "y");
    QTest::keyClick(WidgetOf<QLineEdit>(second), Qt::Key_Return);
    // Setting the focus with the mouse reason stands for the click. Return has already reported
    // the second field, so leaving it adds nothing.
    WidgetOf<QLineEdit>(first)->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(w.input(), (decltype(in){{GadgetUp(2), UWORD(0)}}));
    QTest::keyClicks(WidgetOf<QLineEdit>(first), "z");
    // The typed "z" opened a new edit, so this time leaving reports the field, with code 0 as for
    // Return.
    WidgetOf<QLineEdit>(second)->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(w.input(), (decltype(in){{GadgetUp(1), UWORD(0)}}));
}

// A field whose edit Return has ended is left, as on the real system: a
// further Return with nothing typed is the window's key alone, so that a
// requester that takes the ending Return as no answer sees the next as OK.
TEST(String, ReturnAfterTheEndIsNoSecondEnd) {
    char text[16] = "old";
    Object* s = NewObject(StringClass(), nullptr, GA_ID, 7, GA_RelVerify, TRUE, STRINGA_Buffer, text,
                          STRINGA_MaxChars, 16, TAG_END);
    OpenWindow w(Row(s));
    auto* edit = WidgetOf<QLineEdit>(s);
    edit->setFocus();
    QTest::keyClicks(edit, "x");
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(w.input(), (std::vector<std::pair<ULONG, UWORD>>{{GadgetUp(7), UWORD(0)}}));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_TRUE(w.input().empty()) << "nothing typed since the end";
    // A typed character opens a new edit, so the Return after it reports again; the text grows
    // from "oldx" to "oldxy".
    QTest::keyClicks(edit, "y");
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(w.input(), (std::vector<std::pair<ULONG, UWORD>>{{GadgetUp(7), UWORD(0)}}));
    EXPECT_STREQ(text, "oldxy");
    // Activated again by the program (a refused value), the field's next
    // Return ends that new edit.
    ASSERT_TRUE(ActivateLayoutGadget(nullptr, w.win(), nullptr, s));
    // Nothing is typed before this Return: activation alone is what makes it count.
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(w.input(), (std::vector<std::pair<ULONG, UWORD>>{{GadgetUp(7), UWORD(0)}}));
}

// Refuses ':' and '/', beeping for ':' like the program's file-name hooks.
IPTR RefuseHook(utility::Hook*, APTR object, APTR message) {
    auto* sg = static_cast<SGWork*>(object);
    // Acts on key messages only. The verdict goes back through Actions, not the result: without
    // SGA_USE the edit is dropped, and for other keys the SGWork is left as it came.
    if (*static_cast<ULONG*>(message) == SGH_KEY && (sg->Code == ':' || sg->Code == '/')) {
        sg->Actions &= ~SGA_USE;
        if (sg->Code == ':') sg->Actions |= SGA_BEEP;
    }
    return 0;
}

TEST(String, EditHookRefusesKeys) {
    char buffer[128] = "";
    utility::Hook hook{};
    hook.h_Entry = &RefuseHook;
    Object* s = NewObject(StringClass(), nullptr, GA_ID, 5, STRINGA_Buffer, buffer, STRINGA_MaxChars, 128,
                          STRINGA_EditHook, &hook, TAG_END);
    OpenWindow w(Row(s));
    auto* edit = WidgetOf<QLineEdit>(s);
    edit->setFocus();
    // A refused key leaves the text and the keys after it alone: a, b and c arrive, ':' and '/' do
    // not.
    QTest::keyClicks(edit, "a:b/c");
    EXPECT_STREQ(buffer, "abc");
}

TEST(String, HotKeyModeRecordsCombinations) {
    char buffer[128] = "ctrl alt f1";
    Object* s = NewObject(StringClass(), nullptr, GA_ID, 6, STRINGA_Buffer, buffer, STRINGA_MaxChars, 128,
                          STRINGA_HotKeyMode, TRUE, TAG_END);
    OpenWindow w(Row(s));
    auto* edit = WidgetOf<QLineEdit>(s);
    edit->setFocus();
    // The rows build on each other, since one field is used throughout: the third expects the text
    // the second left. A recorded combination replaces the former text instead of adding to it.
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        const char* want;
    } cases[] = {
        {Qt::Key_D, Qt::ControlModifier | Qt::AltModifier, "ctrl alt d"},
        {Qt::Key_F5, Qt::ShiftModifier, "shift f5"},
        {Qt::Key_Control, Qt::ControlModifier, "shift f5"},  // a modifier alone changes nothing
        {Qt::Key_Escape, Qt::MetaModifier, "lcommand esc"},
    };
    for (const Case& c : cases) {
        QTest::keyClick(edit, c.key, c.mods);
        EXPECT_STREQ(buffer, c.want);
    }
}

TEST(Integer, NumbersLimitsAndInterconnection) {
    Object* slider = NewObject(SliderClass(), nullptr, GA_ID, 11, SLIDER_Min, 0, SLIDER_Max, 255, TAG_END);
    // Turns the number field's INTEGER_Number into the slider's SLIDER_Level. It is static, so it
    // outlasts the gadgets that are given its address.
    static TagItem map[] = {{INTEGER_Number, SLIDER_Level}, {TAG_END, 0}};
    Object* num = NewObject(IntegerClass(), nullptr, GA_ID, 12, GA_RelVerify, TRUE, INTEGER_Minimum, 0,
                            INTEGER_Maximum, 255, INTEGER_Number, 7, INTEGER_MaxChars, 3, ICA_TARGET, slider,
                            ICA_MAP, map, TAG_END);
    OpenWindow w(Row(num, slider));
    auto* spin = WidgetOf<QSpinBox>(num);
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->value(), 7);
    EXPECT_EQ(spin->maximum(), 255);

    // 300 is cut to 255 before it is passed on, so field and slider agree.
    SetGadgetAttrs(reinterpret_cast<Gadget*>(num), w.win(), nullptr, INTEGER_Number, 300, TAG_END);
    EXPECT_EQ(Get(num, INTEGER_Number), 255u) << "clamped to the maximum";
    EXPECT_EQ(Get(slider, SLIDER_Level), 255u) << "a program change reaches the target";
    EXPECT_TRUE(w.input().empty()) << "but makes no gadget-up";

    spin->setFocus();
    // Selects the old 255, so that the typed digits replace it; they would otherwise run into the
    // limit of three characters.
    spin->selectAll();
    QTest::keyClicks(spin, "42");
    QTest::keyClick(spin, Qt::Key_Return);
    EXPECT_EQ(Get(num, INTEGER_Number), 42u);
    EXPECT_EQ(Get(slider, SLIDER_Level), 42u);
    auto in = w.input();
    ASSERT_FALSE(in.empty());
    // Typing may report on its way, so only the last message has to be the field's own gadget-up.
    EXPECT_EQ(in.back().first, GadgetUp(12));
}

}  // namespace
