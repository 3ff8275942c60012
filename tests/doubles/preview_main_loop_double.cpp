// Stand-in for the preview's animation and sound as the main loop drives them.
#include "doubles/doubles.h"
#include "preview/preview_services.h"

BOOL AnimPlaying = FALSE;
LONG PreviewSoundSignal = -1;
LONG SoundElapsedSeconds = 0;
BOOL ClearPreviewWhenUniconfy = FALSE;
void PreviewAnimRender() { doubles::Record("PreviewAnimRender"); }
void PreviewSoundTime() { doubles::Record("PreviewSoundTime"); }
void PreviewSoundShowTime() { doubles::Record("PreviewSoundShowTime"); }
void PreviewSoundFree() { doubles::Record("PreviewSoundFree"); }
void ClearPreviewPaneAfterUniconify() { doubles::Record("ClearPreviewPaneAfterUniconify"); }
