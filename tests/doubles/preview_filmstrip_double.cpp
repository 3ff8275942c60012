// Stand-in for the preview's filmstrip list release.
#include "doubles/doubles.h"
#include "preview/filmstrip_list.h"

void FreeFilmstripList() { doubles::Record("FreeFilmstripList"); }
