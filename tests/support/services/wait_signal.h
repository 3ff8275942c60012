// Waiting for a signal of the calling task with a time limit.
#pragma once

#include <chrono>
#include <thread>

#include "platform/exec/exec.h"

// True when a bit of mask arrives within limitMs (the bit is then cleared).
inline bool SignalWithin(ULONG mask, int limitMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    do {
        if (exec::SetSignal(0, mask) & mask) {
            exec::SetSignal(0, mask);
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    } while (std::chrono::steady_clock::now() < end);
    return false;
}
