// What the preview code offers the listing model: the audio tag readers,
// the cover-picture writers and the preview pane's reset.
#pragma once

#include "platform/exec/types.h"
#include "platform/intuition/boopsi.h"

struct ContentNode;

// Fill the record's audio fields from the file at its path; TRUE.
BOOL GetMP3Tags(struct ContentNode* record);
BOOL GetFLACTags(struct ContentNode* record);
BOOL GetWAVTags(struct ContentNode* record);
BOOL GetAIFFTags(struct ContentNode* record);
// Write the file's cover picture to OV_MP3Pic; TRUE when one was written.
BOOL GetTagsID3_APIC(struct ContentNode* record);
BOOL GetTagsFLAC_Picture(struct ContentNode* record);
extern char OV_MP3Pic[128];  // this copy's cover picture file in T:
// This copy's files in T: of EXIF output, rotated JPEGs, MusicBrainz answers and cover art.
extern char OV_EXIF[128], OV_jpegtran[128], OV_MusicBrainz[128], OV_MusicBrainzPreview[128];

// Stops any running preview and clears the preview pages.
void SetPreviewPaneNone();
// Pauses the preview's sound or animation before a requester or an operation.
void SetPreviewPanePause();
// Frees the sound preview and stops the animation, whatever page is shown.
void PreviewStopAll();
// Pauses a playing sound (or stops it where the datatype cannot pause).
void PreviewSoundPauseStop();

// ---- the window's use of the preview ---------------------------------------
extern BOOL FoundEnhancerSoundDatatype;  // the sound datatype can pause (version 54 or later)
extern LONG SoundPercent;                // play progress of the sound preview, 0 to 100
// Shows the picture or icon in the details pane's thumbnail; TRUE without
// doing anything while the details or thumbnail pane is hidden, FALSE when
// the file does not exist.
BOOL SetThumbnailImage(CONST_STRPTR path);
// Shows the empty picture in the thumbnail (nothing while a pane is hidden).
void SetThumbnailImageBlank();

// ---- probes and teardown at set-up and shutdown ------------------------------
BOOL CheckForjhead();            // "<ProgramDir>/Tools/jhead" exists
BOOL CheckForjpegtran();         // "<ProgramDir>/Tools/jpegtran" exists
void CheckSoundDatatypeVersion();
extern intuition::Object* SoundObject;  // the sound preview's datatype object, or nullptr
extern BOOL SoundPlaying;

// ---- the preview pane and the thumbnail as the window uses them -----------
extern LONG PreviewPage;  // the preview page shown
// The page the pane's page gadget shows (0 without one).
LONG ShownPreviewPage();
extern BOOL SoundMute, SoundLoop;
extern char ThumbnailImageCurrent[1024];  // the path the thumbnail last showed
void ResetThumbnailImage();
extern char EXIFDataPath[1024];
// Runs jhead on the picture into the EXIF list and EXIFRot; FALSE when jhead failed.
BOOL GetEXIFData(CONST_STRPTR path);
void PreviewSoundShowTags(struct ContentNode* record);
// Stop a running animation preview / free its frames.
void PreviewAnimStop();
void PreviewAnimFree();
// ---- what the main loop drives ------------------------------------------------
extern BOOL AnimPlaying;
extern LONG PreviewSoundSignal;        // signal number of the sound's end, -1 without one
extern LONG SoundElapsedSeconds;
extern BOOL ClearPreviewWhenUniconfy;  // the sound was freed while the window was closed
void PreviewAnimRender();              // the animation's next frame
void PreviewSoundTime();               // the play time advanced and shown
void PreviewSoundShowTime();
void PreviewSoundFree();
void ClearPreviewPaneAfterUniconify();
// Shows the computer page (machine, memory, system versions) in the preview pane.
void PreviewComputer();
struct DevicesNode;
struct AssignsNode;
// The device and assign pages of the preview pane.
void PreviewDevice(struct DevicesNode* device);
void PreviewAssign(struct AssignsNode* assign);
// The drawer-or-file page for the entry.
void PreviewDrawerFile(struct ContentNode* record);
// A text file read-only in the text page (monospaced or proportional font):
// FALSE when it does not exist or is empty, else TRUE.
BOOL PreviewText(CONST_STRPTR path, BOOL monospaced);
// The sound page: the tags of the record, and playback.
void PreviewSound(struct ContentNode* record);
// The picture page: FALSE when the file does not exist; TRUE when shown, when
// it could not be read (the empty page) and while the pane is switched off.
BOOL SetPreviewImage(CONST_STRPTR path);
void SetPreviewAnim(CONST_STRPTR path);
// Lines of the text shown in the text page.
LONG PreviewTextLines();

// ---- sound controls and the filmstrip as the window's input uses them --------
void PreviewSoundPlay();  // plays the current entry's sound
// The playing sound's volume, 0 to 64 (0 while muted).
void SetPreviewSoundVolume(LONG volume);
// The sound page's controls: the mute and loop toggles were clicked, the
// volume slider was let go, the wheel turned over the slider one notch.
void PreviewSoundMuteToggled();
void PreviewSoundLoopToggled();
void PreviewSoundVolumeMoved();
void PreviewSoundVolumeStep(bool up);
struct ContentNode;
// The record of ContentList at that index (from 0), or nullptr.
struct ContentNode* FindFilmstripContentNodeByOffset(LONG index);
BOOL DownloadCoverArt(CONST_STRPTR path, struct ContentNode* record);
