// Public screens across processes: a copy that opens a public screen names
// it, with the X window showing it and its box, in a file of the user's
// private runtime directory; another process on the same display finds it
// there. An entry counts only while its process lives and (on X) the window
// still belongs to that process, so one left by a process that died is
// never used.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

namespace intuition::detail {

struct PublishedScreen {
    pid_t pid = 0;
    unsigned long xWindow = 0;  // 0 when not on X
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const PublishedScreen&) const = default;
};

// Names this process's screen; false when another live process holds the
// name on this display, or the directory cannot be used.
bool PublishScreen(const std::string& name, const PublishedScreen& screen);
// Takes the name back, when this process holds it.
void WithdrawScreen(const std::string& name);
// The live screen of that name that another process on this display shows.
std::optional<PublishedScreen> FindPublishedScreen(const std::string& name);

// Visitors: a process holding another's screen says so beside its entry, so
// that the screen's process keeps the screen while it is held. A visitor
// counts while that very process lives (its pid and start time).
bool AddVisitor(const std::string& name, pid_t visitor);
void RemoveVisitor(const std::string& name, pid_t visitor);
// The live visitors of that name on this display, this process not counted;
// those of ended processes are cleared away.
int CountVisitors(const std::string& name);

}  // namespace intuition::detail
