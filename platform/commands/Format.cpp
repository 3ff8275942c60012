// Format: disks are not formatted from this program on this host. Says so
// on the error stream and fails, whatever the arguments.
#include "platform/commands/support/command_args.h"

int main() {
    cmd::Complain("Format", "formatting disks is not done on this host; use the host's disk utility");
    return cmd::kFail;
}
