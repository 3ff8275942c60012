// What one run of the Preferences window shares between its files: the label
// lists and widths made before the window (SetUpPreferences), and the
// controls, page layouts and working texts of the open window.
#pragma once

#include <array>

#include "platform/exec/nodes.h"
#include "platform/exec/types.h"
#include "platform/gadgets/listbrowser.h"
#include "platform/intuition/boopsi.h"
#include "platform/intuition/window.h"
#include "platform/utility/tagitem.h"
#include "prefswindow/prefs_gadget_ids.h"

// Made by SetUpPreferences, freed by CleanUpPreferences.
struct PrefsSetUp {
    intuition::Object* menuStrip = nullptr;
    exec::List* categories = nullptr;
    exec::List* buttonActions = nullptr;
    exec::List* menuImageSize = nullptr;
    exec::List* toolbarImageSize = nullptr;
    exec::List* volumeLabelAs = nullptr;
    exec::List* sortDevices = nullptr;
    exec::List* drawersOrder = nullptr;
    exec::List* filmstripStyle = nullptr;
    exec::List* filmstripEffect = nullptr;
    exec::List* filmstripPosition = nullptr;
    exec::List* dateFormats = nullptr;
    exec::List* viewStyle = nullptr;
    exec::List* viewStyleContent = nullptr;
    exec::List* determineDatatype = nullptr;
    exec::List* whenScanning = nullptr;
    exec::List* defaultOpenAt = nullptr;
    exec::List* updateFrequency = nullptr;
    exec::List* duplicateHashType = nullptr;
    exec::List* previewStyle = nullptr;
    exec::List* coverArtName = nullptr;
    exec::List* colourSchemes = nullptr;
    std::array<exec::List*, 3> columnRows{};  // the Computer, Archive and Details column rows
    exec::List* ftpSiteRows = nullptr;
    exec::List* userButtonRows = nullptr;
    gadgets::ColumnInfo* userButtonColumns = nullptr;
    exec::List* commandTags = nullptr;  // the labels of the User Buttons page's "Tags"
    LONG userButtonsString = 0;         // the User Buttons page's label column
    std::array<exec::List*, 2> toolbarRows{};  // the available and the current toolbar actions
    std::array<gadgets::ColumnInfo*, 2> toolbarColumns{};
    exec::List* languageRows = nullptr;
    exec::List* installedRows = nullptr;
    gadgets::ColumnInfo* languageColumns = nullptr;
    gadgets::ColumnInfo* installedColumns = nullptr;
    std::array<intuition::Object*, 7> flags{};  // the language rows' flag pictures
    LONG languageSelected = 0;
    LONG installedWidth = 0;  // the Installed list's columns together
    LONG languageWidth = 0;   // the Language list's widest row with its flag
    utility::Hook tilesSizeHook;
    utility::Hook thumbnailSizeHook;
    // The date format examples: the fixed, the locale's and the custom template.
    char dateFormatDefault[35] = "";
    char dateFormatLocale[35] = "";
    char dateFormatCustomExample[35] = "";
    // Label and chooser widths in pixels of the system font.
    LONG longestCat = 0;
    LONG mouseButtonText = 0, mouseButtonString = 0;
    LONG windowPositionString = 0, iconifyIconString = 0, imageSizesString = 0;
    LONG filmstripText = 0, filmstripString = 0;
    LONG viewStyleText = 0, viewStyleString = 0;
    LONG ftpSitesString = 0;
    LONG widthHeightString = 0;
};
extern PrefsSetUp PrefsLists;

// The open window's parts, valid between building and taking it down.
struct PrefsRunParts {
    intuition::Object* windowObject = nullptr;
    intuition::Object* pageGroup = nullptr;
    std::array<intuition::Object*, PGID_COUNT> gadgets{};
    std::array<intuition::Object*, PAGE_COUNT> pages{};
    std::array<LONG, PGID_COUNT> pageOf{};  // the page each control lies on
    // Working copies of the text settings, edited in place by their fields.
    char hotKey[128] = "";
    char whdLoadDrawer[1024] = "";
    char defaultOpenAtPath[1024] = "";
    char dateFormatCustom[35] = "";
    char downloadPath[1024] = "";
    char archiveManager[1024] = "";
    char lhaAddOptions[50] = "";
    char extractPath[1024] = "";
    char extractOptions[50] = "";
    std::array<std::array<char, 1024>, 9> editors{};  // the Edit page's program paths, in entry order
    // The Preview page's working fonts and the texts their fields show.
    char textFont[128] = "";
    char monoFont[128] = "";
    LONG textFontSize = 0, monoFontSize = 0;
    char textFontField[128] = "";
    char monoFontField[128] = "";
    std::array<intuition::Object*, 4> toolbarArrows{};  // up, left, right, down
    // The FTP Sites page's editor fields and the site they edit (-1 none).
    char ftpSiteName[120] = "";
    char ftpSiteHost[120] = "";
    char ftpSiteUser[120] = "";
    char ftpSiteDrawer[1020] = "";
    LONG ftpSite = -1;
    // The User Buttons page's field texts and the button they edit (-1 none).
    char userButtonName[128] = "";
    char userButtonHint[128] = "";
    char userButtonCommand[1024] = "";
    char userButtonImage[1024] = "";
    LONG userButton = -1;
    char title[256] = "";
    LONG currentPage = 0;
    LONG result = 0;
    bool done = false;
};
extern PrefsRunParts PrefsParts;

extern intuition::Window* PrefsWindow;  // while the window is open

// Set-up: TRUE when everything was made; else what was made stays for
// CleanUpPreferences, which is safe to call twice.
BOOL SetUpPreferences();
void CleanUpPreferences();

// The level texts of the two size sliders ("" outside their tables).
CONST_STRPTR TilesSizeText(LONG level);
CONST_STRPTR ThumbnailSizeText(LONG level);
