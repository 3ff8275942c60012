// Stand-in for the online services: the globals they own.
#include "online/online_services.h"

UWORD FoundFTPMount = 0;
