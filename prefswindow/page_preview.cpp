// The Preview page: how the preview pane shows texts, sounds with their cover
// art, pictures and animations. The font buttons change working fonts that
// OK keeps; the two colour swatches change the preferences at once.
#include <cstdio>

#include "app/app_services.h"
#include "platform/asl/asl.h"
#include "prefs/prefs_record.h"
#include "prefswindow/colour_swatches.h"
#include "prefswindow/page_parts.h"
#include "prefswindow/pages.h"
#include "prefswindow/prefs_controls.h"
#include "prefswindow/prefs_window_state.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "window/window_services.h"

namespace {

// Builds the page from Prefs and from working font copies held in PrefsParts. TakePreviewCopies
// must run before PreviewPrefsPage, because the font rows show texts which it composes. ChooseFont
// then changes those copies alone and refreshes the field. Three check boxes each have a rule that
// yields gadget changes: a handler applies one rule from the box's present state, while
// PreviewStates joins all three from the stored settings.
constexpr LONG MSG_SELECT_FONT = 935, MSG_TAB_SIZE = 1113, MSG_VOLUME = 1091;
constexpr LONG MSG_WIDTH = 836, MSG_HEIGHT = 837;
constexpr LONG kSliderWidth = 150, kFontFieldChars = 128, kSizeMaximum = 65536;

// "name,size" with the locale's digit-group separator.
void MakeFontText(char (&out)[128], CONST_STRPTR name, LONG size) {
    // The comma stands in when there is no locale, no separator pointer or an empty separator.
    CONST_STRPTR separator = Locale && Locale->loc_GroupSeparator && *Locale->loc_GroupSeparator
                                 ? Locale->loc_GroupSeparator
                                 : ",";
    char text[256];
    // With a comma, "topaz.font" and 8 become "topaz.font,8". The text is only for display: name
    // and size are kept apart, so a long name that pushes the size out of the 128 bytes loses
    // nothing but the view of it.
    std::snprintf(text, sizeof text, "%s%s%lu", name, separator, static_cast<unsigned long>(size));
    BoundedCopy(out, text, sizeof out);
}

// Member pointers name where one font's parts lie in PrefsRunParts, so ChooseFont and FontRow
// serve both fonts with the same code. The field is the id of the gadget showing the composed
// text.
struct WorkingFont {
    UWORD field;
    char (PrefsRunParts::*name)[128];
    LONG PrefsRunParts::*size;
    char (PrefsRunParts::*text)[128];
    bool fixedWidthOnly;
};
constexpr WorkingFont kTextFont{PGID_TEXT_FONT, &PrefsRunParts::textFont, &PrefsRunParts::textFontSize,
                                &PrefsRunParts::textFontField, false};
constexpr WorkingFont kMonoFont{PGID_MONO_FONT, &PrefsRunParts::monoFont, &PrefsRunParts::monoFontSize,
                                &PrefsRunParts::monoFontField, true};

// The requester opens on the working font, not on the stored one, so a second visit continues from
// the last choice. Without a requester, or when it is cancelled, nothing changes.
void ChooseFont(const WorkingFont& font) {
    PrefsRunParts& parts = PrefsParts;
    if (!FontReq ||
        !asl::AslRequestTags(FontReq, asl::ASLFO_Window, PrefsWindow, asl::ASLFO_TitleText,
                             Vek_LocaleString(MSG_SELECT_FONT), asl::ASLFO_InitialName, parts.*font.name,
                             asl::ASLFO_InitialSize, parts.*font.size, asl::ASLFO_FixedWidthOnly,
                             font.fixedWidthOnly ? TRUE : FALSE, utility::TAG_END))
        return;
    const auto& chosen = static_cast<asl::FontRequester*>(FontReq)->fo_Attr;
    // A null name is taken as empty, since it is both formatted and copied below.
    CONST_STRPTR name = chosen.ta_Name ? chosen.ta_Name : "";
    MakeFontText(parts.*font.text, name, chosen.ta_YSize);
    BoundedCopy(parts.*font.name, name, sizeof(parts.*font.name));
    parts.*font.size = chosen.ta_YSize;
    SetControlText(font.field, parts.*font.text);
}

void ChooseTextFont() { ChooseFont(kTextFont); }
void ChooseMonoFont() { ChooseFont(kMonoFont); }
// This and the next two handlers read the check box itself, whereas PreviewStates feeds the same
// rules from Prefs. A change to what a box governs therefore belongs in its rule, not here.
void UseDefaultFontSwitched() { ApplyChanges(UseDefaultFontRule(ControlNumber(PGID_USE_DEFAULT_FONT) != 0)); }
void KeepOriginalSwitched() { ApplyChanges(KeepOriginalSizeRule(ControlNumber(PGID_COVER_ART_KEEP_ORIGINAL) != 0)); }
void ImageDetailsSwitched() { ApplyChanges(ImageDetailsRule(ControlNumber(PGID_SHOW_IMAGE_DETAILS) != 0)); }

// Controls without an effect on others, such as the tab size slider, have no entry.
const PageHandler kPreviewHandlers[] = {
    {PGID_USE_DEFAULT_FONT, UseDefaultFontSwitched},
    {PGID_TEXT_FONT_REQUESTER, ChooseTextFont},
    {PGID_MONO_FONT_REQUESTER, ChooseMonoFont},
    {PGID_COVER_ART_KEEP_ORIGINAL, KeepOriginalSwitched},
    {PGID_SHOW_IMAGE_DETAILS, ImageDetailsSwitched},
};

// Wide enough for a font's name and size whole ("DejaVu Sans Mono.font,14").
constexpr LONG kFontFieldVisible = 28;

Object* FontRow(const WorkingFont& font, UWORD button) {
    return Row({ReadOnlyField(font.field, PrefsParts.*font.text, kFontFieldChars, kFontFieldVisible),
                ImageButton(button, IMG_POP_FONT)});
}

// The label is as wide as its own text, so slider rows do not line up with each other by label. A
// null slider leaves a row with just the label.
Object* SliderRow(LONG label, Object* slider) {
    return Row({Label(label, LabelWidth(label)), FixedSize(slider, kSliderWidth, 0)});
}

// A swatch indented under "Show image details", its label beside it.
Object* SwatchRow(UWORD swatch, LONG label) {
    return Row({Spacer(24), ColourSwatch(swatch), Label(label, LabelWidth(label))});
}

Object* TextFiles(const PrefsRecord& p) {
    return Group(1112, {SliderRow(MSG_TAB_SIZE, NumberSlider(PGID_TAB_SIZE, 1, 8, p.TextTabSize, 9)),
                        CheckBox(PGID_USE_DEFAULT_FONT, 1390, p.UseDefaultFont),
                        Group(1482, {FontRow(kTextFont, PGID_TEXT_FONT_REQUESTER)}),
                        Group(1483, {FontRow(kMonoFont, PGID_MONO_FONT_REQUESTER)})});
}

Object* SoundFiles(const PrefsRecord& p) {
    // Shared by the width and height rows below, so that their two number fields start at the same
    // place.
    const LONG width = PrefsLists.widthHeightString;
    Object* sound = Group(1089, {CheckBox(PGID_AUTOPLAY_SOUND, 1090, p.AutoplaySoundFiles),
                                 SliderRow(MSG_VOLUME, NumberSlider(PGID_SOUND_VOLUME, 0, 64, p.SoundVolume, 9)),
                                 CheckBox(PGID_SHOW_MP3_DATA, 1119, p.ShowMP3Data)});
    Object* name = Group(1149, {Radio(PGID_COVER_ART_NAME, PrefsLists.coverArtName, p.CoverArtName)});
    Object* size = Group(
        1152, {CheckBox(PGID_COVER_ART_KEEP_ORIGINAL, 1153, p.CoverArtKeepOriginal),
               LabelledRow(MSG_WIDTH, width, IntegerField(PGID_COVER_ART_WIDTH, p.CoverArtWidth, 0, kSizeMaximum)),
               LabelledRow(MSG_HEIGHT, width, IntegerField(PGID_COVER_ART_HEIGHT, p.CoverArtHeight, 0, kSizeMaximum))});
    return Row({sound, name, size});
}

Object* ImageFiles(const PrefsRecord& p) {
    return Group(1092, {CheckBox(PGID_SHOW_IMAGE_DETAILS, 1096, p.ShowImageDetails),
                        SwatchRow(PGID_IMAGE_BACKGROUND_SWATCH, 1093), SwatchRow(PGID_IMAGE_DETAILS_TEXT_SWATCH, 1094),
                        CheckBox(PGID_SHOW_EXIF, 1108, p.ShowEXIFData), CheckBox(PGID_ROTATE_JPEG, 1334, p.RotateJPEG)});
}

}  // namespace

// Starts the working fonts afresh from the stored ones, dropping any choice not yet kept. The
// field texts come last because they are composed from the copied names and sizes.
void TakePreviewCopies() {
    PrefsRunParts& parts = PrefsParts;
    BoundedCopy(parts.textFont, Prefs->TextFont, sizeof parts.textFont);
    BoundedCopy(parts.monoFont, Prefs->MonoTextFont, sizeof parts.monoFont);
    parts.textFontSize = Prefs->TextFontSize;
    parts.monoFontSize = Prefs->MonoTextFontSize;
    MakeFontText(parts.textFontField, parts.textFont, parts.textFontSize);
    MakeFontText(parts.monoFontField, parts.monoFont, parts.monoFontSize);
}

Object* PreviewPrefsPage() {
    // Has to come before the first control: Registered notes the current page as each one is made,
    // including those made in the helper functions.
    BeginPage(PAGE_PREVIEW);
    const PrefsRecord& p = *Prefs;
    Object* style = Group(892, {Radio(PGID_PREVIEW_STYLE, PrefsLists.previewStyle, p.PreviewStyle)});
    // Made before the sound and image groups but placed below them; the order in PageColumn
    // decides the position.
    Object* other = Group(807, {CheckBox(PGID_SHOW_THUMBNAIL, 895, p.ShowThumbnail),
                                CheckBox(PGID_SHOW_ANIM_PROGRESS, 896, p.ShowAnimLoadingProgress)});
    return PageColumn({Row({style, TextFiles(p)}), SoundFiles(p), ImageFiles(p), other});
}

GadgetChanges PreviewStates() {
    const PrefsRecord& p = *Prefs;
    GadgetChanges c = UseDefaultFontRule(p.UseDefaultFont != 0);
    // The rules' changes are appended one after another to those of the first, giving the caller a
    // single list to apply.
    for (auto more : {KeepOriginalSizeRule(p.CoverArtKeepOriginal != 0), ImageDetailsRule(p.ShowImageDetails != 0)})
        c.insert(c.end(), more.begin(), more.end());
    return c;
}

std::span<const PageHandler> PreviewHandlers() { return kPreviewHandlers; }
