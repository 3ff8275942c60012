/*
 * Turns a command word into a host program to run, together with the rule that tells which of its
 * arguments are paths. ResolveCommand tries the table of known commands first, then the word as an
 * Amiga path, and for a bare name the host's PATH last. The rule functions get the arguments
 * without the command itself, and an index that must be inside them. The table is shared and can
 * grow through AddHostCommand, which is why lookups by name run under gTableLock.
 */
#include "platform/dos/commands.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>

#include "platform/dos/errors.h"
#include "platform/dos/hostnames.h"
#include "platform/dos/internal.h"

namespace dos {

bool QuotedWordsArePaths(const std::vector<CommandWord>& args, size_t index) { return args[index].quoted; }

bool AllWordsArePaths(const std::vector<CommandWord>&, size_t) { return true; }

bool FirstWordIsPath(const std::vector<CommandWord>&, size_t index) { return index == 0; }

// [options] <letter> "archive" ... : adding takes items (paths), extracting
// takes member patterns and ends with the destination, d/t/l/v take members.
bool LhaPathWords(const std::vector<CommandWord>& args, size_t index) {
    // The command letter is the first unquoted word that is neither empty nor an option starting
    // with '-'. In -q x "a.lha" it is at index 1 and the archive at 2.
    size_t letter = 0;
    while (letter < args.size() && (args[letter].quoted || args[letter].text.empty() || args[letter].text[0] == '-'))
        ++letter;
    if (letter >= args.size() || index <= letter || !args[index].quoted)
        return false;
    size_t archive = letter + 1;
    if (index == archive)
        return true;
    char command = static_cast<char>(std::tolower(static_cast<unsigned char>(args[letter].text[0])));
    if (command == 'a' || command == 'u' || command == 'f' || command == 'r')
        return true;
    if (command == 'e' || command == 'x') {
        // When extracting, only the last quoted word is a destination. In x "a.lha" "#?.txt" "T:"
        // index 2 finds lastQuoted 3 and is a pattern, while index 3 is the path.
        size_t lastQuoted = index;
        for (size_t i = index + 1; i < args.size(); ++i)
            if (args[i].quoted)
                lastQuoted = i;
        return lastQuoted == index;
    }
    return false;
}

// The archive, from and dest are paths; file and password take other text.
// The word after from or dest is a path even unquoted ("dest T:").
bool XadunfilePathWords(const std::vector<CommandWord>& args, size_t index) {
    if (index == 0)
        return args[index].quoted;
    // In "a.lha" dest T: index 2 follows the unquoted dest and is a path. A quoted "dest" is
    // ordinary text, not a keyword.
    const CommandWord& before = args[index - 1];
    return !before.quoted && (NameEqualsNoCase(before.text, "from") || NameEqualsNoCase(before.text, "dest"));
}

namespace {

std::mutex gTableLock;

std::vector<HostCommand>& HostCommandTable() {
    // Each entry gives the accepted names, the program, its path rule and, for some, opensCopies.
    // Names match without regard to case, and the first entry that matches wins.
    static std::vector<HostCommand> entries = {
        {{"WBRun", "C:WBRun", "SYS:C/WBRun"}, "WBRun", AllWordsArePaths, true},
        {{"rx", "SYS:Rexxc/rx", "C:rx"}, "rx", FirstWordIsPath},
        {{"Search", "C:Search", "SYS:C/Search"}, "Search", FirstWordIsPath},
        {{"Delete", "C:Delete", "SYS:C/Delete"}, "Delete", QuotedWordsArePaths},
        {{"xad2lha", "C:xad2lha", "SYS:C/xad2lha"}, "xad2lha", QuotedWordsArePaths},
        {{"LhA", "APPDIR:LhA", "C:LhA", "SYS:C/LhA"}, "LhA", LhaPathWords},
        {{"xadunfile", "PROGDIR:Tools/xadunfile"}, "xadunfile", XadunfilePathWords},
        {{"WBInfo", "C:WBInfo", "SYS:C/WBInfo"}, "WBInfo", QuotedWordsArePaths},
        // The desktop scripts' host side reads its object from ENV:, never from its words.
        {{"WBDesktop", "C:WBDesktop", "SYS:C/WBDesktop"}, "WBDesktop", nullptr},
        {{"SYS:Prefs/WBPattern", "WBPattern"}, "WBPattern", QuotedWordsArePaths},
        {{"SYS:System/Format", "Format"}, "Format", nullptr},
        {{"SYS:System/Shell", "SYS:System/CLI", "NewShell", "NewCLI"}, "Shell", nullptr},
        {{"jhead", "PROGDIR:Tools/jhead"}, "jhead", QuotedWordsArePaths},
        {{"jpegtran", "PROGDIR:Tools/jpegtran"}, "jpegtran", QuotedWordsArePaths},
    };
    return entries;
}

// Directories often carry the execute bit too, so the test for a regular file is needed besides
// access.
bool isExecutableFile(const std::string& host) {
    struct stat st;
    return stat(host.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(host.c_str(), X_OK) == 0;
}

bool isBareName(const std::string& word) { return word.find_first_of(":/") == std::string::npos; }

// The pointer leads into the vector, where an insertion can move the entries, so use it only while
// gTableLock is held.
const HostCommand* findByName(const std::string& word) {
    for (const HostCommand& cmd : HostCommandTable())
        for (const std::string& name : cmd.names)
            if (NameEqualsNoCase(name, word))
                return &cmd;
    return nullptr;
}

// A relative program such as rx is looked for in the drawer, giving <drawer>/rx; an absolute one
// is used as it stands.
std::string programPath(const HostCommand& cmd) {
    return cmd.program.starts_with('/') ? cmd.program : HostCommandDrawer() + "/" + cmd.program;
}

// Compares device and inode, so links and different spellings of one file count as equal. A file
// that cannot be read by stat equals nothing.
bool sameFile(const std::string& a, const std::string& b) {
    struct stat sa, sb;
    return stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// A known command whose program is not there fails here; ResolveCommand does not go on to a
// program of that name on PATH.
BOOL fromTable(const HostCommand& cmd, ResolvedCommand& out) {
    std::string host = programPath(cmd);
    if (!isExecutableFile(host)) {
        SetIoErr(ERROR_OBJECT_NOT_FOUND);
        return FALSE;
    }
    out.hostProgram = host;
    out.paths = cmd.paths;
    out.opensCopies = cmd.opensCopies;
    return TRUE;
}

// An executable named by its Amiga path. The program itself takes Amiga
// paths and navigation keys; one of our stand-ins keeps its table rule.
BOOL fromAmigaPath(const std::string& word, ResolvedCommand& out) {
    std::string host;
    if (LONG err = detail::ResolveLocked(word, detail::Want::Existing, host)) {
        SetIoErr(err);
        return FALSE;
    }
    if (!isExecutableFile(host)) {
        SetIoErr(ERROR_OBJECT_NOT_FOUND);
        return FALSE;
    }
    out.hostProgram = host;
    out.paths = QuotedWordsArePaths;
    // On Linux this link leads to the running program's own file. Its words need no path rule,
    // hence the null.
    if (sameFile(host, "/proc/self/exe")) {
        out.paths = nullptr;
        return TRUE;
    }
    size_t slash = host.rfind('/');
    // Both the drawer and the file name have to match, so a program of the same name elsewhere
    // keeps the quoted-words rule.
    if (sameFile(host.substr(0, slash), HostCommandDrawer()))
        for (const HostCommand& cmd : HostCommandTable())
            if (!cmd.program.starts_with('/') && cmd.program == host.substr(slash + 1)) {
                out.paths = cmd.paths;
                out.opensCopies = cmd.opensCopies;
            }
    return TRUE;
}

BOOL fromHostPath(const std::string& word, ResolvedCommand& out) {
    std::string host = FindOnHostPath(word);
    if (host.empty()) {
        SetIoErr(ERROR_OBJECT_NOT_FOUND);
        return FALSE;
    }
    out.hostProgram = host;
    out.paths = QuotedWordsArePaths;
    return TRUE;
}

}  // namespace

BOOL ResolveCommand(const std::string& word, ResolvedCommand& out) {
    if (word.empty()) {
        SetIoErr(ERROR_OBJECT_NOT_FOUND);
        return FALSE;
    }
    {
        // Held until fromTable has copied what it needs from the entry, and released before the
        // slower path lookups.
        std::lock_guard<std::mutex> lock(gTableLock);
        if (const HostCommand* cmd = findByName(word))
            return fromTable(*cmd, out);
    }
    if (fromAmigaPath(word, out))
        return TRUE;
    // A word with ':' or '/' is meant as a path, so it is not searched on PATH, and the error from
    // fromAmigaPath stands.
    if (isBareName(word))
        return fromHostPath(word, out);
    return FALSE;
}

std::string FindOnHostPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    size_t pos = 0;
    while (pos <= dirs.size()) {
        size_t colon = dirs.find(':', pos);
        std::string dir = dirs.substr(pos, colon == std::string::npos ? std::string::npos : colon - pos);
        // One past the size ends the loop. For /a::/b the entries start at 0, 3 and 4, the empty
        // one is skipped, and pos then becomes 7.
        pos = colon == std::string::npos ? dirs.size() + 1 : colon + 1;
        if (dir.empty() || dir[0] != '/')
            continue;  // never the current directory by way of an empty entry
        std::string host = dir + "/" + name;
        if (isExecutableFile(host))
            return host;
    }
    return {};
}

void AddHostCommand(HostCommand command) {
    std::lock_guard<std::mutex> lock(gTableLock);
    // Placed in front, so that findByName meets it before a built-in entry with the same name.
    HostCommandTable().insert(HostCommandTable().begin(), std::move(command));
}

std::string HostCommandDrawer() {
    if (const char* dir = std::getenv("ORVANE_COMMANDS"); dir && *dir)
        return dir;
    // ResolveCommand can get here with gTableLock held, so the order is gTableLock, then
    // ListMutex. Taking them the other way round elsewhere could deadlock.
    std::lock_guard guard(detail::ListMutex());
    detail::EnsureInitialised();
    return detail::State().config.progDir + "/Tools";
}

}  // namespace dos
