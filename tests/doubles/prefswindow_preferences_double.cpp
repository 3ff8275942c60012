// Stand-in for opening the Preferences window.
#include <string>

#include "doubles/doubles.h"
#include "prefswindow/prefs_window_services.h"

void Preferences(LONG page) {
    doubles::Record("Preferences");
    doubles::LastArguments()["Preferences"] = std::to_string(page);
}
