// The online services and archives as the program links them until they
// are built.
#include <cstdio>

#include "app/app_services.h"
#include "app/not_available.h"
#include "online/online_services.h"
#include "support/file_facts.h"
#include "support/version_strings.h"

ULONG AminetLevel = 0;
UWORD WhichAminet = 0;

char AminetBrowsePath[1024] = "";
ULONG AminetFiles = 0;
char AminetCompletePath[1024] = "";
