// The preview and media as the program links them until they are built: a
// preview, a thumbnail or the audio tags of a selection do nothing. The two
// tools the set-up requires are looked for as the preview does.
#include <cstdio>

#include "app/app_services.h"
#include "app/not_available.h"
#include "preview/preview_services.h"
#include "preview/sound_volume.h"
#include "support/file_facts.h"

LONG SoundVolume = 0;
intuition::Object* SoundObject = nullptr;
BOOL SoundPlaying = FALSE;
LONG SoundPercent = 0;
BOOL FoundEnhancerSoundDatatype = FALSE;

BOOL GetMP3Tags(struct ContentNode*) { return TRUE; }
BOOL GetFLACTags(struct ContentNode*) { return TRUE; }
BOOL GetWAVTags(struct ContentNode*) { return TRUE; }
BOOL GetAIFFTags(struct ContentNode*) { return TRUE; }
BOOL GetTagsID3_APIC(struct ContentNode*) { return FALSE; }
BOOL GetTagsFLAC_Picture(struct ContentNode*) { return FALSE; }
void SetPreviewPaneNone() {}
void SetPreviewPanePause() {}
void CheckSoundDatatypeVersion() {}
BOOL SetThumbnailImage(CONST_STRPTR) { return TRUE; }
void SetThumbnailImageBlank() {}

namespace {
BOOL ToolExists(const char* name) {
    char path[1100];
    std::snprintf(path, sizeof path, "%s/Tools/%s", ProgramDir, name);
    return Vek_FileExists(path);
}
}  // namespace

BOOL CheckForjhead() { return ToolExists("jhead"); }
BOOL CheckForjpegtran() { return ToolExists("jpegtran"); }

LONG PreviewPage = 0;
BOOL SoundMute = FALSE, SoundLoop = FALSE;
char ThumbnailImageCurrent[1024] = "";
char EXIFDataPath[1024] = "";
void ResetThumbnailImage() {}
void PreviewSoundShowTags(struct ContentNode*) {}
void GetEXIFData(CONST_STRPTR) {}
void PreviewAnimStop() {}
void PreviewAnimFree() {}
void PreviewComputer() {}
void PreviewDevice(struct DevicesNode*) {}
void PreviewAssign(struct AssignsNode*) {}
void PreviewDrawerFile(struct ContentNode*) {}
void PreviewText(CONST_STRPTR, BOOL) {}
void PreviewSound(struct ContentNode*) {}
void SetPreviewImage(CONST_STRPTR) {}
void SetPreviewAnim(CONST_STRPTR) {}
LONG PreviewTextLines() { return 0; }

void PreviewSoundPlay() {}
void SetPreviewSoundVolume(LONG) {}
struct ContentNode* FindFilmstripContentNodeByOffset(LONG) { return nullptr; }
void DownloadCoverArt(CONST_STRPTR, struct ContentNode*) { ShowNotAvailable(); }
BOOL AnimPlaying = FALSE;
LONG PreviewSoundSignal = -1;
LONG SoundElapsedSeconds = 0;
BOOL ClearPreviewWhenUniconfy = FALSE;
void PreviewAnimRender() {}
void PreviewSoundTime() {}
void PreviewSoundShowTime() {}
void PreviewSoundFree() {}
void ClearPreviewPaneAfterUniconify() {}
