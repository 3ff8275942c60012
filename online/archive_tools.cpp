#include "online/archive_tools.h"

#include <cstdio>

#include "app/app_services.h"
#include "platform/dos/cmdline.h"
#include "support/paths.h"

std::string XadunfilePath() {
    char path[VEK_PATH_SIZE];
    if (!Vek_JoinFilename(path, ProgramDir, "Tools/xadunfile")) return {};
    return path;
}

std::string XadunfileInfoCommand(CONST_STRPTR archive, CONST_STRPTR outputFile, bool showprot) {
    return dos::QuoteArgument(XadunfilePath()) + " " + dos::QuoteArgument(archive) + (showprot ? " info showprot >" : " info >") +
           dos::QuoteArgument(outputFile);
}

// Copies of the program answer this question at the same time, so each
// has its own file.
std::string KnownArchiveFile() {
    char name[64];
    std::snprintf(name, sizeof name, "T:OV%ld_KnownArchive", long(PortNumber));
    return name;
}
