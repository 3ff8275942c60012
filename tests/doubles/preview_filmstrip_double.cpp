// Stand-in for the preview's filmstrip list and tag readers.
#include <cstdio>
#include <map>

#include "doubles/doubles.h"
#include "listing/records.h"
#include "preview/filmstrip_list.h"
#include "preview/preview_services.h"

// Replaces the preview pane, the filmstrip and the tag readers with recorded calls, so nothing is
// drawn, played or read from a file. The filmstrip keeps only a count of its pictures; the records
// behind them come from a separate map that a test fills. Most answers are fixed, and only the two
// tool checks follow the failing names.
LONG FilmstripOffset = 0;
ULONG FilmstripTotalNodes = 0;

BOOL ContentNodeToFilmstripList(CONST_STRPTR picturePath, CONST_STRPTR fullPath) {
    doubles::Record("ContentNodeToFilmstripList");
    doubles::LastArguments()["ContentNodeToFilmstripList"] = std::string(picturePath) + "|" + fullPath;
    // Counts each added picture without looking for duplicates, so adding the same path twice
    // gives 2. FreeFilmstripList brings the count back to 0.
    ++FilmstripTotalNodes;
    return TRUE;
}
void FreeFilmstripList() {
    doubles::Record("FreeFilmstripList");
    FilmstripTotalNodes = 0;
}

// With a title set under "GetMP3Tags.title" the file gets it as its title.
BOOL GetMP3Tags(struct ContentNode* r) {
    doubles::Record("GetMP3Tags");
    // The const reference permits only find, which adds no entry; operator[] would create an empty
    // title that later calls took as set. The title lives among the last arguments, so
    // doubles::Reset removes it and a test sets it afterwards.
    const auto& arguments = doubles::LastArguments();
    const auto title = arguments.find("GetMP3Tags.title");
    if (r && title != arguments.end()) {
        // Audio data already on the record is kept and only its title is overwritten; new data is
        // created only when there is none.
        if (!r->cn_Audio) r->cn_Audio = new ContentAudio{};
        // The size limit cuts a title that is too long for the field and still leaves room for the
        // closing zero.
        std::snprintf(r->cn_Audio->cn_Title, sizeof r->cn_Audio->cn_Title, "%s", title->second.c_str());
    }
    return TRUE;
}
BOOL GetFLACTags(struct ContentNode*) { doubles::Record("GetFLACTags"); return TRUE; }
BOOL GetWAVTags(struct ContentNode*) { doubles::Record("GetWAVTags"); return TRUE; }
BOOL GetAIFFTags(struct ContentNode*) { doubles::Record("GetAIFFTags"); return TRUE; }
// Unlike the tag readers above, the two picture readers answer FALSE, so callers follow the path
// for a file without an embedded picture.
BOOL GetTagsID3_APIC(struct ContentNode*) { doubles::Record("GetTagsID3_APIC"); return FALSE; }
BOOL GetTagsFLAC_Picture(struct ContentNode*) { doubles::Record("GetTagsFLAC_Picture"); return FALSE; }
void SetPreviewPaneNone() { doubles::Record("SetPreviewPaneNone"); }

intuition::Object* SoundObject = nullptr;
BOOL SoundPlaying = FALSE;
BOOL CheckForjhead() { return doubles::Succeeds("CheckForjhead"); }
BOOL CheckForjpegtran() { return doubles::Succeeds("CheckForjpegtran"); }
void CheckSoundDatatypeVersion() { doubles::Record("CheckSoundDatatypeVersion"); }
void PreviewAnimStop() { doubles::Record("PreviewAnimStop"); }
void PreviewAnimFree() { doubles::Record("PreviewAnimFree"); }
void PreviewComputer() { doubles::Record("PreviewComputer"); }
namespace {
void RecordPath(const char* name, CONST_STRPTR path) {
    doubles::Record(name);
    // Null is stored as empty text, because assigning a null pointer to a std::string is not
    // allowed.
    doubles::LastArguments()[name] = path ? path : "";
}
}  // namespace
void PreviewDevice(struct DevicesNode*) { doubles::Record("PreviewDevice"); }
void PreviewAssign(struct AssignsNode*) { doubles::Record("PreviewAssign"); }
void PreviewDrawerFile(struct ContentNode*) { doubles::Record("PreviewDrawerFile"); }
BOOL PreviewText(CONST_STRPTR path, BOOL) {
    RecordPath("PreviewText", path);
    return TRUE;
}
void PreviewSound(struct ContentNode*) { doubles::Record("PreviewSound"); }
BOOL SetPreviewImage(CONST_STRPTR path) {
    RecordPath("SetPreviewImage", path);
    return TRUE;
}
void SetPreviewAnim(CONST_STRPTR path) { RecordPath("SetPreviewAnim", path); }
LONG PreviewTextLines() { return 0; }
void SetPreviewPanePause() { doubles::Record("SetPreviewPanePause"); }

void PreviewSoundPlay() { doubles::Record("PreviewSoundPlay"); }
void SetPreviewSoundVolume(LONG volume) {
    doubles::Record("SetPreviewSoundVolume");
    doubles::LastArguments()["SetPreviewSoundVolume"] = std::to_string(volume);
}
void PreviewSoundMuteToggled() { doubles::Record("PreviewSoundMuteToggled"); }
void PreviewSoundLoopToggled() { doubles::Record("PreviewSoundLoopToggled"); }
void PreviewSoundVolumeMoved() { doubles::Record("PreviewSoundVolumeMoved"); }
void PreviewSoundVolumeStep(bool up) {
    doubles::Record("PreviewSoundVolumeStep");
    doubles::LastArguments()["PreviewSoundVolumeStep"] = up ? "up" : "down";
}
BOOL DownloadCoverArt(CONST_STRPTR path, struct ContentNode*) {
    doubles::Record("DownloadCoverArt");
    doubles::LastArguments()["DownloadCoverArt"] = path ? path : "";
    // Always reports that no cover was fetched, whatever the path.
    return FALSE;
}
// The record a picture stands for: a test puts it here by index.
std::map<LONG, struct ContentNode*> FilmstripRecords;
struct ContentNode* FindFilmstripContentNodeByOffset(LONG index) {
    doubles::Record("FindFilmstripContentNodeByOffset");
    // An index without an entry answers null and leaves the map unchanged. The map is separate
    // from the picture count and survives doubles::Reset, so a test clears its own entries.
    auto it = FilmstripRecords.find(index);
    return it == FilmstripRecords.end() ? nullptr : it->second;
}
