// How many cores this program may run on, for sizing its worker threads.
#pragma once

// At least 1: the machine's cores, or fewer where the process is given fewer
// (taskset, a container's cpuset).
unsigned CoresToRunOn();
