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

#define FIELD(name) offsetof(PrefsRecord, name), sizeof(PrefsRecord::name)

constexpr OkCopyRow Row(UWORD id, K kind, size_t offset, size_t size, C conversion = C::None) {
    return {id, kind, offset, size, conversion};
}

constexpr auto kRows = std::to_array<OkCopyRow>({
    // Operation
    Row(6, K::Check, FIELD(UseCommodity)),
    Row(8, K::Text, FIELD(HotKey)),
    Row(12, K::Chooser, FIELD(MiddleButtonAction)),
    Row(14, K::Chooser, FIELD(FourthButtonAction)),
    Row(16, K::Chooser, FIELD(FifthButtonAction)),
    Row(17, K::Check, FIELD(PersistentSelect)),
    Row(19, K::Check, FIELD(PreserveFileDate)),
    Row(20, K::Check, FIELD(MonitorDrawer), C::DrawerWatching),
    Row(21, K::Check, FIELD(VerifyQuit)),
    Row(22, K::Check, FIELD(EnableRinghio)),
    Row(23, K::Check, FIELD(IncludeREXX)),
    Row(24, K::Check, FIELD(ShowNavListbrowserHints)),
    Row(25, K::Check, FIELD(ShowConListbrowserHints)),
    Row(26, K::Check, FIELD(EnableInlineRename)),
    Row(27, K::Check, FIELD(ShowInAmiDock)),
    Row(28, K::Check, FIELD(ShowFullPathForAssigns)),
    Row(29, K::Check, FIELD(SavePrefsOnExit)),
    Row(30, K::Check, FIELD(EscapeToQuit)),
    Row(31, K::Check, FIELD(UseInternalInformationSystem)),
    // Window
    Row(34, K::Check, FIELD(OpenOnOwnScreen), C::OwnScreen),
    Row(37, K::Integer, FIELD(WindowX)),
    Row(39, K::Integer, FIELD(WindowY)),
    Row(41, K::Integer, FIELD(WindowWidth)),
    Row(43, K::Integer, FIELD(WindowHeight)),
    Row(44, K::Check, FIELD(AutosaveWindowPosition)),
    Row(46, K::Check, FIELD(StartIconified)),
    Row(48, K::Check, FIELD(IconifyAppIcon)),
    Row(49, K::Check, FIELD(IconifyAppMenu)),
    Row(50, K::Check, FIELD(IconifyAppDocky)),
    Row(52, K::Integer, FIELD(Icon_X)),
    Row(54, K::Integer, FIELD(Icon_Y)),
    Row(56, K::Radio, FIELD(MenuImageSize)),
    Row(57, K::Radio, FIELD(ToolbarImageSize)),
    // Devices
    Row(59, K::Radio, FIELD(ShowVolumeLabelAs)),
    Row(60, K::Radio, FIELD(SortDevices)),
    Row(61, K::Radio, FIELD(DrawersOrder)),
    Row(62, K::Check, FIELD(ShowEmptyDevices)),
    // View style
    Row(64, K::Check, FIELD(BookmarksBar)),
    Row(65, K::Check, FIELD(Toolbar)),
    Row(66, K::Check, FIELD(UserButtonsBar)),
    Row(67, K::Check, FIELD(NavigationPane)),
    Row(68, K::Check, FIELD(PreviewPane)),
    Row(69, K::Check, FIELD(ThumbnailPane)),
    Row(70, K::Check, FIELD(DetailsPane)),
    Row(71, K::Check, FIELD(StatusBar)),
    Row(84, K::Radio, FIELD(DateFormat), C::DateFormat),
    Row(73, K::Slider, FIELD(TilesIconSize), C::TilesLevel),
    Row(75, K::Slider, FIELD(ThumbnailSize)),
    Row(79, K::Chooser, FIELD(FilmstripStyle)),
    Row(80, K::Chooser, FIELD(FilmstripEffect)),
    Row(81, K::Chooser, FIELD(FilmstripPosOfCurrent)),
    Row(82, K::Check, FIELD(FilmstripOnlyDrawersAndImages)),
    Row(83, K::Check, FIELD(FilmstripNoUpscale)),
    Row(88, K::Check, FIELD(ChangeAllTabs)),
    // Locations
    Row(91, K::Chooser, FIELD(BookmarksViewStyle)),
    Row(93, K::Chooser, FIELD(FavoritesViewStyle)),
    Row(95, K::Chooser, FIELD(WorkbenchViewStyle)),
    Row(97, K::Chooser, FIELD(ComputerViewStyle)),
    Row(99, K::Chooser, FIELD(AssignsViewStyle)),
    Row(101, K::Chooser, FIELD(FTPSitesViewStyle)),
    Row(103, K::Chooser, FIELD(ArchiveViewStyle)),
    Row(105, K::Chooser, FIELD(ContentViewStyle)),
    // Icons
    Row(115, K::Check, FIELD(ProcessInfoFiles)),
    Row(116, K::Check, FIELD(ShowActualIcons)),
    Row(117, K::Check, FIELD(EnableWHDLoadSupport)),
    Row(118, K::Text, FIELD(WHDLoadGamesRootDrawer)),
    // Preview: the working fonts are read through their fields
    Row(121, K::Radio, FIELD(PreviewStyle)),
    Row(123, K::Slider, FIELD(TextTabSize)),
    Row(124, K::Check, FIELD(UseDefaultFont)),
    Row(125, K::Text, FIELD(TextFont)),
    Row(125, K::Integer, FIELD(TextFontSize)),
    Row(127, K::Text, FIELD(MonoTextFont)),
    Row(127, K::Integer, FIELD(MonoTextFontSize)),
    Row(129, K::Check, FIELD(AutoplaySoundFiles)),
    Row(131, K::Slider, FIELD(SoundVolume)),
    Row(132, K::Check, FIELD(ShowMP3Data)),
    Row(133, K::Radio, FIELD(CoverArtName)),
    Row(134, K::Check, FIELD(CoverArtKeepOriginal)),
    Row(136, K::Integer, FIELD(CoverArtWidth)),
    Row(138, K::Integer, FIELD(CoverArtHeight)),
    Row(139, K::Check, FIELD(ShowImageDetails)),
    Row(144, K::Check, FIELD(ShowEXIFData)),
    Row(145, K::Check, FIELD(RotateJPEG)),
    Row(146, K::Check, FIELD(ShowThumbnail)),
    Row(147, K::Check, FIELD(ShowAnimLoadingProgress)),
    // Datatypes
    Row(150, K::Radio, FIELD(DetermineDatatype)),
    Row(151, K::Radio, FIELD(WhenScanningADrawer)),
    // Tabs
    Row(155, K::Chooser, FIELD(DefaultOpenAt), C::StartLocation),
    // Appearance: the styles of each entry kind, then the navigation pane's colours
    Row(197, K::Check, FIELD(DevicesBold)),
    Row(198, K::Check, FIELD(DevicesItalic)),
    Row(199, K::Check, FIELD(DevicesUnderline)),
    Row(202, K::Check, FIELD(AssignsBold)),
    Row(203, K::Check, FIELD(AssignsItalic)),
    Row(204, K::Check, FIELD(AssignsUnderline)),
    Row(207, K::Check, FIELD(DrawersBold)),
    Row(208, K::Check, FIELD(DrawersItalic)),
    Row(209, K::Check, FIELD(DrawersUnderline)),
    Row(212, K::Check, FIELD(FilesBold)),
    Row(213, K::Check, FIELD(FilesItalic)),
    Row(214, K::Check, FIELD(FilesUnderline)),
    Row(217, K::Check, FIELD(LinksBold)),
    Row(218, K::Check, FIELD(LinksItalic)),
    Row(219, K::Check, FIELD(LinksUnderline)),
    Row(228, K::Check, FIELD(ColorsInNavPane)),
    // Columns: the sort columns first, then the automatic widths
    Row(242, K::Check, FIELD(AutoFitColumns), C::SortColumns),
    // Favorites
    Row(252, K::Check, FIELD(ShowFavorites)),
    // Search
    Row(261, K::Check, FIELD(SearchResultsNewTab)),
    Row(262, K::Check, FIELD(DuplicateFileResultsNewTab)),
    Row(265, K::Chooser, FIELD(DuplicateFileHashType)),
    // Archives
    Row(268, K::Text, FIELD(ArchiveManager)),
    Row(272, K::Text, FIELD(LhAAddOptions)),
    Row(275, K::Text, FIELD(DefaultExtractPath)),
    Row(278, K::Text, FIELD(ExtractArchiveOptions)),
    Row(279, K::Check, FIELD(UseLhAToExtractLhA)),
    Row(280, K::Check, FIELD(OpenExtractionPath)),
    Row(281, K::Check, FIELD(ShowArchiveOutputWindow)),
    // Edit: each program, then whether it is a script
    Row(283, K::Text, FIELD(EditSystem)),
    Row(285, K::Check, FIELD(EditSystemScript)),
    Row(286, K::Text, FIELD(EditText)),
    Row(288, K::Check, FIELD(EditTextScript)),
    Row(289, K::Text, FIELD(EditDocument)),
    Row(291, K::Check, FIELD(EditDocumentScript)),
    Row(292, K::Text, FIELD(EditSound)),
    Row(294, K::Check, FIELD(EditSoundScript)),
    Row(295, K::Text, FIELD(EditInstrument)),
    Row(297, K::Check, FIELD(EditInstrumentScript)),
    Row(298, K::Text, FIELD(EditMusic)),
    Row(300, K::Check, FIELD(EditMusicScript)),
    Row(301, K::Text, FIELD(EditPicture)),
    Row(303, K::Check, FIELD(EditPictureScript)),
    Row(304, K::Text, FIELD(EditAnimation)),
    Row(306, K::Check, FIELD(EditAnimationScript)),
    Row(307, K::Text, FIELD(EditMovie)),
    Row(309, K::Check, FIELD(EditMovieScript)),
    // FTP Sites
    Row(312, K::Check, FIELD(ShowFTPSites)),
    Row(313, K::Check, FIELD(ShowOS4DepotRecent)),
    Row(314, K::Check, FIELD(ShowOS4DepotFull)),
    Row(315, K::Check, FIELD(ShowAminetRecent)),
    Row(316, K::Check, FIELD(ShowAminetFull)),
    Row(317, K::Check, FIELD(ShowUserSites)),
    // FTP
    Row(340, K::Text, FIELD(DownloadPath), C::NoTrailingSlash),
    // Output
    Row(345, K::Integer, FIELD(OutputWindowX)),
    Row(347, K::Integer, FIELD(OutputWindowY)),
    Row(349, K::Integer, FIELD(OutputWindowWidth)),
    Row(351, K::Integer, FIELD(OutputWindowHeight)),
    Row(352, K::Check, FIELD(CloseOutputWindow)),
    // Update: the frequency is kept even while the check is off
    Row(354, K::Check, FIELD(CheckForUpdates)),
    Row(355, K::Radio, FIELD(UpdateFrequency)),
    // Language
    Row(357, K::Text, FIELD(PreferredLanguage), C::Language),
});

#undef FIELD

constexpr char kFixedDateFormat[] = "%d-%b-%y %T";
constexpr LONG KIND_CUSTOM_DRAWER = 13;

// The fixed entries of the start-location chooser: its index, the list kind,
// the message of the name and the path that tells the lists apart.
struct StartLocation {
    LONG index, kind, nameMessage;
    const char* path;
};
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

void StoreNumber(PrefsRecord& prefs, const OkCopyRow& row, LONG value) {
    auto* field = reinterpret_cast<char*>(&prefs) + row.offset;
    if (row.size == sizeof(WORD)) {
        const WORD narrow = static_cast<WORD>(value);
        std::memcpy(field, &narrow, sizeof narrow);
    } else {
        std::memcpy(field, &value, sizeof value);
    }
}

void StoreText(PrefsRecord& prefs, const OkCopyRow& row, CONST_STRPTR text) {
    BoundedCopy(reinterpret_cast<char*>(&prefs) + row.offset, text ? text : "", row.size);
}

void ApplyDateFormat(PrefsRecord& prefs, const ControlValues& controls, CONST_STRPTR localeFormat) {
    CONST_STRPTR active = kFixedDateFormat;
    if (prefs.DateFormat == 1 && localeFormat) active = localeFormat;
    if (prefs.DateFormat == 2) {
        BoundedCopy(prefs.CustomDateFormat, controls.Text(PGID_DATE_CUSTOM), sizeof prefs.CustomDateFormat);
        active = prefs.CustomDateFormat;
    }
    BoundedCopy(prefs.ActiveDateFormat, active, sizeof prefs.ActiveDateFormat);
}

void ApplyStartLocation(PrefsRecord& prefs, const ControlValues& controls, LONG index) {
    for (const StartLocation& s : kStartLocations) {
        if (s.index != index) continue;
        prefs.DefaultOpenAt = s.kind;
        BoundedCopy(prefs.DefaultOpenAtName, Vek_LocaleString(s.nameMessage), sizeof prefs.DefaultOpenAtName);
        BoundedCopy(prefs.DefaultOpenAtPath, s.path, sizeof prefs.DefaultOpenAtPath);
        return;
    }
    CONST_STRPTR path = controls.Text(PGID_DEFAULT_OPEN_AT_PATH);
    char drawer[VEK_PATH_SIZE], file[VEK_NAME_SIZE];
    Vek_SplitFilename(path ? path : "", drawer, file);
    prefs.DefaultOpenAt = KIND_CUSTOM_DRAWER;
    BoundedCopy(prefs.DefaultOpenAtName, file[0] ? file : drawer, sizeof prefs.DefaultOpenAtName);
    BoundedCopy(prefs.DefaultOpenAtPath, path ? path : "", sizeof prefs.DefaultOpenAtPath);
}

void CopyRow(const OkCopyRow& row, const ControlValues& controls, const OkCopyTargets& t) {
    if (row.kind == K::Text) {
        StoreText(t.prefs, row, controls.Text(row.gadgetId));
        if (row.conversion == C::NoTrailingSlash) DropTrailingSlash(reinterpret_cast<char*>(&t.prefs) + row.offset);
        if (row.conversion == C::Language && t.languageChosen) t.languageChosen(t.prefs.PreferredLanguage);
        return;
    }
    LONG value = controls.Number(row.gadgetId);
    if (row.kind == K::Check) value = value ? 1 : 0;
    switch (row.conversion) {
        case C::OwnScreen: t.newOpenOnOwnScreen = static_cast<BOOL>(value); return;
        case C::TilesLevel:
            if (value >= 0 && value <= 3) StoreNumber(t.prefs, row, 32 << value);
            return;
        case C::StartLocation: return ApplyStartLocation(t.prefs, controls, value);
        case C::SortColumns:
            if (t.keepSortColumnsShown) t.keepSortColumnsShown(t.prefs);
            break;
        default: break;
    }
    StoreNumber(t.prefs, row, value);
    if (row.conversion == C::DateFormat) ApplyDateFormat(t.prefs, controls, t.localeDateTimeFormat);
    if (row.conversion == C::DrawerWatching && t.drawerWatching) t.drawerWatching(value != 0);
}

}  // namespace

std::span<const OkCopyRow> OkCopyRows() { return kRows; }

const RequiredText* FirstEmptyRequiredText(const ControlValues& controls) {
    static constexpr RequiredText kDateTemplate{PGID_DATE_CUSTOM, PAGE_VIEW_STYLE};
    static constexpr RequiredText kStartDrawer{PGID_DEFAULT_OPEN_AT_PATH, PAGE_TABS};
    auto empty = [&controls](UWORD id) {
        CONST_STRPTR text = controls.Text(id);
        return !text || !*text;
    };
    if (controls.Number(PGID_DATE_FORMAT) == 2 && empty(PGID_DATE_CUSTOM)) return &kDateTemplate;
    const LONG start = controls.Number(PGID_DEFAULT_OPEN_AT);
    const bool customStart = std::none_of(kStartLocations.begin(), kStartLocations.end(),
                                          [start](const StartLocation& s) { return s.index == start; });
    if (customStart && empty(PGID_DEFAULT_OPEN_AT_PATH)) return &kStartDrawer;
    return nullptr;
}

void CopyControlsToPrefs(const ControlValues& controls, const OkCopyTargets& targets) {
    for (const OkCopyRow& row : kRows) CopyRow(row, controls, targets);
}

void DropTrailingSlash(STRPTR path) {
    const size_t length = std::strlen(path);
    if (length && path[length - 1] == '/') path[length - 1] = '\0';
}

LONG TilesLevelOfSize(LONG size) {
    switch (size) {
        case 32: return 0;
        case 128: return 2;
        case 256: return 3;
        default: return 1;
    }
}
