// The sound and animation pages in an open main window: a sound plays through
// SDL's dummy output, pauses and resumes with the play toggle, is stopped by
// the toggle where the datatype cannot pause, and ends with its signal; an
// animated GIF plays frame after frame and stops when another entry is shown.
#include <QAbstractButton>
#include <QApplication>
#include <QSlider>
#include <QWheelEvent>
#include <gif_lib.h>
#include <regex>
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/main_loop.h"
#include "doubles/doubles.h"
#include "fileops/progress_window.h"
#include "listing/column_info_record.h"
#include "listing/current_records.h"
#include "listing/global_lists.h"
#include "listing/records.h"
#include "platform/datatypes/sound.h"
#include "platform/exec/exec.h"
#include "platform/intuition/scripted.h"
#include "platform/intuition/view.h"
#include "prefs/prefs_record.h"
#include "preview/anim_frames.h"
#include "preview/pane_gadgets.h"
#include "preview/preview_services.h"
#include "preview/sound_volume.h"
#include "platform/gadgets/allclasses.h"
#include "support/bounded_copy.h"
#include "support/timer.h"
#include "tests/preview/audio_fixtures.h"
#include "tests/preview/info_rows.h"
#include "tests/preview/shown_gauge.h"
#include "window/gadget_ids.h"
#include "window/layout/window_fixture.h"
#include "window/panes.h"
#include "window/window_services.h"

// SDL's own answer whether its sound output was started in this process.
extern "C" unsigned int SDL_WasInit(unsigned int flags);

namespace {

using audio_fixtures::Wav;

void WriteGif(const std::string& path, int frames) {
    const GifColorType colours[2] = {{255, 0, 0}, {0, 0, 255}};
    int error = 0;
    GifFileType* gif = EGifOpenFileName(path.c_str(), false, &error);
    ASSERT_NE(gif, nullptr);
    ColorMapObject* map = GifMakeMapObject(2, colours);
    EGifSetGifVersion(gif, true);
    EGifPutScreenDesc(gif, 6, 4, 1, 0, map);
    for (int f = 0; f < frames; ++f) {
        EGifPutImageDesc(gif, 0, 0, 6, 4, false, nullptr);
        std::vector<GifPixelType> row(6, GifPixelType(f & 1));
        for (int y = 0; y < 4; ++y) EGifPutLine(gif, row.data(), 6);
    }
    GifFreeMapObject(map);
    EGifCloseFile(gif, &error);
}

std::string LabelText(LONG slot) {
    IPTR text = 0;
    if (Objects[slot]) intuition::GetAttr(intuition::GA_Text, Objects[slot], &text);
    return text ? reinterpret_cast<const char*>(text) : "";
}

// The Qt widget of a gadget shown in the window, or of its child of type W.
template <typename W>
W* WidgetOf(LONG slot) {
    intuition::GadgetView* view = Objects[slot] ? intuition::ObjectView(Objects[slot]) : nullptr;
    if (!view) return nullptr;
    if (auto* w = qobject_cast<W*>(view->widget())) return w;
    return view->widget()->findChild<W*>();
}

// The colour most of the shown animation frame has: red, blue or neither.
std::string FrameColour() {
    WindowMachine::Settle();
    auto* picture = WidgetOf<QWidget>(OID_PRE_ANIM_PIC);
    if (!picture) return "no picture";
    const QImage shot = picture->grab().toImage();
    int red = 0, blue = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            red += c == QColor(255, 0, 0);
            blue += c == QColor(0, 0, 255);
        }
    return red > blue && red > 0 ? "red" : blue > red ? "blue" : "neither";
}

// A click on a gadget as the user makes it.
void Click(LONG slot) {
    auto* button = WidgetOf<QAbstractButton>(slot);
    ASSERT_NE(button, nullptr) << slot;
    button->click();
}

IPTR Attribute(LONG slot, ULONG attribute) {
    IPTR value = 0;
    intuition::GetAttr(attribute, Objects[slot], &value);
    return value;
}

std::string Hint(LONG slot) {
    const auto text = reinterpret_cast<const char*>(Attribute(slot, intuition::GA_HintInfo));
    return text ? text : "";
}

// The volume slider's tooltip as the user reads it.
std::string VolumeHint() {
    auto* slider = WidgetOf<QSlider>(OID_PRE_SOUND_VOLUME);
    return slider ? slider->toolTip().toStdString() : "";
}

IPTR PlayingVolume() {
    IPTR volume = 99;
    datatypes::GetDTAttrs(SoundObject, datatypes::SDTA_Volume, &volume);
    return volume;
}

class MediaPaneTest : public WindowMachineTest {
protected:
    void SetUp() override {
        WindowMachineTest::SetUp();
        Prefs->PreviewPane = TRUE;
        Prefs->AutoplaySoundFiles = TRUE;
        Prefs->ShowMP3Data = TRUE;
        Prefs->ShowImageDetails = TRUE;
        ASSERT_TRUE(machine.Open());
        record_ = {};
        ContentNode = &record_;
        LBLocation = LBL_CONTENT;
        std::ofstream(machine.Host("Fix/tone.wav"), std::ios::binary) << Wav(1600);
        std::ofstream(machine.Host("Fix/noise.wav"), std::ios::binary) << "RIFF but nothing more";
        SoundVolume = 64;
    }
    void TearDown() override {
        SetPreviewPaneNone();
        PreviewAnimFree();
        FoundEnhancerSoundDatatype = FALSE;
        SoundMute = SoundLoop = FALSE;
        ContentNode = nullptr;
        machine.Close();
        WindowMachineTest::TearDown();
    }
    void Select(const char* path, const char* duration) {
        SetContentPath(&record_, path);
        BoundedCopy(AudioToWrite(&record_).cn_DurationText, duration, sizeof(ContentAudio::cn_DurationText));
        BoundedCopy(record_.cn_TypeText, "WAV", sizeof record_.cn_TypeText);
    }
    // Polls for the sound's end signal with a generous deadline.
    static bool SoundEnds() {
        const ULONG bit = ULONG(1) << PreviewSoundSignal;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < deadline) {
            if (exec::SetSignal(0, bit) & bit) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
    struct ContentNode record_{};
};

TEST_F(MediaPaneTest, ASoundPlaysPausesResumesAndEnds) {
    FoundEnhancerSoundDatatype = TRUE;
    Select("data:Fix/tone.wav", "0:02");
    PreviewSound(&record_);
    EXPECT_EQ(ShownPreviewPage(), PREVIEWPAGE_SOUND);
    ASSERT_TRUE(SoundPlaying);
    ASSERT_NE(SoundObject, nullptr);
    ASSERT_GE(PreviewSoundSignal, 0);
    EXPECT_EQ(LabelText(OID_PRE_SOUND_LENGTH), "0:02");
    EXPECT_EQ(LabelText(OID_PRE_SOUND_TIME), "0:00");

    PreviewSoundPlay();  // pause
    PreviewSoundTime();
    EXPECT_EQ(SoundElapsedSeconds, 0);  // the clock stands while paused
    PreviewSoundPlay();  // resume
    PreviewSoundTime();
    EXPECT_EQ(SoundElapsedSeconds, 1);
    EXPECT_EQ(SoundPercent, 50);
    EXPECT_EQ(LabelText(OID_PRE_SOUND_TIME), "0:01");

    ASSERT_TRUE(SoundEnds());
    PreviewSoundFree();  // as the main loop does at the end without loop
    EXPECT_FALSE(SoundPlaying);
    EXPECT_EQ(SoundObject, nullptr);
    EXPECT_EQ(PreviewSoundSignal, -1);
    EXPECT_EQ(LabelText(OID_PRE_SOUND_TIME), "0:00");
}

// The bar under the clock fills with the share of the sound played and is
// empty again once the sound stops.
TEST_F(MediaPaneTest, TheProgressBarFillsAsTheSoundPlays) {
    Select("data:Fix/tone.wav", "0:02");
    PreviewSound(&record_);
    ASSERT_TRUE(SoundPlaying);
    const QImage empty = PictureOfLabel(OID_PRE_SOUND_PROGRESS);
    ASSERT_FALSE(empty.isNull());

    PreviewSoundTime();
    const QImage half = PictureOfLabel(OID_PRE_SOUND_PROGRESS);
    ASSERT_EQ(half.size(), empty.size());
    const int halfColumns = DifferingColumns(empty, half);
    EXPECT_GT(halfColumns, empty.width() / 3);
    EXPECT_LT(halfColumns, empty.width() * 2 / 3);

    PreviewSoundTime();
    EXPECT_GT(DifferingColumns(empty, PictureOfLabel(OID_PRE_SOUND_PROGRESS)), empty.width() * 3 / 4);

    PreviewSoundPauseStop();  // this datatype cannot pause: the sound stops
    EXPECT_FALSE(SoundPlaying);
    EXPECT_EQ(PictureOfLabel(OID_PRE_SOUND_PROGRESS), empty);
}

// The play toggle is down while a sound plays and its hint names what a
// click does next; the volume slider's hint tells the level.
TEST_F(MediaPaneTest, ThePlayToggleAndTheVolumeSayWhatAClickDoes) {
    struct Shown {
        bool down;
        std::string hint;
        bool operator==(const Shown&) const = default;
    };
    auto toggle = [] { return Shown{Attribute(OID_PRE_SOUND_PLAY, intuition::GA_Selected) != 0, Hint(OID_PRE_SOUND_PLAY)}; };
    FoundEnhancerSoundDatatype = TRUE;
    Select("data:Fix/tone.wav", "0:02");
    SoundVolume = 30;
    PreviewSound(&record_);
    ASSERT_TRUE(SoundPlaying);
    EXPECT_EQ(toggle(), (Shown{true, "Pause"}));
    EXPECT_EQ(VolumeHint(), "Volume: 30");
    PreviewSoundPlay();
    EXPECT_EQ(Hint(OID_PRE_SOUND_PLAY), "Play");
    PreviewSoundPlay();
    EXPECT_EQ(Hint(OID_PRE_SOUND_PLAY), "Pause");
    PreviewSoundVolumeStep(false);
    EXPECT_EQ(VolumeHint(), "Volume: 29");
    PreviewSoundPauseStop();  // another window's requester
    EXPECT_EQ(toggle(), (Shown{false, "Play"}));
    EXPECT_TRUE(SoundPlaying) << "paused, not stopped";

    FoundEnhancerSoundDatatype = FALSE;
    PreviewSound(&record_);
    ASSERT_TRUE(SoundPlaying);
    EXPECT_EQ(toggle(), (Shown{true, "Stop"}));
    PreviewSoundPlay();
    EXPECT_EQ(toggle(), (Shown{false, "Play"}));

    // The volume stays within its bounds, the hint with it.
    SoundVolume = 64;
    PreviewSoundVolumeStep(true);
    EXPECT_EQ(SoundVolume, 64);
    SoundVolume = 0;
    PreviewSoundVolumeStep(false);
    EXPECT_EQ(SoundVolume, 0);
    EXPECT_EQ(VolumeHint(), "Volume: 0");
}

// The tag list beside the sound shows a row for each audio column the
// Details view shows, in the columns' order, and follows the entry shown.
TEST_F(MediaPaneTest, TheTagListShowsTheAudioColumnsOfTheDetailsView) {
    ASSERT_TRUE(MP3DataPaneOpen);
    ASSERT_NE(ShowDetailsColumnsList, nullptr);
    std::vector<std::pair<ColumnInfoNode*, ULONG>> kept;
    for (exec::MinNode* n = ShowDetailsColumnsList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ) {
        auto* column = reinterpret_cast<ColumnInfoNode*>(n);
        kept.emplace_back(column, column->ci_Shown);
        // Name and size are no audio columns; title, album and codec are, the artist hidden.
        column->ci_Shown = column->ci_ID == 1 || column->ci_ID == 8 || column->ci_ID == 12 || column->ci_ID == 23;
    }
    Select("data:Fix/tone.wav", "0:02");
    BoundedCopy(AudioToWrite(&record_).cn_Title, "Morning", sizeof(ContentAudio::cn_Title));
    BoundedCopy(AudioToWrite(&record_).cn_Artist, "Nobody", sizeof(ContentAudio::cn_Artist));
    BoundedCopy(AudioToWrite(&record_).cn_Codec, "PCM", sizeof(ContentAudio::cn_Codec));
    PreviewSoundShowTags(&record_);
    const std::vector<std::string> shown = {"Title=Morning", "Album=", "Codec=PCM"};
    EXPECT_EQ(InfoRowTexts(PreviewSoundTagsList), shown);
    EXPECT_EQ(Attribute(OID_PRE_SOUND_MP3LIST, gadgets::LISTBROWSER_Labels), IPTR(PreviewSoundTagsList));

    BoundedCopy(AudioToWrite(&record_).cn_Title, "Evening", sizeof(ContentAudio::cn_Title));
    PreviewSoundShowTags(&record_);
    EXPECT_EQ(InfoRowTexts(PreviewSoundTagsList), (std::vector<std::string>{"Title=Evening", "Album=", "Codec=PCM"}));
    PreviewSoundShowTags(nullptr);
    EXPECT_TRUE(InfoRowTexts(PreviewSoundTagsList).empty());
    for (const auto& [column, was] : kept) column->ci_Shown = was;
}

// The mute toggle silences a playing sound and gives the volume back; the
// slider moved meanwhile keeps it silent; the loop toggle's state is kept for
// the sound's end.
TEST_F(MediaPaneTest, MuteSilencesAndLoopIsKeptForTheEnd) {
    SoundVolume = 40;
    Select("data:Fix/tone.wav", "0:02");
    PreviewSound(&record_);
    ASSERT_TRUE(SoundPlaying);
    EXPECT_EQ(PlayingVolume(), 40u);

    Click(OID_PRE_SOUND_MUTE);
    PreviewSoundMuteToggled();
    EXPECT_TRUE(SoundMute);
    EXPECT_EQ(PlayingVolume(), 0u);
    EXPECT_STREQ(reinterpret_cast<const char*>(Attribute(OID_PRE_SOUND_MUTE, intuition::GA_HintInfo)), "Mute on");

    intuition::SetAttrs(Objects[OID_PRE_SOUND_VOLUME], gadgets::SLIDER_Level, 20, utility::TAG_END);
    PreviewSoundVolumeMoved();
    EXPECT_EQ(SoundVolume, 20);
    EXPECT_EQ(PlayingVolume(), 0u) << "still muted";

    Click(OID_PRE_SOUND_MUTE);
    PreviewSoundMuteToggled();
    EXPECT_FALSE(SoundMute);
    EXPECT_EQ(PlayingVolume(), 20u);
    EXPECT_EQ(Hint(OID_PRE_SOUND_MUTE), "Mute off");

    Click(OID_PRE_SOUND_LOOP);
    PreviewSoundLoopToggled();
    EXPECT_TRUE(SoundLoop);
    Click(OID_PRE_SOUND_LOOP);
    PreviewSoundLoopToggled();
    EXPECT_FALSE(SoundLoop);

    // Another entry shown: the loop toggle is off, and so is the loop.
    Click(OID_PRE_SOUND_LOOP);
    PreviewSoundLoopToggled();
    SetPreviewPaneNone();
    EXPECT_EQ(Attribute(OID_PRE_SOUND_LOOP, intuition::GA_Selected), 0u);
    EXPECT_FALSE(SoundLoop);
}

// One notch of the wheel over the slider moves the volume one step, and so
// does the window's wheel handling where the slider does not take it.
TEST_F(MediaPaneTest, AWheelNotchMovesTheVolumeOneStep) {
    SoundVolume = 40;
    Select("data:Fix/tone.wav", "0:02");
    PreviewSound(&record_);
    ASSERT_TRUE(SoundPlaying);
    auto* slider = WidgetOf<QSlider>(OID_PRE_SOUND_VOLUME);
    ASSERT_NE(slider, nullptr);
    for (const int notch : {120, -120, -120}) {
        const QPointF inside(slider->width() / 2.0, slider->height() / 2.0);
        QWheelEvent wheel(inside, slider->mapToGlobal(inside), QPoint(), QPoint(0, notch), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(slider, &wheel);
        PreviewSoundVolumeMoved();  // the slider's gadget-up
    }
    EXPECT_EQ(Attribute(OID_PRE_SOUND_VOLUME, gadgets::SLIDER_Level), 39u);
    EXPECT_EQ(SoundVolume, 39);
    EXPECT_EQ(PlayingVolume(), 39u);

    PreviewSoundVolumeStep(true);
    EXPECT_EQ(SoundVolume, 40);
    EXPECT_EQ(Attribute(OID_PRE_SOUND_VOLUME, gadgets::SLIDER_Level), 40u);
    EXPECT_EQ(PlayingVolume(), 40u);
}

TEST_F(MediaPaneTest, WithoutPauseTheToggleAndARequesterStop) {
    Select("data:Fix/tone.wav", "0:01");
    PreviewSound(&record_);
    ASSERT_TRUE(SoundPlaying);
    PreviewSoundPlay();
    EXPECT_FALSE(SoundPlaying);
    EXPECT_EQ(SoundObject, nullptr);

    PreviewSoundPlay();
    ASSERT_TRUE(SoundPlaying);
    SetPreviewPanePause();
    EXPECT_FALSE(SoundPlaying);
    EXPECT_EQ(LabelText(OID_PRE_SOUND_LENGTH), "");
    EXPECT_EQ(ShownPreviewPage(), PREVIEWPAGE_SOUND);
}

// Iconified, the window is closed: neither reset touches the pane, and the
// sound that was playing goes on.
TEST_F(MediaPaneTest, WhileIconifiedNeitherResetStopsTheSound) {
    Select("data:Fix/tone.wav", "0:01");
    PreviewSound(&record_);
    ASSERT_TRUE(SoundPlaying);
    WindowClosed = TRUE;
    SetPreviewPanePause();
    const bool playingAfterPause = SoundPlaying;
    SetPreviewPaneNone();
    const bool playingAfterNone = SoundPlaying;
    const LONG page = ShownPreviewPage();
    WindowClosed = FALSE;
    EXPECT_TRUE(playingAfterPause);
    EXPECT_TRUE(playingAfterNone);
    EXPECT_EQ(page, PREVIEWPAGE_SOUND);
}

TEST_F(MediaPaneTest, SoundsThatCannotPlayLeaveNothingPlaying) {
    Select("data:Fix/noise.wav", "");
    PreviewSound(&record_);
    EXPECT_EQ(ShownPreviewPage(), PREVIEWPAGE_SOUND);
    EXPECT_FALSE(SoundPlaying);
    EXPECT_EQ(SoundObject, nullptr);
    EXPECT_EQ(PreviewSoundSignal, -1);

    Select("data:Fix/missing.wav", "");
    PreviewSound(&record_);
    EXPECT_EQ(ShownPreviewPage(), PREVIEWPAGE_NONE);
    EXPECT_FALSE(SoundPlaying);
}

// A machine without sound output: the file opens, but nothing can play it.
TEST_F(MediaPaneTest, WithoutASoundOutputNothingClaimsToPlay) {
    constexpr unsigned kSdlAudio = 0x10;
    if (SDL_WasInit(kSdlAudio)) GTEST_SKIP() << "the sound output was started earlier in this process";
    ::setenv("SDL_AUDIODRIVER", "no-such-output", 1);
    FoundEnhancerSoundDatatype = TRUE;
    Select("data:Fix/tone.wav", "0:02");
    PreviewSound(&record_);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_EQ(ShownPreviewPage(), PREVIEWPAGE_SOUND);
    EXPECT_FALSE(SoundPlaying);
    EXPECT_EQ(SoundObject, nullptr);
    EXPECT_EQ(PreviewSoundSignal, -1);
    EXPECT_EQ(LabelText(OID_PRE_SOUND_TIME), "0:00");
    EXPECT_EQ(LabelText(OID_PRE_SOUND_LENGTH), "0:02");
    IPTR selected = 1;
    intuition::GetAttr(intuition::GA_Selected, Objects[OID_PRE_SOUND_PLAY], &selected);
    EXPECT_EQ(selected, 0u) << "the play toggle offers Play again";
    EXPECT_TRUE(intuition::RecordedRequests().empty()) << "selecting a sound plays it without a word";

    // Play clicked: the requester names the file and why it cannot play.
    intuition::QueueScriptedNumber(0);
    PreviewSoundPlay();
    EXPECT_FALSE(SoundPlaying);
    const auto requests = intuition::RecordedRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].body, "tone.wav\n\nno audio output is available");
    EXPECT_EQ(requests[0].buttons, std::vector<std::string>{"Continue"});
}

TEST_F(MediaPaneTest, AnAnimationPlaysAndStopsWhenAnotherEntryIsShown) {
    WriteGif(machine.Host("Fix/blink.gif"), 3);
    BoundedCopy(record_.cn_TypeText, "GIF", sizeof record_.cn_TypeText);
    BoundedCopy(record_.cn_Dimensions, "6x4", sizeof record_.cn_Dimensions);
    BoundedCopy(record_.cn_SizeText, "1 KB", sizeof record_.cn_SizeText);
    const bool ownTimer = !Vek_TimerIO;
    if (ownTimer) {
        ASSERT_TRUE(Vek_CreateTimeRequest());
    }
    Vek_AbortTimeRequest();
    SetPreviewAnim("data:Fix/blink.gif");
    const bool timed = Vek_TimerRunning;
    Vek_AbortTimeRequest();
    if (ownTimer) Vek_DeleteTimeRequest();
    EXPECT_EQ(ShownPreviewPage(), PREVIEWPAGE_ANIMATION);
    ASSERT_TRUE(AnimPlaying);
    EXPECT_TRUE(timed) << "the next frame is timed";
    EXPECT_EQ(AnimFrames, 3u);
    EXPECT_EQ(WhichPicture, 1u);  // the first frame is shown at once
    EXPECT_EQ(FrameColour(), "red");
    PreviewAnimRender();
    EXPECT_EQ(FrameColour(), "blue");
    PreviewAnimRender();
    EXPECT_EQ(FrameColour(), "red");
    EXPECT_EQ(WhichPicture, 0u);  // and the loop wraps
    EXPECT_TRUE(std::regex_match(LabelText(OID_PRE_ANIM_LABEL),
                                 std::regex(R"( GIF \| 6x4 \| [^|]+ \| 3 Frames \| 1 KB \| [1-9][0-9]*% \| [1-9][0-9]*x[1-9][0-9]*)")))
        << LabelText(OID_PRE_ANIM_LABEL);

    SetPreviewPaneNone();
    EXPECT_FALSE(AnimPlaying);
    EXPECT_EQ(AnimFrames, 3u);  // kept until the next load
    PreviewAnimFree();
    EXPECT_EQ(AnimFrames, 0u);

    std::ofstream(machine.Host("Fix/bad.gif"), std::ios::binary) << "GIF89a broken";
    SetPreviewAnim("data:Fix/bad.gif");
    EXPECT_EQ(ShownPreviewPage(), PREVIEWPAGE_NONE);
    EXPECT_FALSE(AnimPlaying);
}

TEST_F(MediaPaneTest, TheLoadingProgressCountsFramesAndItsCancelFreesThem) {
    WriteGif(machine.Host("Fix/blink.gif"), 3);
    BoundedCopy(record_.cn_TypeText, "GIF", sizeof record_.cn_TypeText);
    Prefs->ShowAnimLoadingProgress = TRUE;
    doubles::Reset();
    SetPreviewAnim("data:Fix/blink.gif");
    ASSERT_TRUE(AnimPlaying);
    EXPECT_EQ(AnimFrames, 3u);
    EXPECT_EQ(doubles::CallCount("ProgressWindowReq"), 1);
    EXPECT_EQ(doubles::LastArguments()["ProgressWindowReq"], "||Number of frames: 3|Loading animated GIF...");
    EXPECT_EQ(doubles::CallCount("ProgressWindowLevel"), 3);
    EXPECT_EQ(doubles::LastArguments()["ProgressWindowLevel"], "1|100");
    EXPECT_EQ(doubles::CallCount("ProgressWindowClose"), 1);
    EXPECT_EQ(ProgTotal, 3);

    doubles::Reset();
    doubles::Failing().insert("ProgressWindowLevel");  // Cancel as the first frame is counted
    SetPreviewAnim("data:Fix/blink.gif");
    doubles::Failing().clear();
    EXPECT_EQ(ShownPreviewPage(), PREVIEWPAGE_NONE);
    EXPECT_FALSE(AnimPlaying);
    EXPECT_EQ(AnimFrames, 0u) << "the frames loaded before Cancel are freed";
    EXPECT_EQ(doubles::LastArguments()["ProgressWindowLevel"], "1|33");
    EXPECT_EQ(doubles::CallCount("ProgressWindowClose"), 1);

    doubles::Reset();
    doubles::Failing().insert("ProgressWindowReq");  // no window: the load goes on without Cancel
    SetPreviewAnim("data:Fix/blink.gif");
    doubles::Failing().clear();
    EXPECT_TRUE(AnimPlaying);
    EXPECT_EQ(AnimFrames, 3u);
    EXPECT_EQ(doubles::CallCount("ProgressWindowReq"), 1) << "asked once, not again for each frame";
    EXPECT_EQ(doubles::CallCount("ProgressWindowLevel"), 0);
    EXPECT_EQ(doubles::CallCount("ProgressWindowClose"), 0);

    Prefs->ShowAnimLoadingProgress = FALSE;
    doubles::Reset();
    SetPreviewAnim("data:Fix/blink.gif");
    EXPECT_TRUE(AnimPlaying);
    EXPECT_EQ(doubles::CallCount("ProgressWindowReq"), 0) << "only the busy pointer shows the load";
}

}  // namespace
