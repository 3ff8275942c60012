// Scrollers, sliders, fuel gauges and the text editor.
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <QTextCursor>

#include "gui_env.h"
#include "platform/exec/exec.h"
#include "platform/utility/hooks.h"

using namespace intuition;
using namespace gadgets;
using utility::TAG_END;

namespace {

// Drives scrollers, sliders, a fuel gauge and text editors from both ends. Attributes set by the
// program are checked on the Qt widget, and widget actions are checked through Get and the
// messages in w.input(). Widgets are looked up with WidgetOf once OpenWindow has shown the
// objects. Objects placed in an OpenWindow are not disposed of by the tests, while those used for
// their level text alone are. gHookLevels is shared between LevelHook and the test that reads it,
// so that test clears it before the calls it wants to judge.
TEST(Scroller, TopBothWaysAndLinkedObjects) {
    // Two scrollers linked both ways, like a picture strip and its scroller.
    Object* a = NewObject(ScrollerClass(), nullptr, GA_ID, 52, GA_RelVerify, TRUE, SCROLLER_Total, 100,
                          SCROLLER_Visible, 10, SCROLLER_Orientation, SORIENT_HORIZ, TAG_END);
    Object* b = NewObject(ScrollerClass(), nullptr, GA_ID, 53, SCROLLER_Total, 100, SCROLLER_Visible, 10,
                          ICA_TARGET, a, TAG_END);
    // The way back is set afterwards because b did not exist when a was made. Each scroller is now
    // the other's target, so a change passed on without a stop would go round in circles.
    SetAttrs(a, ICA_TARGET, b, TAG_END);
    OpenWindow w(Column(a, b));
    auto* bar = WidgetOf<QScrollBar>(a);
    ASSERT_NE(bar, nullptr);
    // The bar's range ends at total minus visible, 100 - 10 = 90, since the value is the first
    // unit shown.
    EXPECT_EQ(bar->maximum(), 90);
    EXPECT_EQ(bar->pageStep(), 10);
    EXPECT_EQ(bar->orientation(), Qt::Horizontal);

    SetGadgetAttrs(reinterpret_cast<Gadget*>(a), w.win(), nullptr, SCROLLER_Top, 30, TAG_END);
    EXPECT_EQ(bar->value(), 30);
    EXPECT_EQ(Get(b, SCROLLER_Top), 30u) << "the target follows a program change";
    EXPECT_EQ(WidgetOf<QScrollBar>(b)->value(), 30);
    // A change made by the program must not come back to it as input, although a has GA_RelVerify
    // set.
    EXPECT_TRUE(w.input().empty());

    SetGadgetAttrs(reinterpret_cast<Gadget*>(a), w.win(), nullptr, SCROLLER_Top, 500, TAG_END);
    EXPECT_EQ(Get(a, SCROLLER_Top), 90u) << "top stops where the last page shows";

    // This counts as the user's move: one page of 10 back from 90 gives 80, and unlike the changes
    // above it has to be reported.
    bar->triggerAction(QAbstractSlider::SliderPageStepSub);
    EXPECT_EQ(Get(a, SCROLLER_Top), 80u);
    EXPECT_EQ(Get(b, SCROLLER_Top), 80u);
    auto in = w.input();
    // Both scrollers moved, yet one message is expected: the one from a, which carries the new top
    // as its code. b was made without GA_RelVerify.
    ASSERT_EQ(in.size(), 1u);
    EXPECT_EQ(in[0], std::make_pair(GadgetUp(52), UWORD(80)));
}

std::vector<LONG> gHookLevels;
// The slider passes a tag list as the message, with the level under SLIDER_Level. The answer is a
// pointer to text, which suits a "%s" format, and the names are static so that the pointer stays
// valid after the return.
IPTR LevelHook(utility::Hook*, APTR, APTR message) {
    LONG level = static_cast<LONG>(utility::GetTagData(SLIDER_Level, 0, static_cast<const TagItem*>(message)));
    gHookLevels.push_back(level);
    static const char* names[] = {"Small", "Medium", "Large"};
    // Levels above 2 share "Large". The lower end is not limited, so the slider's minimum has to
    // be 0 or more.
    return reinterpret_cast<IPTR>(names[std::min<LONG>(level, 2)]);
}

// A hook answering a number (the sound preview's volume hook) with no
// format: the number is shown, never read as a text.
IPTR LevelNumberHook(utility::Hook*, APTR, APTR message) {
    return utility::GetTagData(SLIDER_Level, 0, static_cast<const TagItem*>(message)) * 2;
}

TEST(Slider, AHookWithoutAFormatAnswersANumber) {
    // The hook lives on the stack and the slider is given its address, so the slider is disposed
    // of before the test returns.
    utility::Hook hook{};
    hook.h_Entry = &LevelNumberHook;
    Object* s = NewObject(SliderClass(), nullptr, GA_ID, 75, SLIDER_Min, 0, SLIDER_Max, 64, SLIDER_Level, 40,
                          SLIDER_LevelHook, &hook, TAG_END);
    // The hook doubles the level, 40 * 2 = 80, and with no SLIDER_LevelFormat the number itself
    // becomes the text.
    EXPECT_EQ(SliderLevelText(s), "80");
    DisposeObject(s);
}

TEST(Slider, LevelHookMakesTheLevelText) {
    utility::Hook hook{};
    hook.h_Entry = &LevelHook;
    Object* s = NewObject(SliderClass(), nullptr, GA_ID, 75, GA_RelVerify, TRUE, SLIDER_Min, 0, SLIDER_Max, 2,
                          SLIDER_Level, 1, SLIDER_Ticks, 3, SLIDER_LevelHook, &hook, SLIDER_LevelFormat, "%s",
                          SLIDER_LevelMaxLen, 7, TAG_END);
    // The text is already available before a window, and so a label, exists.
    EXPECT_EQ(SliderLevelText(s), "Medium");
    // Drops the calls made so far, so that the check below sees calls from the opening of the
    // window onwards.
    gHookLevels.clear();
    OpenWindow w(Column(s));
    auto* slider = WidgetOf<QSlider>(s);
    ASSERT_NE(slider, nullptr);
    // The label is a child of the object's view widget, beside the slider, so it is searched for
    // from there.
    auto* label = ObjectView(s)->widget()->findChild<QLabel*>();
    EXPECT_EQ(label->text(), "Medium");
    EXPECT_EQ(slider->tickPosition(), QSlider::TicksBelow);

    slider->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(Get(s, SLIDER_Level), 2u);
    EXPECT_EQ(label->text(), "Large");
    ASSERT_FALSE(gHookLevels.empty());
    // The last call has to carry the level after the step from 1 to 2; a hook run too early would
    // leave the label at "Medium".
    EXPECT_EQ(gHookLevels.back(), 2);
    auto in = w.input();
    ASSERT_EQ(in.size(), 1u);
    EXPECT_EQ(in[0], std::make_pair(GadgetUp(75), UWORD(2)));

    SetGadgetAttrs(reinterpret_cast<Gadget*>(s), w.win(), nullptr, SLIDER_Level, 0, TAG_END);
    EXPECT_EQ(slider->value(), 0);
    EXPECT_EQ(label->text(), "Small");
    // The user's message was taken out by the earlier read, so an empty result shows that setting
    // the level to 0 added none.
    EXPECT_TRUE(w.input().empty());
}

TEST(Slider, FormatsOnlyOneValue) {
    struct Case {
        const char* format;
        LONG level;
        // The first conversion takes the level and later ones yield nothing: "%ld %ld %s" with 5
        // leaves "5" and the two spaces. This matters for "%s", which would otherwise read a
        // missing argument as a pointer. "%3ld%%" with 7 pads to three places and turns the double
        // sign into one.
        const char* want;
    } cases[] = {{"%ld", 42, "42"}, {"%3ld%%", 7, "  7%"}, {"%ld %ld %s", 5, "5  "}, {"plain", 3, "plain"}};
    for (const Case& c : cases) {
        Object* s = NewObject(SliderClass(), nullptr, SLIDER_Max, 100, SLIDER_Level, c.level, SLIDER_LevelFormat,
                              c.format, TAG_END);
        EXPECT_EQ(SliderLevelText(s), c.want) << c.format;
        DisposeObject(s);
    }
}

TEST(FuelGauge, LevelAndPercent) {
    Object* f = NewObject(FuelGaugeClass(), nullptr, GA_ID, 3, FUELGAUGE_Min, 0, FUELGAUGE_Max, 100,
                          FUELGAUGE_Level, 25, FUELGAUGE_Percent, TRUE, TAG_END);
    OpenWindow w(Column(f));
    auto* bar = WidgetOf<QProgressBar>(f);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->value(), 25);
    // With a range of 0 to 100 the level is its own percentage, so 25 reads "25%".
    EXPECT_EQ(bar->text(), "25%");
    // Level and percent change in one call, and both have to take effect.
    SetGadgetAttrs(reinterpret_cast<Gadget*>(f), w.win(), nullptr, FUELGAUGE_Level, 80, FUELGAUGE_Percent, FALSE, TAG_END);
    EXPECT_EQ(bar->value(), 80);
    EXPECT_FALSE(bar->isTextVisible());
    EXPECT_EQ(Get(f, FUELGAUGE_Level), 80u);
}

TEST(TextEditor, ReadOnlyTextTabsExportAndClear) {
    Object* e = NewObject(TextEditorClass(), nullptr, GA_ID, 73, GA_TEXTEDITOR_ReadOnly, TRUE,
                          GA_TEXTEDITOR_TabSize, 4, GA_TEXTEDITOR_HorizontalScroll, TRUE,
                          GA_TEXTEDITOR_Contents, "one\ttwo\nthree", TAG_END);
    OpenWindow w(Column(e), 300, 200);
    auto* edit = WidgetOf<QPlainTextEdit>(e);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->toPlainText(), "one\ttwo\nthree");
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_EQ(edit->lineWrapMode(), QPlainTextEdit::NoWrap);
    // The tab size is given in characters but Qt wants pixels, so 4 becomes four times the width
    // of a space in the editor's font.
    EXPECT_DOUBLE_EQ(edit->tabStopDistance(), edit->fontMetrics().horizontalAdvance(' ') * 4.0);

    // The exported text belongs to the caller, who has to release it with exec::FreeVec once done
    // with it.
    auto* text = reinterpret_cast<char*>(DoMethod(e, GM_TEXTEDITOR_ExportText));
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "one\ttwo\nthree");
    exec::FreeVec(text);

    DoGadgetMethod(reinterpret_cast<Gadget*>(e), w.win(), nullptr, GM_TEXTEDITOR_ClearText);
    EXPECT_EQ(edit->toPlainText(), "");
    // Read-only stops the user and not the program: contents can still be cleared and set, and
    // neither is reported as input.
    SetGadgetAttrs(reinterpret_cast<Gadget*>(e), w.win(), nullptr, GA_TEXTEDITOR_Contents, "new", TAG_END);
    EXPECT_EQ(edit->toPlainText(), "new");
    EXPECT_TRUE(w.input().empty());
}

// Amiga texts are mostly 8-bit Latin-1; UTF-8 in the same text still reads as UTF-8.
TEST(TextEditor, BytesThatAreNotUtf8ShowAsLatin1) {
    // The literal is split after \xdf because a hex escape takes in all hex digits that follow,
    // and the "e" would become part of it.
    Object* e = NewObject(TextEditorClass(), nullptr, GA_ID, 73, GA_TEXTEDITOR_ReadOnly, TRUE,
                          GA_TEXTEDITOR_Contents, "Gr\xfc\xdf" "e K\xf6ln \xc3\xa4 \xf0\x9f\x98\x80", TAG_END);
    OpenWindow w(Column(e), 300, 200);
    auto* edit = WidgetOf<QPlainTextEdit>(e);
    ASSERT_NE(edit, nullptr);
    // FC, DF and F6 stand alone and read as Latin-1, while C3 A4 and the four bytes from F0 form
    // UTF-8 characters. The choice is therefore made within the text and not once for the whole of
    // it.
    EXPECT_EQ(edit->toPlainText(), QString::fromUtf8("Grüße Köln ä \xf0\x9f\x98\x80"));
}

TEST(TextEditor, TabCyclesAndReportsTheEnd) {
    Object* e = NewObject(TextEditorClass(), nullptr, GA_ID, 6, GA_RelVerify, TRUE, GA_TabCycle, TRUE,
                          GA_TEXTEDITOR_Contents, "a\nb", TAG_END);
    Object* next = NewObject(StringClass(), nullptr, GA_ID, 7, TAG_END);
    OpenWindow w(Column(e, next));
    // Qt gives keyboard focus within the active window, so this comes before the gadget is
    // activated and keys are sent.
    w.widget()->activateWindow();
    auto* edit = WidgetOf<QPlainTextEdit>(e);
    ASSERT_TRUE(ActivateLayoutGadget(nullptr, w.win(), nullptr, e));
    // Typing then appends: "a\nb" becomes "a\nbc", which separates a typed "c" from a typed tab.
    edit->moveCursor(QTextCursor::End);
    QTest::keyClicks(edit, "c");
    QTest::keyClick(edit, Qt::Key_Tab);
    auto* text = reinterpret_cast<char*>(DoMethod(e, GM_TEXTEDITOR_ExportText));
    EXPECT_STREQ(text, "a\nbc") << "Tab moved on instead of being typed";
    exec::FreeVec(text);
    auto in = w.input();
    ASSERT_EQ(in.size(), 1u);
    EXPECT_EQ(in[0].first, GadgetUp(6));
}

TEST(TextEditor, EntriesCountTheTextsLines) {
    struct Case {
        const char* text;
        IPTR lines;
    };
    // A line break ends a line and does not start another, so "one\n" is 1 and "one\n\n" is 2. The
    // document's own block count would give one more for these, and 1 for the empty text.
    constexpr Case kCases[] = {{"", 0}, {"one", 1}, {"one\n", 1}, {"one\ntwo", 2}, {"one\n\n", 2}};
    for (const Case& c : kCases) {
        Object* e = NewObject(TextEditorClass(), nullptr, GA_ID, 73, GA_TEXTEDITOR_ReadOnly, TRUE,
                              GA_TEXTEDITOR_HorizontalScroll, TRUE, GA_TEXTEDITOR_Contents, c.text, TAG_END);
        OpenWindow w(Column(e), 300, 400);
        // The box has room for far more lines than the text, so an answer based on the visible
        // height would be too large.
        EXPECT_EQ(Get(e, GA_TEXTEDITOR_Prop_Entries), c.lines) << "text \"" << c.text << "\" in a tall box";
    }
}

TEST(TextEditor, CursorLineAndLinkedScroller) {
    std::string text;
    for (int i = 0; i < 200; ++i) text += "line " + std::to_string(i) + "\n";
    Object* e = NewObject(TextEditorClass(), nullptr, GA_ID, 73, GA_TEXTEDITOR_ReadOnly, TRUE,
                          GA_TEXTEDITOR_Contents, text.c_str(), TAG_END);
    // Renames the attribute on its way to the target: a new SCROLLER_Top reaches the editor as
    // GA_TEXTEDITOR_Prop_First. The list is static, so it outlives both objects.
    static TagItem toEditor[] = {{SCROLLER_Top, GA_TEXTEDITOR_Prop_First}, {TAG_END, 0}};
    Object* s = NewObject(ScrollerClass(), nullptr, GA_ID, 72, SCROLLER_Total, 200, SCROLLER_Visible, 10,
                          ICA_TARGET, e, ICA_MAP, toEditor, TAG_END);
    OpenWindow w(NewObject(LayoutClass(), nullptr, LAYOUT_AddChild, e, LAYOUT_AddChild, s, CHILD_WeightedWidth, 0,
                           TAG_END), 300, 200);
    auto* edit = WidgetOf<QPlainTextEdit>(e);
    SetGadgetAttrs(reinterpret_cast<Gadget*>(e), w.win(), nullptr, GA_TEXTEDITOR_CursorY, 150, TAG_END);
    // Cursor lines count from 0, as Qt's block numbers do, so 150 is the same in both.
    EXPECT_EQ(edit->textCursor().blockNumber(), 150);
    EXPECT_EQ(Get(e, GA_TEXTEDITOR_CursorY), 150u);

    SetGadgetAttrs(reinterpret_cast<Gadget*>(s), w.win(), nullptr, SCROLLER_Top, 40, TAG_END);
    // The vertical bar of QPlainTextEdit counts lines and not pixels, so the scroller's 40 arrives
    // unchanged.
    EXPECT_EQ(edit->verticalScrollBar()->value(), 40) << "the scroller moves the text";
    EXPECT_EQ(Get(e, GA_TEXTEDITOR_Prop_First), 40u);
}

}  // namespace
