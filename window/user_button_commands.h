// The command line of a user button: its template with the placeholders
// replaced. The template is the user's own command line, but every value put
// into it (entry names and paths, the shown drawer, requester answers) goes
// in as quoted text, so a name holding quotes, '*', blanks, a line end or a
// placeholder can never change the command's words.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/exec/types.h"

// ---- the entry placeholders: which entries and how often -------------------
struct EntryPlaceholder {
    const char* text;   // as written in the template (case matters when choosing)
    bool fullPath;      // the entry's full path, else its name
    bool allInOneRun;   // every entry in one command, else one command per entry
    bool unselects;     // the entries are unselected after their run
};
inline constexpr EntryPlaceholder kEntryPlaceholders[] = {
    {"{f}", true, false, true},   {"{F}", true, true, true},   {"{fu}", true, false, false},
    {"{Fu}", true, true, false},  {"{o}", false, false, true}, {"{O}", false, true, true},
    {"{ou}", false, false, false}, {"{Ou}", false, true, false},
};
// The first entry placeholder of the table that occurs in the template
// exactly as written; nullptr when none does.
const EntryPlaceholder* ChooseEntryPlaceholder(std::string_view commandTemplate);

// ---- the requester placeholders ---------------------------------------------
enum class AskKind { Drawer, File, Font, String };
struct RequesterPlaceholder {
    char letter;       // "{R" letter "}" or "{R" letter "=" default "}"
    AskKind kind;
    LONG titleMessage;  // the requester's title or label
};
inline constexpr RequesterPlaceholder kRequesterPlaceholders[] = {
    {'d', AskKind::Drawer, 933},
    {'f', AskKind::File, 934},
    {'o', AskKind::Font, 935},
    {'s', AskKind::String, 936},
};
// Asks the user; nullopt when the requester was cancelled.
using AskUser = std::function<std::optional<std::string>(AskKind kind, const std::string& defaultValue)>;

// The longest command that is run; a longer one is refused whole, never cut.
constexpr size_t USERBUTTON_COMMAND_MAX = 4095;

struct UserButtonExpansion {
    std::string_view commandTemplate;
    const EntryPlaceholder* entry = nullptr;  // nullptr: no entry placeholder is replaced
    // One value for a one-entry placeholder; every value, in list order,
    // for an all-entries placeholder.
    std::vector<std::string> values;
    std::string currentPath;  // what "{cp}" stands for
    AskUser ask;
};

struct ExpandedCommand {
    std::string line;
    bool cancelled = false;  // a requester was cancelled: it and later requester placeholders stay as written
    bool tooLong = false;    // longer than USERBUTTON_COMMAND_MAX: not to be run
};

// Replaces the placeholders in one pass from left to right; an inserted
// value is never looked at again.
ExpandedCommand ExpandUserButtonCommand(const UserButtonExpansion& expansion);
