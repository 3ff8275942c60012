// Stand-ins for the archive operations and downloads on the selection.
#include "doubles/doubles.h"
#include "online/online_services.h"

// Records the archive and download commands by name only. They take no arguments and return
// nothing, so a test can check that a command ran, how often and in which order, but not which
// selection it would have worked on.
void OpenArchive() { doubles::Record("OpenArchive"); }
void ExtractToDefaultPath() { doubles::Record("ExtractToDefaultPath"); }
void ExtractHere() { doubles::Record("ExtractHere"); }
void ExtractArchive() { doubles::Record("ExtractArchive"); }
void AddToArchive() { doubles::Record("AddToArchive"); }
void ArchiveThisItem() { doubles::Record("ArchiveThisItem"); }
void ArchiveEachItemSeparately() { doubles::Record("ArchiveEachItemSeparately"); }
void ConvertArchiveToLhA() { doubles::Record("ConvertArchiveToLhA"); }
void TestArchive() { doubles::Record("TestArchive"); }
void OS4DepotDownload() { doubles::Record("OS4DepotDownload"); }
void AminetDownload() { doubles::Record("AminetDownload"); }
