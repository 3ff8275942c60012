// LhA: the LhA archiver's command line over the host's lhasa (testing and
// extracting) and jlha (adding and deleting, names written as ISO-8859-1).
// See lha_command.h for the words it takes.
// Return codes: 0 done, 10 bad arguments, no LhA archive, a name that
// matches nothing or cannot be written in ISO-8859-1, a failed test, a
// member refused or not written; 20 the archive or a tool is missing.
#include "platform/commands/lha/lha_command.h"
#include "platform/commands/support/command_args.h"

[[maybe_unused]] volatile const char kVersion[] = "$VER: LhA 1.0 (14.12.2026)";

int main(int argc, char** argv) {
    lha::Command c;
    if (!lha::ParseCommand(argc, argv, c))
        return cmd::kError;
    switch (c.letter) {
    case 't': return lha::TestArchive(c);
    case 'e':
    case 'x': return lha::ExtractMembers(c);
    case 'd': return lha::DeleteMembers(c);
    default: return lha::AddItems(c);
    }
}
