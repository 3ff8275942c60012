#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/exec/exec.h"
#include "platform/exec/task_internal.h"

namespace exec {

namespace detail {

namespace {

struct TaskRegistry {
    std::mutex lock;
    std::vector<TaskImpl*> tasks;
};

TaskRegistry& Registry() {
    static auto* r = new TaskRegistry;  // never destroyed: threads may outlive static teardown
    return *r;
}

// Frees a lazily made task when its (non-process) thread ends.
struct ThreadTask {
    TaskImpl* task = nullptr;
    bool owned = false;
    ~ThreadTask() {
        if (owned && task) DeleteTask(task);
    }
};

thread_local ThreadTask tlsTask;

}  // namespace

TaskImpl* NewTask(const std::string& name, UBYTE type) {
    auto* t = new TaskImpl;
    t->name = name;
    t->tc_Node.ln_Name = t->name.data();
    t->tc_Node.ln_Type = type;
    t->tc_SigAlloc = 0xFFFFu;  // bits 0..15 belong to the system
    std::lock_guard lock(Registry().lock);
    Registry().tasks.push_back(t);
    return t;
}

void DeleteTask(TaskImpl* task) {
    {
        std::lock_guard lock(Registry().lock);
        auto& v = Registry().tasks;
        v.erase(std::remove(v.begin(), v.end(), task), v.end());
    }
    delete task;
}

void BindCurrentTask(TaskImpl* task) {
    tlsTask.task = task;
    tlsTask.owned = false;
}

TaskImpl* CurrentTask() {
    if (tlsTask.task) return tlsTask.task;
    const bool isMain = gettid() == getpid();
    TaskImpl* t = NewTask(isMain ? program_invocation_short_name : "", NT_PROCESS);
    t->isMain = isMain;
    tlsTask.task = t;
    // The main thread's record lives until the process ends.
    tlsTask.owned = !isMain;
    return t;
}

}  // namespace detail

Task* FindTask(CONST_STRPTR name) {
    if (!name) return detail::CurrentTask();
    auto& r = detail::Registry();
    std::lock_guard lock(r.lock);
    for (detail::TaskImpl* t : r.tasks) {
        if (t->name == name) return t;
    }
    return nullptr;
}

namespace {

// Asked for every gadget change: known once per thread instead of two
// system calls each time. A forked child asks again.
thread_local int mainThreadKnown = -1;

}  // namespace

bool IsMainThread() {
    static const bool forkHandled = [] {
        ::pthread_atfork(nullptr, nullptr, [] { mainThreadKnown = -1; });
        return true;
    }();
    (void)forkHandled;
    if (mainThreadKnown < 0) mainThreadKnown = gettid() == getpid() ? 1 : 0;
    return mainThreadKnown == 1;
}

}  // namespace exec
