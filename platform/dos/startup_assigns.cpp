// Assigns of the user's system tree: the "Assign" lines of S:User-Startup,
// in the form the AmigaDOS command takes them (NAME: target [ADD|DEFER|PATH]).
#include <fstream>
#include <string>
#include <vector>

#include "platform/dos/doslist.h"
#include "platform/dos/errors.h"
#include "platform/dos/hostnames.h"
#include "platform/dos/internal.h"
#include "platform/dos/locks.h"

namespace dos::detail {

namespace {

// Words of a line; "..." keeps blanks, ';' starts a comment.
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::string w;
    bool quoted = false, any = false;
    for (char c : line) {
        if (quoted) {
            if (c == '"') quoted = false;
            else w += c;
        } else if (c == '"') {
            quoted = any = true;
        } else if (c == ';') {
            break;
        } else if (c == ' ' || c == '\t') {
            if (any) words.push_back(w);
            w.clear();
            any = false;
        } else {
            w += c;
            any = true;
        }
    }
    if (any) words.push_back(w);
    return words;
}

void ApplyLine(const std::vector<std::string>& w) {
    if (w.size() < 3 || !NameEqualsNoCase(w[0], "Assign")) return;
    std::string name = w[1];
    if (name.empty() || name.back() != ':') return;
    name.pop_back();
    std::string mode = w.size() > 3 ? w[3] : "";
    if (NameEqualsNoCase(mode, "DEFER")) {
        AssignLate(name.c_str(), w[2].c_str());
    } else if (NameEqualsNoCase(mode, "PATH")) {
        AssignPath(name.c_str(), w[2].c_str());
    } else {
        BPTR lock = Lock(w[2].c_str(), SHARED_LOCK);
        if (!lock) return;
        // ADD to a name not assigned yet makes the assign.
        bool added = (NameEqualsNoCase(mode, "ADD") && AssignAdd(name.c_str(), lock)) || AssignLock(name.c_str(), lock);
        if (!added) UnLock(lock);
    }
}

}  // namespace

void ApplyStartupAssigns(const std::string& file) {
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) ApplyLine(Words(line));
    SetIoErr(0);
}

}  // namespace dos::detail
