// Stand-ins for the menu items the Preferences window takes off while it runs.
#include "doubles/doubles.h"
#include "window/menu_dynamic.h"

void RemoveUserButtonsItems() { doubles::Record("RemoveUserButtonsItems"); }
void RemoveARexxItems() { doubles::Record("RemoveARexxItems"); }
void RemovePasteToItemsBookmarks() { doubles::Record("RemovePasteToItemsBookmarks"); }
void RemovePasteToItemsFavorites() { doubles::Record("RemovePasteToItemsFavorites"); }
