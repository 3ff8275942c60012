// Stand-in for what an unbuilt operation shows the user.
#include "app/not_available.h"
#include "doubles/doubles.h"

void ShowNotAvailable() { doubles::Record("ShowNotAvailable"); }
