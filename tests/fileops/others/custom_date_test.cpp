// The custom date format: every code of the list on a fixed moment, the
// example that follows code clicks, and the limits of the template.
#include <QLineEdit>
#include <QString>

#include <string>

#include "common/requester_field.h"
#include "fileops/custom_date.h"
#include "fileops/fileops_fixture.h"
#include "platform/intuition/scripted.h"

namespace {

using intuition::QueueScriptedAnswer;
using intuition::ScriptedAnswer;

// Thursday 5 March 2009 07:04:09.
constexpr struct dos::DateStamp kMoment{11386, 424, 450};

// The table stands in the order of CustomDateCodes(), as entries are compared by index: a code
// added to the list needs its row at the same place here. A minus drops the leading zero of a
// number (05 becomes 5) but lowers the first letter of a word, hence "aM" for %-p.
TEST(CustomDateCodes, EveryCodeOfTheListOnAFixedMoment) {
    const std::pair<std::string, std::string> expected[] = {
        {"%a", "Thu"},
        {"%-a", "thu"},
        {"%+a", "Thu"},
        {"%^a", "THU"},
        {"%A", "Thursday"},
        {"%-A", "thursday"},
        {"%+A", "Thursday"},
        {"%^A", "THURSDAY"},
        {"%<A", "thursday"},
        {"%>A", "Thursday"},
        {"%b", "Mar"},
        {"%-b", "mar"},
        {"%+b", "Mar"},
        {"%^b", "MAR"},
        {"%B", "March"},
        {"%-B", "march"},
        {"%+B", "March"},
        {"%^B", "MARCH"},
        {"%<B", "march"},
        {"%>B", "March"},
        {"%c", "Thu Mar 05 07:04:09 2009"},
        {"%d", "05"},
        {"%-d", "5"},
        {"%D", "03/05/09"},
        {"%e", " 5"},
        {"%F", "2009-03-05"},
        {"%H", "07"},
        {"%I", "07"},
        {"%m", "03"},
        {"%-m", "3"},
        {"%M", "04"},
        {"%-M", "4"},
        {"%p", "AM"},
        {"%-p", "aM"},
        {"%+p", "AM"},
        {"%^p", "AM"},
        {"%q", "7"},
        {"%Q", "7"},
        {"%r", "07:04:09 AM"},
        {"%R", "07:04"},
        {"%S", "09"},
        {"%-S", "9"},
        {"%T", "07:04:09"},
        {"%x", "03/05/09"},
        {"%X", "07:04:09"},
        {"%y", "09"},
        {"%-y", "9"},
        {"%Y", "2009"},
        {"%-Y", "2009"},
        {"%z", "+0000"},
    };
    // CustomDateExample takes only the template, so the moment has to be set beforehand. 424
    // minutes are 7 hours and 4 minutes, and 450 ticks at 50 a second are 9 seconds.
    CustomDateMoment = kMoment;
    const auto codes = CustomDateCodes();
    // Stops the test on a difference, because the loop indexes the table by the list's size.
    ASSERT_EQ(codes.size(), std::size(expected));
    for (size_t i = 0; i < codes.size(); ++i) {
        EXPECT_EQ(codes[i].code, expected[i].first) << i;
        EXPECT_FALSE(codes[i].description.empty()) << i;
        EXPECT_EQ(CustomDateExample(codes[i].code), expected[i].second) << codes[i].code;
    }
}

// Scripted answers use these numbers in two ways: "7=22" picks row 22 of the code list, while 8 or
// 9 as the answer itself presses a button.
enum : LONG { CD_CODES = 7, CD_OK = 8, CD_CANCEL = 9 };

class CustomDateTest : public FileopsTree {};

// Rows 22 (%-d), 28 (%m) and 47 (%Y) clicked in turn run together; typed
// separators stay; the template never grows past 34 characters.
TEST_F(CustomDateTest, ClickedCodesAppendAndTheExampleFollows) {
    CustomDateMoment = kMoment;
    // Rows count from 0 in the order of the table above, so a code put in before row 47 shifts
    // these numbers.
    for (LONG row : {22, 28, 47}) QueueScriptedAnswer(ScriptedAnswer{0, "7=" + std::to_string(row)});
    QueueScriptedAnswer(ScriptedAnswer{CD_OK});
    ASSERT_EQ(CustomDateReq("header", ""), 1);
    EXPECT_STREQ(CustomDateBuffer, "%-d%m%Y");
    // %-d gives 5, %m gives 03 and %Y gives 2009, run together without separators.
    EXPECT_STREQ(CustomDateExampleBuffer, "5032009");

    // Row 0 is %a, whose two characters would make 36; the full template must come back unchanged,
    // and OK still accepts it.
    const std::string full(34, 'x');
    QueueScriptedAnswer(ScriptedAnswer{0, "7=0"});
    QueueScriptedAnswer(ScriptedAnswer{CD_OK});
    ASSERT_EQ(CustomDateReq("header", full.c_str()), 1);
    EXPECT_EQ(std::string(CustomDateBuffer), full);
}

// In the real window the field takes no more of a typed template than is
// kept: what the user sees is the template saved.
TEST_F(CustomDateTest, TheFieldTakesNoMoreOfATypedTemplateThanIsKept) {
    CustomDateMoment = kMoment;
    // 30 dashes and four codes make 38 characters, so the cut at 34 falls after %m and loses %d%H.
    const std::string typed = std::string(30, '-') + "%Y%m%d%H";
    std::string shown;
    // Each change overwrites shown, which leaves the field's last text for the comparison.
    const auto noteShown = [&shown](QLineEdit* field) {
        QObject::connect(field, &QLineEdit::textChanged, field,
                         [&shown](const QString& text) { shown = text.toStdString(); });
    };
    requester_field::TypedAndReturnedTwice(typed.c_str(), [] { CustomDateReq("header", "%d"); }, noteShown);
    const std::string kept = typed.substr(0, 34);
    EXPECT_EQ(shown, kept);
    EXPECT_EQ(std::string(CustomDateBuffer), kept);
    // In full the kept template would expand to 30 dashes and 200903, 36 characters. Only 2009 is
    // expected after the dashes, so the example ends at 34 characters as well.
    EXPECT_EQ(std::string(CustomDateExampleBuffer).substr(30), "2009");
}

TEST_F(CustomDateTest, AnEmptyTemplateIsRefusedAndCancelAnswersZero) {
    // Answers are used up in the order queued. OK on the emptied field brings up the refusal,
    // which takes the second answer; the requester then goes on and takes Cancel. Without the
    // middle answer, Cancel would go to the refusal.
    QueueScriptedAnswer(ScriptedAnswer{CD_OK, "6="});
    QueueScriptedAnswer(ScriptedAnswer{1});  // the refusal
    QueueScriptedAnswer(ScriptedAnswer{CD_CANCEL});
    EXPECT_EQ(CustomDateReq("header", "%d"), 0);
}

}  // namespace
