/*
 * Counts the affinity mask's cores, capped at the machine's count, which also stands in when
 * sched_getaffinity fails.
 */
#include "support/cores.h"

#include <sched.h>

#include <algorithm>
#include <thread>

unsigned CoresToRunOn() {
    const unsigned machine = std::max(1u, std::thread::hardware_concurrency());
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) != 0) return machine;
    return std::clamp(unsigned(CPU_COUNT(&set)), 1u, machine);
}
