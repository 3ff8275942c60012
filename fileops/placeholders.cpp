// The file operations not built yet, as the program links them: what the
// user asks for says it is not available; a probe finds nothing. Each goes
// when it is built.
#include "app/not_available.h"
#include "fileops/fileops_services.h"

void RelabelDisk() { ShowNotAvailable(); }
void FormatDisk() { ShowNotAvailable(); }
void CheckFormatVersion() {}
