// The host records behind the ASL requesters, shared by the calls and the dialogs.
#pragma once

#include <string>
#include <vector>

#include "platform/asl/asl.h"

namespace intuition {
struct Window;
}

namespace asl::detail {

struct Settings {
    intuition::Window* window = nullptr;
    std::string title, positive, negative;
    bool sleepWindow = false;
    // file
    std::string initialFile, initialDrawer, pattern;
    bool saveMode = false, multiSelect = false, doPatterns = false, drawersOnly = false, rejectIcons = false;
    bool showVolumes = false;
    // font
    std::string fontName;
    UWORD fontSize = 8;
    UBYTE fontStyle = 0;
    bool fixedWidthOnly = false;
    UWORD minHeight = 1, maxHeight = 255;
    // screen mode
    ULONG displayID = 0;
};

// What a file request chose: Amiga paths.
struct FileChoice {
    std::string drawer;
    std::vector<std::string> files;  // names in the drawer (one unless multi-select; none for drawers only)
    std::string pattern;             // the Pattern field (DoPatterns); empty: unchanged
};
struct FontChoice {
    std::string name;  // "Name.font"
    UWORD size = 0;
};
struct ModeChoice {
    ULONG id = 0;
    ULONG width = 0, height = 0;
    UWORD depth = 0;
};

// The interactive dialogs (main thread): false when cancelled.
bool RunFileDialog(const Settings& s, FileChoice& out);
bool RunFontDialog(const Settings& s, FontChoice& out);
bool RunScreenModeDialog(const Settings& s, ModeChoice& out);

// Splits an Amiga path into its drawer and its last part ("Work:a/b" ->
// "Work:a", "b"; "Work:" -> "Work:", "").
void SplitAmigaPath(const std::string& path, std::string& drawer, std::string& file);

}  // namespace asl::detail
