// Adding: jlha packs the items, with drawers taken whole, and writes the
// names in ISO-8859-1. A name that ISO-8859-1 cannot hold is refused before
// anything is written, and what jlha reports as done is checked against
// the archive afterwards.
//   a  add only what the archive lacks     r  add, replacing members
//   u  add, replacing older members        f  replace older members only
#include <filesystem>
#include <set>
#include <system_error>

#include "platform/commands/lha/lha_command.h"
#include "platform/commands/support/command_args.h"
#include "platform/commands/support/host_program.h"
#include "platform/commands/support/latin1.h"
#include "platform/commands/support/lha_members.h"

namespace fs = std::filesystem;

namespace lha {

namespace {

// The name jlha stores for a host path given to it: relative, '/' between
// parts, a drawer's ending in '/'.
std::string storedName(const fs::path& path, bool drawer) {
    std::string name = path.lexically_normal().generic_string();
    while (name.starts_with("/"))
        name.erase(0, 1);
    while (name.starts_with("./"))
        name.erase(0, 2);
    if (drawer && !name.ends_with('/'))
        name += '/';
    return name;
}

struct Item {
    std::string hostPath;  // as passed to jlha
    std::string stored;
};

// The item as jlha is to get it: jlha stores a leading "./" as part of the
// name, and the system adds one before a name that begins with '-'.
std::string withoutDotSlash(std::string item) {
    while (item.starts_with("./") && item.size() > 2)
        item.erase(0, 2);
    return item;
}

// Every file and drawer an item stands for. FALSE when an item is missing.
bool expand(const std::string& given, std::vector<Item>& out) {
    const std::string item = withoutDotSlash(given);
    std::error_code ec;
    fs::file_status st = fs::status(item, ec);
    if (ec || !fs::exists(st)) {
        cmd::Complain(kName, item + ": object not found");
        return false;
    }
    out.push_back({item, storedName(item, fs::is_directory(st))});
    if (fs::is_directory(st))
        for (auto it = fs::recursive_directory_iterator(item, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec))
            out.push_back({it->path().string(), storedName(it->path(), it->is_directory())});
    return true;
}

bool namesFitLatin1(const std::vector<Item>& items) {
    bool fit = true;
    std::string latin1;
    for (const Item& item : items)
        if (!cmd::Utf8ToLatin1(item.stored, latin1)) {
            cmd::Complain(kName, item.stored + ": name cannot be written in an LhA archive (ISO-8859-1)");
            fit = false;
        }
    return fit;
}

// What the mode letter leaves to pack, given the archive's members. jlha
// is handed files and empty drawers; a drawer it is handed it takes whole.
std::vector<Item> selectFor(char letter, const std::vector<Item>& items, const std::set<std::string>& inArchive) {
    std::vector<Item> chosen;
    for (const Item& item : items) {
        bool drawer = item.stored.ends_with('/');
        if (drawer && !fs::is_empty(item.hostPath))
            continue;
        bool present = inArchive.contains(item.stored);
        if ((letter == 'a' && present) || (letter == 'f' && !present))
            continue;
        chosen.push_back(item);
    }
    return chosen;
}

}  // namespace

int AddItems(const Command& c) {
    if (c.names.empty()) {
        cmd::Complain(kName, "required argument missing: the files to add");
        return cmd::kError;
    }
    std::vector<Item> items;
    for (const std::string& name : c.names)
        if (!expand(name, items))
            return cmd::kFail;
    if (!namesFitLatin1(items))
        return cmd::kError;
    std::vector<cmd::LhaMember> members;
    cmd::Listing l = cmd::ListLhaMembers(c.archive, members);
    if (l != cmd::Listing::Ok && l != cmd::Listing::Missing)
        return cmd::ComplainAbout(kName, l, c.archive);
    std::set<std::string> inArchive;
    for (const cmd::LhaMember& m : members)
        inArchive.insert(m.path);
    std::vector<Item> chosen = selectFor(c.letter, items, inArchive);
    if (chosen.empty())
        return cmd::kOk;
    if (!ToolPresent("jlha"))
        return cmd::kFail;
    // jlha's a replaces members; its u replaces only older ones.
    std::string verb = c.letter == 'u' || c.letter == 'f' ? "u" : "a";
    std::vector<std::string> paths;
    for (const Item& item : chosen)
        paths.push_back(item.hostPath);
    if (!RunJlha(verb + "q" + (c.strongest ? "o6" : "o5"), c.archive, paths, c.quiet))
        return cmd::kError;
    if (cmd::ListLhaMembers(c.archive, members) != cmd::Listing::Ok) {
        cmd::Complain(kName, c.archive + ": archive was not written");
        return cmd::kError;
    }
    inArchive.clear();
    for (const cmd::LhaMember& m : members)
        inArchive.insert(m.path);
    int rc = cmd::kOk;
    for (const Item& item : chosen)
        if (!inArchive.contains(item.stored)) {
            cmd::Complain(kName, item.stored + ": not added");
            rc = cmd::kError;
        }
    return rc;
}

}  // namespace lha
