// The OK copy (ok_copy.h).
#include "prefswindow/ok_copy.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "prefswindow/prefs_gadget_ids.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "support/paths.h"

namespace {

using K = ControlKind;
using C = Conversion;

// Expands to two arguments, the offset and the size of the same setting, so a row cannot pair the
// offset of one setting with the size of another.
#define FIELD(name) offsetof(PrefsRecord, name), sizeof(PrefsRecord::name)

constexpr OkCopyRow OkCopyRowOf(UWORD id, K kind, size_t offset, size_t size, C conversion = C::None) {
    return {id, kind, offset, size, conversion};
}

// CopyControlsToPrefs runs these rows from top to bottom, and the callbacks of the converted rows
// run in the middle of that. A callback therefore sees the settings of the rows above it already
// new and those of the rows below it still old. Ids 125 and 127 appear twice because one font
// control gives both a text and a number.
constexpr auto kRows = std::to_array<OkCopyRow>({
    // Operation
    OkCopyRowOf(6, K::Check, FIELD(UseCommodity)),
    OkCopyRowOf(8, K::Text, FIELD(HotKey)),
    OkCopyRowOf(12, K::Chooser, FIELD(MiddleButtonAction)),
    OkCopyRowOf(14, K::Chooser, FIELD(FourthButtonAction)),
    OkCopyRowOf(16, K::Chooser, FIELD(FifthButtonAction)),
    OkCopyRowOf(17, K::Check, FIELD(PersistentSelect)),
    OkCopyRowOf(19, K::Check, FIELD(PreserveFileDate)),
    OkCopyRowOf(20, K::Check, FIELD(MonitorDrawer), C::DrawerWatching),
    OkCopyRowOf(21, K::Check, FIELD(VerifyQuit)),
    OkCopyRowOf(22, K::Check, FIELD(EnableRinghio)),
    OkCopyRowOf(23, K::Check, FIELD(IncludeREXX)),
    OkCopyRowOf(24, K::Check, FIELD(ShowNavListbrowserHints)),
    OkCopyRowOf(25, K::Check, FIELD(ShowConListbrowserHints)),
    OkCopyRowOf(26, K::Check, FIELD(EnableInlineRename)),
    OkCopyRowOf(27, K::Check, FIELD(ShowInAmiDock)),
    OkCopyRowOf(28, K::Check, FIELD(ShowFullPathForAssigns)),
    OkCopyRowOf(29, K::Check, FIELD(SavePrefsOnExit)),
    OkCopyRowOf(30, K::Check, FIELD(EscapeToQuit)),
    OkCopyRowOf(31, K::Check, FIELD(UseInternalInformationSystem)),
    // Window
    OkCopyRowOf(34, K::Check, FIELD(OpenOnOwnScreen), C::OwnScreen),
    OkCopyRowOf(37, K::Integer, FIELD(WindowX)),
    OkCopyRowOf(39, K::Integer, FIELD(WindowY)),
    OkCopyRowOf(41, K::Integer, FIELD(WindowWidth)),
    OkCopyRowOf(43, K::Integer, FIELD(WindowHeight)),
    OkCopyRowOf(44, K::Check, FIELD(AutosaveWindowPosition)),
    OkCopyRowOf(46, K::Check, FIELD(StartIconified)),
    OkCopyRowOf(48, K::Check, FIELD(IconifyAppIcon)),
    OkCopyRowOf(49, K::Check, FIELD(IconifyAppMenu)),
    OkCopyRowOf(50, K::Check, FIELD(IconifyAppDocky)),
    OkCopyRowOf(52, K::Integer, FIELD(Icon_X)),
    OkCopyRowOf(54, K::Integer, FIELD(Icon_Y)),
    OkCopyRowOf(56, K::Radio, FIELD(MenuImageSize)),
    OkCopyRowOf(57, K::Radio, FIELD(ToolbarImageSize)),
    // Devices
    OkCopyRowOf(59, K::Radio, FIELD(ShowVolumeLabelAs)),
    OkCopyRowOf(60, K::Radio, FIELD(SortDevices)),
    OkCopyRowOf(61, K::Radio, FIELD(DrawersOrder)),
    OkCopyRowOf(62, K::Check, FIELD(ShowEmptyDevices)),
    // View style
    OkCopyRowOf(64, K::Check, FIELD(BookmarksBar)),
    OkCopyRowOf(65, K::Check, FIELD(Toolbar)),
    OkCopyRowOf(66, K::Check, FIELD(UserButtonsBar)),
    OkCopyRowOf(67, K::Check, FIELD(NavigationPane)),
    OkCopyRowOf(68, K::Check, FIELD(PreviewPane)),
    OkCopyRowOf(69, K::Check, FIELD(ThumbnailPane)),
    OkCopyRowOf(70, K::Check, FIELD(DetailsPane)),
    OkCopyRowOf(71, K::Check, FIELD(StatusBar)),
    OkCopyRowOf(84, K::Radio, FIELD(DateFormat), C::DateFormat),
    OkCopyRowOf(73, K::Slider, FIELD(TilesIconSize), C::TilesLevel),
    OkCopyRowOf(75, K::Slider, FIELD(ThumbnailSize)),
    OkCopyRowOf(79, K::Chooser, FIELD(FilmstripStyle)),
    OkCopyRowOf(80, K::Chooser, FIELD(FilmstripEffect)),
    OkCopyRowOf(81, K::Chooser, FIELD(FilmstripPosOfCurrent)),
    OkCopyRowOf(82, K::Check, FIELD(FilmstripOnlyDrawersAndImages)),
    OkCopyRowOf(83, K::Check, FIELD(FilmstripNoUpscale)),
    OkCopyRowOf(88, K::Check, FIELD(ChangeAllTabs)),
    // Locations
    OkCopyRowOf(91, K::Chooser, FIELD(BookmarksViewStyle)),
    OkCopyRowOf(93, K::Chooser, FIELD(FavoritesViewStyle)),
    OkCopyRowOf(95, K::Chooser, FIELD(WorkbenchViewStyle)),
    OkCopyRowOf(97, K::Chooser, FIELD(ComputerViewStyle)),
    OkCopyRowOf(99, K::Chooser, FIELD(AssignsViewStyle)),
    OkCopyRowOf(101, K::Chooser, FIELD(FTPSitesViewStyle)),
    OkCopyRowOf(103, K::Chooser, FIELD(ArchiveViewStyle)),
    OkCopyRowOf(105, K::Chooser, FIELD(ContentViewStyle)),
    // Icons
    OkCopyRowOf(115, K::Check, FIELD(ProcessInfoFiles)),
    OkCopyRowOf(116, K::Check, FIELD(ShowActualIcons)),
    OkCopyRowOf(117, K::Check, FIELD(EnableWHDLoadSupport)),
    OkCopyRowOf(118, K::Text, FIELD(WHDLoadGamesRootDrawer)),
    // Preview: the working fonts are read through their fields
    OkCopyRowOf(121, K::Radio, FIELD(PreviewStyle)),
    OkCopyRowOf(123, K::Slider, FIELD(TextTabSize)),
    OkCopyRowOf(124, K::Check, FIELD(UseDefaultFont)),
    OkCopyRowOf(125, K::Text, FIELD(TextFont)),
    OkCopyRowOf(125, K::Integer, FIELD(TextFontSize)),
    OkCopyRowOf(127, K::Text, FIELD(MonoTextFont)),
    OkCopyRowOf(127, K::Integer, FIELD(MonoTextFontSize)),
    OkCopyRowOf(129, K::Check, FIELD(AutoplaySoundFiles)),
    OkCopyRowOf(131, K::Slider, FIELD(SoundVolume)),
    OkCopyRowOf(132, K::Check, FIELD(ShowMP3Data)),
    OkCopyRowOf(133, K::Radio, FIELD(CoverArtName)),
    OkCopyRowOf(134, K::Check, FIELD(CoverArtKeepOriginal)),
    OkCopyRowOf(136, K::Integer, FIELD(CoverArtWidth)),
    OkCopyRowOf(138, K::Integer, FIELD(CoverArtHeight)),
    OkCopyRowOf(139, K::Check, FIELD(ShowImageDetails)),
    OkCopyRowOf(144, K::Check, FIELD(ShowEXIFData)),
    OkCopyRowOf(145, K::Check, FIELD(RotateJPEG)),
    OkCopyRowOf(146, K::Check, FIELD(ShowThumbnail)),
    OkCopyRowOf(147, K::Check, FIELD(ShowAnimLoadingProgress)),
    // Datatypes
    OkCopyRowOf(150, K::Radio, FIELD(DetermineDatatype)),
    OkCopyRowOf(151, K::Radio, FIELD(WhenScanningADrawer)),
    // Tabs
    OkCopyRowOf(155, K::Chooser, FIELD(DefaultOpenAt), C::StartLocation),
    // Appearance: the styles of each entry kind, then the navigation pane's colours
    OkCopyRowOf(197, K::Check, FIELD(DevicesBold)),
    OkCopyRowOf(198, K::Check, FIELD(DevicesItalic)),
    OkCopyRowOf(199, K::Check, FIELD(DevicesUnderline)),
    OkCopyRowOf(202, K::Check, FIELD(AssignsBold)),
    OkCopyRowOf(203, K::Check, FIELD(AssignsItalic)),
    OkCopyRowOf(204, K::Check, FIELD(AssignsUnderline)),
    OkCopyRowOf(207, K::Check, FIELD(DrawersBold)),
    OkCopyRowOf(208, K::Check, FIELD(DrawersItalic)),
    OkCopyRowOf(209, K::Check, FIELD(DrawersUnderline)),
    OkCopyRowOf(212, K::Check, FIELD(FilesBold)),
    OkCopyRowOf(213, K::Check, FIELD(FilesItalic)),
    OkCopyRowOf(214, K::Check, FIELD(FilesUnderline)),
    OkCopyRowOf(217, K::Check, FIELD(LinksBold)),
    OkCopyRowOf(218, K::Check, FIELD(LinksItalic)),
    OkCopyRowOf(219, K::Check, FIELD(LinksUnderline)),
    OkCopyRowOf(228, K::Check, FIELD(ColorsInNavPane)),
    // Columns: the sort columns first, then the automatic widths
    OkCopyRowOf(242, K::Check, FIELD(AutoFitColumns), C::SortColumns),
    // Favorites
    OkCopyRowOf(252, K::Check, FIELD(ShowFavorites)),
    // Search
    OkCopyRowOf(261, K::Check, FIELD(SearchResultsNewTab)),
    OkCopyRowOf(262, K::Check, FIELD(DuplicateFileResultsNewTab)),
    OkCopyRowOf(265, K::Chooser, FIELD(DuplicateFileHashType)),
    // Archives
    OkCopyRowOf(268, K::Text, FIELD(ArchiveManager)),
    OkCopyRowOf(272, K::Text, FIELD(LhAAddOptions)),
    OkCopyRowOf(275, K::Text, FIELD(DefaultExtractPath)),
    OkCopyRowOf(278, K::Text, FIELD(ExtractArchiveOptions)),
    OkCopyRowOf(279, K::Check, FIELD(UseLhAToExtractLhA)),
    OkCopyRowOf(280, K::Check, FIELD(OpenExtractionPath)),
    OkCopyRowOf(281, K::Check, FIELD(ShowArchiveOutputWindow)),
    // Edit: each program, then whether it is a script
    OkCopyRowOf(283, K::Text, FIELD(EditSystem)),
    OkCopyRowOf(285, K::Check, FIELD(EditSystemScript)),
    OkCopyRowOf(286, K::Text, FIELD(EditText)),
    OkCopyRowOf(288, K::Check, FIELD(EditTextScript)),
    OkCopyRowOf(289, K::Text, FIELD(EditDocument)),
    OkCopyRowOf(291, K::Check, FIELD(EditDocumentScript)),
    OkCopyRowOf(292, K::Text, FIELD(EditSound)),
    OkCopyRowOf(294, K::Check, FIELD(EditSoundScript)),
    OkCopyRowOf(295, K::Text, FIELD(EditInstrument)),
    OkCopyRowOf(297, K::Check, FIELD(EditInstrumentScript)),
    OkCopyRowOf(298, K::Text, FIELD(EditMusic)),
    OkCopyRowOf(300, K::Check, FIELD(EditMusicScript)),
    OkCopyRowOf(301, K::Text, FIELD(EditPicture)),
    OkCopyRowOf(303, K::Check, FIELD(EditPictureScript)),
    OkCopyRowOf(304, K::Text, FIELD(EditAnimation)),
    OkCopyRowOf(306, K::Check, FIELD(EditAnimationScript)),
    OkCopyRowOf(307, K::Text, FIELD(EditMovie)),
    OkCopyRowOf(309, K::Check, FIELD(EditMovieScript)),
    // FTP Sites
    OkCopyRowOf(312, K::Check, FIELD(ShowFTPSites)),
    OkCopyRowOf(313, K::Check, FIELD(ShowOS4DepotRecent)),
    OkCopyRowOf(314, K::Check, FIELD(ShowOS4DepotFull)),
    OkCopyRowOf(315, K::Check, FIELD(ShowAminetRecent)),
    OkCopyRowOf(316, K::Check, FIELD(ShowAminetFull)),
    OkCopyRowOf(317, K::Check, FIELD(ShowUserSites)),
    // FTP
    OkCopyRowOf(340, K::Text, FIELD(DownloadPath), C::NoTrailingSlash),
    // Output
    OkCopyRowOf(345, K::Integer, FIELD(OutputWindowX)),
    OkCopyRowOf(347, K::Integer, FIELD(OutputWindowY)),
    OkCopyRowOf(349, K::Integer, FIELD(OutputWindowWidth)),
    OkCopyRowOf(351, K::Integer, FIELD(OutputWindowHeight)),
    OkCopyRowOf(352, K::Check, FIELD(CloseOutputWindow)),
    // Update: the frequency is kept even while the check is off
    OkCopyRowOf(354, K::Check, FIELD(CheckForUpdates)),
    OkCopyRowOf(355, K::Radio, FIELD(UpdateFrequency)),
    // Language
    OkCopyRowOf(357, K::Text, FIELD(PreferredLanguage), C::Language),
});

#undef FIELD

// The template used for choice 0, and for choice 1 when the locale gives none.
constexpr char kFixedDateFormat[] = "%d-%b-%y %T";
// Stored as the kind when the chooser's index is not in kStartLocations.
constexpr LONG KIND_CUSTOM_DRAWER = 13;

// The fixed entries of the start-location chooser: its index, the list kind,
// the message of the name and the path that tells the lists apart.
struct StartLocation {
    // Index and kind are not interchangeable: the chooser's indices 8 and 9 both store kind 8, and
    // 10 and 11 both store kind 9. Only the path then says which of the two lists is meant.
    LONG index, kind, nameMessage;
    // Stored as it stands and not translated, unlike the name, so it stays the same whatever the
    // language.
    const char* path;
};
// An index missing from this table means the custom drawer, both to ApplyStartLocation and to
// FirstEmptyRequiredText. A new fixed entry in the chooser needs its row here, or it would be
// taken for the custom drawer and ask for a path.
constexpr auto kStartLocations = std::to_array<StartLocation>({
    {2, 2, 235, "Bookmarks"},
    {3, 3, 236, "Favorites"},
    {4, 4, 237, "Workbench"},
    {5, 5, 238, "Computer"},
    {6, 6, 239, "Assigns"},
    {7, 7, 241, "FTPSites"},
    {8, 8, 680, "OS4Depot Recent"},
    {9, 8, 681, "OS4Depot Full"},
    {10, 9, 691, "Aminet Recent"},
    {11, 9, 692, "Aminet Full"},
});

// Writes a number into the record through the row's offset alone, with the size choosing the
// width. A numeric row must name a setting as wide as a WORD or a LONG: any other size would take
// the four-byte branch and not match its field.
void StoreNumber(PrefsRecord& prefs, const OkCopyRow& row, LONG value) {
    auto* field = reinterpret_cast<char*>(&prefs) + row.offset;
    if (row.size == sizeof(WORD)) {
        // Values outside the WORD range wrap: 40000 would be stored as -25536.
        const WORD narrow = static_cast<WORD>(value);
        // The field's type is not known here, only its place, so the bytes are copied instead of
        // being assigned through a cast pointer.
        std::memcpy(field, &narrow, sizeof narrow);
    } else {
        std::memcpy(field, &value, sizeof value);
    }
}

void StoreText(PrefsRecord& prefs, const OkCopyRow& row, CONST_STRPTR text) {
    // A control without text stores an empty string. The row's size is the bound, which is right
    // only while the setting is a character array inside the record and not a pointer.
    BoundedCopy(reinterpret_cast<char*>(&prefs) + row.offset, text ? text : "", row.size);
}

// Reads the choice from the record and not from the control, so the DateFormat row must have been
// stored before this is called. CopyRow sees to that order.
void ApplyDateFormat(PrefsRecord& prefs, const ControlValues& controls, CONST_STRPTR localeFormat) {
    CONST_STRPTR active = kFixedDateFormat;
    // Without a locale template, choice 1 keeps the fixed one set above.
    if (prefs.DateFormat == 1 && localeFormat) active = localeFormat;
    if (prefs.DateFormat == 2) {
        // The custom template is rewritten only under choice 2; under the other choices the user's
        // earlier one stays in the record.
        BoundedCopy(prefs.CustomDateFormat, controls.Text(PGID_DATE_CUSTOM), sizeof prefs.CustomDateFormat);
        // Taken from the record's copy, so the active template is built from the text that was
        // kept, with any shortening already done.
        active = prefs.CustomDateFormat;
    }
    BoundedCopy(prefs.ActiveDateFormat, active, sizeof prefs.ActiveDateFormat);
}

// The chooser's index itself is not stored: it becomes a kind, a name and a path. Index 9, for
// example, gives kind 8, the text of message 681 and the path "OS4Depot Full".
void ApplyStartLocation(PrefsRecord& prefs, const ControlValues& controls, LONG index) {
    for (const StartLocation& s : kStartLocations) {
        if (s.index != index) continue;
        prefs.DefaultOpenAt = s.kind;
        // The name is fixed in the language in use at the time of the copy. The Language row comes
        // last in the table, so a language changed in the same run does not affect it.
        BoundedCopy(prefs.DefaultOpenAtName, Vek_LocaleString(s.nameMessage), sizeof prefs.DefaultOpenAtName);
        BoundedCopy(prefs.DefaultOpenAtPath, s.path, sizeof prefs.DefaultOpenAtPath);
        return;
    }
    // Reached only when no fixed entry matched, so the start location is the drawer typed by the
    // user.
    CONST_STRPTR path = controls.Text(PGID_DEFAULT_OPEN_AT_PATH);
    char drawer[VEK_PATH_SIZE], file[VEK_NAME_SIZE];
    Vek_SplitFilename(path ? path : "", drawer, file);
    prefs.DefaultOpenAt = KIND_CUSTOM_DRAWER;
    // The last part of the path serves as the name; when the split leaves that part empty, the
    // drawer part is used instead.
    BoundedCopy(prefs.DefaultOpenAtName, file[0] ? file : drawer, sizeof prefs.DefaultOpenAtName);
    BoundedCopy(prefs.DefaultOpenAtPath, path ? path : "", sizeof prefs.DefaultOpenAtPath);
}

// Copies one control. Text rows are finished in the first block and do not reach the switch.
// Number rows either return from the switch, having stored their value in their own way, or go on
// to the plain store below it.
void CopyRow(const OkCopyRow& row, const ControlValues& controls, const OkCopyTargets& t) {
    if (row.kind == K::Text) {
        StoreText(t.prefs, row, controls.Text(row.gadgetId));
        // The slash is cut from the record's copy, so the text in the control is left as the user
        // typed it.
        if (row.conversion == C::NoTrailingSlash) DropTrailingSlash(reinterpret_cast<char*>(&t.prefs) + row.offset);
        // Called after the store, with the text as the record holds it.
        if (row.conversion == C::Language && t.languageChosen) t.languageChosen(t.prefs.PreferredLanguage);
        return;
    }
    LONG value = controls.Number(row.gadgetId);
    // A checked control may report some value other than 1; the setting holds just 0 or 1.
    if (row.kind == K::Check) value = value ? 1 : 0;
    switch (row.conversion) {
        // Returns without touching the record, so OpenOnOwnScreen keeps its old value there and
        // the new one goes to the separate target.
        case C::OwnScreen: t.newOpenOnOwnScreen = static_cast<BOOL>(value); return;
        case C::TilesLevel:
            // Level 2 gives 32 << 2, which is 128 pixels. The range test also keeps a negative or
            // large level out of the shift.
            if (value >= 0 && value <= 3) StoreNumber(t.prefs, row, 32 << value);
            return;
        case C::StartLocation: return ApplyStartLocation(t.prefs, controls, value);
        case C::SortColumns:
            // Runs before AutoFitColumns is stored, so the callback still finds the old value of
            // that setting in the record.
            if (t.keepSortColumnsShown) t.keepSortColumnsShown(t.prefs);
            break;
        default: break;
    }
    StoreNumber(t.prefs, row, value);
    // Must follow StoreNumber, because ApplyDateFormat looks at the stored choice.
    if (row.conversion == C::DateFormat) ApplyDateFormat(t.prefs, controls, t.localeDateTimeFormat);
    // Also after the store, so a callback that looks at the record finds the new MonitorDrawer.
    if (row.conversion == C::DrawerWatching && t.drawerWatching) t.drawerWatching(value != 0);
}

}  // namespace

// The span refers to a constant table that lasts as long as the program, so callers may keep it.
std::span<const OkCopyRow> OkCopyRows() { return kRows; }

// Looks at the controls alone and changes nothing, so it can be asked before the copy runs. The
// date template is tested first: if both texts are missing, the start drawer is reported only once
// the template is filled in. The result points to a constant that the caller must not free.
const RequiredText* FirstEmptyRequiredText(const ControlValues& controls) {
    static constexpr RequiredText kDateTemplate{PGID_DATE_CUSTOM, PAGE_VIEW_STYLE};
    static constexpr RequiredText kStartDrawer{PGID_DEFAULT_OPEN_AT_PATH, PAGE_TABS};
    // No text counts as empty too. A single space does not.
    auto empty = [&controls](UWORD id) {
        CONST_STRPTR text = controls.Text(id);
        return !text || !*text;
    };
    // Choice 2 is the same value for which ApplyDateFormat reads the custom template; the two
    // tests must agree.
    if (controls.Number(PGID_DATE_FORMAT) == 2 && empty(PGID_DATE_CUSTOM)) return &kDateTemplate;
    const LONG start = controls.Number(PGID_DEFAULT_OPEN_AT);
    // The same rule as in ApplyStartLocation: an index such as 0 or 12, found in no row, stands
    // for the custom drawer.
    const bool customStart = std::none_of(kStartLocations.begin(), kStartLocations.end(),
                                          [start](const StartLocation& s) { return s.index == start; });
    if (customStart && empty(PGID_DEFAULT_OPEN_AT_PATH)) return &kStartDrawer;
    return nullptr;
}

// Checks nothing itself: a required text that is empty is copied as empty, so
// FirstEmptyRequiredText has to be asked beforehand.
void CopyControlsToPrefs(const ControlValues& controls, const OkCopyTargets& targets) {
    for (const OkCopyRow& row : kRows) CopyRow(row, controls, targets);
}

// Needs a writable string that is not null. "Work:Music/" becomes "Work:Music", "a//" becomes "a/"
// and a lone "/" becomes empty.
void DropTrailingSlash(STRPTR path) {
    const size_t length = std::strlen(path);
    // The length test keeps an empty path from being indexed before its start.
    if (length && path[length - 1] == '/') path[length - 1] = '\0';
}

// The reverse of the 32 << level in CopyRow. Size 64 has no case because the default already gives
// its level 1. An odd size such as 100 also gives level 1, and storing that level again makes it
// 64.
LONG TilesLevelOfSize(LONG size) {
    switch (size) {
        case 32: return 0;
        case 128: return 2;
        case 256: return 3;
        default: return 1;
    }
}
