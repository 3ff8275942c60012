/*
 * Shows one month as a grid of day buttons and reports the day the user picks. The free functions
 * work out the calendar, and MonthGrid lays a month over 42 cells in which 0 marks an empty one.
 * DateView creates its widgets once and relabels them from the object's DateData, both after
 * attribute changes and after a pick.
 */
#include "platform/gadgets/datebrowser.h"

#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QToolButton>
#include <algorithm>

#include "platform/gadgets/viewbase.h"

namespace gadgets {

using namespace intuition;

int DaysInMonth(int year, int month) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Century years are leap years only when 400 divides them: 2000 is one, 1900 is not.
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    month = std::clamp(month, 1, 12);
    return month == 2 && leap ? 29 : kDays[month - 1];
}

// Returns 0 for Sunday to 6 for Saturday. For 1 January 2000 the year becomes 1999 and the sum is
// 1999 + 499 - 19 + 4 + 0 + 1 = 2484, which leaves 6, a Saturday.
int WeekDay(int year, int month, int day) {
    // Sakamoto's method: January and February count as months of the year before.
    static const int kOffsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    month = std::clamp(month, 1, 12);
    if (month < 3)
        --year;
    int weekday = (year + year / 4 - year / 100 + year / 400 + kOffsets[month - 1] + day) % 7;
    // The remainder of a negative sum is negative in C++, so years below zero need the shift.
    return weekday < 0 ? weekday + 7 : weekday;
}

std::array<int, 42> MonthGrid(int year, int month, int firstWeekday) {
    std::array<int, 42> grid{};
    // Empty cells before day 1. January 2000 in weeks starting on Monday gives (6 - 1 + 7) % 7 =
    // 5, so day 1 is in cell 5 and day 31 in cell 35. At most 6 + 31 = 37 of the 42 cells are
    // reached.
    int start = (WeekDay(year, month, 1) - std::clamp(firstWeekday, 0, 6) + 7) % 7;
    for (int day = 1; day <= DaysInMonth(year, month); ++day)
        grid[static_cast<size_t>(start + day - 1)] = day;
    return grid;
}

namespace datebrowser_class {
namespace {

struct DateData {
    LONG day = 1, month = 1, year = 2000;
    LONG firstWeekday = 0;
    bool showTitle = true;
};
Class* gClass = nullptr;
DateData* Data(Object* o) { return DataOf<DateData>(gClass, o); }

IPTR TakeAttrs(DateData* d, const TagItem* tags) {
    IPTR n = 0;
    const TagItem* state = tags;
    while (const TagItem* t = utility::NextTagItem(&state)) {
        LONG v = static_cast<LONG>(t->ti_Data);
        ++n;
        switch (t->ti_Tag) {
        // Limited to 31 in every month, because month and year are separate tags. A day that the
        // shown month lacks matches no cell, so none is checked.
        case DATEBROWSER_Day: d->day = std::clamp<LONG>(v, 1, 31); break;
        case DATEBROWSER_Month: d->month = std::clamp<LONG>(v, 1, 12); break;
        case DATEBROWSER_Year: d->year = std::clamp<LONG>(v, 1, 9999); break;
        case DATEBROWSER_FirstWDay: d->firstWeekday = std::clamp<LONG>(v, 0, 6); break;
        case DATEBROWSER_ShowTitle: d->showTitle = v != 0; break;
        default: --n; break;
        }
    }
    return n;
}

class DateView : public BoxView {
public:
    DateView(Object* o, Window* win, QWidget* parent) : BoxView(o, win, parent) {
        auto* grid = new QGridLayout(this);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setSpacing(1);
        for (int column = 0; column < 7; ++column) {
            titles_[column] = new QLabel(this);
            titles_[column]->setAlignment(Qt::AlignCenter);
            grid->addWidget(titles_[column], 0, column);
        }
        for (int cell = 0; cell < 42; ++cell) {
            auto* b = new QToolButton(this);
            b->setCheckable(true);
            b->setAutoRaise(true);
            b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
            QObject::connect(b, &QToolButton::clicked, b, [this, cell] { picked(cell); });
            // Row 0 holds the weekday titles, so cell 15 lands in row 3, column 1.
            grid->addWidget(b, 1 + cell / 7, cell % 7);
            days_[cell] = b;
        }
        attributesChanged(nullptr);
    }

    void attributesChanged(const TagItem*) override {
        DateData* d = Data(object());
        setEnabled(!(gadget()->Flags & GFLG_DISABLED));
        QLocale locale;
        for (int column = 0; column < 7; ++column) {
            int weekday = (d->firstWeekday + column) % 7;  // 0 Sunday; Qt counts Monday 1 .. Sunday 7
            titles_[column]->setText(locale.dayName(weekday == 0 ? 7 : weekday, QLocale::ShortFormat));
            titles_[column]->setVisible(d->showTitle);
        }
        // Kept as a member because picked() looks up the day behind a cell in it.
        grid_ = MonthGrid(d->year, d->month, d->firstWeekday);
        for (size_t cell = 0; cell < grid_.size(); ++cell) {
            QToolButton* b = days_[cell];
            QSignalBlocker block(b);
            b->setText(grid_[cell] ? QString::number(grid_[cell]) : QString());
            // Cells outside the month stay in the layout as blank, disabled buttons, so the grid
            // keeps its shape from month to month.
            b->setEnabled(grid_[cell] != 0);
            b->setChecked(grid_[cell] != 0 && grid_[cell] == d->day);
        }
    }

private:
    void picked(int cell) {
        int day = grid_[static_cast<size_t>(cell)];
        if (!day)
            return;
        // Stored before anything is sent, so a program that reads the day in answer gets the new
        // one.
        Data(object())->day = day;
        // A click toggles only the button that was hit. Relabelling unchecks the day before it,
        // and checks the button again when the current day was clicked.
        attributesChanged(nullptr);
        notify(0, DATEBROWSER_Day, static_cast<LONG>(day));
        gadgetUp(static_cast<UWORD>(day));
    }

    std::array<QLabel*, 7> titles_{};
    std::array<QToolButton*, 42> days_{};
    std::array<int, 42> grid_{};
};

IPTR Dispatch(Class* cl, Object* o, Msg msg) {
    switch (msg->MethodID) {
    case OM_NEW:
        return NewWithData<DateData>(cl, o, msg, [](DateData* d, const TagItem* tags) { TakeAttrs(d, tags); });
    case OM_SET:
    case OM_UPDATE:
        // The result is the superclass's count plus the tags known here. A set sends no
        // DATEBROWSER_Day from this class; only a pick does.
        return DoSuperMethodA(cl, o, msg) + TakeAttrs(Data(o), reinterpret_cast<opSet*>(msg)->ops_AttrList);
    case OM_GET: {
        auto* m = reinterpret_cast<opGet*>(msg);
        DateData* d = Data(o);
        switch (m->opg_AttrID) {
        case DATEBROWSER_Day: *m->opg_Storage = static_cast<IPTR>(d->day); return TRUE;
        case DATEBROWSER_Month: *m->opg_Storage = static_cast<IPTR>(d->month); return TRUE;
        case DATEBROWSER_Year: *m->opg_Storage = static_cast<IPTR>(d->year); return TRUE;
        case DATEBROWSER_FirstWDay: *m->opg_Storage = static_cast<IPTR>(d->firstWeekday); return TRUE;
        case DATEBROWSER_ShowTitle: *m->opg_Storage = d->showTitle; return TRUE;
        }
        return DoSuperMethodA(cl, o, msg);
    }
    case OM_DISPOSE:
        return DisposeWithData<DateData>(cl, o, msg);
    default:
        return DoSuperMethodA(cl, o, msg);
    }
}

GadgetView* MakeView(Object* o, Window* win, QWidget* parent) { return new DateView(o, win, parent); }

}  // namespace
}  // namespace datebrowser_class

Class* DateBrowserClass() {
    using namespace datebrowser_class;
    // Runs once, at the first call, and also sets gClass, through which Data() reaches an object's
    // DateData.
    static Class* cl = gClass = MakePublicClass("datebrowser.gadget", "gadgetclass", &Dispatch, &MakeView);
    return cl;
}

}  // namespace gadgets
