// Stand-in for the listing model: the persisted global lists (made by the
// tests that need them) and the column-width collection.
#include "doubles/doubles.h"
#include "listing/column_sets.h"
#include "listing/global_lists.h"

GenericList* LocationsList = nullptr;
GenericList* StartupTabsList = nullptr;
GenericList* MasterBookmarksList = nullptr;
GenericList* MasterFavoritesList = nullptr;
GenericList* ToolbarList = nullptr;
GenericList* UserButtonsList = nullptr;
GenericList* ShowComputerColumnsList = nullptr;
GenericList* ShowArchiveColumnsList = nullptr;
GenericList* ShowDetailsColumnsList = nullptr;
GenericList* FTPSitesList = nullptr;

// Weak, so that a test linking the listing library's column sets gets the real one.
__attribute__((weak)) void GetColumnInfoWidths() { doubles::Record("GetColumnInfoWidths"); }
