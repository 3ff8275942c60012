// Where the Aminet browser stands: the level shown and its paths.
#include "online/online_services.h"

ULONG AminetLevel = 0;
UWORD WhichAminet = 0;

char AminetBrowsePath[1024] = "";
ULONG AminetFiles = 0;
char AminetCompletePath[1024] = "";
