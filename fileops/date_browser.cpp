/*
 * Asks for one date and time in a requester and holds it between a fixed first moment and the
 * present. DateBrowser blocks the window around DateBrowserReq, which builds the fields and runs
 * the frame; the frame's callback reads the shown date, steps or clamps it, stores it in the DB_
 * globals and redraws from them. Those globals change while the requester is open, so after a
 * cancel they hold the last date stored, not a result.
 */
#include "fileops/date_browser.h"

#include "app/app_services.h"
#include "fileops/fileops_messages.h"
#include "fileops/requester_frame.h"
#include "platform/locale/locale.h"
#include "platform/utility/date.h"
#include "support/catalog.h"
#include "support/requesters.h"
#include "support/timer.h"

LONG DB_Year, DB_Month, DB_Day, DB_Hour, DB_Minute, DB_Second;
// Set at each press of OK, before the check, so a refused date leaves its value here too.
ULONG DB_ClockData;

namespace {

constexpr LONG MSG_INVALID_DATES = 396, MSG_TODAY = 1146;
enum : LONG { ID_BACK = 2, ID_MONTH = 3, ID_ON = 4, ID_YEAR = 5, ID_CALENDAR = 6, ID_HOUR = 7, ID_MINUTE = 9,
              ID_SECOND = 11, ID_OK = 12, ID_TODAY = 13, ID_CANCEL = 14 };
constexpr DateBrowserMonth kFirst{23, 7, 1985};

// Counts months from year 0, so that months compare and step as plain numbers: July 1985 is 1985 *
// 12 + 6 = 23826.
LONG MonthIndex(const DateBrowserMonth& m) { return m.year * 12 + m.month - 1; }

std::string MonthName(LONG month) {
    CONST_STRPTR name = locale::GetLocaleStr(Locale, locale::MON_1 + ULONG(month - 1));
    return name ? name : "";
}

struct Opening {
    ULONG seconds;
    DateBrowserMonth date;
};

Opening Now(utility::ClockData& clock) {
    Vek_GetTime(&clock);
    return {utility::CheckDate(&clock), {clock.mday, clock.month, clock.year}};
}

// Month, year and calendar are taken from the DB_ globals, so Keep must run first.
void ShowMonth(RequesterFrame& f, bool back, bool on) {
    f.SetDisabled(ID_BACK, !back);
    f.SetDisabled(ID_ON, !on);
    f.SetInfo(ID_MONTH, MonthName(DB_Month));
    f.SetNumber(ID_YEAR, DB_Year);
    f.SetDate(ID_CALENDAR, DB_Day, DB_Month, DB_Year);
}

DateBrowserMonth Shown(RequesterFrame& f) {
    (void)f.Text(ID_CALENDAR);
    const FrameField* c = f.Field(ID_CALENDAR);
    return {c->day, c->month, c->year};
}

void Keep(const DateBrowserMonth& m) { DB_Day = m.day, DB_Month = m.month, DB_Year = m.year; }

}  // namespace

// The month moves and the day stays: December 1985 is 23831, and one on, 23832, gives January
// 1986. Landing on a bounding month still returns true; only a step past it returns false, and
// then the whole bound, day included, replaces the date.
bool StepDateBrowserMonth(DateBrowserMonth& shown, LONG step, const DateBrowserMonth& opening) {
    const LONG index = MonthIndex(shown) + step;
    shown.year = index / 12;
    shown.month = index % 12 + 1;
    if (step < 0 && index < MonthIndex(kFirst)) {
        shown = kFirst;
        return false;
    }
    if (step > 0 && index > MonthIndex(opening)) {
        shown = opening;
        return false;
    }
    return true;
}

// With an opening date of 10 March 2024, 5 June 2023 changed to 2024 lies past the opening month,
// so it becomes 10 March and on is false. Days are not compared here; OK checks the full moment.
void ClampDateBrowserYear(DateBrowserMonth& shown, const DateBrowserMonth& opening, bool* back, bool* on) {
    *back = *on = true;
    if (MonthIndex(shown) < MonthIndex(kFirst)) shown = kFirst, *back = false;
    if (MonthIndex(shown) > MonthIndex(opening)) shown = opening, *on = false;
}

LONG DateBrowserReq(LONG mode) {
    utility::ClockData clock;
    Opening opening = Now(clock);
    DB_Hour = mode ? clock.hour : 0;
    DB_Minute = mode ? clock.min : 0;
    DB_Second = mode ? clock.sec : 0;
    Keep(opening.date);
    RequesterFrame frame;
    auto integer = [](LONG id, LONG value, LONG minimum, LONG maximum, LONG row) {
        FrameField f{FrameField::INTEGER, id};
        f.number = value, f.minimum = minimum, f.maximum = maximum, f.row = row;
        return f;
    };
    FrameField back{FrameField::BUTTON, ID_BACK, 0, "<"}, on{FrameField::BUTTON, ID_ON, 0, ">"};
    FrameField month{FrameField::INFO, ID_MONTH, 0, MonthName(DB_Month)};
    back.row = on.row = month.row = 1;
    // The requester opens on the latest month allowed, so there is none to step on to.
    on.disabled = true;
    FrameField calendar{FrameField::DATE, ID_CALENDAR};
    calendar.day = DB_Day, calendar.month = DB_Month, calendar.year = DB_Year;
    frame.fields = {back, month, on, integer(ID_YEAR, DB_Year, 1985, opening.date.year, 1), calendar,
                    integer(ID_HOUR, DB_Hour, 0, 23, 2), integer(ID_MINUTE, DB_Minute, 0, 59, 2),
                    integer(ID_SECOND, DB_Second, 0, 59, 2)};
    frame.buttons = {{ID_OK, MSG_FO_OK, 1}, {ID_TODAY, MSG_TODAY, RequesterFrame::STAY_OPEN},
                     {ID_CANCEL, MSG_FO_CANCEL, FRAME_CANCEL}};
    frame.returnButton = ID_OK;
    frame.onGadget = [&](RequesterFrame& f, LONG id) -> LONG {
        DateBrowserMonth shown = Shown(f);
        bool back = true, on = true;
        switch (id) {
        case ID_BACK: on = true, back = StepDateBrowserMonth(shown, -1, opening.date); break;
        case ID_ON: back = true, on = StepDateBrowserMonth(shown, 1, opening.date); break;
        case ID_YEAR:
            (void)f.Text(ID_YEAR);
            shown.year = f.Field(ID_YEAR)->number;
            ClampDateBrowserYear(shown, opening.date, &back, &on);
            break;
        case ID_TODAY:
            // This moves the upper limit too: the callback holds opening by reference, so later
            // steps and OK use the new moment.
            opening = Now(clock);
            shown = opening.date;
            DB_Hour = clock.hour, DB_Minute = clock.min, DB_Second = clock.sec;
            f.SetNumber(ID_HOUR, DB_Hour), f.SetNumber(ID_MINUTE, DB_Minute), f.SetNumber(ID_SECOND, DB_Second);
            on = false;
            break;
        case ID_OK: {
            Keep(shown);
            (void)f.Text(ID_HOUR);
            DB_Hour = f.Field(ID_HOUR)->number, DB_Minute = f.Field(ID_MINUTE)->number;
            DB_Second = f.Field(ID_SECOND)->number;
            utility::ClockData parts;
            parts.sec = UWORD(DB_Second), parts.min = UWORD(DB_Minute), parts.hour = UWORD(DB_Hour);
            parts.mday = UWORD(DB_Day), parts.month = UWORD(DB_Month), parts.year = UWORD(DB_Year);
            DB_ClockData = utility::CheckDate(&parts);
            // CheckDate gives 0 for an impossible date, which fails the lower bound just as a too
            // early one does. The opening second itself is accepted.
            if (DB_ClockData > DB_BEFORE_FIRST && DB_ClockData <= opening.seconds) return 1;
            f.Warn(Vek_LocaleString(MSG_INVALID_DATES), ID_HOUR);
            return RequesterFrame::STAY_OPEN;
        }
        default: return f.ButtonResult(id);
        }
        Keep(shown);
        ShowMonth(f, back, on);
        return RequesterFrame::STAY_OPEN;
    };
    return frame.Run();
}

BOOL DateBrowser(intuition::Object* windowObject, LONG mode) {
    Vek_BlockWindow(windowObject, 1);
    const LONG result = DateBrowserReq(mode);
    Vek_BlockWindow(windowObject, 0);
    // Cancel (0) and no window (-1) both become FALSE.
    return result > 0 ? TRUE : FALSE;
}
