// datebrowser.gadget: the days of a month laid out in weeks, and picks.
#include <QTest>
#include <QToolButton>

#include "gui_env.h"

using namespace intuition;
using namespace gadgets;
using utility::TAG_END;

namespace {

TEST(DateBrowser, MonthGridsByTheCalendar) {
    struct Case {
        int year, month, firstWeekday;
        int firstCell;  // where day 1 stands
        int days;
    };
    const Case cases[] = {
        {2024, 2, 0, 4, 29},  // leap February, beginning on a Thursday
        {2023, 2, 0, 3, 28},
        {2000, 2, 0, 2, 29},  // divisible by 400: leap
        {1900, 2, 0, 4, 28},  // divisible by 100 only: not leap
        {2025, 6, 0, 0, 30},  // June 2025 begins on a Sunday
        {2025, 6, 1, 6, 30},  // ... which is the last column of a Monday week
        {1985, 7, 0, 1, 31},
        {2026, 12, 1, 1, 31},
    };
    for (const Case& c : cases) {
        std::array<int, 42> grid = MonthGrid(c.year, c.month, c.firstWeekday);
        std::string where = std::to_string(c.year) + "-" + std::to_string(c.month) + " from " +
                            std::to_string(c.firstWeekday);
        EXPECT_EQ(DaysInMonth(c.year, c.month), c.days) << where;
        for (int cell = 0; cell < 42; ++cell) {
            int day = cell - c.firstCell + 1;
            EXPECT_EQ(grid[static_cast<size_t>(cell)], day >= 1 && day <= c.days ? day : 0) << where << " cell " << cell;
        }
    }
}

std::vector<QToolButton*> dayButtons(Object* o) {
    std::vector<QToolButton*> days;
    for (QToolButton* b : WidgetOf<QWidget>(o)->findChildren<QToolButton*>())
        if (b->isEnabled())
            days.push_back(b);
    return days;
}

QToolButton* buttonOf(Object* o, int day) {
    for (QToolButton* b : dayButtons(o))
        if (b->text() == QString::number(day))
            return b;
    return nullptr;
}

TEST(DateBrowser, ShowsTheMonthAndReportsThePickedDay) {
    Object* cal = NewObject(DateBrowserClass(), nullptr, GA_ID, 6, GA_RelVerify, TRUE, DATEBROWSER_Day, 15,
                            DATEBROWSER_Month, 6, DATEBROWSER_Year, 2025, TAG_END);
    OpenWindow w(cal);
    EXPECT_EQ(dayButtons(cal).size(), 30u);
    ASSERT_NE(buttonOf(cal, 15), nullptr);
    EXPECT_TRUE(buttonOf(cal, 15)->isChecked());

    QTest::mouseClick(buttonOf(cal, 20), Qt::LeftButton);
    EXPECT_EQ(Get(cal, DATEBROWSER_Day), 20u);
    EXPECT_FALSE(buttonOf(cal, 15)->isChecked());
    auto in = w.input();
    ASSERT_EQ(in.size(), 1u);
    EXPECT_EQ(in[0].first, GadgetUp(6));
    EXPECT_EQ(in[0].second, 20);

    // The program turns to a leap February: 29 days, no gadget-up.
    SetGadgetAttrs(reinterpret_cast<Gadget*>(cal), w.win(), nullptr, DATEBROWSER_Month, 2, DATEBROWSER_Year, 2024,
                   TAG_END);
    EXPECT_EQ(dayButtons(cal).size(), 29u);
    EXPECT_TRUE(buttonOf(cal, 20)->isChecked());
    EXPECT_TRUE(w.input().empty());

    // A day the month lacks stays as set, with no day shown picked.
    SetGadgetAttrs(reinterpret_cast<Gadget*>(cal), w.win(), nullptr, DATEBROWSER_Day, 31, DATEBROWSER_Month, 4,
                   TAG_END);
    EXPECT_EQ(Get(cal, DATEBROWSER_Day), 31u);
    EXPECT_EQ(Get(cal, DATEBROWSER_Month), 4u);
    for (QToolButton* b : dayButtons(cal))
        EXPECT_FALSE(b->isChecked()) << b->text().toStdString();
}

}  // namespace
