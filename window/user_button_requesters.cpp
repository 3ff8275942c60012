// The requesters behind the placeholders "{Rd}", "{Rf}", "{Ro}" and "{Rs}".
#include <cstring>

#include "app/app_services.h"
#include "browse/browse_services.h"
#include "platform/asl/asl.h"
#include "platform/intuition/windowclass.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "support/text_requester.h"
#include "support/paths.h"
#include "support/requesters.h"
#include "window/user_buttons.h"
#include "window/window_services.h"

using namespace intuition;

namespace {

constexpr LONG MSG_ENTER_STRING = 936;
constexpr LONG IMG_STRING_PICTURE = 114;
enum : LONG { GID_PICTURE = 3, GID_TEXT = 4, GID_OK = 5, GID_CANCEL = 7 };
constexpr LONG kStringChars = 128;
constexpr LONG FONT_SIZE = 8;

// The window pointer behind the main window object. It stays null while that object does not
// exist.
intuition::Window* MainIntuitionWindow() {
    IPTR win = 0;
    if (Objects[OID_WINDOW]) GetAttr(WINDOW_Window, Objects[OID_WINDOW], &win);
    return reinterpret_cast<intuition::Window*>(win);
}

// Looks the title up in kRequesterPlaceholders, so AskKind::File gives message 934. A kind added
// to the enum but not to the table gets an empty title.
CONST_STRPTR Title(AskKind kind) {
    for (const RequesterPlaceholder& p : kRequesterPlaceholders)
        if (p.kind == kind) return Vek_LocaleString(p.titleMessage);
    return "";
}

// A missing requester, a cancel and a failed request all end as nullopt. The initial file is set
// to an empty name because AskFile uses the same FileReq, which may still hold a name from an
// earlier request.
std::optional<std::string> AskDrawer(const std::string& initial) {
    if (!FileReq ||
        !asl::AslRequestTags(FileReq, asl::ASLFR_Window, MainIntuitionWindow(), asl::ASLFR_TitleText,
                             Title(AskKind::Drawer), asl::ASLFR_DoSaveMode, TRUE, asl::ASLFR_DrawersOnly, TRUE,
                             asl::ASLFR_InitialDrawer, initial.c_str(), asl::ASLFR_InitialFile, "", utility::TAG_END))
        return std::nullopt;
    // Copied out at once: the text belongs to the requester and changes with its next use.
    return std::string(static_cast<asl::FileRequester*>(FileReq)->fr_Drawer);
}

std::optional<std::string> AskFile(const std::string& initial) {
    char drawer[1024], file[128], joined[1024];
    Vek_SplitFilename(initial.c_str(), drawer, file);
    if (!FileReq ||
        !asl::AslRequestTags(FileReq, asl::ASLFR_Window, MainIntuitionWindow(), asl::ASLFR_TitleText,
                             Title(AskKind::File), asl::ASLFR_DoSaveMode, FALSE, asl::ASLFR_DrawersOnly, FALSE,
                             asl::ASLFR_InitialDrawer, drawer, asl::ASLFR_InitialFile, file, utility::TAG_END))
        return std::nullopt;
    auto* request = static_cast<asl::FileRequester*>(FileReq);
    // A drawer and file that cannot be joined count as a cancel, so no partial path reaches the
    // command.
    if (!Vek_JoinFilename(joined, request->fr_Drawer, request->fr_File)) return std::nullopt;
    return std::string(joined);
}

std::optional<std::string> AskFont(const std::string& initial) {
    if (!FontReq || !asl::AslRequestTags(FontReq, asl::ASLFO_Window, MainIntuitionWindow(), asl::ASLFO_TitleText,
                                         Title(AskKind::Font), asl::ASLFO_InitialName, initial.c_str(),
                                         asl::ASLFO_InitialSize, FONT_SIZE, utility::TAG_END))
        return std::nullopt;
    // Only the font's name is handed back; the size is given to the requester as a starting value
    // and not read again. A missing name becomes an empty answer, which is not the same as a
    // cancel.
    CONST_STRPTR name = static_cast<asl::FontRequester*>(FontReq)->fo_Attr.ta_Name;
    return std::string(name ? name : "");
}

std::optional<std::string> AskString(const std::string& initial) {
    Vek_BlockWindow(Objects[OID_WINDOW], 1);
    // A window that cannot be opened leaves the default as the answer.
    const LONG result = UserButtonsStringReq(initial.c_str());
    // Called ahead of the test below, so that a cancel, too, ends the block begun above.
    Vek_BlockWindow(Objects[OID_WINDOW], 0);
    // Only 0 is a cancel. The result -1 goes on to the return below, where GlobalStringBuffer
    // still holds the default that UserButtonsStringReq copied there before opening its window.
    if (result == 0) return std::nullopt;
    return std::string(GlobalStringBuffer);
}

}  // namespace

std::optional<std::string> AskUserButtonRequester(AskKind kind, const std::string& defaultValue) {
    switch (kind) {
        case AskKind::Drawer: return AskDrawer(defaultValue);
        case AskKind::File: return AskFile(defaultValue);
        case AskKind::Font: return AskFont(defaultValue);
        case AskKind::String: return AskString(defaultValue);
    }
    // Reached only by a value outside the enum, which is treated like a cancel.
    return std::nullopt;
}

LONG UserButtonsStringReq(CONST_STRPTR defaultText) {
    // The copy has to come first: the text field below is given this buffer, and callers read the
    // answer from it whatever the result.
    BoundedCopy(GlobalStringBuffer, defaultText, sizeof GlobalStringBuffer);
    TextRequester r;
    r.pictureId = GID_PICTURE;
    r.okId = GID_OK;
    r.cancelId = GID_CANCEL;
    r.picture = ImgObjects[IMG_STRING_PICTURE];
    r.prompt = Vek_LocaleString(MSG_ENTER_STRING);
    r.fields.push_back({.textId = GID_TEXT, .text = GlobalStringBuffer, .maxChars = kStringChars});
    return RunTextRequester(r);
}

// No entry is set in the expansion, so "{f}" and its relatives stay in the command. With "Type
// {Rf} {Rs}", RAM:a as the first answer and the second cancelled, the buffer ends as: Type "RAM:a"
// {Rs}
void UserButtonsScanForRequesters(STRPTR command) {
    UserButtonExpansion expansion;
    expansion.commandTemplate = command;
    expansion.currentPath = CurrentPath;
    expansion.ask = AskUserButtonRequester;
    ExpandedCommand expanded = ExpandUserButtonCommand(expansion);
    if (expanded.tooLong) return;
    // The template is a view of this same buffer, so it may be overwritten only now that the
    // expansion is complete. The extra byte is for the terminating zero.
    BoundedCopy(command, expanded.line.c_str(), USERBUTTON_COMMAND_MAX + 1);
}
