// The one table of the preferences record: every field in record order
// (which is also the dictionary's key order), its kind, width and default.
// The record, its defaults, the load, the save and the tests are all made
// from it, so a setting cannot be forgotten in one of them.
//
// The table's user defines one macro per kind:
//   NUMBER(name, default)                 LONG, stored as a number
//   FLAG(name, default)                   BOOL16, stored as a boolean
//   FLAGNUM(name, default)                BOOL16 written as a number 0/1, read as a boolean
//   WORD16(name, default)                 WORD, stored as a number (low 16 bits kept)
//   TEXT(name, width, default)            char[width], stored as a string
//   COLOUR(name, pen, default)            char[10] RRGGBB and its pen (not stored)
//   LOCAL(name, width)                    char[width], never stored
// Text defaults are expressions evaluated at each load (two depend on the
// locale and the catalog).
#pragma once

// Expands to one macro call per setting, in row order, using the seven macros its user passes in.
// Nothing separates the rows, so those macros must supply any comma or semicolon themselves. Each
// row but the last needs its closing backslash, and a // comment inside would swallow the rows
// after it, because lines are joined before comments are removed. Default expressions such as
// DefaultCustomDateFormat() are pasted as they stand, so their functions must be declared wherever
// a user's macro expands the default. The nine editor paths must stay 1024 wide, because
// kGroupEditors points to members of exactly that array type.
#define ORV_PREFS_FIELDS(NUMBER, FLAG, FLAGNUM, WORD16, TEXT, COLOUR, LOCAL)  \
    NUMBER(NavigationWidth, 25)                                               \
    NUMBER(ContentHeight, 25)                                                 \
    NUMBER(ContentWidth, 25)                                                  \
    NUMBER(ThumbnailPreviewWidth, 13)                                         \
    NUMBER(DetailsHeight, 15)                                                 \
    FLAG(FavoritesHidden, 0)                                                  \
    FLAG(ComputerHidden, 0)                                                   \
    FLAG(FTPSitesHidden, 0)                                                   \
    FLAG(WorkbenchSortDirection, 0)                                           \
    FLAG(ComputerSortDirection, 0)                                            \
    FLAG(AssignsSortDirection, 0)                                             \
    FLAG(FTPSitesSortDirection, 0)                                            \
    FLAG(SearchSortDirection, 0)                                              \
    FLAG(ArchiveSortDirection, 0)                                             \
    FLAG(ContentSortDirection, 0)                                             \
    NUMBER(ComputerDetailsCISortColumn, 1)                                    \
    NUMBER(FTPSitesDetailsCISortColumn, 1)                                    \
    NUMBER(ArchiveDetailsCISortColumn, 1)                                     \
    NUMBER(ContentDetailsCISortColumn, 1)                                     \
    NUMBER(Bookmarks_0Width, 26)                                              \
    NUMBER(Bookmarks_1Width, 150)                                             \
    NUMBER(Bookmarks_2Width, 250)                                             \
    NUMBER(Favorites_0Width, 26)                                              \
    NUMBER(Favorites_1Width, 150)                                             \
    NUMBER(Favorites_2Width, 250)                                             \
    NUMBER(FTPSites_0Width, 26)                                               \
    NUMBER(FTPSites_1Width, 200)                                              \
    NUMBER(FTPSites_2Width, 200)                                              \
    NUMBER(FTPSites_3Width, 250)                                              \
    NUMBER(FTPSitesRecent_0Width, 26)                                         \
    NUMBER(FTPSitesRecent_1Width, 150)                                        \
    NUMBER(FTPSitesRecent_2Width, 100)                                        \
    NUMBER(FTPSitesRecent_3Width, 70)                                         \
    NUMBER(FTPSitesRecent_4Width, 70)                                         \
    NUMBER(FTPSitesRecent_5Width, 125)                                        \
    NUMBER(FTPSitesRecent_6Width, 250)                                        \
    NUMBER(FTPSitesFull_0Width, 26)                                           \
    NUMBER(FTPSitesFull_1Width, 150)                                          \
    NUMBER(FTPSitesFull_2Width, 70)                                           \
    NUMBER(FTPSitesFull_3Width, 70)                                           \
    NUMBER(FTPSitesFull_4Width, 125)                                          \
    NUMBER(FTPSitesFull_5Width, 250)                                          \
    NUMBER(Content_0Width, 40)                                                \
    NUMBER(Content_1Width, 375)                                               \
    NUMBER(Content_2Width, 225)                                               \
    FLAG(UseCommodity, 0)                                                     \
    TEXT(HotKey, 128, "-capslock lcommand e")                                 \
    NUMBER(MiddleButtonAction, 0)                                             \
    NUMBER(FourthButtonAction, 0)                                             \
    NUMBER(FifthButtonAction, 0)                                              \
    FLAG(PersistentSelect, 0)                                                 \
    FLAG(PreserveFileDate, 1)                                                 \
    FLAG(MonitorDrawer, 1)                                                    \
    FLAG(VerifyQuit, 0)                                                       \
    FLAG(EnableRinghio, 0)                                                    \
    FLAG(IncludeREXX, 0)                                                      \
    FLAG(ShowNavListbrowserHints, 1)                                          \
    FLAG(ShowConListbrowserHints, 1)                                          \
    FLAG(EnableInlineRename, 1)                                               \
    FLAG(ShowInAmiDock, 1)                                                    \
    FLAG(ShowFullPathForAssigns, 0)                                           \
    FLAG(SavePrefsOnExit, 1)                                                  \
    FLAG(EscapeToQuit, 0)                                                     \
    FLAG(UseInternalInformationSystem, 1)                                     \
    FLAG(OpenOnOwnScreen, 0)                                                  \
    NUMBER(WindowX, 50)                                                       \
    NUMBER(WindowY, 30)                                                       \
    NUMBER(WindowWidth, 700)                                                  \
    NUMBER(WindowHeight, 500)                                                 \
    FLAG(AutosaveWindowPosition, 0)                                           \
    FLAG(StartIconified, 0)                                                   \
    FLAGNUM(IconifyAppIcon, 1)                                                \
    FLAGNUM(IconifyAppMenu, 0)                                                \
    FLAGNUM(IconifyAppDocky, 0)                                               \
    NUMBER(Icon_X, -1)                                                        \
    NUMBER(Icon_Y, -1)                                                        \
    NUMBER(MenuImageSize, 1)                                                  \
    NUMBER(ToolbarImageSize, 1)                                               \
    NUMBER(ShowVolumeLabelAs, 0)                                              \
    NUMBER(SortDevices, 0)                                                    \
    NUMBER(DrawersOrder, 0)                                                   \
    FLAG(ShowEmptyDevices, 0)                                                 \
    FLAG(BookmarksBar, 0)                                                     \
    FLAG(Toolbar, 1)                                                          \
    FLAG(UserButtonsBar, 0)                                                   \
    FLAG(NavigationPane, 1)                                                   \
    FLAG(PreviewPane, 0)                                                      \
    FLAG(ThumbnailPane, 1)                                                    \
    FLAG(DetailsPane, 1)                                                      \
    FLAG(StatusBar, 1)                                                        \
    NUMBER(DateFormat, 1)                                                     \
    TEXT(CustomDateFormat, 35, DefaultCustomDateFormat())                     \
    LOCAL(ActiveDateFormat, 35)                                               \
    NUMBER(TilesIconSize, 64)                                                 \
    NUMBER(ThumbnailSize, 2)                                                  \
    NUMBER(FilmstripStyle, 1)                                                 \
    NUMBER(FilmstripEffect, 1)                                                \
    NUMBER(FilmstripPosOfCurrent, 0)                                          \
    WORD16(FilmstripOnlyDrawersAndImages, 0)                                  \
    WORD16(FilmstripNoUpscale, 0)                                             \
    FLAG(ChangeAllTabs, 0)                                                    \
    NUMBER(BookmarksViewStyle, 1)                                             \
    NUMBER(FavoritesViewStyle, 1)                                             \
    NUMBER(WorkbenchViewStyle, 1)                                             \
    NUMBER(ComputerViewStyle, 1)                                              \
    NUMBER(AssignsViewStyle, 1)                                               \
    NUMBER(FTPSitesViewStyle, 1)                                              \
    NUMBER(ArchiveViewStyle, 1)                                               \
    NUMBER(ContentViewStyle, 1)                                               \
    FLAG(ProcessInfoFiles, 1)                                                 \
    FLAG(ShowActualIcons, 0)                                                  \
    FLAG(EnableWHDLoadSupport, 0)                                             \
    TEXT(WHDLoadGamesRootDrawer, 1024, "")                                    \
    NUMBER(PreviewStyle, 0)                                                   \
    NUMBER(TextTabSize, 4)                                                    \
    FLAG(UseDefaultFont, 0)                                                   \
    TEXT(TextFont, 128, "DejaVu Sans.font")                                   \
    NUMBER(TextFontSize, 14)                                                  \
    TEXT(MonoTextFont, 128, "DejaVu Sans Mono.font")                          \
    NUMBER(MonoTextFontSize, 14)                                              \
    FLAG(AutoplaySoundFiles, 1)                                               \
    NUMBER(SoundVolume, 64)                                                   \
    FLAG(ShowMP3Data, 1)                                                      \
    NUMBER(CoverArtName, 0)                                                   \
    FLAG(CoverArtKeepOriginal, 1)                                             \
    NUMBER(CoverArtWidth, 500)                                                \
    NUMBER(CoverArtHeight, 500)                                               \
    FLAG(ShowImageDetails, 0)                                                 \
    COLOUR(ImageBackgroundColor, ImageBackgroundPen, "ZZZZZZ")                \
    COLOUR(ImageDetailsTextColor, ImageDetailsTextPen, "000000")              \
    FLAG(ShowEXIFData, 0)                                                     \
    FLAG(RotateJPEG, 1)                                                       \
    FLAG(ShowThumbnail, 1)                                                    \
    FLAG(ShowAnimLoadingProgress, 0)                                          \
    NUMBER(DetermineDatatype, 0)                                              \
    NUMBER(WhenScanningADrawer, 0)                                            \
    NUMBER(DefaultOpenAt, 5)                                                  \
    TEXT(DefaultOpenAtName, 128, Vek_LocaleString(238))                       \
    TEXT(DefaultOpenAtPath, 1024, "Computer")                                 \
    COLOUR(DevicesColor, DevicesPen, "000000")                                \
    FLAG(DevicesBold, 0)                                                      \
    FLAG(DevicesItalic, 0)                                                    \
    FLAG(DevicesUnderline, 0)                                                 \
    COLOUR(AssignsColor, AssignsPen, "000000")                                \
    FLAG(AssignsBold, 0)                                                      \
    FLAG(AssignsItalic, 0)                                                    \
    FLAG(AssignsUnderline, 0)                                                 \
    COLOUR(DrawersColor, DrawersPen, "000000")                                \
    FLAG(DrawersBold, 0)                                                      \
    FLAG(DrawersItalic, 0)                                                    \
    FLAG(DrawersUnderline, 0)                                                 \
    COLOUR(FilesColor, FilesPen, "000000")                                    \
    FLAG(FilesBold, 0)                                                        \
    FLAG(FilesItalic, 0)                                                      \
    FLAG(FilesUnderline, 0)                                                   \
    COLOUR(LinksColor, LinksPen, "000000")                                    \
    FLAG(LinksBold, 0)                                                        \
    FLAG(LinksItalic, 0)                                                      \
    FLAG(LinksUnderline, 1)                                                   \
    COLOUR(NavBackground1Color, NavBackground1Pen, "CFCFCF")                  \
    COLOUR(NavBackground2Color, NavBackground2Pen, "C0C0C0")                  \
    COLOUR(Background1Color, Background1Pen, "CFCFCF")                        \
    COLOUR(Background2Color, Background2Pen, "C0C0C0")                        \
    FLAG(ColorsInNavPane, 0)                                                  \
    FLAG(AutoFitColumns, 0)                                                   \
    FLAG(ShowFavorites, 1)                                                    \
    FLAG(SearchResultsNewTab, 1)                                              \
    FLAG(DuplicateFileResultsNewTab, 1)                                       \
    NUMBER(DuplicateFileHashType, 3)                                          \
    TEXT(ArchiveManager, 1024, "SYS:Utilities/Unarc")                         \
    TEXT(LhAAddOptions, 50, "-e")                                             \
    TEXT(DefaultExtractPath, 1024, "RAM:")                                    \
    TEXT(ExtractArchiveOptions, 50, "")                                       \
    FLAG(UseLhAToExtractLhA, 1)                                               \
    FLAG(OpenExtractionPath, 1)                                               \
    FLAG(ShowArchiveOutputWindow, 0)                                          \
    TEXT(EditSystem, 1024, "Zaphod")                                          \
    FLAG(EditSystemScript, 0)                                                 \
    TEXT(EditText, 1024, "SYS:Utilities/Notepad")                             \
    FLAG(EditTextScript, 0)                                                   \
    TEXT(EditDocument, 1024, "AbiWord")                                       \
    FLAG(EditDocumentScript, 0)                                               \
    TEXT(EditSound, 1024, "ID3Editor")                                        \
    FLAG(EditSoundScript, 0)                                                  \
    TEXT(EditInstrument, 1024, "")                                            \
    FLAG(EditInstrumentScript, 0)                                             \
    TEXT(EditMusic, 1024, "")                                                 \
    FLAG(EditMusicScript, 0)                                                  \
    TEXT(EditPicture, 1024, "PPaint")                                         \
    FLAG(EditPictureScript, 0)                                                \
    TEXT(EditAnimation, 1024, "")                                             \
    FLAG(EditAnimationScript, 0)                                              \
    TEXT(EditMovie, 1024, "VideoClipper")                                     \
    FLAG(EditMovieScript, 0)                                                  \
    FLAG(ShowFTPSites, 1)                                                     \
    FLAG(ShowOS4DepotRecent, 1)                                               \
    FLAG(ShowOS4DepotFull, 1)                                                 \
    FLAG(ShowAminetRecent, 1)                                                 \
    FLAG(ShowAminetFull, 1)                                                   \
    FLAG(ShowUserSites, 1)                                                    \
    TEXT(DownloadPath, 1024, "RAM:")                                          \
    NUMBER(OutputWindowX, 0)                                                  \
    NUMBER(OutputWindowY, 25)                                                 \
    NUMBER(OutputWindowWidth, 640)                                            \
    NUMBER(OutputWindowHeight, 200)                                           \
    FLAG(CloseOutputWindow, 0)                                                \
    FLAG(CheckForUpdates, 0)                                                  \
    NUMBER(UpdateFrequency, 1)                                                \
    TEXT(PreferredLanguage, 50, "")
