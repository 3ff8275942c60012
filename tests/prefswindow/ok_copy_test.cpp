// The OK copy: every control reaches its setting in the order of the copy,
// with the conversions of the tiles size, the date format, the start
// location, the own screen and drawer watching.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "prefswindow/ok_copy.h"
#include "support/catalog.h"

namespace {

// Plays the window's controls from two maps, so the copy can run without a window. A control that
// was not set reads as 0 or as an empty text, and the copy stores that too. A test therefore has
// to set each control whose setting it wants to keep.
class FakeControls : public ControlValues {
public:
    LONG Number(UWORD id) const override {
        auto it = numbers.find(id);
        return it == numbers.end() ? 0 : it->second;
    }
    // The returned text belongs to the map and stays valid until that entry is changed, so the
    // copy must take the characters and not keep the pointer.
    CONST_STRPTR Text(UWORD id) const override {
        auto it = texts.find(id);
        return it == texts.end() ? "" : it->second.c_str();
    }
    std::map<UWORD, LONG> numbers;
    std::map<UWORD, std::string> texts;
};

// Holds the targets of a copy: the settings record, the working value for the own screen, and a
// log of the calls that switch drawer watching. They outlive a single copy, so a second Copy in
// the same test starts from the results of the first.
class OkCopy : public testing::Test {
protected:
    void Copy() {
        // The template given here is the one used for date choice 1. The callbacks for sort
        // columns and language are left out, and the copy must manage without them.
        CopyControlsToPrefs(controls_, {*prefs_, newOwnScreen_, "%Y-%m-%d %H:%M", [this](bool on) {
                                            watching_.push_back(on);
                                        }});
    }
    std::unique_ptr<PrefsRecord> prefs_ = std::make_unique<PrefsRecord>();
    FakeControls controls_;
    BOOL newOwnScreen_ = FALSE;
    std::vector<bool> watching_;
};

// A number control, the value it holds and where it must arrive.
struct NumberCase {
    UWORD id;
    LONG value;
    // Reads the setting back as a LONG, so fields of different widths can be compared with the
    // control's value in the same way.
    std::function<LONG(const PrefsRecord&)> stored;
};

TEST_F(OkCopy, EveryNumberControlReachesItsSetting) {
    using P = const PrefsRecord&;
    // Numbers are chosen to show a lost range: 65536 would turn into 0 in a 16-bit field, and -1
    // must keep its sign. Check boxes use 1, which differs from the zero of an untouched record.
    const NumberCase cases[] = {
        {6, 1, [](P p) { return p.UseCommodity; }},          {12, 5, [](P p) { return p.MiddleButtonAction; }},
        {14, 4, [](P p) { return p.FourthButtonAction; }},   {16, 3, [](P p) { return p.FifthButtonAction; }},
        {17, 1, [](P p) { return p.PersistentSelect; }},     {19, 1, [](P p) { return p.PreserveFileDate; }},
        {20, 1, [](P p) { return p.MonitorDrawer; }},        {21, 1, [](P p) { return p.VerifyQuit; }},
        {22, 1, [](P p) { return p.EnableRinghio; }},        {23, 1, [](P p) { return p.IncludeREXX; }},
        {24, 1, [](P p) { return p.ShowNavListbrowserHints; }},
        {25, 1, [](P p) { return p.ShowConListbrowserHints; }},
        {26, 1, [](P p) { return p.EnableInlineRename; }},   {27, 1, [](P p) { return p.ShowInAmiDock; }},
        {28, 1, [](P p) { return p.ShowFullPathForAssigns; }},
        {29, 1, [](P p) { return p.SavePrefsOnExit; }},      {30, 1, [](P p) { return p.EscapeToQuit; }},
        {31, 1, [](P p) { return p.UseInternalInformationSystem; }},
        {37, 11, [](P p) { return p.WindowX; }},             {39, 12, [](P p) { return p.WindowY; }},
        {41, 640, [](P p) { return p.WindowWidth; }},        {43, 65536, [](P p) { return p.WindowHeight; }},
        {44, 1, [](P p) { return p.AutosaveWindowPosition; }},
        {46, 1, [](P p) { return p.StartIconified; }},       {48, 1, [](P p) { return p.IconifyAppIcon; }},
        {49, 1, [](P p) { return p.IconifyAppMenu; }},       {50, 1, [](P p) { return p.IconifyAppDocky; }},
        {52, -1, [](P p) { return p.Icon_X; }},              {54, 99, [](P p) { return p.Icon_Y; }},
        {56, 1, [](P p) { return p.MenuImageSize; }},        {57, 1, [](P p) { return p.ToolbarImageSize; }},
        {59, 3, [](P p) { return p.ShowVolumeLabelAs; }},    {60, 1, [](P p) { return p.SortDevices; }},
        {61, 2, [](P p) { return p.DrawersOrder; }},         {62, 1, [](P p) { return p.ShowEmptyDevices; }},
        {64, 1, [](P p) { return p.BookmarksBar; }},         {65, 1, [](P p) { return p.Toolbar; }},
        {66, 1, [](P p) { return p.UserButtonsBar; }},       {67, 1, [](P p) { return p.NavigationPane; }},
        {68, 1, [](P p) { return p.PreviewPane; }},          {69, 1, [](P p) { return p.ThumbnailPane; }},
        {70, 1, [](P p) { return p.DetailsPane; }},          {71, 1, [](P p) { return p.StatusBar; }},
        {75, 7, [](P p) { return p.ThumbnailSize; }},        {79, 2, [](P p) { return p.FilmstripStyle; }},
        {80, 1, [](P p) { return p.FilmstripEffect; }},      {81, 1, [](P p) { return p.FilmstripPosOfCurrent; }},
        {82, 1, [](P p) { return p.FilmstripOnlyDrawersAndImages; }},
        {83, 1, [](P p) { return p.FilmstripNoUpscale; }},   {88, 1, [](P p) { return p.ChangeAllTabs; }},
        {91, 3, [](P p) { return p.BookmarksViewStyle; }},   {93, 2, [](P p) { return p.FavoritesViewStyle; }},
        {95, 0, [](P p) { return p.WorkbenchViewStyle; }},   {97, 3, [](P p) { return p.ComputerViewStyle; }},
        {99, 2, [](P p) { return p.AssignsViewStyle; }},     {101, 1, [](P p) { return p.FTPSitesViewStyle; }},
        {103, 3, [](P p) { return p.ArchiveViewStyle; }},    {105, 6, [](P p) { return p.ContentViewStyle; }},
        {115, 1, [](P p) { return p.ProcessInfoFiles; }},    {116, 1, [](P p) { return p.ShowActualIcons; }},
        {117, 1, [](P p) { return p.EnableWHDLoadSupport; }},
        {121, 1, [](P p) { return p.PreviewStyle; }},       {123, 8, [](P p) { return p.TextTabSize; }},
        {124, 1, [](P p) { return p.UseDefaultFont; }},     {125, 17, [](P p) { return p.TextFontSize; }},
        {127, 9, [](P p) { return p.MonoTextFontSize; }},   {129, 1, [](P p) { return p.AutoplaySoundFiles; }},
        {131, 64, [](P p) { return p.SoundVolume; }},       {132, 1, [](P p) { return p.ShowMP3Data; }},
        {133, 1, [](P p) { return p.CoverArtName; }},       {134, 1, [](P p) { return p.CoverArtKeepOriginal; }},
        {136, 65536, [](P p) { return p.CoverArtWidth; }},  {138, 300, [](P p) { return p.CoverArtHeight; }},
        {139, 1, [](P p) { return p.ShowImageDetails; }},   {144, 1, [](P p) { return p.ShowEXIFData; }},
        {145, 1, [](P p) { return p.RotateJPEG; }},         {146, 1, [](P p) { return p.ShowThumbnail; }},
        {147, 1, [](P p) { return p.ShowAnimLoadingProgress; }},
        {150, 2, [](P p) { return p.DetermineDatatype; }},   {151, 1, [](P p) { return p.WhenScanningADrawer; }},
        {197, 1, [](P p) { return p.DevicesBold; }},        {198, 1, [](P p) { return p.DevicesItalic; }},
        {199, 1, [](P p) { return p.DevicesUnderline; }},   {202, 1, [](P p) { return p.AssignsBold; }},
        {203, 1, [](P p) { return p.AssignsItalic; }},      {204, 1, [](P p) { return p.AssignsUnderline; }},
        {207, 1, [](P p) { return p.DrawersBold; }},        {208, 1, [](P p) { return p.DrawersItalic; }},
        {209, 1, [](P p) { return p.DrawersUnderline; }},   {212, 1, [](P p) { return p.FilesBold; }},
        {213, 1, [](P p) { return p.FilesItalic; }},        {214, 1, [](P p) { return p.FilesUnderline; }},
        {217, 1, [](P p) { return p.LinksBold; }},          {218, 1, [](P p) { return p.LinksItalic; }},
        {219, 1, [](P p) { return p.LinksUnderline; }},     {228, 1, [](P p) { return p.ColorsInNavPane; }},
        {242, 1, [](P p) { return p.AutoFitColumns; }},      {252, 1, [](P p) { return p.ShowFavorites; }},
        {261, 1, [](P p) { return p.SearchResultsNewTab; }},
        {262, 1, [](P p) { return p.DuplicateFileResultsNewTab; }},
        {265, 4, [](P p) { return p.DuplicateFileHashType; }},
        {279, 1, [](P p) { return p.UseLhAToExtractLhA; }},  {280, 1, [](P p) { return p.OpenExtractionPath; }},
        {281, 1, [](P p) { return p.ShowArchiveOutputWindow; }},
        {285, 1, [](P p) { return p.EditSystemScript; }},    {288, 1, [](P p) { return p.EditTextScript; }},
        {291, 1, [](P p) { return p.EditDocumentScript; }},  {294, 1, [](P p) { return p.EditSoundScript; }},
        {297, 1, [](P p) { return p.EditInstrumentScript; }},
        {300, 1, [](P p) { return p.EditMusicScript; }},     {303, 1, [](P p) { return p.EditPictureScript; }},
        {306, 1, [](P p) { return p.EditAnimationScript; }},
        {309, 1, [](P p) { return p.EditMovieScript; }},
        {312, 1, [](P p) { return p.ShowFTPSites; }},       {313, 1, [](P p) { return p.ShowOS4DepotRecent; }},
        {314, 1, [](P p) { return p.ShowOS4DepotFull; }},   {315, 1, [](P p) { return p.ShowAminetRecent; }},
        {316, 1, [](P p) { return p.ShowAminetFull; }},     {317, 1, [](P p) { return p.ShowUserSites; }},
        {345, 0, [](P p) { return p.OutputWindowX; }},       {347, 9999, [](P p) { return p.OutputWindowY; }},
        {349, 640, [](P p) { return p.OutputWindowWidth; }}, {351, 65536, [](P p) { return p.OutputWindowHeight; }},
        {352, 1, [](P p) { return p.CloseOutputWindow; }},
        {354, 1, [](P p) { return p.CheckForUpdates; }},     {355, 2, [](P p) { return p.UpdateFrequency; }},
    };
    // All controls are set before a single copy, so a row that wrote over another row's setting
    // with a different value would be noticed.
    for (const NumberCase& c : cases) controls_.numbers[c.id] = c.value;
    Copy();
    for (const NumberCase& c : cases) EXPECT_EQ(c.stored(*prefs_), c.value) << "gadget " << c.id;
    // Every other control the copy reads is a text or a conversion tested below: 8, 34, 73, 84, 118, the two
    // font names, 155, 268, 272, 275, 278, the nine editors, 340 and the language.
    EXPECT_EQ(OkCopyRows().size(), std::size(cases) + 23);
}

TEST_F(OkCopy, CheckBoxesStoreOneAndAnUntickedBoxStoresZero) {
    // Starts at 1 so that the zero expected below can only come from the copy.
    prefs_->VerifyQuit = 1;
    controls_.numbers[21] = 0;
    controls_.numbers[22] = 0x4000;  // any set state is on
    Copy();
    EXPECT_EQ(prefs_->VerifyQuit, 0);
    // The control's 0x4000 is stored as 1 and not as the raw number.
    EXPECT_EQ(prefs_->EnableRinghio, 1);
}

TEST_F(OkCopy, RowsRunInTheOrderOfTheCopy) {
    // A gadget may appear twice in the rows, as 125 and 127 do with a font name and a size, so
    // this is a sequence of rows and not a set of controls.
    std::vector<UWORD> ids;
    for (const OkCopyRow& row : OkCopyRows()) ids.push_back(row.gadgetId);
    // The date format (84) is read before the tile size (73) and the sliders.
    const std::vector<UWORD> viewStyle(ids.begin() + 37, ids.begin() + 54);
    // These 17 rows are found by position: 37 rows come before gadget 64. A row added earlier in
    // the copy shifts the slice, and both offsets must then move with it.
    EXPECT_EQ(viewStyle, (std::vector<UWORD>{64, 65, 66, 67, 68, 69, 70, 71, 84, 73, 75, 79, 80, 81, 82, 83, 88}));
    EXPECT_EQ(ids.front(), 6);
    // The last 43 rows run from 261 to the language control 357. Counting from the end keeps this
    // slice in place when rows are added before 261.
    const std::vector<UWORD> tail(ids.end() - 43, ids.end());
    EXPECT_EQ(tail, (std::vector<UWORD>{261, 262, 265, 268, 272, 275, 278, 279, 280, 281, 283, 285, 286, 288,
                                        289, 291, 292, 294, 295, 297, 298, 300, 301, 303, 304, 306, 307, 309,
                                        312, 313, 314, 315, 316, 317, 340, 345, 347, 349, 351, 352, 354, 355,
                                        357}));
}

TEST_F(OkCopy, NoUserButtonsControlIsCopied) {
    // The User Buttons page edits the buttons in place; only the bar's check
    // box on the View style page is a setting.
    for (const OkCopyRow& row : OkCopyRows()) {
        // Gadgets 171 to 192 belong to the page that edits in place. A row for one of them would
        // write to the settings a second time on OK.
        EXPECT_FALSE(row.gadgetId >= 171 && row.gadgetId <= 192) << row.gadgetId;
    }
    prefs_->UserButtonsBar = 0;
    controls_.numbers[66] = 1;
    Copy();
    EXPECT_EQ(prefs_->UserButtonsBar, 1);
}

TEST_F(OkCopy, TextsAreCutToTheirSettingOnACharacterBoundary) {
    // The text is 126 + 4 = 130 bytes. A cut at 127 would keep the first byte of a two-byte
    // character, so the whole character is dropped and 126 bytes remain.
    controls_.texts[8] = std::string(126, 'k') + "\xC3\xA9\xC3\xA9";  // two two-byte characters over 127 bytes
    controls_.texts[118] = "Work:Games";
    Copy();
    EXPECT_EQ(std::string(prefs_->HotKey), std::string(126, 'k'));
    EXPECT_STREQ(prefs_->WHDLoadGamesRootDrawer, "Work:Games");
}

TEST_F(OkCopy, TheWorkingFontsReachTheirSettingsWithinTheirLimits) {
    // One control supplies both the name and the size of its font: the text of 125 is the name and
    // its number the size. That is why the same id is set in both maps.
    controls_.texts[125] = "Vera Sans.font";
    controls_.texts[127] = std::string(140, 'm');
    controls_.numbers[125] = 18;
    controls_.numbers[127] = 11;
    Copy();
    EXPECT_STREQ(prefs_->TextFont, "Vera Sans.font");
    EXPECT_EQ(prefs_->TextFontSize, 18);
    // The name is cut from 140 to 127 characters, while its size is copied unharmed beside it.
    EXPECT_EQ(std::string(prefs_->MonoTextFont), std::string(127, 'm'));
    EXPECT_EQ(prefs_->MonoTextFontSize, 11);
}

TEST_F(OkCopy, ArchiveTextsReachTheirSettingsWithinTheirLimits) {
    controls_.texts[268] = "SYS:Utilities/Unarc";
    controls_.texts[272] = std::string(60, 'o');
    controls_.texts[275] = "Work:Extracted/";
    controls_.texts[278] = "-x";
    Copy();
    EXPECT_STREQ(prefs_->ArchiveManager, "SYS:Utilities/Unarc");
    // This setting is shorter than the font names: 60 characters are cut to 49.
    EXPECT_EQ(std::string(prefs_->LhAAddOptions), std::string(49, 'o'));
    // The slash stays here, unlike in the download path, where one trailing slash is removed.
    EXPECT_STREQ(prefs_->DefaultExtractPath, "Work:Extracted/") << "the extract drawer is stored as given";
    EXPECT_STREQ(prefs_->ExtractArchiveOptions, "-x");
}

TEST_F(OkCopy, EachEditorProgramReachesItsOwnSetting) {
    using P = const PrefsRecord&;
    const std::pair<UWORD, std::function<const char*(P)>> editors[] = {
        {283, [](P p) { return p.EditSystem; }},     {286, [](P p) { return p.EditText; }},
        {289, [](P p) { return p.EditDocument; }},   {292, [](P p) { return p.EditSound; }},
        {295, [](P p) { return p.EditInstrument; }}, {298, [](P p) { return p.EditMusic; }},
        {301, [](P p) { return p.EditPicture; }},    {304, [](P p) { return p.EditAnimation; }},
        {307, [](P p) { return p.EditMovie; }},
    };
    // Each path carries its own gadget number, so two editors stored in each other's settings
    // would not go unnoticed.
    for (const auto& [id, stored] : editors) controls_.texts[id] = "Work:Editors/E" + std::to_string(id);
    // This must follow the loop, which would otherwise fill the field again.
    controls_.texts[301] = "";  // an empty field is an empty path
    Copy();
    for (const auto& [id, stored] : editors)
        EXPECT_STREQ(stored(*prefs_), id == 301 ? "" : ("Work:Editors/E" + std::to_string(id)).c_str()) << id;
}

TEST_F(OkCopy, TheDownloadPathLosesOneTrailingSlashAndAVolumeKeepsItsColon) {
    // Only the last character is looked at and at most one slash goes: "RAM:a//" becomes "RAM:a/".
    // A volume name such as "Work:" has no slash to lose.
    const std::pair<const char*, const char*> cases[] = {
        {"Work:Downloads/", "Work:Downloads"}, {"Work:", "Work:"}, {"", ""},
        {"RAM:a//", "RAM:a/"},                 {"Work:Downloads", "Work:Downloads"},
    };
    // The same record is used for all cases, so the empty text also shows that an earlier path,
    // "Work:", is cleared and not kept.
    for (auto [typed, stored] : cases) {
        controls_.texts[340] = typed;
        Copy();
        EXPECT_STREQ(prefs_->DownloadPath, stored) << typed;
    }
}

TEST_F(OkCopy, TilesLevelsBecomeSizesAndAnOtherLevelKeepsTheSize) {
    // Levels 0 to 3 double the size from 32, so level 3 gives 32 * 8 = 256. The levels 4 and -1
    // lie outside the slider and leave the 48 set before the copy.
    const std::pair<LONG, LONG> cases[] = {{0, 32}, {1, 64}, {2, 128}, {3, 256}, {4, 48}, {-1, 48}};
    for (auto [level, size] : cases) {
        // Set again for each case, because the copy before it has stored its own size and the kept
        // value could not be recognised.
        prefs_->TilesIconSize = 48;
        controls_.numbers[73] = level;
        Copy();
        EXPECT_EQ(prefs_->TilesIconSize, size) << "level " << level;
        // The slider opens again on the level that made the size.
        if (level >= 0 && level <= 3) {
            EXPECT_EQ(TilesLevelOfSize(size), level) << "size " << size;
        }
    }
    // 48 is not made by any of the four levels, yet the slider needs a position for it and opens
    // at level 1, whose own size is 64.
    EXPECT_EQ(TilesLevelOfSize(48), 1);
    EXPECT_EQ(TilesLevelOfSize(256), 3);
}

TEST_F(OkCopy, TheDateFormatChoiceSetsTheActiveTemplate) {
    std::strcpy(prefs_->CustomDateFormat, "%A");
    // Gadget 86 has no row of its own. The row of the date choice, 84, reads it when the custom
    // format is chosen.
    controls_.texts[86] = "%d.%m.%Y";
    controls_.numbers[84] = 0;
    Copy();
    // Choice 0 puts a fixed template into the active format and ignores the text in 86.
    EXPECT_STREQ(prefs_->ActiveDateFormat, "%d-%b-%y %T");
    EXPECT_STREQ(prefs_->CustomDateFormat, "%A") << "an edit of the template is kept only with the custom format";
    controls_.numbers[84] = 1;
    Copy();
    // Choice 1 takes the template handed over by the caller, the one written in Copy.
    EXPECT_STREQ(prefs_->ActiveDateFormat, "%Y-%m-%d %H:%M");
    controls_.numbers[84] = 2;
    Copy();
    EXPECT_EQ(prefs_->DateFormat, 2);
    EXPECT_STREQ(prefs_->CustomDateFormat, "%d.%m.%Y");
    // Choice 2 stores the typed template twice: as the custom format, to be offered again, and as
    // the active one, which is in use.
    EXPECT_STREQ(prefs_->ActiveDateFormat, "%d.%m.%Y");
}

TEST_F(OkCopy, StartLocationEntriesAndTheCustomDrawer) {
    struct Case {
        LONG row;
        const char* path;
        LONG kind;
        std::string name, storedPath;
    };
    // The row gives a kind, a shown name and a path. Rows 8 and 9 share kind 8, so the path has to
    // tell them apart; DefaultOpenAtRow reads it to find the row again. For the custom row 0 the
    // name is the last part of the path, "Games" for "DH0:Work/Games", or the whole text when
    // nothing follows the colon.
    const Case cases[] = {
        {9, "", 8, Vek_LocaleString(681), "OS4Depot Full"},
        {8, "", 8, Vek_LocaleString(680), "OS4Depot Recent"},
        {11, "", 9, Vek_LocaleString(692), "Aminet Full"},
        {7, "", 7, Vek_LocaleString(241), "FTPSites"},
        {0, "DH0:Work/Games", 13, "Games", "DH0:Work/Games"},
        {0, "DH0:", 13, "DH0:", "DH0:"},
    };
    for (const Case& c : cases) {
        controls_.numbers[155] = c.row;
        // Gadget 156 has no row of its own; its text is read with the choice in 155 and ignored
        // for a fixed location.
        controls_.texts[156] = c.path;
        Copy();
        EXPECT_EQ(prefs_->DefaultOpenAt, c.kind) << "row " << c.row;
        EXPECT_EQ(prefs_->DefaultOpenAtName, c.name) << "row " << c.row;
        EXPECT_EQ(prefs_->DefaultOpenAtPath, c.storedPath) << "row " << c.row;
    }
}

TEST_F(OkCopy, OnlyATextTheChoiceNeedsMustNotBeEmpty) {
    struct Case {
        LONG dateFormat;
        const char* templateText;
        LONG startRow;
        const char* startPath;
        UWORD refused;  // 0: none
    };
    // The template is needed with date choice 2, and the drawer with start row 0 or 12. When both
    // are empty the template, 86, is named first. An empty text that the choice does not use, such
    // as 86 with choice 1, is let through.
    const Case cases[] = {
        {0, "", 5, "", 0},         {1, "", 9, "", 0},          {2, "%d", 5, "", 0},
        {2, "", 5, "DH0:", 86},    {0, "", 0, "", 156},        {2, "", 0, "", 86},
        {2, "%d", 0, "DH0:", 0},   {0, "", 12, "", 156},
    };
    for (const Case& c : cases) {
        controls_.numbers[84] = c.dateFormat;
        controls_.texts[86] = c.templateText;
        controls_.numbers[155] = c.startRow;
        controls_.texts[156] = c.startPath;
        const RequiredText* refused = FirstEmptyRequiredText(controls_);
        // No refused text comes back as null, which is written as 0 here to match the table. The
        // check reads the controls alone, so it can run before anything is copied.
        EXPECT_EQ(refused ? refused->gadgetId : 0, c.refused) << c.dateFormat << " " << c.startRow;
    }
}

TEST_F(OkCopy, SortColumnsAreKeptShownBeforeAutoFitIsStored) {
    prefs_->ContentDetailsCISortColumn = 4;
    controls_.numbers[242] = 1;
    int calls = 0;
    // The callback gets the record in the middle of the copy. Control 242 is already 1, but the
    // setting must still read 0, because the sort columns have to be put right while the old
    // auto-fit state is in force.
    CopyControlsToPrefs(controls_, {*prefs_, newOwnScreen_, "", {}, [&](PrefsRecord& p) {
                                        ++calls;
                                        EXPECT_EQ(p.AutoFitColumns, 0) << "the sort columns come first";
                                        p.ContentDetailsCISortColumn = 1;
                                    }});
    EXPECT_EQ(calls, 1);
    // What the callback writes into the record has to last; no later row may put back the old 4.
    EXPECT_EQ(prefs_->ContentDetailsCISortColumn, 1);
    EXPECT_EQ(prefs_->AutoFitColumns, 1);
}

TEST_F(OkCopy, TheChosenLanguageReachesTheSettingAndTheCatalogInUse) {
    std::vector<std::string> chosen;
    const auto copy = [&] {
        // The callback receives the language in addition to the setting, since storing the name
        // alone would not change the catalog in use.
        CopyControlsToPrefs(controls_, {*prefs_, newOwnScreen_, "", {}, {}, [&](CONST_STRPTR language) {
                                            chosen.push_back(language);
                                        }});
    };
    controls_.texts[357] = "english";
    copy();
    EXPECT_STREQ(prefs_->PreferredLanguage, "english");
    // An empty text is the default language, the first row of the Language page. It must reach
    // both the setting and the callback like any other choice.
    controls_.texts[357] = "";
    copy();
    EXPECT_STREQ(prefs_->PreferredLanguage, "");
    // One call per copy, in order, with the empty choice passed on and not skipped.
    EXPECT_EQ(chosen, (std::vector<std::string>{"english", ""}));
}

TEST_F(OkCopy, TheUpdateFrequencyIsStoredWhileTheCheckIsOff) {
    // Starts switched on, so that the 0 expected below proves the unticked box was copied.
    prefs_->CheckForUpdates = 1;
    controls_.numbers[354] = 0;
    controls_.numbers[355] = 2;
    Copy();
    EXPECT_EQ(prefs_->CheckForUpdates, 0);
    // The frequency does not depend on the check box. Its control is merely locked while the check
    // is off, so the choice is there again when the check is turned back on.
    EXPECT_EQ(prefs_->UpdateFrequency, 2);
}

TEST_F(OkCopy, TheOwnScreenGoesToTheWorkingValueAndWatchingFollowsTheSetting) {
    prefs_->OpenOnOwnScreen = 0;
    // Control 34 and the setting are given different values, so the test can tell which of the two
    // places the copy wrote to.
    controls_.numbers[34] = 1;
    controls_.numbers[20] = 0;
    Copy();
    EXPECT_EQ(newOwnScreen_, 1);
    EXPECT_EQ(prefs_->OpenOnOwnScreen, 0) << "the setting follows when the screen is next opened";
    // Each copy calls the callback once with the state of control 20, which is the same control
    // that fills MonitorDrawer.
    EXPECT_EQ(watching_, std::vector<bool>{false});
    controls_.numbers[20] = 1;
    Copy();
    // The log runs on over both copies, so the first false is still there and the second copy adds
    // one true.
    EXPECT_EQ(watching_, (std::vector<bool>{false, true}));
}

}  // namespace
