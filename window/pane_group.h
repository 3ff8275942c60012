// The middle of the window: navigation list, content page (content list or
// filmstrip), preview pane and details pane, sized by the preference
// weights; and the six hidden popup choosers of the navigation bar.
#pragma once

#include "platform/exec/types.h"
#include "window/window_services.h"

// TRUE when the pane group (slot 44) was made.
BOOL CreateNavConPreDetGroup();
BOOL CreateNavigationPane();
BOOL CreateContentPane();
// FALSE, without the scroller, when the filmstrip cannot be made (no class).
BOOL CreateFilmstripPane();

// TRUE when all six were made; they stop at the first that fails.
BOOL CreateHiddenChoosers();

// The PreviewStyle the pane group was last built with; the preference may
// already ask for another place (the Preferences window) until it is rebuilt.
LONG BuiltPreviewStyle();

// The content page's page for the list kind and drawer view style.
LONG WantedContentPage();
