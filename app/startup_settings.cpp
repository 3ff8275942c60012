// Settings a copy derives from its preferences record at start-up and again
// after the Preferences window.
#include "app/app_services.h"
#include "app/startup.h"
#include "platform/locale/locale.h"
#include "prefs/prefs_record.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"

namespace {
constexpr const char* kFixedDateFormat = "%d-%b-%y %T";
}  // namespace

void SetWorkingDateFormat() {
    const char* format = kFixedDateFormat;
    if (Prefs->DateFormat == 1) {
        format = Locale && Locale->loc_ShortDateTimeFormat ? Locale->loc_ShortDateTimeFormat : kFixedDateFormat;
    } else if (Prefs->DateFormat == 2) {
        format = Prefs->CustomDateFormat;
    }
    BoundedCopy(Prefs->ActiveDateFormat, format, sizeof Prefs->ActiveDateFormat);
}
