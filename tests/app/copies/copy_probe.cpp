// A program copy reduced to its identity: takes its number as the program
// does, prints it and holds it until it is ended.
#include <unistd.h>

#include <cstdio>

#include "app/copy_identity.h"

int main() {
    CopyNumber taken = TakeCopyNumber();
    std::printf("%s\n", taken == CopyNumber::Taken ? ARexxPortBuffer : "none");
    std::fflush(stdout);
    if (taken == CopyNumber::Taken) pause();
    return 0;
}
