// The sound page: one sound file played through the sound datatype with its
// play, pause, loop, mute and volume controls and its clock (declared in
// preview/preview_services.h).
#include <cstring>
#include <string>

#include "app/app_services.h"
#include "listing/content_gadget.h"
#include "listing/records.h"
#include "platform/datatypes/sound.h"
#include "platform/dos/errors.h"
#include "platform/dos/paths.h"
#include "platform/exec/exec.h"
#include "platform/gadgets/allclasses.h"
#include "platform/intuition/gadgetclass.h"
#include "prefs/prefs_record.h"
#include "preview/pane_gadgets.h"
#include "preview/preview_services.h"
#include "preview/sound_clock.h"
#include "preview/sound_volume.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "support/file_facts.h"
#include "support/progress_bar_class.h"
#include "support/requesters.h"
#include "support/timer.h"
#include "window/gadget_ids.h"
#include "window/image_table.h"
#include "window/window_services.h"

// Plays one sound file at a time through a datatype object and keeps the sound page's gadgets in
// step with it. PreviewSound stores a record's path and total time; StartPlaying, reached from
// autoplay or the play button, opens the object and asks for a one-second wait; PreviewSoundTime
// moves the clock on by one second a call; PreviewSoundFree gives the object and its signal back.
// The stored path outlives the object, so a stopped sound can be opened again. Pausing needs the
// extended datatype; with the plain one the sound is stopped instead.
LONG SoundVolume = 0;
intuition::Object* SoundObject = nullptr;
BOOL SoundPlaying = FALSE;
LONG SoundPercent = 0;
BOOL SoundMute = FALSE, SoundLoop = FALSE;
// -1 means that no signal is held; PreviewSoundFree relies on this to give a signal back just
// once.
LONG PreviewSoundSignal = -1;
LONG SoundElapsedSeconds = 0;

namespace {

constexpr LONG MSG_CONTINUE = 32, MSG_STOP = 337, MSG_PLAY = 338, MSG_PAUSE = 1337, MSG_VOLUME = 1087, MSG_MUTE_OFF = 1335,
               MSG_MUTE_ON = 1336;
constexpr LONG kFullVolume = 64;

// A paused sound keeps SoundPlaying TRUE, so the next press of play resumes it instead of opening
// the file anew.
BOOL SoundPause = FALSE;
LONG SoundTotalSeconds = 0;
char SoundPath[1024] = "";
char SoundElapsedTimeBuffer[10] = "";
char SoundTotalTimeBuffer[10] = "";
char SoundHintVolume[25] = "";

intuition::Gadget* GadgetAt(LONG slot) { return reinterpret_cast<intuition::Gadget*>(Objects[slot]); }

template <typename... A>
void SetSlot(LONG slot, A... args) {
    // An empty slot is skipped, so callers need not test for a gadget; args must be tag and value
    // pairs, since TAG_END is added here.
    if (Objects[slot]) intuition::SetGadgetAttrs(GadgetAt(slot), MainWindowWindow(), nullptr, args..., utility::TAG_END);
}

// Both play toggles (page 6 and the never-shown page 7) alike.
void SetPlayToggles(BOOL selected, LONG hint) {
    for (LONG slot : {OID_PRE_SOUND_PLAY, OID_PRE_PLAY_BUTTON})
        SetSlot(slot, intuition::GA_Selected, selected, intuition::GA_HintInfo, Vek_LocaleString(hint));
}
void SetPlayHints(LONG hint) {
    for (LONG slot : {OID_PRE_SOUND_PLAY, OID_PRE_PLAY_BUTTON})
        SetSlot(slot, intuition::GA_HintInfo, Vek_LocaleString(hint));
}

void ShowVolumeHint() {
    const std::string hint = std::string(Vek_LocaleString(MSG_VOLUME)) + ": " + std::to_string(SoundVolume);
    BoundedCopy(SoundHintVolume, hint.c_str(), sizeof SoundHintVolume);
    SetSlot(OID_PRE_SOUND_VOLUME, intuition::GA_HintInfo, SoundHintVolume);
}

// The mute and loop controls are push buttons: their state is their selection.
BOOL ToggleSelected(LONG slot) {
    IPTR selected = 0;
    if (Objects[slot]) intuition::GetAttr(intuition::GA_Selected, Objects[slot], &selected);
    return selected ? TRUE : FALSE;
}

// A new level reaches a playing sound unless it is muted.
void FollowVolume() {
    if (SoundPlaying && !SoundMute) SetPreviewSoundVolume(SoundVolume);
}

void ShowPercent() {
    if (!SoundProgressImage) return;
    intuition::SetAttrs(SoundProgressImage, PROGRESSBAR_Percent, SoundPercent, utility::TAG_END);
    SetSlot(OID_PRE_SOUND_PROGRESS, intuition::GA_Image, SoundProgressImage);
}

bool Trigger(ULONG command) {
    // Without an object this is false and nothing is sent; StartPlaying is the one caller that
    // looks at the result.
    return SoundObject &&
           datatypes::DoDTMethod(SoundObject, nullptr, nullptr, datatypes::DTM_TRIGGER, nullptr, command) != 0;
}

void PreviewSoundResetTime() {
    if (!MainWindow) return;
    SetSlot(OID_PRE_SOUND_TIME, intuition::GA_Text, "");
    SoundPercent = 0;
    ShowPercent();
    SoundTotalTimeBuffer[0] = 0;
    SetSlot(OID_PRE_SOUND_LENGTH, intuition::GA_Text, SoundTotalTimeBuffer);
}

// Opens SoundPath with the end signal and the volume; FALSE when the file
// cannot be played.
bool OpenSoundObject() {
    SoundObject = datatypes::NewDTObject(SoundPath, datatypes::DTA_SourceType, datatypes::DTST_FILE,
                                         datatypes::DTA_GroupID, datatypes::GID_SOUND);
    if (!SoundObject) return false;
    // AllocSignal gives -1 when no signal is free, and the sound then plays without signalling its
    // end. Otherwise the bit number becomes a mask: signal 20 gives 1 << 20, which is 1048576.
    PreviewSoundSignal = exec::AllocSignal(-1);
    if (PreviewSoundSignal >= 0)
        datatypes::SetDTAttrs(SoundObject, nullptr, nullptr, datatypes::SDTA_SignalTask, exec::FindTask(nullptr),
                              datatypes::SDTA_SignalBitMask, ULONG(1) << PreviewSoundSignal);
    datatypes::SetDTAttrs(SoundObject, nullptr, nullptr, datatypes::SDTA_Volume, SoundMute ? 0 : SoundVolume);
    return true;
}

// 0, or the datatype's reason why the file opened but could not play (no
// sound output); a file the datatype cannot open leaves the page as it is,
// without a word.
LONG StartPlaying() {
    if (!OpenSoundObject()) return 0;
    ShowVolumeHint();
    SetSlot(OID_PRE_SOUND_VOLUME, gadgets::SLIDER_Level, SoundVolume);
    // A file that opens may still find no sound output: the page must not
    // then show a sound playing, with a clock that never ends.
    if (!Trigger(datatypes::STM_PLAY)) {
        // Read before PreviewSoundFree, whose calls into the system could replace the error.
        const LONG reason = dos::IoErr();
        PreviewSoundFree();
        return reason;
    }
    SetPlayToggles(TRUE, FoundEnhancerSoundDatatype ? MSG_PAUSE : MSG_STOP);
    PreviewSoundShowTime();
    SoundPlaying = TRUE;
    SoundElapsedSeconds = 0;
    SoundPercent = 0;
    Vek_WaitTime({{WT_Asynch, TRUE}, {WT_Seconds, 1}});
    return 0;
}

// The file and the datatype's reason under it.
void SayWhyNotPlaying(LONG reason) {
    Vek_IOError(MainWindow, MainWindowWindow(), RequesterTitle, gadgets::REQIMAGE_ERROR, 0, reason, "%s",
                Vek_LocaleString(MSG_CONTINUE), dos::FilePart(SoundPath));
}

}  // namespace

void PreviewSound(struct ContentNode* record) {
    SetPreviewPaneNone();
    if (ShownPreviewPage() != PREVIEWPAGE_SOUND || PreviewPage != PREVIEWPAGE_SOUND) ShowPreviewPage(PREVIEWPAGE_SOUND);
    if (!record || !Vek_FileExists(ContentPath(record))) {
        ShowPreviewPage(PREVIEWPAGE_NONE);
        return;
    }
    ShowVolumeHint();
    SetPlayToggles(FALSE, MSG_PLAY);
    // Frees the previous sound before its path and total are overwritten. This also redraws the
    // clock with the old total, so PreviewSoundShowTime has to run again below once the new total
    // is copied.
    PreviewSoundFree();
    BoundedCopy(SoundPath, ContentPath(record), sizeof SoundPath);
    BoundedCopy(SoundTotalTimeBuffer, AudioOf(record).cn_DurationText, sizeof SoundTotalTimeBuffer);
    PreviewSoundShowTime();
    SoundElapsedSeconds = 0;
    // Read from the buffer, so from at most nine bytes of the record's text: "3:07" gives 3 * 60 +
    // 7 = 187.
    SoundTotalSeconds = SoundSecondsOfDuration(SoundTotalTimeBuffer);
    SoundPercent = 0;
    // Not asked for by a click: a machine without sound output stays quiet.
    if (Prefs && Prefs->AutoplaySoundFiles) StartPlaying();
    EnableMetadataMenuItem(TRUE);
}

// Three cases: when no sound is playing, one is started and a failure reported; with the plain
// datatype a playing sound is stopped; with the extended one each press switches between pause and
// resume.
void PreviewSoundPlay() {
    if (!SoundPlaying) {
        if (const LONG reason = StartPlaying()) SayWhyNotPlaying(reason);
        return;
    }
    if (!FoundEnhancerSoundDatatype) {
        PreviewSoundFree();
        return;
    }
    SoundPause = SoundPause ? FALSE : TRUE;
    Trigger(SoundPause ? datatypes::STM_PAUSE : datatypes::STM_RESUME);
    SetPlayHints(SoundPause ? MSG_PLAY : MSG_PAUSE);
}

void PreviewSoundPauseStop() {
    if (FoundEnhancerSoundDatatype) {
        // A sound already paused is left alone. The object is kept, and SoundPlaying with it, so
        // that PreviewSoundPlay can resume.
        if (SoundObject && !SoundPause) {
            Trigger(datatypes::STM_PAUSE);
            SoundPause = TRUE;
        }
    } else {
        if (SoundObject) PreviewSoundFree();
        SoundPlaying = FALSE;
        PreviewSoundResetTime();
    }
    SetPlayToggles(FALSE, MSG_PLAY);
}

// Can be called with nothing open, as both releases are guarded and reset their variable. The
// flags are cleared in every case, but the gadgets only while the window is open; otherwise
// ClearPreviewWhenUniconfy notes that they were not.
void PreviewSoundFree() {
    if (PreviewSoundSignal >= 0) {
        exec::FreeSignal(BYTE(PreviewSoundSignal));
        PreviewSoundSignal = -1;
    }
    if (SoundObject) {
        Trigger(datatypes::STM_STOP);
        datatypes::DisposeDTObject(SoundObject);
        SoundObject = nullptr;
    }
    SoundPause = FALSE;
    SoundPlaying = FALSE;
    if (MainWindow) {
        PreviewSoundShowTime();
        SetPlayToggles(FALSE, MSG_PLAY);
        ClearPreviewWhenUniconfy = FALSE;
    } else {
        ClearPreviewWhenUniconfy = TRUE;
    }
}

void PreviewSoundTime() {
    // Paused seconds do not count, but seconds without a window do, so the clock is right when the
    // window returns.
    if (SoundPause) return;
    ++SoundElapsedSeconds;
    if (!MainWindow) return;
    // With a total of 187, second 47 gives 47 * 100 / 187 = 25 percent and the text "0:47".
    SoundPercent = SoundPercentOf(SoundElapsedSeconds, SoundTotalSeconds);
    BoundedCopy(SoundElapsedTimeBuffer, SoundElapsedText(SoundElapsedSeconds).c_str(), sizeof SoundElapsedTimeBuffer);
    SetSlot(OID_PRE_SOUND_TIME, intuition::GA_Text, SoundElapsedTimeBuffer);
    ShowPercent();
}

void PreviewSoundShowTime() {
    if (!MainWindow) return;
    SetSlot(OID_PRE_SOUND_TIME, intuition::GA_Text, "0:00");
    SoundPercent = 0;
    ShowPercent();
    SetSlot(OID_PRE_SOUND_LENGTH, intuition::GA_Text, SoundTotalTimeBuffer);
}

void PreviewSoundMuteToggled() {
    SoundMute = ToggleSelected(OID_PRE_SOUND_MUTE);
    SetSlot(OID_PRE_SOUND_MUTE, intuition::GA_HintInfo, Vek_LocaleString(SoundMute ? MSG_MUTE_ON : MSG_MUTE_OFF));
    // Unmuting applies SoundVolume as it is now, including changes made while muted, which
    // FollowVolume held back.
    if (SoundPlaying) SetPreviewSoundVolume(SoundMute ? 0 : SoundVolume);
}

void PreviewSoundLoopToggled() { SoundLoop = ToggleSelected(OID_PRE_SOUND_LOOP); }

void PreviewSoundVolumeMoved() {
    // Preset to the present level, so that without a slider the volume stays as it is.
    IPTR level = IPTR(SoundVolume);
    if (Objects[OID_PRE_SOUND_VOLUME]) intuition::GetAttr(gadgets::SLIDER_Level, Objects[OID_PRE_SOUND_VOLUME], &level);
    SoundVolume = LONG(level);
    ShowVolumeHint();
    FollowVolume();
}

void PreviewSoundVolumeStep(bool up) {
    // At 64 an upward step fails this test, and the !up below keeps it from ending in the
    // decrement.
    if (up && SoundVolume < kFullVolume) ++SoundVolume;
    else if (!up && SoundVolume > 0) --SoundVolume;
    ShowVolumeHint();
    SetSlot(OID_PRE_SOUND_VOLUME, gadgets::SLIDER_Level, SoundVolume);
    FollowVolume();
}

// Changes the object only, not SoundVolume; muting can thus pass 0 without losing the chosen
// level.
void SetPreviewSoundVolume(LONG volume) {
    if (SoundObject) datatypes::SetDTAttrs(SoundObject, nullptr, nullptr, datatypes::SDTA_Volume, volume);
}
