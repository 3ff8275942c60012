// The preview and media that are not built yet, as the program links them:
// the sound page, the animation page, the audio tag readers and the
// cover-art download show or read nothing.
#include "app/app_services.h"
#include "app/not_available.h"
#include "preview/preview_services.h"
#include "preview/sound_volume.h"

LONG SoundVolume = 0;
intuition::Object* SoundObject = nullptr;
BOOL SoundPlaying = FALSE;
LONG SoundPercent = 0;
BOOL FoundEnhancerSoundDatatype = FALSE;

void CheckSoundDatatypeVersion() {}

BOOL SoundMute = FALSE, SoundLoop = FALSE;
void PreviewSoundShowTags(struct ContentNode*) {}
void PreviewAnimStop() {}
void PreviewAnimFree() {}
void PreviewSound(struct ContentNode*) {}
void SetPreviewAnim(CONST_STRPTR) {}

void PreviewSoundPlay() {}
void PreviewSoundPauseStop() {}
void SetPreviewSoundVolume(LONG) {}
struct ContentNode* FindFilmstripContentNodeByOffset(LONG) { return nullptr; }
void DownloadCoverArt(CONST_STRPTR, struct ContentNode*) { ShowNotAvailable(); }
BOOL AnimPlaying = FALSE;
LONG PreviewSoundSignal = -1;
LONG SoundElapsedSeconds = 0;
void PreviewAnimRender() {}
void PreviewSoundTime() {}
void PreviewSoundShowTime() {}
void PreviewSoundFree() {}
