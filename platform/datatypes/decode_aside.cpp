// Long decodes on a thread of their own, so that the window of the thread
// that asked keeps answering (declared in picture_data.h).
#include <thread>

#include "platform/datatypes/picture_data.h"
#include "platform/exec/exec.h"

namespace datatypes {

void RunAside(const std::function<void()>& work) {
    const BYTE bit = exec::AllocSignal(-1);
    if (bit < 0) {
        work();
        return;
    }
    exec::Task* caller = exec::FindTask(nullptr);
    std::thread aside([&work, caller, bit] {
        work();
        exec::Signal(caller, 1u << bit);
    });
    exec::Wait(1u << bit);
    aside.join();
    exec::FreeSignal(bit);
}

}  // namespace datatypes
