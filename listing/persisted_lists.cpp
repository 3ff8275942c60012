// The lists the preferences persist. In a file of their own so that a test
// build that supplies these globals itself does not meet them twice.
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
