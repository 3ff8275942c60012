/*
 * Builds the preview pane as a tree of layouts inside one page gadget, and leaves each gadget that
 * is used later in its Objects slot. CreatePreviewPane runs the build: it sets the fonts, makes
 * the optional labels and data lists, then the ten pages, and links the text scrollers last. The
 * order matters because the page makers pass no lists or labels between them; they pick them up
 * from the slots. Prefs and the sound settings are read while building, so the gadgets start out
 * with the values of that moment.
 */
#include <initializer_list>

#include "app/app_services.h"
#include "listing/column_sets.h"
#include "platform/gadgets/allclasses.h"
#include "preview/preview_services.h"
#include "preview/sound_volume.h"
#include "prefs/prefs_record.h"
#include "support/catalog.h"
#include "support/preview_image_class.h"
#include "support/strings.h"
#include "window/gadget_ids.h"
#include "window/gadget_makers.h"
#include "window/panes.h"

using namespace gadgets;
using namespace intuition;
using intuition::NewObject;
using intuition::Object;
using utility::TAG_END;
using utility::TAG_IGNORE;

// CreatePreviewPane sets these two after the list is made; CreateMP3DataPane and
// CreateEXIFDataPane leave them alone.
BOOL MP3DataPaneOpen = FALSE;
BOOL EXIFDataPaneOpen = FALSE;

namespace {

// The box around the picture on the info pages. It is 36 pixels higher than the picture, and on
// the device page the 8 pixel gap and the gauge have to fit into that rest.
constexpr LONG PICTURE_BOX_HEIGHT = 100;
constexpr LONG PICTURE_HEIGHT = 64;
constexpr LONG PROGRESS_WIDTH = 204;
constexpr LONG PROGRESS_HEIGHT = 12;

// A group with nothing but an orientation; groups that need alignment or spacing tags call
// NewObject themselves.
Object* Layout(IPTR orientation) {
    return NewObject(LayoutClass(), nullptr, LAYOUT_Orientation, orientation, TAG_END);
}

// Pages 1 to 4: a picture group of fixed height over an info list.
Object* MakeInfoPage(LONG pageSlot, LONG pictureSlot, LONG listSlot, APTR columns, LONG gaugeSlot,
                     bool centreVertically) {
    // A gaugeSlot of 0 means no gauge. The picture is centred vertically when the caller asks for
    // it or when there is a gauge; otherwise TAG_IGNORE makes the tag list skip the alignment and
    // its value. Of the four callers, only the computer page goes without.
    Objects[pictureSlot] = MakePicture(pictureSlot);
    Object* pictureGroup = NewObject(LayoutClass(), nullptr, LAYOUT_Orientation, LAYOUT_ORIENT_VERT,
                                     LAYOUT_HorizAlignment, LALIGN_CENTER, centreVertically || gaugeSlot
                                         ? LAYOUT_VertAlignment : TAG_IGNORE, LALIGN_CENTER, TAG_END);
    // Equal minimum and maximum fix the height, so a resize of the pane goes to the list below and
    // not to the picture.
    AddLayoutChild(pictureGroup, Objects[pictureSlot], CHILD_MinHeight, PICTURE_HEIGHT, CHILD_MaxHeight,
                   PICTURE_HEIGHT);
    if (gaugeSlot) {
        AddLayoutChild(pictureGroup, MakeSpacer(0), CHILD_MinWidth, 8, CHILD_MinHeight, 8, CHILD_MaxHeight, 8);
        Objects[gaugeSlot] = MakeSpacer(gaugeSlot);
        // A weight of 0 takes no share of spare room; the gauge stays at its own minimum height.
        AddLayoutChild(pictureGroup, Objects[gaugeSlot], CHILD_WeightedHeight, 0);
    }
    // The list is not checked here. CreatePreviewPane tests the four list slots once the pages are
    // made.
    Objects[listSlot] = MakeInfoList(listSlot, columns, FALSE);
    Objects[pageSlot] = NewObject(LayoutClass(), nullptr, LAYOUT_Orientation, LAYOUT_ORIENT_VERT,
                                  LAYOUT_HorizAlignment, LALIGN_CENTER, TAG_END);
    AddLayoutChild(Objects[pageSlot], pictureGroup, CHILD_MinHeight, PICTURE_BOX_HEIGHT, CHILD_MaxHeight,
                   PICTURE_BOX_HEIGHT);
    AddLayoutChild(Objects[pageSlot], Objects[listSlot]);
    return Objects[pageSlot];
}

// The editor with its vertical scroller beside it and the horizontal one below. The three gadgets
// are not connected yet; LinkTextScrollers does that once their slots are filled.
Object* MakeTextPage() {
    // SetPreviewTextFonts must have run before this. It leaves ta_Name null when the default font
    // is wanted, and the font tag is then ignored. The TextAttr passed is a global, so it outlives
    // this call.
    Objects[OID_PRE_TEXT_EDITOR] = NewObject(TextEditorClass(), nullptr, GA_ID, OID_PRE_TEXT_EDITOR, GA_RelVerify,
                                             TRUE, GA_TabCycle, TRUE, GA_TEXTEDITOR_ReadOnly, TRUE,
                                             GA_TEXTEDITOR_TabSize, Prefs->TextTabSize,
                                             GA_TEXTEDITOR_HorizontalScroll, TRUE,
                                             PreviewTextFont.ta_Name ? GA_TextAttr : utility::TAG_IGNORE, &PreviewTextFont,
                                             TAG_END);
    Objects[OID_PRE_TEXT_VSCROLL] = NewObject(ScrollerClass(), nullptr, GA_ID, OID_PRE_TEXT_VSCROLL, GA_RelVerify,
                                              TRUE, SCROLLER_Orientation, SORIENT_VERT, TAG_END);
    Objects[OID_PRE_TEXT_HSCROLL] = NewObject(ScrollerClass(), nullptr, GA_ID, OID_PRE_TEXT_HSCROLL, GA_RelVerify,
                                              TRUE, SCROLLER_Orientation, SORIENT_HORIZ, TAG_END);
    // No inner or outer spacing, so that the scrollers sit directly against the text.
    Object* row = NewObject(LayoutClass(), nullptr, LAYOUT_Orientation, LAYOUT_ORIENT_HORIZ, LAYOUT_InnerSpacing, 0,
                            LAYOUT_SpaceOuter, FALSE, TAG_END);
    AddLayoutChild(row, Objects[OID_PRE_TEXT_EDITOR]);
    AddLayoutChild(row, Objects[OID_PRE_TEXT_VSCROLL], CHILD_WeightedWidth, 0);
    Objects[OID_PRE_TEXT] = NewObject(LayoutClass(), nullptr, LAYOUT_Orientation, LAYOUT_ORIENT_VERT,
                                      LAYOUT_InnerSpacing, 0, LAYOUT_SpaceOuter, FALSE, TAG_END);
    AddLayoutChild(Objects[OID_PRE_TEXT], row);
    AddLayoutChild(Objects[OID_PRE_TEXT], Objects[OID_PRE_TEXT_HSCROLL], CHILD_WeightedHeight, 0);
    return Objects[OID_PRE_TEXT];
}

// The slot number doubles as the gadget ID, so an ID reported by the gadget is also the index of
// its object. As a push button it stays down when pressed, and `selected` is the state it starts
// in.
Object* MakeMediaButton(LONG slot, LONG imageSlot, LONG hintMessage, BOOL selected) {
    return Objects[slot] = NewObject(ButtonClass(), nullptr, GA_ID, slot, GA_RelVerify, TRUE, BUTTON_PushButton, TRUE,
                                     GA_Selected, selected, GA_Image, ImgObjects[imageSlot], GA_HintInfo,
                                     Vek_LocaleString(hintMessage), BUTTON_BevelStyle, BVS_NONE, BUTTON_Transparent,
                                     TRUE, TAG_END);
}

Object* MakeSoundControls() {
    // The level runs from 0 to 64, the volume range of the Amiga's sound hardware. With a tick at
    // each end, the nine ticks stand 8 levels apart.
    Objects[OID_PRE_SOUND_VOLUME] = NewObject(
        SliderClass(), nullptr, GA_ID, OID_PRE_SOUND_VOLUME, GA_RelVerify, TRUE, GA_HintInfo, Vek_LocaleString(1087),
        SLIDER_Orientation, SLIDER_HORIZONTAL, SLIDER_Min, 0, SLIDER_Max, 64, SLIDER_Level, SoundVolume, SLIDER_Ticks,
        9, SLIDER_LevelHook, &VolumeSliderHook, TAG_END);
    Object* controls = NewObject(LayoutClass(), nullptr, LAYOUT_Orientation, LAYOUT_ORIENT_HORIZ,
                                 LAYOUT_VertAlignment, LALIGN_CENTER, TAG_END);
    AddLayoutChild(controls, MakeSpacer(0), CHILD_MinWidth, 8, CHILD_MaxWidth, 8, CHILD_MinHeight, 4);
    AddLayoutChild(controls, Objects[OID_PRE_SOUND_VOLUME], CHILD_MinWidth, 150, CHILD_MaxWidth, 150,
                   CHILD_WeightedHeight, 0);
    AddLayoutChild(controls, MakeSpacer(0), CHILD_MinWidth, 4, CHILD_MaxWidth, 4, CHILD_MinHeight, 4);
    // The rows are added in this order, from left to right. Mute and loop start from the current
    // sound state, so a rebuilt pane still shows them; play starts released.
    const struct {
        LONG slot, image, hint;
        BOOL selected;
    } buttons[] = {{OID_PRE_SOUND_MUTE, IMG_MUTE, 1335, SoundMute},
                   {OID_PRE_SOUND_LOOP, IMG_LOOP, 1088, SoundLoop},
                   {OID_PRE_SOUND_PLAY, IMG_PLAY, 338, FALSE}};
    for (const auto& b : buttons)
        AddLayoutChild(controls, MakeMediaButton(b.slot, b.image, b.hint, b.selected), CHILD_WeightedWidth, 0,
                       CHILD_WeightedHeight, 0);
    return controls;
}

Object* MakeSoundTimes() {
    // Both clocks are fixed at the width of this sample text, so the bar between them does not
    // move as the digits change. A text wider than the sample would not fit, which makes it the
    // place to allow for longer times.
    const LONG timeWidth = Vek_StrLenPixels("200:00");
    Objects[OID_PRE_SOUND_TIME] = MakeLabel(OID_PRE_SOUND_TIME, "", BCJ_LEFT);
    Objects[OID_PRE_SOUND_PROGRESS] = MakeSpacer(OID_PRE_SOUND_PROGRESS);
    Objects[OID_PRE_SOUND_LENGTH] = MakeLabel(OID_PRE_SOUND_LENGTH, "", BCJ_RIGHT);
    Object* times = NewObject(LayoutClass(), nullptr, LAYOUT_Orientation, LAYOUT_ORIENT_HORIZ, LAYOUT_VertAlignment,
                              LALIGN_CENTER, TAG_END);
    AddLayoutChild(times, Objects[OID_PRE_SOUND_TIME], CHILD_MinWidth, timeWidth, CHILD_MaxWidth, timeWidth);
    // Minimum and maximum are the same in both directions, so the bar stays 204 by 12 pixels at
    // whatever size the pane has.
    AddLayoutChild(times, Objects[OID_PRE_SOUND_PROGRESS], CHILD_MinWidth, PROGRESS_WIDTH, CHILD_MaxWidth,
                   PROGRESS_WIDTH, CHILD_MinHeight, PROGRESS_HEIGHT, CHILD_MaxHeight, PROGRESS_HEIGHT);
    AddLayoutChild(times, Objects[OID_PRE_SOUND_LENGTH], CHILD_MinWidth, timeWidth, CHILD_MaxWidth, timeWidth);
    return times;
}

// A row of parts at their own width, left-aligned under one another.
Object* LeftAlignedRow(Object* parts) {
    // The parts have weight 0 and the empty spacer has 100, so the spacer takes all the spare
    // width. In a row of 400 pixels, parts needing 330 keep them and the spacer gets the other 70,
    // leaving aside the layout's spacing.
    Object* row = Layout(LAYOUT_ORIENT_HORIZ);
    AddLayoutChild(row, parts, CHILD_WeightedWidth, 0);
    AddLayoutChild(row, MakeSpacer(0), CHILD_WeightedWidth, 100, CHILD_WeightedHeight, 0);
    return row;
}

Object* MakeSoundPage() {
    // The controls above the clocks and the bar: side by side they need more
    // than the pane's width at the window's default size, and the squeezed
    // row drew the volume figure under the mute button.
    Object* top = Layout(LAYOUT_ORIENT_VERT);
    AddLayoutChild(top, LeftAlignedRow(MakeSoundControls()), CHILD_WeightedHeight, 0);
    Object* times = Layout(LAYOUT_ORIENT_HORIZ);
    // The row of MakeSoundControls opens with the same 8 pixel spacer; change both together, or
    // the two rows no longer start at the same left edge.
    AddLayoutChild(times, MakeSpacer(0), CHILD_MinWidth, 8, CHILD_MaxWidth, 8, CHILD_MinHeight, 4);
    AddLayoutChild(times, MakeSoundTimes(), CHILD_WeightedWidth, 0);
    AddLayoutChild(top, LeftAlignedRow(times), CHILD_WeightedHeight, 0);
    Objects[OID_PRE_SOUND_COVER] = MakePicture(OID_PRE_SOUND_COVER);
    Objects[OID_PRE_SOUND_COVERROW] = NewObject(LayoutClass(), nullptr, LAYOUT_Orientation, LAYOUT_ORIENT_HORIZ,
                                                LAYOUT_HorizAlignment, LALIGN_CENTER, LAYOUT_VertAlignment,
                                                LALIGN_CENTER, TAG_END);
    // The tags are text beside their names: they take the larger share, so
    // that their values show at the window's default size.
    AddLayoutChild(Objects[OID_PRE_SOUND_COVERROW], Objects[OID_PRE_SOUND_COVER], CHILD_WeightedWidth, 40);
    // The shares are 60 to 40: of 300 free pixels the tags get 180 and the cover 120. The list is
    // taken from its slot, so CreateMP3DataPane has to come before this page when the tags are
    // wanted.
    AddLayoutChild(Objects[OID_PRE_SOUND_COVERROW], Objects[OID_PRE_SOUND_MP3LIST], CHILD_WeightedWidth, 60);
    Object* column = Layout(LAYOUT_ORIENT_VERT);
    // Weight 0 keeps the controls at their own height, and the cover row below takes what is left.
    AddLayoutChild(column, top, CHILD_WeightedWidth, 100, CHILD_WeightedHeight, 0);
    AddLayoutChild(column, Objects[OID_PRE_SOUND_COVERROW]);
    Object* wrap = NewObject(LayoutClass(), nullptr, LAYOUT_Orientation, LAYOUT_ORIENT_HORIZ, LAYOUT_SpaceInner, TRUE,
                             LAYOUT_SpaceOuter, TRUE, TAG_END);
    AddLayoutChild(wrap, column);
    Objects[OID_PRE_SOUND] = Layout(LAYOUT_ORIENT_HORIZ);
    AddLayoutChild(Objects[OID_PRE_SOUND], wrap);
    return Objects[OID_PRE_SOUND];
}

// One button held in the middle: the group centres it both ways, and weight 0 stops it from being
// stretched to the width of the page.
Object* MakePlayPage() {
    Objects[OID_PRE_PLAY] = Layout(LAYOUT_ORIENT_HORIZ);
    Object* centre = NewObject(LayoutClass(), nullptr, LAYOUT_Orientation, LAYOUT_ORIENT_HORIZ,
                               LAYOUT_HorizAlignment, LALIGN_CENTER, LAYOUT_VertAlignment, LALIGN_CENTER, TAG_END);
    AddLayoutChild(centre, MakeMediaButton(OID_PRE_PLAY_BUTTON, IMG_PLAYPAUSE, 338, FALSE), CHILD_WeightedWidth, 0);
    AddLayoutChild(Objects[OID_PRE_PLAY], centre);
    return Objects[OID_PRE_PLAY];
}

// Page 8 (picture with its EXIF list) and page 9 (animation): the details
// label over the picture when the preference shows it.
Object* MakePicturePage() {
    // The label and the EXIF list come from their slots, which MakeImageDetailLabels and
    // CreateEXIFDataPane fill beforehand when the preferences ask for them.
    Objects[OID_PRE_PICTURE] = Layout(LAYOUT_ORIENT_VERT);
    AddLayoutChild(Objects[OID_PRE_PICTURE], Objects[OID_PRE_PICTURE_LABEL], CHILD_WeightedWidth, 100,
                   CHILD_WeightedHeight, 0);
    Objects[OID_PRE_PICTURE_PIC] = MakePicture(OID_PRE_PICTURE_PIC);
    Objects[OID_PRE_PICTURE_ROW] = Layout(LAYOUT_ORIENT_HORIZ);
    // The picture gets 60 parts of the width and the EXIF list 40, the reverse of the cover and
    // its tags on the sound page.
    AddLayoutChild(Objects[OID_PRE_PICTURE_ROW], Objects[OID_PRE_PICTURE_PIC], CHILD_WeightedWidth, 60);
    AddLayoutChild(Objects[OID_PRE_PICTURE_ROW], Objects[OID_PRE_PICTURE_EXIF], CHILD_WeightedWidth, 40);
    AddLayoutChild(Objects[OID_PRE_PICTURE], Objects[OID_PRE_PICTURE_ROW]);
    return Objects[OID_PRE_PICTURE];
}

Object* MakeAnimationPage() {
    Objects[OID_PRE_ANIM] = Layout(LAYOUT_ORIENT_VERT);
    AddLayoutChild(Objects[OID_PRE_ANIM], Objects[OID_PRE_ANIM_LABEL], CHILD_WeightedWidth, 100, CHILD_WeightedHeight,
                   0);
    Objects[OID_PRE_ANIM_PIC] = MakePicture(OID_PRE_ANIM_PIC);
    // SetAttrs needs a real object, so the picture number is set only when the picture was made.
    if (Objects[OID_PRE_ANIM_PIC])
        intuition::SetAttrs(Objects[OID_PRE_ANIM_PIC], PREVIEWIMAGE_PictureNumber, 0, TAG_END);
    AddLayoutChild(Objects[OID_PRE_ANIM], Objects[OID_PRE_ANIM_PIC]);
    return Objects[OID_PRE_ANIM];
}

// The labels over pictures are opaque once the picture background has a pen.
BOOL MakeImageDetailLabels() {
    // Read once for both labels, so the pens must be obtained before the pane is built. ObtainPens
    // stores -1 here when the background colour is the transparent one.
    const BOOL transparent = Prefs->ImageBackgroundPen == -1;
    for (LONG slot : std::initializer_list<LONG>{OID_PRE_PICTURE_LABEL, OID_PRE_ANIM_LABEL}) {
        // Read-only, as the label only shows text. With no underscore character set, an underscore
        // in that text is shown as it is and does not mark a shortcut key.
        Objects[slot] = NewObject(ButtonClass(), nullptr, GA_ID, slot, GA_ReadOnly, TRUE, GA_Text, "     ",
                                  GA_Underscore, 0, BUTTON_BevelStyle, BVS_NONE, BUTTON_Justification, BCJ_LEFT,
                                  BUTTON_Transparent, transparent, TAG_END);
        if (!Objects[slot]) return FALSE;
    }
    return TRUE;
}

// The scrollers follow the text and move it.
void LinkTextScrollers() {
    static const utility::TagItem editorToScroller[] = {{GA_TEXTEDITOR_Prop_First, SCROLLER_Top},
                                                        {GA_TEXTEDITOR_Prop_Entries, SCROLLER_Total},
                                                        {GA_TEXTEDITOR_Prop_Visible, SCROLLER_Visible},
                                                        {TAG_END, 0}};
    static const utility::TagItem verticalToEditor[] = {{SCROLLER_Top, GA_TEXTEDITOR_Prop_First}, {TAG_END, 0}};
    // This link runs one way. The editor has a single target, the vertical scroller, so the
    // horizontal scroller moves the text but gets nothing back through these maps.
    static const utility::TagItem horizontalToEditor[] = {{SCROLLER_Top, GA_TEXTEDITOR_HorizProp_First},
                                                          {TAG_END, 0}};
    intuition::SetAttrs(Objects[OID_PRE_TEXT_EDITOR], intuition::ICA_TARGET, Objects[OID_PRE_TEXT_VSCROLL],
                        intuition::ICA_MAP, editorToScroller, TAG_END);
    intuition::SetAttrs(Objects[OID_PRE_TEXT_VSCROLL], intuition::ICA_TARGET, Objects[OID_PRE_TEXT_EDITOR],
                        intuition::ICA_MAP, verticalToEditor, TAG_END);
    intuition::SetAttrs(Objects[OID_PRE_TEXT_HSCROLL], intuition::ICA_TARGET, Objects[OID_PRE_TEXT_EDITOR],
                        intuition::ICA_MAP, horizontalToEditor, TAG_END);
}

}  // namespace

BOOL CreateMP3DataPane() {
    Objects[OID_PRE_SOUND_MP3LIST] = MakeInfoList(OID_PRE_SOUND_MP3LIST, PreviewSoundMP3CI, FALSE);
    return Objects[OID_PRE_SOUND_MP3LIST] != nullptr;
}

BOOL CreateEXIFDataPane() {
    Objects[OID_PRE_PICTURE_EXIF] = MakeInfoList(OID_PRE_PICTURE_EXIF, PreviewEXIFCI, TRUE);
    return Objects[OID_PRE_PICTURE_EXIF] != nullptr;
}

// Returns FALSE at the first required gadget that fails. Objects already made stay in their slots,
// since nothing is disposed of here.
BOOL CreatePreviewPane() {
    SetPreviewTextFonts();
    if (Prefs->ShowImageDetails && !MakeImageDetailLabels()) return FALSE;
    // Cleared before the attempt, so a list that cannot be made, or is switched off, leaves the
    // flag FALSE.
    MP3DataPaneOpen = FALSE;
    if (Prefs->ShowMP3Data) {
        if (!CreateMP3DataPane()) return FALSE;
        MP3DataPaneOpen = TRUE;
    }
    EXIFDataPaneOpen = FALSE;
    if (Prefs->ShowEXIFData) {
        if (!CreateEXIFDataPane()) return FALSE;
        EXIFDataPaneOpen = TRUE;
    }
    Objects[OID_PRE_NONE_LABEL] = MakeLabel(OID_PRE_NONE_LABEL, Vek_LocaleString(297), BCJ_CENTER);
    if (!Objects[OID_PRE_NONE_LABEL]) return FALSE;
    Objects[OID_PRE_NONE] = Layout(LAYOUT_ORIENT_HORIZ);
    AddLayoutChild(Objects[OID_PRE_NONE], Objects[OID_PRE_NONE_LABEL]);

    // The position in this array is the page number: 0 is the empty page, 1 to 4 the info pages, 5
    // text, 6 sound, 7 play, 8 picture and 9 animation. An initialiser list is evaluated from left
    // to right, so the pages are also made in this order. Inserting a page in the middle renumbers
    // those after it.
    Object* pages[] = {
        Objects[OID_PRE_NONE],
        MakeInfoPage(OID_PRE_COMPUTER, OID_PRE_COMPUTER_PIC, OID_PRE_COMPUTER_LIST, PreviewComputerCI, 0, false),
        MakeInfoPage(OID_PRE_DEVICE, OID_PRE_DEVICE_PIC, OID_PRE_DEVICE_LIST, PreviewDeviceCI, OID_PRE_DEVICE_GAUGE,
                     false),
        MakeInfoPage(OID_PRE_ASSIGN, OID_PRE_ASSIGN_PIC, OID_PRE_ASSIGN_LIST, PreviewAssignCI, 0, true),
        MakeInfoPage(OID_PRE_DRAWERFILE, OID_PRE_DRAWERFILE_PIC, OID_PRE_DRAWERFILE_LIST, PreviewDrawerFileCI, 0,
                     true),
        MakeTextPage(),
        MakeSoundPage(),
        MakePlayPage(),
        MakePicturePage(),
        MakeAnimationPage(),
    };
    for (LONG listSlot : std::initializer_list<LONG>{OID_PRE_COMPUTER_LIST, OID_PRE_DEVICE_LIST, OID_PRE_ASSIGN_LIST, OID_PRE_DRAWERFILE_LIST})
        if (!Objects[listSlot]) return FALSE;
    Objects[OID_PREVIEWPAGES] = NewObject(PageClass(), nullptr, TAG_END);
    // PAGE_Add appends, so this loop is what turns the array order into page numbers.
    for (Object* page : pages) intuition::SetAttrs(Objects[OID_PREVIEWPAGES], PAGE_Add, page, TAG_END);
    Objects[OID_PREVIEW] = Layout(LAYOUT_ORIENT_HORIZ);
    AddLayoutChild(Objects[OID_PREVIEW], Objects[OID_PREVIEWPAGES]);
    // Linking comes last because it needs the editor and both scrollers in their slots, which
    // MakeTextPage has filled by now.
    if (Objects[OID_PREVIEW]) LinkTextScrollers();
    return Objects[OID_PREVIEW] != nullptr;
}
